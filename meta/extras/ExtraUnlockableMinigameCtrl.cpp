// The unlockable mini-game control; see ExtraUnlockableMinigameCtrl.h.
#include "meta/extras/ExtraUnlockableMinigameCtrl.h"

#include <pugixml.hpp>

#include <algorithm>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "engine/util/StringSplit.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/SceneManager.h"
#include "game/BaseGame.h"
#include "gui/GuiManager.h"
#include "gui/ScreenControlUtil.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"
#include "xml/XmlFiles.h"

void pugi::XmlRecord<TExtraUnlockableMinigame_Resource>::Declare(
    pugi::MemberPuXmlBinding<TExtraUnlockableMinigame_Resource>& b) {
    b.AddAttributeMember("name", &TExtraUnlockableMinigame_Resource::name);
    b.AddAttributeMember("count", &TExtraUnlockableMinigame_Resource::count);
}
CORVANE_XML_RECORD_BINDING(TExtraUnlockableMinigame_Resource);

void pugi::XmlRecord<TExtraUnlockableMinigame>::Declare(pugi::MemberPuXmlBinding<TExtraUnlockableMinigame>& b) {
    b.AddElementMember("location", &TExtraUnlockableMinigame::location);
    b.AddElementMember("sublocation", &TExtraUnlockableMinigame::sublocation);
    b.AddElementMember("game", &TExtraUnlockableMinigame::game);
    b.AddElementMember("parent_game", &TExtraUnlockableMinigame::parent_game);
    b.AddElementMember("unlock_resource", &TExtraUnlockableMinigame::unlock_resource);
}
CORVANE_XML_RECORD_BINDING(TExtraUnlockableMinigame);

void pugi::XmlRecord<TExtraUnlockableMinigameParams>::Declare(pugi::MemberPuXmlBinding<TExtraUnlockableMinigameParams>& b) {
    b.AddElementMember("minigame", &TExtraUnlockableMinigameParams::minigame);
    b.AddElementMember("minigame_button_name", &TExtraUnlockableMinigameParams::minigame_button_name);
    b.AddElementMember("resource_counter_name", &TExtraUnlockableMinigameParams::resource_counter_name);
    b.AddNamelessListMember("locked_controls", &TExtraUnlockableMinigameParams::locked_controls);
    b.AddNamelessListMember("unlocked_controls", &TExtraUnlockableMinigameParams::unlocked_controls);
    b.AddNamelessListMember("return_to_dialogs", &TExtraUnlockableMinigameParams::return_to_dialogs);
    b.AddNamelessListMember("win_minigame_random_dialogs", &TExtraUnlockableMinigameParams::win_minigame_random_dialogs);
}
CORVANE_XML_RECORD_BINDING(TExtraUnlockableMinigameParams);

bool ParseUnlockableMinigameParams(std::string_view text, TExtraUnlockableMinigameParams& params, std::string* reason) {
    pugi::xml_document doc;
    const pugi::xml_node root = ParseFirstXmlElement(doc, text, reason);
    if (!root) return false;
    TExtraUnlockableMinigameParams read;
    if (!ReadXmlValue(root, read)) {
        if (reason) *reason = "its members cannot be read";
        return false;
    }
    params = std::move(read);
    return true;
}

namespace {
constexpr const char* kUnlockableWhat = "Unlockable mini-game file";
constexpr int kUnlockableClickNote = 1;
constexpr int kUnlockableGameChannel = 1;
constexpr int kUnlockableGameClosed = 20;
constexpr int kUnlockableButtonType = 1;
constexpr int kUnlockableDialogType = 2;
constexpr int kUnlockableLocationLayer = 2;

CExtraUnlockableMinigameCtrl* UnlockableOf(uintptr_t data) { return ListenerOf<CExtraUnlockableMinigameCtrl>(data); }
void UnlockablePlayClicked(EventSender, uintptr_t data) { UnlockableOf(data)->PlayMinigame(); }
void UnlockableGameClosed(EventSender, uintptr_t data) {
    UnlockableOf(data)->OnGameClosed(GetEventManager().GetMessageParam(0));
}

// The dialog of that name in the layer when it is one; null otherwise.
CXDialog* UnlockableDialog(int layer, const std::string& name) {
    CBaseGui* found = name.empty() ? nullptr : GetGuiManager().GetDialog(layer, name);
    return found && found->guiType == kUnlockableDialogType ? dynamic_cast<CXDialog*>(found) : nullptr;
}
}  // namespace

CExtraUnlockableMinigameCtrl::~CExtraUnlockableMinigameCtrl() {
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
}

CBaseGui* CExtraUnlockableMinigameCtrl::Clone() {
    auto* copy = new CExtraUnlockableMinigameCtrl();
    copy->CopyFrom(*this);
    copy->params = params;
    CopyChildrenTo(copy);
    return copy;
}

bool CExtraUnlockableMinigameCtrl::LoadParamsFile(const std::string& path) {
    if (path.empty() || !AdmitDataPath(path, kUnlockableWhat)) return false;
    std::string bytes;
    if (!ReadGameFileText(path.c_str(), &bytes)) {
        LogGame("%s %s is missing", kUnlockableWhat, path.c_str());
        return false;
    }
    std::string reason;
    if (!ParseUnlockableMinigameParams(bytes, params, &reason)) {
        LogGame("%s %s is not used: %s", kUnlockableWhat, path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool CExtraUnlockableMinigameCtrl::LoadParams() {
    CBaseGui::LoadParams();
    if (const std::string path = GetParamValue("data_file"); !path.empty()) LoadParamsFile(path);
    counterText = params.resource_counter_name.empty() ? nullptr : GetControl(params.resource_counter_name.c_str());
    CBaseGui* button = params.minigame_button_name.empty() ? nullptr : GetControl(params.minigame_button_name.c_str());
    gameButton = button && button->guiType == kUnlockableButtonType ? button : nullptr;
    ListenToControl(gameButton, kUnlockableClickNote, this, &UnlockablePlayClicked);
    return true;
}

void CExtraUnlockableMinigameCtrl::ShowNamed(const std::vector<std::string>& names, bool visible) {
    for (const std::string& name : names)
        if (CBaseGui* control = GetControl(name.c_str())) control->SetVisible(visible);
}

void CExtraUnlockableMinigameCtrl::RefreshLockState(CBaseGui* dialog) {
    CBaseGui::OnDialogShown(dialog);
    GetEventManager().RemoveListener(kUnlockableGameChannel, kUnlockableGameClosed, kAnySender,
                                     reinterpret_cast<uintptr_t>(this), &UnlockableGameClosed);
    if (Profile* profile = GetProfileManager().GetCurrentProfile()) {
        const TExtraUnlockableMinigame_Resource& needed = params.minigame.unlock_resource;
        const int owned = profile->GetActiveSaveLocation().GetCounter(needed.name, true);
        const bool unlocked = owned >= needed.count;
        if (gameButton) gameButton->SetEnable(unlocked);
        ShowNamed(unlocked ? params.locked_controls : params.unlocked_controls, false);
        ShowNamed(unlocked ? params.unlocked_controls : params.locked_controls, true);
        if (counterText) {
            const std::wstring text = GetLocalization().GetText(counterText->GetParamValue("default_text").c_str());
            counterText->SetText(WStringReplaceAll(text, L"%CURRENT_NUM%", IntToWString(owned)));
        }
    }
    ShowWinDialog();
}

void CExtraUnlockableMinigameCtrl::ShowWinDialog() {
    bool& won = LastGameFinishedFlag();
    if (!won) return;
    won = false;
    const std::vector<std::string>& names = params.win_minigame_random_dialogs;
    if (names.empty()) return;
    const int last = static_cast<int>(names.size()) - 1;
    Engine* engine = GetCoreEngine();
    const int pick = std::clamp(engine ? engine->Random_Int(0, last) : 0, 0, last);
    if (CXDialog* dialog = UnlockableDialog(GetGuiManager().currentLayer, names[static_cast<size_t>(pick)])) dialog->Show();
}

void CExtraUnlockableMinigameCtrl::PlayMinigame() {
    CSceneManager& scenes = GetSceneManager();
    auto* menu = scenes.GetCurrentKind() == kMainMenuSceneKind ? dynamic_cast<CAuthorizeScene*>(scenes.GetCurrentScene())
                                                               : nullptr;
    if (menu) {
        ExtrasPlayRequest& request = GetExtrasPlayRequest();
        request.location = params.minigame.location;
        request.subLocation = params.minigame.sublocation;
        request.game = params.minigame.game;
        request.parentGame = params.minigame.parent_game;
        request.state = ExtrasPlayRequest::kMiniGameRequested;
        request.returnDialogs = params.return_to_dialogs;
        menu->StartReplayFromMainMenu();
        return;
    }
    CloseOpenDialogs();
    if (!g_pMainGame) return;
    GetEventManager().AddListener(kUnlockableGameChannel, kUnlockableGameClosed, kAnySender,
                                  reinterpret_cast<uintptr_t>(this), &UnlockableGameClosed, true);
    g_pMainGame->StartGameByNumber(params.minigame.game);
}

void CExtraUnlockableMinigameCtrl::CloseOpenDialogs() {
    CGuiManager& gui = GetGuiManager();
    std::vector<CBaseGui*> closed;
    while (CBaseGui* top = gui.GetTopmostDialog()) {
        if (std::find(closed.begin(), closed.end(), top) != closed.end()) break;
        closed.push_back(top);
        if (auto* dialog = dynamic_cast<CXDialog*>(top)) dialog->Close(0);
        gui.RemoveModalDialog(top);
        if (gui.GetTopmostDialog() == top) {
            LogGame("Unlockable mini-game: dialog %s stays open; the others are left as they are", top->name.c_str());
            break;
        }
    }
}

void CExtraUnlockableMinigameCtrl::OnGameClosed(const char* gameNumber) {
    if (!gameNumber || std::string(gameNumber) != std::to_string(params.minigame.game)) return;
    const TGame* game = FindCurrentSubLocationGame(params.minigame.game);
    if (!game) return;
    std::vector<std::string> names;
    SplitString(names, game->GetGameParam("open_dialogs_on_close"), "|");
    for (const std::string& name : names)
        if (CXDialog* dialog = UnlockableDialog(kUnlockableLocationLayer, name)) dialog->Show();
}
