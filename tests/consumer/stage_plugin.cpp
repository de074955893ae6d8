// A plugin built against one flavour, which plugin_host.cpp of either Qt loads with
// dlopen(RTLD_LOCAL). It uses its stages as any plugin would; each of its references to the
// library must bind to the flavour it was linked against, even when the host's own flavour
// (the same C++ names, the other Qt) is already loaded. Its C interface calls, too, are its
// own flavour's, and hand the host handles of that flavour.

#include <VEXLOUtils/VEXLOUtils.h>
#include <VEXLOUtils/vexlo_c.h>

#include <QDebug>
#include <QString>
#include <QVariant>

#include <boost/make_shared.hpp>

#include <cstring>
#include <string>

extern "C" __attribute__((visibility("default"))) const char* vexlo_plugin_run()
{
    static std::string result;
    VEXLOUtils::DrawingStage stage("OP20", boost::make_shared<VEXLOData::CostDriverEnum>(2.5, "deep"));
    const QMetaObject* meta = stage.metaObject();
    QString line;
    QDebug(&line) << static_cast<VEXLOUtils::Stage*>(&stage);
    const bool ok = meta == &VEXLOUtils::DrawingStage::staticMetaObject
        && meta->superClass() == &VEXLOUtils::Stage::staticMetaObject
        && std::strcmp(meta->className(), "VEXLOUtils::DrawingStage") == 0
        && stage.property("label").toString() == QStringLiteral("OP 20")
        && stage.setProperty("toolLength", 12.5) && stage.getToolLength() == 12.5
        && stage.property("drawingTypeValue").toDouble() == 2.5
        && line.startsWith(QStringLiteral("VEXLOUtils::DrawingStage(0x"));
    result = std::string(ok ? "OK" : "WRONG") + " (Qt " QT_VERSION_STR ", " + line.toStdString() + ")";
    return result.c_str();
}

// The plugin's side of the C interface, for the host to try handles across flavours.
#define VEXLO_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

VEXLO_PLUGIN_EXPORT int vexlo_plugin_qt_major()
{
    return QT_VERSION_MAJOR;
}

VEXLO_PLUGIN_EXPORT vexlo_stage* vexlo_plugin_stage_create()
{
    vexlo_stage* stage = nullptr;
    return vexlo_stage_create_labelled("OP20", 4, &stage) == VEXLO_OK ? stage : nullptr;
}

VEXLO_PLUGIN_EXPORT vexlo_line_feature* vexlo_plugin_line_create()
{
    vexlo_line_feature* line = nullptr;
    return vexlo_line_feature_create(&line) == VEXLO_OK ? line : nullptr;
}

// What the plugin's interface says of a handle the host made: each call's status.
VEXLO_PLUGIN_EXPORT int32_t vexlo_plugin_stage_set_tool_length(vexlo_stage* stage)
{
    return vexlo_stage_set_tool_length(stage, 12.5);
}

VEXLO_PLUGIN_EXPORT int32_t vexlo_plugin_stage_destroy(vexlo_stage* stage)
{
    return vexlo_stage_destroy(stage);
}

VEXLO_PLUGIN_EXPORT int32_t vexlo_plugin_line_set_fid(vexlo_line_feature* line)
{
    return vexlo_line_feature_set_fid(line, 7);
}

VEXLO_PLUGIN_EXPORT int32_t vexlo_plugin_line_destroy(vexlo_line_feature* line)
{
    return vexlo_line_feature_destroy(line);
}
