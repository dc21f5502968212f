// A key dragged through pistons that must be pushed in a fixed order (type 338). The key moves
// inside its rectangle; moving mainly up or down into a resting piston pushes it on to its next
// stop, any other contact blocks the key, and a mask object is an obstacle. A click on a piston
// brings the key there in two legs and pushes it. A push out of order sends everything back to its
// start and restarts the game; the last push of the order solves it. No state of its own is saved.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CCombinationKey : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kReturning = 3, kListening = 4, kPushClicked = 7,
                         kKeyBack = 9;
    static constexpr int kInOrder = 0, kOutOfOrder = 1, kOrderDone = 2;
    static constexpr float kDefaultSpeed = 1000.0f;
    static constexpr int kDefaultLegMs = 1000;
    static constexpr float kHomeDistance = 2.0f;

    struct KeyRecord {
        CWorldObject* key = nullptr;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool clean = true;  // no rectangle: nothing is clamped
        std::vector<std::string> order;
        int count = 0;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void ClampKey();
    engVector NextPistonStop(CWorldObject* piston) const;
    void PushPiston(CWorldObject* piston);
    // Milliseconds for the distance at the speed of the data (0 or less, or not a number: 1000).
    static int DurationAt(float distance, const std::string& speed);

    CWorldObject* clickedObject = nullptr;
    TParam keyParams;
    std::unique_ptr<KeyRecord> keyRecord;
    engVector lastMouse;
    std::vector<CWorldObject*> pistons;
    std::vector<TParam> paramList;
    TParam addParams;
    bool pushDone = false;
    int orderState = kInOrder;
    CWorldObject* mask = nullptr;
    CWorldObject* clickedPiston = nullptr;

private:
    CWorldObject* Key() const { return keyRecord ? keyRecord->key : nullptr; }
    void Drag(const PointerFrame& pointer, float dt);
    void AfterPush();
};
