// The river crossing with a boat and guarded pairs (type 171): characters ("mutex" 1 to 999) on the
// left bank board the boat ("mutex" 1000, seats at its "Points", "vector_int" one entry a seat) by a
// click and leave it on the boat's side by another; the boat crosses (to its "need_position" and
// back) only with a "mutex" 100 aboard, and no 100 may be left on a bank without its 200 guard of
// the same "sequence"; a refused move shows an error image for "pause_time". Solved with the left
// bank empty and at most one aboard. No state is kept.
// Data keys of CPuzzleGame1:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "pause_time": number, seconds; default 0. How long a refused move shows its error image.
//     "sound_win": sound name; default none. The crossing done.
//   every sprite record ("mutex" 1000 the boat, 1 to 999 characters, 0 scenery):
//     "first_angle": whole number, degrees; default 0. Its angle.
//   the boat ("mutex" 1000):
//     "Points": list of x,y points from the boat; required: its seats.
//     "vector_int": list of whole numbers, 0 a seat; default none (two seats).
//     "need_position": x,y point; required: its place on the right side.
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1. The crossing.
//   each character:
//     "need_position": x,y point; required: its place on the right bank.
//     "sequence": whole number; default 0. Pairs a "mutex" 100 character with its "mutex" 200 guard.
//     "States": sprite names; required: image 1 normal, 2 under the pointer (five or more: images 1 and
//     3, 2 and 4 change places when it lands on the other bank).
//     "States_Error": sprite names; default none. Entry 0 facing left, 1 facing right: shown by a refused
//     move.
//     "press_sound": sound name; default none. Clicked.
//   Worked example: tests/minigames/harness/fixtures/SetHMotionFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CPuzzleGame1 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kCrossing = 5, kSolved = 10;
    static constexpr int kBoatMutex = 1000, kGuardedMutex = 100, kGuardMutex = 200;
    static constexpr int kLeftBank = 0, kAboard = 1, kRightBank = 2;
    static constexpr size_t kSeatsOfAnEmptyList = 2;

    ~CPuzzleGame1() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    // The empty state text; a restored game starts from its description.
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool IsSolvedNow() const;
    TSpriteStates* FindConflict() const;
    // Where a character stands by its place: 0 the left bank, 2 the right, 1 aboard.
    int BankOf(const TSpriteStates& sprite) const;
    bool BoatOnLeft() const;
    int SeatsTaken() const;

    int m_iState = kWaiting;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pBoat = nullptr;
    std::vector<TSpriteStates*> m_vBanks[3];
    engVector m_vBoatTarget;

private:
    static bool IsCharacter(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 999; }
    void SetUpBanks();
    void Into(int bank, TSpriteStates* sprite);
    bool OutOf(int bank, TSpriteStates* sprite);
    void Refuse(TSpriteStates* sprite);
    void ClickBoat();
    void Board(TSpriteStates& character);
    void Unload(TSpriteStates& character);
    void FaceOtherWay(TSpriteStates& character);
    // "first_angle" in radians, brought into [0, 2 pi).
    static float FirstAngle(const TSpriteStates& sprite);
    engVector Absolute(const TSpriteStates& sprite) const;
};
