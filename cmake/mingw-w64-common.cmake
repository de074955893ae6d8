# What both MinGW-w64 toolchain files share; each sets VEXLO_MINGW_TRIPLET and
# CMAKE_SYSTEM_PROCESSOR, then includes this. The POSIX thread variant of the compilers is
# the one GoogleTest can use (std::thread and std::mutex).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VEXLO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXLO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXLO_MINGW_TRIPLET}-windres)

# Libraries and headers from the MinGW tree only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VEXLO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
