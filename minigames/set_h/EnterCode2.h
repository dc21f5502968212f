// A code of symbol wheels (type 187): a click on a wheel ("mutex" 100) turns its "brush" to the next
// of four symbols (after 4 comes 1); the code is entered when exactly four wheels show their
// "need_state". A wheel starts on "first_state"; it shows image ("brush" - 1) x "sequence" + k, k 1
// normal and 2 under the pointer or just clicked; "press_sound" plays on every click. The state
// text is every wheel's "brush" in list order.
// Data keys of CEnterCode_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the sprite records:
//   each wheel ("mutex" 100; four of them make the code):
//     "first_state": whole number, 1 to 4; default 0. Its symbol at the start and after a reset.
//     "need_state": whole number, 1 to 4; required: its symbol in the code.
//     "sequence": whole number; required: images a symbol. Symbol s shows image (s - 1) x n + k, k 1
//     normal, 2 under the pointer or just clicked.
//     "press_sound": sound name; default none. Every click on it.
//   Worked example: demo/generator/observatory_symbol_wheels.cpp; tests/minigames/harness/fixtures/SetHCodeFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CEnterCode_2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kWheelMutex = 100;
    static constexpr int kSymbols = 4;
    static constexpr int kRightWheels = 4;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3;

    ~CEnterCode_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every wheel back on its "first_state"; the completion flag stays.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Wheel i takes entry i as its "brush" while there are entries; the game's state is not
    // changed, so a restored right code is solved only after the next click.
    bool LoadState(const char* text) override;

    // Every wheel of "brush" 0 takes its "first_state"; each shows k = 1 of its symbol (a wheel
    // whose symbol has no images keeps the image it shows).
    void RefreshWheels();
    // Exactly four wheels show their "need_state".
    bool IsCodeRight() const;
    // The symbol after `brush`: 1 after 4, else one more (a value below 1 counts up to the symbols).
    // A mend: 1 also after any value above 4; counting on from there the wheel would never show a
    // symbol again and the code could never be entered.
    static int NextSymbol(int brush) { return brush >= kSymbols ? 1 : brush + 1; }
    static bool IsWheel(const TSpriteStates* sprite) { return sprite && sprite->mutex == kWheelMutex; }

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
};
