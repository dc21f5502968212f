// The tray puzzle a hidden-object scene may swap for its search (types 64 and 641): pieces dealt in
// random order into a scrolling two-column tray are carried onto the picture; every full batch of
// placed pieces finds one object of the scene that names this game as its helper.
// Data keys of CHelperPuzzle:
//   the keys "type_no_demo" and "words" of CStrangePuzzleGame (minigames/bases/StrangePuzzleGame.h), and:
//     "points": list of x,y points; default empty: 0 the tray's corner, 1 its width and height (with at least 2
//     points); 2 the first cell of column 1, 3 its cell size, 4 and 5 the same for column 2 (with at least 6); 6 the
//     help button's place (with 7).
//     "step": number, the scale of the pieces in the tray; default 0 (taken as 0.9).
//     "max_count": whole number, the pieces of a batch that finds one object; default 0 (taken as 4).
//     "border_spt": sprite name drawn over the tray; default none.
//     "border_local_position": x,y point from the field origin, its place; default 0,0.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the help button "ButtonHelperGameHelp" is shown.
//   each piece ("mutex" 0; in the tray only with a "States" picture):
//     "position": x,y point, where it stands on the picture once placed; default 0,0.
//     "need_position": x,y point, its target; required.
//     "min_length": number, units: a drop nearer its target snaps it; default 0.
//     "speed": number, its glide in the skip (1 = 333 units a second); default 1.
//     "user_sound1", "user_sound2", "user_sound3": sound names of a right drop, a wrong drop, the pick-up; default
//     none.
//     "States": sprite names; required: looks 1 normal, 2 hovered.
//   other sprites:
//     "mutex": whole number, the role; required: 1 to 4 the batch lamps (lamp i lit while i pieces of the batch are
//     placed), 42 a frame drawn first, 400 and 500 scroll arrows (a slot on and back), any other above 0 hovered
//     only.
//     "press_sound": sound name; default none.
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <cstdint>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/bases/StrangePuzzleGame.h"

class CBaseGui;
class CFindObject;
class Sprite;

struct TTraySlot {
    static constexpr int kStill = 0, kGlidingBack = 1, kMovingUp = 2, kScrolling = 3;
    int index = 0;
    float x = 0.0f, y = 0.0f;
    float targetY = 0.0f;
    engVector piecePoint;
    float width = 0.0f, height = 0.0f;
    TSpriteStates* piece = nullptr;
    int state = kStill;
};

class CHelperPuzzle : public CStrangePuzzleGame {
public:
    static constexpr int kLookPlaced = 3, kLookCarried = 2;
    static constexpr int kFrameMutex = 42, kArrowOnMutex = 400, kArrowBackMutex = 500;
    static constexpr float kGlideBackSpeed = 10.0f, kMoveUpSpeed = 3.0f, kScrollSpeed = 600.0f;
    static constexpr float kLampsOutAfter = 1.0f;

    ~CHelperPuzzle() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderAfterGui(int unused) override;
    void Reset() override;
    bool Skip() override;
    bool IsSolved() override;
    // The input step's looks: a tray piece under the pointer is over (1), pressed (2) on a release
    // over it; a pressed piece, once its fade has ended and the button was let go after its pick-up,
    // is judged on the next press (at once when it is no longer carried): placed (3) when it lies in
    // place, else back to 0. OnSpritePressed then counts it or sends it home.
    void StepSpriteLook(TSpriteStates& sprite, int index, bool down, bool click, const engVector& pointer,
                        float dt) override;
    void OnSpritePressed(int index) override;
    // Only a pointer inside the tray hits a record.
    bool IsSpriteHittable(TSpriteStates* sprite) override;
    // Lamps and the frame are noted for RenderSpecialSprites and left out; any other record is drawn
    // by the base only in a look other than 0, 1 and 2 (so of the pieces, the placed ones).
    bool IsSpriteIndexDrawn(int index) override;

    void BuildTray();
    void SyncWithMainGame();
    bool IsPointInTray(const engVector& point) const;
    void ScrollTrayDown();
    void ScrollTrayUp();
    // A piece of a slot put down on its target: counted, the batch checked, the tray closed up.
    void PlaceSlotPiece(size_t slot);
    TTraySlot* SlotOf(const TSpriteStates* piece);
    // The sprite's mask (else its current picture) under the point, the offset corrected for the tray
    // scale as the picture is drawn; false without a picture.
    virtual bool HitTestSpecialSprite(const engVector& point, const TSpriteStates& sprite) const;
    // The last record with a positive "mutex" that the point hits; null when none.
    TSpriteStates* PickSpecialSpriteAt(const engVector& point);
    int BatchSize() const { return words.max_count > 0 ? words.max_count : 4; }
    float TrayScale() const { return words.step != 0.0f ? words.step : 0.9f; }

    int m_rcTray[4] = {0, 0, 1000, 1000};
    engVector m_vColumn1Pos{10.0f, 10.0f}, m_vColumn1Cell{150.0f, 150.0f};
    engVector m_vColumn2Pos{125.0f, 125.0f}, m_vColumn2Cell{150.0f, 150.0f};
    std::vector<TTraySlot> m_vTray;
    int m_nScrollIndex = -1;
    int m_nPlacedTotal = 0;
    int m_nBatchCount = 0;
    float m_fBatchTimer = 0.0f;
    int m_nReturningSlots = 0;
    bool m_bScrollReady = true;
    bool m_bReleasedSinceGrab = false;
    CBaseGui* m_pArrowUpButton = nullptr;
    CBaseGui* m_pArrowDownButton = nullptr;
    CBaseGui* m_pHelpButton = nullptr;
    TSpriteStates* m_pSprite400 = nullptr;
    TSpriteStates* m_pSprite500 = nullptr;
    Sprite* m_pBorderSprite = nullptr;
    TSpriteStates* m_pHoverSpecialSpt = nullptr;
    // Indexes of the frame (42) and lamp (1 to 4) records the last base render met; -1 none.
    int m_nFrameSprite = -1;
    int m_nLampSprite[4] = {-1, -1, -1, -1};
    CFindObject* m_pLinkedGame = nullptr;

private:
    void StepPointer(float dt);
    void StepIdle(const engVector& pointer, TSpriteStates* special);
    void JudgePressedPiece(TSpriteStates& sprite, int index, bool held, float dt);
    void StepCarry(const engVector& pointer, bool held);
    void StepSolving(float dt);
    void UpdateTraySlot(TTraySlot& slot, float dt);
    void ScrollTrayBy(float d);
    void SetPiecePoint(TTraySlot& slot);
    void RenderTray();
    void RenderTrayPiece(const TSpriteStates& piece);
    void RenderSpecialSprites();
    void RenderCarriedPiece();
    // Developer display: the carried piece's finished picture on its target.
    void RenderCarriedTarget(const TSpriteStates& piece, uint32_t colour);
    void HookButton(CBaseGui* button, void (*callback)(uintptr_t, uintptr_t));
};
