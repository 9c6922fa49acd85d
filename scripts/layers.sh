#!/usr/bin/env bash
# Prints which folder includes which, and fails when an include runs against the layers: a core folder
# includes only the core folders listed before it, cli/ and app/ include only the core, and only app/
# includes Qt.
#   scripts/layers.sh          the map, then the faults (exit 1 when there is one)
set -euo pipefail
cd "$(dirname "$0")/.."

core=(base macros similarity generation dictionary project)
programs=(cli app)

rank_of() {
  local i
  for i in "${!core[@]}"; do
    [ "${core[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

faults=()
for folder in "${core[@]}" "${programs[@]}"; do
  mapfile -t files < <(git ls-files "$folder" | grep -E '\.(h|cpp)$' || true)
  [ ${#files[@]} -gt 0 ] || continue
  targets=$(grep -hoE '^#include "[a-z]+/' "${files[@]}" | sed -E 's/#include "//; s/\/$//' | sort -u |
            grep -vx "$folder" || true)
  echo "$folder -> $(echo $targets)"
  own=$(rank_of "$folder")
  for target in $targets; do
    theirs=$(rank_of "$target")
    if [ "$theirs" -lt 0 ] || { [ "$own" -ge 0 ] && [ "$theirs" -ge "$own" ]; }; then
      faults+=("$folder includes $target: $(grep -lE "^#include \"$target/" "${files[@]}" | tr '\n' ' ')")
    fi
  done
  if [ "$folder" != app ]; then
    qt=$(grep -lE '^#include <Q' "${files[@]}" || true)
    [ -z "$qt" ] || faults+=("$folder includes Qt: $(echo $qt)")
  fi
done

if [ ${#faults[@]} -gt 0 ]; then
  echo
  echo "Includes against the layers (${core[*]}, then ${programs[*]}):"
  printf '  %s\n' "${faults[@]}"
  exit 1
fi
