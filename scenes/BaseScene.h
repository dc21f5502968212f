// The common base of every screen: the scene's own resource manager made from its script, and a
// decor of looping frame animations, particle emitters and scripted movies read from three
// optional XML files and drawn in the background, scene and front groups of the frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/HandleRecords.h"
#include "data/CommonRecords.h"
#include "data/LocationRecords.h"

class IMoviePlayer;
class ResourceManager;
class CGameControlCenter;

// One entry of a particle or movie layer: the bound record and what runs from it.
struct SceneDecorEntry {
    TMagicParticleDescStruct desc;
    int emitter = -1;
    IMoviePlayer* player = nullptr;
    bool waiting = false;
    float pauseTimer = 0;  // seconds
    bool stopRequest = false;  // a finished emitter is destroyed instead of looped
    CSoundRef sound;
};
using SceneDecorLayer = std::vector<SceneDecorEntry>;

// Particle-list operations shared by the decor and the interface controls' own lists.
void StartParticleList(SceneDecorLayer& list);
void UpdateParticleList(SceneDecorLayer& list, float dt);
void RenderParticleList(SceneDecorLayer& list, const engVector* offset);
void ReleaseParticleList(SceneDecorLayer& list);

class CBaseScene {
public:
    enum AnimState { kAnimWaiting = 0, kAnimPlaying = 1 };
    struct AnimInstance {
        int handle = -1;
        int state = kAnimWaiting;
        float delay = 0;  // seconds
        bool underGui = false;
        size_t object = 0;  // index into animationObjects
    };

    CBaseScene();
    virtual ~CBaseScene();
    CBaseScene(const CBaseScene&) = delete;
    CBaseScene& operator=(const CBaseScene&) = delete;

    // Decor loaders; false for an empty path or a file that cannot be read (nothing is made).
    bool LoadSceneAnimations(const std::string& path);
    bool LoadSceneParticles(const std::string& path);
    bool LoadSceneMovies(const std::string& path);

    virtual bool Create(const char* script);
    // Why the last Create answered false (its scene script cannot be read), already named in the
    // game log by the scene; empty after one that succeeded.
    const std::string& CreateProblem() const { return createProblem_; }
    virtual void Update(float dt);
    virtual void RenderSceneLayer();
    virtual void RenderBackgroundLayer();
    virtual void RenderFadeLayer() {}
    virtual void RenderOverlayLayer() {}
    virtual void RenderFrontLayer();
    virtual void RenderGameLayer() {}
    virtual void Release();
    virtual float UpdateBeforeStart(float dt) { return 0; }
    virtual void RenderBeforeStart() {}
    virtual void OnDeviceLost() {}
    virtual void OnDeviceRestored() {}
    virtual bool HasParallelGames() { return false; }
    virtual bool IsHintReady() { return false; }
    // The scene is on its way to something Escape must not cross (the menu darkening before the
    // screen or the game a button asked for): Escape waits.
    virtual bool HoldsEscape() { return false; }
    // The location scene answers the control centre it holds; the manager asks only in kind 3.
    virtual CGameControlCenter* GameControlCenter() { return nullptr; }

    ResourceManager* Resources() const { return resources_.get(); }
    const std::vector<THOObject>& AnimationObjects() const { return animationObjects_; }
    const SceneDecorLayer& MovieLayer(int index) const { return movieLayers_[index]; }

protected:
    void RenderAnimInstances(bool underGui);
    static void RenderMovieLayer(SceneDecorLayer& layer);

    // Read from the scene's files.
    std::unique_ptr<ResourceManager> resources_;
    std::vector<THOObject> animationObjects_;
    SceneDecorLayer particleLayers_[3];  // lower, middle, upper
    SceneDecorLayer movieLayers_[3];
    // Run-time.
    std::vector<AnimInstance> animInstances_;
    std::vector<IMoviePlayer*> moviePlayers_;  // owned through the movie service
    std::string createProblem_;
};
