// Six pieces set into a turning ring (type 184): the pieces ("mutex" 200, ids 11 to 16) wait in a
// queue; the one at the entry (sprite 13's place at init) glides into the ring (sprite 1000) at a
// click and stays when the ring's angle (whole degrees) is its own (15: 0, 14: 60, 11: 120, 12: 180,
// 16: 240, 13: 299 or 300), else glides back. Button 2 turns the ring and the set pieces 60 degrees
// (a half turn in the ring's "need_delta_first_angle" frames, below 1 at once); button 1 moves the
// queue on. A set piece stands at the entry plus the ring's "need_position". Solved with six set.
// The state text is the ids of the set pieces.
// Data keys of CRotationAroud_9:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the sprite records:
//   each piece ("mutex" 200, "id" 11 to 16; the entry is sprite 13's place at the start):
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. Played while it glides in.
//   the ring ("id" 1000):
//     "need_delta_first_angle": whole number; default 0 (a turn lands at once). Frames of a half turn.
//     "need_position": x,y point; default 0,0. A set piece's place from the entry.
//     "press_sound": sound name; default none. A piece set. "move_sound": a piece refused.
//   the buttons ("id" 1 moves the queue on, 2 turns the ring 60 degrees):
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. Clicked.
//   Worked example: tests/minigames/harness/fixtures/SetHTurningFixtures.cpp
#pragma once
#include <array>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAroud_9 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kQueueMoves = 5, kGliding = 8, kSolved = 10;
    static constexpr int kPieceMutex = 200, kFirstPiece = 11, kLastPiece = 16, kEntryPiece = 13;
    static constexpr int kRingId = 1000, kQueueButton = 1, kTurnButton = 2;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3;
    static constexpr float kTurnStep = 1.0471976f;
    static constexpr float kWrapAt = 6.251769554615021f;
    static constexpr float kGlideSpeed = 2.0f;

    ~CRotationAroud_9() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first id after `id` up to 16 whose piece is not set, else the first from 11 below `id`;
    // 0 when none.
    int NextWaitingId(int id) const;
    bool AllPlaced() const;
    // The orientation table for the ring's angle now; when true the state becomes 0.
    bool IsRightOrientation(int id);
    void MoveQueueOn();
    void RestorePlaced();
    static bool IsPiece(const TSpriteStates* sprite) {
        return sprite && sprite->mutex == kPieceMutex && sprite->id >= kFirstPiece && sprite->id <= kLastPiece;
    }
    bool IsClickable(const TSpriteStates& piece) const { return m_Clickable[Slot(piece.id)]; }

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    bool m_bReturning = false;
    int m_iMovingId = 0;
    engVector m_vEntry;
    bool m_bHasEntry = false;
    std::array<TSpriteStates*, 6> m_Placed{};
    engVector m_vRingOffset;
    bool m_bJustPlaced = false;
    std::array<bool, 6> m_Clickable{};

private:
    static size_t Slot(int id) { return static_cast<size_t>(id - kFirstPiece); }
    // The pieces at the entry clickable, with their place in the ring.
    void OpenEntry();
    void StepTurn();
    void StepGlide(float dt);
};
