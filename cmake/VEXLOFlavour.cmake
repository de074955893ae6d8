# One flavour of VEXLOUtils per Qt major, each with names of its own, so that a machine holds
# both side by side and a host picks the one of its Qt. The Qt 5 flavour has the plain names,
# on which every host of the SONAME's major relies; VEXLOData needs no Qt and is one library
# for both.
#
#                    Qt 5                        Qt 6
#   library          libVEXLOUtils.so.1          libVEXLOUtilsQt6.so.1
#   CMake package    VEXLOUtils                  VEXLOUtilsQt6
#   imported target  VEXLOUtils::VEXLOUtils      VEXLOUtilsQt6::VEXLOUtils
#   pkg-config       VEXLOUtils                  VEXLOUtilsQt6
#   include root     include                     include/VEXLOUtilsQt6
#
# Under either include root the headers sit in VEXLOUtils/, so a host of either Qt writes
# #include <VEXLOUtils/Stage.h>. The Debian package names follow in VEXLOUtilsDebian.cmake.
#
#   VEXLO_FLAVOUR           the library's file name, CMake package, namespace and .pc module
#   VEXLO_INCLUDE_ROOT      the include directory a host of this flavour gets, below the prefix
#   VEXLO_OTHER_FLAVOUR     the flavour of the other Qt major, and its Qt major
#   VEXLO_OTHER_QT_MAJOR
if(VEXLOUTILS_QT_MAJOR EQUAL 6)
  set(VEXLO_FLAVOUR VEXLOUtilsQt6)
  set(VEXLO_INCLUDE_ROOT "${CMAKE_INSTALL_INCLUDEDIR}/VEXLOUtilsQt6")
  set(VEXLO_OTHER_FLAVOUR VEXLOUtils)
  set(VEXLO_OTHER_QT_MAJOR 5)
else()
  set(VEXLO_FLAVOUR VEXLOUtils)
  set(VEXLO_INCLUDE_ROOT "${CMAKE_INSTALL_INCLUDEDIR}")
  set(VEXLO_OTHER_FLAVOUR VEXLOUtilsQt6)
  set(VEXLO_OTHER_QT_MAJOR 6)
endif()
