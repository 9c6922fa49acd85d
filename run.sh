#!/usr/bin/env bash
# Installs what is missing, builds Tavrelo, and runs the example project through tavrelo-cli in a fresh
# program folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

bin=build/release/bin
home=$(mktemp -d "${TMPDIR:-/tmp}/tavrelo-XXXXXX")
cp -r "$bin/demo" "$home/"
echo "Running the example project in $home"
"$bin/tavrelo-cli" generate --home "$home"
