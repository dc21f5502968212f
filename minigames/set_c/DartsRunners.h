// A gun aimed by two sliding runners (type 334): a horizontal runner slides along its band and the
// gun follows it sideways until a click in the field; then a vertical runner moves the gun up and
// down until a second click fires at the gun's point. A hit on a plain target wins; in the
// target-list variant every listed target must be hit within the shots. A miss plays a movie, then
// the lose dialog (or a fresh start). The skip glides the gun onto each remaining target. Groups
// "runners", "gun", "Display", "Skip", "LoseDialog"; "params2" gives the targets.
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
