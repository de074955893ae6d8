# vexlo_public_headers(<target> <prefix> FILES <header>...)
#
# Declares the public headers of one subsystem folder. Every file, in the tree or in a host,
# includes them as <prefix/header>, with the include root (<prefix>/include once installed,
# <binary>/include in the build tree) as the only include directory: the subsystem folders
# themselves are never on anyone's include path, so a bare <header> does not resolve.
#
# In the build tree <binary>/include/<prefix>/<header> is a copy of each one, so that the
# build tree's include root holds the headers themselves and keeps working for a host after
# the tree moves. CMake copies a header anew when it changes (configure_file configures
# again): edit the one in the source folder. vexlo_install_package() installs the headers
# flat under <include root>/<prefix>/. The absolute paths of the sources are kept in the
# target property VEXLO_PUBLIC_HEADERS.
function(vexlo_public_headers target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FILES")
  foreach(header IN LISTS arg_FILES)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
      OUTPUT_VARIABLE source)
    cmake_path(GET source FILENAME name)
    configure_file("${source}" "${PROJECT_BINARY_DIR}/include/${prefix}/${name}" COPYONLY)
    target_sources(${target} PRIVATE "${source}")
    set_property(TARGET ${target} APPEND PROPERTY VEXLO_PUBLIC_HEADERS "${source}")
  endforeach()
endfunction()

# vexlo_export_only_listed(<target> <version script>)
#
# Hidden visibility keeps our own internals out of the dynamic symbol table, but template
# code instantiated from other libraries' headers (std::deque, boost::shared_ptr) would
# still be exported. A version script limits the exports to the listed names. A script
# named *.in is a template, configured with the caller's variables (the flavour's
# VEXLOUTILS_QT_MAJOR names its version nodes).
function(vexlo_export_only_listed target script)
  if(script MATCHES "\\.in$")
    cmake_path(GET script STEM LAST_ONLY name)
    configure_file("${script}" "${CMAKE_CURRENT_BINARY_DIR}/${name}" @ONLY)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()

# vexlo_bind_own_calls(<target>)
#
# No host replaces a library's own functions, so its calls into them bind inside the
# library, as Qt's own libraries do: the compiler may call them directly and inline them
# (-fno-semantic-interposition), and the linker binds the rest without the indirection
# through the PLT (-Bsymbolic-functions).
function(vexlo_bind_own_calls target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    if(NOT APPLE AND NOT WIN32)
      target_link_options(${target} PRIVATE "LINKER:-Bsymbolic-functions")
    endif()
  endif()
endfunction()

# vexlo_stamp_each_link(<target>)
#
# The build stamp of VersionData says when the library was linked (src/info/BuildStamp_p.h).
# Its definitions are build_stamp.cpp in the build tree, which VEXLOBuildStamp.cmake writes
# with the current instant before each link, and which CMake compiles with the library's own
# compile rules: whatever the compiler, its arguments, the toolchain file or the launcher.
# The source depends on everything that makes the library link anew: the library's other
# objects (a changed source, or a header of VEXLOData that one includes), the files of its
# LINK_DEPENDS (the version script), its link settings and the recorded SOURCE_DATE_EPOCH.
# So a build that links the library writes a new stamp, and one that links nothing keeps
# the stamp, as it keeps the library. The library does not link anew for a shared library
# it links to (LINK_DEPENDS_NO_SHARED): such a library is resolved when it is loaded.
#
# With SOURCE_DATE_EPOCH in the build's environment (reproducible builds) the stamp is that
# instant in UTC. The value is read at build time, not when CMake configures: a step run on
# every build records it, rewriting the record only when the value changes.
function(vexlo_stamp_each_link target)
  set(stamp_dir "${CMAKE_CURRENT_BINARY_DIR}/build_stamp")
  set(epoch_file "${stamp_dir}/source_date_epoch")
  set(stamp_source "${stamp_dir}/build_stamp.cpp")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VEXLOBuildStamp.cmake")
  file(MAKE_DIRECTORY "${stamp_dir}")
  add_custom_target(${target}_stamp_epoch
    COMMAND "${CMAKE_COMMAND}" -DMODE=epoch "-DEPOCH_FILE=${epoch_file}" -P "${script}"
    BYPRODUCTS "${epoch_file}"
    VERBATIM)
  add_dependencies(${target} ${target}_stamp_epoch)

  # What the link command is made of, rewritten only when it changes: a reconfigured linker
  # flag links the library anew with a new stamp.
  set(link_settings
    "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_ARG1}"
    "${CMAKE_CXX_CREATE_SHARED_LIBRARY}"
    "${CMAKE_SHARED_LINKER_FLAGS}")
  foreach(config IN LISTS CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES)
    string(TOUPPER "${config}" config)
    list(APPEND link_settings "${config}: ${CMAKE_SHARED_LINKER_FLAGS_${config}}")
  endforeach()
  foreach(property IN ITEMS LINK_OPTIONS LINK_LIBRARIES LINK_FLAGS VERSION SOVERSION)
    list(APPEND link_settings "${property}: $<TARGET_PROPERTY:${target},${property}>")
  endforeach()
  list(JOIN link_settings "\n" link_settings)
  set(link_settings_file "${stamp_dir}/link_settings.txt")
  file(GENERATE OUTPUT "${link_settings_file}" CONTENT "${link_settings}\n")

  # The library's objects and link dependencies, the stamp's own object left out.
  set(not_stamp "EXCLUDE,build_stamp\\.cpp\\.[^/]*$")
  set(objects "$<FILTER:$<TARGET_OBJECTS:${target}>,${not_stamp}>")
  set(link_depends "$<FILTER:$<TARGET_PROPERTY:${target},LINK_DEPENDS>,${not_stamp}>")
  add_custom_command(OUTPUT "${stamp_source}"
    COMMAND "${CMAKE_COMMAND}" -DMODE=source "-DEPOCH_FILE=${epoch_file}" "-DOUTPUT=${stamp_source}"
      -P "${script}"
    DEPENDS "${script}" "${epoch_file}" "${link_settings_file}" "${objects}" "${link_depends}"
    COMMENT "Writing the build stamp of ${target}"
    VERBATIM)
  set_property(TARGET ${target} PROPERTY LINK_DEPENDS_NO_SHARED ON)
  # Nothing in the stamp for moc: with AUTOMOC, the target's generated sources are otherwise
  # made before moc runs, and this one needs the moc's object first. It includes nothing, so
  # neither does it take a precompiled header, compiled before every object.
  set_source_files_properties("${stamp_source}" PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)

  if(NOT CMAKE_GENERATOR MATCHES "Ninja")
    target_sources(${target} PRIVATE "${stamp_source}")
    return()
  endif()
  # Ninja orders every custom command of a target before all of the target's objects, which
  # this one must follow. There the stamp is an object library of its own, compiled with the
  # library's compile settings, that the link takes in by file name: the file dependencies
  # order it between the library's objects and its link.
  add_library(${target}_stamp OBJECT EXCLUDE_FROM_ALL "${stamp_source}")
  foreach(property IN ITEMS COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES)
    set_property(TARGET ${target}_stamp PROPERTY ${property} "$<TARGET_PROPERTY:${target},${property}>")
  endforeach()
  set_target_properties(${target}_stamp PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_options(${target} PRIVATE "$<TARGET_OBJECTS:${target}_stamp>")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "$<TARGET_OBJECTS:${target}_stamp>")
endfunction()

# vexlo_add_csharp_program(<target> <source>)
#
# A C# host of the C interface: <source> compiled by Mono's mcs into <target>.exe in the
# current binary directory, built with ALL, beside a <target>.exe.config that maps its
# DllImport("VEXLOUtils") to this build's library, whichever flavour. Only where Mono can load
# that library (64-bit, no sanitizer runtime that must come first) and mcs is installed;
# <target>_PROGRAM in the caller's scope names the program, or is empty.
function(vexlo_add_csharp_program target source)
  find_program(VEXLO_MCS mcs)
  set(${target}_PROGRAM "" PARENT_SCOPE)
  if(NOT VEXLO_MCS OR NOT CMAKE_SIZEOF_VOID_P EQUAL 8 OR VEXLOUTILS_SANITIZERS)
    return()
  endif()
  set(program "${CMAKE_CURRENT_BINARY_DIR}/${target}.exe")
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  add_custom_command(OUTPUT "${program}"
    COMMAND "${VEXLO_MCS}" -nologo -warnaserror+ "-out:${program}" "${source}"
    DEPENDS "${source}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${program}")
  # The library's short name and its SONAME both mapped to the build's library.
  set(map "  <dllmap dll=\"VEXLOUtils\" target=\"$<TARGET_FILE:VEXLOUtils>\"/>\n")
  string(APPEND map "  <dllmap dll=\"libVEXLOUtils.so.1\" target=\"$<TARGET_FILE:VEXLOUtils>\"/>\n")
  file(GENERATE OUTPUT "${program}.config" CONTENT "<configuration>\n${map}</configuration>\n")
  set(${target}_PROGRAM "${program}" PARENT_SCOPE)
endfunction()

# The test programs compile for a quick build, not for speed: they run for seconds, while their
# GoogleTest and Qt templates cost most of a build's processor time at -O2 with full debug
# information. The library they test keeps its build type's flags. Line tables (-g1) are
# what valgrind's and the sanitizers' reports need.
set(VEXLOUTILS_TEST_COMPILE_OPTIONS
  "$<$<AND:$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>,$<CONFIG:RelWithDebInfo>>:-Og>"
  "$<$<AND:$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>,$<CONFIG:RelWithDebInfo,Debug>>:-g1>"
  CACHE STRING "Compile options of the test programs, after those of the build type")
