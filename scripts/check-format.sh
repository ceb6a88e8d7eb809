#!/usr/bin/env bash
# Every C++ source and header of the repository follows .clang-format; lists the files that do not.
# Usage: scripts/check-format.sh [--fix]   (--fix formats them in place)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/setup.sh installs it)" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t pliki < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t pliki < <(find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${pliki[@]}"
  exit 0
fi
zle=()
for f in "${pliki[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || zle+=("$f")
done
if [ ${#zle[@]} -gt 0 ]; then
  echo "Files not formatted as .clang-format says (scripts/check-format.sh --fix formats them):" >&2
  printf '  %s\n' "${zle[@]}" >&2
  exit 1
fi
echo "${#pliki[@]} files follow .clang-format"
