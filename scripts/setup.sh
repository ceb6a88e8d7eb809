#!/usr/bin/env bash
# Installs everything the build, the tests and the screenshots need, with apt-get only.
# Idempotent: installs only what is missing and refreshes the package lists first when it must.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev qt6-base-private-dev libfreetype-dev qt6-svg-dev qt6-image-formats-plugins libqt6svg6 qt6-translations-l10n
  libsqlite3-dev sqlite3 zlib1g-dev
  unixodbc unixodbc-dev libsqliteodbc
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth fonts-dejavu-core fonts-urw-base35 fonts-terminus-otb poppler-utils qpdf x11-apps netpbm xdotool
  python3
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 libz-mingw-w64-dev wine wine64 wixl msitools
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
