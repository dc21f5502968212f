// Creators of the game classes by class name, and the factory over the type table.
#include "flow/GameFactory.h"

#include <map>
#include <set>

#include "core/CoreLog.h"
#include "game/BaseGame.h"

namespace {
std::map<std::string, GameCreator>& GameFactoryCreators() {
    static std::map<std::string, GameCreator> creators;
    return creators;
}
}  // namespace

void RegisterGameClass(const std::string& className, GameCreator creator) {
    if (creator) GameFactoryCreators()[className] = std::move(creator);
}

void UnregisterGameClass(const std::string& className) { GameFactoryCreators().erase(className); }

CBaseGame* CreateGameByType(int type) {
    const GameTypeRow* row = FindGameTypeRow(type);
    if (!row) return nullptr;
    auto& creators = GameFactoryCreators();
    auto it = creators.find(row->className);
    if (it == creators.end()) {
        static std::set<int> reported;
        if (reported.insert(type).second)
            CoreLog("game_type %d: the game class %s is not built yet", type, row->className);
        return nullptr;
    }
    return it->second();
}
