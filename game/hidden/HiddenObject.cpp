// The staged search's set-up, its stages and its tear-down.
#include "game/hidden/HiddenObject.h"

#include "game/hidden/DistinctionSearches.h"
#include "game/hidden/LensSearches.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/text/Localization.h"
#include "flow/GameFactory.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/hidden/FindCrossObject.h"
#include "game/hidden/FindPairObject.h"
#include "game/hidden/HiddenShared.h"
#include "gui/GuiHost.h"
#include "gui/GuiMessages.h"
#include "gui/ImageBox.h"
#include "gui/ListBox.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Builds a staged search from its parameters, moves it on from stage to stage and gives the
// borrowed controls back. Init saves the settings of the picture box and the inventory panel
// before it changes them, then has SetupStage fill the first stage; StartNextStage does the same
// for the later ones, and the destructor puts the saved settings back. SetupStage leaves its
// result in m_vStageNames, m_nFindMode and m_nStage and raises m_nStage by one per run, so it must
// run once for a stage and in order. Hub events come back through static callbacks that receive
// the game's address.
constexpr int kSetupGameEvents = 1;
constexpr int kSetupGameFinishedEvent = 12;
constexpr int kSetupObjectIteratedEvent = 34;
constexpr int kSetupItemLeftInventoryEvent = 35;
constexpr int kSetupShowInventoryMessage = 59;
constexpr int kSetupShowListItemsMessage = 60;
constexpr int kSetupShowDescriptionMessage = 61;
constexpr int kSetupVoiceGroup = 3;
// More stages than this are never read: a count beyond the last "finds%d" present is cut there.
// (Scanned from the top down, so an absent stage in the middle does not end the search early.)
constexpr int kSetupStageScanLimit = 1000;

void SendToolbarMessage(int code, int value) {
    if (CBaseGui* toolbar = FindGuiObject("toolbar_panel")) SendGuiMessage(toolbar, Msg::InitWithInts(code, value, 0));
}

void ShowControl(CBaseGui* control, bool on) {
    if (!control) return;
    control->SetVisible(on);
    control->SetEnable(on);
}

}  // namespace

std::string CHiddenObject::StageKey(int stage) {
    if (stage <= 1) return "finds";
    char key[32];
    std::snprintf(key, sizeof key, "finds%d", stage);
    return key;
}

// With 5 asked and only "finds", "finds2" and "finds4" present, the scan steps down from 5 and
// stops at 4, so stage 3 is played empty. A count of 1 or less is handed back as it is; at 0 or
// below StartNextStage starts nothing.
int CHiddenObject::StageCount() {
    const int asked = ParamNumber(GetParam("finds_stage_count"));
    if (asked <= 1) return asked;
    // A stage whose "finds%d" is absent is played as written (it holds nothing and passes at once);
    // only the count beyond the last stage present is cut, so that a huge count cannot hold the
    // search in empty stages for ever.
    int present = std::min(asked, kSetupStageScanLimit);
    while (present > 1 && GetParam(StageKey(present)).empty()) --present;
    // StartNextStage, GetFindListSize and GetFirstObjectToFind ask for the count again and again,
    // so the flag keeps the cut to one line in the log.
    if (present < asked && !m_bStageCountLogged) {
        CoreLog("Hidden-object game %d: \"finds_stage_count\" %d, but its stages end at %d; played as %d",
                GetGameNumber(), asked, present, present);
        m_bStageCountLogged = true;
    }
    return present;
}

// The last state counts as found: an object of 3 states is to find in states 0 and 1 and found in
// state 2. An object with a single state is therefore never to find.
bool CHiddenObject::IsStillToFind(CWorldObject* object) const {
    return object && object->GetDescription() && object->GetStateIndex() < object->GetStateCount() - 1;
}

// The game's address travels as a plain number and the callbacks cast it back to CHiddenObject*,
// so it has to be taken from this very type. StopListening must name the same event, address and
// callback.
void CHiddenObject::Listen(int event, HubCallback callback) {
    GetEventManager().AddListener(kSetupGameEvents, event, kAnySender, reinterpret_cast<uintptr_t>(this), callback, true);
}

void CHiddenObject::StopListening(int event, HubCallback callback) {
    GetEventManager().RemoveListener(kSetupGameEvents, event, kAnySender, reinterpret_cast<uintptr_t>(this), callback);
}

bool CHiddenObject::Init() {
    CFindObject::Init();
    if (!GetParam("special_vo").empty())
        if (ISoundService* sounds = GetMediaServices().sound) sounds->ResumeAll(true);
    m_pToolbarPanel = FindGuiObject("toolbar_panel");
    m_pTitleCtrl = FindGuiObject(GetParam("title_control"));
    m_pImageBox = dynamic_cast<CImageBox*>(FindGuiObject(GetParam("imagebox")));
    m_pCountCtrl = FindGuiObject(GetParam("countctrl"));
    m_vCounterStages.clear();
    for (const std::string& item : hidden::ListItems(GetParam("counter_active_on_levels"), "|"))
        m_vCounterStages.push_back(std::atoi(item.c_str()));
    if (m_pCountCtrl) {
        ShowControl(m_pCountCtrl, true);
        m_pCountCtrl->SetText(std::to_wstring(RemainingFinds()));
    }
    if (m_pImageBox) {
        // Saved before the parameters below overwrite them; the destructor writes these three
        // back, because the box is a control the game only borrows.
        m_fSavedImageOffset = m_pImageBox->spacing;
        m_fSavedImageSpeed = m_pImageBox->itemSpeed;
        m_nSavedImageMax = m_pImageBox->maxImages;
        if (!GetParam("speed_image").empty()) m_pImageBox->SetItemSpeed(std::atof(GetParam("speed_image").c_str()));
        if (!GetParam("offset_image").empty()) m_pImageBox->spacing = std::atof(GetParam("offset_image").c_str());
        if (!GetParam("max_image").empty()) m_pImageBox->SetMaxImages(ParamNumber(GetParam("max_image")));
    }
    if (CBaseGui* placeDesc = GetPlaceDescControl()) {
        const std::string font = GetParam("place_desc_font");
        placeDesc->SetFont(font.empty() ? placeDesc->GetParamValue("default_font") : font);
    }
    if (CBaseGui* inventory = GetInventoryPanel()) {
        m_nSavedInventorySkin = inventory->currentSkin;
        if (!GetParam("set_inventory_skin").empty())
            inventory->SetSubState(ParamNumber(GetParam("set_inventory_skin")), true);
    }
    SendToolbarMessage(kSetupShowDescriptionMessage, 0);
    // Runs after the saved values are taken and the box has its limits, since the picture mode
    // fills the box at once. m_nStage goes from 0 to 1 here.
    SetupStage("finds");
    Listen(kSetupGameFinishedEvent, OnGameFinishedEvent);
    if (CBaseGui* lock = GetLockButton()) lock->SetVisible(false);
    if (m_pTitleCtrl) {
        // The control's own text token is its layout parameter "default_text".
        const std::string title = GetParam("title_text");
        const std::string token = title.empty() ? m_pTitleCtrl->GetParamValue("default_text") : title;
        m_pTitleCtrl->SetText(L"");
        if (!token.empty()) m_pTitleCtrl->SetText(GetLocalization().GetText(token.c_str()));
    }
    return true;
}

void CHiddenObject::SetupStage(const std::string& key) {
    const std::string text = GetParam(key);
    // Entries with a count stay out of m_vStageNames: "lamp|coin#3" leaves only "lamp" there. The
    // counted ones go no further than the find list, which is given the whole text where the mode
    // sets one.
    m_vStageNames.clear();
    for (const std::string& name : hidden::ListItems(text, "|"))
        if (name.find('#') == std::string::npos) m_vStageNames.push_back(name);
    if (!m_pImageBox) m_pImageBox = dynamic_cast<CImageBox*>(FindGuiObject(GetParam("imagebox")));
    // Must come before the new type is read: m_nFindMode still holds the previous stage's mode
    // here, and the revert mode's centring and item listener have to end with its stage. A
    // following revert stage turns both on again below.
    if (m_nFindMode == kRevertMode) {
        GetPlayHost().SetInventoryAutoCenter(false);
        StopListening(kSetupItemLeftInventoryEvent, OnItemLeftInventoryEvent);
    }
    const std::string type = GetParam(key + "_type");
    if (type.empty())
        m_nFindMode = kPictureMode;
    else if (type == "object_list")
        m_nFindMode = kListMode;
    else if (type == "revert_xo")
        m_nFindMode = kRevertMode;

    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    if (m_nFindMode == kPictureMode) {
        SendToolbarMessage(kSetupShowDescriptionMessage, 1);
        if (m_pImageBox) {
            ShowControl(m_pImageBox, true);
            m_pImageBox->Clear();
            for (auto it = m_vStageNames.begin(); it != m_vStageNames.end();) {
                CWorldObject* object = registry.FindObjectInGame(*it, this);
                // A name without an object leaves the stage before play starts; DetectFound would
                // otherwise take the missing object for a find and send the found event.
                if (!object) {
                    it = m_vStageNames.erase(it);
                    continue;
                }
                // An object already in its last state keeps its name but gets no picture.
                // DetectFound then meets no item for it and drops the name without an event or a
                // sound.
                if (object->GetStateIndex() < object->GetStateCount() - 1) m_pImageBox->AddObject(object);
                ++it;
            }
            m_pImageBox->ArrangeItems();
        }
        if (HasObjectListControls()) {
            SetFindList(text);
            Listen(kSetupObjectIteratedEvent, OnObjectIteratedEvent);
        }
    } else if (m_nFindMode == kListMode) {
        SendToolbarMessage(kSetupShowListItemsMessage, 1);
        ApplyListLayout();
        SetFindList(text);
    } else {
        SendToolbarMessage(kSetupShowInventoryMessage, 1);
        SetFindList(text);
        GetPlayHost().SetInventoryAutoCenter(true);
        Listen(kSetupItemLeftInventoryEvent, OnItemLeftInventoryEvent);
        Listen(kSetupObjectIteratedEvent, OnObjectIteratedEvent);
    }
    const std::string layer = GetParam(key + "_toolbar_panel_layer");
    if (!layer.empty() && m_pToolbarPanel) {
        m_pToolbarPanel->manualRender = true;
        m_nToolbarLayer = ParamNumber(layer);
    }
    // Raised last, so m_nStage holds the number of the stage before during the whole set-up;
    // GiveStageItems counts on that and adds 1.
    ++m_nStage;
}

bool CHiddenObject::StartNextStage() {
    // The layer belongs to the stage that ends. It is dropped before the next SetupStage, so that
    // a stage without a layer of its own leaves the drawing to the panel again.
    if (m_nToolbarLayer != -1) {
        m_nToolbarLayer = -1;
        if (m_pToolbarPanel) m_pToolbarPanel->manualRender = false;
    }
    const int count = StageCount();
    // m_nStage is the stage just played: of 3 stages, 2 leads on to "finds3", while 3 gives false
    // and the caller ends the search.
    if (count <= 0 || m_nStage >= count) return false;
    SetupStage(StageKey(m_nStage + 1));
    return true;
}

// Looks through the states of the game's objects, not just the current ones or this stage's names,
// since a list control can be named by a state an object reaches later. True makes the picture
// mode keep a find list as well.
bool CHiddenObject::HasObjectListControls() {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (!desc) continue;
        for (const TStateHidingObjDesc& state : desc->states)
            if (!state.xo_object_list_ctrl_name.empty()) return true;
    }
    return false;
}

// 18000 as a bound asks for no layer of the game itself; the toolbar panel the game draws goes with
// the range that holds its layer either way.
void CHiddenObject::RenderGuiLayerRange(int from, int to) {
    if (from != kToolbarLayerBound && to != kToolbarLayerBound) CFindObject::RenderGuiLayerRange(from, to);
    if (DrawsToolbarIn(from, to)) m_pToolbarPanel->Render();
}

bool CHiddenObject::DrawsToolbarIn(int from, int to) const {
    if (!m_pToolbarPanel || !m_pToolbarPanel->IsVisible() || m_nToolbarLayer == -1) return false;
    if (GetLocationHost().DeveloperSwitches().miniInterfaceHidden) return false;
    // The lower bound is left out and the upper one included, so neighbouring ranges draw the
    // panel once: layer 100 is drawn for 50 to 100, not for 100 to 150.
    return m_nToolbarLayer > from && m_nToolbarLayer <= to;
}

CHiddenObject::~CHiddenObject() {
    // The forced end and the finished search both mute the voices; taking the group's volume again
    // without muting brings them back once the game is gone.
    ReapplyVoiceGroup(false);
    GetSceneEffectManager().StopAll();
    if (CBaseGui* inventory = GetInventoryPanel()) inventory->SetSubState(m_nSavedInventorySkin, true);
    if (m_nFindMode == kRevertMode) {
        GetPlayHost().SetInventoryAutoCenter(false);
        StopListening(kSetupItemLeftInventoryEvent, OnItemLeftInventoryEvent);
    }
    ClearObjectLists();
    if (m_pImageBox) {
        ShowControl(m_pImageBox, false);
        m_pImageBox->Clear();
        m_pImageBox->spacing = m_fSavedImageOffset;
        m_pImageBox->SetItemSpeed(m_fSavedImageSpeed);
        m_pImageBox->SetMaxImages(m_nSavedImageMax);
    }
    if (m_pCountCtrl) {
        ShowControl(m_pCountCtrl, false);
        m_pCountCtrl->SetText(L"");
    }
    RestoreListLayout();
    GetPlayHost().ReopenPinnedToolbar();
    if (CBaseGui* lock = GetLockButton()) lock->SetVisible(true);
    if (m_pToolbarPanel) m_pToolbarPanel->manualRender = false;
}

void CHiddenObject::OnGameFinishedEvent(EventSender, uintptr_t self) {
    reinterpret_cast<CHiddenObject*>(self)->EndSearch();
}

void CHiddenObject::OnObjectIteratedEvent(EventSender, uintptr_t self) {
    const char* name = GetEventManager().GetMessageParam(0);
    reinterpret_cast<CHiddenObject*>(self)->OnObjectIterated(name ? name : "");
}

void CHiddenObject::OnItemLeftInventoryEvent(EventSender, uintptr_t self) {
    const char* name = GetEventManager().GetMessageParam(0);
    reinterpret_cast<CHiddenObject*>(self)->OnRevertItemUsed(name ? name : "");
}

void RegisterHiddenObjectGames() {
    RegisterGameClassOf<CHiddenObject>("CHiddenObject");
    RegisterGameClassOf<CFindCrossObject>("CFindCrossObject");
    RegisterGameClassOf<CFindPairObject>("CFindPairObject");
    RegisterGameClassOf<CFindSilhouette>("CFindSilhouette");
    RegisterGameClassOf<CCoincidenceObjects>("CCoincidenceObjects");
    RegisterGameClassOf<CFindDistinction>("CFindDistinction");
    RegisterGameClassOf<CFindObjectLantern>("CFindObjectLantern");
    RegisterGameClassOf<CLupaFinding>("CLupaFinding");
    RegisterGameClassOf<CGlassFinding>("CGlassFinding");
}
