#!/usr/bin/env bash
# Builds everything, creates the sample network and draws its cable K-001 (id 1) in batch mode.
# Usage: scripts/run-sample.sh   (writes into out/, which git ignores)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
mkdir -p out

echo "== The sample database (hostdb sample) =="
build/bin/hostdb sample out/sample.db --force

echo
echo "== Drawing the sample cable (fibrolay --batch) =="
documents=(out/sample.jsonl out/sample.svg out/sample.png out/sample.pdf)
rm -f "${documents[@]}"
args=(--batch --database out/sample.db --element 1)
for document in "${documents[@]}"; do
  args+=(--document "$document")
done
status=0
build/bin/fibrolay "${args[@]}" || status=$?

echo
echo "== Written (fibrolay exit code $status) =="
for document in "${documents[@]}"; do
  if [ -f "$document" ]; then
    printf '%-20s %8d bytes\n' "$document" "$(stat -c %s "$document")"
  else
    printf '%-20s not written\n' "$document"
  fi
done
if [ -f out/sample.jsonl ]; then
  echo
  echo "Host calls in out/sample.jsonl:"
  grep -o '"op":"[A-Za-z]*"' out/sample.jsonl | cut -d'"' -f4 | sort | uniq -c
fi
exit "$status"
