#!/usr/bin/env bash
# Compiles each C++ source changed since a base commit on its own, outside any unity batch, so that
# a file that uses a name without including its header fails here rather than only in a build whose
# batches happen to pair it with another neighbour. A changed header is checked through the source
# file of the same name beside it. Nothing is linked.
#
#   bash scripts/check-includes.sh [BASE]
#
# BASE is a commit; by default the first parent of HEAD (on a landing, the main line before the
# merge). When several branches land before one CI run, pass the commit of the run before. The
# compile commands are those of build-includes (clang-14 without unity batches, configured once;
# later runs reuse it), each run with -fsyntax-only.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
base="${1:-HEAD^1}"
build="${CORVANE_INCLUDES_BUILD:-build-includes}"

if ! git rev-parse --verify --quiet "$base^{commit}" > /dev/null; then
    echo "check-includes: no commit '$base' to compare with; nothing checked"
    exit 0
fi

# The sources to compile: changed .cpp files, and the .cpp beside each changed .h.
mapfile -t changed < <(git diff --name-only --diff-filter=AMR "$base" HEAD -- '*.cpp' '*.h')
declare -A sources=()
for file in "${changed[@]}"; do
    case "$file" in
        *.cpp) [ -f "$file" ] && sources["$file"]=1 ;;
        *.h) [ -f "${file%.h}.cpp" ] && sources["${file%.h}.cpp"]=1 ;;
    esac
done
if [ "${#sources[@]}" -eq 0 ]; then
    echo "check-includes: no C++ source changed since $base"
    exit 0
fi

export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG= -DCMAKE_C_FLAGS_DEBUG= -DCORVANE_UNITY=OFF -DCORVANE_FUZZ=ON \
        -DCORVANE_BENCH=ON -DCORVANE_TESTS=ON > "$build.configure.log" 2>&1 \
        || { cat "$build.configure.log"; exit 1; }
fi

# Each source's compile command, as "file<TAB>folder<TAB>command" (the first target's, when a
# program's sources are compiled into every test program as well), from the compile database.
declare -A folderOf=() commandOf=()
while IFS=$'\t' read -r file folder command; do
    file="${file#"$top"/}"
    [ -n "${commandOf[$file]:-}" ] || { folderOf["$file"]="$folder"; commandOf["$file"]="$command"; }
done < <(awk '
    /^  "directory": / { sub(/^  "directory": "/, ""); sub(/",$/, ""); folder = $0 }
    /^  "command": /   { sub(/^  "command": "/, "");   sub(/",$/, ""); command = $0 }
    /^  "file": /      { sub(/^  "file": "/, "");      sub(/"$/, "");  print $0 "\t" folder "\t" command }
' "$build/compile_commands.json")

# Only the syntax is checked: nothing is written, nothing waits for another target to be built.
check_one() {  # check_one SOURCE
    # The command as the compile database's JSON holds it: "\\" is one backslash and '\"' a quote
    # (a define whose value is a quoted string keeps its shell escapes).
    local command="${commandOf[$1]//\\\\/$'\x01'}"
    command="${command//\\\"/\"}"
    command="${command//$'\x01'/\\}"
    if ! (cd "${folderOf[$1]}" && eval "$command -fsyntax-only") > "$build/check-$$-${1//\//_}.log" 2>&1; then
        echo "check-includes: $1 does not compile on its own:"
        cat "$build/check-$$-${1//\//_}.log"
        return 1
    fi
}

checked=0 failed=0 running=0
for source in "${!sources[@]}"; do
    if [ -z "${commandOf[$source]:-}" ]; then
        echo "check-includes: $source is compiled by no target here; skipped"
        continue
    fi
    checked=$((checked + 1))
    check_one "$source" &
    running=$((running + 1))
    if [ "$running" -ge "${CORVANE_JOBS:-$(nproc)}" ]; then
        wait -n || failed=$((failed + 1))
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=$((failed + 1))
    running=$((running - 1))
done
rm -f "$build"/check-$$-*.log
echo "check-includes: $checked sources changed since $(git rev-parse --short "$base") compiled alone, $failed failed"
[ "$failed" -eq 0 ]
