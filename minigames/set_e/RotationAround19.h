// Rotation alignment and placement (278): rotation buttons ("mutex" 2) turn themselves and their
// linked sprites by steps; a sprite with "need_states" ("id:degrees" conditions) lights (image 5)
// while they hold; pieces ("mutex" 1) carried onto a lit target ("mutex" 3) of their kind are placed.
// Won when every target is filled (with "type_no_demo": when every target is lit).
// Data keys of CRotationAround_19:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "type_no_demo": flag 0/1; default 0 (won when every target is filled). 1: won when every target is lit.
//     "pause_time": number, seconds from the win to the game's end; default 0.
//     "alpha_matrix": text "a|b|c", the "id"s of the rotation buttons the skip presses in order; default
//     empty.
//     "user_sound1": sound name played when an indicator lights; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name conditions and links use; default 0.
//     "first_angle": whole number, degrees, the angle a reset gives it; default 0 (the start angle is
//     its "rotate").
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     "need_states": text "id:angle|id:angle"; default empty. Conditions: each the "id" of a sprite and an
//     angle in degrees. A sprite with conditions lights (image 5) while every sprite named is within 0.08
//     radian of its angle, else shows image 1.
//     Looks: image 1 normal, 2 under the pointer, 4 lit and under the pointer, 5 lit.
//   each piece ("mutex" 1), carried by a click and put on a lit target of its kind by the next:
//     "sequence": whole number, its kind; default 0.
//     "press_sound": sound name of the pick-up; default none.
//     "user_sound1": sound name played when it is dropped without a place; default none.
//     "user_sound2": sound name played when it is placed; default none.
//   each rotation button ("mutex" 2), a click on which turns it and its linked sprites at 3 radians a second:
//     "velocity_angle": number, degrees it turns per press; default 0.
//     "brush": whole number; default 0 (not 0: it turns the other way).
//     "Points": list of x,y pairs; default empty. Its links: x the "id" of a sprite it turns too, y not 0 the
//     other way. Each linked sprite turns by its own "velocity_angle".
//     "move_sound": sound name of the press; default none.
//     "accept_good_state": flag 0/1; default 0 (1: the button is off until a reset).
//   each target ("mutex" 3), filled by a piece of its kind while lit:
//     "sequence": whole number, its kind; default 0.
//     "mask_spt": picture name of its drop area; default none (its image).
//   Worked example: tests/minigames/harness/fixtures/RotationAround19Fixture.h
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAround_19 : public SetTemplateGame {
public:
    // The base's m_nState: idle, carrying, turning, returning, won.
    static constexpr int kIdle = 0, kCarrying = 1, kTurning = 2, kReturning = 6, kWon = 10;
    static constexpr int kPiece = 1, kButton = 2, kTarget = 3;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLitHover = 4, kImageLit = 5;
    static constexpr float kTurnSpeed = 3.0f;          // radians a second
    static constexpr float kConditionReach = 0.08f;    // radians
    static constexpr float kReturnSpeed = 10.0f;
    static constexpr float kOverlapThreshold = 0.2f;

    ~CRotationAround_19() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every "id:degrees" condition of the text holds (also when there is none).
    bool ConditionsHold(const std::string& conditions);
    bool IsWon() const;
    TSpriteStates* FindSpriteAt(const engVector& point);

    TSpriteStates* m_pHovered = nullptr;
    TSpriteStates* m_pDragSprite = nullptr;
    engVector m_vGrab;
    std::vector<TSpriteStates*> m_vTurning;
    std::vector<engVector> m_vConditions;  // those of the last test
    std::deque<int> m_qSolving;
    bool m_bSolving = false;
    float m_fWinTimer = 0.0f;

private:
    void UpdateHover(TSpriteStates* found);
    void StartLinkedTurns(TSpriteStates& button);
    void PressButton(TSpriteStates& button);
    void StepIndicators();
    void StepIdle(TSpriteStates* found, bool click, const engVector& mouse);
    void Drop();
    void StepTurning();
    void PlayOnce(const std::string& name, const char* label);
};
