// Two counter-turning discs pairing tokens (type 222): a click on disc B (id 1000) turns it a quarter
// turn forward and disc A (id 2000) a quarter back, a click on disc A turns A a quarter back and B
// half a turn, each by pi / "need_delta_first_angle" an update. The tokens of A ("mutex" 100) and B
// ("mutex" 150) at the check angle "arroy_rotation" pair when B's id is A's + 10: both show their
// solved row and the shutter (id A + 20) slides to its place. Four solved pairs win. The state text
// lists the visible tokens of A; it is never read back.
// Data keys of CRotationAround_14:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "arroy_rotation": number, degrees; default 0. The check angle at which the pieces are compared.
//   the sprite records "id" 2000 (disc A) and "id" 1000 (disc B), "mutex" 1000 (both required):
//     "first_angle": whole number, degrees; default 0. Its angle at the start. Without both discs a click
//     turns nothing (one log line).
//     "need_delta_first_angle": whole number n; required (below 1 a turn ends at once, with one log line):
//     the disc turns by pi / n radians a frame.
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. The disc clicked.
//   each piece ("mutex" 100 on disc A, 150 on disc B):
//     "id": whole number; required: a piece of B whose id is A's + 10 pairs with it.
//     "first_angle": whole number, degrees; default 0. Its angle on its disc.
//     "sequence": whole number; default 0. The images a row: row r shows image (r - 1) x "sequence" + 1;
//     row 1 normal, 2 a wrong pair, 3 solved. Four solved pairs win.
//   each shutter ("id" the disc A piece's + 20, "mutex" 300):
//     "need_position": x,y point; default 0,0. Where it slides once its pair is solved.
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1. The slide.
//     "move_sound": sound name; default none. Played when it opens away from its place.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class CRotationAround_14 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kShutters = 5, kSolved = 10;
    static constexpr int kDiscAId = 2000, kDiscBId = 1000;
    static constexpr int kClickMutex = 1000, kTokenAMutex = 100, kTokenBMutex = 150, kShutterMutex = 300;
    static constexpr int kRowNormal = 1, kRowWrong = 2, kRowSolved = 3;
    static constexpr int kPairsToWin = 4;

    CRotationAround_14();
    ~CRotationAround_14() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Image `index` of the token's row ("brush"), or of the sprite itself for others.
    void SetPieceImage(TSpriteStates* sprite, int index);
    // Every token's drawn angle: its "first_angle" on its disc's angle.
    void UpdatePieceAngles();
    // The tokens at the check angle: a pair is solved and opens its shutter, another is wrong.
    void CheckPair();
    // Exactly four solved pairs: the game is solved.
    bool CountSolvedPairs();
    // One update of the disc toward its target, upward or downward; true once it is there.
    bool StepDisc(TSpriteStates& disc, bool upward);

    int m_nPhase = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDiscA = nullptr;
    TSpriteStates* m_pDiscB = nullptr;
    bool m_bDiscADone = false;
    bool m_bDiscBDone = false;
};
