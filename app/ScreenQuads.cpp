// Solid quads on the screen layout; see ScreenQuads.h.
#include "app/ScreenQuads.h"

#include "core/DebugDraw.h"
#include "core/ScreenTransform.h"
#include "app/AppGlobals.h"

namespace {
// Each corner goes through the view's screen-to-design step, so that drawing it back through the
// view puts it where it was asked for.
void RenderScreenCorners(const float (&xs)[4], const float (&ys)[4], uint32_t colour) {
    const CScreenTransform& view = GetScreenTransform();
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const engVector p = view.ScreenToDesign({xs[i], ys[i]});
        quad.v[i].x = p.x;
        quad.v[i].y = p.y;
        quad.v[i].z = 0.5f;
        quad.v[i].col = colour;
    }
    quad.tex = nullptr;
    quad.blend = BLEND_ALPHABLEND;
    RenderQuadScreen(quad);
}
}  // namespace

void GetDesignSize(float* width, float* height) {
    if (width) *width = g_fDesignWidth;
    if (height) *height = g_fDesignHeight;
}

void RenderFilledRect(float x1, float y1, float x2, float y2, uint32_t colour) {
    RenderScreenCorners({x1, x2, x2, x1}, {y1, y1, y2, y2}, colour);
}

void RenderArrowPointer(float x1, float y1, float x2, float y2, uint32_t colour) {
    RenderScreenCorners({x1, x2, x2, x1 + (x2 - x1) / 2}, {y1, y1 + (y2 - y1) / 2, y2, y2}, colour);
}
