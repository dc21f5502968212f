// Pieces swapped until paired places add up (type 102). Two clicked pieces ("mutex" 100) trade
// places at "step" (1 when 0; a speed of 1 moves 333 units a second), straight or, when both have a
// waypoint ("need_position" other than (0, 0)), through their waypoints first. The description's
// "points" pair places two by two, both ways (an odd last point pairs with the one before); solved
// while the "sequence" numbers of the two pieces on every pair add up to "max_count". The state
// text keeps every position.
// Data keys of CSwapObject_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points; required: the places, paired two by two.
//     "max_count": whole number; required: the sum the two pieces of every pair must show.
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). The exchange.
//   each piece ("mutex" 100):
//     "sequence": whole number; required: its number.
//     "need_position": x,y point; default 0,0 (none). Its waypoint.
//     "movie": movie name; default none. Drawn on it.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 picked.
//     "press_sound": sound name; default none. Clicked. "user_sound1": the first piece, while they
//     move; "user_sound2": the first piece, once the exchange ends.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CSwapObject_2 : public SetTemplateGame {
public:
    static constexpr int kPieceMutex = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePicked = 3;
    static constexpr int kStateIdle = 0, kStateMoving = 7;
    static constexpr uint32_t kGateMs = 101;  // more than 100 ms

    CSwapObject_2();
    ~CSwapObject_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool CheckPairs();
    // The pairs of places of "points", forward two by two, then backward from the last.
    static std::vector<std::pair<engVector, engVector>> PairPlaces(const std::vector<engVector>& points);

    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nGameState = kStateIdle;
    float m_fSwapSpeed = 0.0f;
    // The exchange is on its onward leg from the waypoints: it ends at the next arrival. (A mend:
    // an arrival is taken for the waypoints whenever both pieces stand on them, so a piece whose
    // waypoint is the other's place would be sent on to the same place in every frame, and the
    // pieces would never come to rest again; a straight exchange ending on such places would be
    // sent on to the places of an earlier exchange.)
    bool m_bOnwardLeg = false;
    std::vector<std::pair<engVector, engVector>> m_vPlacePairs;

private:
    void ClearPicks();
};
