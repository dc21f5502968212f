// A scene whose objects are found two at a time: a press picks an object, a press on another of the
// same secret group finds both for 50 points; it runs the common base update, not the location's.
// Data keys of CFindPairMiniGame:
//   the keys of CFindObject (game/FindObject.h), and in the game's scene file:
//   each object of the scene field:
//     "hide_mutex_secret": whole number; default 0. Its pair group: two objects of one group picked one after the
//     other are both found (50 points).
//   each world object description:
//     "decorate": flag 0/1; default 0. Set: decoration, neither hovered nor picked, and not needed for the win.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include "game/FindObject.h"

class CWorldObject;

class CFindPairMiniGame : public CFindObject {
public:
    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool IsComplete() override { return AreAllObjectsFound(); }
    bool IsFinished() override { return finishedFlag; }
    bool SetDescriptionFields(GameStateRecord& record) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool HasSceneObjects() override { return false; }
    bool IsMiniGame() override { return true; }

    // No object of this game that is not decoration is left.
    bool AreAllObjectsFound();
    // Both found for 50 points when of one secret group; the picks are released either way.
    void TryPair(CWorldObject* a, CWorldObject* b);

    CWorldObject* m_pHoverObject = nullptr;
    CWorldObject* m_pFirstPick = nullptr;
    bool m_bWasPressed = false;
    int m_nScore = 0;
};
