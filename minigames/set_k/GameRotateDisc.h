// Discs turned in steps (type 60): in the drag variant a disc is grabbed and turned with the
// pointer and settles on its nearest step on release, a linked disc ("sequence") turning along; in
// the button variant ("iterations_matrix") a selected disc and its group turn by step, hold and
// target buttons, and two discs may swap faces. Five solution tests (angles, angles and faces, a
// staged angle list, checkers of listed angles, equal angles). The state text is every sprite's
// angle, its row first in the button variant.
// Data keys of CGameRotateDisc:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "iterations_matrix": text; default empty. Not empty: the button variant.
//     "max_count": whole number, degrees, the angle tolerance; default 0 (taken as 5).
//     "coeff_swap": number, the speed of the settle, button and skip turns; default 0 (taken as 1, as is a value
//     below 0; the skip then lands at once).
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip turns every disc to its angle.
//     "trap_anim": text; default empty. Not empty: a target button toggles its scale 1.2 when pressed.
//     "back_translate_4", "back_translate_5": texts; default empty. Not empty: selection rules of the button variant
//     (a disc click always selects; a second disc selects instead of swapping faces).
//     "CheckButtonNeed", "type_no_demo", "blink_mg_objects_particle": flags 0/1; default 0. They choose the solution
//     test: the angles (none set); angles and faces ("iterations_matrix" with "type_no_demo"); the staged "floats"
//     ("CheckButtonNeed"); the checkers ("type_no_demo" with "blink_mg_objects_particle"); equal angles
//     ("type_no_demo" alone).
//     "step": number, degrees, the checkers' tolerance; default 0.
//   each sprite:
//     "mutex": whole number, its role; default 0 (scenery). 1000 a checker, 500 a hold button, 600 a step button, 777
//     a target button, any other a disc.
//     "id": whole number; default 0. 100: the staged test's indicator.
//     "angles": whole number, steps in a full turn; default 1.
//     "first_angle": whole number, its starting step; default 0.
//     "need_angle": whole number, degrees, its wanted angle; default 0.
//     "floats": list of numbers, degrees, the wanted angles of the stages; default empty.
//     "icon_position": x,y pair: x images a row, y the starting row; default 0,0 (no rows).
//     "need_state": whole number, its wanted row (angles and faces test); default 0.
//     "sequence": whole number, the "mutex" of a sprite that turns along; default 0 (none).
//     "accept_good_state": flag 0/1; default 0 (the linked sprite turns the other way). Set: the same way.
//     "vector_int": list of whole numbers, the "mutex" of the sprites turned with it by a button; default empty.
//     "first_state": whole number; default 0. 999: the disc selected at the start.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset attached to it; default none, 0,0.
//     "visible": flag 0/1; default 1.
//     "press_sound": sound name; default none. Grabbed or selected.
//     "user_sound1": sound name; default none. A settle ends; on the indicator: a stage passed.
//     "user_sound2": sound name; default none. Looping during a hold turn.
//     "move_sound": sound name; default none. A face swap.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 grabbed or selected, 4 right, 5 selected and
//     right.
//   each button ("mutex" 500, 600, 777):
//     "speed": number, degrees of its turn (a hold button: each update); default 1.
//     "paint": whole number, a target button's disc "id"; default 0 (a random one of ids 1 to 3).
//     "user_sound3": sound name; default none. The button clicked.
//   each checker ("mutex" 1000):
//     "Points": list of x,y pairs: x a disc's "id", y a wanted angle in degrees; default empty.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameRotateDisc : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDrag = 2, kStepTurn = 3, kHoldTurn = 4, kSettle = 7, kSkipTurn = 9,
                         kSolved = 10;
    static constexpr int kScenery = 0, kChecker = 1000, kHoldButton = 500, kStepButton = 600, kTargetButton = 777;
    static constexpr int kIndicatorId = 100, kSelectedAtStart = 999;
    static constexpr float kDefaultTolerance = 5.0f;
    static constexpr int kPlain = 1, kHovered = 2, kSelected = 3, kRight = 4, kRightHovered = 5;

    ~CGameRotateDisc() override;
    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    // Image `index` of the sprite's row ("brush", "icon_position" x images a row); m_nImage keeps
    // the index asked for.
    TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int index) override;

    bool CheckSolution();
    // The sprite's start angle: "first_angle" steps of a turn of "angles" steps (0 steps read as 1).
    static float StartAngle(const TSpriteStates& sprite);
    bool ButtonVariant() const { return !words.iterations_matrix.empty(); }

    TSpriteStates* m_pSpriteRotate = nullptr;
    int m_nMode = kIdle;
    float m_fTurnSpeed = 1.0f;
    engVector m_vLastPointer;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fTolerance = kDefaultTolerance;
    int m_nStage = 0;
    SoundChannelHandle m_pLoopSound;
    TSpriteStates* m_pLastSprite = nullptr;
    TSpriteStates* m_pButton = nullptr;
    bool m_bPressScale = false;
    float m_fSkipSeconds = 0.0f;  // seconds of the skip turn so far

private:
    void StartSprites(bool atInit);
    bool StepModes(float dt, bool held, bool wentDown, bool wentUp, TSpriteStates* pointed, const engVector& pointer);
    void StepIdleDrag(TSpriteStates* pointed, bool wentDown);
    void StepIdleButtons(TSpriteStates* pointed, bool wentDown);
    void StepDrag(bool wentUp, const engVector& pointer);
    void StepSettle(float dt);
    bool StepTurn();
    void StepHold(bool held);
    void StepSkipTurn(float dt);
    void StartGroupTurn(TSpriteStates* button);
    bool InGroup(const TSpriteStates& sprite) const;
    void TurnLinked(const TSpriteStates& disc, float amount);
    void SnapAll();
    void StartLoopSound(const TSpriteStates& disc);
    void StopLoopSound();
    float Difference(const TSpriteStates& sprite) const;
    void DestroyEmitters();
};
