// A sprite carried from a start point to a target along a half loop and then a straight,
// accelerating run, trailing an emitter, and optionally faded into an inventory slot. The owner
// keeps its flights in a list and removes each once IsFinished answers true.
#pragma once
#include <functional>
#include <string>

#include "world/SpriteEffect.h"

// What a flight needs of the game around it. The world fills the board test, the slot picture and
// the first-inventory test; the program fills the inventory panel's two at start-up (they stay
// empty without an interface: no panel).
struct CurveFlyHooks {
    std::function<bool()> isMatch3Board;
    // The inventory panel: the size of one of its slots (its cell width and height) and its alpha
    // (0..255); false without a panel. A slot's position on the screen.
    std::function<bool(engVector* size, float* alpha)> inventoryPanel;
    std::function<bool(int slot, engVector* position)> slotPosition;
    // The inventory picture of a world object of that type.
    std::function<Sprite*(const std::string& type)> slotSprite;
    // The game parameter "first_inventory_kill" on while the profile's first inventory is not done.
    std::function<bool()> firstInventoryKill;
};
CurveFlyHooks& GetCurveFlyHooks();

class CSpriteEffectCurveFly : public CSpriteEffect {
public:
    enum Phase { kFinished = 0, kLoop = 1, kStraight = 2, kSlotFade = 3 };

    // `target` is in screen coordinates; the emitter (when the name resolves) starts at the start.
    CSpriteEffectCurveFly(Sprite* sprite, const engVector& start, const engVector& target, float radius,
                          const std::string& particle);
    ~CSpriteEffectCurveFly() override;
    void Update(float dt) override;
    void Render(float x = 0, float y = 0, float rotation = 0, SpriteEffectDraw* out = nullptr, float scale = 1,
                int alpha = 255, bool skipSprite = false) override;
    engVector GetPosition() override { return current; }
    bool IsFinished() override { return phase == kFinished; }
    int DetachTrail() override;
    virtual void SetScale(float s) { startScale = currentScale = s; }
    virtual void SetTarget(const engVector& point) { target = point; }
    virtual void SetAngularSpeed(float radiansPerSecond) { speed = radiansPerSecond; }
    virtual void SetInventorySlot(int slot, bool fade) { inventorySlot = slot, fadeInFlight = fade; }
    virtual void SetPhase(int n);

    engVector start, current, target;
    float radius = 100;
    float speed = 5, extraSpeed = 0;
    int phase = kFinished;
    bool fadeInFlight = false;
    int inventorySlot = -1;
    float alpha = 255;
    int emitter = -1;
    float emitterLife = 3;
    Sprite* slotSprite = nullptr;
    bool clockwise = false;
    engVector loopCentre;
    float angle = 0;
    engVector previous;
    float endAngle = 0;
    engVector direction;
    float startScale = 1, currentScale = 1, endScale = 1;
    float totalDistance = 0;
    bool scaleInFlight = false;
    bool noInventory = false;
    bool emitterJump = true;

private:
    void FollowSlot();
    void StepLoop(float dt);
    void StepStraight(float dt);
    void DropEmitter(bool finishOnItsOwn);
};
