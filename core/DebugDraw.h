// Immediate drawing helpers through the engine: lines, point chains, filled circles and arcs,
// screen quads, Bezier debug views, and the engine clip rectangle from a design rectangle.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/system/EngineTypes.h"
#include "engine/util/engVector.h"

void RenderThickLine(float x1, float y1, float x2, float y2, uint32_t colour, float w1, float w2);
void RenderLine(float x1, float y1, float x2, float y2, uint32_t colour, float w1 = 0, float w2 = 0);
// A vertical line at x from 0 to 800.
void RenderVerticalGuide(float x, uint32_t colour);
// Centre in design coordinates, radius in screen pixels.
void RenderFilledCircle(float x, float y, float r, uint32_t colour, int segments);
void RenderFilledArc(float x, float y, float a, float b, float r, uint32_t colour, int segments);
// Vertices in design coordinates, mapped to the screen.
void RenderQuadScreen(Quad quad);
engVector RenderPointChain(const std::vector<engVector>& points, const uint32_t* colour, engVector previous);
void RenderPolyline(std::vector<engVector> points, bool closed, uint32_t colour);
void RenderBezierCurve(std::vector<engVector> points, uint32_t curveColour, uint32_t controlColour, bool closed,
                       uint32_t polygonColour);

// What the clip rectangle needs of the player and the screen layout; filled in at start-up.
struct ClipSettings {
    bool hasProfile = false;  // no current profile: SetClipRect leaves the clip as it was
    bool wideScreen = false;  // the profile's wide-screen option
    float designWidth = 1024, designHeight = 768;
    // The size of the render target being drawn to; false when drawing to the screen (or to a
    // target the program does not keep). The program fills it at start-up.
    std::function<bool(int* width, int* height)> currentTargetSize;
    bool outline = false;                  // developer overlay: outline the rectangle
};
ClipSettings& GetClipSettings();
void SetClipRect(const engVector& position, const engVector& size);
void SetClipRectXYWH(int x, int y, int w, int h);
void ResetClipping();

class Sprite;
// Sprite drawing with an optional colour for this call (the old colour of the first corner is
// put back on all four afterwards).
void RenderSprite(Sprite* sprite, float x, float y, float rotation, float sx, float sy, const uint32_t* colour);
// Position in design coordinates; both scales multiplied by the screen scale.
void RenderSpriteScreen(Sprite* sprite, float x, float y, float rotation, float sx, float sy, const uint32_t* colour);
// The sprite stretched from point 1 towards point 2.
void RenderSpriteSegment(Sprite* sprite, float x1, float y1, float x2, float y2, const uint32_t* colour);
