# Installs both libraries with their headers, a CMake package for each and pkg-config files,
# so that a host needs only find_package(VEXLOUtils CONFIG) or `pkg-config VEXLOUtils`.
include(CMakePackageConfigHelpers)

set(VEXLO_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake")
set(VEXLO_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
# The .pc files locate the prefix relative to themselves, so an installed tree can move.
file(RELATIVE_PATH VEXLO_PC_RELATIVE_PREFIX "/prefix/${VEXLO_PKGCONFIG_DIR}" "/prefix")
string(REGEX REPLACE "/$" "" VEXLO_PC_RELATIVE_PREFIX "${VEXLO_PC_RELATIVE_PREFIX}")

# vexlo_install_package(<target> <config template> <runtime component> <development component>)
#
# The runtime component holds the shared library with its SONAME link, the development
# component everything a host compiles and links against: headers, the unversioned .so link,
# the CMake package and the pkg-config file.
function(vexlo_install_package target template runtime development)
  # Headers go under include/<target>/; the include directory a host gets is include/ alone.
  get_target_property(headers ${target} VEXLO_PUBLIC_HEADERS)
  set(file_set_args "")
  if(headers)
    install(FILES ${headers} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/${target}" COMPONENT ${development})
  else()
    list(APPEND file_set_args FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" COMPONENT ${development})
  endif()

  install(TARGETS ${target} EXPORT ${target}Targets
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT ${runtime} NAMELINK_COMPONENT ${development}
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT ${development}
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${runtime}
    ${file_set_args})
  install(EXPORT ${target}Targets
    NAMESPACE ${target}::
    DESTINATION "${VEXLO_CMAKE_DIR}/${target}"
    COMPONENT ${development})

  configure_package_config_file("${template}" "${PROJECT_BINARY_DIR}/package/${target}Config.cmake"
    INSTALL_DESTINATION "${VEXLO_CMAKE_DIR}/${target}")
  write_basic_package_version_file("${PROJECT_BINARY_DIR}/package/${target}ConfigVersion.cmake"
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
  install(FILES
      "${PROJECT_BINARY_DIR}/package/${target}Config.cmake"
      "${PROJECT_BINARY_DIR}/package/${target}ConfigVersion.cmake"
    DESTINATION "${VEXLO_CMAKE_DIR}/${target}"
    COMPONENT ${development})
endfunction()

# VEXLOUtils installs as the components Runtime and Development; the bundled VEXLOData, a
# library of its own with its own Debian packages, as VEXLODataRuntime and VEXLODataDevelopment.
if(VEXLOUTILS_BUILD_VEXLODATA)
  vexlo_install_package(VEXLOData "${CMAKE_CURRENT_LIST_DIR}/VEXLODataConfig.cmake.in"
    VEXLODataRuntime VEXLODataDevelopment)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/VEXLOData.pc.in" "${PROJECT_BINARY_DIR}/package/VEXLOData.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/package/VEXLOData.pc" DESTINATION "${VEXLO_PKGCONFIG_DIR}" COMPONENT VEXLODataDevelopment)
endif()

vexlo_install_package(VEXLOUtils "${CMAKE_CURRENT_LIST_DIR}/VEXLOUtilsConfig.cmake.in"
  Runtime Development)
set(VEXLO_PC_REQUIRES "VEXLOData Qt${VEXLOUTILS_QT_MAJOR}Core")
configure_file("${CMAKE_CURRENT_LIST_DIR}/VEXLOUtils.pc.in" "${PROJECT_BINARY_DIR}/package/VEXLOUtils.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/package/VEXLOUtils.pc" DESTINATION "${VEXLO_PKGCONFIG_DIR}" COMPONENT Development)
