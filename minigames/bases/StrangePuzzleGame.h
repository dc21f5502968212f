// The piece-placing puzzle (type 19) and the base of the games that carry pieces the same way: the
// player carries each piece ("mutex" 0) to its "need_position", in turn mode turning it by quarter
// turns first; a right drop snaps it home, a wrong one glides it back at "coeff_swap". An idle
// player may see a misplaced piece sparkle. The state is every sprite's position.
// Data keys of CStrangePuzzleGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: the turn mode, a click on a piece where it lies turns it a
//     quarter turn (it must stand unturned to go home).
//     "words": text; default empty (a release drops the carried piece). Not empty: a press drops it.
//     "coeff_swap": number, 1 = 333 pixels a second; default 0 (it stays where dropped). The speed of a
//     wrongly dropped piece gliding back.
//     "pause_time": number, the same unit; default 0. The pieces' speed in the skip.
//     "show_skip": flag 0/1; default 0 (a skip ends at once). Set: the skip plays the solving animation.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: a misplaced piece sparkles after 3 s idle.
//     "particle_effect_time": number, seconds; default 0. How long each piece's effect plays.
//     "mask_boiler": text; default empty. Not empty: the sprites' first images' names are drawn.
//   each sprite record ("mutex" 0 a piece; any other value scenery, never picked up):
//     "position": x,y point; default 0,0. The piece's start.
//     "need_position": x,y point; required: its target; every piece home solves the game.
//     "min_length": number, pixels; default 0. A piece lies home at most this far from its target.
//     "rotate": number, radians; default 0. Its start angle.
//     "check_angle": number; default 0. 1: the piece is never turned.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 home.
//     "States_Press": sprite names; default none. The look while carried.
//     "States_Finished": sprite names; required (at least one) for a right drop to be possible.
//     "mask_spt", "mask2_spt": sprite names; default none. The masks of the right-drop test.
//     "particle_fx", "particle_fx_highlight": particle names; default none. A right drop, and the idle
//     hint (placed by "particle_fx_delta" and "particle_fx_highlight_delta", x,y, default 0,0).
//     "user_sound1", "user_sound2", "user_sound3", "user_sound_rotate": sound names; default none. A right
//     drop, a wrong drop, a pick-up, a quarter turn.
//     "cursor": cursor name; default none. Shown over the piece.
//   Worked example: tests/minigames/harness/fixtures/BaseFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "game/minigames/TemplateMiniGame.h"

class CStrangePuzzleGame : public CTemplateMiniGame {
public:
    // m_nDragState: idle, carrying, returning to the pick-up point, the skip's solving animation.
    static constexpr int kIdle = 0, kCarrying = 1, kReturning = 3, kSolving = 4;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePlaced = 3;
    static constexpr float kQuarterTurn = 1.57f;
    static constexpr float kIdleHintDelay = 3.0f;

    CStrangePuzzleGame();
    ~CStrangePuzzleGame() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool IsSolved() override;
    bool IsSpriteAccepted(int index) override { return IsPieceInPlace(index); }
    bool IsSpriteDrawn(TSpriteStates* sprite) override { return sprite != m_pNeedSpt; }

    // Within "min_length" of its "need_position" and unturned (|angle| below 0.01).
    static bool IsInPlace(const TSpriteStates& sprite);
    bool IsPieceInPlace(int index);
    // The last piece under the screen point, tested in its own turned frame; a piece lying exactly on
    // its target unturned is passed over. Null when none.
    TSpriteStates* PickPieceAt(const engVector& point);
    void ShowPlacedPieces();
    void UpdateIdleHint(float dt);
    // The hint sparkle's timer runs down; once below 0 both hint emitters stop (particles living out).
    void StepHintEffects(float dt);

    engVector m_vLastMouse;
    engVector m_vEffectPos1;
    engVector m_vEffectPos2;
    bool m_bIdleTimerOn = false;
    float m_fIdleTime = 0.0f;
    float m_fIdleHintDelay = kIdleHintDelay;
    TSpriteStates* m_pHoverSpt = nullptr;
    int m_nDragState = kIdle;
    engVector m_vPickPos;
    std::vector<TSpriteStates> m_vInitialSprites;

private:
    void StepCarry(const engVector& pointer, bool held, bool wentDown, bool wentUp);
    // Turn mode: a piece put down where it was picked up turns a quarter instead; true when it did.
    bool TryQuarterTurn();
    bool IsRightDrop(const TSpriteStates& piece) const;
    void Drop();
    void StepReturn(float dt);
    void StepSolving(float dt);
    void RenderCarriedPiece();
    void RenderImageNames();
    bool m_bSkipSpeedNoted = false;
};
