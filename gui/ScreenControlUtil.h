// Small steps the game-screen controls share: the text functions WStringReplaceAll and
// IntToWString, the switch and list readers of their layout parameters, a sound played and let go,
// and drawing a movie player where it placed itself.
#pragma once
#include <string>
#include <vector>

class IMoviePlayer;

// The text with every occurrence of search, left to right and without overlap, replaced; an empty
// search text gives the text unchanged.
std::wstring WStringReplaceAll(const std::wstring& text, const std::wstring& search, const std::wstring& replacement);
// The decimal text of a 32-bit integer.
std::wstring IntToWString(int value);

// A layout switch: true when atoi of the text is 1 or the text is exactly "true".
bool ScreenParamSwitch(const std::string& text);
// The text cut at "|" after white space was trimmed from its ends (the pieces keep theirs); empty
// for an empty text.
std::vector<std::string> ScreenParamList(const std::string& text);
// The text cut at "|" into integers (atoi of each piece); empty for an empty text.
std::vector<int> ScreenParamInts(const std::string& text);

// Plays a sound once through the sound manager and lets the channel go; an empty name does nothing.
void ScreenPlaySound(const std::string& sound);
// Draws the player at its own placement.
void ScreenRenderMovie(IMoviePlayer* player);
