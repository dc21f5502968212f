// The scroll of a location picture larger than the screen: the controller that moves the scene
// offset every frame by the screen edges or the edge zones or by dragging with the right button,
// with an inertia that runs down after the input stops; the four can-scroll tests; and the
// location's scroll-to movement ("ScrollToBackScreen"). The fixed inventory gives the controller
// no scroll request of its own, so no other source moves the scene.
#pragma once
#include "engine/util/engVector.h"

class CFindObject;
class Sprite;
struct SceneScrollState;

// What the controller reads of the frame: the pointer, the buttons, the modal dialogs and the
// switches of the location play. The program fills it in; tests give their own.
struct SceneScrollInput {
    engVector pointer;
    bool leftHeld = false;
    bool rightHeld = false;
    bool modalOpen = false;
    bool earthquake = false;
    bool hasProfile = false;
    bool wideScreen = false;
};

class SceneScroller {
public:
    // The edge zone sprites ("edge_field_mask"), owned by the caller (null: no zone).
    Sprite* zones[4] = {nullptr, nullptr, nullptr, nullptr};  // left, top, right, bottom
    bool zonesLoaded = false;

    engVector ComputeScrollStep(const SceneScrollInput& input);
    // One frame of the controller.
    void Update(const SceneScrollInput& input);
    bool CanScrollLeft() const;
    bool CanScrollUp() const;
    bool CanScrollRight(bool hasProfile, bool wideScreen) const;
    bool CanScrollDown(bool hasProfile, bool wideScreen) const;

    float edgeMargin = 10.0f;
    float step = 10.0f;
    engVector direction;
    float inertiaSpeed = 0.0f;
    bool moving = false;
    engVector lastPointer;
    float dragSpeed = 0.0f;
    bool wasMoving = false;
    engVector lastStep;
    float scrollSpeed = 0.0f;  // the controller's share of the global scroll speed
    // The glide of a board larger than the screen: once the input stops, the running main game is
    // asked once for its snap, and the glide ends on the offset it gives.
    bool snapAsked = false;
    bool snapping = false;
    engVector snapTarget;

private:
    void Glide(SceneScrollState& scroll);
};

// The program's controller, and its scene size (set when a location is loaded).
SceneScroller& GetSceneScroller();
engVector& SceneSize();

// "ScrollToBackScreen": to half the back width from the left edge, or back to 0.
void StartScrollTo(CFindObject& location);
// One step of the scroll-to movement (the location's effects step).
void ScrollToStep(CFindObject& location);
