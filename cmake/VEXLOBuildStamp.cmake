# The build stamp of libVEXLOUtils, run by the build in one of two modes (cmake -P); see
# vexlo_stamp_each_link() in VEXLOTargetHelpers.cmake for when each runs.
#
#   -DMODE=epoch -DEPOCH_FILE=<file>
#       Records the SOURCE_DATE_EPOCH of the build's environment (empty when unset) in
#       <file>, rewriting it only when the value differs from the one recorded.
#
#   -DMODE=source -DEPOCH_FILE=<file> -DOUTPUT=<file.cpp>
#       Writes <file.cpp>, which defines the stamp in the library's own forms ("Dec 5 2026",
#       "05:46:40"): the recorded SOURCE_DATE_EPOCH in UTC, else the current local time. The
#       instant is written here rather than taken from the compiler's __DATE__, which clang
#       before 16 does not take from SOURCE_DATE_EPOCH and which pads the day with a blank.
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

if(NOT MODE STREQUAL "source")
  message(FATAL_ERROR "VEXLOBuildStamp.cmake: MODE must be epoch or source")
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
# Month names in English whatever the locale; the day without a leading zero.
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month "${month} - 1")
list(GET months ${month} month)
string(REGEX REPLACE "^0" "" day "${day}")

file(WRITE "${OUTPUT}"
  "// When libVEXLOUtils was linked: written before each link by cmake/VEXLOBuildStamp.cmake.\n"
  "#include \"info/BuildStamp_p.h\"\n"
  "\n"
  "const char VEXLOUtils::detail::buildDate[] = \"${month} ${day} ${year}\";\n"
  "const char VEXLOUtils::detail::buildTime[] = \"${time}\";\n")
