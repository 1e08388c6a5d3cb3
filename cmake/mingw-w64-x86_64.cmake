# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread model, which Qt
# needs). Used to build Qt itself (scripts/windows-qt) and, through windows-qt.cmake, the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PCC_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PCC_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PCC_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PCC_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${PCC_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${PCC_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Programs of the build machine; libraries, headers and packages of the target only.
set(CMAKE_FIND_ROOT_PATH /usr/${PCC_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
