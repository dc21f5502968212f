// The textured quad nearly everything visible is drawn with: a rectangle of a texture, a hot spot,
// flips, a colour and depth per corner and a blend mode; drawn at a point, scaled and rotated,
// stretched, or by four free corners, always through the engine's quad primitive.
#pragma once
#include "engine/gfx/engRect.h"
#include "engine/system/EngineTypes.h"

class Engine;

class Sprite {
public:
    Sprite(HTEXTURE tex, float x, float y, float w, float h);
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite& other);
    virtual ~Sprite();

    void Render(float x, float y);
    void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    void RenderStretch(float x1, float y1, float x2, float y2);
    void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
    // The four corners RenderEx would draw, with the given scales alone (neither scaleX/scaleY nor
    // the fall-back for a zero vertical scale), encapsulated in the cleared rectangle.
    engRect* GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale, engRect* rect) const;

    void SetTexture(HTEXTURE tex);
    void SetTextureRect(float x, float y, float w, float h, bool adjust_size = true);
    // SetTextureRect at the texture's origin (0, 0, w, h), without the inset.
    void SetTextureSize(float w, float h, bool adjust_size = true);
    void SetFlip(bool x_flip, bool y_flip, bool flip_hot_spot = false);
    void SetColor(uint32_t col, int corner = -1);
    void SetZ(float z, int corner = -1);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetHotSpot(float x, float y) { hotX = x, hotY = y; }
    void ResetScale() { scaleX = scaleY = 1.0f; }

    HTEXTURE GetTexture() const { return quad.tex; }
    int GetBlendMode() const { return quad.blend; }
    uint32_t GetColor(int corner = 0) const { return quad.v[corner].col; }
    float GetZ(int corner = 0) const { return quad.v[corner].z; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

    Quad quad;
    float texX = 0, texY = 0, width = 0, height = 0;  // texture rectangle, texels
    float texWidth = 1, texHeight = 1;                 // the texture's surface size
    float scaleX = 1, scaleY = 1;
    float hotX = 0, hotY = 0;                          // texels from the rectangle's top left
    bool flipX = false, flipY = false, flipHotSpot = false;
    bool inset = false;
    float insetAmount = 0;                             // pixels and texels

protected:
    Engine* engine_ = nullptr;
    // Sets the corners' texture coordinates for (x, y, w, h), unflipped.
    void SetCoords(float x, float y, float w, float h, bool with_inset);
    // Exchanges the coordinates for the flips in force (after SetCoords).
    void ApplyFlipsToCoords();

private:
    void SetCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
    void Draw();
};
