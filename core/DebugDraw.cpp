#include "core/DebugDraw.h"

#include <cmath>

#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "core/ScreenTransform.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

namespace {

void Line(float x1, float y1, float x2, float y2, uint32_t colour) {
    if (Engine* e = GetCoreEngine()) e->Gfx_RenderLine(x1, y1, x2, y2, colour, 0.5f);
}

void Triangle(const engVector& a, const engVector& b, const engVector& c, uint32_t colour) {
    Engine* e = GetCoreEngine();
    if (!e) return;
    Triple t;
    const engVector* p[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        t.v[i].x = p[i]->x;
        t.v[i].y = p[i]->y;
        t.v[i].z = 1.0f;
        t.v[i].col = colour;
    }
    t.tex = nullptr;
    t.blend = 0;
    e->Gfx_RenderTriple(&t);
}

engVector Turned(engVector v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Fast inverse square root (the engine's InvSqrt).
float InvSqrt(float x) {
    float half = 0.5f * x;
    int32_t i;
    static_assert(sizeof(float) == sizeof(int32_t));
    __builtin_memcpy(&i, &x, sizeof i);
    i = 0x5f3759df - (i >> 1);
    __builtin_memcpy(&x, &i, sizeof x);
    return x * (1.5f - half * x * x);
}

}  // namespace

void RenderThickLine(float x1, float y1, float x2, float y2, uint32_t colour, float w1, float w2) {
    if (!(w1 > 0) && !(w2 > 0)) {
        Line(x1, y1, x2, y2, colour);
        return;
    }
    float dx = x2 - x1, dy = y2 - y1;
    float len2 = dx * dx + dy * dy;
    float inv = len2 > 0 ? InvSqrt(len2) : 0.0f;
    engVector n{-dy * inv, dx * inv};
    float half = GetScreenTransform().scale / 2.0f;
    if (w1 > 0) {
        engVector o = n * (w1 * half);
        Line(x1 + o.x, y1 + o.y, x2 + o.x, y2 + o.y, colour);
        Line(x1 - o.x, y1 - o.y, x2 - o.x, y2 - o.y, colour);
    }
    if (w2 > 0) {
        if (w1 == 0) Line(x1, y1, x2, y2, colour);
        engVector o = n * (w2 * half);
        Line(x1 + o.x, y1 + o.y, x1 - o.x, y1 - o.y, colour);
        Line(x2 + o.x, y2 + o.y, x2 - o.x, y2 - o.y, colour);
    }
}

void RenderLine(float x1, float y1, float x2, float y2, uint32_t colour, float w1, float w2) {
    RenderThickLine(x1, y1, x2, y2, colour, w1, w2);
}

void RenderVerticalGuide(float x, uint32_t colour) { RenderThickLine(x, 0, x, 800, colour, 0, 0); }

void RenderFilledCircle(float x, float y, float r, uint32_t colour, int segments) {
    if (segments <= 0) return;
    engVector c = GetScreenTransform().DesignToScreen({x, y});
    const float step = 6.2831855f / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i)
        Triangle(c, c + Turned({r, 0}, i * step), c + Turned({r, 0}, (i + 1) * step), colour);
}

void RenderFilledArc(float x, float y, float a, float b, float r, uint32_t colour, int segments) {
    if (segments < 1) return;
    engVector c = GetScreenTransform().DesignToScreen({x, y});
    float lo = std::fmin(a, b), hi = std::fmax(a, b);
    float step = (hi - lo) / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i)
        Triangle(c, c + Turned({0, -r}, lo + i * step), c + Turned({0, -r}, lo + (i + 1) * step), colour);
}

void RenderQuadScreen(Quad quad) {
    Engine* e = GetCoreEngine();
    if (!e) return;
    for (Vertex& v : quad.v) {
        engVector s = GetScreenTransform().DesignToScreen({v.x, v.y});
        v.x = s.x;
        v.y = s.y;
    }
    e->Gfx_RenderQuad(&quad);
}

engVector RenderPointChain(const std::vector<engVector>& points, const uint32_t* colour, engVector previous) {
    uint32_t col = colour ? *colour : 0xFFFFFFFF;
    for (const engVector& p : points) {
        RenderFilledCircle(p.x, p.y, 3, col, 4);
        if (previous != engVector{0, 0}) Line(previous.x, previous.y, p.x, p.y, col);
        previous = p;
    }
    return previous;
}

void RenderPolyline(std::vector<engVector> points, bool closed, uint32_t colour) {
    RenderPointChain(points, &colour, {0, 0});
    if (closed && !points.empty()) Line(points.front().x, points.front().y, points.back().x, points.back().y, colour);
}

void RenderBezierCurve(std::vector<engVector> points, uint32_t curveColour, uint32_t controlColour, bool closed,
                       uint32_t polygonColour) {
    engVector previous;
    bool first = true;
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        engVector p = EvaluateBezier(points, &t);
        RenderFilledCircle(p.x, p.y, 3, curveColour, 4);
        if (!first && previous != engVector{0, 0}) Line(previous.x, previous.y, p.x, p.y, 0xFFFFFFFF);
        previous = p;
        first = false;
    }
    for (const engVector& p : points) RenderFilledCircle(p.x, p.y, 3, controlColour, 4);
    RenderPolyline(points, closed, polygonColour);
}

ClipSettings& GetClipSettings() {
    static ClipSettings settings;
    return settings;
}

namespace {
void SurfaceSize(float* w, float* h) {
    const ClipSettings& s = GetClipSettings();
    Engine* e = GetCoreEngine();
    int targetWidth = 0, targetHeight = 0;
    if (s.currentTargetSize && s.currentTargetSize(&targetWidth, &targetHeight)) {
        *w = static_cast<float>(targetWidth);
        *h = static_cast<float>(targetHeight);
    } else {
        *w = e ? static_cast<float>(e->System_GetStateInt(StateScreenWidth)) : 0.0f;
        *h = e ? static_cast<float>(e->System_GetStateInt(StateScreenHeight)) : 0.0f;
    }
}
}  // namespace

void SetClipRect(const engVector& pos, const engVector& size) {
    const ClipSettings& s = GetClipSettings();
    if (s.outline) {
        const uint32_t red = 0xFFFF0000;
        RenderThickLine(pos.x, pos.y, pos.x + size.x, pos.y, red, 0, 0);
        RenderThickLine(pos.x + size.x, pos.y, pos.x + size.x, pos.y + size.y, red, 0, 0);
        RenderThickLine(pos.x + size.x, pos.y + size.y, pos.x, pos.y + size.y, red, 0, 0);
        RenderThickLine(pos.x, pos.y + size.y, pos.x, pos.y, red, 0, 0);
    }
    float W, H;
    SurfaceSize(&W, &H);
    if (!s.hasProfile || s.designWidth <= 0 || s.designHeight <= 0) return;
    float DW = s.designWidth, DH = s.designHeight, aspect = DW / DH;
    float offX = 0, offY = 1, sx, sy;
    if (s.wideScreen) {
        sx = W / DW;
        sy = H / DH;
    } else if (W >= H * aspect) {
        sx = H * aspect / DW;
        sy = H / DH;
        offX = (W - H * aspect) / 2;
    } else {
        sx = W / DW;
        sy = (W / aspect) / DH;
        offY = (H - W / aspect) / 2;
    }
    if (Engine* e = GetCoreEngine())
        e->Gfx_SetClipping(static_cast<int>(pos.x * sx) + static_cast<int>(offX), static_cast<int>(pos.y * sy) + static_cast<int>(offY),
                           static_cast<int>(size.x * sx), static_cast<int>(size.y * sy));
}

void SetClipRectXYWH(int x, int y, int w, int h) {
    SetClipRect({static_cast<float>(x), static_cast<float>(y)}, {static_cast<float>(w), static_cast<float>(h)});
}

void ResetClipping() {
    float W, H;
    SurfaceSize(&W, &H);
    if (Engine* e = GetCoreEngine()) e->Gfx_SetClipping(0, 0, static_cast<int>(W), static_cast<int>(H));
}

void RenderSprite(Sprite* sprite, float x, float y, float rotation, float sx, float sy, const uint32_t* colour) {
    if (!sprite) return;
    uint32_t old = sprite->GetColor(0);
    if (colour) sprite->SetColor(*colour);
    sprite->RenderEx(x, y, rotation, sx, sy);
    if (colour) sprite->SetColor(old);
}

void RenderSpriteScreen(Sprite* sprite, float x, float y, float rotation, float sx, float sy, const uint32_t* colour) {
    const CScreenTransform& view = GetScreenTransform();
    engVector p = view.DesignToScreen({x, y});
    RenderSprite(sprite, p.x, p.y, rotation, sx * view.scale, sy * view.scale, colour);
}

void RenderSpriteSegment(Sprite* sprite, float x1, float y1, float x2, float y2, const uint32_t* colour) {
    if (!sprite) return;
    float tx = sprite->texX, ty = sprite->texY, tw = sprite->width, th = sprite->height;
    float dx = x2 - x1, dy = y2 - y1;
    sprite->SetTextureRect(tx, ty, std::sqrt(dx * dx + dy * dy), th, true);
    uint32_t old[4];
    for (int i = 0; i < 4; ++i) old[i] = sprite->GetColor(i);
    if (colour) sprite->SetColor(*colour);
    sprite->RenderEx(x1, y1, std::atan2(dy, dx), 1.0f, 0.0f);
    for (int i = 0; i < 4; ++i) sprite->SetColor(old[i], i);
    sprite->SetTextureRect(tx, ty, tw, th, true);
}
