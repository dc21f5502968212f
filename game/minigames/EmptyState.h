// The saved state of mini-games that keep none of their own: an empty list of points written under
// "Serialize", and a reader that only checks that such a text parses. Shared by the game sets.
#pragma once
#include <string>

std::string SaveEmptyState();
// True when the text parses as the empty state document; what it holds is discarded. A game never
// saved yet hands over an empty text: false, and nothing logged.
bool LoadEmptyState(const std::string& text);
// The reader of the empty state under the second name some games give it: the same body.
inline bool LoadEmptyVectorState(const std::string& text) { return LoadEmptyState(text); }
