# VEXLOUTILS_BUILD_PYTHON: the Python package (python/), on by default where Debian's
# python3-dev and python3-cffi are installed. Sanitized and fuzzing builds leave it out: their
# module could not load into the system's interpreter.
#
# Debian's /usr/bin/python3, not whichever python3 comes first on PATH.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python interpreter of the Python package")
endif()
set(VEXLO_PYTHON_DEFAULT OFF)
if(NOT VEXLOUTILS_SANITIZERS AND NOT VEXLOUTILS_BUILD_FUZZERS)
  find_package(Python3 3.9 QUIET COMPONENTS Interpreter Development.Module)
  if(Python3_FOUND)
    execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import cffi"
      RESULT_VARIABLE VEXLO_PYTHON_CFFI_MISSING OUTPUT_QUIET ERROR_QUIET)
    if(NOT VEXLO_PYTHON_CFFI_MISSING)
      set(VEXLO_PYTHON_DEFAULT ON)
    endif()
  endif()
endif()
option(VEXLOUTILS_BUILD_PYTHON "Build the Python package over the C interface (python/)" ${VEXLO_PYTHON_DEFAULT})
