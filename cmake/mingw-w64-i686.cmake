# Cross build for 32-bit Windows with mingw-w64 (Debian: g++-mingw-w64-i686), used by
# scripts/build-windows.sh for the layers without Qt and the COM client.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VORN_MINGW i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
