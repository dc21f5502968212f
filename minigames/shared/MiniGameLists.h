// Searches in a game's lists (texts naming objects, records that begin with an object or an
// integer), the turn of an integer list, integers gathered from texts, a parameter of an object's
// current state, the pixel overlap of two world objects, an object's placed flag and the note table.
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class CWorldObject;

// The first text equal to the object's name; `end` when none (or no object).
template <class It>
It FindObjectNameInList(It first, It end, const CWorldObject* object);
// The same, adding 1 to `index` for every entry passed before the match.
template <class It>
It FindObjectNameIndex(It first, It end, const CWorldObject* object, int& index);
// The first record whose `object` member is the object; `end` when none.
template <class It>
It FindRecordByObject(It first, It end, const CWorldObject* object) {
    return std::find_if(first, end, [object](const auto* record) { return record && record->object == object; });
}
// The first record (held by pointer) whose object is named exactly `name`; null when none.
template <class Records>
auto FindRecordByObjectName(const Records& records, const std::string& name) -> decltype(&**records.begin());
// The first record whose first integer (`id`) equals the value; null when none.
template <class Record>
Record* FindRecordByFirstInt(const std::vector<Record*>& records, int value) {
    for (Record* record : records)
        if (record && record->id == value) return record;
    return nullptr;
}

// The text of the named parameter of the object's current state; none without a description,
// a current state or such a parameter.
std::optional<std::string> GetCurrentUnregisteredStateParams(CWorldObject* object, const std::string& name);
// Turns the list cyclically: n > 0 moves every entry n places toward the end, n < 0 toward the
// front, modulo the length; an empty list stays.
void RotateIntVector(std::vector<int>& list, int n);
// The pieces of the text cut at every `separator`, empty pieces dropped and none trimmed.
std::vector<std::string> CutDroppingEmpty(const std::string& text, char separator);
// Appends the integers of each text cut at "|".
void AppendIntsOfTexts(const std::vector<std::string>& texts, std::vector<int>& out);
// The numbers of a text cut at "|": empty pieces are skipped, each other piece is read by its
// leading decimal digits (0 when there are none, held to the int range); at most `most` numbers.
std::vector<int> BarSeparatedInts(const std::string& text, size_t most);
// The frequency of a note name ("C1" ... "B4", "z" the sharp: "A1" is 440); 261 for any other.
int NoteFrequency(const std::string& name);

// Whether the two objects' pictures (their current state's mask, else its sprite), placed at the
// points less each sprite's hot spot and the object's pivot, share an opaque pixel; false when an
// object, its state or its picture is missing.
bool TestObjectsOverlap(CWorldObject* a, CWorldObject* b, const engVector& atA, const engVector& atB);
// The same test under the name other games give it.
inline bool ObjectsOverlapAt(CWorldObject* a, CWorldObject* b, const engVector& atA, const engVector& atB) {
    return TestObjectsOverlap(a, b, atA, atB);
}

// Sets or clears the object's placed flag, the request that the object's direct draw shows its
// description's alternate picture (that draw clears it). Objects that are no sprite objects have no
// such flag.
void SetPlacedFlag(CWorldObject* object, bool placed);

// The object's name, for the templates above.
std::string ObjectNameOf(const CWorldObject* object);

template <class It>
It FindObjectNameInList(It first, It end, const CWorldObject* object) {
    if (!object) return end;
    const std::string name = ObjectNameOf(object);
    return std::find(first, end, name);
}

template <class It>
It FindObjectNameIndex(It first, It end, const CWorldObject* object, int& index) {
    const It found = FindObjectNameInList(first, end, object);
    index += static_cast<int>(std::distance(first, found));
    return found;
}

template <class Records>
auto FindRecordByObjectName(const Records& records, const std::string& name) -> decltype(&**records.begin()) {
    for (const auto& record : records)
        if (record && record->object && ObjectNameOf(record->object) == name) return &*record;
    return nullptr;
}
