// Linked pieces that swap pictures (type 138): a key-down chooses a piece ("mutex" not 0) and
// lights the pieces its "vector_int" names; a key-down on one of them sends both gliding toward each
// other's place, fading over the last third of the way, and both come back home with their image
// groups ("paint") exchanged. Solved when every piece shows its "need_state" group. The state text
// holds every record's "paint".
// Data keys of CSwapObject_5:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The game solved.
//   each piece (a sprite whose "mutex" is not 0, the number its links use):
//     "paint": whole number, the image group it starts showing; what a swap exchanges; default 0.
//     "need_state": whole number, the image group it must show; default 0.
//     "sequence": whole number, images a group; default 0.
//     "vector_int": list of whole numbers, the pieces ("mutex") it may swap with; default empty.
//     "speed": number, its glide (1 = 333 units a second); default 1.
//     "press_sound": sound name; default none. Every click on a piece.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 chosen or lit.
//   Worked example: tests/minigames/harness/fixtures/SetIPictureFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CSwapObject_5 : public SetTemplateGame {
public:
    static constexpr int kNothingChosen = 0, kOneChosen = 1, kSwapping = 5, kSwapDone = 9, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageOver = 2, kImageLit = 3;
    static constexpr uint32_t kInputGateMs = 501;  // more than 500 ms
    static constexpr float kFadeShare = 0.333f;

    ~CSwapObject_5() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Image 3 (on) or 1 (off) on every piece the piece's "vector_int" names.
    void LightLinked(TSpriteStates* piece, bool on);
    // One frame of the swap; true once it has ended (the groups exchanged, both pieces home).
    bool StepSwap(float dt);
    // Every piece shows its "need_state" group.
    bool IsWon() const;

    int m_nGameState = kNothingChosen;
    bool m_bInputReady = false;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pSwapObject1 = nullptr;
    float m_fSwapDist1 = 0.0f;
    TSpriteStates* m_pSwapObject2 = nullptr;
    float m_fSwapDist2 = 0.0f;

private:
    void StepHover(TSpriteStates* hit);
    void Click(TSpriteStates& piece);
    void FadeOnTheWay(TSpriteStates& piece, float swapDistance);
    void FinishSwap();
};
