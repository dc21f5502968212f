#!/usr/bin/env bash
# Checks that no source folder includes a header of a library above it: the libraries' tiers, lowest
# first, are those of the top CMakeLists.txt; `app/` (the program on top) may include everything.
# Folders of one tier may include each other; tests, benchmarks, fuzz targets and the demo's
# generator stand outside the tiers. Prints every offending line and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- '*.h' '*.cpp' '*.c' | awk '
function rank(path) {
    if (path ~ /^engine\/platform\//) return 1
    if (path ~ /^engine\/(util|files|text|system|gfx|sound)\//) return 2
    if (path ~ /^core\//) return 3
    if (path ~ /^xml\//) return 4
    if (path ~ /^data\//) return 5
    if (path ~ /^engine\/particles\//) return 6
    if (path ~ /^engine\/(resources|media|video)\//) return 7
    if (path ~ /^gui\//) return 8
    if (path ~ /^player\//) return 9
    if (path ~ /^(flow|scenes|world|game)\//) return 10
    if (path ~ /^(hud|dialogs|meta)\//) return 11
    if (path ~ /^minigames\//) return 12
    if (path ~ /^app\//) return 20
    return 0
}
{
    split($0, parts, ":")
    file = parts[1]
    own = rank(file)
    if (own == 0) next
    header = $0
    sub(/^[^"]*"/, "", header)
    sub(/".*$/, "", header)
    theirs = rank(header)
    if (theirs > own) {
        printf "%s:%s includes \"%s\", a library above its own\n", file, parts[2], header
        bad = 1
    }
}
END {
    if (bad) {
        print "check-tiers: a lower library reaches up; call through a host interface the program fills instead"
        exit 1
    }
    print "check-tiers: every library includes only its own tier and those below"
}'
