#include "world/StateRuntime.h"

#include "data/WorldObjectRecords.h"

std::vector<std::string> SplitStateList(const std::string& text, const char* separators) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t cut = text.find_first_of(separators, start);
        if (cut == std::string::npos) cut = text.size();
        const std::string piece = text.substr(start, cut - start);
        const size_t first = piece.find_first_not_of(" \t\r\n");
        const size_t last = piece.find_last_not_of(" \t\r\n");
        if (first != std::string::npos) pieces.push_back(piece.substr(first, last - first + 1));
        start = cut + 1;
    }
    return pieces;
}

std::string StripStateWhiteSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

void TDescRuntime::Prepare(const THidingObjectDesc& desc) {
    states.resize(desc.states.size());
    for (size_t i = 0; i < desc.states.size(); ++i) {
        const TStateHidingObjDesc& st = desc.states[i];
        states[i].eventNames = SplitStateList(st.event);
        states[i].particles.resize(st.particles_array.size());
    }
}

TStateRuntime* TDescRuntime::State(int index) {
    if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<size_t>(index)];
}
