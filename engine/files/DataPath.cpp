/*
 * Judges names by their text alone, without touching the disk. AdmitDataPath asks
 * IsInsideGameFolder and holds back refusals the game log still remembers; DataPathKey only spells
 * a name and admits nothing.
 */
#include "engine/files/DataPath.h"

#include "engine/files/GameLog.h"
#include "engine/platform/PathResolver.h"

bool IsInsideGameFolder(std::string_view name) {
    if (name.empty()) return true;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    // Depth counts folders below the start: "a/../../b" goes 1, 0, -1 and is refused at the second
    // "..", whatever follows.
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

bool AdmitDataPath(std::string_view name, std::string_view what, const DataPathReport& report) {
    if (IsInsideGameFolder(name)) return true;
    std::string line = std::string(what) + " '" + std::string(name) + "' refused: it leaves the game folder";
    // The game log remembers the line even when `report` receives it, so repeats are held back
    // from a custom report too.
    if (GetGameLog().FirstReport(line)) {
        if (report)
            report(line);
        else
            GetGameLog().Write("%s", line.c_str());
    }
    return false;
}

std::string DataPathKey(std::string_view name) {
    std::string key = platform::PathResolver::Normalize(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}
