#!/usr/bin/env bash
# Installs what is missing, checks the layers and the formatting, builds, and runs every test: once in the
# normal build, once more, the desktop program's tests (offscreen) among them, under AddressSanitizer and
# UndefinedBehaviorSanitizer, the run's tests (its threads) under ThreadSanitizer, then every fuzz target
# for a short while on its corpus; last, builds the Debian package, lints it and runs the programs
# unpacked from it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

scripts/layers.sh
git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

jobs=$(nproc)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset dev -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
fuzz/run.sh "${TAVRELO_FUZZ_SECONDS:-30}"

scripts/check-package.sh
