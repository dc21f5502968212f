// The extras menu's replays, its bonus chapter and its doors to the neighbouring menu dialogs; see
// ExtraDialog.h.
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/DialogHelpers.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/SceneManager.h"
#include "gui/GuiManager.h"
#include "meta/extras/ExtraDialog.h"
#include "meta/extras/ExtrasBrowser.h"
#include "meta/extras/ExtrasManager.h"
#include "meta/pets/PetsDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"

namespace {
// PlayBonusChapter reaches the menu scene only while GetCurrentKind returns this value, through
// ActionsMainMenu.
constexpr int kActionsMainMenuKind = 1;
// PlayGame hands this to FindElement in the mosaic category instead of using currentPosition, so a
// mosaic group without such an item makes the play button do nothing.
constexpr int kActionsMosaicElement = 999;
const char* const kActionsRestartDialog = "restart_game_confirm_dialog_extra";

// A row with an open function is opened through it, and its dialog and byCommand fields are then
// not consulted; the other rows are opened by dialog name.
struct ActionsNeighbour {
    const char* button;
    const char* dialog;
    bool byCommand;  // opened through ShowByCommand with an empty text
    void (*open)(uintptr_t, uintptr_t);  // the screen's own opening, when it has one
};
const ActionsNeighbour kActionsNeighbours[] = {{"Button_Pets", "PetsDialog", false, &OpenPetsDialog},
                                               {"Button_Shop", "GameShopDialog", false, &OpenGameShopDialog},
                                               {"Button_collection", "CollectionDialog", true, nullptr},
                                               {"Button_achievements", "achievements_dialog", false, nullptr}};

// The player's bonus-chapter twin; null without a current profile or a twin.
Profile* ActionsTwin() {
    ProfileManager& profiles = GetProfileManager();
    Profile* profile = profiles.GetCurrentProfile();
    return profile ? profiles.FindExtraProfile(profile->m_wsName) : nullptr;
}

// The flag is read from the twin's own save location, so it tells of the bonus chapter and not of
// the player's main game.
bool ActionsChapterFinished(Profile& twin) { return twin.GetActiveSaveLocation().m_bGameFinished; }

// Null in any scene but the main menu, which leaves PlayBonusChapter without effect there. The
// cast is checked as well as the kind, so a scene of another class also gives null.
CAuthorizeScene* ActionsMainMenu() {
    CSceneManager& scenes = GetSceneManager();
    if (scenes.GetCurrentKind() != kActionsMainMenuKind) return nullptr;
    return dynamic_cast<CAuthorizeScene*>(scenes.GetCurrentScene());
}
}  // namespace

// The category decides what is played: the bonus chapter depends on the twin's progress, free
// search and puzzles on currentPosition, and the mosaic on one fixed item. The remaining
// categories ignore the click.
void CExtraDialog::PlayGame(CBaseGui* button) {
    ExtrasManager& extras = GetExtrasManager();
    switch (currentCategory) {
    case ET_EXTRA_GAMEPLAY: {
        Profile* twin = ActionsTwin();
        if (!twin) return;
        // A finished chapter is not restarted at once: the restart dialog is shown, and its
        // confirmation comes back through OnConfirmation, which creates the twin anew and then
        // calls PlayBonusChapter.
        if (!ActionsChapterFinished(*twin)) PlayBonusChapter();
        else ShowMenuDialogNamed(kActionsRestartDialog);
        return;
    }
    case ET_FREE_SEARCH:
    case ET_PUZZLES: {
        const ExtraGroup* group = extras.GetGroup(currentCategory, false);
        // The music view uses -1 for no position, so the sign is tested before the value is cast
        // to an index; with 3 items only 0, 1 and 2 pass.
        if (!group || currentPosition < 0 || currentPosition >= static_cast<int>(group->elements.size())) return;
        const int state = currentCategory == ET_FREE_SEARCH ? ExtrasPlayRequest::kSceneRequested
                                                            : ExtrasPlayRequest::kMiniGameRequested;
        // The button may be null; the replay is then requested with an empty return text.
        RequestExtraReplay(group->elements[static_cast<size_t>(currentPosition)], state, true,
                           button ? button->GetParamValue("return_to_dialogs") : std::string());
        return;
    }
    case ET_MOSAIC_IMAGE: {
        ExtraGroup* group = extras.GetGroup(ET_MOSAIC_IMAGE, false);
        const ExtraElement* element = group ? group->FindElement(kActionsMosaicElement) : nullptr;
        if (element) RequestExtraReplay(*element, ExtrasPlayRequest::kMiniGameRequested, true, std::string());
        return;
    }
    default: return;
    }
}

// Reached from PlayGame for an unfinished twin and from OnConfirmation after the twin was
// recreated. It looks up the twin itself, so it sees the new one.
void CExtraDialog::PlayBonusChapter() {
    ExtrasManager& extras = GetExtrasManager();
    ExtraGroup* group = extras.GetGroup(ET_EXTRA_GAMEPLAY, false);
    if (!group || currentPosition < 0 || currentPosition >= static_cast<int>(group->elements.size())) return;
    Profile* twin = ActionsTwin();
    if (!twin) return;
    if (!ActionsChapterFinished(*twin)) {
        // Only the presence of "location" is checked here; the value is not handed to the scene.
        if (!group->elements[static_cast<size_t>(currentPosition)].GetParam("location")) return;
        if (CAuthorizeScene* menu = ActionsMainMenu()) menu->CastPlayExtraContent();
        return;
    }
    // The dialog for a finished chapter is named by the item that FindElement gives for 0,
    // whichever item is shown.
    const ExtraElement* first = group->FindElement(0);
    const std::optional<std::string> finished = first ? first->GetParam("cast_play_finished_extragame_dlg") : std::nullopt;
    CGuiManager& gui = GetGuiManager();
    // A missing parameter, an unknown dialog and a control that is no CXDialog all end in the
    // queued game-end dialog below.
    if (auto* dialog = finished ? dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, finished->c_str())) : nullptr) {
        dialog->Show();
        return;
    }
    extras.QueueGameEndDialog(twin);
}

void CExtraDialog::OpenNeighbour(const std::string& buttonName) {
    for (const ActionsNeighbour& neighbour : kActionsNeighbours) {
        // The first row with this button name is used and ends the search; a name outside the
        // table does nothing.
        if (buttonName != neighbour.button) continue;
        if (neighbour.open) {
            neighbour.open(0, 0);
            return;
        }
        CXDialog* dialog = MenuDialog(neighbour.dialog);
        if (!dialog) return;
        if (neighbour.byCommand) dialog->ShowByCommand(std::string());
        else dialog->Show();
        return;
    }
}

void CExtraDialog::OnConfirmation(const std::string& dialogName) {
    if (dialogName == "set_wallpaper_confirm_dialog") {
        SetWallpaper();
    } else if (dialogName == "save_concept_confirm_dialog") {
        SaveConceptArt();
    } else if (dialogName == "save_music_confirm_dialog") {
        CBaseGui* button = pendingSaveButton;
        // Cleared before saving, so a second confirmation without a new click passes null, which
        // SaveTrack refuses.
        pendingSaveButton = nullptr;
        SaveTrack(button);
    } else if (dialogName == kActionsRestartDialog) {
        ProfileManager& profiles = GetProfileManager();
        Profile* profile = profiles.GetCurrentProfile();
        if (!profile) return;
        // The twin must be recreated first: PlayBonusChapter starts the chapter only while the
        // twin's finished flag is clear, and otherwise goes to the end dialogs.
        profiles.CreateExtraProfile(profile);
        PlayBonusChapter();
    }
}
