// Fixed, ordered name tables that turn words of the game data into numbers: the position of
// a name in its table is the number the rest of the program stores and compares.
#pragma once

#include <array>
#include <span>
#include <string_view>

// One entry of a name table; a null entry is a reserved position that no name matches.
using NameTable = std::span<const char* const>;

// The 21 basic GUI types; the index is a control's type number.
extern const std::array<const char*, 21> GuiTypeNames;
// The layout file of each of the six interface layers, indexed by layer number (5 is empty).
extern const std::array<const char*, 6> InterfaceFiles;
// The phases the game control centre runs for one game of a location.
extern const std::array<const char*, 7> ScenePhaseNames;
// The sprites of the software game cursor; the index is the cursor kind.
extern const std::array<const char*, 21> CursorSpriteNames;
// Keys of a game's "promts" parameter.
extern const std::array<const char*, 3> StatKeys3;
// Keys of a game's "achievements" parameter.
extern const std::array<const char*, 6> StatKeys6;
// Condition types of the tutorial's steps; all but "DRAG_COMBI_OBJ" and "FIND_OBJ" start "ET_".
extern const std::array<const char*, 45> EventTypeNames;
// Action types of world-object states; positions 33 and 38 are reserved (null).
extern const std::array<const char*, 48> ActionTypeNames;
// Score keys of the two match-3 game classes: one copy each, same names, same order.
extern const std::array<const char*, 9> ScoreKeysMatch3;
extern const std::array<const char*, 9> ScoreKeysMatch3Mini;
// Kinds of the object-state triggers of the world-object registry.
extern const std::array<const char*, 20> GameEventNames;

// Index of the first entry equal to `name` (same length, same bytes, with case), or -1.
// Reserved (null) entries never match.
int FindNameIndex(NameTable table, std::string_view name);

// GUI type number of a layout "type" name, ignoring the case of ASCII letters; null gives -1.
int GetGuiTypeIndex(const char* name);
// Action type number of a state's "mode"; reserved positions and the empty name give -1.
int GetActionTypeIndex(std::string_view name);
// Cursor kind of a cursor sprite name; the empty name gives -1.
int FindGameCursorIndex(std::string_view name);
// Phase number of a "game_behavior" entry, or -1 for a word that names no phase.
int GetScenePhaseIndex(std::string_view name);
// Tutorial condition type of a step's type name, or -1.
int GetEventTypeIndex(std::string_view name);
// Trigger kind of a trigger name, or -1.
int GetGameEventIndex(std::string_view name);
