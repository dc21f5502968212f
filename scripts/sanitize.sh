#!/usr/bin/env bash
# The sanitizer build (clang, AddressSanitizer and UndefinedBehaviorSanitizer): runs every test
# (scripts/test.sh), then runs each fuzz target briefly from its seeds (scripts/fuzz-smoke.sh).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
bash scripts/test.sh
bash scripts/fuzz-smoke.sh
