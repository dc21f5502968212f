// The play tier's answers to the playable location; see PlayLocationHost.h.
#include "game/PlayLocationHost.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/TutorialEvents.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/UserDirs.h"
#include "engine/system/Engine.h"
#include "engine/system/Engine_Impl.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/ScoreCounter.h"
#include "flow/ScreenHandlerHooks.h"
#include "game/TutorialManager.h"
#include "gui/GuiHost.h"
#include "gui/ImageBox.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObjectRegistry.h"

namespace {
// Answers the playable location's questions by passing them to the engine, the flow's globals, the
// registry, the media services and the current profile. Saved progress is reached through this
// lookup, made afresh on each call, so a change of profile takes effect at once. A missing engine,
// profile or control centre is a normal case with a neutral answer, which lets a location run
// before everything is set up. The panel-free host at the end adds a fixed pointer scale of 1.
TSaveLocation* PlaySaved() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// Null both when there is no current profile and when it is of another class, so the option
// queries below need a default for either case.
Profile* PlayProfile() { return dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile()); }
}  // namespace

// --- input ---

void PlayLocationHost::PointerPosition(float* x, float* y) { GetGuiHost().GetMousePos(x, y); }


// Without an engine no key counts as held, and KeyWentDown and KeyWentUp answer false in the same
// way.
bool PlayLocationHost::KeyHeld(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_GetKeyState(key);
}

bool PlayLocationHost::KeyWentDown(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyDown(key);
}

bool PlayLocationHost::KeyWentUp(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyUp(key);
}

// --- the tutorial: the shown step's close condition, which the location's gates read, and the
// event board the location writes ---

bool PlayLocationHost::CurrentTutorialStep(TutorialStepView* view) {
    // False means that no step is shown, and the view is then left untouched. The view may be null
    // when the caller only wants to know whether there is a step.
    const TStepHint* step = GetTutorialManager().GetCurrentStep();
    if (!step) return false;
    if (view) {
        view->kind = step->closeKind;
        // The numbers differ on the two sides: the view's first, second and third parameters come
        // from the step's param2, param4 and param7.
        view->param1 = step->param2;
        view->param2 = step->param4;
        view->param3 = step->param7;
        // The step's param2 is handed over both as text and as a number. Text that does not start
        // with a number gives 0, so "12" gives 12 while "door" and an empty string both give 0.
        view->game1 = std::atoi(step->param2.c_str());
        view->game2 = std::atoi(step->param13.c_str());
        view->freePlay = step->no_block;
        view->locksScene = step->no_block_intersect_objects;
    }
    return true;
}

// The leading :: picks the free function of the same name; without it the method would call itself
// without end. The same holds for TutorialRecordClickedObject and BlockingMoviePlaying.
void PlayLocationHost::TutorialRecordFoundObject(const std::string& type) { ::TutorialRecordFoundObject(type); }

void PlayLocationHost::TutorialRecordClickedObject(const std::string& name) { ::TutorialRecordClickedObject(name); }

// Each click overwrites the one before, so the board holds only the latest type.
void PlayLocationHost::TutorialRecordClickedActive(const std::string& type) {
    GetTutorialEvents().clickedActiveObject = type;
}

// --- the control centre and the registry ---

bool PlayLocationHost::GamePaused() { return PauseRequested(); }

// Without a control centre the answer is 0, which a caller cannot tell from a play state of 0.
int PlayLocationHost::ControlCentreState() { return g_pGameControlCenter ? g_pGameControlCenter->m_nPlayState : 0; }

bool PlayLocationHost::DialogBlocking() { return IsBlockingDialogShown(false); }

// A transition: one of the current game's sub-game entries is clicked through this object in its state.
bool PlayLocationHost::IsTransitionObject(CWorldObject* object) {
    return g_pGameControlCenter && g_pGameControlCenter->IsSubGameClickObject(object);
}

// An entry counts as pending for as long as the registry's found list holds anything.
bool PlayLocationHost::DeferredEntryPending() { return !GetWorldObjectRegistry().FoundList().empty(); }

int PlayLocationHost::CursorIndex(const std::string& name) { return FindGameCursorIndex(name); }

// Without a profile the option counts as on.
bool PlayLocationHost::ObjectCursorOption() {
    Profile* profile = PlayProfile();
    return !profile || profile->m_Options.m_bChangeCursorOnActiveZone;
}

// Only a CImageBox can refuse a picture. A null pointer or a control of another class accepts
// everything.
bool PlayLocationHost::ImageBoxAccepts(CBaseGui* imageBox, const std::string& picture) {
    auto* box = dynamic_cast<CImageBox*>(imageBox);
    return !box || box->IsObjectShown(picture);
}

// One set of switches serves every host object and lasts for the whole run. The reference is
// writable, so a change made through it is seen by all later readers.
LocationDeveloperSwitches& PlayLocationHost::DeveloperSwitches() {
    static LocationDeveloperSwitches switches;
    return switches;
}

// --- score ---

void PlayLocationHost::AddScore(int amount) { GetScoreCounter().Add(amount, true); }

// A completed collection's reward: the saved state keeps it and the score counter counts from it.
void PlayLocationHost::AddCollectionScore(int amount) {
    // The saved points add up over rewards: 300 and then 50 make 350. Without a profile nothing is
    // saved, but the score counter is still set.
    if (TSaveLocation* saved = PlaySaved()) saved->m_nGlobalObjectPoints += amount;
    GetScoreCounter().SetBase(amount);
}

// A location played without a time limit (the profile's relax mode) scores every find.
bool PlayLocationHost::AlwaysScore() {
    // Without a profile this is false, unlike ObjectCursorOption, which then answers true.
    Profile* profile = PlayProfile();
    return profile && profile->m_Options.m_bRelaxMode;
}

// --- the saved location ---

bool PlayLocationHost::HasCurrentSubLocation() { return g_pCurrentSubLocation || m_nCurrentSubLocation != -1; }

// The key is made by the saved location from the current index. Inserting a key that is already in
// the set changes nothing, so completing a sub-location twice is harmless.
void PlayLocationHost::MarkSubLocationCompleted() {
    TSaveLocation* saved = PlaySaved();
    if (!saved || m_nCurrentSubLocation == -1) return;
    saved->m_setCompletedSubLocations.insert(saved->CompletedSubLocationKey(m_nCurrentSubLocation));
}

void PlayLocationHost::AddMoney(int amount) {
    if (TSaveLocation* saved = PlaySaved()) saved->m_nMoney += amount;
}

// False means no profile or no record for the current sub-location, and the outputs stay
// untouched. With a record the answer is true even when the game has no text; the output is then
// an empty string. Either output may be null.
bool PlayLocationHost::SavedSceneTexts(int game, std::string* first, std::string* second) {
    TSaveLocation* saved = PlaySaved();
    if (!saved) return false;
    auto record = saved->m_mapGames.find(m_nCurrentSubLocation);
    if (record == saved->m_mapGames.end()) return false;
    auto text1 = record->second.m_mapTexts1.find(game);
    auto text2 = record->second.m_mapTexts2.find(game);
    if (first) *first = text1 == record->second.m_mapTexts1.end() ? std::string() : text1->second;
    if (second) *second = text2 == record->second.m_mapTexts2.end() ? std::string() : text2->second;
    return true;
}

// Looks up the level, then the game, then the key. A miss at any depth gives an empty string, the
// same as a stored empty value. Using find keeps a mere question from adding entries to the saved
// maps.
std::string PlayLocationHost::SavedGameValue(int game, const std::string& key) {
    TSaveLocation* saved = PlaySaved();
    if (!saved) return {};
    auto level = saved->m_mapGameValues.find(saved->m_srLevel);
    if (level == saved->m_mapGameValues.end()) return {};
    auto values = level->second.find(game);
    if (values == level->second.end()) return {};
    auto value = values->second.find(key);
    return value == values->second.end() ? std::string() : value->second;
}

std::string PlayLocationHost::LogsFolder() { return platform::LogsDir(); }

// --- sounds and scene effects ---

void PlayLocationHost::PlaySound(const std::string& name, const char* label) {
    if (ISoundService* sound = GetMediaServices().sound) sound->Play(name, false, label);
}

// Returns 0 when there is no engine to play the sound. The shared pointer is moved on, so this
// method keeps no hold on the samples.
uint32_t PlayLocationHost::PlayRenderedSound(std::shared_ptr<const PcmData> pcm) {
    Engine_Impl* engine = Engine_Impl::Current();
    return engine ? engine->Sound_PlayPcm(std::move(pcm)) : 0;
}

void PlayLocationHost::ActivateSceneEffect(const std::string& name) { GetSceneEffectManager().ActivateEffect(name); }

void PlayLocationHost::DeactivateSceneEffect(const std::string& name) {
    GetSceneEffectManager().DeactivateEffect(name);
}

// --- movies ---

bool PlayLocationHost::MovieBlocksScene(const std::string& name) {
    // A movie that the manager does not find blocks nothing.
    const CMoviePlayer* player = GetMovieManager().Find(name);
    return player && player->blockScene;
}

bool PlayLocationHost::BlockingMoviePlaying() { return ::BlockingMoviePlaying(); }

// --- drawing ---

Sprite* PlayLocationHost::InterfaceSprite(const std::string& name) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The location's own sprite comes first, so it hides an instrument's sprite of the same name.
    if (Sprite* sprite = registry.GetLocationSprite(name)) return sprite;
    return registry.GetInstrumentSprite(name);
}

void PlayLocationHost::DrawSprite(Sprite* sprite, float x, float y, float hscale, float vscale) {
    // A null sprite draws nothing, so the result of InterfaceSprite can be passed straight in.
    if (sprite) sprite->RenderEx(x, y, 0.0f, hscale, vscale);
}

// Both pointers are written without a test, so neither may be null.
void PanelFreeLocationHost::PointerScale(float* sx, float* sy) { *sx = 1.0f, *sy = 1.0f; }

// At a scale of 1 the game's space and the window's pixels are the same.
void PanelFreeLocationHost::MovePointer(float x, float y, bool) {
    if (Engine* engine = GetCoreEngine()) engine->Input_SetMousePos(x, y, false);
}
