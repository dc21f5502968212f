// Reels stopped on their numbers (type 124): an unseen runner ("mutex" 101-199) swings between its
// "min_height" and "max_height" and scrolls its reel picture (the sprite of "mutex" = its
// "sequence") with it; its value zones ("vector_int") light while it is inside them. A stop button
// (200, "sequence" its runner) stops or restarts its reel; with every reel stopped on its wanted
// value ("first_state") the game is won. Reels run from the start, also under dialogs.
// Data keys of CCatchNumber:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The game won.
//   each runner ("mutex" 101 to 199, not drawn):
//     "min_height", "max_height": numbers, the y limits it swings between; default 0.
//     "speed": number, its speed (1 = 333 units a second); default 1.
//     "sequence": whole number, the "mutex" of its reel picture; required (without it no reel scrolls).
//     "vector_int": list of whole numbers, the "mutex" of its value zones; default empty.
//     "first_state": whole number, its wanted value; default 0.
//   each value zone (listed by a runner):
//     "min_height", "max_height": numbers; default 0. The y range (lower bound included) where the runner shows its
//     value.
//     "first_state": whole number, the zone's value; default 0.
//     "States": sprite names; required: look 3 while the runner is inside it, else 1.
//   each stop button ("mutex" 200):
//     "sequence": whole number, the "mutex" of its runner; required.
//     "press_sound": sound name; default none. The button pressed.
//     "States": sprite names; required: look 3 while its reel is stopped.
//   Worked example: tests/minigames/harness/fixtures/SetILockFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CCatchNumber : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kFirstRunnerMutex = 101, kLastRunnerMutex = 199, kButtonMutex = 200;
    static constexpr int kImageNormal = 1, kImageOn = 3;
    static constexpr uint32_t kGateMs = 101;  // more than 100 ms

    ~CCatchNumber() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // No runner running, and each runner's first zone holding its y shows its wanted value.
    bool AllReelsRight();
    static bool IsRunner(const TSpriteStates& s) { return s.mutex >= kFirstRunnerMutex && s.mutex <= kLastRunnerMutex; }
    static bool InZone(const TSpriteStates& runner, const TSpriteStates& zone);

    TSpriteStates* m_pTopSprite = nullptr;  // drawn once more on top by the shared render (unused here)
    int m_nGameState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    void PressButton(TSpriteStates& button);
    void StepRunner(TSpriteStates& runner);
    void ScrollReel(TSpriteStates& runner);
};
