#!/usr/bin/env bash
# Writes docs/game-types.md again from the game factory's type table, the registered game classes
# and the generated demo, and docs/game-keys.md from the key blocks of the classes' headers. Uses the build folder given (default: build, made as scripts/run-demo.sh
# makes it when missing).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
dir="${1:-build}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF
fi
cmake --build "$dir" -j "${CORVANE_JOBS:-$(nproc)}" --target game_types_doc corvane_demo
"$dir/game_types_doc" "$top" "$dir/demo/game" docs/game-types.md docs/game-keys.md
echo "wrote docs/game-types.md and docs/game-keys.md"
