// The good guy who cleans spreading points (type 515). The figure stands on one point of a network
// of linked points, some of them bad. The player moves him along a link; on arrival the bad points
// next to him turn clean, then every bad point left infects one clean neighbour, whose object flies
// in from the infecting point. The game is solved as soon as no bad point is left after a move.
// The skip walks him along the "Skip" route. Its state text keeps every point's state and where he
// stands, so that a restored network stands as it was left.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

// One point of the network: its object, the names of the points it links to, and the good guy
// while he stands there.
struct GuyPoint {
    CWorldObject* object = nullptr;
    std::vector<std::string> links;
    CWorldObject* guy = nullptr;
};

class CGoodGuy : public SetMiniGame {
public:
    // The game's phases.
    static constexpr int kChoosing = 0, kSettling = 6, kArrived = 7, kMoving = 9, kSolved = 10, kSpreading = 11;
    // The point objects' states.
    static constexpr int kClean = 1, kBad = 2, kOffered = 3;
    static constexpr int kDefaultMoveMs = 1000;
    static constexpr int kMoveEasing = 20;  // ease in and out along a sine

    CGoodGuy();
    ~CGoodGuy() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

    GuyPoint* FindPoint(const std::string& name);
    // Offers the points next to the good guy (state 3) and cleans the bad ones there.
    void RefreshPoints();
    int CountBadPoints() const;
    // The duration of one move of the good guy or of an infected point, shortened by `shortenMs`.
    int MoveDurationMs(int shortenMs) const;

    TParam addParams;
    TParam soundParams;
    TParam guyParams;
    TParam skipParams;
    std::vector<GuyPoint> points;
    CWorldObject* goodGuy = nullptr;
    CWorldObject* hovered = nullptr;
    int skipPosition = -1;
    // A skip walks the route: set by Skip, cleared by the next set-up.
    bool skipping = false;

private:
    void Clear();
    void ReadPoints();
    void PlaceGoodGuy();
    void StartLoopSound();
    void PlaySound(const std::string& name, const char* label);
    int SkipShortening() const;
    void ChooseStep(const PointerFrame& pointer);
    void MoveTo(GuyPoint& point, int shortenMs);
    void ArrivedStep();
    void SpreadStep();
    void SettleStep();
    bool PointMoviesFinished() const;
};
