// Render materials: Material owns the drawing walk of the display tree (inherited from the core's
// IMaterial) and the current-material switch; STDMaterial draws sprites, a node's current frame
// and distortion meshes as textured quads through the engine.
#pragma once
#include "core/RenderContext.h"

class Material : public IMaterial {
public:
    ~Material() override;
    // Makes `m` current: End on the old one, Begin on the new one; nothing when already current.
    static void Use(IMaterial* m);
    static IMaterial* Current();
};

class STDMaterial : public Material {
public:
    void DrawMesh(DistortionMesh* mesh, const CRenderContext* ctx, const float* offsets, float ox, float oy, float px,
                  float py) override;
    void DrawSpriteAt(Sprite* sprite, const CRenderContext* ctx, const float* offsets, float ox, float oy) override;
    void DrawObjectFrame(BaseObject* node, const CRenderContext* ctx) override;
    void DrawSprite(Sprite* sprite, const CRenderContext* ctx) override;

    // Cheat mode, kept by the program every frame: while End is held, every cell of a mesh drawn
    // is outlined too.
    static bool& MeshOutlines();
};
