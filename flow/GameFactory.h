// The game factory: a location's "game_type" numbers bound to the game classes. The table of
// numbers (flow/GameTypeTable.cpp) names each number's class; every game class registers a
// creator under its class name when it is built, so adding a game is a file pair and a line.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

class CBaseGame;

// One row of the type table: the type number, the class it builds, the subsystem of that class.
struct GameTypeRow {
    int type;
    const char* className;
    int subsystem;
};

// Every row, sorted by type number.
std::span<const GameTypeRow> GameTypeTable();
// The row of a type number; null when the number is not in the table.
const GameTypeRow* FindGameTypeRow(int type);

// Makes a new game object with the class's default constructor; the caller owns it.
using GameCreator = std::function<CBaseGame*()>;
// Binds a class name to its creator (a later call for the same name replaces it, and forgets the
// class type an earlier RegisterGameClassOf recorded).
void RegisterGameClass(const std::string& className, GameCreator creator);
// Drops the creator of a class name (tests).
void UnregisterGameClass(const std::string& className);
// Records the class type of a class name that has a creator (RegisterGameClassOf calls it).
void RecordGameClassType(const std::string& className, const std::type_info& type);
// Template helper for the game classes: RegisterGameClassOf<CFindObject>("CFindObject"). It also
// records typeid(Game), so that a test can check what the factory makes for a number.
template <class Game>
void RegisterGameClassOf(const std::string& className) {
    RegisterGameClass(className, [] { return static_cast<CBaseGame*>(new Game); });
    RecordGameClassType(className, typeid(Game));
}
// The class type recorded for a class name by RegisterGameClassOf; null when the class has no
// creator or was registered without one.
const std::type_info* RegisteredGameClassType(const std::string& className);
// The numbers of the type table whose class has a creator, in table order.
std::vector<int> RegisteredGameTypes();

// The new game of a type number: null for a number outside the table, and null with one log line
// per type naming the class while that class has no creator yet. Nothing is given to the object
// here (parameters, description and saved state come from the caller).
CBaseGame* CreateGameByType(int type);
