# vexlo_public_headers(<target> <prefix> FILES <header>...)
#
# Declares the public headers of one subsystem folder. Every file, in the tree or in a host,
# includes them as <prefix/header>, with the include root (<prefix>/include once installed,
# <binary>/include in the build tree) as the only include directory: the subsystem folders
# themselves are never on anyone's include path, so a bare <header> does not resolve.
#
# In the build tree a forwarding header <binary>/include/<prefix>/<header> stands for each
# one; vexlo_install_package() installs the real headers flat under <include root>/<prefix>/. The
# absolute paths are kept in the target property VEXLO_PUBLIC_HEADERS.
function(vexlo_public_headers target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FILES")
  foreach(header IN LISTS arg_FILES)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
      OUTPUT_VARIABLE source)
    cmake_path(GET source FILENAME name)
    set(forwarder "${PROJECT_BINARY_DIR}/include/${prefix}/${name}")
    set(content "#include \"${source}\"\n")
    if(EXISTS "${forwarder}")
      file(READ "${forwarder}" existing)
    else()
      set(existing "")
    endif()
    if(NOT existing STREQUAL content)
      file(WRITE "${forwarder}" "${content}")
    endif()
    target_sources(${target} PRIVATE "${source}")
    set_property(TARGET ${target} APPEND PROPERTY VEXLO_PUBLIC_HEADERS "${source}")
  endforeach()
endfunction()

# vexlo_export_only_listed(<target> <version script>)
#
# Hidden visibility keeps our own internals out of the dynamic symbol table, but template
# code instantiated from other libraries' headers (std::deque, boost::shared_ptr) would
# still be exported. A version script limits the exports to the listed names.
function(vexlo_export_only_listed target script)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()

# vexlo_stamp_each_link(<target>)
#
# The build stamp of VersionData says when the library was linked. Whatever makes the library link anew (a
# changed source, a header of VEXLOData, the version script, another SOURCE_DATE_EPOCH), a
# pre-link step first compiles that instant into an object of its own, build_stamp.o, which
# the link takes in beside the library's objects; BuildStamp.cpp reads it. A build that
# links nothing keeps the stamp, as it keeps the library.
#
# With SOURCE_DATE_EPOCH in the build's environment (reproducible builds) the stamp is that
# instant in UTC. The value is read at build time, not when CMake configures: a step run on
# every build records it, and the library's link depends on the record, which changes only
# with the value.
function(vexlo_stamp_each_link target)
  set(stamp_dir "${CMAKE_CURRENT_BINARY_DIR}/build_stamp")
  set(epoch_file "${stamp_dir}/source_date_epoch")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VEXLOBuildStamp.cmake")
  file(MAKE_DIRECTORY "${stamp_dir}")
  add_custom_target(${target}_stamp_epoch
    COMMAND "${CMAKE_COMMAND}" -DMODE=epoch "-DEPOCH_FILE=${epoch_file}" -P "${script}"
    BYPRODUCTS "${epoch_file}"
    VERBATIM)
  add_dependencies(${target} ${target}_stamp_epoch)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${epoch_file}")

  set(flags "${CMAKE_CXX_FLAGS}")
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    string(APPEND flags " -ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
  endif()
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND "${CMAKE_COMMAND}" -DMODE=object "-DEPOCH_FILE=${epoch_file}" "-DSTAMP_DIR=${stamp_dir}"
      "-DCOMPILER=${CMAKE_CXX_COMPILER}" "-DFLAGS=${flags}" -P "${script}"
    VERBATIM)
  target_link_options(${target} PRIVATE "${stamp_dir}/build_stamp.o")
endfunction()
