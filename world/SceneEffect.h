// Location-wide visual effects switched on and off by name and drawn at a fixed place in the frame's
// layering. The only kind is the flashlight: the scene darkened except a lit spot that follows the
// pointer, optionally with a particle effect at the spot.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

namespace pugi {
class xml_node;
}
class CParticleManager;
class ResourceManager;
class Sprite;

// What the effects read of the program and how they draw; the manager fills in the defaults.
struct SceneEffectHooks {
    std::function<engVector()> mousePosition;  // game coordinates
    std::function<bool()> modalDialogOpen;
    // The running games give up their cursor choice and the game cursor is cleared.
    std::function<void()> clearGameCursors;
    std::function<int()> additionalGameType;  // "game_type" of the additional game; 0: none
    std::function<void(Sprite*, float x, float y)> drawSprite;
    std::function<void(float x, float y, float w, float h, uint8_t alpha)> shadeQuad;
    std::function<void(int x, int y, int w, int h)> setClip;
    std::function<void()> resetClip;
    CParticleManager* particles = nullptr;
};

class CSceneEffect {
public:
    CSceneEffect(std::string name, int type, int layer) : name(std::move(name)), type(type), renderLayer(layer) {}
    virtual ~CSceneEffect() = default;
    virtual void Update(float dt) {}
    virtual void Render() {}
    virtual void Start() { active = true; }
    virtual void Stop() { active = false; }
    virtual void LoadParams(const pugi::xml_node& params) {}

    std::string name;
    int type = 0;
    int renderLayer = 0;
    bool active = false;
    bool cursorActive = false;
    std::vector<int> clipNumbers;
    ResourceManager* resources = nullptr;
    SceneEffectHooks* hooks = nullptr;
};

class CSceneEffectFlashlight final : public CSceneEffect {
public:
    static constexpr int kType = 1;

    using CSceneEffect::CSceneEffect;
    ~CSceneEffectFlashlight() override;
    void Update(float dt) override;
    void Render() override;
    void Start() override;
    void LoadParams(const pugi::xml_node& params) override;

    std::string sptName, particle;
    int emitter = -1;
    engVector particleOffset;
    Sprite* sprite = nullptr;
    int quadAlpha = 0;
    engVector pointer;
};
