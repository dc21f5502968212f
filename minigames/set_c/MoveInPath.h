// Pieces shifted along paths (type 331). Numbered points form open paths and closed loops; pieces
// stand on points. A click selects a piece and lights the free points next to it on its paths; a
// click on a lit point shifts every piece of that path one point on, toward the click, all at
// once. Solved when every target point on a path holds a piece. No lose condition; nothing is
// saved: a restored board starts from its first layout.
// Data keys of CMoveInPath_9:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "settings":
//     "value": text; required: the description "type" of the pieces; each stands on the point nearest it.
//     "value2": sprite name; default none. Drawn on the lit points (give "settings" before the points).
//     "value3": number, pixels; default 45. The pick radius round a point.
//     "value4": number, the move speed (1 = 333 pixels a second); default 10 (also for 0 or below).
//     "value5": object description name; default none. Moved on when the game is solved or skipped.
//     "actions": list of three whole numbers; default 0, 1, 2. A piece's state at rest, selected and on a
//     target point.
//   the behaviour file, "params", each group "navi_point":
//     "value": whole number; default 0. The point's id.
//     "vec_val1": x,y point; default 0,0. Its place.
//     "value2": text; default not a target. "1": a target point; every target holding a piece wins.
//     "value6": object name of the game; default none. The point's indicator.
//   the behaviour file, "params", each group "navi_path" (after the points it names):
//     "value2": list "id|id|id" of point ids; required: the path; ending on its first id closes it into a
//     loop. A click on a lit point shifts every piece of the path one point on.
//   the behaviour file, "params", group "sound":
//     "value": sound name; default none. Looped while pieces move.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A shift.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class CMoveInPath_9 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kMoving = 3, kSolved = 10;
    static constexpr float kDefaultPickRadius = 45.0f, kDefaultMoveStep = 10.0f;
    static constexpr float kFarthestPoint = 9999.0f;

    struct NaviPoint {
        int id = 0;
        engVector at;
        CWorldObject* piece = nullptr;
        bool lit = false;
        Sprite* sprite = nullptr;
        bool target = false;
        CWorldObject* indicator = nullptr;
    };
    struct NaviPath {
        bool closed = false;
        std::vector<NaviPoint*> points;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override { return std::nullopt; }
    void OnSkip() override;
    void InitGameAgain() override;

    NaviPoint* NearestPoint(const engVector& at);
    static NaviPoint* NextOnPath(const NaviPath& path, const NaviPoint* point);
    static NaviPoint* PreviousOnPath(const NaviPath& path, const NaviPoint* point);
    bool UpdatePieceStates();
    void LightMoves();
    void ClearLights();

    int idleState = 0, selectedState = 1, targetState = 2;
    std::vector<TParam> paramList;
    TParam settings;
    float pickRadius = kDefaultPickRadius;
    float moveStep = kDefaultMoveStep;
    std::string finalName;
    std::string m_srLoopSound;
    std::vector<std::unique_ptr<NaviPoint>> points;
    std::vector<NaviPath> paths;
    CWorldObject* selectedPiece = nullptr;
    NaviPoint* selectedPoint = nullptr;
    std::vector<std::pair<NaviPoint*, CWorldObject*>> moveQueue;
    TParam m_SoundsParam;

private:
    void MoveStep(float dt);
    bool Shift(NaviPoint& hovered);
    void SelectAt(const engVector& at);
    void MoveNamedFinalObject();
    bool IsPiece(CWorldObject* object) const;
};
