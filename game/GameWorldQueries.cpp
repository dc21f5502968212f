// The installed world and control-centre answers of the running games; see GameWorldQueries.h.
#include "game/GameWorldQueries.h"

#include "game/RegistryWorldQueries.h"

namespace {
NeutralWorldQueries g_defaultGameWorldQueries;
GameWorldQueries* g_gameWorldQueries = &g_defaultGameWorldQueries;
}  // namespace

GameWorldQueries& GetGameWorldQueries() { return *g_gameWorldQueries; }

void SetGameWorldQueries(GameWorldQueries* queries) {
    g_gameWorldQueries = queries ? queries : &g_defaultGameWorldQueries;
}

CWorldObject*& GameWorldQueries::HeldObjectValue() {
    static CWorldObject* held = nullptr;
    return held;
}
