// The crane that moves racks and drops their pieces into slots (type 166): four buttons ("mutex" 7
// left, 8 right, 9 lower, 10 raise) move the crane (the first "mutex" 1000) a grid step of the
// current rack (the crane's "vector_int" by "mutex", in order) sideways, lower it to grab the rack
// and drop the piece hanging under it, or raise it. A dropped piece lands in its slot (the sprite
// whose "mutex" is the piece's "first_state") when close enough, else it returns. A rack whose
// pieces are all placed slides out and the next slides in; solved once the last has left. The
// state text holds the solved mark, every sprite's position and the rack's number.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameCombinationLock_6 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kMoving = 1, kChangingRacks = 5, kSolved = 10;
    static constexpr int kLowering = 1, kDropping = 4, kReturning = 5, kSideways = 11, kRisingAfterRack = 12;
    static constexpr int kCraneMutex = 1000, kLeftButton = 7, kRightButton = 8, kLowerButton = 9, kRaiseButton = 10;
    static constexpr float kPlacedX = 10000.0f, kPlacedY = -10000.0f;
    // The width a leaving rack must pass: the design's.
    static constexpr float kWindowWidth = 1024.0f;
    static constexpr float kNearLine = 10.0f;

    ~CGameCombinationLock_6() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool IsCursorOverGui() override;

    void RaiseCrane();
    void StepCrane(float dt);
    bool IsMoveBlocked(bool right);
    // The pointer strictly inside the control area while the game runs.
    bool PointerInControlArea();
    TSpriteStates* CurrentRack();
    engVector Absolute(const TSpriteStates& sprite) const;

    int m_iState = kWaiting;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDragSprite = nullptr;
    TSpriteStates* m_pCarried = nullptr;
    TSpriteStates* m_pDropPiece = nullptr;
    uint32_t m_nRack = 0;
    bool m_bSkipped = false;
    int m_iCraneMode = 0;

private:
    void Press(TSpriteStates& button);
    void MoveSideways(TSpriteStates& button, TSpriteStates& rack, bool right);
    void StepRackChange(float dt);
    // One step of the moves of states 1 and 5; true while one still runs.
    bool StepMoves(float dt);
    void PlaceOnSlot(TSpriteStates& slot);
    bool RackHasPieceLeft(const TSpriteStates& rack);
    bool IsChildOf(const TSpriteStates& sprite, const TSpriteStates& parent) const;
    void PlaceAtFirstAngles();
};
