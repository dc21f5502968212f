// The frog hop puzzle (type 516). Frogs of several kinds sit on pads at fixed points, each facing
// its own way. A click selects a frog, a click on a free pad ahead of it within its hop range makes
// it hop there; every frog on a point that expects its kind wins. When no frog can hop any more the
// game is lost (its result dialog, or a fresh start), unless the easy mode sends the selected frog
// back to the pad it started from. The skip replays the "a:b" hops of the script and ends solved.
// The state text holds the skip flag.
// Data keys of CFroggerHop:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); in the behaviour file, element "Behavior":
//     "spawn_objects": entries of object names; required: entry 0 gathers the pads (every object of that
//     description), entry k the frogs of kind k ("count" is not read).
//   the behaviour file, "params", group "MainParam":
//     "points": x,y points; required: the board's points, 0 upward.
//     "actions": list of whole numbers, one a point; required: the kind of the frog that starts there (0
//     none). Only points with an entry get a pad (and a frog).
//     "actions2": list of numbers, degrees, one a point; default 0. The way that frog faces.
//     "actions3": list of whole numbers, one a point; default 0. The kind wanted there at the end: every
//     frog on a point that wants its kind wins.
//     "value": number, pixels; default 0. The hop: the length of a frog's forward line.
//     "value2": number, pixels; default 0. The pad radius: a pad within this of the line is reachable.
//     "value4": text; default hard. "easy" (any case): a stuck game sends the chosen frog back.
//     "value5": dialog name of the game screen's layout; default none (a stuck game starts again at once).
//     The result dialog; its close starts again.
//     "value6": list "a:b|a:b"; default none (a skip wins at once). The skip: hop the frog at point a to b.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A hop.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

struct HopFrog {
    CWorldObject* object = nullptr;
    int kind = 0;
    std::vector<engVector> targets;  // the free pads ahead within the hop range
};

class CFroggerHop : public SetMiniGame {
public:
    static constexpr int kHopMs = 250, kReturnMs = 1000, kTurnMs = 1000;
    static constexpr int kHopLayer = 1000;
    static constexpr float kHopScale = 1.2f;
    static constexpr float kStartPadReach = 10.0f;
    // The parameter groups' names.
    static constexpr const char* kMainGroup = "MainParam";
    static constexpr const char* kSoundGroup = "Sounds";

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    // The reset destroys the objects: the records of them go first.
    void OnBeforeReset() override { Clear(); }

    void ComputeTargets(HopFrog& frog);
    // The win test: solves the game when it passes.
    bool WinTest();
    // The dead-end test: true for a loss (no frog can hop, outside the easy mode).
    bool DeadEnd();
    bool AnyFrogMoving() const;
    HopFrog* Selected() { return selected >= 0 ? &frogs[static_cast<size_t>(selected)] : nullptr; }
    // Ends a hop: a skip's hop takes its pair off the queue.
    void HopEnded();

    TParam mainParams;
    TParam soundParams;
    std::vector<HopFrog> frogs;
    std::vector<CWorldObject*> pads;
    int selected = -1;
    CWorldObject* startPad = nullptr;
    CBaseGui* resultDialog = nullptr;
    bool skipFlag = false;
    std::deque<std::pair<int, int>> skipQueue;
    bool hopFlag = false;
    bool easyMode = false;

private:
    void Clear();
    void PlaceObjects();
    // One frog's click handling; true when a hop started.
    bool HandleClick(size_t index, bool released);
    bool StartHop(HopFrog& frog, CWorldObject* onto);
    void SkipStep(bool hopStarted, int selectedBefore);
    void ResetLayers(HopFrog& frog);
};
