// Small free functions over strings, string lists and XML lists that the control centre and the
// location logic share. Strings are byte strings compared exactly. (The splitters live in
// engine/util/StringSplit.h, the rotation tween in core/Tween.h, a sprite's blend mode in
// engine/gfx/Sprite.h: one piece of code each.)
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/CommonRecords.h"
#include "data/LocationRecords.h"
#include "engine/util/StringSplit.h"
#include "xml/XmlFiles.h"

class TweenerObject;
struct TweenTransform;

// True when the strings differ in length or in any byte.
bool StringsDiffer(std::string_view a, std::string_view b);
// True when text is at least as long as prefix and begins with it (an empty prefix always matches).
bool StringStartsWith(std::string_view text, std::string_view prefix);

// The first string of [first, last) equal to value, or last.
template <class It>
It FindString(It first, It last, std::string_view value) {
    for (; first != last; ++first) {
        if (std::string_view(*first) == value) return first;
    }
    return last;
}
// The same for a zero-terminated name; a null name finds nothing.
template <class It>
It FindCString(It first, It last, const char* name) {
    if (!name) return last;
    return FindString(first, last, std::string_view(name));
}

// count characters of text from position (to the end when count is larger); a position past the
// end gives an empty string.
std::string SubString(const std::string& text, size_t position, size_t count);
// The text a string stream holds.
std::string StringStreamToString(const std::ostringstream& stream);
// Decimal text of value ("-12", "0"), written through a string stream.
std::string IntToString(int value);
// The items in order with separator between two items.
std::string JoinStrings(const std::vector<std::string>& list, std::string_view separator);

// The first record whose "parameter" equals name, or null.
const CParams* FindNamedRecord(const std::vector<CParams>& records, std::string_view name);
// Empties the three strings of a prompt record (its place stays).
void ClearRecordStrings(TPromt& record);
bool IntListContains(const std::vector<int>& list, int value);

// Adds a one-step tween of the given property values to the object (which starts it); answers
// the object.
TweenerObject* AddTweenToObject(TweenerObject* object, const TweenTransform& values);

// Whether a list file may be read: a name, inside the game folder (else one log line says why).
bool AdmitListFile(const std::string& path);

// Reads the list file's root (named root, or the first element for a null or empty root) into
// list, its children being the items (the interface-state list "path_game_gui" is one). The file
// is read from disk, else through the packs. False, with one log line naming the file and the
// reason, leaves list unchanged.
template <class T>
bool LoadStringListFile(std::vector<T>& list, const std::string& path, const char* root) {
    if (!AdmitListFile(path)) return false;
    std::vector<T> read;
    if (!LoadXmlRecord(read, path.c_str(), root && *root ? root : nullptr)) return false;
    list = std::move(read);
    return true;
}

// Reads a hidden-object scene from an element through its binding; false for no element.
bool ReadHOSceneRecord(pugi::xml_node node, THOScene& record);
// Parses the text and reads the scene from its element named root (the first element for a null
// root); false for a null text, a text that does not parse or no such element.
bool LoadHOSceneFromXmlString(THOScene& record, const char* text, const char* root);
