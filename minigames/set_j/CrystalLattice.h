// The crystal lattice (type 84): a diamond of points with a crystal on each, joined to their lower
// neighbours by sticks the player opens or closes; after the start button and its movie, balls drop
// onto the apex one after another and roll along open sticks. In the number mode a ball must pass
// the crystals 1 to 7 in order, in the colour mode touch only its own colour; the last ball's end
// decides the run (won: state 4; lost: a new board and the dialog).
// Data keys of CRainbow:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "random_objects": list of texts "key|value"; required: the game's own settings: "start_point|x|y" the
//     apex; "width|w", "height|h" the lattice's column and row spacing (twice the step); "max_count|n" the
//     points along each side; "ball_start_speed|v", "ball_max_speed|v" (pixels a second), "ball_acceleration|a"
//     (pixels a second a second); "ball_reset_speed_on_point|0/1"; "sound_win|s", "sound_lose|s" the run's
//     sounds; "line_N|left,number,right|..." a fixed layout of row N (1 open, 0 closed, else left alone). Whole
//     numbers; an absent key keeps 0 or none.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the player may change crystals in the set-up.
//     "max_count": whole number; default 0. The top of the crystal cycle.
//     "fire_anim": movie name; default none. The start movie, at "fire_position" (x,y, default 0,0).
//     "CheckButtonNeed": flag 0/1; default 0. Set: the colour mode, else the number mode.
//     "bonus_matrix": list "a|b|c" of "mutex" values; default none (one ball, "mutex" 11). The balls.
//     "step": number, seconds; default 0 (read as 0.5). Between the starts of two balls (below 0: all at once).
//     "hide_hint": flag 0/1; default 0. Set: a failed ball releases the next at once.
//     "steam_def_anim": dialog name (interface layout 2); default none. Shown after a lost run.
//   each crystal ("mutex" 1 to 7 of those numbers; 8 never changed by the player):
//     "States": sprite names; required: image 1 normal, 2 lit.
//     "paint": whole number; default 0 (colourless). Its colour.
//     "user_sound1": sound name; default none. A ball arrives. "user_sound2": a ball rolls on from it.
//   the stick sprite (the first "mutex" 10; it serves every stick):
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "user_sound1": sound name; default none. A stick starts turning.
//   each ball sprite ("mutex" 11, or those of "bonus_matrix"):
//     "States": sprite names; required: its picture (its height places the ball).
//     "paint": whole number; default 0. Its colour (colour mode).
//     "move_sound": sound name; default none. While it rolls.
//   the start button (the first "mutex" 20):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 pressed.
//     "user_sound1": sound name; default none. Pressed.
//   each decoration ("mutex" 50, drawn last):
//     "States": sprite names; required: its picture.
//   Worked example: tests/minigames/harness/fixtures/CrystalLatticeFixture.cpp
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class CRainbow;
class IMoviePlayer;
struct TSpriteStates;

struct TRainbowStick {
    TSpriteStates* m_pStickSpt = nullptr;
    float x = 0.0f, y = 0.0f;
    float angle = 0.0f;
    float turn = 0.0f;
    int state = 0;  // 0 open, 1 closed, 2 turning to closed, 3 turning to open
    bool ballOn = false;
    bool hover = false;
};

struct TRainbowPoint {
    float x = 0.0f, y = 0.0f;
    TRainbowPoint* left = nullptr;
    TRainbowPoint* right = nullptr;
    TSpriteStates* m_pCrystalSpt = nullptr;
    bool lit = false;
    int number = 0;
    std::unique_ptr<TRainbowStick> leftStick, rightStick;
};

struct TRainbowRowCell {
    int left = 0, number = 0, right = 0;
};

struct TRainbowBall {
    CRainbow* game = nullptr;
    TRainbowPoint* point = nullptr;
    TSpriteStates* m_pBallSpt = nullptr;
    bool failed = false;
    int nextNumber = 1;
    engVector position, target, direction;
    float speed = 0.0f;
    float delay = 0.0f;
    int index = 0;
    bool stopped = false;

    void Launch();
    bool Move(float dt);
    bool OnPoint();
    void SetTarget(const engVector& at);
};

class CRainbow : public SetTemplateGame {
public:
    static constexpr int kStick = 10, kBall = 11, kStart = 20, kDecoration = 50, kFixedCrystal = 8;
    // mend: a bound far above any lattice a screen shows (128 rows make 16384 points): the points
    // grow with the square of the rows and each frame looks at every stick.
    static constexpr int kMostRows = 128;
    // Where a stuck ball falls to: the window's height, that of the design screen while none is set.
    static constexpr float kFallLine = 768.0f;

    ~CRainbow() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override { Restart(); }
    bool IsComplete() override { return IsSolved(); }
    bool IsFinished() override { return IsSolved(); }
    bool IsSolved() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    void ReadParams();
    void BuildBoard();
    void AssignCrystals();
    void ApplyRowLayouts();
    void Restart();
    void CreateBalls();
    void StepBalls(float dt);
    void UpdateSticks(float dt, const engVector& pointer, bool released);
    TRainbowStick* FindStickAt(const engVector& pointer);
    bool HitStick(TRainbowStick& stick, const engVector& pointer);
    void ToggleStick(TRainbowStick& stick);
    TRainbowPoint* FindPointAt(const engVector& at);
    TRainbowPoint* FindPointNear(const engVector& at);
    std::vector<std::vector<TRainbowPoint*>> CollectRows();
    bool ColourMode() const { return words.CheckButtonNeed; }

    engVector m_vStartPoint;
    float m_fWidth = 0.0f, m_fHeight = 0.0f;
    int m_nRowCount = 0;
    std::vector<std::unique_ptr<TRainbowPoint>> m_Points;
    TRainbowPoint* m_pApex = nullptr;
    int m_nState = 0;
    bool m_bFresh = true;
    TSpriteStates* m_pStartSpt = nullptr;
    IMoviePlayer* m_pStartMovie = nullptr;
    TSpriteStates* m_pIntersectedSpt = nullptr;
    TRainbowStick* m_pHoverStick = nullptr;
    std::vector<TRainbowBall> m_Balls;
    float m_fBallStartSpeed = 0.0f, m_fBallMaxSpeed = 0.0f, m_fBallAcceleration = 0.0f;
    int m_bResetSpeedOnPoint = 0;
    std::string m_srSoundWin, m_srSoundLose;
    std::map<int, std::vector<TRainbowRowCell>> m_RowLayouts;
    CBaseGui* m_pLoseDialog = nullptr;

private:
    void AddColumn(const engVector& start, const engVector& step, int count);
    std::unique_ptr<TRainbowStick> MakeStick(const TRainbowPoint& upper, const TRainbowPoint& lower, TSpriteStates* sprite);
    void StepSetUp(float dt);
    void EndRun(bool won);
    void RenderStick(const TRainbowStick& stick, uint32_t colour) const;
};
