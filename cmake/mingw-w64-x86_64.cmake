# Cross build for x86-64 Windows with Debian's MinGW-w64 compilers, in their POSIX
# thread variant (GoogleTest needs std::thread and std::mutex):
#   cmake -S tests/features-only -B build/mingw-x86_64 --toolchain "$PWD"/cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VEXLO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEXLO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXLO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXLO_MINGW_TRIPLET}-windres)

# Libraries and headers from the MinGW tree only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VEXLO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
