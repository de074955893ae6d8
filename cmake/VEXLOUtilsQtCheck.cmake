# vexlo_project_qt_majors(<out>)
#
# The Qt majors (5, 6) the calling project really uses, for the check that a project holds one
# Qt only: installed beside each flavour's package file, which refuses a project of the other
# Qt, and used by the source tree when a host adds it as a subproject, which then builds the
# flavour of the host's Qt.
#
# A project uses Qt <major> when it found the package Qt<major> (Qt<major>_FOUND), found
# Qt<major>Core on its own, or set QT_VERSION_MAJOR to <major> (the usual
# find_package(QT NAMES Qt6 Qt5) pattern). A probe that failed, such as
# find_package(Qt6 QUIET COMPONENTS Core Quick3D) where Quick3D is missing, leaves Qt6Core_FOUND
# and the Qt6::Core target behind but Qt6_FOUND false: the project went on to another Qt, and
# does not count as using Qt 6.
function(vexlo_project_qt_majors out)
  set(majors "")
  foreach(major IN ITEMS 5 6)
    if(Qt${major}_FOUND
        OR (Qt${major}Core_FOUND AND NOT DEFINED Qt${major}_FOUND)
        OR (DEFINED QT_VERSION_MAJOR AND QT_VERSION_MAJOR STREQUAL "${major}"))
      list(APPEND majors ${major})
    endif()
  endforeach()
  set(${out} "${majors}" PARENT_SCOPE)
endfunction()
