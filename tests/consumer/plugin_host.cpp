// A host that uses its own flavour's stages, then loads a plugin (stage_plugin.cpp) with
// dlopen(RTLD_LOCAL), as hosts load plugins, possibly one built against the other Qt's flavour.
// Prints "plugin host: OK" when its stages and the plugin's both behave, and when the C
// interface of each side refuses the other side's handles (VEXLO_ERROR_WRONG_HANDLE) if the
// plugin's flavour is the other Qt's, and takes them if it is the same; a plugin that cannot
// be loaded is a clean failure: the reason and exit status 3.
//   plugin_host <plugin.so>

#include <VEXLOUtils/VEXLOUtils.h>
#include <VEXLOUtils/vexlo_c.h>

#include <QString>
#include <QVariant>

#include <dlfcn.h>

#include <cstring>
#include <iostream>

namespace {

bool ownStageBehaves()
{
    VEXLOUtils::Stage stage("OP20");
    return stage.metaObject() == &VEXLOUtils::Stage::staticMetaObject
        && std::strcmp(stage.metaObject()->className(), "VEXLOUtils::Stage") == 0
        && stage.property("label").toString() == QStringLiteral("OP 20");
}

template <typename Function>
Function symbol(void* plugin, const char* name)
{
    return reinterpret_cast<Function>(dlsym(plugin, name));
}

// Each side's C interface given the other side's handles: every call refused with
// VEXLO_ERROR_WRONG_HANDLE between flavours (the handle never used, so a refused destroy
// leaves it to its own side), every call taken within one flavour.
bool handlesStayWithTheirFlavour(void* plugin)
{
    using Major = int (*)();
    using MakeStage = vexlo_stage* (*)();
    using MakeLine = vexlo_line_feature* (*)();
    using OnStage = int32_t (*)(vexlo_stage*);
    using OnLine = int32_t (*)(vexlo_line_feature*);
    const auto major = symbol<Major>(plugin, "vexlo_plugin_qt_major");
    const auto theirStage = symbol<MakeStage>(plugin, "vexlo_plugin_stage_create");
    const auto theirLine = symbol<MakeLine>(plugin, "vexlo_plugin_line_create");
    const auto theySetToolLength = symbol<OnStage>(plugin, "vexlo_plugin_stage_set_tool_length");
    const auto theyDestroyStage = symbol<OnStage>(plugin, "vexlo_plugin_stage_destroy");
    const auto theySetFid = symbol<OnLine>(plugin, "vexlo_plugin_line_set_fid");
    const auto theyDestroyLine = symbol<OnLine>(plugin, "vexlo_plugin_line_destroy");
    if (!major || !theirStage || !theirLine || !theySetToolLength || !theyDestroyStage || !theySetFid
        || !theyDestroyLine)
        return false;
    const bool crossing = major() != QT_VERSION_MAJOR;
    const int32_t expected = crossing ? VEXLO_ERROR_WRONG_HANDLE : VEXLO_OK;

    vexlo_stage* plugins = theirStage();
    vexlo_line_feature* pluginsLine = theirLine();
    vexlo_stage* mine = nullptr;
    vexlo_line_feature* myLine = nullptr;
    if (!plugins || !pluginsLine || vexlo_stage_create(&mine) != VEXLO_OK
        || vexlo_line_feature_create(&myLine) != VEXLO_OK)
        return false;
    double length = 0.0;
    const struct
    {
        const char* what;
        int32_t status;
    } calls[] = {
        {"host sets the plugin stage's label", vexlo_stage_set_label(plugins, "OP30", 4)},
        {"host sets the plugin stage's tool length", vexlo_stage_set_tool_length(plugins, 1.5)},
        {"host reads the plugin stage's tool length", vexlo_stage_tool_length(plugins, &length)},
        {"host sets the plugin line's id", vexlo_line_feature_set_fid(pluginsLine, 3)},
        {"plugin sets the host stage's tool length", theySetToolLength(mine)},
        {"plugin sets the host line's id", theySetFid(myLine)},
        {"host destroys the plugin stage", vexlo_stage_destroy(plugins)},
        {"host destroys the plugin line", vexlo_line_feature_destroy(pluginsLine)},
        {"plugin destroys the host stage", theyDestroyStage(mine)},
        {"plugin destroys the host line", theyDestroyLine(myLine)},
    };
    bool ok = true;
    for (const auto& call : calls) {
        if (call.status != expected) {
            std::cout << call.what << ": status " << call.status << ", expected " << expected << '\n';
            ok = false;
        }
    }
    if (crossing) {
        // Refused everywhere, so each handle is still its own side's to destroy.
        ok = theyDestroyStage(plugins) == VEXLO_OK && theyDestroyLine(pluginsLine) == VEXLO_OK
            && vexlo_stage_destroy(mine) == VEXLO_OK && vexlo_line_feature_destroy(myLine) == VEXLO_OK && ok;
    }
    std::cout << "C handles between a Qt " << QT_VERSION_MAJOR << " host and a Qt " << major() << " plugin: "
              << (crossing ? "refused both ways" : "taken both ways") << (ok ? "" : " FAILED") << '\n';
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: plugin_host <plugin.so>\n";
        return 2;
    }
    const bool before = ownStageBehaves();
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        std::cout << "plugin host: cannot load the plugin: " << dlerror() << '\n';
        return 3;
    }
    using Run = const char* (*)();
    const auto run = reinterpret_cast<Run>(dlsym(plugin, "vexlo_plugin_run"));
    if (!run) {
        std::cout << "plugin host: the plugin has no vexlo_plugin_run\n";
        return 3;
    }
    const std::string said = run();
    const bool after = ownStageBehaves();
    std::cout << "plugin (Qt " << QT_VERSION_STR << " host) says: " << said << '\n';
    const bool handles = handlesStayWithTheirFlavour(plugin);
    const bool ok = before && after && handles && said.compare(0, 3, "OK ") == 0;
    std::cout << (ok ? "plugin host: OK" : "plugin host: FAILED") << '\n';
    return ok ? 0 : 1;
}
