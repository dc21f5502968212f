#!/usr/bin/env bash
# Runs each fuzz target of the sanitizer build (build-asan, made by scripts/test.sh) from its
# committed seeds and then for a short bounded time (FUZZ_SECONDS, 2 by default: every seed and some
# thousands of mutations; long runs are made by hand), two at a time. Fails when a target is missing
# or crashes.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

fuzz_seconds="${FUZZ_SECONDS:-2}"
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# fuzz_one NAME: runs one target; its outcome goes to build-asan/fuzz-NAME.result. The entropic
# schedule is off: its bookkeeping of every feature an input reaches cost the mini-game targets,
# whose inputs play a whole location, half their time, and a run this short gains nothing from it.
# (A long run by hand keeps libFuzzer's default.)
fuzz_one() {
    local name="$1" bin="build-asan/fuzz/fuzz_$1" corpus home
    if [ ! -x "$bin" ]; then
        echo "fuzz target missing: $name" > "build-asan/fuzz-$name.result"; return
    fi
    corpus="$(mktemp -d)"
    cp -r "fuzz/$name/seeds/." "$corpus/" 2>/dev/null || true
    # The logs and player files a target writes go to folders of its own, never the user's.
    home="$(mktemp -d)"
    echo "fuzzing $name for ${fuzz_seconds}s"
    # Through the tests' launcher, which runs the target again when only the leak checker's own
    # tracer crashed at its end (the tool's fault, not a finding).
    local log="build-asan/fuzz-$name.log"
    if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$home" XDG_STATE_HOME="$home/state" \
         XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
         TMPDIR="$home" build-asan/tests/corvane_test_launcher \
         "$bin" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 -print_final_stats=0 -entropic=0 \
         -artifact_prefix="build-asan/fuzz-$name-" "$corpus" > "$log" 2>&1; then
        : > "build-asan/fuzz-$name.result"
    else
        { echo "fuzz target $name found a crash:"; tail -n 60 "$log"; } > "build-asan/fuzz-$name.result"
    fi
    rm -rf "$corpus" "$home"
}

names=()
while read -r name; do
    case "$name" in ""|\#*) continue ;; esac
    names+=("$name")
done < fuzz/targets.txt

running=0
for name in "${names[@]}"; do
    rm -f "build-asan/fuzz-$name.result"
    fuzz_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge 2 ]; then wait -n; running=$((running - 1)); fi
done
wait

status=0
for name in "${names[@]}"; do
    if [ ! -f "build-asan/fuzz-$name.result" ]; then
        echo "fuzz target $name did not finish"; status=1
    elif [ -s "build-asan/fuzz-$name.result" ]; then
        cat "build-asan/fuzz-$name.result"; status=1
    fi
done
[ "$status" -eq 0 ] && echo "fuzz smoke runs: all passed (${#names[@]} targets)"
exit "$status"
