// The rotor that exchanges items with fixed places (type 177): the rotor ("mutex" 10) carries slots
// (its "Points", in its own frame) and is dragged round with the button held, only while its slots
// are all empty or all full; on release it turns at 5 rad/s to the nearest of its "sequence" stop
// angles from "first_angle". An item ("mutex" 50) held in a rotor slot glides to the fixed place
// facing it, one in a fixed place to the rotor slot that faces it (only when that slot's nearest
// place is this one), exchanging with the item there. Solved when every item stands on its target
// ("Points" or "need_position"), or by the rotor-relative rule of "type_no_demo". Item images: 1
// normal, 3 on target, 4 in the place facing a rotor slot. The description's "back_fx" plays under
// the sprites. The state text is every sprite's position and angle.
// Data keys of CRotationAround_8:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "back_fx": movie name; default none. Drawn under the sprites at "back_fx_pos" (x,y, default 0,0).
//     "type_no_demo": flag 0/1; default 0. Set: the rotor-relative rule: items of "id" 1 to 5 right of the
//     rotor, level with their "parent" about it, every other item left of it.
//     "CheckButtonNeed": flag 0/1; default 0. Set: debug dots on the sprites and slots.
//   the rotor (the first "mutex" 10):
//     "first_angle": whole number, degrees; default 0. Its start angle and first stop angle.
//     "sequence": whole number; default 0. Its stop angles, evenly spaced.
//     "Points": list of x,y points in its own frame; required: its slots.
//     "vector_int": two whole numbers, degrees; required: the angle of items in even and in odd slots.
//     "press_sound": sound name; default none. Looped while it is dragged.
//   each item ("mutex" 50; the others but 0 only show image 2 under the pointer):
//     "first_angle": whole number, degrees; default 0. Its angle in a fixed place.
//     "need_position": x,y point; default 0,0. Its target, unless "Points" lists several.
//     "Points": list of x,y points; default none. Its targets (any one).
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 on target, 4 facing a slot.
//     "press_sound": sound name; default none. It is sent.
//   Worked example: tests/minigames/harness/fixtures/SetHTurningFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CRotationAround_8 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kDragging = 2, kSnapping = 3, kExchanging = 7, kSolved = 10;
    static constexpr int kRotorMutex = 10, kItemMutex = 50;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageOnTarget = 3, kImageFacing = 4;
    static constexpr float kSnapSpeed = 5.0f;      // radians a second
    static constexpr float kItemSpeed = 2.0f;      // MoveTowards' speed
    static constexpr float kFullTurn = 6.2831855f;
    static constexpr float kRelativeRowReach = 20.0f;

    // A place for one item: a slot of the rotor (its point in the rotor's frame) or a fixed place
    // (its point on the field).
    struct RotorSlot {
        bool onRotor = false;
        engVector point;
        TSpriteStates* item = nullptr;
        TSpriteStates* rotor = nullptr;
        float restAngle = 0.0f;
        float arrivalAngle = 0.0f;
    };

    ~CRotationAround_8() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every sprite home and on its "first_angle", the items given to their nearest slots; state 0.
    void Reset() override;
    // A move under way (a snap or an exchange) ends first; then every sprite's position and angle.
    std::optional<std::string> SaveState() override;
    // Positions and angles back; the items given to their nearest slots; the state value stays.
    bool LoadState(const char* text) override;

    // The stop angle nearest to the rotor's angle (its own angle without stop angles).
    float GetNearestStopAngle(const TSpriteStates& rotor) const;
    engVector GetSlotPosition(const RotorSlot& slot) const;
    // Items' images by the solved rule (not under "type_no_demo"); true when solved.
    bool CheckItems();
    RotorSlot* FindSlotOfItem(const TSpriteStates* item);
    // The slot of `list` nearest to `slot` (the first on a tie); null for an empty list.
    RotorSlot* FindNearestSlot(const RotorSlot& slot, std::vector<RotorSlot>& list);
    RotorSlot* FindNearestSlotToPoint(const engVector& point);
    void AssignItemsToSlots();

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pRotor = nullptr;
    engVector m_vDragVector;
    float m_fSnapAngle = 0.0f;
    bool m_bSnapBackward = false;
    std::vector<RotorSlot> m_vRotorSlots, m_vFixedSlots;
    TSpriteStates* m_pMovingItem = nullptr;
    RotorSlot* m_pMovingItemSlot = nullptr;
    TSpriteStates* m_pSwapItem = nullptr;
    RotorSlot* m_pSwapItemSlot = nullptr;
    SoundChannelHandle m_pDragChannel;
    IMoviePlayer* m_pBackMovie = nullptr;

private:
    void PressHovered(TSpriteStates& hovered, const engVector& pointer);
    void SendItem(TSpriteStates& item);
    void Drag(const engVector& pointer, bool held);
    // One frame of a snap or an exchange; true while it goes on.
    bool StepSnap(float dt);
    bool StepExchange(float dt);
    void CarryRotorItems();
    bool OnTargetRelativeToRotor();
    void StopDragSound();
};
