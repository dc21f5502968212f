// The large achievements screen; see AchievementsDialogMega.h.
#include "meta/achievements/AchievementsDialogMega.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "core/EventManager.h"
#include "dialogs/DialogHelpers.h"
#include "engine/util/StringSplit.h"
#include "flow/AchievementList.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/SceneManager.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"

namespace {
// Adds data-driven controls to the page view: lamps that switch skins, replay buttons, counter
// gates and a quiz button. LoadParams finds them by the parameters of the dialog and its children
// and registers the click handlers, and Show applies the gates and the lamps' present states after
// the base class has rebuilt the achievements. Lamp states for names that are no child go into
// skinStates, which PagePicture reads while drawing. Replays pass their target on through the
// shared ExtrasPlayRequest.
constexpr int kMegaClickNote = 1;

CAchievementsDialogMega* MegaOf(uintptr_t data) { return ListenerOf<CAchievementsDialogMega>(data); }
void MegaLampClicked(EventSender sender, uintptr_t data) { MegaOf(data)->SwitchSkins(reinterpret_cast<CBaseGui*>(sender)); }
void MegaReplayClicked(EventSender sender, uintptr_t data) { MegaOf(data)->StartReplay(reinterpret_cast<CBaseGui*>(sender)); }
void MegaQuizClicked(EventSender, uintptr_t data) { MegaOf(data)->OpenQuiz(); }

// The value without white space, cut at "|" into its non-empty fields.
std::vector<std::string> MegaFields(const std::string& value) {
    std::string bare;
    for (char c : value)
        if (!std::isspace(static_cast<unsigned char>(c))) bare.push_back(c);
    std::vector<std::string> cut, fields;
    SplitString(cut, bare, "|");
    for (std::string& field : cut)
        if (!field.empty()) fields.push_back(std::move(field));
    return fields;
}

// Searches the current layer alone. An empty name, or a dialog that is no CXDialog, gives null,
// and the callers then do nothing.
CXDialog* MegaDialogNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    CGuiManager& gui = GetGuiManager();
    return dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, name));
}

// Returns a copy of the pointer list, so a loop over it is not upset if the interface's own list
// changes meanwhile. The controls still belong to the dialog.
std::vector<CBaseGui*> MegaChildren(CBaseGui& dialog) {
    CInterface* children = dialog.GetChildInterface();
    return children ? children->controls : std::vector<CBaseGui*>{};
}
}  // namespace

// The listeners hold this object's address as plain data, so they must go before it does; a later
// click would otherwise reach a destroyed dialog.
CAchievementsDialogMega::~CAchievementsDialogMega() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

CBaseGui* CAchievementsDialogMega::Clone() { return CloneDialogAs(this); }

bool CAchievementsDialogMega::LoadParams() {
    CAchievementsDialog::LoadParams();
    for (CBaseGui* child : MegaChildren(*this)) {
        // The parameters alone decide a child's role, and a child that has both gets both
        // handlers.
        if (!child->GetParamValue("switch_skin").empty()) ListenToControl(child, kMegaClickNote, this, &MegaLampClicked);
        if (!child->GetParamValue("start_minigame").empty()) ListenToControl(child, kMegaClickNote, this, &MegaReplayClicked);
    }
    const std::string quiz = GetParamValue("quiz");
    quizButton = quiz.empty() ? nullptr : GetControl(quiz.c_str());
    ListenToControl(quizButton, kMegaClickNote, this, &MegaQuizClicked);
    return true;
}

void CAchievementsDialogMega::Show() {
    CAchievementsDialog::Show();
    GetAchievementPopupManager().HideAll();
    ApplyCounterGates();
    // Applies the lamps' present check states, so the skins match them before the first click.
    for (const char* lamp : {"button_lamp_left", "button_lamp_right"})
        if (CBaseGui* control = GetControl(lamp)) SwitchSkins(control);
}

// The large screen closes at once with its result (no fade), and its quiz with the same result.
void CAchievementsDialogMega::Close(int result) {
    // Read before the close below can change it. A close of a screen that was not open then leaves
    // the menu's buttons as they are.
    const bool wasOpen = IsVisible() || IsEnabled();
    CXDialog::Close(result);
    // The main menu's buttons, switched off while the screen was open, come back with its close;
    // without them the menu could not be used again.
    if (wasOpen && GetSceneManager().GetCurrentKind() == kMainMenuSceneKind) CAuthorizeScene::SetMenuButtonsEnabled(true);
    if (quizButton)
        if (CXDialog* quiz = MegaDialogNamed(quizButton->GetParamValue("dlg_quiz"))) quiz->Close(result);
}

Sprite* CAchievementsDialogMega::PagePicture(const AchievementEntry& entry, bool earnedFlag, bool representative) {
    // Only an earned group picture can go dark: ungrouped pages arrive with representative false,
    // and a missing entry keeps its normal choice.
    if (representative && earnedFlag && entry.sprite_dark) {
        auto it = skinStates.find(entry.name);
        if (it != skinStates.end() && it->second == 1) return entry.sprite_dark;
    }
    return CAchievementsDialog::PagePicture(entry, earnedFlag, representative);
}

void CAchievementsDialogMega::SwitchSkins(CBaseGui* lamp) {
    if (!lamp) return;
    auto* box = dynamic_cast<CCheckBox*>(lamp);
    // A control that is no check box counts as unchecked.
    const int checked = box && box->GetCheck() ? 1 : 0;
    for (const std::string& name : MegaFields(lamp->GetParamValue("switch_skin"))) {
        // A child with the name takes precedence; other names are stored unchecked, and one that
        // matches no achievement has no effect on the pictures.
        if (CBaseGui* child = GetControl(name.c_str())) child->SetSubState(checked, false);
        else skinStates[name] = checked;
    }
}

// Sets each gated child both ways: with "coins | 5" a counter of 5 enables it and 4 disables it.
// Without a profile, or with fewer than two fields, a child keeps its state, and a number that
// cannot be read counts as 0.
void CAchievementsDialogMega::ApplyCounterGates() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    for (CBaseGui* child : MegaChildren(*this)) {
        const std::vector<std::string> fields = MegaFields(child->GetParamValue("enable_when_got_resource_count"));
        if (fields.size() < 2) continue;
        const int needed = std::atoi(fields[1].c_str());
        child->SetEnable(profile->GetActiveSaveLocation().GetCounter(fields[0], true) >= needed);
    }
}

void CAchievementsDialogMega::StartReplay(CBaseGui* control) {
    if (!control) return;
    const std::vector<std::string> fields = MegaFields(control->GetParamValue("start_minigame"));
    // Checked before the shared request is touched, so a short value leaves it unchanged. "cellar
    // || 1 | 7" is refused as well, since its empty field is dropped and three remain.
    if (fields.size() < 4) return;
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    request.location = fields[0];
    request.subLocation = std::atoi(fields[1].c_str());
    request.parentGame = std::atoi(fields[2].c_str());
    request.game = std::atoi(fields[3].c_str());
    CSceneManager& scenes = GetSceneManager();
    auto* menu = scenes.GetCurrentKind() == kMainMenuSceneKind ? dynamic_cast<CAuthorizeScene*>(scenes.GetCurrentScene())
                                                               : nullptr;
    if (menu) {
        // Only the main menu path marks the request as wanted, and it does so before calling the
        // menu. Elsewhere the target fields are filled in but the state is left as it was, and the
        // control's dialog opens instead.
        request.state = ExtrasPlayRequest::kMiniGameRequested;
        menu->StartReplayFromMainMenu();
        return;
    }
    if (CXDialog* dialog = MegaDialogNamed(control->GetParamValue("btn_dialog_in_game"))) dialog->Show();
}

void CAchievementsDialogMega::OpenQuiz() {
    if (!quizButton) return;
    ProfileManager& profiles = GetProfileManager();
    Profile* profile = profiles.GetCurrentProfile();
    // No profile, or one whose name FindExtraProfile finds, leads to "dlg_quiz"; any other profile
    // leads to "dlg_quiz_se".
    const bool first = !profile || profiles.FindExtraProfile(profile->m_wsName);
    if (CXDialog* quiz = MegaDialogNamed(quizButton->GetParamValue(first ? "dlg_quiz" : "dlg_quiz_se"))) quiz->Show();
}
