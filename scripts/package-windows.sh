#!/usr/bin/env bash
# The deploy folder and the installer of the Windows programs, from a build of them
# (scripts/build-windows.sh calls it):
#   BUILD/deploy/   fibrolay.exe, rackface.exe, schemaview.exe with the cursor files, Qt's DLLs,
#                   the plugins the programs need (platforms: qwindows, qoffscreen; styles:
#                   qwindowsvistastyle; imageformats: qico for the cursors, qjpeg for photos),
#                   the mingw-w64 runtime, translations/qtbase_pl.qm and licences/ with the
#                   licence texts of what is shipped and where the source of that Qt comes from;
#   BUILD/vorn.msi  an installer of that folder (wixl, from instalator/vorn.wxs): into
#                   Program Files\Vorn, nothing registered but the installer's own entry,
#                   nothing left behind when removed.
# Usage: scripts/package-windows.sh QT_TREE BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$1
build=$2
bin=$build/bin
deploy=$build/deploy
mingw=x86_64-w64-mingw32
gcc_dll=$(dirname "$($mingw-g++-posix -print-libgcc-file-name)")

rm -rf "$deploy"
mkdir -p "$deploy/platforms" "$deploy/styles" "$deploy/imageformats" "$deploy/translations" "$deploy/licences"
cp "$bin/fibrolay.exe" "$bin/rackface.exe" "$bin/schemaview.exe" "$bin/portn.cur" "$bin/portc.cur" "$deploy/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do cp "$qt/bin/$dll.dll" "$deploy/"; done
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$deploy/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$deploy/styles/"
cp "$qt/plugins/imageformats/qico.dll" "$qt/plugins/imageformats/qjpeg.dll" "$deploy/imageformats/"
cp "$gcc_dll/libstdc++-6.dll" "$gcc_dll/libgcc_s_seh-1.dll" "/usr/$mingw/lib/libwinpthread-1.dll" "$deploy/"
cp /usr/share/qt6/translations/qtbase_pl.qm "$deploy/translations/"
find "$deploy" -name '*.exe' -o -name '*.dll' | xargs $mingw-strip --strip-unneeded

# Every DLL a program or plugin needs is shipped or is the system's own.
brak=0
for plik in $(find "$deploy" -name '*.exe' -o -name '*.dll'); do
  for dll in $($mingw-objdump -p "$plik" | sed -n 's/^\s*DLL Name: //p'); do
    case "${dll,,}" in
      api-ms-*|kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|ole32.dll|oleaut32.dll|shell32.dll|msvcrt.dll|\
      ws2_32.dll|winmm.dll|imm32.dll|dwmapi.dll|uxtheme.dll|version.dll|netapi32.dll|userenv.dll|mpr.dll|\
      comdlg32.dll|winspool.drv|shlwapi.dll|setupapi.dll|authz.dll|ntdll.dll|rpcrt4.dll|dwrite.dll|d2d1.dll|\
      d3d9.dll|d3d11.dll|dxgi.dll|wtsapi32.dll|comctl32.dll|shcore.dll|odbc32.dll|secur32.dll|crypt32.dll) ;;
      *) if [ ! -f "$deploy/$dll" ]; then echo "package-windows: $plik needs $dll, which is not shipped" >&2; brak=1; fi ;;
    esac
  done
done
[ $brak -eq 0 ]

# Licences, and where the source of what is shipped comes from.
licences=$deploy/licences
cp /usr/share/common-licenses/LGPL-3 "$licences/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$licences/GPL-3.txt"
cp /usr/share/doc/libqt6core6/copyright "$licences/Qt-copyright.txt"
cp /usr/share/doc/qt6-translations-l10n/copyright "$licences/Qt-translations-copyright.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/mingw-w64-gcc-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$licences/mingw-w64-winpthreads-copyright.txt"
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$licences/zlib-copyright.txt"
wersja=$(cat "$qt/vorn-qt-wersja" 2>/dev/null || dpkg-query -W -f='${Version}' qt6-base-dev)
cat >"$licences/README.txt" <<EOF
What this folder's programs ship, under which licence, and where its source is.

Qt 6 (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, Qt6PrintSupport.dll and the plugins in
platforms, styles and imageformats) is used under the GNU Lesser General Public License
version 3 (LGPL-3.txt, which adds to GPL-3.txt); Qt-copyright.txt lists its parts and their
licences. The programs link Qt's DLLs dynamically: a DLL may be replaced by one built by the
user from the same or a changed source.
The source: Debian's source package qt6-base, version $wersja,
  https://deb.debian.org/debian/pool/main/q/qt6-base/
  (apt-get source qt6-base=$wersja; https://sources.debian.org/src/qt6-base/$wersja/),
built for Windows with mingw-w64 with one change, in
src/plugins/platforms/windows/qwindowswindow.cpp:
  -#if QT_CONFIG(dynamicgl)
  +#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)
and these options: -DBUILD_SHARED_LIBS=ON -DFEATURE_sql=OFF -DFEATURE_network=OFF
-DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_concurrent=OFF
-DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF, Qt's bundled zlib, libpng, libjpeg, freetype and
harfbuzz. translations/qtbase_pl.qm comes from Debian's qt6-translations-l10n
(Qt-translations-copyright.txt).

The mingw-w64 runtime: libstdc++-6.dll and libgcc_s_seh-1.dll are GCC's runtime libraries
(GPL 3 with the GCC Runtime Library Exception, mingw-w64-gcc-runtime-copyright.txt; source:
Debian's gcc-mingw-w64), libwinpthread-1.dll is mingw-w64's winpthreads (MIT/BSD-style
licence, mingw-w64-winpthreads-copyright.txt; source: Debian's mingw-w64). zlib is linked
into the programs (zlib licence, zlib-copyright.txt; source: Debian's zlib), and so is the
FreeType that Qt bundles (src/3rdparty/freetype of the Qt source above; the FreeType License,
listed in Qt-copyright.txt), which reads the fonts of the PDF documents.
EOF

# The installer: the folder's files as components (wixl-heat), into Program Files\Vorn.
wersja_msi=$(sed -n 's/^project(vorn VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
wersja_msi=${wersja_msi:-1.0.0}
find "$deploy" -type f | sort |
  wixl-heat --prefix "$deploy/" --directory-ref INSTALLDIR --component-group Programy --var var.Zrodlo --win64 \
    >"$build/pliki.wxs"
wixl -a x64 -D Win64=yes -D Zrodlo="$deploy" -D Wersja="$wersja_msi" -o "$build/vorn.msi.tmp" instalator/vorn.wxs "$build/pliki.wxs"
mv "$build/vorn.msi.tmp" "$build/vorn.msi"
echo "package-windows: $deploy ($(du -sh "$deploy" | cut -f1), $(find "$deploy" -type f | wc -l) files)," \
  "$build/vorn.msi ($(du -h "$build/vorn.msi" | cut -f1))"
