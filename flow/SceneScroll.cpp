#include "flow/SceneScroll.h"

SceneScrollState& GetSceneScroll() {
    static SceneScrollState state;
    return state;
}

void ResetSceneScroll() {
    SceneScrollState& state = GetSceneScroll();
    auto advance = std::move(state.advance);
    state = SceneScrollState();
    state.advance = std::move(advance);
}

void SceneScrollState::Advance() {
    if (advance)
        advance(*this);
    else
        offset = target;
}
