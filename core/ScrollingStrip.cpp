#include "core/ScrollingStrip.h"

#include "core/DebugDraw.h"
#include "core/Motion.h"

void ScrollingStrip::Update(float) {
    if (hold) return;
    const float end = -2048.0f;
    if (!ApproachValue(offsetX, end, 30.0f)) offsetX = 0;
}

void ScrollingStrip::Render() {
    if (!sprite) return;
    RenderSprite(sprite, offsetX, 0, 0, 1, 1, nullptr);
    if (offsetX > -2048.0f && offsetX < -1024.0f) RenderSprite(sprite, offsetX + 2048.0f, 0, 0, 1, 1, nullptr);
}
