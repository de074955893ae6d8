# The build stamp of libVEXLOUtils, run by the build in one of two modes (cmake -P):
#
#   -DMODE=epoch -DEPOCH_FILE=<file>
#       Records the SOURCE_DATE_EPOCH of the build's environment (empty when unset) in
#       <file>, rewriting it only when the value differs from the one recorded. Run on every
#       build; the library's link depends on the file, so a build with another value links
#       the library anew and one with the same value leaves it alone.
#
#   -DMODE=object -DEPOCH_FILE=<file> -DSTAMP_DIR=<dir> -DCOMPILER=<c++> [-DFLAGS=<flags>]
#       Run right before each link of the library: compiles <dir>/build_stamp.o, which
#       defines the instant of this link in the forms of __DATE__ and __TIME__ ("Dec  5 2026",
#       "05:46:40"). With a recorded SOURCE_DATE_EPOCH that instant is its value in UTC, else
#       the current local time. The date and time are written here rather than left to the
#       compiler's __DATE__, since clang before 16 ignores SOURCE_DATE_EPOCH.
cmake_minimum_required(VERSION 3.25)

if(MODE STREQUAL "epoch")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch STREQUAL "" AND NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a whole number of seconds, not '${epoch}'")
  endif()
  if(EXISTS "${EPOCH_FILE}")
    file(READ "${EPOCH_FILE}" recorded)
    if(recorded STREQUAL epoch)
      return()
    endif()
  endif()
  file(WRITE "${EPOCH_FILE}" "${epoch}")
  return()
endif()

if(NOT MODE STREQUAL "object")
  message(FATAL_ERROR "VEXLOBuildStamp.cmake: MODE must be epoch or object")
endif()

file(READ "${EPOCH_FILE}" epoch)
if(epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP stamp "%m;%d;%Y;%H:%M:%S")
else()
  # string(TIMESTAMP) takes SOURCE_DATE_EPOCH as the current time.
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  string(TIMESTAMP stamp "%m;%d;%Y;%H:%M:%S" UTC)
endif()
list(GET stamp 0 month)
list(GET stamp 1 day)
list(GET stamp 2 year)
list(GET stamp 3 time)
# Month names in English whatever the locale; the day padded with a blank, as __DATE__ has it.
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month "${month} - 1")
list(GET months ${month} month)
string(REGEX REPLACE "^0" " " day "${day}")

file(WRITE "${STAMP_DIR}/build_stamp.cpp"
  "// When libVEXLOUtils was linked; written and compiled by each link (VEXLOBuildStamp.cmake).\n"
  "extern \"C\" {\n"
  "__attribute__((visibility(\"hidden\"))) extern const char vexloutils_build_date[] = \"${month} ${day} ${year}\";\n"
  "__attribute__((visibility(\"hidden\"))) extern const char vexloutils_build_time[] = \"${time}\";\n"
  "}\n")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
# Relative file names and no debug information: the object holds no path of the build.
execute_process(
  COMMAND "${COMPILER}" ${flags} -fPIC -c build_stamp.cpp -o build_stamp.o
  WORKING_DIRECTORY "${STAMP_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "VEXLOBuildStamp.cmake: compiling ${STAMP_DIR}/build_stamp.cpp failed")
endif()
