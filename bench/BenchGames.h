// A game for benchmarks that only stands in its place: it plays on (never complete, never finished)
// and draws what the base game draws.
#pragma once
#include "data/LocationRecords.h"
#include "game/BaseGame.h"

class BenchIdleGame : public CBaseGame {
public:
    explicit BenchIdleGame(TGame* record) { description = record; }
    void Update(float) override {}
    bool IsComplete() override { return false; }
    bool IsFinished() override { return false; }
    bool GetBoardFlag() override { return false; }
    bool LoadSceneFile(TGame*) override { return true; }
    bool SetDescriptionFields(GameStateRecord&) override { return true; }
    bool ApplyDescriptionFields(GameStateRecord&, bool) override { return true; }
};
