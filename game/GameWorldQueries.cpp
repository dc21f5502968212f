// The installable world and control-centre answers of the running games; see GameWorldQueries.h.
#include "game/GameWorldQueries.h"

#include "data/LocationRecords.h"

namespace {
GameWorldQueries g_defaultGameWorldQueries;
GameWorldQueries* g_gameWorldQueries = &g_defaultGameWorldQueries;
}  // namespace

GameWorldQueries& GetGameWorldQueries() { return *g_gameWorldQueries; }

void SetGameWorldQueries(GameWorldQueries* queries) {
    g_gameWorldQueries = queries ? queries : &g_defaultGameWorldQueries;
}

std::string GameWorldQueries::PathVariant(const TGame* game, const std::string& key) {
    if (!game) return {};
    if (key == "path_top") return game->path_top;
    if (key == "path_inside") return game->path_inside;
    if (key == "path_behavior") return game->path_behavior;
    return game->path;
}
