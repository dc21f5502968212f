// A gun aimed by two sliding runners (type 334): a horizontal runner slides along its band and the
// gun follows it sideways until a click in the field; then a vertical runner moves the gun up and
// down until a second click fires at the gun's point. A hit on a plain target wins; in the
// target-list variant every listed target must be hit within the shots. A miss plays a movie, then
// the lose dialog (or a fresh start). The skip glides the gun onto each remaining target. Groups
// "runners", "gun", "Display", "Skip", "LoseDialog"; "params2" gives the targets.
// Data keys of CDarts_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "runners":
//     "value", "value2": object names (in "puzzle_objects"); required (else the game is inert): the
//     horizontal and the vertical runner, placed at "vec_val1" and "vec_val2" (x,y, their homes).
//     "points": four x,y points; required: the horizontal band from point 0 to 1, the vertical from 2 to 3.
//     "value3": text; default towards larger x. "left" (exactly): the horizontal runner starts leftwards.
//     "value4": text; default downwards. "up" (exactly): the vertical runner starts upwards.
//     "vec_val3": x,y point, pixels a second; default 0,0. x the horizontal, y the vertical runner's speed.
//     "vec_val4": x,y point, pixels; default 0,0. The gun's travel over the whole horizontal (x) and
//     vertical (y) band.
//   the behaviour file, "params", group "gun":
//     "value": object name (in "puzzle_objects"); required (else inert): the gun, at "vec_val1" (x,y).
//     "value2": object name (in "puzzle_objects"); default none. Moved with the gun.
//     "value4": movie name; default none. Played on a miss, before the lose dialog.
//     "value5": text; default empty. Not empty: a red dot marks the gun's point.
//   the behaviour file, "params2", group "target" (the target-list variant):
//     "actions": list of object names (in "puzzle_objects"); default none (any target of "params2" wins).
//     All must be hit within the shots.
//     "points": x,y points, one a target; default its own place.
//   the behaviour file, "params2", every other group:
//     "value": object name (in "puzzle_objects"); default none. A plain target; a hit on one wins.
//   the behaviour file, "params", group "Display":
//     "value": whole number; default 0. The shots (target-list variant).
//     "value2": font name; default none (no counter). The shot counter, centred at "vec_val1" (x,y), scaled
//     by "value3" (a number) when given.
//   the behaviour file, "params", group "Skip":
//     "value": text; default empty (the skip changes nothing). Not empty: the gun glides onto each target.
//     "value2": number, the glide's speed (1 = 333 pixels a second); default 0.
//   the behaviour file, "params", group "LoseDialog":
//     "value": dialog name of the game screen's layout; default none (a miss restarts at once).
//   the game's parameters ("Game_Params"):
//     "pos_anim_hint": x,y point; required: the field's width and height from the game's place; clicks
//     outside it do nothing.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class Font;
class CBaseGui;
class CMoviePlayer;

class CDarts_2 : public SetMiniGame {
public:
    // Phases: 0 horizontal runner, 3 vertical runner, 4 miss movie, 2/11/8 the skip, 9 inert.
    static constexpr int kHorizontal = 0, kVertical = 3, kMissMovie = 4, kSkipNext = 2, kSkipVertical = 11,
                         kSkipHorizontal = 8, kInert = 9;
    static constexpr uint32_t kDotColour = 0xFFFF0000u;

    struct SlidingRunner {
        std::string direction;
        float speed = 0.0f;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        CWorldObject* object = nullptr;
        engVector home;
    };

    ~CDarts_2() override;
    void InitGame() override;
    void InitGameAgain() override { InitGame(); }
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    // One step of both runners; the change (dh, dv) of each.
    engVector StepRunners(float dt);
    // Whether the point lies in the field (edges included): the window's corner and the size of
    // "pos_anim_hint".
    bool InField(const engVector& point) const;
    void Win();
    void JudgeShot();

    CWorldObject* gun = nullptr;
    CWorldObject* gun2 = nullptr;
    std::unique_ptr<SlidingRunner> horizontal, vertical;
    TParam runners, gunParam, displayParam, skipParam, loseParams;
    std::vector<TParam> targets;
    CMoviePlayer* missMovie = nullptr;
    std::vector<std::string> remaining;
    bool targetList = false;
    Font* font = nullptr;
    int shotsLeft = -1;
    CWorldObject* skipTarget = nullptr;
    CBaseGui* loseDialogControl = nullptr;

private:
    void DestroyMissMovie();
    void MoveGun(float x, float y);
    // The gun's place the runners move from: its home while at (0, 0) or left of the band.
    engVector GunStart() const;
    void SkipStep(float dt);
    void ClipToField() const;
};
