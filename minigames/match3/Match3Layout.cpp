/*
 * Turns the layout texts of a board description into parallel per-cell lists, walking one
 * character position through all of them at once, so that entry i of each list it fills describes
 * the same cell.
 */
#include "minigames/match3/Match3Layout.h"

#include <climits>

namespace {
bool IsLayoutSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

int ReadLayoutInt(const std::string& text, size_t p) {
    const size_t end = text.size();
    while (p < end && IsLayoutSpace(text[p])) ++p;
    bool negative = false;
    if (p < end && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    long long value = 0;
    for (; p < end && text[p] >= '0' && text[p] <= '9'; ++p) {
        value = value * 10 + (text[p] - '0');
        // The cap one above INT_MAX keeps the next multiplication within long long however many
        // digits follow, and still lets "-2147483648" come out exact; a positive 2147483648 is
        // brought down to 2147483647 below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

void CellLayout::Parse(const std::string& words, const std::string& iterations, const std::string& bonusMatrix,
                       const std::string& alphaMatrix, const std::string& specialMatrix,
                       const std::string& fillMatrix, bool restore) {
    kinds.clear();
    fill.clear();
    hitsNeeded.clear();
    bonus.clear();
    alpha.clear();
    special.clear();
    if (!restore) {
        hitsTaken.clear();
        bonusState.clear();
    }
    const size_t length = words.size() < kMaxLayoutChars ? words.size() : kMaxLayoutChars;
    for (size_t p = 0; p < length; ++p) {
        if (words[p] == ' ') continue;
        kinds.push_back(ReadLayoutInt(words, p));
        hitsNeeded.push_back(ReadLayoutInt(iterations, p));
        alpha.push_back(ReadLayoutInt(alphaMatrix, p));
        special.push_back(ReadLayoutInt(specialMatrix, p));
        // Once a position lies past the end, all later ones do too, so the list cleared here stays
        // empty.
        if (p < fillMatrix.size()) fill.push_back(ReadLayoutInt(fillMatrix, p));
        else fill.clear();
        if (!restore) hitsTaken.push_back(0);
        bonus.push_back(ReadLayoutInt(bonusMatrix, p));
        if (!restore) bonusState.push_back(0);
    }
}
