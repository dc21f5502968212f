// The one scene switcher: owns the current scene, makes scenes of a requested kind (1 main menu,
// 2 world editor, 3 location, 4 splash between locations) through a kind -> creator table that the
// scenes fill in at start-up, and forwards the frame's update, render layers and device callbacks
// to the current scene. Switches are immediate or deferred to the next frames, so that a scene
// never destroys itself while it runs.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

class CBaseScene;
class CGameControlCenter;

// The script and decor lists a scene kind is made from; empty names mean "none".
struct SceneKindFiles {
    std::string script, animations, particles, movies;
};
// The files of kinds 1-4; null for any other kind.
const SceneKindFiles* FindSceneKindFiles(int kind);

constexpr int kMainMenuSceneKind = 1;
constexpr int kHidingObjectsSceneKind = 3;
constexpr int kSplashSceneKind = 4;

class CSceneManager {
public:
    enum SwitchState { kSwitchIdle = 0, kSwitchCreate = 1, kSwitchWaiting = 2 };
    using Creator = std::function<std::unique_ptr<CBaseScene>()>;

    // What the manager needs of the program around it (filled by the shell at start-up).
    struct Hooks {
        std::function<void()> toggleDebugInfo;  // F10 in cheat mode
        std::function<void()> stopProgram;      // the main menu could not be made during the run
    };

    CSceneManager();
    ~CSceneManager();

    // The creator of a kind (a null creator removes it); replaces an earlier one.
    void SetCreator(int kind, Creator creator);
    Hooks& GetHooks() { return hooks_; }

    // Records the kind and either creates it at once (answering the scene, or null) or leaves the
    // switch to the next updates (null).
    CBaseScene* RequestScene(int kind, bool immediate);
    void CreateScene();
    void Update(float dt);

    CGameControlCenter* GetGameControlCenter();
    CBaseScene* GetCurrentScene() const { return current_ ? current_.get() : creating_; }
    int GetCurrentKind() const { return currentKind_; }
    // Why the last scene that could not be made was not ("its scene script ... cannot be read"),
    // empty when every scene so far was made.
    const std::string& CreateProblem() const { return createProblem_; }

    void RenderBackgroundLayer();
    void RenderSceneLayer();
    void RenderFadeLayer();
    void RenderOverlayLayer();
    void RenderFrontLayer();
    void RenderGameLayer();
    void ReleaseScene();
    float UpdateBeforeStart(float dt);
    void RenderBeforeStart();
    void OnDeviceLost();
    void OnDeviceRestored();
    bool HasParallelGames();
    bool IsHintReady();

    // The location scene: a scene still inside its Create becomes the current one of its kind
    // (the manager owns it once Create returns; a failed Create drops it again).
    void AdoptCreatingScene(CBaseScene* scene, int kind);

private:
    void DropCurrentScene();
    void AfterFailedCreate(int kind, const std::string& script, const std::string& problem);
    void HandleDeveloperKeys();

    std::map<int, Creator> creators_;
    Hooks hooks_;
    std::unique_ptr<CBaseScene> current_;
    CBaseScene* creating_ = nullptr;  // adopted while its Create runs; not owned
    int currentKind_ = 0;
    int requestedKind_ = 0;
    int switchState_ = kSwitchIdle;
    float switchValue_ = 0;
    std::string createProblem_;
};

CSceneManager& GetSceneManager();
