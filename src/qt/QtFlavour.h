#pragma once

/// @file
/// Which flavour of VEXLOUtils the headers in use belong to, checked against the Qt the file
/// is compiled with; included by every public header that needs Qt.
///
/// Each flavour's include directory holds a marker header of its own,
/// <VEXLOUtils/vexloutils_qt5.h> or <VEXLOUtils/vexloutils_qt6.h>, which defines
/// `VEXLOUTILS_QT_MAJOR`. A file compiled with Qt 6 must have the Qt 6 flavour's include
/// directory on its path; `<prefix>/include` may come first (VEXLOData's headers are there,
/// beside those of the Qt 5 flavour), as the headers of both flavours declare the same
/// classes. A file compiled with Qt 5 must not see the Qt 6 flavour's directory at all, and
/// no file may see the headers of both Qt majors. Any other mix would link both Qt majors
/// into one program, so it stops here with a message that names the flavour to use.

#include <QtGlobal>

// A header only the other Qt major has, found on the include path, means the command line
// holds both (pkg-config's Qt6Core beside VEXLOUtils, which brings Qt5Core, in whichever order).
#if (QT_VERSION_MAJOR == 5 && __has_include(<QtCore/qanystringview.h>)) \
    || (QT_VERSION_MAJOR == 6 && __has_include(<QtCore/qlinkedlist.h>))
#  error "VEXLOUtils: the include path holds the headers of both Qt 5 and Qt 6. One program holds one Qt: a Qt 5 host uses the pkg-config module VEXLOUtils or the CMake package VEXLOUtils (target VEXLOUtils::VEXLOUtils), a Qt 6 host the pkg-config module VEXLOUtilsQt6 or the CMake package VEXLOUtilsQt6 (target VEXLOUtilsQt6::VEXLOUtils)."
#elif QT_VERSION_MAJOR == 6
#  if __has_include(<VEXLOUtils/vexloutils_qt6.h>)
#    include <VEXLOUtils/vexloutils_qt6.h>
#  else
#    error "VEXLOUtils: this file is compiled with Qt 6, but the VEXLOUtils headers on its include path are those of the Qt 5 flavour. For Qt 6 use the Qt 6 flavour: the pkg-config module VEXLOUtilsQt6, or the CMake package VEXLOUtilsQt6 (find_package(VEXLOUtilsQt6 1 CONFIG), target VEXLOUtilsQt6::VEXLOUtils)."
#  endif
#elif QT_VERSION_MAJOR == 5
#  if __has_include(<VEXLOUtils/vexloutils_qt6.h>) || !__has_include(<VEXLOUtils/vexloutils_qt5.h>)
#    error "VEXLOUtils: this file is compiled with Qt 5, but the VEXLOUtils headers on its include path are those of the Qt 6 flavour. For Qt 5 use the Qt 5 flavour: the pkg-config module VEXLOUtils, or the CMake package VEXLOUtils (find_package(VEXLOUtils 1 CONFIG), target VEXLOUtils::VEXLOUtils)."
#  else
#    include <VEXLOUtils/vexloutils_qt5.h>
#  endif
#else
#  error "VEXLOUtils needs Qt 5 or Qt 6."
#endif
