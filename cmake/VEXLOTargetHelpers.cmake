# vexlo_public_headers(<target> <prefix> <set> FILES <header>...)
#
# Declares the public headers of one subsystem folder. They install flat under
# include/<prefix>/, and in the build tree a forwarding header
# <binary>/include/<prefix>/<header> lets in-tree code include them exactly as a host
# does: #include <prefix/header>.
function(vexlo_public_headers target prefix set)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "FILES")
  target_sources(${target} PUBLIC
    FILE_SET ${set} TYPE HEADERS BASE_DIRS "${CMAKE_CURRENT_SOURCE_DIR}" FILES ${arg_FILES})
  foreach(header IN LISTS arg_FILES)
    get_filename_component(name "${header}" NAME)
    set(forwarder "${PROJECT_BINARY_DIR}/include/${prefix}/${name}")
    set(content "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n")
    if(EXISTS "${forwarder}")
      file(READ "${forwarder}" existing)
    else()
      set(existing "")
    endif()
    if(NOT existing STREQUAL content)
      file(WRITE "${forwarder}" "${content}")
    endif()
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY VEXLO_HEADER_SETS ${set})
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
