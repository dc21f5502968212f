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
    // A move that has not arrived after this many slices of a finishing loop is put on its target.
    static constexpr int kLongestFinish = 1000;
    // Links kept per node: more than any labyrinth draws.
    static constexpr size_t kMostLinks = 4096;

    void InitGame() override;
    void OnReset() override;
    // A reset starts from the start's place: the last move's node and the restored one are
    // forgotten before the start's state text is read again.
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
    // Runs the move in hand to its end in slices of 0.01 s, whatever dialog is open; a move that
    // cannot arrive is put on its target after kLongestFinish slices.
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
