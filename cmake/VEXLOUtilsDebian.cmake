# Debian packages through CPack's DEB generator (`make package`, or `cpack --preset package`
# after configuring and building the `package` preset, which installs to /usr with the
# multiarch libdir; `package-qt6` the same for the Qt 6 flavour). Each install component is
# one package:
#
#   Runtime              libvexloutils1     libVEXLOUtils.so.1         (Qt 6: libvexloutilsqt6-1)
#   Development          libvexloutils-dev  headers, libVEXLOUtils.so,  (Qt 6: libvexloutilsqt6-dev)
#                                           CMake and pkg-config files
#   Qml                  qml6-module-vexloutils   the QML module VEXLOUtils (Qt 6 only)
#   VEXLODataRuntime     libvexlodata1      libVEXLOData.so.1
#   VEXLODataDevelopment libvexlodata-dev   the same for VEXLOData
#
# VEXLOData is one library for both flavours: one build packs it (VEXLOUTILS_PACKAGE_VEXLODATA,
# by default the Qt 5 one), and the other flavour's packages depend on its packages by name.
#
# Runtime packages are named after their SONAME and take their dependencies from the binaries
# (dpkg-shlibdeps). A development package depends on what a host needs to compile against
# the headers: the runtime package of the same version, Qt Core's and Boost's headers, and the
# VEXLOData development package.
#
# Every package, whichever component it comes from, gets the copyright file and the changelog
# under /usr/share/doc/<package>/ (below), and VEXLOUtilsDebianFinish.cmake gives it what
# CPack cannot: ldconfig through dpkg's trigger alone, and Multi-Arch: same where allowed.

set(CPACK_GENERATOR DEB)
string(TOLOWER "${VEXLO_FLAVOUR}" CPACK_PACKAGE_NAME)
set(CPACK_PACKAGE_VENDOR "VEXLOUtils developers")
# The default is a placeholder of the reserved documentation domain example.org: a build
# that others install sets its own contact.
set(VEXLO_DEB_DEFAULT_MAINTAINER "VEXLOUtils developers <vexloutils@example.org>")
set(VEXLOUTILS_PACKAGE_MAINTAINER "${VEXLO_DEB_DEFAULT_MAINTAINER}" CACHE STRING
  "Maintainer field of the Debian packages, \"Name <address>\"")
# Build trees configured before the default had an address hold the bare name.
if(VEXLOUTILS_PACKAGE_MAINTAINER STREQUAL "VEXLOUtils developers")
  set_property(CACHE VEXLOUTILS_PACKAGE_MAINTAINER PROPERTY VALUE "${VEXLO_DEB_DEFAULT_MAINTAINER}")
endif()
if(NOT VEXLOUTILS_PACKAGE_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "VEXLOUTILS_PACKAGE_MAINTAINER is '${VEXLOUTILS_PACKAGE_MAINTAINER}'; "
    "Debian's Maintainer field needs a name and an address: \"Name <user@example.org>\"")
endif()
set(CPACK_PACKAGE_CONTACT "${VEXLOUTILS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# Each package's description is its component's: the first line the summary, the rest the
# long description, in lines of at most 79 characters. The options file keeps CPack from
# putting the project's summary on top.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/VEXLOUtilsCPackOptions.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/VEXLOUtilsDebianFinish.cmake")
set(CPACK_VEXLO_LIBDIR "${CMAKE_INSTALL_LIBDIR}")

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

if(VEXLOUTILS_QT_MAJOR EQUAL 6)
  set(VEXLO_DEB_PACKS_VEXLODATA OFF)
else()
  set(VEXLO_DEB_PACKS_VEXLODATA ON)
endif()
set(VEXLOUTILS_PACKAGE_VEXLODATA ${VEXLO_DEB_PACKS_VEXLODATA} CACHE BOOL
  "Make the Debian packages of the bundled VEXLOData in this build (one flavour's build makes them)")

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
  set(VEXLO_DEB_FOR_QT " for Qt 5")
endif()

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${VEXLO_DEB_QT_CORE_DEV}, libboost-dev")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "VEXLOUtils data classes for press-tool process planning hosts${VEXLO_DEB_FOR_QT}
VEXLOUtils holds the data classes that a host for planning and costing
press-tool work loads: feature records, process stages, display state and
version data.
.
This package holds the shared library ${VEXLO_FLAVOUR}.")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "VEXLOUtils data classes${VEXLO_DEB_FOR_QT}: development files
The headers under ${VEXLO_INCLUDE_ROOT}/VEXLOUtils, the CMake package
${VEXLO_FLAVOUR} and the pkg-config module ${VEXLO_FLAVOUR}, for hosts
that build against the library.")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)

set(CPACK_COMPONENTS_ALL Runtime Development)
# The QML module, named and laid out as Debian names QML modules (qml6-module-<uri>, into
# Qt's QML import folder); its dependencies are its plugin's, our runtime package among them.
if(VEXLOUTILS_BUILD_QML)
  list(APPEND CPACK_COMPONENTS_ALL Qml)
  set(CPACK_DEBIAN_QML_PACKAGE_NAME qml6-module-vexloutils)
  set(CPACK_COMPONENT_QML_DESCRIPTION "VEXLOUtils data classes: the QML module VEXLOUtils for Qt 6
import VEXLOUtils gives QML documents the types Stage and DrawingStage.")
  set(CPACK_COMPONENT_QML_DEPENDS Runtime)
  # dpkg-shlibdeps meets libVEXLOUtilsQt6.so.1 in the build tree; the dependency on it is the
  # one declared by component.
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/src")
endif()
if(VEXLOUTILS_BUILD_VEXLODATA AND VEXLOUTILS_PACKAGE_VEXLODATA)
  list(APPEND CPACK_COMPONENTS_ALL VEXLODataRuntime VEXLODataDevelopment)
  set(CPACK_DEBIAN_VEXLODATARUNTIME_PACKAGE_NAME libvexlodata${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_VEXLODATADEVELOPMENT_PACKAGE_NAME libvexlodata-dev)
  set(CPACK_DEBIAN_VEXLODATADEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_VEXLODATADEVELOPMENT_PACKAGE_DEPENDS libboost-dev)
  set(CPACK_COMPONENT_VEXLODATARUNTIME_DESCRIPTION "VEXLOData cost properties and cost drivers
VEXLOData holds the cost classes that VEXLOUtils stages carry: cost
properties and cost driver values, shared by both Qt flavours of VEXLOUtils.
.
This package holds the shared library VEXLOData.")
  set(CPACK_COMPONENT_VEXLODATADEVELOPMENT_DESCRIPTION "VEXLOData cost classes: development files
The headers under include/VEXLOData, the CMake package VEXLOData and the
pkg-config module VEXLOData.")
  set(CPACK_COMPONENT_RUNTIME_DEPENDS VEXLODataRuntime)
  list(APPEND CPACK_COMPONENT_DEVELOPMENT_DEPENDS VEXLODataDevelopment)
  set(CPACK_COMPONENT_VEXLODATADEVELOPMENT_DEPENDS VEXLODataRuntime)
elseif(VEXLOUTILS_BUILD_VEXLODATA)
  # Another build packs the bundled VEXLOData; these packages need the same version of it.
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
# The copyright file and the changelog of a package built by dpkg from its own release
# (native: changelog.gz, gzip -9n so that it is the same on every architecture). They install
# only with their package's component (EXCLUDE_FROM_ALL), so `cmake --install` into a prefix
# leaves them out.
set(VEXLO_DEB_DOC_DIR "${PROJECT_BINARY_DIR}/package/deb/doc")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/debian/copyright" DESTINATION "${VEXLO_DEB_DOC_DIR}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in" "${VEXLO_DEB_DOC_DIR}/changelog" @ONLY)
file(STRINGS "${VEXLO_DEB_DOC_DIR}/changelog" VEXLO_DEB_LATEST LIMIT_COUNT 1)
if(NOT VEXLO_DEB_LATEST MATCHES "^vexloutils \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "The latest entry of cmake/debian/changelog.in is '${VEXLO_DEB_LATEST}', "
    "not the project's version ${PROJECT_VERSION}: add an entry for it at the top")
endif()
execute_process(COMMAND gzip -9 -n -c
  INPUT_FILE "${VEXLO_DEB_DOC_DIR}/changelog"
  OUTPUT_FILE "${VEXLO_DEB_DOC_DIR}/changelog.gz"
  COMMAND_ERROR_IS_FATAL ANY)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER "${component}" component_upper)
  set(package "${CPACK_DEBIAN_${component_upper}_PACKAGE_NAME}")
  if(NOT package)
    message(FATAL_ERROR "Component ${component} has no CPACK_DEBIAN_${component_upper}_PACKAGE_NAME")
  endif()
  install(FILES "${VEXLO_DEB_DOC_DIR}/copyright" "${VEXLO_DEB_DOC_DIR}/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}"
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
