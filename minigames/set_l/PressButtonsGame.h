// The button sequence (type 21): after "pause_time" the game demonstrates "words" (sprite indexes
// at spaces) one press every "wait_demo_step", each pressed look held "wait_press_demo"; then the
// player repeats it. The presses form a window as long as the sequence that slides on; the right
// sequence starts "user_particle2" and completes the game. A full wrong one (not with
// "type_no_demo") starts "user_particle1", fades the pressed sprite from its "States_Error" look,
// shows the "steam_def_anim" dialog, flashes the "mask_spt" overlay in and out at 500 a second and
// demonstrates again. The effects stop after 2 s. Nothing is saved; a restore fails. The base of
// the palette colouring and the notepad pages.
// Data keys of CPressButtonsGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "words": list of whole numbers joined by single spaces; required: the sequence, places in the sprite list (from
//     0).
//     "pause_time": number, seconds before the first demonstration; default 0.
//     "wait_demo_step": number, seconds between two demonstrated presses; default 0.
//     "wait_press_demo": number, seconds a demonstrated button keeps its pressed look; default 0.
//     "type_no_demo": flag 0/1; default 0. Set: no demonstration and no failure handling.
//     "user_particle1", "user_particle2": particle names of the failure and the success effects; default none.
//     "user_particle_fx_delta": x,y offset of those effects from the field origin; default 0,0.
//     "mask_spt", "mask_position": sprite name and x,y point of the overlay flashed after a failure; default none,
//     0,0.
//     "steam_def_anim": dialog name of the game screen's layout shown after a failure; default none.
//   each button (every sprite, known by its place in the list):
//     "States": sprite names; required: the button's normal look (a button without one is neither drawn nor
//     pressed).
//     "States_Over": sprite names, the look under the pointer; default none (the normal look stays).
//   A press counts as the template's input counts it: the pointer first rests on the button until it has
//   taken its over look (a frame, plus the fade of "states_interpolation_speed"), a click then presses it, and
//   the press is judged once the pressed look has faded in and the button is let go. A click that lands on a
//   button the pointer was not over only brings its over look: the press needs a second click. In a script of
//   the program, give each press a "move" onto the button a few frames before its "click".
//     "press_sound": sound name; default none. Every press, demonstrated or real.
//     "States_Press": sprite names, the pressed look; default none.
//     "States_Error": sprite names; default none. A failed press fades from it.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CPressButtonsGame : public SetTemplateGame {
public:
    static constexpr int kStartDelay = 0, kPlayerTurn = 1, kDemonstrating = 2, kFailureFlash = 3;
    static constexpr float kEffectSeconds = 2.0f;
    static constexpr float kFlashSpeed = 500.0f;

    CPressButtonsGame();
    ~CPressButtonsGame() override;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool IsSolved() override;
    void OnSpritePressed(int index) override;
    // Presses count only in the player's turn.
    bool IsInputActive() override { return m_nPhase == kPlayerTurn; }

    // The sequence of the text: each piece between spaces read as a whole number (an empty text
    // gives one 0); at most 4096 entries. The presses are emptied.
    void ParseSequence(const std::string& text);
    // Demonstration step i: the sprite of the sequence's entry takes the pressed look for
    // "wait_press_demo" and plays its "press_sound".
    void ShowSequenceStep(int i);
    // Both description emitters stopped (at once, or with their particles living out).
    void StopEffects(bool immediately);
    void StartEffect(int emitter);
    // After a press: a solved sequence starts the success effect; a full wrong one (not with
    // "type_no_demo") empties the presses, starts the failure effect and the flash, and answers true.
    bool StartEffectOfPresses(bool solved);
    // The press appended to the window, its first entry dropped when it grows past the sequence.
    void AppendPress(int index);
    // Buttons whose pressed look was given by the demonstration: when that look ends in the
    // player's turn the press is not the player's and is not counted.
    void ForgetEndedDemonstrations();

    std::vector<int> m_vSequence;
    std::vector<int> m_vInput;
    int m_nShowIndex = 0;
    float m_fShowTimer = 0.0f;
    float m_fStartDelay = 0.0f;
    float m_fEffectTimer = 0.0f;
    int m_nPhase = kPlayerTurn;
    int m_nFadeStep = 0;
    CBaseGui* m_pFailDialog = nullptr;
    std::vector<const TSpriteStates*> m_vDemonstrated;

protected:
    float StartDelay() const;
    TSpriteStates* SpriteAt(int index);
    void StepPhase(float dt);
};
