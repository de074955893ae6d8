#pragma once

// The stage classes as the QML types of the module VEXLOUtils: `import VEXLOUtils` and a
// document creates `Stage {}` and `DrawingStage {}`, or binds to the properties of a stage
// the host hands in; the change signals keep its bindings up to date, and
// `stage.setStageTypeKey("key_draw")` sets the type from a key. `StageListModel` is the
// model of a ListView (or an Instantiator) of stages, whose delegates bind `model.label` and
// the other roles and edit through them (`model.label = "OP30"`). The classes themselves stay
// free of QtQml: these declarations name them as foreign types.

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/StageListModel.h>

#include <QObject>
#include <QtQml/qqml.h>

namespace VEXLOUtils::qml {

struct QmlStage
{
    Q_GADGET
    QML_FOREIGN(VEXLOUtils::Stage)
    QML_NAMED_ELEMENT(Stage)
};

struct QmlDrawingStage
{
    Q_GADGET
    QML_FOREIGN(VEXLOUtils::DrawingStage)
    QML_NAMED_ELEMENT(DrawingStage)
};

struct QmlStageListModel
{
    Q_GADGET
    QML_FOREIGN(VEXLOUtils::StageListModel)
    QML_NAMED_ELEMENT(StageListModel)
};

} // namespace VEXLOUtils::qml
