#!/usr/bin/env bash
# The clang build with AddressSanitizer and UndefinedBehaviorSanitizer: runs every test again,
# links the fuzz targets and runs each one for a short bounded time from its committed seeds.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
fuzz_seconds="${FUZZ_SECONDS:-5}"
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
bash scripts/setup.sh
CC=clang-14 CXX=clang++-14 bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_BENCH=OFF
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

status=0
while read -r name; do
  case "$name" in ""|\#*) continue ;; esac
  bin="build-asan/fuzz/fuzz_$name"
  if [ ! -x "$bin" ]; then
    echo "fuzz target missing: $name"; status=1; continue
  fi
  corpus="$(mktemp -d)"
  cp -r "fuzz/$name/seeds/." "$corpus/" 2>/dev/null || true
  echo "fuzzing $name for ${fuzz_seconds}s"
  if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
       "$bin" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 -print_final_stats=0 \
       -artifact_prefix="build-asan/fuzz-$name-" "$corpus" > "build-asan/fuzz-$name.log" 2>&1; then
    echo "fuzz target $name found a crash:"; tail -n 60 "build-asan/fuzz-$name.log"; status=1
  fi
  rm -rf "$corpus"
done < fuzz/targets.txt
[ "$status" -eq 0 ] && echo "fuzz smoke runs: all passed"
exit "$status"
