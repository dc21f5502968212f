/*
 * Keeps one quad's corner data ready and hands it to the engine. Texture coordinates change with
 * the texture rectangle, the surface size or the flips, while corner positions are worked out anew
 * by each render call, which goes through SetCorners and then Draw. Corners run top left, top
 * right, bottom right, bottom left before any rotation, and both the swaps and the corner
 * arithmetic rely on that order. Each sprite makes its own CreateEngine call, which its destructor
 * pairs with one Release.
 */
#include "engine/gfx/Sprite.h"

#include <cmath>
#include <utility>

#include "engine/system/Engine.h"

namespace {

// Moves texture coordinates alone: position, colour and depth stay with their corner, so a flip
// mirrors the picture but not a per-corner tint. A second swap undoes the first.
void SwapCoords(Vertex& a, Vertex& b) {
    std::swap(a.tx, b.tx);
    std::swap(a.ty, b.ty);
}

}  // namespace

Sprite::Sprite(HTEXTURE tex, float x, float y, float w, float h) : engine_(CreateEngine(ENGINE_VERSION)) {
    texX = x, texY = y, width = w, height = h;
    // Without a texture or an engine the surface size stays 1 x 1, so SetCoords divides by 1 and
    // not by 0.
    if (tex && engine_) {
        texWidth = float(engine_->Texture_GetWidth(tex));
        texHeight = float(engine_->Texture_GetHeight(tex));
    }
    quad.tex = tex;
    quad.blend = BLEND_DEFAULT;
    for (Vertex& v : quad.v) v.z = 0.5f, v.col = 0xFFFFFFFF;
    SetCoords(x, y, w, h, false);
}

// Assignment leaves engine_ alone, so the copy keeps the reference it obtained here and the two
// destructors release one each.
Sprite::Sprite(const Sprite& other) : engine_(CreateEngine(ENGINE_VERSION)) {
    Engine* mine = engine_;
    *this = other;
    engine_ = mine;
}

Sprite& Sprite::operator=(const Sprite& other) {
    if (this == &other) return *this;
    Engine* mine = engine_;
    quad = other.quad;
    texX = other.texX, texY = other.texY, width = other.width, height = other.height;
    texWidth = other.texWidth, texHeight = other.texHeight;
    scaleX = other.scaleX, scaleY = other.scaleY;
    hotX = other.hotX, hotY = other.hotY;
    flipX = other.flipX, flipY = other.flipY, flipHotSpot = other.flipHotSpot;
    inset = other.inset, insetAmount = other.insetAmount;
    engine_ = mine;
    return *this;
}

Sprite::~Sprite() {
    if (engine_) engine_->Release();
}

// Turns texels into fractions of the surface: x 64 and w 32 on a 256-texel surface give 0.25 to
// 0.375. This overwrites any flip, so a caller that must keep flips runs ApplyFlipsToCoords
// afterwards.
void Sprite::SetCoords(float x, float y, float w, float h, bool with_inset) {
    float l = x / texWidth, t = y / texHeight, r = (x + w) / texWidth, b = (y + h) / texHeight;
    if (with_inset && inset) {
        l += insetAmount / texWidth, r -= insetAmount / texWidth;
        t += insetAmount / texHeight, b -= insetAmount / texHeight;
    }
    quad.v[0].tx = l, quad.v[0].ty = t;
    quad.v[1].tx = r, quad.v[1].ty = t;
    quad.v[2].tx = r, quad.v[2].ty = b;
    quad.v[3].tx = l, quad.v[3].ty = b;
}

void Sprite::ApplyFlipsToCoords() {
    if (flipX) SwapCoords(quad.v[0], quad.v[1]), SwapCoords(quad.v[3], quad.v[2]);
    if (flipY) SwapCoords(quad.v[0], quad.v[3]), SwapCoords(quad.v[1], quad.v[2]);
}

void Sprite::SetCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    quad.v[0].x = x0, quad.v[0].y = y0;
    quad.v[1].x = x1, quad.v[1].y = y1;
    quad.v[2].x = x2, quad.v[2].y = y2;
    quad.v[3].x = x3, quad.v[3].y = y3;
    // The corners move inwards by the same amount that SetCoords can take off the texture edges.
    // At scale 1, a 32-texel sprite with an inset of 0.5 covers 31 pixels and samples 31 texels,
    // so the picture is trimmed and not squeezed.
    if (!inset) return;
    float a = insetAmount;
    quad.v[0].x += a, quad.v[0].y += a;
    quad.v[1].x -= a, quad.v[1].y += a;
    quad.v[2].x -= a, quad.v[2].y -= a;
    quad.v[3].x += a, quad.v[3].y -= a;
}

void Sprite::Draw() {
    if (engine_) engine_->Gfx_RenderQuad(&quad);
}

void Sprite::Render(float x, float y) {
    // The hot spot lands on (x, y) at whatever scale: with x 100, hotX 16, width 32 and scaleX 2
    // the quad spans 68 to 132.
    float l = x - hotX * scaleX, t = y - hotY * scaleY;
    float r = x + (width - hotX) * scaleX, b = y + (height - hotY) * scaleY;
    SetCorners(l, t, r, t, r, b, l, b);
    Draw();
}

void Sprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
    hscale *= scaleX;
    vscale *= scaleY;
    // Tested after the multiplication, so the fall-back takes the horizontal scale with scaleX
    // already in it.
    if (vscale == 0) vscale = hscale;
    float l = -hotX * hscale, t = -hotY * vscale;
    float r = (width - hotX) * hscale, b = (height - hotY) * vscale;
    if (rot == 0) {
        SetCorners(x + l, y + t, x + r, y + t, x + r, y + b, x + l, y + b);
    } else {
        // The corners are relative to the hot spot here, so the quad turns about it; rot is in
        // radians.
        float c = std::cos(rot), s = std::sin(rot);
        SetCorners(x + l * c - t * s, y + l * s + t * c, x + r * c - t * s, y + r * s + t * c,
                   x + r * c - b * s, y + r * s + b * c, x + l * c - b * s, y + l * s + b * c);
    }
    Draw();
}

void Sprite::RenderStretch(float x1, float y1, float x2, float y2) {
    SetCorners(x1, y1, x2, y1, x2, y2, x1, y2);
    Draw();
}

void Sprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    SetCorners(x0, y0, x1, y1, x2, y2, x3, y3);
    Draw();
}

engRect* Sprite::GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale, engRect* rect) const {
    // Clearing first keeps an earlier box in the caller's rectangle from widening the result.
    rect->Clear();
    const float l = -hotX * hscale, t = -hotY * vscale;
    const float r = (width - hotX) * hscale, b = (height - hotY) * vscale;
    if (rot == 0) {
        rect->Encapsulate(x + l, y + t);
        rect->Encapsulate(x + r, y + t);
        rect->Encapsulate(x + r, y + b);
        rect->Encapsulate(x + l, y + b);
        return rect;
    }
    const float c = std::cos(rot), s = std::sin(rot);
    rect->Encapsulate(x + l * c - t * s, y + l * s + t * c);
    rect->Encapsulate(x + r * c - t * s, y + r * s + t * c);
    rect->Encapsulate(x + r * c - b * s, y + r * s + b * c);
    rect->Encapsulate(x + l * c - b * s, y + l * s + b * c);
    return rect;
}

void Sprite::SetTexture(HTEXTURE tex) {
    float tw = 1, th = 1;
    if (tex && engine_) {
        tw = float(engine_->Texture_GetWidth(tex));
        th = float(engine_->Texture_GetHeight(tex));
    }
    quad.tex = tex;
    if (tw == texWidth && th == texHeight) return;
    // Keep addressing the same texels under the new size.
    quad.v[0].tx *= texWidth / tw, quad.v[0].ty *= texHeight / th;
    // Corners 0 and 2 are diagonal opposites under any flip, so rescaling these two gives both
    // edges on each axis and the other corners copy from them. Going from 256 to 512 texels wide
    // turns 0.5 into 0.25, still texel 128.
    quad.v[2].tx *= texWidth / tw, quad.v[2].ty *= texHeight / th;
    quad.v[1].tx = quad.v[2].tx, quad.v[1].ty = quad.v[0].ty;
    quad.v[3].tx = quad.v[0].tx, quad.v[3].ty = quad.v[2].ty;
    texWidth = tw, texHeight = th;
}

void Sprite::SetTextureRect(float x, float y, float w, float h, bool adjust_size) {
    texX = x, texY = y;
    if (adjust_size) width = w, height = h;
    SetCoords(x, y, w, h, true);
    // The flips stay as they were; only the coordinates are flipped again (the hot spot keeps its place).
    ApplyFlipsToCoords();
}

void Sprite::SetTextureSize(float w, float h, bool adjust_size) {
    texX = 0, texY = 0;
    if (adjust_size) width = w, height = h;
    SetCoords(0, 0, w, h, false);
    ApplyFlipsToCoords();
}

void Sprite::SetFlip(bool x_flip, bool y_flip, bool flip_hot_spot) {
    // An earlier hot spot flip is undone before the new state is applied. With width 32, hotX 10
    // becomes 22 when flipped, and the next call first brings it back to 10; without this step
    // repeated calls would mirror an already mirrored value.
    if (flipHotSpot) {
        if (flipX) hotX = width - hotX;
        if (flipY) hotY = height - hotY;
    }
    flipHotSpot = flip_hot_spot;
    // Swapping happens on a change of state only, because a repeated request would otherwise turn
    // the picture back.
    if (x_flip != flipX) {
        SwapCoords(quad.v[0], quad.v[1]);
        SwapCoords(quad.v[3], quad.v[2]);
        flipX = x_flip;
    }
    if (y_flip != flipY) {
        SwapCoords(quad.v[0], quad.v[3]);
        SwapCoords(quad.v[1], quad.v[2]);
        flipY = y_flip;
    }
    if (flipHotSpot) {
        if (flipX) hotX = width - hotX;
        if (flipY) hotY = height - hotY;
    }
}

void Sprite::SetColor(uint32_t col, int corner) {
    if (corner == -1) {
        for (Vertex& v : quad.v) v.col = col;
    } else if (corner >= 0 && corner < 4) {
        quad.v[corner].col = col;
    }
}

void Sprite::SetZ(float z, int corner) {
    if (corner == -1) {
        for (Vertex& v : quad.v) v.z = z;
    } else if (corner >= 0 && corner < 4) {
        quad.v[corner].z = z;
    }
}
