// The world editor's level panel: loads the levels of the world list one after another (their
// resources, scene file, background and help), runs and stops the edited level with "ButtonGo" and
// "ButtonStop", plays the animated transition back to the level, counts the score up and leads
// through "exit_splash" to the next level or back to the main menu. Controls are those of layout 0.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class CBaseGui;
class CSpriteSwarm;
class ResourceManager;
class Sprite;
struct WorldLevel;

class GameScenePanel {
public:
    enum PanelState { kIdle = 0, kTransition = 1, kEndCountdown = 2, kScoreCount = 3 };
    static constexpr float kArrowTime = 3.0f;      // seconds the arrows show after a load
    static constexpr float kEndCountdownTime = 0.5f;  // seconds
    static constexpr float kTransitionSpeed = 400.0f;
    static constexpr float kScoreSpeed = 30000.0f;

    // One step of the transition: what it draws.
    struct SpriteRecord {
        Sprite* sprite = nullptr;
        float texRect[4] = {0, 0, 0, 0};  // x, y, w, h
        engVector position;
        float rotation = 0, hscale = 1, vscale = 1;
        uint32_t colour = 0xFFFFFFFF;
    };
    struct FrameAnimationRecord {
        std::string name;
        int frame = 0;
        bool positioned = false;
        engVector position;
    };
    struct SwarmRecord {
        std::shared_ptr<CSpriteSwarm> swarm;
        engVector position;
    };
    struct ArrowRecord {
        bool hidden = false;
        engVector point;
    };

    GameScenePanel();
    ~GameScenePanel();
    GameScenePanel(const GameScenePanel&) = delete;
    GameScenePanel& operator=(const GameScenePanel&) = delete;

    // The scene's resources (the default background, the arrow sprite).
    void SetResources(ResourceManager* resources) { sceneResources_ = resources; }
    // The text controls, the first level, the group-level list and the "exit_splash" listeners.
    void Init();
    // "button_promting", "ButtonHelp", "ButtonRefresh", "ButtonGo" and "ButtonStop".
    void WireButtons();
    void LoadLevel(WorldLevel* level, bool showHelp, bool reload, bool fromProfile);
    void Update(float dt);
    void Render();
    void EndLevel();
    void NextLevel();
    // "ButtonGo", "ButtonStop", and the help text shown or hidden.
    void Run();
    void Stop();
    void SetHelp(bool on);
    // Lets go of the level's resources.
    void Release();
    // The editor list "list_comp" of the scene's layout: every item, or the selected one, made
    // active (or not); its selection cleared.
    static void ActivateAllEditorItems();
    static void SetSelectedEditorItemActive(bool active);
    static void ClearEditorSelection();

    int State() const { return state_; }
    void SetState(int state) { state_ = state; }
    bool Running() const { return running_; }
    void SetLevelPassed(bool passed) { levelPassed_ = passed; }
    bool LevelPassed() const { return levelPassed_; }
    float EndCountdown() const { return endCountdown_; }
    bool HelpOn() const { return helpOn_; }
    ResourceManager* LevelResources() const { return levelResources_.get(); }
    const std::vector<const WorldLevel*>& GroupLevels() const { return groupLevels_; }

    // The transition's display lists (one inner list per step) and the arrows; filled by the editor.
    std::vector<std::vector<SpriteRecord>> transitionSprites;
    std::vector<std::vector<FrameAnimationRecord>> transitionAnimations;
    std::vector<std::vector<SwarmRecord>> transitionSwarms;
    std::vector<ArrowRecord> arrows;

private:
    void ClearDisplayLists();
    void RestartTransition();
    void RebuildGroupLevels();
    // "left_time": the relax-mode word for a relax-mode profile, else the current level's time left.
    void ShowLeftTime();
    // "left_time": "Time" and the current level's time left as hours:minutes:seconds.
    void ShowTimeLeft();
    void RenderArrows();
    void RenderTransitionStep(int step);
    void SetBackground(const WorldLevel& level);

    ResourceManager* sceneResources_ = nullptr;
    // Run-time.
    int arrowDirection_ = 0;  // 0 toward -7, 1 toward 7
    float arrowOffset_ = 0;   // -7..7
    CBaseGui* leftTime_ = nullptr;
    CBaseGui* score_ = nullptr;
    CBaseGui* levelText_ = nullptr;
    bool levelPassed_ = false;
    float endCountdown_ = 0;
    float arrowTimer_ = 0;
    bool running_ = false;
    bool helpOn_ = false;
    int state_ = kIdle;
    float transitionValue_ = -1;
    int transitionIndex_ = -1;
    std::unique_ptr<ResourceManager> levelResources_;
    std::vector<const WorldLevel*> groupLevels_;
    float displayedScore_ = 0;
    const WorldLevel* previousLevel_ = nullptr;
};
