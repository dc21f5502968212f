/*
 * Looks up named values in lists of parameter groups, in colon-separated text entries and in an
 * action's string map. List searches run from the front, so the first match wins. The
 * pointer-returning lookups point into the caller's container and last no longer than the element
 * found. Text and number lookups give "" or 0 on a miss, which looks the same as a stored "" or 0.
 */
#include "data/ParamLookup.h"

#include <algorithm>
#include <sstream>

const TParam* FindParamGroupPtr(const std::vector<TParam>& groups, std::string_view name) {
    for (const TParam& group : groups) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

bool FindParamGroup(const std::vector<TParam>& groups, std::string_view name, TParam& out) {
    const TParam* found = FindParamGroupPtr(groups, name);
    if (found == nullptr) return false;
    // `out` may be the found group itself; the copy is then skipped.
    if (found != &out) out = *found;
    return true;
}

namespace {

// The first two non-empty pieces of `entry` cut at ':'; false when there are fewer than two.
bool SplitKeyValue(std::string_view entry, std::string_view& key, std::string_view& value) {
    std::string_view pieces[2];
    int count = 0;
    size_t start = 0;
    // For ":vol::7" the empty pieces at 0 and 5 are skipped, giving "vol" and "7". A trailing ':'
    // adds no piece.
    while (start <= entry.size() && count < 2) {
        size_t end = entry.find(':', start);
        if (end == std::string_view::npos) end = entry.size();
        if (end > start) pieces[count++] = entry.substr(start, end - start);
        start = end + 1;
    }
    if (count < 2) return false;
    key = pieces[0];
    value = pieces[1];
    return true;
}

}  // namespace

std::string GetParam(const std::vector<std::string>& entries, const char* key) {
    if (key == nullptr) return {};
    for (const std::string& entry : entries) {
        std::string_view entry_key, value;
        if (SplitKeyValue(entry, entry_key, value) && entry_key == key) return std::string(value);
    }
    return {};
}

bool HasParamSwitch(const std::vector<std::string>& entries, std::string_view name) {
    return std::find(entries.begin(), entries.end(), name) != entries.end();
}

const std::string* GetParamText(const TAction& record, const std::string& name) {
    auto it = record.params.find(name);
    return it == record.params.end() ? nullptr : &it->second;
}

int GetParamInt(const std::map<std::string, std::string>& params, const std::string& name) {
    auto it = params.find(name);
    if (it == params.end()) return 0;
    std::istringstream in(it->second);
    int value = 0;
    // A number too large for int also fails the read and gives 0, not the clamped limit.
    if (!(in >> value)) return 0;
    return value;
}

int GetActionParamInt(const TAction& record, const std::string& name) { return GetParamInt(record.params, name); }

std::string GetActionParamString(const TAction& record, const std::string& name) {
    const std::string* text = GetParamText(record, name);
    return text ? *text : std::string();
}
