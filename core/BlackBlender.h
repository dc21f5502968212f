// The fade through black of scene changes: darkens to opaque black, announces the dark moment
// through the message hub (1, 0), brightens again and announces the end (1, 1).
#pragma once
#include <cstdint>

// The frame's highest blackout value (cleared by the render callback every frame).
int& FrameBlackout();

class CBlackBlender {
public:
    enum State { Idle = 0, Darkening = 1, Brightening = 2, Finished = 3 };
    static constexpr float kDefaultSpeed = 300.0f;  // alpha units per second

    virtual ~CBlackBlender() = default;

    void Start(bool startDark, bool silent, bool keepAlpha, const float* speedOverride = nullptr);
    void Update(float dt);
    void Stop();
    bool ClearAlpha();
    void ApproachAlpha(float target, float speedValue);
    void Render();

    // ClearAlpha answers false while the main resource set is not there; the program sets this
    // when it makes the set and when it deletes it.
    static void SetResourcesPresent(bool present);

    int state = Idle;
    int reserved = 0;
    bool darkPending = false;
    float alpha = 0;  // 0-255
    float speed = kDefaultSpeed;

private:
    void Send(int id);
};
