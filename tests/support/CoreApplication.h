#pragma once

// The QCoreApplication of a test process that needs one (an event loop in another thread, a
// console host): made on first use and kept as long as the process, as a host's is.

#include <QCoreApplication>

namespace vexlotest {

inline QCoreApplication* coreApplication()
{
    static int argc = 1;
    static char name[] = "vexlo_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    return QCoreApplication::instance();
}

} // namespace vexlotest
