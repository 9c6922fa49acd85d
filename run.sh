#!/usr/bin/env bash
# Installs what is missing and builds Tavrelo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
echo "Tavrelo's core is built in build/release. The programs tavrelo and tavrelo-cli are not there yet."
