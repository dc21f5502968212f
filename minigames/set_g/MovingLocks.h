// The interlocked sliding pieces (type 218): a piece ("mutex" 100) is free once every piece its
// "vector_int" names has been moved (shows image 4); a click on a free piece slides it to its
// "need_position" at "coeff_swap" and shows image 4, which may free others. Every piece moved
// solves, with "sound_win" once. An id that names no sprite holds nothing. Parents are linked by
// "mutex". The game keeps no state of its own: it saves the empty text and reads positions back.
// Data keys of CMovingLocks:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "coeff_swap": number, "MoveTowards" speed (1 = 333 units a second); default 0 (a piece lands at once,
//     with one log line). The pieces' slide.
//     "sound_win": sound name; default none. The game solved (every piece moved).
//   every sprite record:
//     "parent": whole number, the "mutex" of the sprite it hangs on (not an "id"); default none.
//     "first_angle": whole number, degrees; default 0. Its angle at the start and at every reset.
//     "movie": movie name; default none. A declared movie of that name is drawn after the sprite.
//   each piece ("mutex" 100):
//     "vector_int": list of piece ids; default none. The pieces that hold it: it can be clicked once every
//     one of them has moved.
//     "need_position": x,y point; default 0,0. Where it slides when clicked.
//     "States": sprite names; required: image 1 normal, 2 under the pointer (free pieces), 4 moved.
//     "press_sound": sound name; default none. The piece clicked.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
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
