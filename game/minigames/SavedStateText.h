// The saved state text a mini-game reads when it opens. A game opened for the first time reads an
// empty text: nothing was saved yet, which is no error, so nothing is parsed and nothing is logged.
// Every game's state reader decides that here.
#pragma once
#include <string_view>

#include "xml/XmlFiles.h"

// True for no text, an empty one, or one of white space only.
bool NothingSavedYet(const char* text);
bool NothingSavedYet(std::string_view text);

// Reads the state text's element `root` (its first element for a null root) into the record or
// list: false, quietly, when nothing was saved yet; false, with the text named in the game log,
// when it does not parse or lacks the element.
template <class T>
bool ReadSavedState(T& value, const char* text, const char* root = nullptr) {
    return !NothingSavedYet(text) && LoadObjectFromXmlString(value, text, root);
}
