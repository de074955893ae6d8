# Removes what `cmake --install` put in place from one build tree, as that install listed it
# in the build tree's install_manifest.txt. Run by the uninstall target:
#
#   cmake --build <build> --target uninstall
#
# Each file and link of the list is removed, then each folder of this project's own
# (include/VEXLOUtils, lib/cmake/VEXLOUtils, ...) that is left empty; folders that other
# software shares (lib, lib/pkgconfig, include) stay. The list goes last, so a second run
# says that nothing is installed.
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (it is written by cmake --install)")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders "")
foreach(file IN LISTS installed)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      message(FATAL_ERROR "Could not remove ${file}")
    endif()
  else()
    message(STATUS "Already gone: ${file}")
  endif()
  cmake_path(GET file PARENT_PATH folder)
  list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  cmake_path(GET folder FILENAME name)
  file(GLOB left "${folder}/*")
  if(name MATCHES "^VEXLO" AND IS_DIRECTORY "${folder}" AND NOT left)
    message(STATUS "Removing: ${folder}/")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
