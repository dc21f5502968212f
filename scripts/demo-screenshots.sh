#!/usr/bin/env bash
# Makes the pictures of the demo's tour (docs/images/*.png) again: the program itself saves them
# with --screenshot-at from headless runs of scripted input, on a 640x480 desktop so the pictures
# stay small. The window fitted to a 640x480 desktop is drawn at under half its size, where the
# small font's thin strokes (the stem of an "i") fall between the texels the shrunk drawing
# samples and the captions lose letters; the menu's picture, whose captions are its point, is
# made on an 800x600 desktop, where the window is 640x480. Uses the build folder given (default:
# build, made as scripts/run-demo.sh makes it when missing). Each run starts as a new player in a
# scratch folder.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
dir="${1:-build}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF
fi
cmake --build "$dir" -j "${CORVANE_JOBS:-$(nproc)}" --target corvane corvane_demo
dir="$(cd "$dir" && pwd)"
# A sanitizer build's runs leave the system libraries' known leaks aside, as the tests do.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp}"
out="$top/docs/images"
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# shots FRAMES ARGS...: a run as a new player of FRAMES frames on the desktop $screen (640x480
# unless set); ARGS hold its scripted input and the frames it saves (--screenshot-at FRAME:FILE).
shots() {
  local frames="$1"
  shift
  rm -rf "$scratch/home"
  mkdir -p "$scratch/home/run"
  chmod 700 "$scratch/home/run"
  (cd "$out" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$scratch/home/data" \
    XDG_STATE_HOME="$scratch/home/state" XDG_RUNTIME_DIR="$scratch/home/run" \
    "$dir/corvane" --game-dir "$dir/demo/game" --screen "${screen:-640x480}" --frames "$frames" \
    --draw-kept-frames-only no_branding --event 5:key:13 "$@")
}

# The menu (Enter at frame 5 answered its first-start name question), its captions readable.
screen=800x600 shots 60 --screenshot-at 60:menu.png
# "Start" and the tutorial's "Skip", then the garden; a click on the chest, then its latch game in
# the mini window.
shots 330 --screenshot-at 205:garden.png --screenshot-at 330:chest.png \
  --event 70:click:512,322 --event 190:click:802,510 --event 210:click:924,494
# The garden's ladder, then the attic with its shelf of tokens.
shots 290 --screenshot-at 290:attic.png --event 70:click:512,322 --event 190:click:802,510 --event 210:click:68,425
# Through the attic's door into the workshop, where "World" beside "Menu" opens the global map.
shots 640 --screenshot-at 640:map.png --event 70:click:512,322 --event 190:click:802,510 --event 210:click:68,425 \
  --event 360:click:200,285 --event 520:click:216,724 --event 600:move:330,650
# Through the attic's door and every room's, 150 frames apart, to the vault's: the final comic.
doors=()
for room in $(seq 0 10); do doors+=(--event "$((360 + 150 * room)):click:200,285"); done
shots 1950 --screenshot-at 1950:end.png --event 70:click:512,322 --event 190:click:802,510 --event 210:click:68,425 \
  "${doors[@]}"
ls -l "$out"
