# Cross build for x86-64 Windows with Debian's MinGW-w64 compilers:
#   cmake -S tests/features-only -B build/mingw-x86_64 --toolchain "$PWD"/cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VEXLO_MINGW_TRIPLET x86_64-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
