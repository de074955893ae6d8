#pragma once

#include <QMetaMethod>

namespace VEXLOUtils::detail {

/// Whether anything follows any stage's changed(). Until something does, no stage emits it,
/// so a setter in a process without a model over its stages pays for one signal, not two.
bool stageChangesFollowed();

/// A stage list model's connection to a stage's changed() made (+1) or dropped (-1). The
/// models count their own, besides Stage::connectNotify(): a subclass of Stage built against
/// a release before changed() existed may pass that by, calling QObject's.
void countModelFollowers(int change);

/// Emits a change signal of a stage (Stage's or a subclass's), then, while anything follows,
/// changed() with that signal's index, found once for each signal.
template <auto signal, typename StageClass>
void emitChange(StageClass& stage)
{
    Q_EMIT (stage.*signal)();
    if (stageChangesFollowed()) {
        static const int signalIndex = QMetaMethod::fromSignal(signal).methodIndex();
        Q_EMIT stage.changed(signalIndex);
    }
}

} // namespace VEXLOUtils::detail
