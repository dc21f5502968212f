// The combinations set on buttons (type 224): a click steps a button ("mutex" 100, "brush" its state
// 1 to "height", "sequence" images a state) and its linked buttons ("Points": x an id, y 0 one state
// on, else one back); whenever the buttons match a waiting combination ("mutex" 10, "vector_int" the
// button ids and "floats" their states) it is found: its "dialog" text shows, sprite 200 + k flies
// to its "need_position" at "steam_time" / 10 and its sounds play. Solved when every combination is
// found; in the sequence mode ("type_no_demo") once "width" are found the found combinations must
// be clicked in the order of "ints", each sending sprite 300 + k to its place, a wrong click sending
// them all back. The texts are drawn by a text box of the font "gun_anim" ("iterations_matrix" its
// style, "fire_position" its size, "arroy_pos" the place of the last found text). No state.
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
