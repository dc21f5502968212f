#!/usr/bin/env bash
# Installs what the project needs, builds it and starts the game on the bundled demo data.
# Extra arguments go to the game (for example --frames 300 --screenshot shot.png).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display found: running headless for 300 frames (without the logos, Enter keeping the offered player name, \"Start\" clicked at frame 70) and saving build/demo-shot.png."
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  exec build/corvane --game-dir build/demo/game --frames 300 --screenshot "$top/build/demo-shot.png" --draw-kept-frames-only \
    --event 5:key:13 --event 70:click:512,322 no_branding "$@"
fi
exec build/corvane --game-dir build/demo/game "$@"
