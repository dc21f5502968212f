/*
 * Splits state text into trimmed pieces and keeps one runtime entry per described state, at the
 * same index, so an index into the description's states also finds its runtime through State once
 * Prepare has run.
 */
#include "world/StateRuntime.h"

#include "data/WorldObjectRecords.h"
#include "engine/util/StringSplit.h"

// Empty pieces are dropped: "a, ,b" cut at commas gives "a" and "b".
std::vector<std::string> SplitStateList(const std::string& text, const char* separators) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t cut = text.find_first_of(separators, start);
        if (cut == std::string::npos) cut = text.size();
        std::string piece = TrimWhiteSpace(text.substr(start, cut - start), " \t\r\n");
        if (!piece.empty()) pieces.push_back(std::move(piece));
        // At the last piece cut equals the size, so this step ends the loop.
        start = cut + 1;
    }
    return pieces;
}

// Inner blanks go too: "a b" becomes "ab".
std::string StripStateWhiteSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

void TDescRuntime::Prepare(const THidingObjectDesc& desc) {
    // Resizing can move the entries, so pointers from State must not be kept across this call.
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
