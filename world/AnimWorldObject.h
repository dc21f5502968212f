// The world object drawn by frame animations instead of sprites: its description's
// "animation_descs" name, per mode, the animations of a first and a second layer; the object shows
// one animation of each layer at its position (plus its animation offset and the scene scroll),
// holds the first layer still for a start delay and waits a repeat delay between plays (the
// saved "anim_begin" and "anim_idle"). Base of the match-3 piece.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "world/WorldObject.h"

// The part of a frame left out when it is drawn: fractions (0..1) of its width and height taken
// off each side. All zero draws the whole frame.
struct AnimationCrop {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

class CAnimWorldObject : public CWorldObject {
public:
    // First-layer and second-layer instance ids of one mode.
    using LayerIds = std::pair<std::vector<int>, std::vector<int>>;

    explicit CAnimWorldObject(CBaseGame* owner = nullptr);
    ~CAnimWorldObject() override;

    void ReleaseResources() override {}
    // Drawn directly by games that draw their own objects: at the object's position less the
    // scene scroll.
    void Render() override;
    // Drawn as a node of the location's display tree, in its layer's order: where the tree places
    // it, with the tree's alpha.
    void DrawSelf(const CRenderContext* ctx) override;
    void Update(float dt) override;
    // False for a null description; stores it, builds the animations and answers whether a first
    // animation exists.
    bool InitFromDescription(THidingObjectDesc* desc) override;
    float GetKindValue1() override { return repeatDelay; }
    float GetKindValue2() override { return startDelay; }
    void SetKindValue2(float value) override { startDelay = value; }
    void SetKindValue1(float value) override { repeatDelay = value; }

    virtual bool IsBlockingAnimation() { return false; }
    virtual bool CanAdvanceFirst() { return true; }
    virtual float GetDrawScale() { return GetScaleX(); }
    virtual void BuildAnimations();
    virtual void ReleaseAnimations();

    int Phase() const { return phase; }

protected:
    // Draws one layer's current frame at the point, cut by the crop when one is given.
    void DrawLayer(int id, const AnimationCrop* cut, float x, float y, float scale, uint8_t alpha);
    // The emitter placed at `at` and drawn, then both layers at `at` plus the animation offset.
    void DrawAt(const engVector& at, uint8_t alpha);

    bool restarted = false;
    int phase = 0;  // 0 waiting for the start delay, 1 playing
    float repeatDelay = 0;
    float startDelay = 0;
    std::map<std::string, LayerIds> animationsByMode;
    int firstAnimation = -1;
    int secondAnimation = -1;
    // Set only while a clipped draw runs (the match-3 piece sliding into its board).
    const AnimationCrop* crop = nullptr;
};

// Registers the animated object as world-object kind 1.
void RegisterAnimWorldObjectKind();
