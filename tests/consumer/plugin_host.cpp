// A host that uses its own flavour's stages, then loads a plugin (stage_plugin.cpp) with
// dlopen(RTLD_LOCAL), as hosts load plugins, possibly one built against the other Qt's flavour.
// Prints "plugin host: OK" when its stages and the plugin's both behave; a plugin that cannot
// be loaded is a clean failure: the reason and exit status 3.
//   plugin_host <plugin.so>

#include <VEXLOUtils/VEXLOUtils.h>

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
    const bool ok = before && after && said.compare(0, 3, "OK ") == 0;
    std::cout << (ok ? "plugin host: OK" : "plugin host: FAILED") << '\n';
    return ok ? 0 : 1;
}
