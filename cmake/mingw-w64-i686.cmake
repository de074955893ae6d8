# Cross build for 32-bit x86 (i686) Windows with Debian's MinGW-w64 compilers:
#   cmake -S tests/features-only -B build/mingw-i686 --toolchain "$PWD"/cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VEXLO_MINGW_TRIPLET i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
