// A picture flying across the screen with a trailing particle effect: an inventory item flying out
// of the inventory, or a world object flying to an interface control, another object, an
// image-box item (else an inventory element) or a point. Paths: 0 a parabola over the screen with
// a straight step, 1 a straight line, 2 a cubic curve. A game owns its flights in its flight list.
#pragma once
#include <string>

#include "engine/util/engVector.h"

class CBaseGui;
class Sprite;

class CFlyingObject {
public:
    enum Path { kParabola = 0, kStraight = 1, kCurve = 2 };

    CFlyingObject(int kind, const std::string& name, const std::string& target, int path);
    ~CFlyingObject();
    CFlyingObject(const CFlyingObject&) = delete;
    CFlyingObject& operator=(const CFlyingObject&) = delete;

    void Update(float dt);
    void Render();
    bool IsArrived() const { return arrived; }
    void Arrive();
    void SetSpeed(float value) { speed = value; }
    void SetEndScale(float value) { endScale = value; }
    void SetPicture(Sprite* sprite) { picture = sprite; }
    void SetStart(const engVector& point);
    void SetEnd(const engVector& point);
    // The control of that name becomes the target; its screen position with its parents' offsets,
    // (0, 0) without it.
    engVector SetTargetControl(const std::string& controlName);
    const std::string& GetName() const { return name; }
    // Kinds 5 to 9 move the named world object along with the flight.
    bool MovesWorldObject() const { return kind >= 5 && kind <= 9; }

    std::string name;
    bool arrived = false;
    float speed = 2.0f;
    int path = kStraight;
    engVector start, end, current;
    Sprite* picture = nullptr;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int emitter = -1;
    engVector emitterOffset;
    CBaseGui* targetControl = nullptr;
    int reserved = 0;
    int kind = 0;
    float scale = 1.0f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    float t = 0.0f;
    engVector control1, control2;

private:
    void TakeInventorySource();
    void TakeWorldObjectSource();
    void TakeTarget(const std::string& target);
    void ComputePath();
    void StartEmitter(const std::string& particle, const engVector& offset);
    void PlaceWorldObject();
};
