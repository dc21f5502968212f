// The block mirror-and-turn board (type 550): tiles lie on a board, some mirrored. A dragged
// rectangle selects a block of tiles ("Field" "value3": how few and how many a block may hold; a
// rectangle touching a blocker selects nothing); the mirror buttons flip the block left-right or
// top-bottom about its centre in a second, the turn buttons turn it a quarter either way until its
// tiles land on the places they started from. Every tile at home, unturned and at scale (1, 1)
// ends the game through the final object. No state text of its own: a restored board starts from
// its beginning, every tile back at its start place and turn.
// Data keys of CPuzzleDragonScale:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "Field":
//     "actions": list of object names, the tiles; required.
//     "points": list of x,y pairs, each tile's start scale (-1 mirrors that way); default empty (1,1).
//     "points2": list of x,y pairs, each tile's home; required. The game is won when every tile is home,
//     unturned and unmirrored.
//     "value": text "a|b", the top-bottom and the left-right mirror buttons' object names; required.
//     "value2": text "a|b", the quarter-turn buttons' object names (+ then -); required.
//     "value3": text "min|max", the smallest and largest usable selection (tiles); default 4 and 9999.
//     "value4": text "a|b", picture names of the selection rectangle when usable and when not; default none.
//     A drag selects a block of tiles; a button then mirrors or turns the block about its centre.
//   the behaviour file, list "params", group "Blockers":
//     "actions": list of object names the selection rectangle may not touch; default empty.
//   Worked example: tests/minigames/harness/fixtures/DragonScaleFixture.h
#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class CPuzzleDragonScale : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kTurning = 2, kSolved = 10;
    static constexpr float kPi = 3.1415927f;
    static constexpr int kMirrorMs = 1000;
    static constexpr float kTurnSpeed = 3.0f;  // radians a second
    static constexpr int kTurnLayer = 500;
    static constexpr float kHomeDistance = 10.0f, kUnturned = 0.1f, kSnapDistance = 2.0f;

    // Points ordered by x, then y: the selection's keys.
    struct PointOrder {
        bool operator()(const engVector& a, const engVector& b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
    };
    using Selection = std::map<engVector, CWorldObject*, PointOrder>;
    // (x, y, angle) of a turn slot.
    using TurnSlot = std::tuple<float, float, float>;

    ~CPuzzleDragonScale() override;
    void InitGame() override;
    // Every tile back at its place and turn of the start snapshot: the location keeps the tiles'
    // places and turns but not their scales, which InitGame sets afresh, and a board mirrored
    // without its scales could never be solved.
    bool RestoreState(const std::string& text) override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    bool IsSolved();
    // Selects into `out` every tile whose rectangle meets the dragged one; false when a blocker's does.
    bool SelectInRect(const engVector& start, const engVector& size, Selection& out);
    // Places every selected tile on the first slot within 2 of it; false when one finds none.
    bool SnapToTurnSlots();
    void AddTurnSlots(bool lift);
    void Mirror(bool leftRight);
    bool SelectionUsable() const;

    Selection selection;
    std::set<TurnSlot> turnSlots;
    std::vector<CWorldObject*> blockers, tiles;
    std::vector<engVector> selectRect;
    engVector centre, dragStart;
    float turnAngle = 0.0f, turnTarget = 0.0f;
    CWorldObject *mirrorV = nullptr, *mirrorH = nullptr, *turnPlus = nullptr, *turnMinus = nullptr;
    int minSelect = 4, maxSelect = 9999;
    Sprite *rectValid = nullptr, *rectInvalid = nullptr;
    std::string rectValidName, rectInvalidName;
    TParam field, blockersGroup;
    std::map<CWorldObject*, int> liftedLayers;  // the z order a lifted tile had

private:
    void ReleaseRectSprites();
    void SetHighlights(bool on, const std::vector<CWorldObject*>& list);
    void RefreshHighlights();
    void StepWaiting(const PointerFrame& pointer);
    void StepDragging(const PointerFrame& pointer);
    void StepTurning(float dt);
    void Finish();
};
