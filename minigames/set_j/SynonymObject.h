// Stages of dragging the matching piece onto its target (type 96). Every sprite with a "mutex" belongs
// to that stage ("mutex" 0: drawn throughout); a candidate ("accept_good_state") is carried to the
// stage's target, the non-candidate that shares a "sequence" with another sprite of the stage. The
// candidate of the target's "sequence" snaps on, its success effect plays and after "pause_time" the
// next stage ("mutex" + 1) comes; anything else flies home, a wrong candidate over the target with its
// failure effect. Solved at the first stage number without sprites. The state text is the stage.
// Data keys of CSynonymObject:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "pause_time": number, seconds; default 0. The wait between a match and the next stage.
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). A piece's way
//     home.
//   every sprite record:
//     "mutex": whole number; default 0 (always drawn, in no stage). Its stage, played from 1 upward.
//     "accept_good_state": flag 0/1; default 0. Set: a candidate to drag, else the stage's target.
//     "sequence": whole number; required: the pairing; a candidate belongs on the target of its number.
//     "mask_spt": sprite name; default its shown image. The picture of the drop test.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 carried.
//   each candidate:
//     "particle_fx", "particle_fx_highlight": particle names; default none. Its success and failure
//     effects, at the target's "particle_fx_delta" (x,y, default 0,0).
//     "press_sound": sound name; default none. Picked up and dropped. "user_sound1": a match; "user_sound2":
//     refused.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CSynonymObject : public SetTemplateGame {
public:
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageCarried = 3;
    static constexpr int kIdle = 0, kCarrying = 1, kFlyingBack = 6, kPause = 9;

    CSynonymObject();
    ~CSynonymObject() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The sprite of the current stage under the point, the last drawn first; null when none or the
    // stage has no sprites.
    TSpriteStates* PickStageSpriteAt(const engVector& point);
    // True once the current stage has no sprites.
    bool StagesDone() const;
    // The stage's target: its first non-candidate whose "sequence" another sprite of the stage shares.
    TSpriteStates* StageTarget() const;

    TSpriteStates* m_pDragSprite = nullptr;
    engVector m_vGrabOffset;
    int m_nGameState = kIdle;
    float m_fReturnSpeed = 1.0f;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fPauseTimer = 0.0f;
    std::map<int, std::vector<TSpriteStates*>> m_mapStages;
    int m_nStage = 0;
    int m_nEffect = -1;
    engVector m_vEffectPos;

private:
    // The flight of a refused piece back home, and the pause after a match (to the next stage).
    void StepFlightAndPause(float dt);
    void Drop();
    void DestroyEffect();
    void FirstStage();
};
