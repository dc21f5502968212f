/*
 * Loads one location in stages. LoadLocation checks the level name, reads "main.xml" into a local
 * record, adds the current player's prompts and then branches on the mode and the sub-location
 * text. The caller's record gets the result only on success, so after a failure its location list
 * is empty. The hooks and the current sub-location's resource manager share one state object,
 * which outlives the single load. LoadSceneXml serves both a sub-location load, where it places
 * objects without a game, and callers that have a running game.
 */
#include "flow/LocationLoading.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "data/LocationRecords.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/SmallUtils.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SceneSnapshots.h"
#include "player/VariantSet.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

constexpr const char* kLooseLocationFolder = "data/scripts/system/";
constexpr const char* kPackedLocationFolder = "data/Maps/";

// The resource manager is owned here and handed to the hooks as a plain pointer, so that pointer
// dies with the next sub-location load or with ReleaseSubLocationResources.
struct LocationLoadingState {
    LocationLoadHooks hooks;
    std::unique_ptr<ResourceManager> subLocationResources;
};

// The state is built on first use, so hooks can be set even during static initialisation of
// another source.
LocationLoadingState& TheLocationLoading() {
    static LocationLoadingState state;
    return state;
}

std::string PackedLocationFolder(const std::string& level) { return kPackedLocationFolder + level + "/"; }

// "main.xml" into the record; false, with the reader's line naming file and position, when it is
// missing or does not parse.
bool ReadLocationRecord(const std::string& level, TLocation& location) {
    // The folder is chosen for this one file: a loose "main.xml" can be used while "Objects.xml"
    // still comes from the packed folder.
    const std::string path = LocationFileFolder(level, "main.xml") + "main.xml";
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, path.c_str())) return false;
    pugi::xml_node root = doc.document_element();
    if (!root) {
        LogGame("Location file %s has no root element", path.c_str());
        return false;
    }
    if (!ReadXmlValue(root, location)) {
        LogGame("Location file %s could not be read", path.c_str());
        return false;
    }
    location.AfterRead();
    // The sounds a game of the location names: one the sound list lacks is named with this file.
    const NamingFile namedIn(path);
    SoundManager& sounds = GetSoundManager();
    for (TSubLocation& sub : location.Location)
        for (TGame& game : sub.Games) {
            // The path stays in the game record because the music choice later names missing
            // tracks with it.
            game.m_LocationFile = path;
            for (const TSoundDesc& sound : game.SoundsBack.sounds) sounds.CheckNamedSound(sound.name);
            sounds.CheckNamedSound(game.sound_win);
        }
    return true;
}

// The prompts are read into a local list and moved in only after a successful read, so a refused
// path or a failed read leaves the block as it was and does not fail the load.
void ReadPlayerPrompts(TLocation& location) {
    TPlayerBlockDesc* block = location.FindPlayerBlock(g_nCurrentPlayer);
    if (!block || block->Promts.empty()) return;
    if (!AdmitDataPath(block->Promts, "Prompt file")) return;
    std::vector<TPromt> prompts;
    if (LoadXmlRecord(prompts, block->Promts.c_str(), "Promts")) block->m_Promts = std::move(prompts);
}

bool CreateEditorGame(TLocation& location, const std::string& level, const std::string& subText, int gameNumber) {
    namespace fs = std::filesystem;
    const std::string base = kPackedLocationFolder + level;
    const std::string subFolder = base + "/Subs/Sub" + subText;
    std::error_code error;
    // Folders that already exist are no error, so this can run again for the same location. For
    // level "Attic" and sub-location "2" it makes "data/Maps/Attic", then "Subs", "Subs/Sub2" and
    // "Dialogs" below it. A failure stops the loop and leaves the folders made so far.
    for (const std::string& folder : {base, base + "/Subs", subFolder, base + "/Dialogs"}) {
        fs::create_directories(folder, error);
        if (error) {
            LogGame("Location folder %s could not be made: %s", folder.c_str(), error.message().c_str());
            return false;
        }
    }
    // The scene file goes into the folder just made ("Sub<n>"): game files are found without
    // regard to letter case, so this is the file "Subs/sub<n>/game<g>.xml" names.
    // It holds the scene snapshot of the objects placed without a game (none yet: an empty scene).
    const std::string sceneFile = subFolder + "/game" + std::to_string(gameNumber) + ".xml";
    if (!SaveSceneObjectsToFile(sceneFile)) {
        LogGame("Scene file %s could not be written", sceneFile.c_str());
        return false;
    }
    if (TPlayerBlockDesc* block = location.FindPlayerBlock(g_nCurrentPlayer))
        block->global_map = PackedLocationFolder(level) + "Global_Map.xml";
    return true;
}

// Must run before LoadSubLocationGame, which takes the scene file's path from m_RunTimeName. It
// names the games of every sub-location, so the record handed to the caller carries all the names.
void NameGamesForTheirVariants(TLocation& location) {
    for (TSubLocation& sub : location.Location)
        for (TGame& game : sub.Games) game.m_RunTimeName = TVariantSet(game).GetName();
}

bool LoadSubLocationGame(TSubLocation& sub, const TLocation& location, int gameNumber) {
    LocationLoadingState& state = TheLocationLoading();
    // The old manager goes before a new one is made, so two sub-locations' resources are not held
    // at once. A location without an admitted resource path leaves the pointer null, and the
    // background hook then receives null.
    state.subLocationResources.reset();
    if (!location.Resources.empty() && AdmitDataPath(location.Resources, "Location resources"))
        state.subLocationResources = std::make_unique<ResourceManager>(location.Resources.c_str());
    if (state.hooks.clearLoadingBackground) state.hooks.clearLoadingBackground();
    TGame* game = sub.FindGame(gameNumber);
    // By now the old resources are gone and the loading background is cleared, even though the
    // load fails.
    if (!game) return false;
    if (state.hooks.loadBackgrounds) state.hooks.loadBackgrounds(game->Backgrounds, state.subLocationResources.get());
    if (state.hooks.setSceneSize) state.hooks.setSceneSize(game->back_width, game->back_height);
    // The scene file holds the objects placed without a game (the editor writes them so).
    if (!game->m_RunTimeName.empty() && AdmitDataPath(game->m_RunTimeName, "Scene file"))
        LoadSceneXml(game->m_RunTimeName, nullptr);
    // The scene file's own result is not consulted: a game with no readable scene still counts as
    // loaded.
    return true;
}

// The place of "Objects.xml" decides for all three files: when it exists loose, the tweens and
// "Objects.res" are looked for in the loose folder too.
void LoadLocationObjectFiles(const std::string& level) {
    const std::string folder = LocationFileFolder(level, "Objects.xml");
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.LoadTweensPools((folder + "inventory_tweens.xml").c_str());
    LoadLocationObjects(folder + "Objects.xml", folder + "Objects.res");
}

}  // namespace

LocationLoadHooks& GetLocationLoadHooks() { return TheLocationLoading().hooks; }

bool LoadSceneXml(const std::string& path, CBaseGame* game) {
    THOScene scene;
    if (!LoadXmlRecord(scene, path.c_str(), "Scene")) return false;
    const TGame* record = game ? game->GetDescription() : nullptr;
    // This is the offset from the game's data, applied while the fields are restored. The running
    // game's windowOffset is a separate shift, added to the placed objects further down.
    const engVector recordOffset = record ? record->window_offset : engVector{};
    RestoreSceneFields(scene.fields, game, true, &recordOffset);
    if (!game) return true;
    GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(game);
    if (!entry) return true;
    const engVector offset = game->windowOffset;
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    const std::set<std::string>* lastStateNames =
        profile ? &profile->GetActiveSaveLocation().m_setFinalStateObjects : nullptr;
    // Entering a state may change the entry's list: the walk stays valid.
    entry->objects.walk([&](const WorldObjectRef& ref) {
        CWorldObject* object = ref.get();
        // With a window offset of (20, -10), an object restored at (100, 50) ends at (120, 40).
        if (offset.x != 0 || offset.y != 0) object->SetPositionV(*object->GetPosition() + offset);
        const THidingObjectDesc* description = object->GetDescription();
        // The last state is the count less one, so four states give index 3. The test for empty
        // states keeps the index from becoming -1.
        if (lastStateNames && description && !description->states.empty() && lastStateNames->count(object->GetName()))
            object->SetState(static_cast<int>(description->states.size()) - 1, false);
    });
    return true;
}

void ReleaseSubLocationResources() { TheLocationLoading().subLocationResources.reset(); }

bool IsSinglePathComponent(const std::string& name, const char* what) {
    // Both slashes and the colon are refused on every platform, which rules out drive prefixes
    // too. A zero character is refused because c_str() would cut the name there and a different
    // path would be opened.
    const bool single = !name.empty() && name != "." && name != ".." &&
                        name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
    if (!single) LogGame("%s '%s' refused: it is not one folder name", what, name.c_str());
    return single;
}

std::string LocationFileFolder(const std::string& level, const char* fileName) {
    const std::string loose = kLooseLocationFolder + level + "/";
    if (FileExistsOnDisk(loose + fileName)) return loose;
    return PackedLocationFolder(level);
}

bool LoadLocation(int mode, const std::string& level, const std::string& subLocation, int gameNumber,
                  TLocation* output) {
    // Emptied before the first check, so that no early return leaves the sub-locations of a
    // previous load behind.
    if (output) output->Location.clear();
    if (!IsSinglePathComponent(level, "Level name")) return false;
    TLocation location;
    if (!ReadLocationRecord(level, location)) return false;
    ReadPlayerPrompts(location);
    location.TechName = level;
    // Text that is no number gives 0 here, so it looks up sub-location 0.
    const int subNumber = std::atoi(subLocation.c_str());
    TSubLocation* sub = location.FindSubLocation(subNumber);

    if (mode == kLocationLoadEditor) {
        // The text becomes part of a folder name ("Sub" plus the text), so it is checked before
        // anything is created.
        if (!IsSinglePathComponent(subLocation, "Sub-location")) return false;
        if (!CreateEditorGame(location, level, subLocation, gameNumber)) return false;
    } else if (mode == kLocationLoadPlay) {
        NameGamesForTheirVariants(location);
        // "-1" selects the location-wide load even if a sub-location carries that number.
        if (sub && subLocation != "-1") {
            if (!LoadSubLocationGame(*sub, location, gameNumber)) return false;
        } else {
            LoadLocationObjectFiles(level);
            // This path hands out the record with Resources as "main.xml" gave it; the packed path
            // below is set only for a sub-location or the editor.
            if (!output || subLocation != "-1") return false;
            *output = location;
            return true;
        }
    } else {
        return false;
    }
    // Set last because LoadSubLocationGame has to see the value read from the file.
    location.Resources = PackedLocationFolder(level) + "main.res";
    if (output) *output = location;
    return true;
}
