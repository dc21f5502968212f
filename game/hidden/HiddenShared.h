// Small helpers the staged, slider and pair searches and the flying objects share: a world-object
// state's named parameter, the running game's record of saved texts, the items of a list text.
#pragma once
#include <map>
#include <string>
#include <vector>

class CBaseGame;
struct TStateHidingObjDesc;

namespace hidden {

// A named parameter of the state (a child element, else an attribute the record does not know);
// empty when absent or without a state.
std::string StateParam(const TStateHidingObjDesc* state, const std::string& key);
// The record of saved texts of the game's number in the current level of the active saved state;
// null without a profile or a description (or when absent and `create` is off).
std::map<std::string, std::string>* SavedTexts(CBaseGame* game, bool create);
// The non-empty items of a text cut at any of the separators.
std::vector<std::string> ListItems(const std::string& text, const char* separators);
// The text without any space.
std::string WithoutSpaces(const std::string& text);
// True when the list text cut at the separators holds the name.
bool ListHolds(const std::string& list, const char* separators, const std::string& name);

}  // namespace hidden
