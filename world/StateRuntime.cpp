#include "world/StateRuntime.h"

#include "data/WorldObjectRecords.h"

namespace {

// Event names of a state's "event" text: pieces cut at "|", trimmed, empty pieces dropped.
std::vector<std::string> SplitStateEventNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        std::string piece = text.substr(start, bar - start);
        size_t first = piece.find_first_not_of(" \t\r\n");
        size_t last = piece.find_last_not_of(" \t\r\n");
        if (first != std::string::npos) names.push_back(piece.substr(first, last - first + 1));
        start = bar + 1;
    }
    return names;
}

}  // namespace

void TDescRuntime::Prepare(const THidingObjectDesc& desc) {
    states.resize(desc.states.size());
    for (size_t i = 0; i < desc.states.size(); ++i) {
        const TStateHidingObjDesc& st = desc.states[i];
        states[i].eventNames = SplitStateEventNames(st.event);
        states[i].particles.resize(st.particles_array.size());
    }
}

TStateRuntime* TDescRuntime::State(int index) {
    if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<size_t>(index)];
}
