// The difficulty of the location play: the four levels written into the profile, the difficulty
// choice dialog with its toggle or plain buttons and the custom record, a mini-game's easier or
// harder variant, the mini window's corner buttons and the game information dialog.
#include <string>

#include "core/MediaServices.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "scenes/DifficultyPresets.h"
#include "world/WorldObject.h"
#include "world/WorldObjectLinks.h"

namespace {

// Puts a chosen difficulty level into the profile's options and swaps a mini-game for its easier
// or harder variant. With toggle buttons a press only records m_nDifficultyChoice and the OK
// handler applies it; with plain buttons the press applies the level at once. Both ways end in
// ApplyDifficulty, which accepts levels 0 to 3. Level 3 takes its values from the custom record
// held by the control centre, so that record has to be stored before the level is applied.
// Mini-game variants are kept apart from this, in the active save, by sub-location and game
// number.
constexpr int kDifficultyCustom = 3;
// The index is the level, so the order has to stay 0 to 3 with the custom button last.
const char* const kDifficultyButtons[] = {"button_easy", "button_norm", "button_hard", "button_custom_difficulty"};

// Null when there is no profile or when the current owner is not a Profile.
Profile* DifficultyProfile() { return dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile()); }

// A toggle button: its layout sets the "pressed" mode, so it stays pressed like a radio button.
bool DifficultyIsToggle(CBaseGui* control) {
    // The cast gives null for a missing control too, so an absent button counts as a plain one.
    auto* button = dynamic_cast<CButton*>(control);
    return button && button->pressedSubtype;
}

// Takes a check box or a push button; null and other controls are ignored.
void DifficultySetChecked(CBaseGui* control, bool checked) {
    if (auto* box = dynamic_cast<CCheckBox*>(control)) {
        box->SetCheck(checked);
        return;
    }
    if (auto* button = dynamic_cast<CButton*>(control)) button->SetButtonState(checked ? CButton::Pressed : CButton::Normal);
}

void DifficultyCloseDialog(CBaseGui* control, int result) {
    if (auto* dialog = dynamic_cast<CXDialog*>(control)) dialog->Close(result);
}

// Null without a living GUI manager or while no layer is current (a negative index).
CBaseGui* DifficultyLayoutDialog(const char* name) {
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui || gui->currentLayer < 0) return nullptr;
    return gui->GetDialog(gui->currentLayer, name);
}

void DifficultyRefreshSettingsText() {
    if (CBaseGui* settings = DifficultyLayoutDialog("setting_dialog")) GetPlayHost().UpdatePlayModeText(settings);
}

// The old handle is released before it is overwritten, since g_nHintAnim is what the release works
// from. -1 means that no animation is held.
void DifficultyReplaceHintAnimation(const char* name) {
    IAnimationService* animations = GetMediaServices().animations;
    if (!animations) return;
    if (g_nHintAnim != -1) animations->ReleaseAnimation(g_nHintAnim, false);
    g_nHintAnim = animations->CreateAnimation(name);
}

// The per-game difficulty map of the current sub-location's saved state; null without one.
std::map<int, int>* DifficultyVariantMap() {
    // The result points into the save's own record, so a write through it changes the stored
    // choice directly.
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    if (!owner) return nullptr;
    GameStateRecord* record = owner->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation);
    return record ? &record->m_mapVariantChoice : nullptr;
}

// Every world object of the game's scene goes back to its description.
void DifficultyResetSceneObjects(CBaseGame* game) {
    for (CWorldObject* object : WorldObjectLinks::ObjectsOfGame(game))
        object->InitFromDescription(object->GetDescription());
}

// The game's world object "game_info_text_changer" replaces the information text by its current
// state's entry "game_text", when it has one.
void DifficultyInfoTextOverride(CBaseGame* game, std::string* text) {
    CWorldObject* changer = WorldObjectLinks::FindObjectInGame(game, "game_info_text_changer");
    const TStateHidingObjDesc* state = changer ? changer->GetCurrentState() : nullptr;
    if (!state) return;
    for (const CParams& entry : state->additional_params)
        if (entry.parameter == "game_text") {
            *text = entry.value;
            // The first matching entry wins; later ones are not looked at.
            return;
        }
}

}  // namespace

::CustomDifficulty CGameControlCenter::CustomDifficultySettings() const { return m_CustomDifficulty; }

// Only stores the record. The profile's options follow when ApplyDifficulty runs with level 3.
void CGameControlCenter::SetCustomDifficultySettings(const ::CustomDifficulty& s) { m_CustomDifficulty = s; }

// Without a profile, or with a level outside 0 to 3, nothing changes.
void CGameControlCenter::ApplyDifficulty(int level) {
    Profile* profile = DifficultyProfile();
    if (!profile || level < 0 || level > kDifficultyCustom) return;
    ProfileOptions& options = profile->m_Options;
    // The full-charge test has to read the old recharge time, so it stands before the preset is
    // applied. With an old time of 30, a first charge time of 10 and a charge of 40, 30 + 10 <= 40
    // holds and the charge becomes 1000; with a charge of 39 it stays 39.
    const TGameParams& params = GameParams();
    // A hint charged under the old settings stays charged under the new ones.
    if (options.m_fHintRechargeTime + params.first_hint_charge_time <= g_fHintCharge) g_fHintCharge = 1000;
    options.m_nDifficulty = level;
    const bool extras = options.m_bMapExtras;  // the custom record leaves the third task switch alone
    ApplyDifficultyPreset(options, level, params.hint_charge_time, CustomDifficultySettings());
    // Puts back the value read before the preset call; for levels 0 to 2 the preset's own value
    // stands.
    if (level == kDifficultyCustom) options.m_bMapExtras = extras;
    switch (level) {
    case 0: DifficultyReplaceHintAnimation("hint_anim"); break;
    case 1: DifficultyReplaceHintAnimation("hint_anim_norm"); break;
    // Level 2 has no hint animation. The handle must become -1 after the release, or UseHint would
    // restart a released animation and the next level change would release it again.
    case 2:
        if (IAnimationService* animations = GetMediaServices().animations; animations && g_nHintAnim != -1)
            animations->ReleaseAnimation(g_nHintAnim, false);
        g_nHintAnim = -1;
        break;
    // The custom level keeps whatever hint animation the previous level left.
    default: break;
    }
    // Runs for each accepted call, also when the level equals the one already set.
    profile->GetActiveSaveLocation().AddDifficultyStart(level);
}

// A toggle press leaves the profile and the dialog alone until OK is pressed. A plain button
// applies its level and closes the dialog with result 1.
void CGameControlCenter::OnDifficultyPreset(CBaseGui* sender, int level) {
    if (DifficultyIsToggle(sender)) {
        DifficultySetChecked(sender, true);
        m_nDifficultyChoice = level;
        return;
    }
    ApplyDifficulty(level);
    DifficultyCloseDialog(m_pDifficultyDialog, 1);
}

void CGameControlCenter::OnDifficultyOk(CBaseGui*) {
    ApplyDifficulty(m_nDifficultyChoice);
    DifficultyCloseDialog(m_pDifficultyDialog, 0);
    // Comes after ApplyDifficulty so that the text is updated with the new level in place.
    DifficultyRefreshSettingsText();
}

void CGameControlCenter::OnChangeDifficultyButton(CBaseGui*) {
    if (auto* menu = dynamic_cast<CXDialog*>(FindGuiObject("menu_dialog"))) menu->Close(1);
    if (!m_pDifficultyDialog || !GetProfileQueries().CurrentProfile()) return;
    // The toggles are brought in line with m_nDifficultyChoice before the dialog shows: with
    // choice 2, "button_hard" is pressed and the other toggles are released. Plain buttons are
    // skipped.
    for (int level = 0; level <= kDifficultyCustom; ++level) {
        CBaseGui* button = m_pDifficultyDialog->GetControl(kDifficultyButtons[level]);
        if (DifficultyIsToggle(button)) DifficultySetChecked(button, m_nDifficultyChoice == level);
    }
    if (auto* dialog = dynamic_cast<CXDialog*>(m_pDifficultyDialog)) dialog->Show();
}

void CGameControlCenter::OnCustomDifficultyButton(CBaseGui* sender) {
    // A plain button applies the custom record as it stands, without opening the dialog that edits
    // it.
    if (!DifficultyIsToggle(sender)) {
        ApplyDifficulty(kDifficultyCustom);
        DifficultyCloseDialog(m_pDifficultyDialog, 0);
        return;
    }
    DifficultySetChecked(sender, true);
    m_nDifficultyChoice = kDifficultyCustom;
    // The choice dialog gives way to the custom dialog. Level 3 is only recorded at this point;
    // OnCustomDifficultyAccepted applies it.
    DifficultyCloseDialog(m_pDifficultyDialog, 1);
    CBaseGui* custom = FindGuiObject("CustomDifficlutyDialog");
    if (!custom) return;
    custom->SetRenderOverScene(true);
    // The controls are filled from the stored record before the dialog is shown.
    GetPlayHost().GiveCustomDifficulty(custom, CustomDifficultySettings());
    if (auto* dialog = dynamic_cast<CXDialog*>(custom)) dialog->Show();
}

void CGameControlCenter::OnCustomDifficultyAccepted(CBaseGui* sender) {
    // The sender is taken to be the custom dialog itself; the lookup by name serves only a null
    // sender.
    CBaseGui* custom = sender ? sender : FindGuiObject("CustomDifficlutyDialog");
    ::CustomDifficulty settings = CustomDifficultySettings();
    // The values are read into a local copy, so the stored record changes only when
    // TakeCustomDifficulty succeeds. Level 3 is applied either way, with the new or the old
    // record.
    if (custom && GetPlayHost().TakeCustomDifficulty(custom, &settings)) SetCustomDifficultySettings(settings);
    m_nDifficultyChoice = kDifficultyCustom;
    ApplyDifficulty(kDifficultyCustom);
    DifficultyRefreshSettingsText();
    DifficultyCloseDialog(m_pDifficultyDialog, 0);
}

void CGameControlCenter::OnMiniGameDifficultyButton(CBaseGui* sender) {
    if (!sender) return;
    int level = -1;
    if (sender->name == "MiniGameDiffEasy") level = 0;
    if (sender->name == "MiniGameDiffHard") level = 1;
    // SetMiniGameDifficulty returns true only when a swap was due. Choosing the variant already
    // shown ends here, so the running game is not reset.
    if (level < 0 || !SetMiniGameDifficulty(level, false)) return;
    // Read after the call above, because a swap may have put another game into m_pMiniWindowGame.
    CBaseGame* game = m_pMiniWindowGame;
    if (!game) return;
    if (game->linkedGame) game->linkedGame->Reset();
    game->OnDifficultyChanged();
    game->Reset();
    // Runs after both resets, which could otherwise undo the state it sets.
    if (game->linkedGame) SyncVariantGameState(game, game->linkedGame);
}

// Stores the level, sets the two buttons and, if the open game has a variant for that level, puts
// its linked game in its place. The result says whether a swap was due.
bool CGameControlCenter::SetMiniGameDifficulty(int level, bool startHidden) {
    CBaseGame* game = m_pMiniWindowGame;
    if (!GetProfileQueries().CurrentProfile() || !game || !game->GetDescription()) return false;
    TGame* desc = game->GetDescription();
    // Stored before the buttons are looked up, so the choice is kept even when a layout lacks
    // them.
    if (std::map<int, int>* variants = DifficultyVariantMap()) (*variants)[desc->n] = level;
    auto* easy = FindGuiObject("MiniGameDiffEasy");
    auto* hard = FindGuiObject("MiniGameDiffHard");
    if (!easy || !hard || (level != 0 && level != 1)) return false;
    DifficultySetChecked(easy, level == 0);
    DifficultySetChecked(hard, level == 1);
    // -1 means that the game has no variant in that direction. A game with easy_game 12 swaps at
    // level 0; one with easy_game -1 stays and the method returns false.
    const bool swap = level == 0 ? desc->easy_game != -1 : desc->hard_game != -1;
    CBaseGame* shown = game;
    if (swap) {
        game->partnerFlag = false;
        game->OnSwappedOut();
        if (game->linkedGame) {
            // Both pointers to the open game have to move together, or later calls would act on
            // the game that was just swapped out.
            shown = game->linkedGame;
            m_pMiniWindowGame = shown;
            g_pAdditionalGame = shown;
        }
        shown->SetGameAlpha(startHidden ? 0.0f : 255.0f);
        if (g_pMainGameDesc) {
            // The last entry describes the game on top, and UseHint picks its target from it.
            // Replacing the entry keeps the depth: a stack of 5, 20 becomes 5, 12.
            std::vector<TGame*>& stack = g_pMainGameDesc->m_AddlyGames;
            if (!stack.empty()) stack.pop_back();
            stack.push_back(shown->GetDescription());
        }
    }
    // After a swap `shown` is already the new game, so the objects reset here belong to the game
    // linked to it, not to itself.
    if (shown->linkedGame) DifficultyResetSceneObjects(shown->linkedGame);
    if (swap) {
        shown->partnerFlag = true;
        // The level is stored under the new game's number too, because the restore looks up
        // whichever game is open. After a swap from 20 to 12 at level 0, both 20 and 12 map to 0.
        if (std::map<int, int>* variants = DifficultyVariantMap(); variants && shown->GetDescription())
            (*variants)[shown->GetDescription()->n] = level;
    }
    return swap;
}

void CGameControlCenter::RestoreMiniGameDifficulty(bool startHidden) {
    CBaseGame* game = m_pMiniWindowGame;
    if (!GetProfileQueries().CurrentProfile() || !game || !game->GetDescription()) return;
    std::map<int, int>* variants = DifficultyVariantMap();
    // Without a saved record the level is 1 and the game starts hidden, whatever startHidden says.
    if (!variants) {
        SetMiniGameDifficulty(1, true);
        return;
    }
    auto stored = variants->find(game->GetDescription()->n);
    // A game with no stored choice stays as it was opened.
    if (stored != variants->end()) SetMiniGameDifficulty(stored->second, startHidden);
}

void CGameControlCenter::ShowMiniGameCornerButtons(bool show, bool difficultyAllowed) {
    if (!g_pRightMenu) return;
    for (const char* name : {"MiniGameInfo", "MiniGameReset"}) {
        if (CBaseGui* button = FindGuiObject(name)) {
            button->SwitchPosition(show, false);
            button->SetEnable(show);
        }
    }
    // These two also depend on difficultyAllowed: with show true and difficultyAllowed false they
    // get false for position and enabling, while the two buttons above stay in use.
    for (const char* name : {"MiniGameDiffEasy", "MiniGameDiffHard"}) {
        if (CBaseGui* button = FindGuiObject(name)) {
            button->SwitchPosition(show && difficultyAllowed, false);
            button->SetEnable(difficultyAllowed);
        }
    }
}

void CGameControlCenter::ShowGameInfoDialog(CBaseGui*) { ShowGameInfo(); }

void CGameControlCenter::ShowGameInfo() {
    CBaseGame* game = m_pMiniWindowGame;
    if (!game || !game->GetDescription()) return;
    std::string text = ToNarrow(game->localDescription);
    // The override comes before the split, so a "game_text" entry can use the same three-part
    // form.
    DifficultyInfoTextOverride(game, &text);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("GameInfoDialog"));
    if (!dialog) return;
    // name|information|picture; without "|" the whole text is the information.
    std::string nameToken, infoToken = text, picture;
    if (const size_t first = text.find('|'); first != std::string::npos) {
        nameToken = text.substr(0, first);
        const size_t second = text.find('|', first + 1);
        // For "A|BC|d" the bars are at 1 and 4, so the information is the 4 - 1 - 1 = 2 characters
        // from position 2, "BC", and the picture is "d". Without a second bar the rest of the text
        // is the information.
        infoToken = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos) picture = text.substr(second + 1);
    }
    if (CBaseGui* info = dialog->GetControl("Text")) info->SetText(GetLocalization().GetText(infoToken.c_str()));
    if (CBaseGui* title = dialog->GetControl("GameName")) title->SetText(GetLocalization().GetText(nameToken.c_str()));
    // The background is left alone when no picture is named or its sprite is not found.
    if (g_pLocationResources && !picture.empty())
        if (Sprite* sprite = g_pLocationResources->GetSprite(picture.c_str()))
            if (CBaseGui* back = dialog->GetControl("MainBackGround")) back->SetSprite(sprite);
    dialog->Show();
}
