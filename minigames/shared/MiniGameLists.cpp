/*
 * Supplies helpers for lists, texts, notes and world objects. The text cutters drop empty pieces,
 * and the object helpers accept null and answer with an empty or false result. The note table is
 * the one thing kept between calls; it is built on first use and only read after that.
 */
#include "minigames/shared/MiniGameLists.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <map>

#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "core/SpriteHitTest.h"
#include "engine/util/StringSplit.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

// Equal to the entry for "C1", so a caller cannot tell an unknown name from that note.
constexpr int kNoNote = 261;

const std::map<std::string, int>& NoteTable() {
    static const std::map<std::string, int> table = [] {
        static const std::array<const char*, 12> names = {"C", "Cz", "D", "Dz", "E", "F",
                                                          "Fz", "G", "Gz", "A", "Az", "B"};
        static const std::array<std::array<int, 12>, 4> hertz = {{
            {261, 277, 293, 311, 329, 349, 369, 392, 415, 440, 466, 493},
            {523, 554, 587, 622, 659, 698, 739, 784, 830, 880, 932, 987},
            {1046, 1108, 1174, 1244, 1318, 1396, 1480, 1568, 1661, 1760, 1864, 1975},
            {2093, 2217, 2349, 2489, 2637, 2793, 2960, 3136, 3322, 3520, 3729, 3951},
        }};
        std::map<std::string, int> out;
        // The key is the name plus the row number counted from 1: row index 1 with "Az" gives
        // "Az2", 932.
        for (size_t octave = 0; octave < hertz.size(); ++octave)
            for (size_t note = 0; note < names.size(); ++note)
                out[names[note] + std::to_string(octave + 1)] = hertz[octave][note];
        return out;
    }();
    return table;
}

// The object's picture placed for the overlap test; null when it has none.
Sprite* PlacedPicture(CWorldObject* object, const engVector& at, engVector& corner) {
    if (!object || !object->GetCurrentState()) return nullptr;
    Sprite* picture = object->GetMaskOrMainSprite();
    if (!picture) return nullptr;
    // For a place of (200, 100), a hot spot of (20, 10) and a pivot of (5, 5) the corner is (175,
    // 85).
    corner = at - engVector{picture->hotX, picture->hotY} - object->pivot;
    return picture;
}

}  // namespace

// The empty name for null could match an empty list entry, which is why FindObjectNameInList
// handles null before asking for a name.
std::string ObjectNameOf(const CWorldObject* object) { return object ? object->GetName() : std::string(); }

std::optional<std::string> GetCurrentUnregisteredStateParams(CWorldObject* object, const std::string& name) {
    if (!object || !object->GetDescription()) return std::nullopt;
    const TStateHidingObjDesc* state = object->GetCurrentState();
    if (!state) return std::nullopt;
    const auto& extra = state->extra_values;
    // An element wins over an attribute of the same name.
    if (auto element = extra.elements.find(name); element != extra.elements.end()) return element->second;
    if (auto attribute = extra.attributes.find(name); attribute != extra.attributes.end()) return attribute->second;
    return std::nullopt;
}

void RotateIntVector(std::vector<int>& list, int n) {
    if (list.empty()) return;
    const long size = static_cast<long>(list.size());
    // The remainder of a negative number is negative in C++, so the size is added and the
    // remainder taken again: n = -1 with 4 entries gives 3.
    const long shift = ((static_cast<long>(n) % size) + size) % size;
    // std::rotate brings the middle entry to the front, so a turn toward the end counts from the
    // back: a shift of 1 makes {1, 2, 3, 4} into {4, 1, 2, 3}.
    std::rotate(list.begin(), list.begin() + (size - shift) % size, list.end());
}

std::vector<std::string> CutDroppingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t from = 0;
    // Equality is allowed because a trailing separator leaves the start at the text's end; "a||b|"
    // gives "a" and "b".
    while (from <= text.size()) {
        const size_t at = text.find(separator, from);
        const size_t end = at == std::string::npos ? text.size() : at;
        if (end > from) pieces.push_back(text.substr(from, end - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return pieces;
}

// The output is not cleared first, so numbers from several calls gather in one list.
void AppendIntsOfTexts(const std::vector<std::string>& texts, std::vector<int>& out) {
    for (const std::string& text : texts) SplitToInts(out, text, "|");
}

int NoteFrequency(const std::string& name) {
    const auto found = NoteTable().find(name);
    return found == NoteTable().end() ? kNoNote : found->second;
}

bool TestObjectsOverlap(CWorldObject* a, CWorldObject* b, const engVector& atA, const engVector& atB) {
    engVector cornerA, cornerB;
    Sprite* pictureA = PlacedPicture(a, atA, cornerA);
    Sprite* pictureB = PlacedPicture(b, atB, cornerB);
    if (!pictureA || !pictureB) return false;
    return TestSpritesOverlap(pictureA, cornerA, pictureB, cornerB, 255, 0, 0, false);
}

std::vector<int> BarSeparatedInts(const std::string& text, size_t most) {
    std::vector<int> numbers;
    size_t start = 0;
    while (start <= text.size() && numbers.size() < most) {
        // With no further bar, find returns the largest size_t and the minimum turns it into the
        // text's end; the start then passes the end and the loop stops.
        const size_t cut = std::min(text.find('|', start), text.size());
        if (cut > start) {
            // Read wide and then clamped, so "5000000000" becomes 2147483647 instead of wrapping;
            // "12x" gives 12.
            const long long value = std::strtoll(text.substr(start, cut - start).c_str(), nullptr, 10);
            numbers.push_back(static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)));
        }
        start = cut + 1;
    }
    return numbers;
}

void SetPlacedFlag(CWorldObject* object, bool placed) {
    // The cast yields null for a null object as well as for another kind of object, and both are
    // left alone.
    if (auto* drawn = dynamic_cast<CSpriteWorldObject*>(object)) drawn->alternateLookRequested = placed;
}
