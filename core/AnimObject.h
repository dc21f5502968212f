// A display node showing one sprite out of a set of states, each a list of frames; the owner
// picks the state and frame. Optionally the frame is drawn through a deformable mesh.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseObject.h"

// Sprites by name (the resource manager fills this in).
class ISpriteSource {
public:
    virtual ~ISpriteSource() = default;
    virtual Sprite* GetSprite(const std::string& name) = 0;
};

// The deformable mesh a frame may be drawn through (the sprite meshes implement it).
class IAnimMesh {
public:
    virtual ~IAnimMesh() = default;
    virtual void Update(float dt) = 0;
    virtual void SetTexture(Sprite* frame) = 0;
    virtual void Draw(const CRenderContext* ctx, float offsetX, float offsetY) = 0;
    virtual void RenderAt(const engVector& position) = 0;
};

struct AnimState {
    std::vector<Sprite*> frames;  // owned by the resource manager
    float frameTime = 0.5f;
    Sprite* data = nullptr;
};

class CAnimObject : public BaseObject {
public:
    explicit CAnimObject(ISpriteSource* source = nullptr) : resources(source) {}

    void ReleaseResources() override { ClearStates(); }
    void Render() override;
    void Update(float dt) override;
    void DrawSelf(const CRenderContext* ctx) override;
    Sprite* GetCurrentFrameSprite() override;
    virtual bool SwapPlacementAndStates(CAnimObject* other);

    void SetState(int index);
    AnimState* GetCurrentAnimState();
    int AddStateByName(const std::string& spriteName);
    int AddState(const std::vector<Sprite*>& frames, Sprite* data);
    // A state of the one sprite added after the others and made current, with the bounds set to
    // the sprite's texture rectangle (truncated) as SetSprite sets them; a null sprite adds nothing
    // (-1). The count of states otherwise.
    int AddSpriteState(Sprite* sprite);
    // A state of the named sprites, each given the blend mode (a negative one keeps the sprite's
    // own) and the depth.
    int AddStateFromSprites(const std::vector<std::string>& names, int blend, float z);
    void FitSizeToFrame();
    void SetFramesTextureRect(float x, float y, float w, float h);
    void BindResources(const std::string& name);
    void ClearStates();
    // One state holding the sprite alone, current, with the bounds set to the sprite's texture
    // rectangle (truncated); a null sprite changes nothing.
    void SetSprite(Sprite* sprite);
    // The named sprite of the resources: fitted by scaling the sprite to the layout size, or taking
    // the sprite's rectangle as bounds; an unknown name leaves no state at all.
    void SetSpriteByName(const std::string& spriteName, bool fit);
    void SetMesh(std::unique_ptr<IAnimMesh> m) { mesh = std::move(m); }
    // Frame drawing for subclasses: the sprite's four corners take the context's alpha over their own
    // colour, then the context's material draws it; the fitted form first gives the sprite the
    // texture rectangle of the node's size.
    void DrawSpriteWithContext(const CRenderContext* ctx, Sprite* sprite);
    void DrawSpriteFitted(const CRenderContext* ctx, Sprite* sprite);

    int stateIndex = -1;
    int frameIndex = -1;
    int drawnStateIndex = -1;
    int drawnFrameIndex = -1;
    std::vector<AnimState> states;
    Sprite* ownResource = nullptr;
    std::unique_ptr<IAnimMesh> mesh;
    ISpriteSource* resources = nullptr;
    float frameScaleX = 1;
    float frameScaleY = 1;

private:
    bool IndicesValid() const;
    void MakeLastCurrent();
};
