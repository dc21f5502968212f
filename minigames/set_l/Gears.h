// The gears (type 41): drivers ("mutex" 1) turn all the time, loose gears (2 to 98) are picked up
// by a click and set down by the next (on the board onto the nearest free axle they cover, else
// back; off the board where they are), fixed gears (99) only turn, axles are "mutex" 100. Gears
// mesh by their "min_height" / "max_height" radii and turn opposite ways; gears off the board are
// never driven. With the required gears driven the train turns "pause_time" and wins. A skip with
// "CheckButtonNeed" glides the gears one by one to their "need_position". The state is every
// sprite's position; the restore recomputes the train. The board holds the gears' places and, at
// a set-down, the pointer as it stands on the screen.
// Data keys of CGears:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points; default empty (the board is the screen). Exactly two: the board's top left and
//     its width and height.
//     "pause_time": number, seconds the finished train turns before the win; default 0.
//     "type_no_demo": flag 0/1; default 0. Set: won when every gear of "need_state" 1 is driven.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set (without "type_no_demo"): won when every driver and fixed
//     gear is driven; neither set: every gear.
//     "CheckButtonNeed": flag 0/1; default 0. Set: a skip glides the gears one by one to their places.
//     "step": number, the speed of that glide (1 = 333 units a second); default 0 (they land at once).
//     "words": text; default empty. Not empty: the mesh radii are drawn.
//     "user_sound1": sound name; default none. Background, started again whenever it stops.
//     "user_sound2": sound name; default none. Looping while a loose gear turns.
//   each gear, by "mutex" (1 a driver, 2 to 98 a loose gear, 99 a fixed gear; 100 an axle):
//     "min_height", "max_height": numbers, the radii of the mesh test; default 0.
//     "angles": whole number, a driver's direction; default 1 (not 0: the angle shrinks).
//     "need_position": x,y point, its solved place for the skip; default 0,0 (none).
//     "need_state": whole number; default 0. 1: the gear must be driven ("type_no_demo").
//     "user_sound1", "user_sound2": sound names of a loose gear picked up and set down; default none.
//     "States": sprite names; required: looks 1 not driven, 2 hovered, 4 driven.
//   every sprite:
//     "mask_spt": sprite name of the axle-cover test; default none (its image 0).
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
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
