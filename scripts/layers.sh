#!/usr/bin/env bash
# Prints which folder includes which, and fails when an include is not one of the allowed edges below, when a
# folder other than app/ includes Qt, or when two units of one folder (X.h and X.cpp are one unit) include
# each other's headers: such a pair can be neither built nor understood one before the other.
#   scripts/layers.sh          the map, then the faults (exit 1 when there is one)
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers and the folders each may include. The graph is a diamond: macros/ and similarity/ are
# siblings on base/, as generation/ and dictionary/ are on them; the command layer puts the core's calls
# together for both programs, which include the core only through it and base/ (app/ also shows the core's
# own types and edits the macro set and the dictionary through them).
declare -A allowed=(
  [base]=""
  [macros]="base"
  [similarity]="base"
  [generation]="base macros similarity"
  [dictionary]="base macros similarity"
  [project]="base macros similarity generation dictionary"
  [commands]="base macros similarity generation dictionary project"
  [cli]="base commands"
  [app]="base macros similarity generation dictionary project commands"
)
folders=(base macros similarity generation dictionary project commands cli app)

faults=()
for folder in "${folders[@]}"; do
  mapfile -t files < <(git ls-files "$folder" | grep -E '\.(h|cpp)$' || true)
  [ ${#files[@]} -gt 0 ] || continue
  targets=$(grep -hoE '^#include "[a-z]+/' "${files[@]}" | sed -E 's/#include "//; s/\/$//' | sort -u |
            grep -vx "$folder" || true)
  echo "$folder -> $(echo $targets)"
  for target in $targets; do
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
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
  echo "Includes that are not allowed edges, or in a loop inside a folder:"
  printf '  %s\n' "${faults[@]}"
  echo "Allowed:"
  for folder in "${folders[@]}"; do echo "  $folder -> ${allowed[$folder]}"; done
  exit 1
fi
