#!/usr/bin/env bash
# Cross-builds for Windows with mingw-w64:
#   1. build-windows/: 64-bit, everything that needs no Qt: the host's interfaces with the COM
#      client, the stand-in's recording core and its COM server, the data access layer, the
#      model, the data module, the generator's Windows parts and the Windows checks;
#   2. build-windows-i686/: the same layers and the COM client for 32-bit Windows (no checks);
#   3. build-windows-qt/: the three Qt programs (fibrolay, rackface, schemaview) against Qt for
#      mingw-w64, their deploy folder build-windows-qt/deploy/ and the installer
#      build-windows-qt/vorn.msi (scripts/package-windows.sh).
# scripts/check-wine.sh runs the checks under Wine.
#
# Qt for mingw-w64: $VORN_QT_MINGW when set; else the ready tree in the shared folder beside the
# checkout (../shared/windows/qt6-mingw-6.4.2, or ../../shared/... from a worktree); else the tree
# scripts/build-qt-mingw.sh makes (qt-mingw/ in the checkout). A tree is used only when its
# version matches the installed qt6-base-dev, whose host tools (moc, rcc, uic) it builds with.
# Without one, steps 1 and 2 are done and the script fails saying so.
# Usage: scripts/build-windows.sh [--no-qt]   (--no-qt: steps 1 and 2 only)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${VORN_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DVORN_QT=OFF -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build-windows -j "$jobs"

cmake -S . -B build-windows-i686 -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-i686.cmake" \
  -DVORN_QT=OFF -DVORN_TESTY=OFF -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build-windows-i686 -j "$jobs"

if [ "${1:-}" = "--no-qt" ]; then exit 0; fi

qt=$(bash scripts/build-qt-mingw.sh --find) || {
  echo "build-windows: the Qt programs are not built: no Qt for mingw-w64 matching the installed" >&2
  echo "  qt6-base-dev was found (see above); scripts/build-qt-mingw.sh makes one (15-50 minutes)" >&2
  exit 1
}
echo "build-windows: Qt for mingw-w64 from $qt"
cmake -S . -B build-windows-qt -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -UZLIB_LIBRARY\* -DZLIB_USE_STATIC_LIBS=ON -DVORN_TESTY=OFF -DVORN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build-windows-qt -j "$jobs" --target fibrolay rackface schemaview
bash scripts/package-windows.sh "$qt" build-windows-qt
