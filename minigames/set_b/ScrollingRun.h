// Scrolling obstacle run (type 517): a field of obstacles scrolls down, each until it has travelled
// a set distance, while the player steers a runner toward the held pointer. A "mountain" only pushes
// the runner down; any other obstacle destroys the run; the goal wins; below the 820 line the run is
// lost. Named obstacles in view start their sounds, an indicator bar fills over time. Skip starts
// again and moves the runner along a stored route while the field scrolls four times as fast.
// Its state text keeps the run as it stands (the bar's fill, the runner's and every obstacle's
// place and look), so that a restored run goes on where it was left; a run already hit, won or
// replayed by the skip keeps nothing and starts again.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Sprite;

class CMadLaby : public SetMiniGame {
public:
    // Phases: 0 the run (and Skip's replay), 2 arrangement, 3 hit, 10 won.
    static constexpr int kRun = 0, kArrangement = 2, kHit = 3, kWon = 10;
    static constexpr float kBottomLine = 820.0f;
    static constexpr int kKeyDown100 = 49, kKeyUp100 = 50;

    ~CMadLaby() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

    // Moves every obstacle down by the distance (four times while Skip plays) short of its stop
    // point; whether any moved.
    bool Scroll(float distance);
    static bool IsOnScreen(CWorldObject* obstacle);
    static bool QuickOverlap(CWorldObject* runner, CWorldObject* obstacle);
    void PlayProximitySounds();
    void Lose();
    void Win();

    TParam addParams, soundParams, indicatorParams;
    std::vector<CWorldObject*> obstacles;
    CWorldObject* runner = nullptr;
    CWorldObject* goal = nullptr;
    bool hit = false;
    bool skipping = false;
    bool arranging = false;
    float fill = 0.0f;
    Sprite* barBack = nullptr;
    Sprite* barFill = nullptr;
    CBaseGui* dialog = nullptr;  // found once, kept across restarts

private:
    void Clear();
    void StepRun(const PointerFrame& pointer, float distance, float dt);
    void StepArrangement();
};
