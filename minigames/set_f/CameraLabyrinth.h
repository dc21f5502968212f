// The camera sent along chosen routes (type 263). The camera (sprite 1) starts each level on item
// level - 1 of its "Points". Route buttons ("mutex" 200, looks 1 plain, 2 pointed, 3 clicked) name in
// their "vector_int" the route sprite of each level, whose "Points" the camera then follows at its
// "speed" / 10; pointing at a button in the choice fades its preview ("mutex" 300) in at "step" alpha
// a second. Blinkers ("mutex" 400) show their next image every "speed" seconds and toggle their
// "parent" at "need_state" and at the wrap; a visible obstacle ("mutex" 500) touching the camera
// starts the level again. A sprite shows in the level of its "paint" (0: every level). The route's
// end starts the next level; after "max_count" levels the game is solved. State: the level.
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CCameraLabyrinth : public SetFGame {
public:
    static constexpr int kPhaseChoose = 0, kPhaseMoving = 3, kPhaseNextPoint = 5, kPhaseSolved = 10;
    static constexpr int kCameraId = 1;
    static constexpr int kButtonMutex = 200, kPreviewMutex = 300, kBlinkerMutex = 400, kObstacleMutex = 500;
    static constexpr float kFullAlpha = 255.0f;
    // A camera of no speed moves at speed 10 (speed 1 of the glide).
    static constexpr float kDefaultSpeed = 10.0f;

    CCameraLabyrinth();
    ~CCameraLabyrinth() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    void StartLevel();
    // The route sprite the button names for the current level; null when none.
    TSpriteStates* RouteOf(const TSpriteStates& button);

    TSpriteStates* m_pCamera = nullptr;
    TSpriteStates* m_pRoute = nullptr;
    Sprite* m_pCameraImage = nullptr;
    int m_nLevel = 1;

private:
    void StepTimedSprites(float dt);
    void StepHoverButtons(TSpriteStates* hovered);
    void StepCamera(float dt);
    bool CameraTouchesObstacle();
    static void ShowPreview(TSpriteStates* preview, bool shown);
};
