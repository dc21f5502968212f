// The number discs with target sums (type 86). Up to four discs ("mutex" 1 to 4) carry numbers
// round their rims ("neighbors", one per sector); a dragged disc settles on its nearest sector at
// "coeff_swap". Each combination of "random_objects" ("disc|degrees|disc|degrees|sum") holds when
// the two discs' numbers seen in those directions add up to the sum; indicators ("mutex" 6 to 9)
// show how many hold. Once all hold the game waits "wait_demo_step" seconds and completes. The
// set-up turns the discs at random until no combination holds. The state text keeps each disc's
// "mutex" and target angle.
// Data keys of CCircleCombinationGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "random_objects": list of texts "disc|degrees|disc|degrees|sum"; required: the combinations; each
//     holds when the two discs' numbers seen in those directions add up to the sum.
//     "coeff_swap": number, radians a second; default 0 (read as 1). A released disc's settling.
//     "wait_demo_step": number, seconds; default 0. The wait between the solution and the end.
//     "user_sound1": sound name; default none. More combinations hold. "user_sound2": the end.
//   each disc ("mutex" 1 to 4):
//     "neighbors": list "a|b|c" of numbers; required: its numbers, a sector each, in order (a blank
//     piece or a trailing "|" is a sector of 0; a blank text none).
//     "States": sprite names; required: image 1 normal, 2 under the pointer or settled, 3 held.
//     "user_sound1": sound name; default none. While it is turned. "user_sound2": it has settled.
//   each indicator ("mutex" 6 to 9):
//     "States": sprite names; required: image 1 off, 2 on.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCircleCombinationGame : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSettling = 7, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageHeld = 3;
    static constexpr int kIndicatorOff = 1, kIndicatorOn = 2;
    // The set-up's random turns stop after this many tries even when a combination still holds.
    static constexpr int kMostShuffles = 1000;

    struct TDiscCombination {
        int firstDisc = 0;
        float firstDirection = 0.0f;
        int secondDisc = 0;
        float secondDirection = 0.0f;
        int sum = 0;
    };

    CCircleCombinationGame();
    ~CCircleCombinationGame() override;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsDisc(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 4; }
    static bool IsIndicator(const TSpriteStates& sprite) { return sprite.mutex >= 6 && sprite.mutex <= 9; }
    // The number the disc shows in the direction (radians); none for a disc without numbers.
    static std::optional<int> GetSectorValue(const TSpriteStates& disc, float direction);
    // The number of combinations that hold, into m_nSolvedCount.
    void CountSolved();
    // The first m_nSolvedCount indicators on, the others off.
    void ShowSolvedCount();
    // The discs read, the combinations parsed, the random turns, the indicators.
    void Setup();

    std::vector<TSpriteStates*> m_Discs;
    std::vector<TDiscCombination> m_Combinations;
    int m_nSolvedCount = 0;
    float m_fFinishTimer = 0.0f;
    TSpriteStates* m_pOverSpt = nullptr;
    TSpriteStates* m_pSpriteRotate = nullptr;
    engVector m_vLastMouse;
    float m_fSettleSpeed = 1.0f;
    float m_fFinishDelay = 0.0f;

private:
    void EndSettle(TSpriteStates& disc);
};
