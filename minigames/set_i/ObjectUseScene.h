// The object-use scene game (type 1000): a small scene of world objects played as the location
// plays them; a held object pressed on the object its state names ("mode_param", in the state
// "mode_param2") moves both to their next states and stays where it was dropped ("mode_param4" 1
// keeps it in the hand). Finished once every object of the game stands in its last state; the End
// key and the skip bring them there. No state text: the objects' states are the progress.
// Data keys of CMorphObjectGame:
//   the keys of CFindObject (game/FindObject.h), and in the game record's "game_params" (entries "key:value"):
//     "radius": number, units; default 0 (a use is tested by pixel overlap). Above 0: by distance, unless the
//     target's state has a mask sprite.
//     "pickup_object_sound": sound name; default none. An object picked up.
//     "wrong_object_use_sound": sound name; default none. A use at the wrong place.
//   each world object's state (of the held object):
//     "mode_param": object description name of the object it is used on; default none (no use).
//     "mode_param2": whole number as text, the state the target must be in; default empty (any).
//     "mode_param4": text; default empty. "1": the object stays in the hand after a right use.
//   each world object:
//     "drag_spt" (or its state's "drag_sprite"): sprite name, the picture a use is tested with; default none (without
//     pictures of both objects a use fails, unless "radius" decides it).
//   Worked example: tests/minigames/harness/fixtures/SetITowerFixtures.cpp
#pragma once

#include "game/FindObject.h"

class CWorldObject;

class CMorphObjectGame : public CFindObject {
public:
    static constexpr int kLeftButton = 1, kEndKey = 35;

    ~CMorphObjectGame() override;

    bool Init() override;
    void Update(float dt) override;
    // The location's drawing; while objects take their game's alpha, a game not yet in progress
    // state 1 gives its scene effects back, and that drawing mode ends.
    void Render() override;
    // Whether an open mini window keeps a pending sprite swap from finishing the game: one whose
    // description is missing or whose type is neither the piece puzzle (19) nor the height control (28).
    static bool AdditionalGameHoldsSwaps();
    static constexpr int kPuzzleWindowType = 19, kHeightWindowType = 28;
    bool IsComplete() override;
    bool IsFinished() override { return m_bMorphDone; }
    bool Skip() override { return FinishAllObjects(); }
    void Reset() override;
    // The control centre draws no scene-life particles of this game.
    bool IsSceneLifeDrawnByStage() override { return false; }
    // The mini-game test of the table (what the parent test and the control centre's close ask):
    // true while the scene's control centre shows its "MiniGameInfo" or "MiniGameReset" dialog.
    bool IsMiniGame() override;

    bool AreAllObjectsInLastState();
    // The use of the held object at the pointer; true when it was done.
    bool TryUse(CWorldObject& held, const engVector& pointer);

    bool m_bMorphDone = false;
    float m_fUseRadius = 0.0f;

private:
    bool PlacedOnTarget(CWorldObject& held, CWorldObject& target, const engVector& pointer);
};
