// The interlocked sliding pieces (type 218): a piece ("mutex" 100) is free once every piece its
// "vector_int" names has been moved (shows image 4); a click on a free piece slides it to its
// "need_position" at "coeff_swap" and shows image 4, which may free others. Every piece moved
// solves, with "sound_win" once. An id that names no sprite holds nothing. Parents are linked by
// "mutex". The game keeps no state of its own: it saves the empty text and reads positions back.
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class CMovingLocks : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kSliding = 5, kSolved = 10;
    static constexpr int kPieceMutex = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3, kImageMoved = 4;

    CMovingLocks();
    ~CMovingLocks() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The free flags ("accept_good_state") of the pieces not yet moved.
    void UpdateLocks();
    bool AllPiecesMoved() const;
    static bool IsPiece(const TSpriteStates* sprite) { return sprite && sprite->mutex == kPieceMutex; }

    int m_nPhase = kWaiting;
    bool m_bStarted = false;
    TSpriteStates* m_pHoverSprite = nullptr;
};
