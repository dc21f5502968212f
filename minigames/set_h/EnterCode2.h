// A code of symbol wheels (type 187): a click on a wheel ("mutex" 100) turns its "brush" to the next
// of four symbols (after 4 comes 1); the code is entered when exactly four wheels show their
// "need_state". A wheel starts on "first_state"; it shows image ("brush" - 1) x "sequence" + k, k 1
// normal and 2 under the pointer or just clicked; "press_sound" plays on every click. The state
// text is every wheel's "brush" in list order.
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
    // The symbol after `brush`: 1 after 4, and after any value outside 0 to 3.
    static int NextSymbol(int brush) { return brush >= 0 && brush < kSymbols ? brush + 1 : 1; }
    static bool IsWheel(const TSpriteStates* sprite) { return sprite && sprite->mutex == kWheelMutex; }

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
};
