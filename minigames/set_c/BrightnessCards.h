// Cards matched by brightness (type 340): cards lie on numbered points and are dragged and dropped
// onto the point under their picture or the nearest free one; a switch of a special point steps the
// card there through its states. When every special point holds a card on its own target point in
// its wanted state and all share one tag, they light up and after a pause leave the board. Won once
// every card has left. Groups "Points", "PointsHelp", "Cards", "AddParams", "Sounds", "LoseDialog".
// Data keys of CBrightness:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Points":
//     "points": x,y points; required: the points' snap places, point 0 upward.
//     "actions": list of point indices; default none. The special points.
//     "actions2": list of object names, one a special point; default none (another count: no switches). The
//     switch that steps the card on that point through its states.
//   the behaviour file, "params", group "PointsHelp":
//     "points": x,y points, one a point; default 0,0. The place a card's picture must cover to drop there.
//   the behaviour file, "params", group "Cards":
//     "actions": list of object names (in "puzzle_objects"); required: the cards (state 1).
//     "points": x,y points, one a card; required (another count than "actions": no cards): x the point it
//     starts on, y its target point.
//     "actions2": list of whole numbers, one a card; default 0. The state it must show on its target.
//     "actions3": list of tags, one a card; default empty. The special points' cards light up when each lies
//     on its target in its wanted state and all share one tag.
//     "value2": whole number; default 0. A lit card's state.
//     "value": number, seconds; default 0. The pause before lit cards leave.
//     "value3": whole number; default 0. The state of a card that has left; every card gone wins.
//   the behaviour file, "params", group "AddParams":
//     "value": text; default empty. Not empty: the points are drawn.
//     "value2": number, ms; default 1000. A dropped card's slide.
//   the behaviour file, "params", group "Sounds":
//     "value", "value2", "value3": sound names; default none. A card taken, dropped, the cards lit.
//   the behaviour file, "params", group "LoseDialog":
//     "value": dialog name of the game screen's layout; default none. Its close starts the game again.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CBrightness : public SetMiniGame {
public:
    // Phases: 0 waiting, 1 dragging, 9 sliding, 3 checking, 4 lit, 7 won.
    static constexpr int kWaiting = 0, kDragging = 1, kSliding = 9, kChecking = 3, kLit = 4, kWon = 7;
    static constexpr float kNoGrab = 9999.0f;

    struct BoardCard;
    struct BoardPoint {
        engVector snap, help;
        BoardCard* occupant = nullptr;
        int index = 0;
    };
    struct BoardCard {
        CWorldObject* card = nullptr;
        int pointIndex = 0;
        int targetIndex = 0;
        std::string tag;
        int wantedState = 0;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;

    // The drop point of the card: the first point whose help position its picture covers, else the
    // nearest point that is no card's target; null when none can take it.
    BoardPoint* FindDropPoint(const BoardCard& card);
    BoardPoint* PointAtIndex(int index);
    bool IsSpecial(int index) const;
    // The check of the special points (phase 3): true when it passes, the matched points kept.
    bool CheckSpecialPoints();

    std::vector<std::unique_ptr<BoardPoint>> points;
    std::vector<std::unique_ptr<BoardCard>> cards;
    std::vector<BoardPoint*> matched;
    BoardCard* dragged = nullptr;
    engVector grabOffset{kNoGrab, kNoGrab};
    TParam addParams, soundParams, cardsParam, pointsParam, helpParam, loseParams;
    float pauseTime = 0.0f;
    CBaseGui* loseDialogControl = nullptr;

private:
    void Press(CWorldObject* under);
    void Drop(const engVector& cursor);
    void LeaveBoard();
};
