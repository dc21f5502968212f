// The few operations a world object needs from the location game that owns it and that only a
// location game has; the location game implements them, tests fake them.
#pragma once

class CWorldObject;

class ILocationGame {
public:
    virtual ~ILocationGame() = default;
    // The found step of the location for an object.
    virtual void ProcessFound(CWorldObject* object, bool byPlayer, int arg1, int arg2) = 0;
    virtual void ResetFoundFlags(bool all) = 0;
    virtual void PlayDragPressEffects(CWorldObject* object) = 0;
    // The object held by a drag press is let go (a movie hides it).
    virtual void ResetDragPress() = 0;
    // The countdown after which the game looks at its players again.
    virtual void SetPlayerSwitchCountdown(float seconds) = 0;
};
