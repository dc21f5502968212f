#!/usr/bin/env bash
# What CI's builds cost: each build CI makes, built cold in a temporary folder with the compiler
# cache off. Prints the CPU seconds of each build, the 15 slowest translation units and each
# library's share. Run by hand (not in CI): bash scripts/build-cost.sh [parallel jobs, default 3]
# [builds, default "gcc sanitize"]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${1:-3}"
builds="${2:-gcc sanitize}"
source "$top/scripts/ci-builds.sh"
export CCACHE_DISABLE=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every compile and link goes through this launcher, which appends "cpu-seconds output" to the log.
cat > "$work/timed.sh" <<'EOF'
#!/bin/sh
out=""; prev=""
for arg in "$@"; do [ "$prev" = "-o" ] && out="$arg"; prev="$arg"; done
exec /usr/bin/time -a -o "$CORVANE_COST_LOG" -f "%U %S $out" "$@"
EOF
chmod +x "$work/timed.sh"

lines="$(cd "$top" && git ls-files '*.cpp' '*.h' '*.c' | xargs cat | wc -l)"
printf 'source lines (.cpp .h .c): %d\n' "$lines"

measure() {  # measure NAME CC CXX cmake-arguments...
    local name="$1" cc="$2" cxx="$3"; shift 3
    local build="$work/$name"
    export CORVANE_COST_LOG="$work/$name.units"
    : > "$CORVANE_COST_LOG"
    CC="$cc" CXX="$cxx" cmake -S "$top" -B "$build" -G Ninja "$@" \
        -DCMAKE_C_COMPILER_LAUNCHER="$work/timed.sh" -DCMAKE_CXX_COMPILER_LAUNCHER="$work/timed.sh" \
        -DCMAKE_C_LINKER_LAUNCHER="$work/timed.sh" -DCMAKE_CXX_LINKER_LAUNCHER="$work/timed.sh" \
        > "$work/$name.configure.log" 2>&1 || { cat "$work/$name.configure.log"; exit 1; }
    local start end
    start="$(date +%s)"
    /usr/bin/time -o "$work/$name.total" -f "%U %S" cmake --build "$build" -j "$jobs" > "$work/$name.log" 2>&1 \
        || { tail -n 40 "$work/$name.log"; exit 1; }
    end="$(date +%s)"
    awk -v name="$name" -v lines="$lines" -v wall="$((end - start))" '
        NR == FNR { total = $1 + $2; next }
        { cpu = $1 + $2; if ($3 ~ /\.o$/) compile += cpu; else link += cpu }
        END {
            printf "\n== %s: %.0f CPU s (compile %.0f, link %.0f, rest %.0f); %.1f CPU s per 1000 lines; %d s wall at -j%s\n",
                name, total, compile, link, total - compile - link, total * 1000 / lines, wall, ENVIRON["jobs"]
        }' "$work/$name.total" "$CORVANE_COST_LOG"
    echo "share of each target (compile and link):"
    awk '{
            cpu = $1 + $2; target = $3
            if (match(target, /CMakeFiles\/[^\/]+\.dir\//)) target = substr(target, RSTART + 11, RLENGTH - 16)
            else sub(/.*\//, "", target)
            sum[target] += cpu; all += cpu
        }
        END { for (t in sum) printf "%8.1f s %5.1f %%  %s\n", sum[t], 100 * sum[t] / all, t }' \
        "$CORVANE_COST_LOG" | sort -rn
}

export jobs
for name in $builds; do
    case "$name" in
        gcc) measure gcc gcc g++ "${CORVANE_GCC_BUILD[@]}" ;;
        sanitize) measure sanitize clang-14 clang++-14 "${CORVANE_SANITIZE_BUILD[@]}" ;;
        *) echo "unknown build: $name" >&2; exit 1 ;;
    esac
done

echo
echo "15 slowest translation units (CPU s, build, object):"
for name in $builds; do
    awk -v name="$name" '$3 ~ /\.o$/ { printf "%8.1f  %-9s %s\n", $1 + $2, name, $3 }' "$work/$name.units"
done | sort -rn | head -n 15
