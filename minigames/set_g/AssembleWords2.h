// Letters swapped under a carriage into words (type 207): the letters ("mutex" 100) stand in slots
// taken from their start places in list order; the buttons 201 and 202 move the carriage (id 999)
// one pair left or right ("width_segment" and "height_segment" skip the pair across a gap between
// words), 203 swaps the two letters under it. A letter on its "need_position" or "need_position2"
// shows image 2, else 1; a swap that leaves every letter right solves. No state text.
// Data keys of CAssembleWords_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "width_segment": whole number; default 0 (none). A left move from pair i jumps to i - 2 when this is
//     i + 1.
//     "height_segment": whole number; default 0 (none). A right move from pair i jumps to i + 2 when this
//     is i + 1 (the pair across a gap between words is skipped).
//   each letter ("mutex" 100; its start place is its slot, in list order):
//     "need_position", "need_position2": x,y points; default 0,0. The two places where the letter is right
//     (exactly).
//     "States": sprite names; required: image 1 wrong, 2 right.
//   each button ("mutex" 200; "id" 201 the carriage left, 202 right, 203 swap the two letters under it):
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. Pressed.
//   the sprite record "id" 999 (the carriage):
//     "speed": number, "MoveTowards" speed x 10 (10 = 333 units a second); default 1. The carriage's move;
//     0: it lands at once.
//   Worked example: demo/generator/greenhouse_letters.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CAssembleWords_2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kCarriageMoves = 5, kSolved = 10;
    static constexpr int kLetterMutex = 100, kButtonMutex = 200, kCarriageId = 999;
    static constexpr int kLeftId = 201, kRightId = 202, kSwapId = 203;

    CAssembleWords_2();
    ~CAssembleWords_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // One slot a letter, in list order: its start x and the id of the letter now in it.
    void BuildSlots();
    // Every letter's look (right: image 2, wrong: image 1); true when every letter is right.
    bool ShowLetterStates();
    void SwapUnderCarriage();

    int m_nPhase = kWaiting;
    int m_nCarriageIndex = 0;
    std::vector<std::pair<float, int>> m_vSlots;
    TSpriteStates* m_pCarriage = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    void MoveCarriage(TSpriteStates& button, int direction);
};
