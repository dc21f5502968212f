// Particle switches (type 329). Some sprites of the description are switches ("mutex" 50); a switch
// that is on shows its particle effect. A click turns a switch over and sets (or, under
// "CheckButtonNeed", turns over) the switches its "Points" name by id. Every switch starts on; the
// game is solved once every switch is off. Sprites of another non-zero "mutex" only show their hover
// image; "mutex" 0 is scenery. The state text is one 0/1 flag per sprite, read back on a restore.
// The data, per sprite: "id"; "mutex"; "position" (from the field origin); "States" (image 1 at
// rest, 2 under the pointer, 3 and above kept when the pointer leaves); "Points" (x: a sprite's
// id, truncated; y: the flag a link sets, 0 off, else on); "particle_fx" (none: no effect) placed at
// "particle_fx_delta" on the screen; "press_sound" (none: silent). The description's
// "CheckButtonNeed": links turn their switch over instead of setting it.
// Data keys of CParticlesSwitch:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0. Set: a link turns its switch over instead of setting it.
//   each sprite record ("mutex" 50 a switch; any other non-zero "mutex" only shows its hover image; 0 scenery):
//     "id": whole number; required for a switch: the links name it.
//     "States": sprite names; required: image 1 at rest, 2 under the pointer (3 and above are kept when the
//     pointer leaves).
//     "position": x,y point from the field's origin; default 0,0.
//     "Points": x,y points; default none. A switch's links: x a sprite's "id", y the flag the link sets (0
//     off, else on). Every switch starts on; all off solves the game.
//     "particle_fx": particle name; default none. Shown while the switch is on, at the screen point
//     "particle_fx_delta" (x,y, default 0,0).
//     "press_sound": sound name; default none. A click on the switch.
//   Worked example: demo/generator/workshop_switches.cpp; tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CParticlesSwitch : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kSwitchMutex = 50;
    // Input waits until more than this many milliseconds have passed since the set-up.
    static constexpr uint32_t kInputWaitMs = 500;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3;
    // The effects are run this long at the set-up, so that they are already going when first shown.
    static constexpr float kEffectWarmUp = 5.0f;

    CParticlesSwitch();
    ~CParticlesSwitch() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // The flags come back one per sprite in list order; an unparsable text changes nothing.
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // For each link (x, y) in order: the sprite whose "id" is x, truncated, turned over under
    // "CheckButtonNeed", else switched on when y is not 0 and off when it is. A link naming no
    // sprite, or no number the game takes, is passed over.
    void ApplyLinks(const std::vector<engVector>& links);
    // True while some switch is on.
    bool AnySwitchOn() const;

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    void CreateEmitters();
    void DestroyEmitters();
    void StepHover(TSpriteStates* hovered);
    void StepClick(TSpriteStates* hovered, bool click);
};
