# Run by cpack after the DEB generator made the packages (CPACK_POST_BUILD_SCRIPTS, with
# CPACK_PACKAGE_FILES and the project's CPACK_* settings): gives each package what CPack's
# generator cannot, and rebuilds it with dpkg-deb.
#
# - ldconfig by dpkg's trigger alone. CPack writes a postinst and a postrm that call ldconfig
#   into every package with a library in /usr/lib or below; Debian wants the trigger instead.
#   The scripts go, and the package activates the ldconfig trigger. A script that does more
#   than CPack's ldconfig call stops the build: nothing of ours is dropped unseen.
# - Multi-Arch: same for a package whose files all lie in the multiarch libdir or in its own
#   /usr/share/doc/<package>/ (byte-identical on every architecture): the runtime libraries,
#   and any other package of that shape, so that the i386 and amd64 builds install together.

find_program(VEXLO_DPKG_DEB dpkg-deb REQUIRED)

# The line CPack's maintainer scripts consist of, apart from ldconfig itself.
set(cpack_boilerplate "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|fi|)$")

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND "${VEXLO_DPKG_DEB}" --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  set(control_dir "${tree}/DEBIAN")
  file(STRINGS "${control_dir}/control" package REGEX "^Package: ")
  string(REGEX REPLACE "^Package: " "" package "${package}")

  set(calls_ldconfig FALSE)
  foreach(script IN ITEMS postinst postrm)
    if(NOT EXISTS "${control_dir}/${script}")
      continue()
    endif()
    file(STRINGS "${control_dir}/${script}" lines)
    set(ldconfig_only FALSE)
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(line STREQUAL "ldconfig")
        set(ldconfig_only TRUE)
      elseif(NOT line MATCHES "${cpack_boilerplate}")
        set(ldconfig_only FALSE)
        break()
      endif()
    endforeach()
    if(NOT ldconfig_only)
      message(FATAL_ERROR "${package}: DEBIAN/${script} is not CPack's ldconfig call; "
        "the packages have no maintainer scripts of their own")
    endif()
    file(REMOVE "${control_dir}/${script}")
    set(calls_ldconfig TRUE)
  endforeach()
  if(calls_ldconfig)
    file(APPEND "${control_dir}/triggers" "activate-noawait ldconfig\n")
  endif()

  file(GLOB_RECURSE files RELATIVE "${tree}" LIST_DIRECTORIES false "${tree}/*")
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  set(same_on_every_arch TRUE)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "^usr/share/doc/${package}/[^/]+$"
        AND NOT file MATCHES "^usr/${CPACK_VEXLO_LIBDIR}/")
      set(same_on_every_arch FALSE)
      break()
    endif()
  endforeach()
  if(same_on_every_arch AND files)
    file(READ "${control_dir}/control" control)
    string(REGEX REPLACE "(^|\n)(Architecture: [^\n]+\n)" "\\1\\2Multi-Arch: same\n" control "${control}")
    file(WRITE "${control_dir}/control" "${control}")
  endif()

  execute_process(COMMAND "${VEXLO_DPKG_DEB}" --root-owner-group -Zxz --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
