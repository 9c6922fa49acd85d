#!/usr/bin/env bash
# Installs what is missing, builds Tavrelo and starts it. Without a display it runs the example project
# through tavrelo-cli in a fresh program folder instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

bin=build/release/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/tavrelo" "$@"
fi
home=$(mktemp -d "${TMPDIR:-/tmp}/tavrelo-XXXXXX")
echo "No display: running the example project in $home (copied there at the first start)"
"$bin/tavrelo-cli" generate --home "$home"
