// The combinations set on buttons (type 224): a click steps a button ("mutex" 100, "brush" its state
// 1 to "height", "sequence" images a state) and its linked buttons ("Points": x an id, y 0 one state
// on, else one back); whenever the buttons match a waiting combination ("mutex" 10, "vector_int" the
// button ids and "floats" their states) it is found: its "dialog" text shows, sprite 200 + k flies
// to its "need_position" at "steam_time" / 10 and its sounds play. Solved when every combination is
// found; in the sequence mode ("type_no_demo") once "width" are found the found combinations must
// be clicked in the order of "ints", each sending sprite 300 + k to its place, a wrong click sending
// them all back. The texts are drawn by a text box of the font "gun_anim" ("iterations_matrix" its
// style, "fire_position" its size, "arroy_pos" the place of the last found text). No state.
// Data keys of CSetCombinations:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "height": whole number; required: the states of a button, 1 to this (a step past it wraps round).
//     "type_no_demo": flag 0/1; default 0. Set: the sequence mode.
//     "width": whole number; default 0. Sequence mode: the combinations found before the sequence starts.
//     "ints": list of whole numbers; default none. Sequence mode: the "id"s of the combinations in the
//     order they must be clicked.
//     "steam_time": number, "MoveTowards" speed x 10 (10 = 333 units a second); default 0 (a flight ends at
//     once, with one log line). The flights.
//     "gun_anim": font name; default none (no text is drawn). The font of the texts.
//     "iterations_matrix": text style words (e.g. "TS_ALIGNHCENTER"); default none. The texts' alignment.
//     "fire_position": x,y point, pixels; default 0,0. The width and height of the text box.
//     "arroy_pos": x,y point; default 0,0. Where the text of the last combination found is drawn.
//   each button ("mutex" 100):
//     "first_state": whole number; default 0. Its state after a reset ("brush" holds the state).
//     "sequence": whole number; default 0. The images a state: state s shows its row from image
//     (s - 1) x "sequence", image 1 of the row normal, 2 under the pointer.
//     "Points": x,y points; default none. Its linked buttons: x a button's "id", y 0 one state on, any
//     other value one back.
//     "press_sound": sound name; default none. The button clicked.
//   each combination ("mutex" 10):
//     "id": whole number; required in the sequence mode: "ints" names it.
//     "vector_int": list of button ids; required: the buttons it tests (an id of no sprite matches).
//     "floats": list of whole numbers, one a button; default 0. The state each must show.
//     "States": sprite names; required: image 3 waiting, 1 found, 4 clicked in the sequence.
//     "dialog": text token; default none. Shown once it is found, at its "need_position2" (x,y, default 0,0).
//     "press_sound", "user_sound1": sound names; default none. Played when it is found.
//   the sprite records "id" 200 + k and "id" 300 + k (k from 1):
//     "need_position": x,y point; default 0,0. Where the sprite flies when the k-th combination is found
//     (200 + k) or the k-th sequence entry is clicked right (300 + k, "mutex" 300: sent back by a wrong
//     click).
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <memory>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;

class CSetCombinations : public SetTemplateGame {
public:
    static constexpr int kSetting = 0, kSequence = 3, kFlying = 5, kSolved = 10, kSequenceFailed = 11;
    static constexpr int kButtonMutex = 100, kCombinationMutex = 10, kSequenceFlyerMutex = 300;
    static constexpr int kFirstFlyerId = 200, kFirstSequenceFlyerId = 300;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3;
    static constexpr int kImageFound = 1, kImageWaiting = 3, kImageClicked = 4;

    CSetCombinations();
    ~CSetCombinations() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The first waiting combination the buttons match is found; false when none.
    bool CheckCombinations();
    bool AllDone() const;
    // One state on (forward) or back, wrapping within 1 to "height".
    void StepButton(TSpriteStates& button, bool forward) const;

    int m_nPhase = kSetting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pFlyer = nullptr;
    int m_nFound = 1;
    int m_nSequenceStep = 0;
    std::unique_ptr<CTextBox> m_pTextBox;
    std::string m_sHintText;

private:
    void ClickButton(TSpriteStates& button);
    void ClickCombination(TSpriteStates& combination);
    void StepFlight(float dt);
    void StepSendBack(float dt);
    bool SequenceMode() const { return words.type_no_demo; }
    bool SequenceDue() const { return SequenceMode() && m_nFound == words.width + 1; }
    float FlyingSpeed() const { return SpeedOf(words.steam_time) / 10.0f; }
    // Moves the sprite toward the point at the flying speed; true once it is there.
    bool Fly(TSpriteStates& sprite, const engVector& to);
    void DrawText(const std::string& token, const engVector& at);
};
