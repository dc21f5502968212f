/*
 * Lets the game flow drive the conversation, comics and save-blocking dialogs without holding
 * pointers to them: a call finds its control by name or takes it as an argument, casts it to the
 * class it needs, and does nothing or gives a fixed answer when the cast fails. No state is kept
 * here. A conversation's name goes in before StartConversation reads its file, and
 * PhaseConversationFinished reads the flag that StartPhaseConversation lowers and the dialog
 * raises at its end.
 */
#include "dialogs/ConversationHooks.h"

#include "dialogs/ComicsDialog.h"
#include "dialogs/DialogsDialog.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "flow/SceneManager.h"
#include "gui/GuiManager.h"
#include "gui/SaveSuppressingDialogs.h"
#include "scenes/BaseScene.h"

namespace {
constexpr int kConversationHookLayout = 2;

CDialogsDialog* PhaseConversationTalk() { return dynamic_cast<CDialogsDialog*>(FindGuiObject("dialog_dialogs")); }
}  // namespace

bool StartPhaseConversation(const std::string& conversation, bool before) {
    CDialogsDialog* dialog = PhaseConversationTalk();
    if (!dialog) return false;
    // Lowered before the name is checked: after a start refused for an empty name,
    // PhaseConversationFinished answers false instead of repeating the result of the conversation
    // before.
    dialog->playedToEnd = false;
    if (conversation.empty()) return false;
    dialog->SetConversationName(conversation);
    dialog->StartConversation(before);
    return true;
}

bool PhaseConversationFinished() {
    CDialogsDialog* dialog = PhaseConversationTalk();
    return dialog && dialog->playedToEnd;
}

void StartDialogConversation(CBaseGui* control, const std::string& name, bool restartFade) {
    auto* dialog = dynamic_cast<CDialogsDialog*>(control);
    if (!dialog) return;
    if (!name.empty()) dialog->SetConversationName(name);
    // Holds for one start: BeginDialogs raises fadeInAtStart again once the opening blend has been
    // chosen, so it has to be lowered before each StartConversation that wants no fade.
    if (restartFade) dialog->fadeInAtStart = false;
    dialog->StartConversation(false);
}

bool ConversationContinuesDirectly(CBaseGui* control) {
    auto* dialog = dynamic_cast<CDialogsDialog*>(control);
    return dialog && dialog->lastSkipsBlender;
}

bool ConversationButtonHovered() {
    auto* dialog = dynamic_cast<CDialogsDialog*>(GetGuiManager().GetDialog(kConversationHookLayout, "dialog_dialogs"));
    return !dialog || dialog->IsButtonHovered();
}

bool SaveBlockingDialogClosing() {
    for (const std::string& name : SaveSuppressingDialogs()) {
        auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject(name));
        if (dialog && dialog->dialogState == CXDialog::Closing && (dialog->IsBusy() || dialog->IsVisibleInTree(true)))
            return true;
    }
    return false;
}

bool ShowPhaseComics(const std::vector<std::string>& pages, ResourceManager* resources) {
    auto* comics = dynamic_cast<CComicsDialog*>(FindGuiObject("comics_dialog"));
    if (!comics) return false;
    comics->SetPages(pages, resources);
    comics->Show();
    return true;
}

void SetComicsPages(const std::vector<std::string>& pages) {
    CGuiManager& gui = GetGuiManager();
    auto* comics = dynamic_cast<CComicsDialog*>(gui.GetDialog(gui.currentLayer, "comics_dialog"));
    if (!comics) return;
    // In a location the pages are the location's; in the menu, the menu scene's.
    CBaseScene* scene = GetSceneManager().GetCurrentScene();
    ResourceManager* resources = g_pGameControlCenter && g_pLocationResources ? g_pLocationResources
                                 : scene                                        ? scene->Resources()
                                                                                : nullptr;
    comics->SetPages(pages, resources);
}
