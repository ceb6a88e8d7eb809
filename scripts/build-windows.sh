#!/usr/bin/env bash
# Cross-builds for 64-bit Windows, with mingw-w64, everything that needs no Qt: the host's
# interfaces with the COM client, the stand-in's recording core and its COM server, the model,
# the data module, the generator's Windows parts and the Windows checks. Build folder:
# build-windows/. scripts/check-wine.sh runs the checks under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DVORN_QT=OFF -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build-windows -j "${VORN_JOBS:-$(nproc)}"
