#!/usr/bin/env bash
# The Windows checks under Wine, in a Wine prefix of its own that is removed afterwards:
#   1. the COM client, the data access layer through odbc32 (the host's database names: a data
#      source, the Oracle driver), the generator's Windows parts and the stand-in's registration,
#      with the host's class not registered (the message when the host is missing, the
#      stand-in when its options are given);
#   2. the stand-in's COM server registered under the host's class id with regsvr32, and the
#      sample drawing's call trace and a trace of edge values replayed through the COM client;
#   3. the server unregistered: the host is missing again;
#   4. the programs: the installer (msiexec /i), the installed fibrolay.exe --batch drawing the
#      sample through ODBC call for call as on Linux, the main window under Xvfb (a screenshot),
#      a second copy refused, the settings read from and written to the registry key,
#      rackface.exe on the sample device with its cursors read, schemaview.exe on the drawn
#      trace, and the removal (msiexec /x) leaving nothing behind.
# The sample database and the host database's functions (an SQLite extension that the SQLite
# ODBC driver loads) come from the Linux build: $VORN_BUILD_LINUX, else build/.
# Screenshots go to $VORN_ZRZUTY_WINE when set (else they go with the prefix).
# Fails, never skips, when wine64 is missing. Usage: [WINE64=loader] scripts/check-wine.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's wine64 package puts the loader outside PATH; WINE64 names another one.
wine64=${WINE64:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
if [ ! -x "$wine64" ]; then
  echo "check-wine: wine64 is missing ($wine64); scripts/setup.sh installs it" >&2
  exit 1
fi
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
linux=$(readlink -m "${VORN_BUILD_LINUX:-build}")
for plik in "$linux/bin/hostdb" "$linux/lib/libvorn_sqlite_hosta.so"; do
  if [ ! -f "$plik" ]; then
    echo "check-wine: $plik is missing: the checks need the Linux build (scripts/build.sh)" >&2
    exit 1
  fi
done

if [ "${1:-}" != "--no-build" ]; then bash scripts/build-windows.sh; fi
bin=$PWD/build-windows/bin
msi=$PWD/build-windows-qt/vorn.msi
if [ ! -f "$msi" ]; then
  echo "check-wine: $msi is missing (scripts/build-windows.sh builds it)" >&2
  exit 1
fi

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vorn-wine.XXXXXX")
zrzuty=${VORN_ZRZUTY_WINE:-$WINEPREFIX/zrzuty}
mkdir -p "$zrzuty"
# One language and one decimal separator whatever the machine's: the C locale's.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" OANOCACHE=1 VORN_KATALOG_UNIX=$WINEPREFIX
export LANG=C LC_ALL=C
unset DISPLAY
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
"$wine64" wineboot -i >/dev/null 2>&1
# A program that crashes ends with its failure, instead of waiting in Wine's debugger.
"$wine64" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
winpath() { "$wine64" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# The sample database as a data source named as the host would name its database, without
# "odbc:": the SQLite ODBC driver with the host database's functions (unixODBC, which Wine's
# odbc32 hands the calls to, reads the data source from $ODBCINI).
"$linux/bin/hostdb" sample "$WINEPREFIX/sample.db" --force >/dev/null
export ODBCINI=$WINEPREFIX/odbc.ini VORN_DSN_PRZYKLADU=VORN_PRZYKLAD
cat >"$ODBCINI" <<EOF
[VORN_PRZYKLAD]
Driver=SQLite3
Database=$WINEPREFIX/sample.db
LoadExt=$linux/lib/libvorn_sqlite_hosta.so
Timeout=5000
NoCreat=1
EOF

echo "== without the host's class"
"$wine64" "$bin/test_windows.exe"

echo "== the stand-in's COM server registered under the host's class id"
"$wine64" regsvr32 /s "$(winpath "$bin/vorngis_standin.dll")"
VORN_SLAD_PRZYKLADU=$(winpath "$PWD/tests/generator/data/RysunekPrzykladu.jsonl") \
VORN_SLAD_GRANICZNY=$(winpath "$PWD/tests/host/data/SladGraniczny.jsonl") \
  "$wine64" "$bin/test_com_serwer.exe"

echo "== the server unregistered"
"$wine64" regsvr32 /u /s "$(winpath "$bin/vorngis_standin.dll")"
"$wine64" "$bin/test_windows.exe" --gtest_filter='WyborHosta.*'

bash scripts/check-wine-programs.sh "$msi" "$zrzuty"
