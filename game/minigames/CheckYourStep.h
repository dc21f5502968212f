// Check your step: the game lays out its map of step objects, and the player picks any other
// object of the game by clicking it; the pick keeps its highlight until another is picked. The
// objects' own actions and the behaviour's conditions carry the rest; the map's dialog, when it
// closes, sends the game back to its start.
// Data keys of CCheckYourStep:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Map":
//     "value2": object description name; default none (no step objects). The step objects: every object
//     of the game of this description, in the registry's order.
//     "points": x,y points; default 0,0. Step object i's place.
//     "actions": list of whole numbers; default 0. Step object i's state at the start.
//     "value7": dialog name of the game screen's layout; default none. The map dialog: its close starts
//     the game again.
//   Worked example: tests/minigames/harness/fixtures/FrameworkFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "game/minigames/PuzzleBase.h"
#include "world/WorldObjectRegistry.h"

class CBaseGui;

class CCheckYourStep : public PuzzleBase {
public:
    CCheckYourStep();
    ~CCheckYourStep() override;

    void InitGame() override;
    void InitGameAgain() override { InitGame(); }
    bool LoadState(const std::string& text) override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    // The game ends through its conditions only: its solved flag is never set.
    bool IsComplete() override { return solved && CObjectActionGame::IsComplete(); }
    // A reset builds new objects: the pick is let go before the old ones go.
    void OnBeforeReset() override;

    // Clicks count only this long after the game was (re)initialised.
    static constexpr uint32_t kInputPauseMs = 700;

    // ---- the behaviour's parameter groups ----
    // "Map": "value2" names the step objects, "value7" the map dialog (interface layout 2),
    // "points" and "actions" the place and start state of step object i.
    TParam mapGroup;
    TParam soundsGroup;

    // ---- run-time state ----
    uint32_t startTime = 0;              // the engine clock at the last InitGame
    WorldObjectRef picked;               // held: its highlight is let go only while it exists
    std::vector<CWorldObject*> stepObjects;
    CBaseGui* mapDialog = nullptr;
    bool solved = false;

private:
    static void OnMapDialogClosed(uintptr_t sender, uintptr_t data);
    void Pick(CWorldObject* object);
};
