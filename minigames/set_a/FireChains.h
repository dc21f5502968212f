// Lead the fire through turning wheels (type 530). Each wheel carries channels; at each of its
// positions a channel connects two nodes (two wheels, or a wheel and a fire's end, 777 + 100 b for
// fire b). A click turns a wheel by a fixed angle and moves each of its channels to its next
// connection; then every fire is traced from its starting wheel through the connected channels.
// When every fire finds its way the final object moves on and the Behavior's conditions end the
// game (the solved flag stays clear). The skip clicks a scripted list of points. Its state text
// keeps every wheel's angle and its channels' connections, so that a restored game stands as left.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

struct ChainLink {
    int position = 0;                  // index into the connections
    std::vector<engVector> connections; // x and y, truncated, the two node numbers
    int frame = 0;                     // the frame shown: 0 without fire, b with fire b
    std::vector<Sprite*> frames;
};

struct ChainWheel {
    CWorldObject* object = nullptr;
    int number = 0;
    std::vector<ChainLink> channels;
    Sprite* highlight = nullptr;
};

class CChains : public SetMiniGame {
public:
    // Game states.
    static constexpr int kWaiting = 0, kChecking = 2, kTurning = 9, kSolved = 10;
    static constexpr int kTraceStart = 555;
    static constexpr int kFireEndBase = 777;
    static constexpr int kFireEndStep = 100;
    static constexpr int kDefaultTurnMs = 1000;

    CChains();
    ~CChains() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

    void Clear();
    // Whether fire b, coming from node f into node n, reaches its end; every node it came from is
    // appended to `visited`. A trace deeper than the channels of all wheels fails that branch.
    bool TraceFire(int from, int node, int fire, std::vector<int>& visited, int depth = 0);
    // Lights the wheels of every fire that is through; true when all are.
    bool CheckFires();
    // Every channel of the wheel moves on to its next connection.
    static void AdvanceLinks(ChainWheel& wheel);
    ChainWheel* WheelOf(const CWorldObject* object);

    std::vector<std::unique_ptr<ChainWheel>> wheels;
    CWorldObject* underCursor = nullptr;
    int firesThrough = 0;  // at the last check
    int skipStep = -1;     // -1 while no skip runs
    int channelCount = 0;  // of all wheels: the deepest a trace may go
    TParam addParams, soundParams, pointParams, fireParams, skipParams;

private:
    void BuildWheel(size_t index, CWorldObject* object);
    void TurnWheel(ChainWheel& wheel);
    void RenderWheelNumbers();
};
