// The gears (type 41): drivers ("mutex" 1) turn all the time, loose gears (2 to 98) are picked up
// by a click and set down by the next (on the board onto the nearest free axle they cover, else
// back; off the board where they are), fixed gears (99) only turn, axles are "mutex" 100. Gears
// mesh by their "min_height" / "max_height" radii and turn opposite ways; gears off the board are
// never driven. With the required gears driven the train turns "pause_time" and wins. A skip with
// "CheckButtonNeed" glides the gears one by one to their "need_position". The state is every
// sprite's position; the restore recomputes the train.
#pragma once
#include <optional>
#include <set>
#include <string>

#include "core/MediaServices.h"
#include "engine/gfx/engRect.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGears : public SetTemplateGame {
public:
    static constexpr int kDriver = 1, kFixedGear = 99, kAxle = 100;
    static constexpr int kIdle = 0, kCarrying = 1, kFinishing = 10;
    static constexpr int kLookNormal = 1, kLookOver = 2, kLookDriven = 4;

    CGears();
    ~CGears() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsGear(const TSpriteStates& sprite) { return sprite.mutex >= kDriver && sprite.mutex <= kFixedGear; }
    static bool IsLooseGear(const TSpriteStates& sprite) { return sprite.mutex >= 2 && sprite.mutex <= 98; }
    TSpriteStates* FindGearAt(const engVector& point);
    static bool IsMeshing(const TSpriteStates* a, const TSpriteStates* b);
    void RecomputeTrain();
    void Propagate(TSpriteStates* gear, std::set<const TSpriteStates*>& visited);
    void TurnDrivenGears(float dt);
    void UpdateTrainSound();
    TSpriteStates* FindGearOnAxle(const TSpriteStates& axle);
    TSpriteStates* FindFreeAxle(const TSpriteStates& gear);
    bool AreRequiredGearsDriven() const;
    void StopTrainSound();

    float m_fWinDelay = 0.0f;
    engVector m_vGrabOffset;
    TSpriteStates* m_pDragGear = nullptr;
    engRect m_rcBoard;
    SoundChannelHandle m_pGearsSound;
    bool m_bSkipping = false;
    TSpriteStates* m_pHovered = nullptr;

private:
    void SetDownGear(const engVector& p);
    void StepFinishing(float dt);
    void DrawGear(const TSpriteStates& sprite) const;
};
