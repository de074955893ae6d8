// A plugin built against one flavour, which plugin_host.cpp of either Qt loads with
// dlopen(RTLD_LOCAL). It uses its stages as any plugin would; each of its references to the
// library must bind to the flavour it was linked against, even when the host's own flavour
// (the same C++ names, the other Qt) is already loaded.

#include <VEXLOUtils/VEXLOUtils.h>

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
