// The cogwheel labyrinth with buttons (type 333), on the cogwheel labyrinth's rails, obstacles and
// targets: four buttons move the selected object from node to node of a graph ("params2": "value"
// the id, "vec_val1" the place, "value2" the linked ids cut at "|") along the link that lies within
// pi / 4 of the pressed direction, in slices of 0.01 s at "main_obj_name" "value2" x 333 units a
// second. Rails turn their wheels only when the move runs along them; an obstacle sends the object
// back to the node it came from. With "new_mech" the player clicks one of its mechanisms to select
// it and moves it; the game is solved once each rests within the tolerance ("value2") of its home
// ("points" plus the window offset), its "mg_indicator" object showing state 1 when it does.
// Without mechanisms every target in state 2 or more solves. The skip lays the game out anew and
// carries the "skip_param" objects along their paths. The state text is the node the last move
// headed for, put under the selected object at the next set-up.
// Data keys of CLabirintAndCogwheels2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "main_obj_name":
//     "value": object name of the object the buttons move (without mechanisms); required.
//     "value2": number, its speed (1 = 333 units a second); default 0 (it never moves).
//     "value4": object name shared by the obstacles, which send it back to the node it came from; default
//     none.
//     "value7": object name of a puzzle object that starts chosen, in its state 2; default none.
//   the behaviour file, list "params", group "win_obj_name":
//     "value": object name shared by the targets; required. Each moved one state on every frame the object
//     lies on it. When all are at state 2 or more, the game ends 3 s later.
//     "value2": sound name played while the object is on a rail; default none.
//     "value3": sound name played when it has moved; default none.
//   the behaviour file, list "params", groups "btn_left_id", "btn_right_id", "btn_up_id", "btn_down_id":
//     "value": object name of that direction's button; default none. Moving the object to the neighbouring
//     node that way.
//   the behaviour file, list "params", group "new_mech":
//     "value": text; default empty. Any text: the mechanism variant, a click chooses a mechanism and the
//     buttons move it.
//     "value2": number, units, how near its home a mechanism must rest; default 0. The variant is won when
//     every mechanism rests at its home.
//     "actions": list of object names, the mechanisms; default empty.
//     "points": list of x,y pairs, each mechanism's home; default empty.
//   the behaviour file, list "params", group "skip_param", nested "params", a group per object the skip moves:
//     "value": object name; required.
//     "points": list of x,y pairs, its path; default empty.
//   the behaviour file, list "params2", one group per navigation node:
//     "value": whole number, the node's id; required.
//     "vec_val1": x,y pair, its place; default 0,0.
//     "value2": text "a|b|c", the ids of the nodes it links to; default empty.
//   the behaviour file, list "params3", a group per rail as CLabirintAndCogwheels's (set_d/LabirintAndCogwheels.h):
//     "value", "value2", "vec_val1", "actions": the rail's direction; default empty, 30, 0,0 and none. Half
//     length, centre and cogwheels. A rail turns its wheels only when a move runs along it.
//   each mechanism's current state:
//     "mg_indicator": object name of its indicator; default none.
//   Worked example: tests/minigames/harness/fixtures/CogwheelsButtonsFixture.h
#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_d/LabirintAndCogwheels.h"

struct TNaviNode {
    int id = 0;
    float x = 0.0f, y = 0.0f;
    std::vector<int> links;
};

class CLabirintAndCogwheels2 : public CLabirintAndCogwheels {
public:
    static constexpr int kWaiting = 0, kMoving = 5, kWin = 9, kSkipAnimation = 11;
    static constexpr int kLeft = 0, kRight = 1, kUp = 2, kDown = 3;
    static constexpr float kSlice = 0.01f;
    static constexpr float kNearestNodeRange = 9999.0f;
    static constexpr float kQuarterTurn = 0.7853981852531433f;
    static constexpr float kRailCentreRange = 12.0f;
    static constexpr float kSkipSpeed = 3.0f;
    // A move that has not arrived after this many slices of a finishing loop is put on its target:
    // ten minutes of play, far beyond any move of the data, a bound for a move that never arrives
    // (a speed of 0).
    static constexpr int kLongestFinish = 60000;
    // Links kept per node: more than any labyrinth draws.
    static constexpr size_t kMostLinks = 4096;

    void InitGame() override;
    void OnReset() override;
    // A reset starts from the start's place: the last move's node and the restored one are
    // forgotten first, so that a save after the reset does not write the node back and a restore
    // undo the reset.
    void OnBeforeReset() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    void UpdateSkipButton() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // In the mechanism variant: every mechanism within the tolerance of its home (true without
    // any), each indicator set to 1 placed or 0 not; without mechanisms, every target reached.
    virtual bool CheckSolved();

    // The node nearest the point, a later id winning a tie; null when none lies within 9999.
    const TNaviNode* FindNearestNaviNode(const engVector& point) const;
    // The first linked node of the nearest node that lies within pi / 4 of the direction.
    const TNaviNode* FindNaviNeighbour(const engVector& point, int direction) const;
    // The first mechanism standing exactly on the node.
    CWorldObject* FindMechanismAt(const TNaviNode& node) const;
    bool IsMechanismVariant() const { return !newMech.value.empty(); }
    // Sets the engine's frame time to 0.01 s and runs the move in hand to its end in slices of that
    // time, whatever dialog is open; a move that cannot arrive is put on its target after
    // kLongestFinish slices.
    void FinishMoveInHand();

    // Read from the data at each set-up.
    std::map<int, TNaviNode> naviNodes;
    TParam newMech;    // "new_mech"
    TParam skipGroup;  // "skip_param"
    float speed = 1.0f;  // x 333 units a second
    CWorldObject* leftButton = nullptr;
    CWorldObject* rightButton = nullptr;
    CWorldObject* upButton = nullptr;
    CWorldObject* downButton = nullptr;
    std::vector<CWorldObject*> mechanisms;
    // Play.
    CWorldObject* selected = nullptr;  // what the buttons move
    int direction = kLeft;  // of the last button pressed
    engVector targetPoint;  // the node the move heads for
    engVector startPoint;   // where the move began
    engVector restorePoint; // from the saved state; (0, 0) for none
    bool skipStarted = false;
    // The skip's paths by object name; kept over set-ups, so a path once travelled stays done.
    std::map<std::string, std::deque<engVector>> skipPaths;

private:
    void ReadNaviNodes();
    void ReadMechanisms();
    void StepWaiting(const PointerFrame& pointer);
    void StepMoving(float dt);
    // One slice of the move; true when the frame's move ends here.
    bool StepSlice(float slice);
    // The move arrived: solved in the mechanism variant when CheckSolved holds, else waiting.
    void ArriveMove();
    void StepSkipAnimation();
    void RenderDeveloperOverlay();
};
