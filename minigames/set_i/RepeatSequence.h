// A shown sequence repeated level by level (type 143). Highlights ("mutex" 1 to 20) are hidden
// (alpha 0) but while the demonstration shows them: each fades in at 500 a second, plays its
// "user_sound2", stays 0.6 s and fades out. Then the player presses the buttons ("mutex" 100 to 120)
// in the level's answer order, on the left button going down. A wrong button plays its
// "user_sound2" and shows "WrongDialog" of the game screen; once that is no longer shown the same
// level is demonstrated again (without the dialog at once). A right one plays its "user_sound3"; a
// completed answer raises the level: "user_sound1", the buttons whose "sequence" is the new level fade
// in at 250 a second, and its demonstration starts. After the last level: the completion flag and
// "sound_win". Only buttons at alpha 255 can be pressed. The description's "random_objects" give the
// lists, "kind|level|mutex|mutex..." with white space removed (kind 0 the demonstration, 1 the
// answer; a later text of a kind and level replaces); the demonstrations count the levels. Input
// waits more than 500 ms. The state text is one vector (level, 0); a restore shows the buttons of
// that level and demonstrates it.
// Data keys of CPressButtonsGame_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "random_objects": list of texts "kind|level|mutex|mutex..."; required. White space removed: kind 0 a level's
//     demonstration (the highlights in order), kind 1 its answer (the buttons in order); a later text of a kind and
//     level replaces. The demonstrations count the levels.
//     "user_sound1": sound name; default none. A level completed.
//     "sound_win": sound name; default none. The last level completed.
//   each highlight ("mutex" 1 to 20, hidden but while demonstrated):
//     "user_sound2": sound name; default none. The highlight shown.
//   each button ("mutex" 100 to 120):
//     "sequence": whole number, the level from which it shows; default 0.
//     "user_sound2": sound name; default none. A wrong press (then the dialog "WrongDialog" of the game screen).
//     "user_sound3": sound name; default none. A right press.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CPressButtonsGame_2 : public SetTemplateGame {
public:
    static constexpr int kStartDemo = 0, kButtonsFadeIn = 3, kDemonstrating = 5, kPlayerTurn = 8, kWrongDialog = 9,
                         kSolved = 10;
    static constexpr uint32_t kInputWaitMs = 500;
    static constexpr int kFirstHighlight = 1, kLastHighlight = 20, kFirstButton = 100, kLastButton = 120;
    static constexpr float kButtonFadeSpeed = 250.0f, kDemoFadeSpeed = 500.0f, kDemoPause = 0.6f;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3;

    CPressButtonsGame_2();
    ~CPressButtonsGame_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // From the last record to the first: the first with a "mutex", visible, at alpha 255 and under
    // the point; null when none.
    TSpriteStates* FindButtonAt(const engVector& point);
    // Every button to image 1 and the demonstration of the level from its start (state 5), when the
    // level has one.
    void StartDemo();
    static bool IsHighlight(const TSpriteStates& sprite) {
        return sprite.mutex >= kFirstHighlight && sprite.mutex <= kLastHighlight;
    }
    static bool IsButton(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= kFirstButton && sprite->mutex <= kLastButton;
    }
    int LevelCount() const { return static_cast<int>(m_DemoSequences.size()); }

    int m_nGameState = kStartDemo;
    std::map<int, std::vector<int>> m_DemoSequences;
    std::map<int, std::vector<int>> m_AnswerSequences;
    float m_fDemoPause = 0.0f;
    int m_nLevel = 1;
    int m_nStep = 0;
    TSpriteStates* m_nDemoSpt = nullptr;
    bool m_bDemoFadeIn = false;
    TSpriteStates* m_pOverSprite = nullptr;
    CBaseGui* m_pWrongDialog = nullptr;

private:
    void ReadSequences();
    const std::vector<int>* ListOf(const std::map<int, std::vector<int>>& lists) const;
    void StepButtonsFadeIn(float dt);
    void StepDemo(float dt);
    void StepPlayer(TSpriteStates* hit);
    void Answer(TSpriteStates& button, int wanted);
    void ShowDemoSprite(int mutex);
};
