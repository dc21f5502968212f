// Sprite transform matching (287): a series of targets ("mutex" 1, id = the step) whose offset,
// rotation and scales the player sets with sliders and dials ("mutex" 12 to 16) and a push control
// ("mutex" 17); a target within its tolerances of a solution plays its effect, then the next one
// follows; the last one wins. The state text is the step.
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
