// The location scene's scroll and zoom as the location play sees them: the scroll offset every
// game is drawn at, the target it moves toward, the lock and reset switches, and the global zoom
// that follows the main game's. The scene scroll's controller (game/SceneScroller.h) sets the
// target from the offset and its step each frame and moves the offset toward it.
#pragma once
#include "engine/util/engVector.h"

struct SceneScrollState {
    engVector offset;
    engVector target;
    bool locked = false;        // the scroll-locked byte: no scrolling by the player
    bool resetRequest = false;  // the control centre's scroll-reset flag
    float zoom = 1.0f;          // the global zoom, 1.0 normal
};

SceneScrollState& GetSceneScroll();
// Back to the start values (tests and the location's release).
void ResetSceneScroll();

// Sets the offset to (0, 0) for its lifetime and puts the saved offset back at the end (the
// additional games are laid out and drawn unscrolled).
class SceneScrollZeroed {
public:
    SceneScrollZeroed() : saved_(GetSceneScroll().offset) { GetSceneScroll().offset = engVector{0, 0}; }
    ~SceneScrollZeroed() { GetSceneScroll().offset = saved_; }
    SceneScrollZeroed(const SceneScrollZeroed&) = delete;
    SceneScrollZeroed& operator=(const SceneScrollZeroed&) = delete;

private:
    engVector saved_;
};
