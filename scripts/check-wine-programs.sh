#!/usr/bin/env bash
# The Windows programs under Wine, installed by their installer; run by scripts/check-wine.sh,
# whose Wine prefix (WINEPREFIX), data source VORN_PRZYKLAD (ODBCINI) and locale it inherits.
# Usage: scripts/check-wine-programs.sh MSI SCREENSHOT_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
msi=$1
zrzuty=$2
wine64=${WINE64:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
praca=$WINEPREFIX/programy
mkdir -p "$praca"
winpath() { "$wine64" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
blad() {
  echo "check-wine: $*" >&2
  exit 1
}

# A display of its own; the number is the one Xvfb finds free.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$praca/display" 2>"$praca/xvfb.log" &
xvfb=$!
procesy=("$xvfb")
sprzataj() { for p in "${procesy[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap sprzataj EXIT
for _ in $(seq 100); do [ -s "$praca/display" ] && break; sleep 0.1; done
[ -s "$praca/display" ] || blad "Xvfb did not start: $(cat "$praca/xvfb.log")"
export DISPLAY=:$(cat "$praca/display")
# The prefix's desktop process was started without a display by the checks before: end the
# prefix's processes, so that the programs' windows go to this display.
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true

# The window whose title matches, waited for up to three minutes (a loaded machine); its id.
okno() {
  local id
  for _ in $(seq 360); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.5
  done
  return 1
}
# A screenshot of the whole screen as PNG; fails when it is one colour or nearly (nothing drawn).
zrzut() {
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$zrzuty/$1.png"
  local kolory
  kolory=$(pngtopnm "$zrzuty/$1.png" | ppmhist -noheader | wc -l)
  [ "$kolory" -ge 8 ] || blad "$1.png shows nothing ($kolory colours)"
  echo "   screenshot $zrzuty/$1.png ($kolory colours)"
}

echo "== the installer"
"$wine64" msiexec /i "$(winpath "$msi")" /qn
folder=$WINEPREFIX/drive_c/Program\ Files/Vorn
for plik in fibrolay.exe rackface.exe schemaview.exe portn.cur portc.cur Qt6Core.dll platforms/qwindows.dll \
  imageformats/qico.dll translations/qtbase_pl.qm licences/LGPL-3.txt licences/README.txt; do
  [ -f "$folder/$plik" ] || blad "the installer did not install $plik into Program Files\\Vorn"
done
fibrolay=$(winpath "$folder/fibrolay.exe")
rackface=$(winpath "$folder/rackface.exe")
schemaview=$(winpath "$folder/schemaview.exe")

echo "== fibrolay.exe --batch draws the sample through ODBC as on Linux"
slad=$praca/wsadowo.jsonl
"$wine64" "$fibrolay" --batch --database VORN_PRZYKLAD --element 1 --document "$(winpath "$slad")"
# The trace equals the Linux one but for the logon, which names the data source.
diff <(sed '4d' tests/generator/data/RysunekPrzykladu.jsonl) <(sed '4d' "$slad") >/dev/null ||
  blad "the trace differs from the Linux one: diff tests/generator/data/RysunekPrzykladu.jsonl $slad"
[ "$(sed -n 4p "$slad")" = '{"op":"GetLogonInfo","Database":"VORN_PRZYKLAD","UserName":""}' ] ||
  blad "the logon line is $(sed -n 4p "$slad")"
echo "   $(wc -l <"$slad") calls, as on Linux"

echo "== the main window, with settings from the registry key"
klucz='HKCU\Software\Vorn\Fibrolay\SchemaSettings'
"$wine64" reg add "$klucz" /v FontSizeWezel /t REG_DWORD /d 9 /f >/dev/null
"$wine64" reg add "$klucz" /v NazwyKolorow /t REG_DWORD /d 1 /f >/dev/null
"$wine64" reg add "$klucz" /v StudniePrzelotowe /t REG_DWORD /d 0 /f >/dev/null
okno_slad=$praca/okno.jsonl
"$wine64" "$fibrolay" --no-view --database VORN_PRZYKLAD --element 1 --document "$(winpath "$okno_slad")" \
  >"$praca/fibrolay.out" 2>&1 &
pierwszy=$!
procesy+=("$pierwszy")
id=$(okno "Generator schematu kabla") || blad "the main window did not show: $(cat "$praca/fibrolay.out")"
sleep 2 # the window paints itself
zrzut fibrolay-okno

echo "== a second copy"
druga=$(FIBROLAY_DIALOGI=stdout "$wine64" "$fibrolay" --no-view --database VORN_PRZYKLAD --element 1 2>&1 | tr -d '\r') ||
  blad "the second copy failed: $druga"
[[ $druga == *"[vornGIS] Generator jest już uruchomiony. "*"Uruchom generator po zakończeniu poprzedniego zadania."* ]] ||
  blad "the second copy said: $druga"
echo "   $druga" | head -n1

echo "== OK: the settings written back to the registry key, the drawing done"
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id"
xdotool key --clearmodifiers Return
for _ in $(seq 360); do kill -0 "$pierwszy" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$pierwszy" 2>/dev/null; then
  zrzut fibrolay-po-ok
  blad "fibrolay did not end after OK: $(cat "$praca/fibrolay.out")"
fi
wait "$pierwszy" || blad "fibrolay ended with $?: $(cat "$praca/fibrolay.out")"
[ -s "$okno_slad" ] || blad "fibrolay wrote no document after OK"
wartosci=$("$wine64" reg query "$klucz" | tr -d '\r')
for oczekiwana in "FontSizeWezel REG_DWORD 0x9" "NazwyKolorow REG_DWORD 0x1" "StudniePrzelotowe REG_DWORD 0x0" \
  "SwiatlowodProsty REG_DWORD 0x1" "PokazDlugosci REG_DWORD 0x0" "FontSizeSwiatlowod REG_DWORD 0x6"; do
  echo "$wartosci" | tr -s ' \t' ' ' | grep -q "^ *$oczekiwana\$" || blad "the key lacks $oczekiwana: $wartosci"
done
[ "$(echo "$wartosci" | grep -c REG_DWORD)" -eq 16 ] || blad "the key does not hold the 16 values: $wartosci"
echo "   16 values in $klucz"

echo "== rackface.exe on the sample device, with the cursors from the .cur files"
rackface_okno() { # FOLDER NAME: rackface from FOLDER on the sample device SDH-502, its stderr in NAME.err
  "$wine64" "$(winpath "$1/rackface.exe")" URZADZENIE 502 1 0 --database VORN_PRZYKLAD \
    --system-database VORN_PRZYKLAD >"$praca/$2.out" 2>"$praca/$2.err" &
  local pid=$!
  procesy+=("$pid")
  okno "SDH-502" >/dev/null || blad "rackface's window did not show: $(cat "$praca/$2.err")"
  sleep 3
  zrzut "$2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
rackface_okno "$folder" rackface
if grep -q "kursora" "$praca/rackface.err"; then blad "rackface: $(cat "$praca/rackface.err")"; fi
# Without Qt's reader of .cur files the same start says that it cannot read them: the check above sees it.
cp -r "$folder" "$praca/bez-qico"
rm "$praca/bez-qico/imageformats/qico.dll"
rackface_okno "$praca/bez-qico" rackface-bez-qico
grep -q "nie można odczytać kursora z pliku .*portn.cur" "$praca/rackface-bez-qico.err" ||
  blad "rackface without qico.dll did not say so: $(cat "$praca/rackface-bez-qico.err")"

echo "== schemaview.exe on the drawn trace"
sprawdzenie=$("$wine64" "$schemaview" --check "$(winpath "$slad")" 2>&1 | tr -d '\r')
[[ $sprawdzenie == *": 2691 wywołań, "* ]] || blad "schemaview --check: $sprawdzenie"
echo "   $sprawdzenie"
"$wine64" "$schemaview" "$(winpath "$slad")" >"$praca/schemaview.out" 2>&1 &
pid=$!
procesy+=("$pid")
okno "wsadowo.jsonl" >/dev/null || blad "schemaview's window did not show: $(cat "$praca/schemaview.out")"
sleep 3
zrzut schemaview
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

echo "== the installer's removal"
"$wine64" msiexec /x "$(winpath "$msi")" /qn
if [ -e "$folder" ]; then blad "left behind: $(find "$folder")"; fi
if "$wine64" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
  grep -q "Vorn fibrolay"; then
  blad "the uninstall entry is left behind"
fi
echo "   Program Files\\Vorn and the uninstall entry are gone"
