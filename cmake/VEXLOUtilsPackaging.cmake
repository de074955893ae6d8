# Installs both libraries with their headers, a CMake package for each and pkg-config files,
# so that a host needs only find_package(VEXLOUtils CONFIG) or `pkg-config VEXLOUtils` (the
# Qt 6 flavour: VEXLOUtilsQt6, see VEXLOFlavour.cmake).
include(CMakePackageConfigHelpers)

set(VEXLO_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake")
set(VEXLO_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
# The .pc files locate the prefix relative to themselves, so an installed tree can move;
# installed to /usr (the Debian packages) they say prefix=/usr, so that pkg-config knows the
# include and library folders for the system's own and leaves them out of its flags.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(VEXLO_PC_PREFIX "/usr")
else()
  file(RELATIVE_PATH VEXLO_PC_PREFIX "/prefix/${VEXLO_PKGCONFIG_DIR}" "/prefix")
  string(REGEX REPLACE "/$" "" VEXLO_PC_PREFIX "\${pcfiledir}/${VEXLO_PC_PREFIX}")
endif()

# vexlo_install_package(<target> <package> <include root> <config template>
#                       <runtime component> <development component>)
#
# Installs <target> as the CMake package <package> (imported as <package>::<export name>),
# its headers under <include root>/<target>/, where <include root> (below the prefix) is the
# include directory a host gets. The runtime component holds the shared library with its
# SONAME link, the development component everything a host compiles and links against:
# headers, the unversioned .so link and the CMake package.
function(vexlo_install_package target package include_root template runtime development)
  get_target_property(headers ${target} VEXLO_PUBLIC_HEADERS)
  set(file_set_args "")
  if(headers)
    install(FILES ${headers} DESTINATION "${include_root}/${target}" COMPONENT ${development})
  else()
    list(APPEND file_set_args FILE_SET HEADERS DESTINATION "${include_root}" COMPONENT ${development})
  endif()

  install(TARGETS ${target} EXPORT ${package}Targets
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT ${runtime} NAMELINK_COMPONENT ${development}
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT ${development}
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${runtime}
    ${file_set_args})
  install(EXPORT ${package}Targets
    NAMESPACE ${package}::
    DESTINATION "${VEXLO_CMAKE_DIR}/${package}"
    COMPONENT ${development})

  configure_package_config_file("${template}" "${PROJECT_BINARY_DIR}/package/${package}Config.cmake"
    INSTALL_DESTINATION "${VEXLO_CMAKE_DIR}/${package}")
  write_basic_package_version_file("${PROJECT_BINARY_DIR}/package/${package}ConfigVersion.cmake"
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
  install(FILES
      "${PROJECT_BINARY_DIR}/package/${package}Config.cmake"
      "${PROJECT_BINARY_DIR}/package/${package}ConfigVersion.cmake"
    DESTINATION "${VEXLO_CMAKE_DIR}/${package}"
    COMPONENT ${development})
endfunction()

# vexlo_install_pkgconfig(<module> <template> <development component>)
#
# The pkg-config file <module>.pc of the development component, from <template>.
function(vexlo_install_pkgconfig module template development)
  configure_file("${template}" "${PROJECT_BINARY_DIR}/package/${module}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/package/${module}.pc"
    DESTINATION "${VEXLO_PKGCONFIG_DIR}" COMPONENT ${development})
endfunction()

# VEXLOUtils installs as the components Runtime and Development; the bundled VEXLOData, a
# library of its own with its own Debian packages, as VEXLODataRuntime and VEXLODataDevelopment.
if(VEXLOUTILS_BUILD_VEXLODATA)
  vexlo_install_package(VEXLOData VEXLOData "${CMAKE_INSTALL_INCLUDEDIR}"
    "${CMAKE_CURRENT_LIST_DIR}/VEXLODataConfig.cmake.in" VEXLODataRuntime VEXLODataDevelopment)
  vexlo_install_pkgconfig(VEXLOData "${CMAKE_CURRENT_LIST_DIR}/VEXLOData.pc.in" VEXLODataDevelopment)
endif()

vexlo_install_package(VEXLOUtils ${VEXLO_FLAVOUR} "${VEXLO_INCLUDE_ROOT}"
  "${CMAKE_CURRENT_LIST_DIR}/VEXLOUtilsConfig.cmake.in" Runtime Development)
vexlo_install_pkgconfig(${VEXLO_FLAVOUR} "${CMAKE_CURRENT_LIST_DIR}/VEXLOUtils.pc.in" Development)

# On a machine with the Qt 6 flavour alone, find_package(VEXLOUtils) would end in CMake's
# generic "could not find a package configuration file": the Qt 6 package folder also holds
# a VEXLOUtils package that accepts no request and names the package to ask for.
if(VEXLOUTILS_QT_MAJOR EQUAL 6)
  foreach(file IN ITEMS Config ConfigVersion)
    configure_file("${CMAKE_CURRENT_LIST_DIR}/VEXLOUtilsPointer${file}.cmake.in"
      "${PROJECT_BINARY_DIR}/package/pointer/VEXLOUtils${file}.cmake" @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/package/pointer/VEXLOUtils${file}.cmake"
      DESTINATION "${VEXLO_CMAKE_DIR}/${VEXLO_FLAVOUR}" COMPONENT Development)
  endforeach()
endif()
# The rule of the package file's one-Qt check, shared with the source tree as a subproject.
install(FILES "${CMAKE_CURRENT_LIST_DIR}/VEXLOUtilsQtCheck.cmake"
  DESTINATION "${VEXLO_CMAKE_DIR}/${VEXLO_FLAVOUR}" COMPONENT Development)

# The reference that the headers' and the Python package's comments name, with the
# development files, in the Debian package's own documentation folder.
if(VEXLOUTILS_QT_MAJOR EQUAL 6)
  set(vexlo_doc_folder libvexloutilsqt6-dev)
else()
  set(vexlo_doc_folder libvexloutils-dev)
endif()
install(FILES "${PROJECT_SOURCE_DIR}/docs/reference.md"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${vexlo_doc_folder}" COMPONENT Development)
