/*
 * Holds the program's one scroll state, made on first use.
 */
#include "flow/SceneScroll.h"

SceneScrollState& GetSceneScroll() {
    static SceneScrollState state;
    return state;
}

void ResetSceneScroll() { GetSceneScroll() = SceneScrollState(); }
