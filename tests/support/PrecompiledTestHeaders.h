// The headers most test sources include, compiled once for all the test programs of a build
// (a precompiled header that each reuses): GoogleTest, the Qt and Boost headers of the
// stages, the standard containers of the features. Each test source still includes what it
// uses, as it would without this.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <string>
#include <vector>
