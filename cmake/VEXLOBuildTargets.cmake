# Interface targets that carry the project's own build settings. Targets of this project link
# them PRIVATE (as $<BUILD_INTERFACE:...> where the target is installed); they are never
# installed or exported, so hosts do not inherit them.
#
#   vexlo_warnings  the compiler warnings every library, test, benchmark and fuzzer is built with
#   vexlo_qregexp   QRegExp, the regular-expression form of the label rule that tests,
#                   benchmarks and fuzzers use as an oracle: QtCore in Qt 5, Core5Compat in Qt 6

add_library(vexlo_warnings INTERFACE)
target_compile_options(vexlo_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion>)

if(VEXLOUTILS_BUILD_TESTS OR VEXLOUTILS_BUILD_BENCHMARKS OR VEXLOUTILS_BUILD_FUZZERS)
  add_library(vexlo_qregexp INTERFACE)
  if(VEXLOUTILS_QT_MAJOR EQUAL 6)
    find_package(Qt6 REQUIRED COMPONENTS Core5Compat)
    target_link_libraries(vexlo_qregexp INTERFACE Qt6::Core Qt6::Core5Compat)
  else()
    target_link_libraries(vexlo_qregexp INTERFACE Qt${VEXLOUTILS_QT_MAJOR}::Core)
  endif()
endif()
