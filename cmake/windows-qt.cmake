# The program for Windows: MinGW-w64 against the Qt that scripts/windows-qt built. Pass the Qt
# prefix as PCC_WINDOWS_QT (./run windows does).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

if(NOT PCC_WINDOWS_QT)
  set(PCC_WINDOWS_QT "$ENV{PCC_WINDOWS_QT}")
endif()
if(NOT PCC_WINDOWS_QT OR NOT EXISTS "${PCC_WINDOWS_QT}/lib/cmake/Qt6")
  message(FATAL_ERROR "No Qt for Windows at '${PCC_WINDOWS_QT}': build it with scripts/windows-qt")
endif()
# Kept for try_compile projects, which see the toolchain file but not the cache.
set(ENV{PCC_WINDOWS_QT} "${PCC_WINDOWS_QT}")
list(APPEND CMAKE_FIND_ROOT_PATH "${PCC_WINDOWS_QT}")
# moc, rcc and uic of the build machine (Debian's qt6-base-dev-tools, the same Qt version).
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
