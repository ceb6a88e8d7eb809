#!/usr/bin/env bash
# Qt 6 for 64-bit Windows (mingw-w64), made from Debian's own source of the installed Qt, so that
# its version is exactly that of qt6-base-dev, whose host tools (moc, rcc, uic) it builds with:
#   - a private apt configuration in the work folder with a deb-src line for the release
#     (nothing of the system's apt is changed), `apt-get source qt6-base` at the installed
#     qt6-base-dev's version;
#   - one change to the source, needed with OpenGL off: in the Windows platform plugin
#     `#if QT_CONFIG(dynamicgl)` becomes `#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)`;
#   - Core, Gui, Widgets and PrintSupport, shared, release, with the platform plugins, the
#     Windows styles and the ico, jpeg and gif image plugins, Qt's bundled zlib, libpng,
#     libjpeg, freetype and harfbuzz; no OpenGL, Vulkan, SQL, network, D-Bus, XML, concurrent;
#   - installed into qt-mingw/ (or the folder given), with the version stamp `vorn-qt-wersja`
#     (the Debian version of the source) beside it.
# It takes 15-50 minutes (about 6,000 CPU-seconds). scripts/build-windows.sh uses the tree.
#
# Usage: scripts/build-qt-mingw.sh [INSTALL_FOLDER]   make the tree (default qt-mingw/)
#        scripts/build-qt-mingw.sh --find              print the tree to use, or fail saying why
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

zainstalowana() { dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null; }

# The version a tree was made from: its stamp, else the version of its CMake package (a tree
# made by hand, as the ready one is, gives its upstream version only).
wersja_drzewa() {
  if [ -f "$1/vorn-qt-wersja" ]; then
    cat "$1/vorn-qt-wersja"
  elif [ -f "$1/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake" ]; then
    sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$1/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake"
  fi
}

# True when the tree's version is the installed qt6-base-dev's: the whole Debian version for
# a stamped tree, the upstream part (6.4.2 of 6.4.2+dfsg-10) for the others.
pasuje() {
  local drzewo=$1 wersja dev
  wersja=$(wersja_drzewa "$drzewo")
  dev=$(zainstalowana)
  [ -n "$wersja" ] && [ -n "$dev" ] || return 1
  if [ -f "$drzewo/vorn-qt-wersja" ]; then [ "$wersja" = "$dev" ]; else [ "$wersja" = "${dev%%+*}" ]; fi
}

if [ "${1:-}" = "--find" ]; then
  kandydaci=()
  if [ -n "${VORN_QT_MINGW:-}" ]; then kandydaci+=("$VORN_QT_MINGW"); fi
  kandydaci+=("$repo/../shared/windows/qt6-mingw-6.4.2" "$repo/../../shared/windows/qt6-mingw-6.4.2" "$repo/qt-mingw")
  for drzewo in "${kandydaci[@]}"; do
    if [ ! -f "$drzewo/lib/cmake/Qt6/qt.toolchain.cmake" ]; then continue; fi
    if pasuje "$drzewo"; then
      readlink -f "$drzewo"
      exit 0
    fi
    echo "build-qt-mingw: $drzewo is Qt $(wersja_drzewa "$drzewo"), the installed qt6-base-dev is" \
      "$(zainstalowana): not used" >&2
  done
  echo "build-qt-mingw: no Qt for mingw-w64 in ${kandydaci[*]}" >&2
  exit 1
fi

cel=$(readlink -m "${1:-$repo/qt-mingw}")
dev=$(zainstalowana)
if [ -z "$dev" ]; then
  echo "build-qt-mingw: qt6-base-dev is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
bash scripts/setup.sh
for p in g++-mingw-w64-x86-64 cmake ninja-build dpkg-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "build-qt-mingw: $p is missing" >&2
    exit 1
  fi
done

praca=$(readlink -m "${VORN_QT_PRACA:-$repo/build-qt-mingw}")
mkdir -p "$praca/apt/lists/partial" "$praca/apt/archives/partial" "$praca/apt/cache" "$praca/apt/sources.list.d" \
  "$praca/apt/preferences.d"
# A private apt configuration: the release's source lines only, its own lists and cache.
wydanie=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src http://deb.debian.org/debian $wydanie main" >"$praca/apt/sources.list"
echo "deb-src http://deb.debian.org/debian-security $wydanie-security main" >>"$praca/apt/sources.list"
echo "deb-src http://deb.debian.org/debian $wydanie-updates main" >>"$praca/apt/sources.list"
cat >"$praca/apt/apt.conf" <<EOF
Dir::Etc::SourceList "$praca/apt/sources.list";
Dir::Etc::SourceParts "$praca/apt/sources.list.d";
Dir::Etc::Preferences "$praca/apt/preferences";
Dir::Etc::PreferencesParts "$praca/apt/preferences.d";
Dir::State::Lists "$praca/apt/lists";
Dir::Cache "$praca/apt/cache";
Dir::Cache::Archives "$praca/apt/archives";
Dir::State::Status "/var/lib/dpkg/status";
EOF
export APT_CONFIG="$praca/apt/apt.conf"
apt-get update -qq
zrodlo="$praca/src"
rm -rf "$zrodlo"
mkdir -p "$zrodlo"
(cd "$zrodlo" && apt-get source -qq "qt6-base=$dev")
katalog=$(find "$zrodlo" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
if [ -z "$katalog" ]; then
  echo "build-qt-mingw: apt-get source qt6-base=$dev gave no source folder" >&2
  exit 1
fi

# The one change, in isSoftwareGl() (about line 2296; the include at the top stays as it is).
plik="$katalog/src/plugins/platforms/windows/qwindowswindow.cpp"
sed -i '/^static inline bool isSoftwareGl()$/,/^}$/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$plik"
if [ "$(grep -c '^#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)$' "$plik")" != 1 ]; then
  echo "build-qt-mingw: the line to change in isSoftwareGl() is not in $plik as expected" >&2
  exit 1
fi

cat >"$praca/mingw-w64-x86_64.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
rm -rf "$praca/build" "$cel"
cmake -S "$katalog" -B "$praca/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$praca/mingw-w64-x86_64.cmake" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX="$cel" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
cmake --build "$praca/build" -j "${VORN_JOBS:-4}"
cmake --install "$praca/build"
cp "$praca/mingw-w64-x86_64.cmake" "$cel/"
echo "$dev" >"$cel/vorn-qt-wersja"
echo "build-qt-mingw: Qt $dev for mingw-w64 in $cel"
