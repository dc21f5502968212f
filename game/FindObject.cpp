// The playable location: construction, set-up with its listeners, the destruction order, the
// saved scene texts and the small answers of the operation table.
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/files/NameReport.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/TextUtils.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "player/SceneSnapshots.h"
#include "player/VariantSet.h"
#include "world/SceneFileCheck.h"
#include "world/SharedSprites.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kGameEventType = 1;
constexpr int kSceneHintEndedEvent = 2;
constexpr int kPlayerSwitchEvent = 20;
constexpr int kMovieStartedEvent = 24;
constexpr int kMovieEndedEvent = 25;
constexpr int kNoListenersGame = 999;
constexpr int kGuiMessageType = 0;
constexpr int kDialogClosedWithResult = 9;
constexpr int kPicturePressed = 3;
constexpr int kPictureMaskPressed = 4;

// The hidden-object games tell their objects apart by name (their find lists name them); the
// other games gather their pieces by the description's name, which many objects then share.
bool SceneNamesTellObjectsApart(const TGame& game) {
    switch (game.game_type) {
    case 0: case 3: case 4: case 6: case 8: case 43: case 157: case 2000:
        return true;
    default:
        return false;
    }
}

void ShowFindObjectControl(const char* name, bool enable) {
    CBaseGui* control = GetGuiHost().FindGuiObject(name);
    if (!control) return;
    control->SetVisible(true);
    if (enable) control->SetEnable(true);
}

// "%d:%d:%d.%d : , %s \n" with the local time of day; cut to `limit` - 1 bytes when a limit is given.
std::string FieldsBugLine(const std::string& text, size_t limit) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::string line = std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) + ":" +
                       std::to_string(local.tm_sec) + "." + std::to_string(millis) + " : , " + text + " \n";
    if (limit != 0 && line.size() >= limit) line.resize(limit - 1);
    return line;
}

}  // namespace

void AppendFieldsBugLine(const std::string& text, size_t limit) {
    std::FILE* file = std::fopen("fields_bug.log", "a+");
    if (!file) return;
    const std::string line = FieldsBugLine(text, limit);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

CWorldObject*& CFindObject::HoveredObject() {
    static CWorldObject* object = nullptr;
    return object;
}

CWorldObject*& CFindObject::PreviousHoveredObject() {
    static CWorldObject* object = nullptr;
    return object;
}

CFindObject::CFindObject() = default;

CFindObject::~CFindObject() {
    // The base clean-up of the game mode runs in the base destructor; what the location owns goes
    // first, in its order.
    const std::string effect = GetParam("active_scene_effect");
    if (!effect.empty()) GetLocationHost().DeactivateSceneEffect(effect);
    draggedObject = nullptr;
    topOverlay = nullptr;
    if (HoveredObject() && GetWorldObjectRegistry().GetGameOfObject(HoveredObject()) == this) HoveredObject() = nullptr;
    if (IParticleService* particles = GetMediaServices().particles) {
        if (description && description->m_nParticleWin != -1) particles->DestroyEmitter(description->m_nParticleWin);
        if (secondClickEmitter != -1) particles->DestroyEmitter(secondClickEmitter);
        for (auto& [object, emitter] : emitterMap)
            if (emitter != -1) particles->DestroyEmitter(emitter);
        for (auto& [object, emitter] : objectEmitters)
            if (emitter != -1) particles->DestroyEmitter(emitter);
        if (hintEmitter != -1) particles->DestroyEmitter(hintEmitter);
        if (dragEmitter != -1) particles->DestroyEmitter(dragEmitter);
    }
    emitterMap.clear();
    objectEmitters.clear();
    if (IAnimationService* animations = GetMediaServices().animations) animations->ReleaseAnimation(hintArrow, true);
    hintArrow = -1;
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    GetWorldObjectRegistry().RemoveGame(this);
    wideText.clear();
    actionSet.clear();
}

bool CFindObject::Init() {
    CBaseGame::Init();
    cursor = 0;
    GetGuiHost().SetGameCursor(0, 0.0f, false);
    LocationHost& host = GetLocationHost();

    if (sideMenu) {
        playerButtons[0] = sideMenu->FindChild("ButtonPlayer1", true);
        playerButtons[1] = sideMenu->FindChild("ButtonPlayer2", true);
    }
    optionalFindItems.clear();
    findItems.clear();
    finishedFlag = false;
    comboWindow = static_cast<float>(ParamNumber(GetParam("time_per_click")));
    clickScore = ParamNumber(GetParam("click_score"));
    falseClickPenalty = static_cast<float>(ParamNumber(GetParam("take_away_time_false_clicks")));
    findsText = GetParam("finds");
    findCountThisGame = 0;

    if (GetProfileQueries().ReplayMode()) {
        for (const char* name : {"remaining_obj", "HidingBackGround_add_ex", "HidingBackGround_add_re"})
            ShowFindObjectControl(name, false);
        ShowFindObjectControl("ButtonMap", true);
    }
    if (GetProfileQueries().CurrentProfile()) ApplySavedFoundObjects();
    if (CBaseGui* place = GetGuiHost().FindGuiObject("place_desc")) place->SetVisible(false);

    CBaseGame* main = GetGameWorldQueries().MainGame();
    // A game opened over the main game takes the shared find list only with finds of its own: an
    // empty list in its place would make the main game count itself complete.
    const bool takesList = !main || main == this || (!main->IsHiddenObjectMode() && !findsText.empty());
    if ((UsesFindList() || useFindList) && takesList) {
        ApplyListLayout();
        SetFindList(findsText);
        ReportFindsWithoutObjects();
    }

    elapsed = 0.0f;
    toolbarPanelState = -1;
    ReleaseRegistryObjects();
    StartFindOpenEmitters();
    heldBeforeClick = host.KeyHeld(1);

    if (GetGameNumber() != kNoListenersGame) {
        RegisterGetObjectListeners();
        RegisterListeners();
        RegisterInventoryCombination();
    }

    const TGameParams& params = GameParams();
    IAnimationService* animations = GetMediaServices().animations;
    if (animations) {
        if (hintArrow == -1) hintArrow = animations->CreateAnimation("hint_arrow");
        animations->PlayAnimation(hintArrow, true);
    }
    IParticleService* particles = GetMediaServices().particles;
    if (particles && hintEmitter == -1 && !params.particle_hint_scene.empty())
        hintEmitter = particles->CreateEmitter(params.particle_hint_scene);
    if (particles && description && !description->particle_win.empty() && description->m_nParticleWin == -1)
        description->m_nParticleWin = particles->CreateEmitter(description->particle_win);
    // The game the control centre was asked to start has started.
    if (g_pGameControlCenter && g_pGameControlCenter->m_nNextGame == GetGameNumber())
        g_pGameControlCenter->m_nNextGame = -1;

    const std::string effect = GetParam("active_scene_effect");
    if (!effect.empty()) host.ActivateSceneEffect(effect);
    ActivateSavedEffects();
    return true;
}

void CFindObject::ReportFindsWithoutObjects() const {
    const CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    const std::string list = "(the find list of game " + std::to_string(GetGameNumber()) + ")";
    for (const std::string& piece : SplitText(findsText, "|")) {
        const std::string name = piece.substr(0, piece.find('#'));
        if (name.empty()) continue;
        // The descriptions that answer to the name (as an object's name or its type), read by now.
        std::vector<const WorldObjectDescEntry*> described;
        for (const auto* table : {&registry.descriptionsByName, &registry.descriptionsByType})
            for (auto [at, end] = table->equal_range(name); at != end; ++at)
                if (at->second) described.push_back(at->second.get());
        if (described.empty()) {
            ReportUnresolvedName("object", name, list + " is unknown: no object of the location has that name or type; it cannot be found");
            continue;
        }
        const bool invisible = std::all_of(described.begin(), described.end(), [](const WorldObjectDescEntry* entry) {
            return entry->description && DescriptionNamesNoSprite(*entry->description);
        });
        if (invisible) {
            ReportUnresolvedName("object", name,
                                 list + " cannot be found: " + described.front()->path +
                                     " is missing a sprite (no state names one), so it is neither drawn nor clicked");
            continue;
        }
        // The list shows an object by its "name_desc" (or a picture, "name_desc_sprite"); without
        // either its line stays blank.
        // Only the descriptions read by now tell (an entry under the type may wait for its first use).
        const auto read = [](const WorldObjectDescEntry* entry) { return entry->description != nullptr; };
        const bool unnamed =
            std::any_of(described.begin(), described.end(), read) &&
            std::all_of(described.begin(), described.end(), [&](const WorldObjectDescEntry* entry) {
                return !read(entry) || (entry->description->name_desc.empty() && entry->description->name_desc_sprite.empty());
            });
        if (unnamed)
            ReportUnresolvedName("object", name,
                                 list + " has no name to show: " + described.front()->path +
                                     " is missing its \"name_desc\", so its line in the find list stays blank");
    }
}

void CFindObject::RegisterListeners() {
    CEventManager& events = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    if (sceneHint)
        events.AddListener(kGameEventType, kSceneHintEndedEvent, reinterpret_cast<EventSender>(sceneHint), self,
                           OnSceneHintEnded, true);
    events.AddListener(kGameEventType, kMovieStartedEvent, kAnySender, self, OnMovieStarted, true);
    events.AddListener(kGameEventType, kMovieEndedEvent, kAnySender, self, OnMovieEnded, true);
    events.AddListener(kGameEventType, kPlayerSwitchEvent, kAnySender, self, OnPlayerSwitch, true);
}

// The pickup dialog "Get_Object": its closing with a result (message 9) and a press on its picture
// "MainImage" (message 4 with the mask test of the game parameters, else 3).
void CFindObject::RegisterGetObjectListeners() {
    CBaseGui* dialog = GetGuiHost().FindGuiObject("Get_Object");
    if (!dialog) return;
    CEventManager& events = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    events.AddListener(kGuiMessageType, kDialogClosedWithResult, reinterpret_cast<EventSender>(dialog), self,
                       OnGetObjectClosedMessage, true);
    if (CBaseGui* picture = dialog->FindChild("MainImage", true)) {
        const int code = GameParams().object_pickup_dialog_mask_test ? kPictureMaskPressed : kPicturePressed;
        events.AddListener(kGuiMessageType, code, reinterpret_cast<EventSender>(picture), self,
                           OnGetObjectPictureMessage, true);
    }
}

void CFindObject::OnGetObjectClosedMessage(uintptr_t, uintptr_t data) {
    reinterpret_cast<CFindObject*>(data)->OnGetObjectClosed();
}

void CFindObject::OnGetObjectPictureMessage(uintptr_t, uintptr_t data) {
    reinterpret_cast<CFindObject*>(data)->OnGetObjectPicture();
}

void CFindObject::OnSceneHintEnded(uintptr_t, uintptr_t data) { reinterpret_cast<CFindObject*>(data)->RestoreToolbarPanels(); }

void CFindObject::OnMovieStarted(uintptr_t, uintptr_t data) { reinterpret_cast<CFindObject*>(data)->CountBlockingMovie(1); }

void CFindObject::OnMovieEnded(uintptr_t, uintptr_t data) { reinterpret_cast<CFindObject*>(data)->CountBlockingMovie(-1); }

void CFindObject::OnPlayerSwitch(uintptr_t, uintptr_t data) {
    reinterpret_cast<CFindObject*>(data)->playerSwitchCountdown = 0.0f;
}

// A movie event counts only for a live movie player of that name whose declared movie blocks the
// scene.
void CFindObject::CountBlockingMovie(int delta) {
    const char* name = GetEventManager().GetMessageParam(0);
    if (!name || !GetLocationHost().MovieBlocksScene(name)) return;
    blockingMovies += delta;
    if (blockingMovies < 0) blockingMovies = 0;
}

void CFindObject::ActivateSavedEffects() {
    if (!GetProfileQueries().CurrentProfile() || GetGameNumber() == -1) return;
    LocationHost& host = GetLocationHost();
    const std::string value = host.SavedGameValue(GetGameNumber(), "GAME_ACTIVE_EFFECTS");
    for (const std::string& name : SplitText(value, "|")) host.ActivateSceneEffect(name);
}

// For every "find_open_objects" entry not yet found whose objects exist (in any game), the entry's
// particle starts over the first of them.
void CFindObject::StartFindOpenEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    if (!description || !particles) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const TBlockFindOpen& entry : description->find_open_objects) {
        if (foundCounts.count(entry.find)) continue;
        std::vector<CWorldObject*> objects;
        registry.CollectObjectsNamed(entry.find, nullptr, objects);
        if (objects.empty()) continue;
        int emitter = particles->CreateEmitter(entry.particle);
        if (emitter == -1) continue;
        particles->StartEmitter(emitter);
        int& slot = objectEmitters[objects.front()];
        if (slot != -1 && slot != 0) particles->DestroyEmitter(slot);
        slot = emitter;
    }
}

// ---- saved scene texts ----

// The snapshot of the scene's objects goes into the first and the third text; without a text the
// record keeps its texts.
bool CFindObject::SetDescriptionFields(GameStateRecord& record) {
    std::string text;
    if (!SaveSceneObjects(this, text)) return false;
    record.m_srText1 = text;
    record.m_srText3 = std::move(text);
    return true;
}

// The scene objects stored on the progress writer's request go into the second text.
bool CFindObject::WriteStateText(GameStateRecord& record) {
    std::string text;
    if (!SaveSceneObjects(this, text)) return false;
    record.m_srText2 = std::move(text);
    return true;
}

bool CFindObject::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    // The current sub-location asks for the second text when its second flag is set.
    const bool wantsSecond = record.m_bFlagB;
    const std::string* text = &record.m_srText1;
    if (wantsSecond)
        text = &record.m_srText2;
    else if (flag && (!frameShown || record.m_bFlagA))
        text = &record.m_srText3;
    return RestoreSceneFromText(*text);
}

bool CFindObject::RestoreSceneFromText(const std::string& text) {
    // A text that is empty, unreadable or places nothing restores nothing: the caller reads the
    // scene file instead.
    if (text.empty()) return false;
    THOScene scene;
    if (!LoadHOSceneFromXmlString(scene, text.c_str(), "Scene") || scene.fields.empty()) {
        CoreLog("The saved scene of game %d cannot be read; its scene file is used", GetGameNumber());
        return false;
    }
    RestoreSceneFields(scene.fields, this, false, nullptr);
    return true;
}

bool ApplySceneFields(const std::string& text, CBaseGame* game) {
    if (NothingSavedYet(text)) return false;
    THOScene scene;
    if (LoadHOSceneFromXmlString(scene, text.c_str(), "Scene")) {
        RestoreSceneFields(scene.fields, game, false, nullptr);
        return true;
    }
    if (!text.empty()) {
        // Each line is formatted into 32,000 bytes; a longer text is cut to fit.
        constexpr size_t kLineBytes = 32000;
        AppendFieldsBugLine("bad data:", kLineBytes);
        AppendFieldsBugLine(text, kLineBytes);
    }
    return false;
}

bool CFindObject::LoadSceneFile(TGame* variantSet) {
    if (!variantSet) return false;
    const std::string path = TVariantSet(*variantSet).GetName();
    THOScene scene;
    pugi::xml_document document;
    if (path.empty() || !LoadXmlDocument(document, path.c_str()) ||
        !ReadXmlRootInto(document, scene, path.c_str(), "Scene"))
        return false;
    CheckSceneFile(path, document, scene, SceneNamesTellObjectsApart(*variantSet));
    // A scene file places objects in file mode: its positions are the objects' base positions.
    RestoreSceneFields(scene.fields, this, true, nullptr);
    OnSceneFileLoaded();
    return true;
}

// ---- lookups ----

CWorldObject* CFindObject::FindObjectByName(const std::string& name) {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (desc && desc->name == name) return object;
    }
    return nullptr;
}

bool CFindObject::HasPendingSwaps() {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
        if (object && object->HasPendingSwap()) return true;
    return false;
}

// ---- small answers of the table ----

void CFindObject::Render() {
    RenderAlternateBack();
    CBaseGame::Render();
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);
}

void CFindObject::RenderHintParticles() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (int emitter : {clickEmitter, secondClickEmitter})
        if (emitter != -1) particles->RenderEmitterCapped(emitter, 255);
}

bool CFindObject::IsComplete() { return description && description->Location ? false : complete; }

bool CFindObject::IsFinished() { return description && description->Location ? false : finishedFlag; }

void CFindObject::SetElapsed(int seconds) { elapsed = floatTimeLimit - static_cast<float>(seconds); }

void CFindObject::ReleaseRegistryObjects() { GetWorldObjectRegistry().ForgetGameObjects(this); }

std::string CFindObject::GetProgressText() {
    const int total = GetFindListSize();
    const int remaining = total - CountDoneFinds();
    char text[64];
    std::snprintf(text, sizeof text, "(%d/%d)", total - remaining, total);
    return text;
}

bool CFindObject::AcceptsInventoryDrop(int) { return GetLocationHost().InventoryPanelState() != 1; }

void CFindObject::FadeOutHintParticles(float duration) {
    actionPointer = nullptr;
    CBaseGame::FadeOutHintParticles(duration);
}

void CFindObject::CancelDrag() {
    if (draggedObject) {
        draggedObject->beingDragged = false;
        draggedObject = nullptr;
        dragReturning = false;
    }
    HoveredObject() = nullptr;
}

// After a hint that opened the inventory over the find list, the toolbar shows both again.
void CFindObject::RestoreToolbarPanels() {
    GetLocationHost().RestoreToolbarPanels(toolbarPanelState == 1);
    if (toolbarPanelState == 1) toolbarPanelState = -1;
}

void CFindObject::RefreshToolbar(CWorldObject*) { GetLocationHost().RefreshToolbar(); }

void CFindObject::ProcessFound(CWorldObject* object, bool byPlayer, int quick, int) {
    ProcessFound(object, byPlayer, quick != 0);
}

// The hovered object is forgotten, so that a state change that starts a movie leaves nothing hovered.
void CFindObject::ResetFoundFlags(bool) { HoveredObject() = nullptr; }

void RegisterFindObjectGame() { RegisterGameClassOf<CFindObject>("CFindObject"); }
