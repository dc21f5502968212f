// Creators of the game classes by class name, and the factory over the type table.
#include "flow/GameFactory.h"

#include <map>
#include <set>

#include "core/CoreLog.h"
#include "game/BaseGame.h"

namespace {
std::map<std::string, GameCreator>& GameFactoryCreators() {
    // Built on first use, so a creator can be registered during static initialization of another
    // source file, whatever the order.
    static std::map<std::string, GameCreator> creators;
    return creators;
}
std::map<std::string, const std::type_info*>& GameFactoryClassTypes() {
    static std::map<std::string, const std::type_info*> types;
    return types;
}
}  // namespace

void RegisterGameClass(const std::string& className, GameCreator creator) {
    if (!creator) return;
    GameFactoryCreators()[className] = std::move(creator);
    // The recorded type described the previous creator. RegisterGameClassOf therefore registers
    // first and records second; the other way round, this erase would drop the new type.
    GameFactoryClassTypes().erase(className);
}

void UnregisterGameClass(const std::string& className) {
    GameFactoryCreators().erase(className);
    GameFactoryClassTypes().erase(className);
}

void RecordGameClassType(const std::string& className, const std::type_info& type) {
    // Keeping the address is enough, since type_info objects live until the program ends.
    if (GameFactoryCreators().count(className)) GameFactoryClassTypes()[className] = &type;
}

const std::type_info* RegisteredGameClassType(const std::string& className) {
    auto found = GameFactoryClassTypes().find(className);
    return found == GameFactoryClassTypes().end() ? nullptr : found->second;
}

std::vector<int> RegisteredGameTypes() {
    std::vector<int> types;
    // Walking the table rather than the map gives table order, and lists every number of a class
    // that several rows share.
    for (const GameTypeRow& row : GameTypeTable())
        if (GameFactoryCreators().count(row.className)) types.push_back(row.type);
    return types;
}

CBaseGame* CreateGameByType(int type) {
    const GameTypeRow* row = FindGameTypeRow(type);
    if (!row) return nullptr;
    auto& creators = GameFactoryCreators();
    auto it = creators.find(row->className);
    if (it == creators.end()) {
        static std::set<int> reported;
        // insert reports true only the first time a number is added, so repeated requests for one
        // type log once, while another number of the same class logs its own line.
        if (reported.insert(type).second)
            CoreLog("game_type %d: the game class %s is not built yet", type, row->className);
        return nullptr;
    }
    return it->second();
}
