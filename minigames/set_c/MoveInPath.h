// Pieces shifted along paths (type 331). Numbered points form open paths and closed loops; pieces
// stand on points. A click selects a piece and lights the free points next to it on its paths; a
// click on a lit point shifts every piece of that path one point on, toward the click, all at
// once. Solved when every target point on a path holds a piece. No lose condition; nothing is
// saved: a restored board starts from its first layout.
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
