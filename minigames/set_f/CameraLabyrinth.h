// The camera sent along chosen routes (type 263). The camera (sprite 1) starts each level on item
// level - 1 of its "Points". Route buttons ("mutex" 200, looks 1 plain, 2 pointed, 3 clicked) name in
// their "vector_int" the route sprite of each level, whose "Points" the camera then follows at its
// "speed" / 10; pointing at a button in the choice fades its preview ("mutex" 300) in at "step" alpha
// a second. Blinkers ("mutex" 400) show their next image every "speed" seconds and toggle their
// "parent" at "need_state" and at the wrap; a visible obstacle ("mutex" 500) touching the camera
// starts the level again. A sprite shows in the level of its "paint" (0: every level). The route's
// end starts the next level; after "max_count" levels the game is solved. State: the level.
// Data keys of CCameraLabyrinth:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the levels; default 0 (won after the first route).
//     "step": number, alpha units (0 to 255) a second a route preview fades in; default 0 (it stays clear).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (1 is the camera).
//     "paint": whole number, the level the sprite shows in; default 0 (every level).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//   the camera ("id" 1), required:
//     "Points": list of x,y pairs, its start point in each level (level 1 first); default empty (it starts
//     where it stands).
//     "speed": number, the camera moves at "speed" / 10 (1 = 333 units a second); default 1 (0 or less reads
//     as 10, with a log line).
//     "mask_spt": picture name of its collision shape; default none (its image).
//   each route button ("mutex" 200); a release on it sends the camera along its route:
//     "vector_int": list of whole numbers, the "id" of its route in each level (level 1 first); required.
//     "cursor": cursor name shown over it; default none.
//     "States": images 1 normal, 2 under the pointer, 3 clicked; required.
//   each route ("mutex" 300, named by the buttons), hidden until previewed:
//     "Points": list of x,y pairs, the route the camera follows point by point; required. Its last point ends
//     the level.
//   each blinker ("mutex" 400), stepping through its images while visible:
//     "speed": number, seconds per image; default 1.
//     "need_state": whole number, the image at which it switches its "parent"; default 0. It switches it at
//     every wrap too.
//     "parent": whole number, the "id" of the sprite it shows and hides; default none.
//   each obstacle ("mutex" 500), which starts the level again when it touches the camera:
//     "mask_spt": picture name of its shape; default none (its image).
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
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
