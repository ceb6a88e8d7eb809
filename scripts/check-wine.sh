#!/usr/bin/env bash
# The Windows check under Wine, in a Wine prefix of its own that is removed afterwards:
#   1. the COM client, the data access layer through odbc32 and the generator's Windows parts,
#      with the host's class not registered (the message when the host is missing, the stand-in
#      when its options are given);
#   2. the stand-in's COM server registered under the host's class id with regsvr32, and the
#      sample drawing's call trace and a trace of edge values replayed through the COM client;
#   3. the server unregistered: the host is missing again.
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

if [ "${1:-}" != "--no-build" ]; then bash scripts/build-windows.sh; fi
bin=$PWD/build-windows/bin

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vorn-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" OANOCACHE=1 VORN_KATALOG_UNIX=$WINEPREFIX
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
"$wine64" wineboot -i >/dev/null 2>&1
winpath() { "$wine64" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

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
