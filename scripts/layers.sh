#!/usr/bin/env bash
# Prints which folder includes which, and fails when an include runs against the layers: a core folder
# includes only the core folders listed before it, cli/ and app/ include only the core, and only app/
# includes Qt. Inside a folder, it fails when two units (X.h and X.cpp are one unit) include each other's
# headers: such a pair can be neither built nor understood one before the other.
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

  # "A B" -> the files of unit A that include B's header, for units A and B of this folder or the folders
  # inside it, each named by its path without the extension.
  unset includers
  declare -A includers=()
  for file in "${files[@]}"; do
    unit=${file%.*}
    for used in $(sed -nE "s|^#include \"($folder/[A-Za-z0-9_/]+)\.h\".*|\1|p" "$file"); do
      [ "$used" = "$unit" ] || includers["$unit $used"]+="$file "
    done
  done
  for pair in $(printf '%s\n' "${!includers[@]}" | tr ' ' ':' | sort); do
    a=${pair%:*} b=${pair#*:}
    if [[ "$a" < "$b" ]] && [ -n "${includers["$b $a"]:-}" ]; then
      faults+=("$a and $b include each other: ${includers["$a $b"]}${includers["$b $a"]% }")
    fi
  done
done

if [ ${#faults[@]} -gt 0 ]; then
  echo
  echo "Includes against the layers (${core[*]}, then ${programs[*]}), or in a loop inside a folder:"
  printf '  %s\n' "${faults[@]}"
  exit 1
fi
