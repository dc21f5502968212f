/*
 * Cuts text at single delimiter characters; the trimming and integer versions both build on
 * SplitString and share its rule about empty pieces.
 */
#include "engine/util/StringSplit.h"

#include <cstdlib>

void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiters) {
    size_t scan = 0;
    for (;;) {
        size_t cut = text.find_first_of(delimiters, scan);
        if (cut == std::string::npos) break;
        // In "a||b" the second delimiter sits at scan itself, so nothing is added between the two.
        if (cut != scan) out.push_back(text.substr(scan, cut - scan));
        scan = cut + 1;
    }
    // After a trailing delimiter scan equals the text's size, which substr accepts and answers
    // with an empty piece.
    out.push_back(text.substr(scan));
}

std::string TrimWhiteSpace(const std::string& text, const char* blanks) {
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void SplitAndTrimString(std::vector<std::string>& out, const std::string& text,
                        const std::string& delimiters, bool trim) {
    SplitString(out, trim ? TrimWhiteSpace(text) : text, delimiters);
}

void SplitToInts(std::vector<int>& out, const std::string& text, const std::string& delimiters) {
    std::vector<std::string> parts;
    SplitString(parts, text, delimiters);
    // "1|2|" appends 1, 2 and 0.
    for (const std::string& part : parts) out.push_back(std::atoi(part.c_str()));
}
