// The Qt, Boost and standard headers that most of the library's sources include, compiled
// once per build of the library: parsing them is about half of each source's compile time.
// Only headers from outside the project, so that a change of ours never rebuilds them, and
// every source still includes what it uses itself.
#pragma once

#include <QDataStream>
#include <QDebug>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>
