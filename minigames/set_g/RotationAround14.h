// Two counter-turning discs pairing tokens (type 222): a click on disc B (id 1000) turns it a quarter
// turn forward and disc A (id 2000) a quarter back, a click on disc A turns A a quarter back and B
// half a turn, each by pi / "need_delta_first_angle" an update. The tokens of A ("mutex" 100) and B
// ("mutex" 150) at the check angle "arroy_rotation" pair when B's id is A's + 10: both show their
// solved row and the shutter (id A + 20) slides to its place. Four solved pairs win. The state text
// lists the visible tokens of A; it is never read back.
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
