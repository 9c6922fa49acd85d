#!/usr/bin/env bash
# Builds the programs alone (the "package" preset) and the Debian package from them; prints the package's
# path, build/package/tavrelo_VERSION_amd64.deb.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/tavrelo_*_*.deb
