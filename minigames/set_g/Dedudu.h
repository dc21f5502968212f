// The ball-chain shooter (type 209): chains of balls ("mutex" 10 kinds) roll along the curved paths
// of "strings" toward their ends; the gun ("mutex" 1) turns with the pointer and shoots the loaded
// ball (a "mutex" 20 kind, else a chain kind); a shot that touches a chain ball joins the chain and
// a run of three or more of one kind vanishes, scores its "brush" and lets the front part roll back
// to close the gap. Without "CheckButtonNeed" a computer opponent shoots after each player's shot
// and scores on the second bar. A ball at a path's end loses; "max_count" points win. The game
// keeps no state of its own.
// Keys (missing: none, 0 or off): "strings", "ints" (ball limits, 0 none), "max_count", "coeff_swap"
// (chain speed), "pause_time" (free-fire cool-down), "max_time_limit" (wall
// radius), "points" (wall pairs), "CheckButtonNeed" (no opponent), "type_no_demo" (free fire),
// "show_skip", "hide_hint" (bars fill left to right), "random_objects" (drawing order),
// "arroy_pos" + "trap_anim" (score text), "fire_anim" (loss dialog), "back_translate_3/4/5",
// "user_sound1", "sound_lose", "fire_position"/"back_fx_up_pos" (reserved zone), "back_fx_pos"
// (the play area in the mini window); the gun's "min_length" (shot speed), "icon_position"
// (muzzle), "accept_good_state" (loaded ball hidden), "user_sound1/2/3"; a kind's "paint",
// "brush" (score) and "min_length" (radius for the opponent's line of fire).
// Data keys of DEdudu:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "strings": list of texts; required: one a path, its control points "x,y|x,y|..." (spaces left out).
//     "ints": list of whole numbers, one a path; default none (0: no limit). The most balls on the path.
//     "max_count": whole number; default 0 (the first ball a match removes wins). The score that wins; the
//     full length of the bars.
//     "coeff_swap": number, units a second along the path; default 0. The chains' speed (below 0: they roll
//     back).
//     "points": list of x,y points; default none. The walls: points 0-1, 2-3, ... each a segment.
//     "max_time_limit": number, pixels; default 0. The radius with which a flying ball meets a wall.
//     "CheckButtonNeed": flag 0/1; default 0. Set: no opponent; the player shoots again.
//     "type_no_demo": flag 0/1; default 0. Set: free fire, a shot every "pause_time" seconds (default 0).
//     "show_skip": flag 0/1; default 0. Set: the skip solves at full score.
//     "hide_hint": flag 0/1; default 0. Set: the score bars fill left to right, else bottom up.
//     "random_objects": list of whole numbers; default none (the list order of the sprites). The drawing
//     order: 0 the chains, 1 the gun, 2 the overlay, 3 the loaded ball, 4 the flying balls, 5 and 6 the
//     bars, any other the first sprite of that "mutex".
//     "arroy_pos": x,y point; default 0,0. Where the player's score is written.
//     "trap_anim": font name; default none (no score text).
//     "fire_anim": dialog name (interface layout 2); default none. The loss dialog.
//     "back_translate_3": sound name; default none. Each ball a match removes.
//     "back_translate_4": sound name; default none. A shot joins a chain; the opponent reaches the score.
//     "back_translate_5": sound name; default none. Looped while the game plays.
//     "user_sound1": sound name; default none. A shot hits a chain.
//     "sound_lose": sound name; default none. A shot leaves the area.
//     "fire_position", "back_fx_up_pos": x,y points; default 0,0. Corners of the zone that counts as the
//     interface.
//     "back_fx_pos": x,y point (width, height); default 0,0. The play area in the mini window.
//   the gun ("mutex" 1):
//     "min_length": number, pixels a second; required (0: a shot is lost at once, with one log line). The
//     shot's speed (below 0: the shot flies back from the muzzle).
//     "icon_position": x,y point from its place, unturned; default 0,0. The muzzle.
//     "accept_good_state": flag 0/1; default 0. Set: the loaded ball is not drawn.
//     "States": sprite names; required: image k the loaded kind "paint" k.
//     "user_sound1": sound name; default none. Turning. "user_sound2", "user_sound3": a shot.
//   the overlay ("mutex" 2, drawn last at the muzzle, turned with the gun):
//     "States": sprite names; default none.
//   the score bars ("mutex" 100 the player's, 101 the opponent's):
//     "States": sprite names; required: the bar's picture, cut to the score.
//   each chain ball kind ("mutex" 10; the first of each "paint"):
//     "paint": whole number; required: the kind.
//     "brush": whole number; default 0. The score of a removed ball.
//     "min_length": number, pixels; default 0. Its radius for the opponent's line of fire.
//   each shot ball kind ("mutex" 20; a shot becomes the chain kind of its "paint"):
//     "paint": whole number; required: the kind.
//   Worked example: demo/generator/greenhouse_ball_chain.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "core/Spline.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBaseGui;

class DEdudu : public SetTemplateGame {
public:
    // The turn states.
    static constexpr int kPlayerTurn = 0, kOpponentChooses = 1, kOpponentFires = 2, kPlayerShotResolving = 3,
                         kOpponentShotResolving = 9, kSolved = 10;
    static constexpr int kGunMutex = 1, kOverlayMutex = 2, kChainKindMutex = 10, kShotKindMutex = 20,
                         kPlayerBarMutex = 100, kOpponentBarMutex = 101;
    static constexpr float kFinishSeconds = 1.5f;
    static constexpr float kInsertCheckSeconds = 0.4f;
    // Bounds against absurd data, far above the few paths of some hundred balls a game of this kind
    // lays: the paths laid, the control points of a path, and the balls on all paths together (kinds
    // without pictures never touch, so a ball would enter every frame and the chains would grow
    // without end). The rest is left out, with one log line.
    static constexpr size_t kMostPaths = 256, kMostPathPoints = 4096, kMostBalls = 4096;
    static constexpr int kOpponentTries = 20;

    // A ball on a path, or a shot in flight (no path).
    struct Ball : CRSplineMoveable {
        Ball() : CRSplineMoveable(nullptr) {}
        TSpriteStates* kind = nullptr;
        float x = 0.0f, y = 0.0f;
        engVector direction;
        float speed = 1.0f;
    };
    struct BallGroup {
        static constexpr int kForward = 0, kRetreating = 1;
        int state = kForward;
        // From the rearmost ball (nearest the path's start) to the foremost.
        std::list<Ball> balls;
    };
    struct Path {
        CRSpline spline;
        // From the group nearest the start to the one nearest the end.
        std::list<BallGroup> groups;
        int limit = 0;
        Ball* pending = nullptr;
        float matchTimer = 0.0f;
        size_t BallCount() const;
    };

    DEdudu();
    ~DEdudu() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    bool IsCursorOverGui() override;
    bool KeepsOpenOnClick() override;
    bool LoadState(const char* text) override;
    std::optional<std::string> SaveState() override;

    // ---- the steps a variant replaces ----
    virtual bool SpawnBall(float dt, Path& path);
    virtual void InsertShotBall(Ball& shot, Path& path, BallGroup& group, Ball& hit);
    virtual void AimGun(float dt);
    virtual void FireBall();
    virtual void UpdateFlyingBalls(float dt);
    virtual void CheckMatch(Path& path);

    // ---- the chains ----
    void UpdateChains(float dt);
    void RemoveEmptyGroups(Path& path);
    TSpriteStates* FindChainKindByPaint(int paint);
    // The paths of "strings" (each "x,y" points joined by "|", white space dropped) with the limits of
    // "ints".
    void BuildPaths();
    bool IsChainBusy() const;

    // ---- the gun, the shots and the opponent ----
    void AimGunAt(const engVector& screenPoint);
    engVector MuzzlePoint() const;
    bool ChooseOpponentTarget();
    TSpriteStates* RandomChainKind();
    TSpriteStates* RandomShotKind();
    bool IsLineOfFireClear(const Ball* ball) const;
    bool BallsTouch(const Ball& a, const Ball& b) const;
    static void OnLossDialogMessage(uintptr_t sender, uintptr_t game);

    // The balls on all paths together.
    size_t BallCount() const;
    // Whether one more ball may enter the paths (below kMostBalls; the first time not, one log line).
    bool RoomForBall();
    // The play area a shot leaves (screen coordinates): the mini window's, else the whole window.
    void ShotArea(float& left, float& top, float& right, float& bottom) const;
    // Adds to the player's score; at "max_count" the game is solved.
    void ScoreForPlayer(float points);

    engVector m_vLastMouse;
    TSpriteStates* m_pOverlay = nullptr;
    TSpriteStates* m_pGunSpt = nullptr;
    TSpriteStates* m_pPlayerBar = nullptr;
    TSpriteStates* m_pOpponentBar = nullptr;
    TSpriteStates* m_pLoadedKind = nullptr;
    std::map<int, TSpriteStates*> m_mChainKinds;
    std::map<int, TSpriteStates*> m_mShotKinds;
    std::vector<std::unique_ptr<Path>> m_vPaths;
    std::vector<std::unique_ptr<Ball>> m_vFlying;
    engVector m_vOpponentTarget;
    SoundChannelHandle m_BackSound;
    float m_fPlayerScore = 0.0f;
    float m_fOpponentScore = 0.0f;
    bool m_bLost = false;
    float m_fCoolDown = 0.0f;
    float m_fFinishClock = 0.0f;
    BitmapFont* m_pScoreFont = nullptr;
    CBaseGui* m_pLossDialog = nullptr;

protected:
    // The player's score as a whole number with the font at "arroy_pos".
    void RenderScoreText(BitmapFont* font);

private:
    void StepBall(Ball& ball, float speed, float dt);
    void StepForwardGroup(Path& path, BallGroup& group, float dt);
    void StepRetreatingGroup(Path& path, std::list<BallGroup>::iterator group, float dt);
    void AfterShotResolved();
    void RenderBalls();
    void RenderFlyingBalls();
    void RenderLoadedBall();
    void RenderGunOverlay();
    void RenderBar(TSpriteStates* bar, float score);
    void RenderInOrder();
    void RenderDefaultOrder();
};
