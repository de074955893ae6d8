# Debian packages through CPack's DEB generator (`make package`, or `cpack --preset package`
# after configuring and building the `package` preset, which installs to /usr with the
# multiarch libdir; `package-qt6` the same for the Qt 6 flavour). Each install component is
# one package:
#
#   Runtime              libvexloutils1     libVEXLOUtils.so.1         (Qt 6: libvexloutilsqt6-1)
#   Development          libvexloutils-dev  headers, libVEXLOUtils.so,  (Qt 6: libvexloutilsqt6-dev)
#                                           CMake and pkg-config files
#   VEXLODataRuntime     libvexlodata1      libVEXLOData.so.1
#   VEXLODataDevelopment libvexlodata-dev   the same for VEXLOData
#
# VEXLOData is one library for both flavours: its packages come from the Qt 5 build, and the
# Qt 6 packages depend on them by name.
#
# Runtime packages are named after their SONAME and take their dependencies from the binaries
# (dpkg-shlibdeps). A development package depends on what a host needs to compile against
# the headers: the runtime package of the same version, Qt Core's and Boost's headers, and the
# VEXLOData development package.

set(CPACK_GENERATOR DEB)
string(TOLOWER "${VEXLO_FLAVOUR}" CPACK_PACKAGE_NAME)
set(CPACK_PACKAGE_VENDOR "VEXLOUtils developers")
set(VEXLOUTILS_PACKAGE_MAINTAINER "VEXLOUtils developers" CACHE STRING
  "Maintainer field of the Debian packages, e.g. \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${VEXLOUTILS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# Each package's description is its component's: the first line the summary, the rest the
# long description. The options file keeps CPack from putting the project's summary on top.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/VEXLOUtilsCPackOptions.cmake")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Package dependencies between our own components, as "name (= version)".
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The runtime packages declare their libraries in DEBIAN/shlibs, so that a host's own package
# gets its dependency on them computed the same way.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# libVEXLOUtils needs libVEXLOData, which no installed package provides yet: dpkg-shlibdeps
# finds it in the build tree and leaves the dependency to the one declared below.
if(VEXLOUTILS_BUILD_VEXLODATA)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/vexlodata")
endif()

# Runtime packages let dpkg run ldconfig through its trigger (CPack's own maintainer scripts
# call it directly as well).
set(VEXLO_DEB_LDCONFIG_TRIGGER "${PROJECT_BINARY_DIR}/package/deb/triggers")
file(WRITE "${VEXLO_DEB_LDCONFIG_TRIGGER}" "activate-noawait ldconfig\n")

# A package name that ends in a digit takes a hyphen before the SONAME's number.
if(VEXLOUTILS_QT_MAJOR EQUAL 6)
  set(VEXLO_DEB_QT_CORE_DEV qt6-base-dev)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libvexloutilsqt6-${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvexloutilsqt6-dev)
  set(VEXLO_DEB_FOR_QT " for Qt 6")
else()
  set(VEXLO_DEB_QT_CORE_DEV qtbase5-dev)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libvexloutils${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvexloutils-dev)
  set(VEXLO_DEB_FOR_QT "")
endif()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${VEXLO_DEB_LDCONFIG_TRIGGER}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${VEXLO_DEB_QT_CORE_DEV}, libboost-dev")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "VEXLOUtils data classes for press-tool process planning hosts${VEXLO_DEB_FOR_QT}
Feature records, stages, display state and version data:
the shared library a host loads.")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "VEXLOUtils data classes${VEXLO_DEB_FOR_QT}: development files
Headers under ${VEXLO_INCLUDE_ROOT}/VEXLOUtils, the CMake package ${VEXLO_FLAVOUR} and the
pkg-config file ${VEXLO_FLAVOUR}.pc for hosts that build against the library.")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)

set(CPACK_COMPONENTS_ALL Runtime Development)
if(VEXLOUTILS_BUILD_VEXLODATA AND NOT VEXLOUTILS_QT_MAJOR EQUAL 6)
  list(APPEND CPACK_COMPONENTS_ALL VEXLODataRuntime VEXLODataDevelopment)
  set(CPACK_DEBIAN_VEXLODATARUNTIME_PACKAGE_NAME libvexlodata${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_VEXLODATARUNTIME_PACKAGE_CONTROL_EXTRA "${VEXLO_DEB_LDCONFIG_TRIGGER}")
  set(CPACK_DEBIAN_VEXLODATADEVELOPMENT_PACKAGE_NAME libvexlodata-dev)
  set(CPACK_DEBIAN_VEXLODATADEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_VEXLODATADEVELOPMENT_PACKAGE_DEPENDS libboost-dev)
  set(CPACK_COMPONENT_VEXLODATARUNTIME_DESCRIPTION "VEXLOData cost properties and cost drivers
The cost classes that VEXLOUtils stages hold: the shared library.")
  set(CPACK_COMPONENT_VEXLODATADEVELOPMENT_DESCRIPTION "VEXLOData cost classes: development files
Headers under include/VEXLOData, the CMake package VEXLOData and the
pkg-config file VEXLOData.pc.")
  set(CPACK_COMPONENT_RUNTIME_DEPENDS VEXLODataRuntime)
  list(APPEND CPACK_COMPONENT_DEVELOPMENT_DEPENDS VEXLODataDevelopment)
  set(CPACK_COMPONENT_VEXLODATADEVELOPMENT_DEPENDS VEXLODataRuntime)
elseif(VEXLOUTILS_BUILD_VEXLODATA)
  # The Qt 5 build packs the bundled VEXLOData; these packages need the same version of it.
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libvexlodata${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
  string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ", libvexlodata-dev (= ${PROJECT_VERSION})")
else()
  # An installed VEXLOData comes with its own packages.
  string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ", libvexlodata-dev")
endif()

# python3-vexloutils: the Python package of the Qt 5 build, over its runtime package, for the
# Python 3 minor version it was compiled for.
if(VEXLOUTILS_BUILD_PYTHON AND NOT VEXLOUTILS_QT_MAJOR EQUAL 6)
  list(APPEND CPACK_COMPONENTS_ALL Python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-vexloutils)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  math(EXPR VEXLO_DEB_PYTHON_NEXT "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~), \
python3 (<< ${Python3_VERSION_MAJOR}.${VEXLO_DEB_PYTHON_NEXT}), python3-cffi-backend, python3-numpy")
  set(CPACK_COMPONENT_PYTHON_DEPENDS Runtime)
  # The module needs libVEXLOUtils, which the runtime package provides (the line above).
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/src")
  set(CPACK_COMPONENT_PYTHON_DESCRIPTION "VEXLOUtils data classes for Python 3
The package vexloutils: line and patch features, their records, stages and
drawing stages, cost properties, display state and version data as Python
classes over the library's C interface, with type stubs.")
endif()

include(CPack)
