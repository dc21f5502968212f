/*
 * Keeps one list of names for the whole program, in the order they were added.
 */
#include "gui/SaveSuppressingDialogs.h"

#include <algorithm>

namespace {
std::vector<std::string>& Names() {
    // Built on the first call, so names can be added even during static initialisation.
    static std::vector<std::string> names;
    return names;
}
}  // namespace

const std::vector<std::string>& SaveSuppressingDialogs() { return Names(); }

void AddSaveSuppressingDialog(const std::string& name) {
    std::vector<std::string>& names = Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void ClearSaveSuppressingDialogs() { Names().clear(); }
