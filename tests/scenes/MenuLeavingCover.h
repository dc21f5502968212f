// Whether a frame of the main menu's front layer draws it under the black cover of leaving (opaque
// while the location is on its way or a movie plays).
#pragma once
#include "core/BlackBlender.h"
#include "scenes/AuthorizeScene.h"

inline bool MenuUnderLeavingCover(CAuthorizeScene& menu) {
    FrameBlackout() = 0;
    menu.RenderFrontLayer();
    return FrameBlackout() == 255;
}
