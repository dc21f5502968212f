/*
 * Draws the map of places, works out which of them are open, and turns a click or the end of a
 * location into a fade that leads onward. RefreshLocations fills one shared description with
 * places, flags and sprites, which drawing and hit-testing then read by index. Leaving takes two
 * steps: Close or Finish starts the fade and notes the intent, and the fade's event calls
 * OnFadeDone, which closes the dialog or requests a scene. LoadParams has to run before that,
 * because it registers the listener. Progress is read from the current profile's save, which may
 * be absent.
 */
#include "hud/maps/GlobalMapLocations.h"

#include <algorithm>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Stage.h"
#include "core/TimeText.h"
#include "data/GameParamsGlobal.h"
#include "data/Vocabulary.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "flow/LevelKeep.h"
#include "flow/LevelList.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "game/BaseGame.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "world/AnimationManager.h"
#include "xml/TranslateTable.h"
#include "xml/XmlFiles.h"

namespace {
constexpr const char* kWorldMapDecoration = "Data/Scripts/Game/GlobalMap.xml";
constexpr const char* kWorldMapPlaces = "Data/Maps/Global_Map_Locations.xml";
constexpr int kWorldMapClickNote = 1;
constexpr int kWorldMapFadeEvents = 1;
constexpr int kWorldMapFadeDark = 0;
constexpr int kWorldMapClosedWithResult = 9, kWorldMapClosedWithout = 10;
constexpr int kWorldMapCursorTransition = 6;

// Listener data travels as an integer. WorldMapOf casts it straight back to
// CGlobalMapHidingDialog, so it must be made from a pointer of exactly that type; the class has
// two bases, and the address of a base part need not be the address of the whole.
uintptr_t WorldMapData(const void* p) { return reinterpret_cast<uintptr_t>(p); }
CGlobalMapHidingDialog* WorldMapOf(uintptr_t data) { return reinterpret_cast<CGlobalMapHidingDialog*>(data); }

// Null without a current profile, so callers test it before reading progress.
TSaveLocation* WorldMapSave() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}
// Also null when the current owner is not a Profile, so WorldMapSave may give a save where this
// gives nothing.
Profile* WorldMapProfile() { return dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile()); }

// A null parent gives a null child, and the two helpers below accept null, so panel lookups can be
// chained without a test at each step.
CBaseGui* WorldMapChild(CBaseGui* parent, const char* childName) {
    return parent ? parent->FindChild(childName, true) : nullptr;
}
void WorldMapShow(CBaseGui* control, bool visible) {
    if (control) control->SetVisible(visible);
}
void WorldMapHideAndDisable(CBaseGui* control, bool off) {
    if (!control) return;
    control->SetEnable(!off);
    control->SetVisible(!off);
}
std::wstring WorldMapWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

void WorldMapOnFade(uintptr_t, uintptr_t data) { WorldMapOf(data)->OnFadeDone(); }
void WorldMapOnEndDialog(uintptr_t, uintptr_t data) { WorldMapOf(data)->ShowComicsOrFinish(); }
void WorldMapOnComics(uintptr_t, uintptr_t data) { WorldMapOf(data)->OnComicsClosed(); }
// Close(1) only starts the fade here; the scene request and the full blur follow at once, without
// waiting for the dark moment.
void WorldMapOnMenu(uintptr_t, uintptr_t data) {
    WorldMapOf(data)->Close(1);
    GetSceneManager().RequestScene(kMainMenuSceneKind, false);
    LevelBlur() = 255;
}

// The first entry of the list whose range holds the level; the first of all without a state entry.
const TElementGlobalMap* WorldMapEntryFor(const std::vector<TElementGlobalMap>& list) {
    // An empty list gives null, which also keeps front() below from being called on nothing.
    if (list.empty()) return nullptr;
    const TSaveLocation* save = WorldMapSave();
    if (!save || !save->FindObjectEntry(m_nCurrentSubLocation)) return &list.front();
    const int level = save->GetObjectState(m_nCurrentSubLocation);
    // Both ends of a range count, and list order settles overlaps: with ranges 0 to 2 and 2 to 5,
    // level 2 takes the first entry. A level outside all ranges gives null, and GetLevelText then
    // leaves its text empty.
    for (const TElementGlobalMap& entry : list)
        if (entry.min_level <= level && level <= entry.max_level) return &entry;
    return nullptr;
}
}  // namespace

GlobalMapLocationsDesc& GetGlobalMapLocationsDesc() {
    static GlobalMapLocationsDesc desc;
    return desc;
}

TGlobalMapAdvanced& GetGlobalMapAdvanced() {
    static TGlobalMapAdvanced record;
    return record;
}

bool& DebugOpenAllFlag() {
    static bool open = false;
    return open;
}

bool ReadGlobalMapAdvancedText(const std::string& bytes, const std::string& path) {
    // Parsing goes into a local record that is moved over the shared one only on success, so a bad
    // file leaves the earlier decoration whole.
    TGlobalMapAdvanced record;
    if (!LoadObjectFromXmlString(record, std::string_view(bytes))) {
        LogGame("global map decoration %s is not used: it cannot be read", path.c_str());
        return false;
    }
    GetGlobalMapAdvanced() = std::move(record);
    return true;
}

void ReadGlobalMapAdvanced(const std::string& path) {
    static bool read = false;
    if (read) return;
    // Set before the attempt, so a failed read is not tried again and a later call with another
    // path does nothing. ReadGlobalMapAdvancedText is not bound by this switch.
    read = true;
    std::string bytes;
    if (!AdmitDataPath(path, "global map decoration")) return;
    if (!ReadGameFileText(path.c_str(), &bytes)) {
        LogGame("global map decoration %s cannot be read", path.c_str());
        return;
    }
    ReadGlobalMapAdvancedText(bytes, path);
}

bool IsMapLevelCompleted(int subLocation, const TLocation* location, bool* flag) {
    if (flag) *flag = true;
    if (!location) return false;
    for (const TSubLocation& sub : location->Location)
        if (sub.n == subLocation) return true;
    return false;
}

bool CGlobalMapHidingDialog::GlobalMapMode() { return GameParams().global_map; }
bool CGlobalMapHidingDialog::Replaying() { return g_bReplayMode; }

CGlobalMapHidingDialog::~CGlobalMapHidingDialog() {
    GetAnimationManager().ReleaseAnimation(currentAnim, true);
    GetAnimationManager().ReleaseAnimation(arrowAnim, true);
}

bool CGlobalMapHidingDialog::LoadParams() {
    ClearAlpha();
    const bool loaded = CXDialog::LoadParams();
    if (!GlobalMapMode()) FadeInFromBlack();
    CAnimationManager& animations = GetAnimationManager();
    // The -1 test keeps a second load from creating the animation again over an id still held,
    // which the destructor could then no longer release.
    if (currentAnim == -1 && !GameParams().global_map_curent_anim.empty()) {
        currentAnim = animations.CreateAnimation(GameParams().global_map_curent_anim.c_str());
        if (currentAnim != -1) animations.PlayAnimation(currentAnim, true, true, true);
    }
    if (arrowAnim == -1) {
        arrowAnim = animations.CreateAnimation("arrow_global_map");
        if (arrowAnim != -1) animations.PlayAnimation(arrowAnim, true, true, true);
    }
    CEventManager& events = GetEventManager();
    // The sender is the address of the CBlackBlender part, which differs from the dialog's own
    // because it is the second base; the data is the whole dialog, as WorldMapOf expects.
    events.AddListener(kWorldMapFadeEvents, kWorldMapFadeDark, WorldMapData(static_cast<CBlackBlender*>(this)),
                       WorldMapData(this), &WorldMapOnFade);
    for (const char* dialogName : {"end_location_dialog", "comics_dialog"}) {
        CBaseGui* dialog = GetGuiManager().GetDialog(2, dialogName);
        if (!dialog) continue;
        // The first letter tells the two names apart: "end_location_dialog" leads to
        // ShowComicsOrFinish, "comics_dialog" to OnComicsClosed. Another name added to the list
        // would need a clearer test. Both closing ids get the same callback, so the result of
        // those dialogs makes no difference here.
        const HubCallback callback = dialogName[0] == 'e' ? &WorldMapOnEndDialog : &WorldMapOnComics;
        for (int id : {kWorldMapClosedWithResult, kWorldMapClosedWithout})
            events.AddListener(0, id, WorldMapData(dialog), WorldMapData(this), callback);
    }
    if (CBaseGui* menu = GetControl("button_menu"))
        events.AddListener(0, kWorldMapClickNote, WorldMapData(menu), WorldMapData(this), &WorldMapOnMenu);
    nameControl = GetControl("desc_name");
    endDialog = GetGuiManager().GetDialog(2, "end_location_dialog");
    ReadGlobalMapAdvanced(kWorldMapDecoration);
    return loaded;
}

// Resets what the last visit left behind: a pending next level would make OnFadeDone leave the
// scene instead of closing, and a set `closing` would make CGlobalMapLocations ignore clicks.
void CGlobalMapHidingDialog::Show() {
    CXDialog::Show();
    nextLevelPending = false;
    FadeInFromBlack();
    GetGuiManager().CloseModalDialogs(this);
    finishSprite = resources ? resources->GetSprite("spt_finish") : nullptr;
    if (GlobalMapMode() || Replaying()) SetMapMode(true);
    closing = false;
    if (rightMenu && (GlobalMapMode() || Replaying()))
        if (CBaseGui* place = WorldMapChild(rightMenu, "place_desc"))
            place->SetText(WorldMapWide(GetGlobalMapLocationsDesc().desc.map_desc));
    TestCompleteness();
    // Past this point the location is complete and has its end dialog; the comics or the finish
    // start right away, and the score and rank are filled in afterwards.
    if (!complete || !endDialog) return;
    ShowComicsOrFinish();
    if (Profile* profile = WorldMapProfile()) {
        if (CBaseGui* score = GetControl("game_score")) score->SetText(FormatThousands(profile->m_nGlobalObjectPoints));
        if (CBaseGui* rank = GetControl("rank")) rank->SetText(WorldMapWide(profile->m_srRank));
    }
    CBlackBlender::Stop();
}

// Complete means that the save holds a finished record for as many sub-locations as the location
// lists. With three listed and two saved, both finished, the count is 2 against 3 and the answer
// is no.
void CGlobalMapHidingDialog::TestCompleteness() {
    complete = false;
    const TSaveLocation* save = WorldMapSave();
    if (!save) return;
    complete = true;
    size_t tested = 0;
    for (const auto& [key, entry] : save->m_mapGames) {
        // Records with keys from 1000 up are neither tested nor counted; counting them would upset
        // the comparison with the location's list.
        if (key >= kSubLocationKeyLimit) continue;
        ++tested;
        // In the global-map mode either flag is enough; otherwise the active part must also have
        // reached the last game of the sub-location.
        const bool finished = GlobalMapMode() ? (entry.m_bFlagA || entry.m_bFlagB) : IsSubLocationFinished(key, entry);
        if (!finished) {
            complete = false;
            return;
        }
    }
    // The empty save needs its own test, since zero records would match a location with no
    // sub-locations.
    if (save->m_mapGames.empty() || tested != location.Location.size()) complete = false;
}

// Needs one of the two flags and, for the save's active part, a recorded game equal to the last
// one of the sub-location. With games 4, 7 and 9, a record of 7 is unfinished and 9 is finished.
// An id the location does not list, a sub-location without games, or a part without a record
// counts as unfinished.
bool CGlobalMapHidingDialog::IsSubLocationFinished(int id, const GameStateRecord& entry) {
    if (!entry.m_bFlagA && !entry.m_bFlagB) return false;
    const TSaveLocation* save = WorldMapSave();
    const int player = save ? save->m_nActivePart : 0;
    auto current = entry.m_mapPartGame.find(player);
    for (const TSubLocation& sub : location.Location)
        if (sub.n == id)
            return !sub.Games.empty() && current != entry.m_mapPartGame.end() && current->second == sub.Games.back().n;
    return false;
}

void CGlobalMapHidingDialog::Update(float dt) {
    CXDialog::Update(dt);
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    if ((request.state == ExtrasPlayRequest::kSceneRequested || request.state == ExtrasPlayRequest::kMiniGameRequested) &&
        (IsVisible() || IsEnabled())) {
        // Two steps on, a requested state becomes the matching travelling one, from which
        // PickedName and its companions answer from the request. It also makes this branch run
        // once for each request. The base Close is called directly, so the map goes without a
        // fade.
        request.state += 2;
        CXDialog::Close(0);
    } else if (!GlobalMapMode() && !Replaying() && !complete && IsVisible()) {
        // Outside the global-map mode and a replay, a map shown for an incomplete location takes
        // itself away at once, again through the base Close, and gives the right panel back with
        // its place text emptied.
        FadeInFromBlack();
        if (CBaseGui* place = WorldMapChild(rightMenu, "place_desc")) place->SetText(L"");
        WorldMapShow(rightMenu, true);
        CXDialog::Close(1);
    }
    // The fade advances after the branches above, so one they start gets its first step in the
    // same update.
    CBlackBlender::Update(dt);
}

void CGlobalMapHidingDialog::FadeInFromBlack() { CBlackBlender::Start(true, true, false); }

// Does not close yet: it keeps the result as a yes or no and starts the fade, and OnFadeDone makes
// the real call, so any non-zero result arrives there as 1. `closing` is set only for result 0,
// the way a picked place leaves, and stops a second press from starting the fade anew.
void CGlobalMapHidingDialog::Close(int result) {
    closeArg = result != 0;
    CBlackBlender::Start(false, false, false);
    closing = !closeArg;
}

void CGlobalMapHidingDialog::OnFadeDone() {
    if (!nextLevelPending) {
        // The play state returns first: the close tells the game flow the choice, and the game it
        // then starts sets the play state of its own, which must stand.
        if (g_pGameControlCenter && g_pGameControlCenter->m_nPlayState != kPlayStateFaded)
            g_pGameControlCenter->m_nPlayState = kPlayStateRunning;
        if (GlobalMapMode()) SetMapMode(false);
        CXDialog::Close(closeArg ? 1 : 0);
        return;
    }
    // Cleared first, so a later dark moment takes the ordinary closing path above.
    nextLevelPending = false;
    TSaveLocation* save = WorldMapSave();
    // The name is empty after the last level and also without a save; both lead to the main menu
    // below.
    const std::string next = save ? g_LevelList.GetNextLevelName(save->m_srLevel) : std::string();
    if (save && !next.empty()) KeepLevelRecord(*save);
    g_sStartLevel = next;
    if (next.empty()) {
        // The finished mark is set before SaveGame so that it is part of what gets written.
        if (save) save->m_bGameFinished = true;
        if (SaveLocationOwner* owner = GetProfileQueries().CurrentProfile()) owner->SaveGame();
        if (g_pGameControlCenter) g_pGameControlCenter->m_nPlayState = kPlayStateMainMenu;
        GetSceneManager().RequestScene(kMainMenuSceneKind, false);
        return;
    }
    if (g_pGameControlCenter) g_pGameControlCenter->m_nPlayState = kPlayStateRunning;
    GetSceneManager().RequestScene(kSplashSceneKind, false);
}

void CGlobalMapHidingDialog::ShowComicsOrFinish() {
    // Without location resources or player blocks nothing is started, neither comics nor the fade
    // to the next level.
    if (!g_pLocationResources || location.Players_Desc_Blocks.empty()) return;
    const TSaveLocation* save = WorldMapSave();
    const TPlayerBlockDesc* block = location.FindPlayerBlock(save ? save->m_nActivePart : 0);
    if (block && !block->comics_end.empty()) {
        // Marks that the comics were opened from here; OnComicsClosed ignores a closing that comes
        // without this step. The pages are handed over before the dialog is shown.
        step = kComicsStep;
        GetPlayHost().SetComicsPages(block->comics_end);
        if (auto* comics = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(2, "comics_dialog"))) comics->Show();
        return;
    }
    Finish();
}

// Starts the fade directly and not through Close, leaving closeArg and `closing` alone; the
// pending flag is what sends OnFadeDone to the next level. The game number is put back to 0 and
// saved now, before the scene changes.
void CGlobalMapHidingDialog::Finish() {
    CBlackBlender::Start(false, false, false);
    nextLevelPending = true;
    if (SaveLocationOwner* owner = GetProfileQueries().CurrentProfile()) {
        owner->GetActiveSaveLocation().m_nGame = 0;
        owner->SaveGame();
    }
}

void CGlobalMapHidingDialog::OnComicsClosed() {
    if (step != kComicsStep) return;
    Finish();
    // The menu state makes RenderScreenDimming hold the screen at full blur while the fade runs.
    // OnFadeDone then replaces it with the running state if a next level exists, and keeps it
    // otherwise.
    if (g_pGameControlCenter) g_pGameControlCenter->m_nPlayState = kPlayStateMainMenu;
}

// Switches the right panel between the map and the play view. Show turns the map view on;
// OnFadeDone turns it off in the global-map mode. Children the panel lacks are passed over.
void CGlobalMapHidingDialog::SetMapMode(bool on) {
    CBaseGui* menu = rightMenu;
    WorldMapShow(WorldMapChild(menu, "list_game"), !on);
    if (on) SetHintButtonEnabledVisible(false, false);
    // These buttons are only ever hidden here; switching the map view off does not bring them
    // back.
    for (const char* name : {"NotepadBtn", "NotepadBtnReading", "ButtonSkip"})
        if (on) WorldMapHideAndDisable(WorldMapChild(menu, name), true);
    if (CBaseGui* pause = WorldMapChild(menu, "ButtonPause")) pause->SetEnable(!on);
    if (CBaseGui* map = WorldMapChild(menu, "ButtonMap")) {
        // The map button makes sense only while the map is away, and only in the global-map mode
        // outside a replay.
        const bool shown = GlobalMapMode() && !Replaying() && !on;
        map->SetVisible(shown);
        map->SetEnable(shown);
    }
    WorldMapShow(WorldMapChild(menu, "place_desc"), on);
    for (const char* name : {"HidingBackGround_add_ex", "HidingBackGround_add_re", "remaining_obj"})
        WorldMapShow(WorldMapChild(menu, name), !on);
    if (GlobalMapMode() || Replaying()) WorldMapShow(menu, true);
    Profile* profile = WorldMapProfile();
    const TranslateTable& words = GetTranslateTable();
    if (CBaseGui* time = WorldMapChild(menu, "text_time_left")) {
        std::wstring value;
        // Relax mode shows its own words in place of a time. Otherwise the time is that of the
        // current sub-location, or zero when the save has no record of it.
        if (profile && profile->m_Options.m_bRelaxMode) {
            value = words.Translate("Relax Mode");
        } else {
            const TSaveLocation* save = WorldMapSave();
            const GameStateRecord* entry = save ? save->FindObjectEntry(m_nCurrentSubLocation) : nullptr;
            value = FormatTime(entry ? entry->m_nGameTime : 0);
        }
        time->SetText(words.Translate("Time") + L": " + value);
    }
    if (CBaseGui* scores = WorldMapChild(menu, "text_scores"))
        scores->SetText(words.Translate("Score") + L": " + std::to_wstring(profile ? profile->m_nGlobalObjectPoints : 0));
}

void CGlobalMapHidingDialog::GetLevelText(std::string* out) {
    // Cleared first, so each way out without a text leaves an empty string. A running game that is
    // not a match-3 board gets none; with no game at all the lookup still goes ahead.
    out->clear();
    if (g_pMainGame && !g_pMainGame->IsMatch3Board()) return;
    if (const TElementGlobalMap* entry = WorldMapEntryFor(GetGlobalMapAdvanced().Level_Text)) *out = entry->text;
}

// The top left corner of a place's box: its position less the hot spot of its general sprite. A
// place at (300, 200) with a hot spot of (40, 25) starts at (260, 175). The general sprite serves
// for all looks, so the box does not shift when the pointer changes the look.
engVector CGlobalMapHidingDialog::PlaceBoxOrigin(const TGlobalMapSub& place) const {
    const GlobalMapLocationsDesc& shared = GetGlobalMapLocationsDesc();
    engVector hot;
    // The place is recognised by its address, because the sprites are kept in a parallel list. The
    // caller must pass an element of the shared list; a copy would match nothing and lose its hot
    // spot.
    for (size_t i = 0; i < shared.desc.location.size(); ++i)
        if (&shared.desc.location[i] == &place && i < shared.looks.size() && shared.looks[i][0])
            hot = {shared.looks[i][0]->hotX, shared.looks[i][0]->hotY};
    return place.position - hot;
}

int CGlobalMapHidingDialog::FindLocationAt(float x, float y) {
    const std::vector<TGlobalMapSub>& places = GetGlobalMapLocationsDesc().desc.location;
    for (size_t i = 0; i < places.size(); ++i) {
        const engVector origin = PlaceBoxOrigin(places[i]);
        // Only the size of the rectangle matters, not where it lies. The left and top edges belong
        // to the box, the right and bottom ones do not: from 260 with a width of 100, x runs from
        // 260 up to but not including 360. Flags are not looked at, so a closed or hidden place
        // can be hit too, and where boxes overlap the earlier place wins.
        const float w = places[i].rect.right - places[i].rect.left, h = places[i].rect.bottom - places[i].rect.top;
        if (x >= origin.x && y >= origin.y && x < origin.x + w && y < origin.y + h) return static_cast<int>(i);
    }
    return -1;
}

// The state entry of a look: 0 "state_general", 1 "state_over", 2 "state_inactive"; its "font"
// holds the caption's colour.
const TStateGlobalSub& CGlobalMapHidingDialog::PlaceStateLook(const TGlobalMapSub& place, int look) {
    return look == 1 ? place.state_over : look == 2 ? place.state_inactive : place.state_general;
}

int CGlobalMapHidingDialog::ChooseLocationState(const TGlobalMapSub& place, size_t index) {
    // Gives 0 for general, 1 for over and 2 for inactive, the order of `looks`. Being closed
    // outweighs the rest, and a finished place keeps its general look even under the pointer.
    if (!place.runtimeFlags[kPlaceAvailable]) return 2;
    if (place.runtimeFlags[kPlaceFinished]) return 0;
    engVector pointer;
    GetGuiHost().GetMousePos(&pointer.x, &pointer.y);
    return FindLocationAt(pointer.x, pointer.y) == static_cast<int>(index) ? 1 : 0;
}

void CGlobalMapHidingDialog::Render() {
    if (!GlobalMapMode() && !Replaying() && !complete) return;
    CXDialog::Render();
    GlobalMapLocationsDesc& shared = GetGlobalMapLocationsDesc();
    engVector pointer;
    GetGuiHost().GetMousePos(&pointer.x, &pointer.y);
    const int under = FindLocationAt(pointer.x, pointer.y);
    const TSaveLocation* save = WorldMapSave();
    for (size_t i = 0; i < shared.desc.location.size(); ++i) {
        TGlobalMapSub& place = shared.desc.location[i];
        const int look = ChooseLocationState(place, i);
        if (place.runtimeFlags[kPlaceAvailable] && place.runtimeFlags[kPlaceVisible]) {
            if (place.transition.runtimeFlag && under == static_cast<int>(i)) SetGameCursor(kWorldMapCursorTransition);
        }
        // The last place without the flag wins, counted before the visibility test, so a hidden
        // place can be the current one. When no place qualifies, the value of an earlier frame
        // stays.
        if (!place.runtimeFlags[kPlaceNotCurrent]) currentPlace = static_cast<int>(i);
        if (!place.runtimeFlags[kPlaceVisible]) continue;
        // looks: 0 general, 1 over, 2 inactive (ChooseLocationState's order below).
        Sprite* sprite = i < shared.looks.size() ? shared.looks[i][look == 0 ? 0 : look == 1 ? 1 : 2] : nullptr;
        if (sprite) RenderSprite(sprite, place.position.x, place.position.y, 0.0f, 1.0f, 1.0f, nullptr);
        // One control serves all captions, so each visible, unfinished place overwrites the one
        // before, and the last of them in the list keeps it.
        if (place.runtimeFlags[kPlaceFinished] || !nameControl) continue;
        std::wstring caption = WorldMapWide(place.default_name_desc);
        if (save)
            if (const GameStateRecord* entry = save->FindObjectEntry(place.sub_location); entry && !entry->m_srCaption.empty())
                caption += L" " + WorldMapWide(entry->m_srCaption);
        nameControl->SetText(caption);
        nameControl->SetTextColorHex(PlaceStateLook(place, look).font);
        nameControl->SetPosition(place.text_position.x, place.text_position.y);
    }
    if (currentAnim != -1 && currentPlace >= 0 && !SuppressCurrentAnimation()) {
        const engVector at = shared.desc.location[static_cast<size_t>(currentPlace)].position + GameParams().global_map_curent_anim_pos;
        GetAnimationManager().RenderAnimation(currentAnim, at.x, at.y, 0.0f, nullptr, nullptr);
    }
    // The cursor is set on each drawn frame; without the 0 in the other branch, a place's cursor
    // would stay after the pointer has left it.
    if (under >= 0 && !shared.desc.location[static_cast<size_t>(under)].over_cursor_name.empty())
        SetGameCursor(FindGameCursorIndex(shared.desc.location[static_cast<size_t>(under)].over_cursor_name));
    else
        SetGameCursor(0);
    // Comes after the map and its animation, so that the fade covers them.
    CBlackBlender::Render();
    RenderScreenDimming();
}

void CGlobalMapHidingDialog::RenderScreenDimming() {
    const bool toMenu = g_pGameControlCenter && g_pGameControlCenter->m_nPlayState == kPlayStateMainMenu;
    if (toMenu) LevelBlur() = 255;
    if (GetGuiManager().GetTopmostDialog() != this || toMenu) {
        // The blackout is only raised, never lowered: a blur of 120 lifts a blackout of 80 to 120
        // but leaves one of 200. When this dialog is on top and not heading for the menu, the blur
        // goes back to 0 instead.
        if (LevelBlur() > FrameBlackout()) FrameBlackout() = LevelBlur();
    } else {
        LevelBlur() = 0;
    }
}

void CGlobalMapLocations::Update(float dt) {
    IGuiHost& host = GetGuiHost();
    // While the button is held the pick follows the pointer over open places; closing needs a
    // fresh press as well, so dragging onto a place does not leave the map. The pick is stored
    // before Close, so it is ready when the dialog closes. Over empty ground or a closed place the
    // earlier pick stays.
    if (host.LeftButtonHeld()) {
        engVector pointer;
        host.GetMousePos(&pointer.x, &pointer.y);
        const int at = FindLocationAt(pointer.x, pointer.y);
        const std::vector<TGlobalMapSub>& places = GetGlobalMapLocationsDesc().desc.location;
        if (at >= 0 && places[static_cast<size_t>(at)].runtimeFlags[kPlaceAvailable]) {
            const TGlobalMapSub& place = places[static_cast<size_t>(at)];
            pickedName = place.name;
            pickedSubLocation = place.sub_location;
            pickedStartGame = place.start_game;
            // The press that picks a place is the player's choice: the map fades out and closes
            // without a result, which the game flow takes as the way to the picked place.
            if (host.LeftButtonPressed() && IsVisible() && !closing) Close(0);
        }
    }
    CGlobalMapHidingDialog::Update(dt);
}

namespace {
// The three getters below share this test, so the name, sub-location and game come from the same
// source and are not mixed between a replay request and a click.
bool WorldMapTravelling() {
    const int state = GetExtrasPlayRequest().state;
    return state == ExtrasPlayRequest::kSceneRunning || state == ExtrasPlayRequest::kMiniGameRunning;
}
}  // namespace

std::string CGlobalMapLocations::PickedName() const {
    return WorldMapTravelling() ? GetExtrasPlayRequest().location : pickedName;
}
int CGlobalMapLocations::PickedSubLocation() const {
    return WorldMapTravelling() ? GetExtrasPlayRequest().subLocation : pickedSubLocation;
}
int CGlobalMapLocations::PickedStartGame() const {
    return WorldMapTravelling() ? GetExtrasPlayRequest().game : pickedStartGame;
}

void CGlobalMapLocations::RefreshLocations(const TGlobalMapDesc& places, ResourceManager* sprites) {
    if (!sprites) return;
    GlobalMapLocationsDesc& shared = GetGlobalMapLocationsDesc();
    shared.desc.back_sprite = places.back_sprite;
    shared.desc.map_desc = places.map_desc;
    // Overwrites the whole list, so places pointed to before this call must not be used after it.
    // The flags start as the given places bring them and are adjusted below.
    shared.desc.location = places.location;
    shared.desc.room_id = places.room_id;
    shared.desc.transitions = places.transitions;
    shared.backSprite = places.back_sprite.empty() ? nullptr : sprites->GetSprite(places.back_sprite.c_str());
    if (CBaseGui* back = GetControl("MainBackGround")) {
        back->Release();
        if (shared.backSprite) back->AddState({shared.backSprite}, nullptr);
    }
    Profile* profile = WorldMapProfile();
    if (!profile) return;
    // The walk reads the main saved game; the replay switch is then given back as it was, so a map
    // opened in play does not leave the game on the replay record (where nothing is saved).
    const bool replaying = ReplayMode;
    {
        ReplayMode = false;
        profile->LoadGame();
        const std::string current = profile->m_SaveLocation.m_srLevel;
        std::vector<TGlobalMapSub>& list = shared.desc.location;
        // A place that names no level is never opened by the walks below: the data author hears of it.
        for (const TGlobalMapSub& place : list)
            if (!g_LevelList.FindLevel(place.name)) {
                const std::string line = "Global map: the place \"" + place.name + "\" of " + kWorldMapPlaces +
                                         " names no level of the level list; it stays closed";
                // Each distinct line is logged on its first report only, since the map may be
                // refreshed many times.
                if (GetGameLog().FirstReport(line)) LogGame("%s", line.c_str());
            }
        // Changes all places that carry the level's name, not just the first, and makes them
        // visible whether or not they are open.
        auto open = [&list](const std::string& level, bool on) {
            for (TGlobalMapSub& place : list)
                if (place.name == level) {
                    place.runtimeFlags[kPlaceAvailable] = on;
                    place.runtimeFlags[kPlaceVisible] = true;
                }
        };
        // Walks back from the current level to the first, opening each one: with levels A, B, C, D
        // and C current, it opens C, B and A. A save without a level opens nothing here.
        for (std::string level = current; !level.empty(); level = g_LevelList.GetPreviousLevelName(level)) open(level, true);
        // The first level still ahead: D in that example, the first of the list when the save
        // names no level, and empty when the current level is the last.
        std::string next = current.empty() ? (g_LevelList.First() ? g_LevelList.First()->name : std::string())
                                           : g_LevelList.GetNextLevelName(current);
        // The switch has effect only while a level lies ahead. It opens the places but leaves
        // their visibility as it was.
        if (DebugOpenAllFlag() && !next.empty()) {
            for (TGlobalMapSub& place : list) place.runtimeFlags[kPlaceAvailable] = true;
        } else {
            for (; !next.empty(); next = g_LevelList.GetNextLevelName(next))
                for (TGlobalMapSub& place : list) {
                    if (place.name != next) continue;
                    const GameStateRecord* entry = profile->m_SaveLocation.FindObjectEntry(place.sub_location);
                    // A level ahead opens early only if the save's record of its sub-location
                    // already holds the place's start game; without a record it is closed.
                    // Visibility is not touched.
                    place.runtimeFlags[kPlaceAvailable] = entry && entry->m_setGameInts.count(place.start_game) != 0;
                }
        }
    }
    // Rebuilt at the size of the list and filled with null, so index i means the same place in
    // both, and a look without a sprite name stays null, which Render skips.
    shared.looks.assign(shared.desc.location.size(), {nullptr, nullptr, nullptr});
    for (size_t i = 0; i < shared.desc.location.size(); ++i) {
        TGlobalMapSub& place = shared.desc.location[i];
        const TStateGlobalSub* states[3] = {&place.state_general, &place.state_over, &place.state_inactive};
        for (int k = 0; k < 3; ++k)
            if (!states[k]->sprite.empty()) shared.looks[i][static_cast<size_t>(k)] = sprites->GetSprite(states[k]->sprite.c_str());
    }
    // Has to be reached on each path after the switch was set to false above; an early return
    // added in between would leave the replay mode off.
    ReplayMode = replaying;
}
