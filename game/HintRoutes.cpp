// Hints across games: the scene objects of games that are not running (from the saved state or the
// game's scene file, files cached for the program's run), the hint test of another game, the links
// between games through their exits, and the searches over those links that lead the hint to an
// exit towards a game with something to do.
#include <deque>
#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/TextUtils.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/HintSearch.h"
#include "game/LocationHost.h"
#include "gui/GuiManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

// Only files with a "Scene" root get an entry in files, keyed by their path. The reads count
// covers the files that loaded as XML, whatever their root, so an answer from the cache leaves it
// unchanged.
struct SceneFileCache {
    std::map<std::string, std::vector<SavedSceneObject>> files;
    int reads = 0;
};

SceneFileCache& HintSceneCache() {
    static SceneFileCache cache;
    return cache;
}

// Flattens the objects of the scene's fields into one list and adds exactly one entry to out, an
// empty one for a scene without objects; HintParseSceneFile relies on that when it takes
// list.front().
void HintAppendScene(const THOScene& scene, SavedSceneList& out) {
    std::vector<SavedSceneObject> objects;
    for (const TWorldField& field : scene.fields)
        for (const THOObject& object : field.objects) objects.push_back({object.name, object.current_state});
    out.push_back(std::move(objects));
}

// Parses one scene file; the root's name and, for a "Scene" root, its objects. False when the file
// is refused, missing or does not parse.
bool HintParseSceneFile(const std::string& path, std::string& rootName, std::vector<SavedSceneObject>& objects) {
    if (path.empty() || !AdmitDataPath(path, "Scene file")) return false;
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, path.c_str())) return false;
    ++HintSceneCache().reads;
    pugi::xml_node root = doc.document_element();
    rootName = root.name();
    // Another root is still a success, with objects left empty, because ReadGameSceneFile decides
    // by the root's name whether to go on to path_top.
    if (rootName != "Scene") return true;
    THOScene scene;
    if (!ReadXmlValue(root, scene)) return false;
    SavedSceneList list;
    HintAppendScene(scene, list);
    objects = std::move(list.front());
    return true;
}

bool HintAppendCached(const std::string& key, SavedSceneList& out) {
    auto found = HintSceneCache().files.find(key);
    if (found == HintSceneCache().files.end()) return false;
    // The caller gets a copy, so clearing the cache later leaves lists already handed out intact.
    out.push_back(found->second);
    return true;
}

// The saved scene text of the game in the current sub-location; the second text when the first does
// not parse. When the second is there and does not parse either, the data author finds the first in
// "fields_bug.log".
bool HintReadSavedScene(int game, SavedSceneList& out) {
    std::string first, second;
    // Without a first text the second is not tried, and LoadSavedGameScenes goes on to the scene
    // file.
    if (!GetLocationHost().SavedSceneTexts(game, &first, &second) || first.empty()) return false;
    for (const std::string* text : {&first, &second}) {
        if (text->empty()) continue;
        THOScene scene;
        if (LoadHOSceneFromXmlString(scene, text->c_str(), "Scene")) {
            HintAppendScene(scene, out);
            return true;
        }
    }
    // A lone first text that does not parse fails without a log entry; the two lines below are
    // written only when both texts were tried.
    if (second.empty()) return false;
    AppendFieldsBugLine("bad data inside:");
    AppendFieldsBugLine(first);
    return false;
}

// Every game of the loaded location with that number.
std::vector<const TGame*> HintLevelGames(int n) {
    // The same number can stand in more than one sub-location, so the walk does not stop at a
    // match. With no loaded location the list is empty.
    std::vector<const TGame*> games;
    if (!g_pLoadedLocation) return games;
    for (const TSubLocation& sub : g_pLoadedLocation->Location)
        for (const TGame& game : sub.Games)
            if (game.n == n) games.push_back(&game);
    return games;
}

const TGame* HintLevelGame(int n) {
    std::vector<const TGame*> games = HintLevelGames(n);
    return games.empty() ? nullptr : games.front();
}

bool HintProfilePresentHere() { return GetProfileQueries().CurrentProfile() != nullptr; }

// For game 12 with hard_game 40, a saved choice of 1 gives 40; any other choice gives easy_game,
// and a -1 in the chosen field gives 12 back. Without a profile or a record in the current
// sub-location n is returned unchanged. HintResolveByDifficulty in HintSearch.cpp follows the same
// rule, so the two have to change together.
int HintDifficultyNumber(int n) {
    const TGame* game = FindCurrentSubLocationGame(n);
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!game || !profile) return n;
    const int chosen = profile->GetActiveSaveLocation().GetGameChoice(n) == 1 ? game->hard_game : game->easy_game;
    return chosen != -1 ? chosen : n;
}

}  // namespace

void ClearGameSceneFileCache() {
    HintSceneCache().files.clear();
    HintSceneCache().reads = 0;
}

int GameSceneFileReads() { return HintSceneCache().reads; }

// Adds one list to out on success and nothing on failure. The game's own path is tried first, then
// path_top, each from the cache before the disk.
bool ReadGameSceneFile(const TGame& game, SavedSceneList& out) {
    const std::string key = game.path;
    if (HintAppendCached(key, out)) return true;
    std::string root;
    std::vector<SavedSceneObject> objects;
    if (!HintParseSceneFile(key, root, objects)) return false;
    bool fromTop = root == "TWordsDesc" || root == "Behavior";
    if (root == "Scene") {
        const int state = GetGameState(game.n);
        // In these states a type 3000 game takes its objects from path_top although its own file
        // is a scene. Nothing is cached under its own path then, so the next call looks at the
        // state again.
        if (game.game_type == 3000 && (state == -1 || state == 0)) {
            fromTop = true;
        } else {
            // The copy for the cache has to be made before the move below empties objects.
            HintSceneCache().files[key] = objects;
            out.push_back(std::move(objects));
            return true;
        }
    }
    if (!fromTop || game.path_top.empty()) return false;
    if (HintAppendCached(game.path_top, out)) return true;
    std::string topRoot;
    std::vector<SavedSceneObject> topObjects;
    // A top file that fails here is not cached, so the next call parses it again.
    if (!HintParseSceneFile(game.path_top, topRoot, topObjects) || topRoot != "Scene") return false;
    HintSceneCache().files[game.path_top] = topObjects;
    out.push_back(std::move(topObjects));
    return true;
}

// Saved states win over scene files, as they hold the player's progress. One unreadable game makes
// the result false, but the lists read for the others stay in out and callers may still use them.
// A number that no loaded game has gives true with nothing added.
bool LoadSavedGameScenes(int n, SavedSceneList& out) {
    bool all = true;
    for (const TGame* game : HintLevelGames(n)) {
        if (HintReadSavedScene(game->n, out)) continue;
        if (!ReadGameSceneFile(*game, out)) all = false;
    }
    return all;
}

// Tests run from the most exact to the roughest: the game's own scene objects, then the sub-games
// those objects open, then the bare game type or state. The first that succeeds decides.
bool CFindObject::HasHintInOtherGame(int n) {
    if (HintProfilePresentHere()) n = HintDifficultyNumber(n);
    const TGame* game = FindCurrentSubLocationGame(n);
    if (!game) game = HintLevelGame(n);

    // The scene objects of the game.
    const HintGuiSkins guiNames = HintCollectGuiSkins();
    SavedSceneList scenes;
    const bool readable = LoadSavedGameScenes(n, scenes);
    if (readable && HintProfilePresentHere() && SceneObjectsHaveHint(n, guiNames, false, &scenes)) return true;

    // Sub-games of the game opened by one of its scene objects.
    std::vector<SavedSceneObject> all;
    // This also runs after a failed read, so objects that could be read still open their
    // sub-games.
    for (const auto& scene : scenes) all.insert(all.end(), scene.begin(), scene.end());
    if (const std::vector<TSubGameDesc>* subGames = GetCurrentSubGames(n)) {
        for (const TSubGameDesc& entry : *subGames) {
            for (const SavedSceneObject& object : all) {
                const THidingObjectDesc* desc = GetDescriptionByName(object.name);
                // An object without a description goes by its own name as type, so it can still
                // match clk_object.
                const std::string type = desc ? desc->type : object.name;
                if (type != entry.clk_object && object.name != entry.clk_object) continue;
                const int index = ResolveObjectStateForGame(desc, n, object.state);
                const bool inStates = desc && index >= 0 && index < static_cast<int>(desc->states.size());
                // Only a known state with no_hint rules the object out here; an index outside the
                // description's states passes and is left to IsInStateList.
                const bool qualifies = !inStates || !desc->states[index].no_hint;
                if (!qualifies || !entry.IsInStateList(index)) continue;
                const TGame* target = FindCurrentSubLocationGame(entry.game);
                if (!entry.mini_window) {
                    // Games that are locations do not count as something to do; GetGameLinks
                    // follows them as links instead.
                    if (!target || target->Location) continue;
                    const int t = target->game_type;
                    if (t == 0 || t == 3 || t == 4 || t == 6 || t == 8 || t == 2000 || target->sub_game) return true;
                    continue;
                }
                // A mini-window sub-game: its own scene objects, else its progress and paths.
                const int number = HintDifficultyNumber(entry.game);
                if (SceneObjectsHaveHint(number, guiNames, true)) return true;
                const TGame* mini = FindCurrentSubLocationGame(number);
                if (mini && HintGameOpenByPaths(*mini, GetGameState(number))) return true;
            }
        }
    }

    // Unreadable scenes: a mini-game type counts as having something to do.
    if (!readable && game && game->game_type > 9 && game->game_type < 555) return true;
    // A running game with a top view or a met behaviour.
    if (game && GetGameState(n) == 1) {
        if (!game->path_top.empty()) return true;
        if (!game->path_behavior.empty() && HintGameBehaviourMet(*game)) return true;
    }
    return false;
}

// Adds to out without clearing it, so FindNearestHintGame can merge the links of a whole level. A
// link needs a target that is a location and an opening object in a listed state; mini-window
// entries never link.
void CFindObject::GetGameLinks(int a, std::set<int>& out) {
    const std::vector<TSubGameDesc>* subGames = GetCurrentSubGames(a);
    if (!subGames) return;
    SavedSceneList scenes;
    const bool running = a == GetGameNumber();
    if (!running) LoadSavedGameScenes(a, scenes);
    for (const TSubGameDesc& entry : *subGames) {
        if (entry.mini_window) continue;
        const TGame* target = FindCurrentSubLocationGame(entry.game);
        if (!target || !target->Location) continue;
        bool open = false;
        if (running) {
            std::vector<CWorldObject*> named;
            GetWorldObjectRegistry().CollectObjectsByType(entry.clk_object, named, this);
            // In the running game the first object found decides alone, with its live state; for
            // another game one fitting saved object is enough.
            open = !named.empty() && entry.IsInStateList(named.front()->GetStateIndex());
        } else {
            for (const auto& scene : scenes)
                for (const SavedSceneObject& object : scene) {
                    const THidingObjectDesc* desc = GetDescriptionByName(object.name);
                    const std::string type = desc ? desc->type : object.name;
                    if ((type == entry.clk_object || object.name == entry.clk_object) &&
                        entry.IsInStateList(ResolveObjectStateForGame(desc, a, object.state)))
                        open = true;
                }
        }
        if (open) out.insert(entry.game);
    }
}

// Breadth-first search by whole levels: links are followed only when no game of the level has a
// hint, so fewer steps win, and within a level the lower number. From {4, 7} without hints, links
// to 7 and 9 leave {9} as the next level.
int CFindObject::FindNearestHintGame(const std::set<int>& games, std::set<int>& visited) {
    std::set<int> level = games;
    const int own = GetGameNumber();
    while (!level.empty()) {
        std::set<int> next;
        std::vector<int> looked;
        for (int g : level) {
            if (g == own || visited.count(g)) continue;
            if (HasHintInOtherGame(g)) return g;
            looked.push_back(g);
        }
        for (int g : looked) {
            visited.insert(g);
            GetGameLinks(g, next);
        }
        // Dropping the games already looked at makes the levels run empty even when links form a
        // circle.
        for (int g : visited) next.erase(g);
        next.erase(own);
        level = std::move(next);
    }
    return -1;
}

// Depth-first, so the path found need not be the shortest. The answer is the last game before the
// target, not the first step: with links 1 to 2 and 2 to 3, a call from 1 to 3 returns 2. It is -1
// when no path is found.
int CFindObject::FindMapPathStep(int from, int to, std::set<int>* walked) {
    std::set<int> own;
    std::set<int>& seen = walked ? *walked : own;
    // A game already walked ends this branch, which stops circles; the recursion passes the same
    // set on.
    if (!seen.insert(from).second) return -1;
    std::set<int> links;
    GetGameLinks(from, links);
    for (int g : links) {
        if (g == to) return from;
        const int step = FindMapPathStep(g, to, &seen);
        if (step >= 0) return step;
    }
    return -1;
}

CWorldObject* CFindObject::FindHintRoute(bool& flag) {
    flag = true;
    // The location graph of the loaded location.
    std::map<int, std::set<int>> graph;
    if (g_pLoadedLocation)
        for (const TSubLocation& sub : g_pLoadedLocation->Location)
            for (const TGame& game : sub.Games) {
                if (!game.Location) continue;
                // Edges come from the records alone and ignore object states, so only the first
                // exit of a route must be open now.
                std::set<int>& edges = graph[game.n];
                for (const TSubGameDesc& entry : game.subgames) {
                    const TGame* target = HintLevelGame(entry.game);
                    if (target && target->Location) edges.insert(entry.game);
                }
            }
    std::vector<std::pair<int, CWorldObject*>> remembered;
    const int own = GetGameNumber();
    if (description) {
        const std::vector<CWorldObject*> all = GetGameWorldQueries().AllObjects();
        std::vector<std::string> types;
        types.reserve(all.size());
        for (CWorldObject* object : all) types.push_back(object->GetTypeName());
        for (const TSubGameDesc& entry : description->subgames) {
            for (size_t i = 0; i < all.size(); ++i) {
                CWorldObject* object = all[i];
                if (entry.clk_object != types[i] || !entry.IsInStateList(object->GetStateIndex())) continue;
                const TGame* target = HintLevelGame(entry.game);
                // Open exits to other locations are kept in case no game directly behind an exit
                // has a hint.
                if (target && target->Location && entry.game != own) remembered.emplace_back(entry.game, object);
                if (HasHintInOtherGame(entry.game)) {
                    HintGameNumber() = entry.game;
                    return object;
                }
            }
        }
    }
    // A target number still set from before is kept, and only -1 starts a new search.
    if (HintGameNumber() == -1) {
        std::set<int> links, visited;
        GetGameLinks(own, links);
        HintGameNumber() = FindNearestHintGame(links, visited);
        if (HintGameNumber() == -1) return nullptr;
    }
    // The first remembered exit from which the target can be reached wins, even if a later one is
    // nearer. The start itself is tested too, since it is the first number taken from the queue.
    for (const auto& [start, object] : remembered) {
        std::set<int> seen{start};
        std::deque<int> queue{start};
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            if (at == HintGameNumber()) return object;
            for (int next : graph[at])
                if (seen.insert(next).second) queue.push_back(next);
        }
    }
    return nullptr;
}
