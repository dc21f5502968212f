// The piece-placing puzzle (type 19) and the base of the games that carry pieces the same way: the
// player carries each piece ("mutex" 0) to its "need_position", in turn mode turning it by quarter
// turns first; a right drop snaps it home, a wrong one glides it back at "coeff_swap". An idle
// player may see a misplaced piece sparkle. The state is every sprite's position.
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
