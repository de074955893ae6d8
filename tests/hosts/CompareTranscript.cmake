# Runs a host and compares what it writes with the committed transcripts, which it must equal
# byte for byte (carriage returns aside, for Windows consoles).
#   cmake -DHOST="<program>[;<argument>...]" -DEXPECTED="<file>;..." -DOUTPUT=<file> -P CompareTranscript.cmake
execute_process(COMMAND ${HOST} OUTPUT_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${HOST} failed: ${result}")
endif()
string(REPLACE "\r" "" output "${output}")
set(expected "")
foreach(file IN LISTS EXPECTED)
  file(READ "${file}" part)
  string(APPEND expected "${part}")
endforeach()
file(WRITE "${OUTPUT}" "${output}")
if(NOT output STREQUAL expected)
  file(WRITE "${OUTPUT}.expected" "${expected}")
  execute_process(COMMAND diff -u "${OUTPUT}.expected" "${OUTPUT}")
  message(FATAL_ERROR "${HOST}: the transcript ${OUTPUT} differs from the committed one (above)")
endif()
