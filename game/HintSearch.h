// What the location's hint searches share: the scene objects of games that are not running (read
// from the saved state or from the game's scene file, with a program-wide cache of scene files),
// and the small tests of items and game paths that the target search and the hints across games
// both ask.
#pragma once
#include <map>
#include <string>
#include <vector>

struct Item;
struct TGame;
struct THidingObjectDesc;
struct TStateHidingObjDesc;

// One object of a game's scene as the saved state or the scene file holds it.
struct SavedSceneObject {
    std::string name;
    int state = 0;
};
// A list of scenes, each a list of objects.
using SavedSceneList = std::vector<std::vector<SavedSceneObject>>;

// The scene objects of every game numbered n of the current location: the saved scene text, else
// the scene file. False when a scene of the game cannot be read (the others are still read).
bool LoadSavedGameScenes(int n, SavedSceneList& out);
// The objects of the game's scene file (or its "path_top" for a description-rooted file); true
// when read. Files are read once per program run; names leaving the game folder are refused.
bool ReadGameSceneFile(const TGame& game, SavedSceneList& out);
// Empties the scene file cache (tests and benchmarks).
void ClearGameSceneFileCache();
// How many scene files were parsed since the start (tests and benchmarks).
int GameSceneFileReads();

// The state lists the item among the items it can be used with ("inventory_cast_obj").
bool HintStateListsItem(const TStateHidingObjDesc* state, const std::string& item);
// The item is held with at least its global object's needed count and is usable on objects of
// the type.
bool HintItemHeldEnough(const Item& item, const std::string& typeName);
// The live interface items of the location layout that objects may iterate, by name, with their
// current skins.
using HintGuiSkins = std::map<std::string, int>;
HintGuiSkins HintCollectGuiSkins();
// The state index a saved object of the description has for game n: its saved index with the
// changes recorded for the game applied (through the description's type); the index as given
// without a description.
int ResolveObjectStateForGame(const THidingObjectDesc* desc, int game, int state);
// Whether a first-family game's behaviour is met: a running game's conditions, else its saved scenes
// against its behaviour file.
bool HintGameBehaviourMet(const TGame& game);
// Whether a mini-window game counts as open by its progress state and its paths.
bool HintGameOpenByPaths(const TGame& game, int state);
