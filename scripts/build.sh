#!/usr/bin/env bash
# Installs what is missing, configures and builds the project.
# Usage: scripts/build.sh [--sanitize]   (build folder: build/, or build-asan/ with --sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# ccache, where the machine has it, keeps rebuilds of unchanged files short; nothing needs it.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S . -B build-asan -G Ninja -DVORN_SANITIZE=ON -DVORN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" >/dev/null
  cmake --build build-asan -j "$(nproc)"
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build build -j "$(nproc)"
fi
