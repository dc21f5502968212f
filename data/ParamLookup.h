// Lookups over game parameters: named parameter groups in a list, and the "key:value" entries
// (or bare switches) of a game's "game_params", and the named parameters of an action.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Action.h"
#include "data/ParamRecords.h"

// Copies the first group whose "name" equals `name` exactly into `out` and returns true; false
// leaves `out` unchanged.
bool FindParamGroup(const std::vector<TParam>& groups, std::string_view name, TParam& out);
// The first group named `name`, or null.
const TParam* FindParamGroupPtr(const std::vector<TParam>& groups, std::string_view name);

// The value of the first entry whose key equals `key` exactly. Each entry is cut at ':' into its
// non-empty pieces: the first piece is the key, the second the value, further pieces are ignored
// ("a:b:c" gives "b"). An entry with a single piece never matches. No match, or a null key, gives "".
std::string GetParam(const std::vector<std::string>& entries, const char* key);
// True when an entry equals `name` exactly: a switch that counts by its presence
// (such as "Disable_Back_Sound").
bool HasParamSwitch(const std::vector<std::string>& entries, std::string_view name);

// Named parameters of an action (its child elements), matched exactly. Numbers are read as a
// decimal number at the start of the text, as a string stream reads them ("12abc" gives 12); an
// absent or unreadable parameter gives 0.
const std::string* GetParamText(const TAction& record, const std::string& name);
int GetParamInt(const std::map<std::string, std::string>& params, const std::string& name);
int GetActionParamInt(const TAction& record, const std::string& name);
// A copy of the parameter's text; empty when absent.
std::string GetActionParamString(const TAction& record, const std::string& name);
