#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh BUILD_DIR [extra cmake arguments...]
# CORVANE_JOBS, when set, is the number of parallel compile jobs (default: every core).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"; shift || true
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$build" -G Ninja "$@" > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "${CORVANE_JOBS:-$(nproc)}"
