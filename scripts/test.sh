#!/usr/bin/env bash
# Installs what the project needs, makes the clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan) and runs every test in it, each program's cases shuffled.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
source scripts/ci-builds.sh
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
bash scripts/setup.sh
CC=clang-14 CXX=clang++-14 bash scripts/build.sh build-asan "${CORVANE_SANITIZE_BUILD[@]}"
# Every test program runs its cases in a shuffled order, the same each time (a program must pass
# whole, alone and in any order); a failure is repeated by hand with the program's
# --gtest_shuffle --gtest_random_seed=1218, plus its shard's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX.
# Twice as many test programs as cores: a third of a demo test's time waits on its children, the
# disk and the renderer's threads (on 2 cores the suite took 822 s with 2 at a time, 624 with 4).
GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=1218 ctest --test-dir build-asan --output-on-failure -j "${CORVANE_JOBS:-$(( $(nproc) * 2 ))}"
