#pragma once

namespace VEXLOUtils::detail {

/// Whether anything follows any stage's changed(). Until something does, no stage emits it,
/// so a setter in a process without a model over its stages pays for one signal, not two.
bool stageChangesFollowed();

/// A stage list model's connection to a stage's changed() made (+1) or dropped (-1). The
/// models count their own, besides Stage::connectNotify(): a subclass of Stage built against
/// a release before changed() existed may pass that by, calling QObject's.
void countModelFollowers(int change);

} // namespace VEXLOUtils::detail
