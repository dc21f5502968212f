// What every drawing of a display node receives: the accumulated matrix, alpha, clip rectangle
// and the material that draws. IMaterial is the drawing interface the materials implement; its
// RenderTree is the tree walk (children below the node's z, the node, the rest).
#pragma once
#include <cstdint>

#include "core/Matrix2x3.h"

class BaseObject;
class IMaterial;
class Sprite;
class DistortionMesh;

struct ClipRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct CRenderContext {
    Matrix2x3 m;
    uint8_t alpha = 255;
    const ClipRect* clip = nullptr;  // nodes with the clip flag are culled against it
    IMaterial* material = nullptr;
};

class IMaterial {
public:
    virtual ~IMaterial() = default;
    virtual void Begin(IMaterial* previous) {}
    virtual void End() {}
    // Draws `node` and its subtree: lower children, the node, upper children.
    virtual void RenderTree(BaseObject* node, const CRenderContext* parent);
    // Corner offsets are null or eight floats (dx, dy per corner: TL, TR, BR, BL).
    virtual void DrawMesh(DistortionMesh* mesh, const CRenderContext* ctx, const float* offsets, float ox, float oy,
                          float px, float py) {}
    virtual void DrawSpriteAt(Sprite* sprite, const CRenderContext* ctx, const float* offsets, float ox, float oy) {}
    virtual void DrawObjectFrame(BaseObject* node, const CRenderContext* ctx) {}
    virtual void DrawSprite(Sprite* sprite, const CRenderContext* ctx) {}
};
