// Buttons pressed in a code order (type 147). Buttons ("mutex" 1 to 999, the number the code names)
// lie on the field; the description's "words" holds the code, the numbers cut at "|" (an empty part
// is 0), read once. A release of the left button over a button not yet entered presses it (image 3,
// its "press_sound", and its companion, the record whose "mutex" is its "sequence", goes down with
// it); a press off the code's prefix releases every button (image 1, alpha 255). The whole code
// solves (state 10, the completion flag, "sound_win"). Under the pointer a button shows image 2 and
// its alpha moves toward its "min_length" at its "speed"; "States_Over" is drawn over each record at
// its alpha. A record with "first_state" starts at its "need_position". Input waits 700 ms. The
// state text is one 0 per sprite, and a restore keeps nothing of it.
// Data keys of CGameCombinationLock_5:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "words": list "a|b|c" of button numbers, the code (an empty part is 0); required.
//     "sound_win": sound name; default none. The code completed.
//   each button ("mutex" 1 to 999, its number in the code):
//     "sequence": whole number, the "mutex" of a companion that goes down with it; default 0 (none).
//     "min_length": number, the alpha its highlight fades to under the pointer; default 0.
//     "speed": number, the fade speed in alpha a second; default 1 (below 0: it fades away from "min_length").
//     "press_sound": sound name; default none. Played by the button and its companion when pressed.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 pressed.
//     "States_Over": sprite names, drawn on top at the record's alpha with the same image index; default none.
//   every record:
//     "first_state": whole number; default 0. Not 0 (with a "mutex"): the record starts at its "need_position".
//     "need_position": x,y point; default 0,0.
//     "visible": flag 0/1; default 1.
//   Worked example: demo/generator/kitchen_code_buttons.cpp; tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameCombinationLock_5 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kFirstButton = 1, kLastButton = 999;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3;

    CGameCombinationLock_5();
    ~CGameCombinationLock_5() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    // One 0 per sprite of the list.
    std::optional<std::string> SaveState() override;
    // The text is read and nothing is restored: a restored game starts with no button pressed.
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // True while every entered number equals the code's number at its place (places past the
    // code's end count as equal); true for no entry.
    bool IsCodePrefix() const;
    static bool IsButton(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= kFirstButton && sprite->mutex <= kLastButton;
    }

    int m_nGameState = kPlaying;
    std::vector<int> m_Code;
    std::vector<int> m_Entered;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pLastPressed = nullptr;

private:
    void ReadCode();
    TSpriteStates* StepHover(TSpriteStates* hit);
    void Press(TSpriteStates& button);
    void ReleaseAll();
};
