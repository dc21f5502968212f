// The base of every mini-game (game type 18 plays it from its data alone): a playable set of world
// objects that is done once every object that is not decoration stands in the last state of its
// description and everything is found. It holds still while a modal dialog is open, draws its scene
// life and its top layer, and lists for a developer the objects still short of their last state.
// Data keys of CObjectActionGame:
//   the location's game record (`<game>` in the location's main.xml):
//     "path": file name of the game's scene file (root "Scene"); required: the world objects it plays
//     with (without objects the game is done at once). Their states' actions carry the game.
//   each world object's description (the location's objects):
//     "states": list of states; required. The game is done when every object that is not decoration
//     stands in its last state and everything to find is found.
//     "decorate": flag 0/1; default 0. A decorative object never holds the game back.
//   the game's interface:
//     "place_desc": control name; default none. Shown while the game runs.
//   Worked example: tests/minigames/harness/fixtures/FrameworkFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "game/FindObject.h"

struct TParam;

class CObjectActionGame : public CFindObject {
public:
    CObjectActionGame();
    ~CObjectActionGame() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool IsComplete() override;
    bool IsFinished() override { return doneFlag; }
    bool IsSceneLifeDrawnByStage() override { return false; }
    void GetObjectNameList(std::vector<std::string>& out) override { out = actionDebugLines; }

    // True when the forced pass is set (it is used up) or when no found object is still being
    // processed and every object of the game that is not decoration stands in its last state. With
    // the developer's object list on, the list is refreshed on the way.
    bool CheckActionsDone();
    // True when every object that is not decoration stands in its last state; otherwise the first
    // that does not (in the registry's order) runs its actions and moves on one state.
    bool StepFirstPendingObject();
    // The "value" of the first group named exactly `name`; empty when none.
    static std::string FindParamValue(const std::vector<TParam>& groups, const std::string& name);
    // The named cursor sprite's kind (-1 when the cursor table has no such name, which hides the
    // software cursor) becomes the cursor kind of the location's main game, when there is one, and of
    // this game, and is shown. An empty name changes nothing.
    void SetCursorByName(const std::string& name);

    // Set by Update: the object actions are done and everything is found; read by IsFinished.
    bool doneFlag = false;
    // The next CheckActionsDone succeeds without looking at the objects (and clears it).
    bool forcedPass = false;
    // "name(layer): state::last" per object short of its last state, while the developer list is on.
    std::vector<std::string> actionDebugLines;
};
