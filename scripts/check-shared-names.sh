#!/usr/bin/env bash
# Checks that the helpers and bodies the mini-game sets share are defined once in the program's
# sources, and that the other names some games give them are not defined at all: a game uses the
# shared body instead of a copy of its own. A definition is a line at the start of a source line
# naming the function ("Name(" or "Class::Name(") that does not end in ";" in a .cpp file, or one
# that opens its body ("{") on that line in a header. Tests, benchmarks, fuzz targets and build
# folders are not looked at. Prints each offending name with where it is defined and fails if there
# is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Defined exactly once.
once=(
    # the sets' template base and its look-ups, selectors and helpers
    PickSpriteAt FindVisibleSpriteAt FindAnySpriteAt FindRotatedSpriteAt FindRotatedLowMutexSpriteAt
    FindRotatedSpriteAtAny FindNestedSpriteAt FindRotatedVisibleSpriteAt FindSpriteAtPixel
    UpdateChildSprites GetSpriteCentre SetSpriteImageIndex SetSpriteImageIndexMutex50
    SetSpriteImageIndexId1 SetRowImage SetCursorFromSprite StampGate StepHintButton NoteBadData
    SettleForSave FindDialogOnce
    # the shared bodies
    RenderSpriteImages RenderAllSpriteImages RenderSpriteImagesScaled RenderVisibleSprites RenderSpritesAndMovies
    DrawDarkRect
    InitFromDescriptionAndReset InitFromDescriptionAndStamp ForwardInitFromDescription
    ApplyDescriptionFieldsAndComplete CallListenerReset SkipWithSolution ResetAndStartSkip
    ReinitFieldGame ForwardRenderToFindObject HasUnsolvedSpriteOfMutex IsPointerInBlockRect IsInPlayArea
    TemplateGameInit ForwardApplyDescriptionFields CallResolveObjects SkipToConditionStates
    AfterResetOnLoseDialog IsSolvedAndCompleteSecondByte MakeSetStateFourCallback ReleaseObjectRange
    LoadEmptyIntState SetCursorByName
    SetSpriteImageGroup StepHoverImages ClearLineIndicators ResetSpriteFlags TurnSpriteOver RenderFacesAndMovies SaveSpriteFaces
    # angles and geometry
    IsPointWithinDistance IsWithinDistance AngleBetween ReflectVector IsNearPerAxis NormalizeAngleRounded
    GetDragAngleDelta StepTowards RotateGroupAroundCentre RandomShuffle
)
# The other names of those bodies: never defined.
never=(
    FindSpriteAtFieldPoint FindSpriteAtScreenPoint FindSpriteAtPoint PickTopSprite FindActiveSpriteAt
    PickSpriteAtPoint FindMutexSpriteAt FindVisibleSpriteAtFieldPoint FindVisibleSpriteAtScreenPoint
    FindVisibleMutexSpriteAt PickSprite SetLeverImage SelectRowImage SetTileStateImage SelectSpriteImage
    RenderSpriteImagesAll RenderSpritesRotated RenderSpritesWithMovies PlayOutSkip IsGroupUnfinished
    IsPointWithinRadius TurnAngleToward ResetButtons OrderRingAndSetDestinations BezierPoint LoadEmptyIntArrayState
)

files=$(find . \( -path ./tests -o -path ./bench -o -path ./fuzz -o -path './build*' -o -path ./.git \) -prune \
    -o \( -name '*.cpp' -o -name '*.h' \) -print)
all_names=$(printf '%s|' "${once[@]}" "${never[@]}")
all_names=${all_names%|}

# Every definition as "name file:line", one grep over the sources for all the names.
# shellcheck disable=SC2086
all_found=$({ grep -nE "^[A-Za-z_].*([^A-Za-z0-9_]|::)(${all_names})\(|^(${all_names})\(" $files 2>/dev/null || true; } |
    awk '
        {
            split($0, parts, ":")
            file = parts[1]
            line = $0
            sub(/^[^:]*:[^:]*:/, "", line)
            if (line ~ /^[[:space:]]*(\/\/|#|return|if|for|while|using)/) next
            # The function named is the one before the first parenthesis of the line.
            head = substr(line, 1, index(line, "(") - 1)
            if (head ~ /=/) next
            name = head
            sub(/.*[^A-Za-z0-9_]/, "", name)
            if (file ~ /\.cpp$/ && line !~ /;[[:space:]]*$/) print name, parts[1] ":" parts[2]
            else if (file ~ /\.h$/ && line ~ /\{/) print name, parts[1] ":" parts[2]
        }')

# An override that gates the shared body and calls it (a "Base::Name(" call within its first lines)
# is no copy of it and is not counted.
calls_base() {  # calls_base NAME FILE:LINE
    local file="${2%:*}" line="${2##*:}"
    sed -n "$((line + 1)),$((line + 6))p" "$file" | grep -qE "[A-Za-z0-9_]::$1\("
}
definitions() {
    local where
    for where in $(printf '%s\n' "$all_found" | awk -v name="$1" '$1 == name { print $2 }'); do
        calls_base "$1" "$where" || echo "$where"
    done
}

failed=0
for name in "${once[@]}"; do
    found=$(definitions "$name")
    count=$(printf '%s' "$found" | grep -c . || true)
    if [ "$count" -ne 1 ]; then
        echo "check-shared-names: $name is defined $count times${found:+: }$(echo $found)"
        failed=1
    fi
done
for name in "${never[@]}"; do
    found=$(definitions "$name")
    if [ -n "$found" ]; then
        echo "check-shared-names: $name is another name of a shared body, defined at $(echo $found)"
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "check-shared-names: each shared helper and body is defined once, under its one name"
    exit 1
fi
