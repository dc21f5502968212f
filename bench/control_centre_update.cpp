// The control centre's frame with a main game of 1,000 registered world objects, against the
// registry's object update of the same objects alone: the ratio is the flow's own cost per frame
// (its steps around the objects and the play-state machine) over the objects' own update.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGames.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/BaseGame.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kBenchObjects = 1000;
constexpr float kBenchFrame = 1.0f / 60.0f;

// The main game with its objects in the registry and a control centre in play state 2.
struct BenchLocationPlay {
    TGame record;
    BenchIdleGame game{&record};
    CGameControlCenter centre;
    std::vector<WorldObjectRef> objects;

    BenchLocationPlay() {
        ResetFlowGlobals();
        g_pGameControlCenter = &centre;
        g_pMainGame = &game;
        g_pMainGameDesc = &record;
        record.n = 1;
        GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, &game);
        for (int i = 0; i < kBenchObjects; ++i) {
            objects.emplace_back(new CWorldObject(&game));
            entry->objects.push_back(objects.back());
        }
        centre.m_nPlayState = 2;
    }
    ~BenchLocationPlay() {
        GetWorldObjectRegistry().RemoveGame(&game);
        ResetFlowGlobals();
    }
};

void BM_LocationRegistryUpdateObjects(benchmark::State& state) {
    BenchLocationPlay play;
    for (auto _ : state) GetWorldObjectRegistry().UpdateObjects(kBenchFrame);
    state.SetItemsProcessed(state.iterations() * kBenchObjects);
}
BENCHMARK(BM_LocationRegistryUpdateObjects);

void BM_ControlCentreUpdate(benchmark::State& state) {
    BenchLocationPlay play;
    for (auto _ : state) play.centre.Update(kBenchFrame);
    state.SetItemsProcessed(state.iterations() * kBenchObjects);
}
BENCHMARK(BM_ControlCentreUpdate);

}  // namespace

