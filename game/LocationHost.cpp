// The playable location's default surroundings; see LocationHost.h.
#include "game/LocationHost.h"

#include <utility>


#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "engine/platform/UserDirs.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/system/Engine_Impl.h"
#include "flow/FlowGlobals.h"
#include "flow/ScoreCounter.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObjectRegistry.h"

namespace {
LocationHost g_defaultLocationHost;
LocationHost* g_locationHost = &g_defaultLocationHost;
}  // namespace

LocationHost& GetLocationHost() { return *g_locationHost; }

void SetLocationHost(LocationHost* host) { g_locationHost = host ? host : &g_defaultLocationHost; }

void LocationHost::PointerPosition(float* x, float* y) { GetGuiHost().GetMousePos(x, y); }

void LocationHost::MovePointer(float x, float y, bool window) {
    if (Engine* engine = GetCoreEngine()) engine->Input_SetMousePos(x, y, false);
}

bool LocationHost::KeyHeld(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_GetKeyState(key);
}

bool LocationHost::KeyWentDown(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyDown(key);
}

bool LocationHost::KeyWentUp(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyUp(key);
}

LocationDeveloperSwitches& LocationHost::DeveloperSwitches() {
    static LocationDeveloperSwitches switches;
    return switches;
}

void LocationHost::AddMoney(int amount) {
    if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile())
        profile->GetActiveSaveLocation().m_nMoney += amount;
}

std::string LocationHost::LogsFolder() { return platform::LogsDir(); }

void LocationHost::PlaySound(const std::string& name, const char* label) {
    if (ISoundService* sound = GetMediaServices().sound) sound->Play(name, false, label);
}

uint32_t LocationHost::PlayRenderedSound(std::shared_ptr<const PcmData> pcm) {
    Engine_Impl* engine = Engine_Impl::Current();
    return engine ? engine->Sound_PlayPcm(std::move(pcm)) : 0;
}

void LocationHost::ActivateSceneEffect(const std::string& name) { GetSceneEffectManager().ActivateEffect(name); }

void LocationHost::DeactivateSceneEffect(const std::string& name) { GetSceneEffectManager().DeactivateEffect(name); }

bool LocationHost::MovieBlocksScene(const std::string& name) {
    const CMoviePlayer* player = GetMovieManager().Find(name);
    return player && player->blockScene;
}

bool LocationHost::BlockingMoviePlaying() {
    CMovieManager& movies = GetMovieManager();
    for (const std::string& name : movies.LiveNames()) {
        const CMoviePlayer* player = movies.Find(name);
        if (player && player->blockScene && player->playing && !player->finished) return true;
    }
    return false;
}

Sprite* LocationHost::InterfaceSprite(const std::string& name) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    if (Sprite* sprite = registry.GetLocationSprite(name)) return sprite;
    return registry.GetInstrumentSprite(name);
}

void LocationHost::DrawSprite(Sprite* sprite, float x, float y, float hscale, float vscale) {
    if (sprite) sprite->RenderEx(x, y, 0.0f, hscale, vscale);
}

namespace {
TSaveLocation* LocationHostSaved() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}
}  // namespace

bool LocationHost::HasCurrentSubLocation() { return g_pCurrentSubLocation || m_nCurrentSubLocation != -1; }

void LocationHost::MarkSubLocationCompleted() {
    TSaveLocation* saved = LocationHostSaved();
    if (!saved || m_nCurrentSubLocation == -1) return;
    saved->m_setCompletedSubLocations.insert(saved->m_srLevel + std::to_string(m_nCurrentSubLocation));
}

bool LocationHost::SavedSceneTexts(int game, std::string* first, std::string* second) {
    TSaveLocation* saved = LocationHostSaved();
    if (!saved) return false;
    auto record = saved->m_mapGames.find(m_nCurrentSubLocation);
    if (record == saved->m_mapGames.end()) return false;
    auto text1 = record->second.m_mapTexts1.find(game);
    auto text2 = record->second.m_mapTexts2.find(game);
    if (first) *first = text1 == record->second.m_mapTexts1.end() ? std::string() : text1->second;
    if (second) *second = text2 == record->second.m_mapTexts2.end() ? std::string() : text2->second;
    return true;
}

std::string LocationHost::SavedGameValue(int game, const std::string& key) {
    TSaveLocation* saved = LocationHostSaved();
    if (!saved) return {};
    auto level = saved->m_mapGameValues.find(saved->m_srLevel);
    if (level == saved->m_mapGameValues.end()) return {};
    auto values = level->second.find(game);
    if (values == level->second.end()) return {};
    auto value = values->second.find(key);
    return value == values->second.end() ? std::string() : value->second;
}

void LocationHost::AddScore(int amount) { GetScoreCounter().Add(amount, true); }

// A completed collection's reward: the saved state keeps it and the score counter counts from it.
void LocationHost::AddCollectionScore(int amount) {
    if (TSaveLocation* saved = LocationHostSaved()) saved->m_nGlobalObjectPoints += amount;
    GetScoreCounter().SetBase(amount);
}
