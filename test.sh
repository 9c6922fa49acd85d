#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build, once more for the core
# and the command line under AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target for
# a short while on its corpus.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset dev -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target tavrelo_core_tests tavrelo_cli_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
fuzz/run.sh "${TAVRELO_FUZZ_SECONDS:-30}"
