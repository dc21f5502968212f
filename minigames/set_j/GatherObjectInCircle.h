// The rings that trade items (type 95). Rings ("mutex" 1 to 99) turn when dragged and settle on
// their steps at "step" radians a second; items (100 to 199) sit on their ring's slots at its
// "min_height". Two items of different rings picked in turn, closer than the first one's
// "min_length" and inside one zone (300), slide to each other's radius at "coeff_swap" and change
// rings and slots. Indicators (400) want named items at an angle ("angles", degrees) and radius
// ("Points": item, radius); solved while all are met. The state text keeps per sprite (angle,
// ring) and (slot, radius).
// Data keys of CGatherObjectInCircle:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, radians a second; default 0 (read as 1). A released ring's settling.
//     "coeff_swap": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). An
//     exchange.
//   every sprite record ("mutex" 1 to 99 rings, 100 to 199 items, 300 zones, 400 indicators):
//     "press_sound": sound name; default none. A ring or an item pressed.
//   each ring:
//     "angles": whole number; default 1. Its steps in a full turn; the ring "mutex" 1 sets every slot step.
//     "first_angle": whole number, slot steps; default 0. Its start angle.
//     "min_height": number, pixels; default 0. Its radius.
//     "user_sound_rotate": sound name; default none. While it is dragged, and when it settles.
//     "user_sound2": sound name; default none. While a dragged ring stands nearest its zero step.
//   each item:
//     "sequence": whole number; required: the "mutex" of its ring.
//     "first_angle": whole number; default 0. Its slot on the ring.
//     "min_length": number, pixels; default 0. How near another item it can be exchanged (the first
//     picked counts).
//     "user_sound1": sound name; default none. During an exchange.
//   each zone ("mutex" 300; two items exchange only inside one):
//     "States": sprite names; required: its hit picture.
//   each indicator ("mutex" 400):
//     "angles": whole number, degrees; default 1. The angle it wants.
//     "Points": list of x,y points; required: x an item's "mutex", y the radius it must have.
//     "States": sprite names; required: image 1 not met, 3 met.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGatherObjectInCircle : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 2, kExchanging = 7, kSnapping = 9;
    static constexpr int kZoneMutex = 300, kIndicatorMutex = 400;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;

    CGatherObjectInCircle();
    ~CGatherObjectInCircle() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsRing(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    static bool IsItem(const TSpriteStates& sprite) { return sprite.mutex >= 100 && sprite.mutex <= 199; }
    // Every item whose ring exists at its slot's angle plus the ring's, at its radius.
    void PlaceItems();
    // Each indicator lit when met, else out; true when all are met.
    bool CheckIndicators();

    TSpriteStates* m_pSpriteRotate = nullptr;
    int m_nGameState = kIdle;
    float m_fSnapSpeed = 1.0f;
    engVector m_vLastMouse;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    float m_fStepAngle = 0.0f;

private:
    void PlaceOnStart();
    void PressItem(TSpriteStates& item);
    void ClearSelection();
    void StepExchange(float dt);
};
