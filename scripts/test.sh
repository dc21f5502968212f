#!/usr/bin/env bash
# Installs what the project needs, makes the clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan) and runs every test in it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
source scripts/ci-builds.sh
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
bash scripts/setup.sh
CC=clang-14 CXX=clang++-14 bash scripts/build.sh build-asan "${CORVANE_SANITIZE_BUILD[@]}"
ctest --test-dir build-asan --output-on-failure -j "${CORVANE_JOBS:-$(nproc)}"
