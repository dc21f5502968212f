// Every scene effect of "Data/Scripts/Game/SceneEffects.xml" by name for the life of the program,
// the list of active ones, the per-frame pass and the drawing of a render layer.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>

#include "world/SceneEffect.h"

class CSceneEffectManager {
public:
    static constexpr const char* kListPath = "Data/Scripts/Game/SceneEffects.xml";
    static constexpr int kGameTypeWithoutEffects = 65;

    CSceneEffectManager();
    ~CSceneEffectManager();
    CSceneEffectManager(const CSceneEffectManager&) = delete;
    CSceneEffectManager& operator=(const CSceneEffectManager&) = delete;

    SceneEffectHooks& GetHooks() { return hooks_; }

    // Fills the tables and loads the list, once; false when already loaded or without the root.
    bool Init();
    bool LoadFromText(const std::string& text);
    CSceneEffect* FindEffect(const std::string& name);
    CSceneEffect* ActivateEffect(const std::string& name);
    void DeactivateEffect(const std::string& name);
    void Update(float dt);
    void RenderLayer(int layer);
    void StopAll();
    // Stops the active effects, deletes every effect and empties every list.
    void Clear();

    const std::list<CSceneEffect*>& Active() const { return active_; }
    const std::list<CSceneEffect*>& Stopped() const { return stopped_; }
    ResourceManager* Resources() { return resources_.get(); }

private:
    void ReadEffect(const pugi::xml_node& node);

    bool loaded_ = false;
    std::unique_ptr<ResourceManager> resources_;
    std::map<std::string, int> effectTypes_;
    std::map<std::string, int> renderLayers_;
    std::map<std::string, std::unique_ptr<CSceneEffect>> effects_;
    std::list<CSceneEffect*> active_;
    std::list<CSceneEffect*> stopped_;
    std::list<CSceneEffect*> pendingRemoval_;
    SceneEffectHooks hooks_;
    // How the list file is read: as every game list, the plain file through the case-folding
    // resolver, else the packs.
    std::function<bool(const std::string& path, std::string* bytes)> readFile_;
};

// The program's one scene-effect manager.
CSceneEffectManager& GetSceneEffectManager();
