// Sprite transform matching (287): a series of targets ("mutex" 1, id = the step) whose offset,
// rotation and scales the player sets with sliders and dials ("mutex" 12 to 16) and a push control
// ("mutex" 17); a target within its tolerances of a solution plays its effect, then the next one
// follows; the last one wins. The state text is the step.
// Data keys of CTransformSprite_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "step": number, the targets ("id" 1 to this, one after the other); default 0 (won after the first).
//     "wait_demo_step": number, seconds a solved target's effect plays before the next; default 0.
//     "sound_win": sound name of the win; default none.
//     "back_fx_pos", "back_fx_up_pos": x,y pairs, place and size of the whole game's clip rectangle; default
//     0,0 (no clip).
//     "words": font name of the labels' text box; default none (no labels).
//     "back_counter_check_spt1": text, the box's style words; default empty.
//     "fire_position": x,y pair, the box's width and height; default 0,0.
//     "arroy_pos": x,y pair, the box's place; default 0,0.
//     "color_stat": whole number as text; default empty (0). Not 0: the transform's numbers are written.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0. The targets are 1 to "step"; the sliders that set a target are found
//     by "id" 12, 14, 15 and 16.
//     "paint": whole number; default 0 (always drawn). Not 0: drawn only while it is the step.
//     "render_up": flag 0/1; default 0 (1: drawn in the interface pass).
//     "visible": flag 0/1; default 1.
//     "cursor": cursor name shown over the sprite; default none.
//   each target ("mutex" 1), the one of "id" the step being worked:
//     "Points": list of eleven x,y pairs; required (a target with fewer is never solved). 0 the offset x
//     range, 1 the rotation range (degrees), 2 the scale x range (and both scales' for the push control), 3
//     the scale y range, 4 the solution place, 5 y the solution rotation, 6 the solution scales, 7 the place
//     tolerance (its length the proximity radius), 8 y the rotation tolerance, 9 the scale tolerances, 10 the
//     offset y range.
//     "strings": list of texts "AxB|CxD|ExF", other solutions: place, rotation (y), scales; default empty.
//     "speed": number, its start scale when above 0; default 1.
//     "parent": whole number, the "id" its place is relative to for the proximity sprites; default none.
//     "user_sound1": sound name played when it is solved; default none.
//     "particle_fx": particle effect name shown when it is solved, at "particle_fx_delta" (x,y pair); default
//     none.
//   each slider or dial ("mutex" 12 offset x, 13 rotation, 14 scale x, 15 scale y, 16 offset y), dragged:
//     "dialog": text; default empty (a dial, turned about its place). "vertical": a slider moved along y.
//     "min_height", "max_height": numbers, its range: y places, or angles in degrees; default 0 (both must be
//     given).
//     "press_sound": sound name of the grab; default none.
//     "move_sound": sound name looped while it is dragged; default none.
//     "user_sound2": sound name of a release without a solve; default none.
//   the push control ("mutex" 17), changing the target while held:
//     "icon_position": x,y pair, the offset change a second; default 0,0.
//     "max_height": number, the scale change a second; default 0.
//     "press_sound", "user_sound2": sound names of the press and of a release without a solve; default none.
//   each proximity sprite ("mutex" 20):
//     "Points": list of x,y pairs; default empty. It shows image 3 when the last point is within the target's
//     proximity radius, else image 1.
//   each label (a "velocity_angle" above 0 and a "dialog"):
//     "dialog": localisation token of its text; required.
//     "error_dialog": font name of its text; default none.
//     "max_height": number, the text's scale; default 0.
//   the clip start ("mutex" 666) and end ("mutex" 777), around the sprites drawn between them:
//     "floats": list of four numbers, on the start: x, y from the field origin, width, height; required.
//   Worked example: tests/minigames/harness/fixtures/TransformSprite2Fixture.h
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;

class CTransformSprite_2 : public SetTemplateGame {
public:
    // The base's m_nState: choosing, waiting, slider dragged, push held, solved effect, won.
    static constexpr int kChoose = 0, kWaiting = 1, kSliding = 5, kPushing = 6, kSolvedEffect = 9, kWon = 10;
    static constexpr int kTarget = 1, kOffsetX = 12, kRotation = 13, kScaleX = 14, kScaleY = 15, kOffsetY = 16;
    static constexpr int kPush = 17, kProximity = 20, kClipStart = 666, kClipEnd = 777;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageWorking = 3, kImageSolved = 4;

    struct Transform {
        float x = 0.0f, y = 0.0f;
        float rotation = 0.0f;  // degrees
        float scaleX = 1.0f, scaleY = 1.0f;
    };

    CTransformSprite_2();
    ~CTransformSprite_2() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void SetTargetFromSlider(const TSpriteStates* slider);
    void ApplyPushControl(const TSpriteStates& control, float amount);
    bool IsTargetSolved(const TSpriteStates& target);
    bool IsLastStep();
    TSpriteStates* FindSpriteAt(const engVector& point);
    // The transform of a target (none for another sprite).
    Transform* TransformOf(const TSpriteStates* sprite);
    // Whether the transform's rotation matches the solution's within the tolerance (degrees).
    static bool RotationMatches(float solution, float rotation, float tolerance);

    std::map<const TSpriteStates*, Transform> m_mTransforms;
    TSpriteStates* m_pActiveObject = nullptr;  // the current target
    int m_nStep = 1;
    TSpriteStates* m_pDragObject = nullptr;
    engVector m_vGrab;
    engVector m_vLastMouse;
    float m_fSolvedTimer = 0.0f;
    TSpriteStates* m_pHovered = nullptr;

private:
    static bool IsSlider(const TSpriteStates* s) { return s && s->mutex >= kOffsetX && s->mutex <= kOffsetY; }
    void StartTransforms();
    void SetTargetFromSliders();
    void UpdateProximitySprites();
    void StepHover(TSpriteStates* found);
    void StepWaiting(TSpriteStates* found, const engVector& mouse, bool pressed);
    void StepSliding(const engVector& mouse, bool released);
    void StepPushing(float dt, bool released);
    void StepSolvedEffect(float dt);
    // The release of a control: the solved target's sound and effect (state 9), else the control's
    // "user_sound2".
    void Release(const TSpriteStates& control);
    void ShowTargetLook();
    void StopMoveSound();
    bool SolutionMatches(const Transform& t, const engVector& position, float rotation, const engVector& scales,
                         const std::vector<engVector>& points) const;
    void DrawPass(bool up);
    void DrawLabel(const TSpriteStates& sprite);

    std::unique_ptr<CTextBox> m_pTextBox;
    SoundChannelHandle m_MoveSound;
};
