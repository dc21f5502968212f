#!/usr/bin/env bash
# The frame budget: builds the frame benchmark (BENCH_BUILD, build-bench by default: RelWithDebInfo,
# no tests; CORVANE_JOBS compile jobs), runs it in
# interleaved rounds (every scene once per round, ROUNDS of them, 3 by default) and prints each
# scene's median ratio to the floor of one full-screen blended quad against its goal. Exits 1 when a
# scene is over its goal. Arguments go to the benchmark (for example --benchmark_filter=Garden).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
rounds="${ROUNDS:-3}"
build="${BENCH_BUILD:-build-bench}"
bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=OFF -DCORVANE_BENCH=ON \
  > "$build.log" 2>&1 || { tail -20 "$build.log"; exit 2; }

declare -A goal=([BM_MainMenuFrame]=1.0 [BM_GardenFrame]=0.8 [BM_WorkshopFrame]=0.8
                 [BM_AtticFirstFamilyWindow]=0.9 [BM_AtticTemplateWindow]=0.9)
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round of $rounds"
  # A scene's line: "BM_GardenFrame/iterations:150/manual_time ... x_floor=0.812 ...".
  "$build/bench/bench_frames" --benchmark_color=false "$@" 2>/dev/null |
    sed -n 's/^\(BM_[A-Za-z]*\)[^ ]* .*x_floor=\([0-9.]*\).*/\1 \2/p' >> "$results"
done

status=0
printf '%-28s %8s %6s\n' scene x_floor goal
for scene in $(cut -d' ' -f1 "$results" | sort -u); do
  median="$(awk -v s="$scene" '$1 == s {print $2}' "$results" | sort -n |
            awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}')"
  want="${goal[$scene]:-}"
  verdict=""
  if [ -n "$want" ] && awk -v m="$median" -v g="$want" 'BEGIN {exit !(m > g)}'; then
    verdict="  over its goal"; status=1
  fi
  printf '%-28s %8.2f %6s%s\n' "$scene" "$median" "${want:--}" "$verdict"
done
exit "$status"
