// The typing machine with paired levers (type 534): choose one switch of the left row and one of the
// right row; their two levers together pick a colour, whose chip lights and whose symbol is typed
// into the next place of the display. The right symbol is fixed and the levers swing back; the
// whole sequence typed solves the machine. Nothing of the play is saved.
// Data keys of CTypingMechanism:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Switches":
//     "actions": list of object names (in "puzzle_objects"); required: the left switches.
//     "actions2": list of object names (in "puzzle_objects"); required: the right switches.
//     "actions3": list of object names (in "puzzle_objects"); required: the levers; entry i is the lever of
//     the switch at place i of either row.
//     "value2": "rest|chosen", two states; default 0|0. A switch's state at rest and chosen (also a chip's
//     dark and lit state). Every puzzle object takes the rest state at the start.
//     "value4": number, degrees; default 0. A chosen lever's swing (left levers to minus it).
//   the behaviour file, "params", group "Chips":
//     "actions": list of object names (in "puzzle_objects"); default none. One chip a colour index 0 upward.
//   the behaviour file, "params", group "Counters" (the display):
//     "actions3": list of sprite names; required: the sequence to type, place by place; the whole sequence
//     solves the machine.
//     "actions": list of sprite names, one a colour index; required: a colour's symbol as typed (the colour is
//     right at place k when this name is that place's name in "actions3").
//     "actions2": list of sprite names, one a colour index; default none. A colour's symbol once fixed.
//     "points": x,y points, one a place; default 0,0. Where a typed symbol is drawn.
//     "points2": x,y points, one a place; default 0,0. Where the wanted symbol is drawn.
//     "value": whole number; default 0 (nothing drawn). How many places the display shows.
//     "value2": number; default 0. The wanted symbols' scale.
//   the behaviour file, "params", group "AddParams":
//     "value": text; default empty. Not empty: a wrong symbol restarts the game.
//     "actions3": list of switch names; default none. The switches the skip presses, in order.
//   the levers' states (parameters of the lever's current state):
//     "ColorsLeft", "ColorsRight": lists "1|2|3" of colour numbers, sorted; default none. A left and a
//     right lever; the two chosen levers type their first common number minus 1 as the colour index.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CTypingMechanism : public SetMiniGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kSwingMs = 300;
    // The most places of the display drawn, whatever its "Counters" "value" says.
    static constexpr long kMostPlaces = 4096;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void Render() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The colour index of the chosen pair: the first colour both levers' lists share, less 1; 0
    // without a pair or a shared colour. The lists are merged as sorted lists.
    int Combine() const;
    static int CombineLists(const std::vector<int>& left, const std::vector<int>& right);

    // ---- read from the data ----
    TParam chips;
    TParam switches;
    TParam counters;
    TParam addParams;
    int restState = 0;
    int chosenState = 0;

    // ---- run-time state ----
    bool finished = false;
    std::map<int, int> typed;  // place: colour index
    CWorldObject* leftLever = nullptr;
    CWorldObject* rightLever = nullptr;
    CWorldObject* leftSwitch = nullptr;
    CWorldObject* rightSwitch = nullptr;
    CWorldObject* swungLeft = nullptr;
    CWorldObject* swungRight = nullptr;
    int fixedPlaces = 0;
    int skipStep = -1;  // -1 while no skip runs

private:
    void SwingLever(CWorldObject* lever, float degrees);
    void ChooseSwitch(CWorldObject* pressed, size_t index, bool left);
    void PressObject(CWorldObject* pressed);
    void TryPair();
    void SetChipsToRest();
    bool AnyPuzzleObjectMoving() const;
    bool AnySwitchMoving();
};
