// The main menu's buttons: the play request, a new game with its difficulty, free play and the
// pending action run at the menu's dark moment; see AuthorizeScene.h.
#include <string>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "engine/files/GameLog.h"
#include "engine/media/SoundManager.h"
#include "data/GameParamsGlobal.h"
#include "flow/FlowGlobals.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "gui/BaseGui.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/HidingObjectsScene.h"
#include "scenes/WorldLevels.h"

namespace {
// Turns clicks on the main menu into dialogs, a continued or restarted game, or a fade whose dark
// moment runs the action stored in pendingAction_. CastPlay either continues a save or raises
// newGameRequest_ and goes on, through the difficulty dialog if the parameters ask for it, to
// StartNewGame. RunPendingAction later reads pendingAction_, newGameRequest_ and the static
// s_freePlay_ to choose between the location scene, the intro movie and a dialog. These three must
// therefore hold the right values before the blend turns dark. The confirm dialogs use
// newGameRequest_ as well, to remember whether the story or the bonus chapter is being restarted.
constexpr int kAuthorizePlayLayer = 1;
constexpr int kAuthorizeLocationKind = 3;
constexpr int kAuthorizeClick = 1;
// StartIntroMovie makes this the current GUI layer, and EnterLocationScene puts
// kAuthorizePlayLayer back.
constexpr int kAuthorizeIntroLayer = 5;
constexpr int kAuthorizeDialogClosedWithout = 10;
constexpr int kAuthorizeEventMenuLeft = 32;  // game event: the menu hands over to play  // no controls while the intro plays

// Listener callbacks capture nothing and get one integer, so the scene's address travels in it. A
// listener that uses this must have been registered with the address of a CAuthorizeScene.
CAuthorizeScene* AuthorizeSceneOf(uintptr_t data) { return reinterpret_cast<CAuthorizeScene*>(data); }

// A control the layout lacks is skipped, so a menu may leave out buttons. The button is given as
// the sender, which ties the callback to that one control.
void AuthorizeListen(const char* control, CAuthorizeScene* scene, HubCallback callback) {
    CBaseGui* button = GetGuiManager().FindControl(kAuthorizePlayLayer, control);
    if (!button) return;
    GetEventManager().AddListener(0, kAuthorizeClick, reinterpret_cast<EventSender>(button),
                                  reinterpret_cast<uintptr_t>(scene), callback, true);
}

// A fade out that leads to the given action.
void AuthorizeFadeTo(CAuthorizeScene* scene, int action, bool disableButtons);
}  // namespace

// Static, so the choice is shared by the whole class and outlives one scene object. OnPlayButton
// clears it and CastFreePlay sets it, each before calling on CastPlay, which reads it.
bool CAuthorizeScene::s_freePlay_ = false;

namespace {
// The index is the difficulty kind, 0 to 3, as kept in m_nDifficulty. The order must match
// kChoices in WireDifficultyDialog.
constexpr const char* kAuthorizeDifficultyButtons[] = {"button_easy", "button_norm", "button_hard",
                                                        "button_custom_difficulty"};

// Null for a null or empty name, an unknown dialog or one that is not a CXDialog, so callers need
// a single test.
CXDialog* AuthorizeConfirmDialog(const char* name) {
    return name && *name ? dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kAuthorizePlayLayer, name)) : nullptr;
}

CXDialog* AuthorizeOfferDialog() {
    return dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kAuthorizePlayLayer, "offer_dialog"));
}

// The kind indexes the name table unchecked and must be 0 to 3. A null result also tells callers
// something: the layout has no tick box for that kind and may use plain buttons.
CCheckBox* AuthorizeDifficultyBox(CBaseGui* dialog, int kind) {
    return dialog ? dynamic_cast<CCheckBox*>(dialog->FindChild(kAuthorizeDifficultyButtons[kind], true)) : nullptr;
}

// Ticks the box of the kind (kinds outside 1-3 tick easy) and clears the others.
void AuthorizeTickDifficulty(CBaseGui* dialog, int kind) {
    // Kind 2 ticks "button_hard"; kind 0, -1 or 7 all end as 0 and tick "button_easy". A stored
    // value out of range thus never reaches the name table.
    const int ticked = kind >= 1 && kind <= 3 ? kind : 0;
    for (int k = 0; k < 4; ++k)
        if (CCheckBox* box = AuthorizeDifficultyBox(dialog, k)) box->SetCheck(k == ticked);
}
}  // namespace

void CAuthorizeScene::ResetRun() {
    s_logosShown_ = false;
    s_freePlay_ = false;
}

// Needs no scene object, since listeners that ignore their data call it too. That works because
// SetMenuButtonsEnabled is static as well.
void CAuthorizeScene::ShowMenuDialog(const char* name) {
    auto* dialog = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kAuthorizePlayLayer, name));
    if (dialog) dialog->Show();
    // A screen that does not open (its layout could not be read) leaves the menu as it was before
    // the click: the buttons the click put out of use answer again.
    if (!dialog || dialog->dialogState == CXDialog::Closed) SetMenuButtonsEnabled(true);
}

// The cast to CBlackBlender comes before the reinterpret_cast because a base part may lie at
// another address than the whole object, and the sender has to be the blender's own address. The
// data stays the address of the whole scene, which AuthorizeSceneOf expects.
void CAuthorizeScene::WireDarkMoment() {
    // The blender's dark moment runs the pending action.
    GetEventManager().AddListener(
        1, 0, reinterpret_cast<EventSender>(static_cast<CBlackBlender*>(this)), reinterpret_cast<uintptr_t>(this),
        [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->RunPendingAction(); }, true);
}

void CAuthorizeScene::WireMenuButtons() {
    AuthorizeListen("Play", this, [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnPlayButton(); });
    AuthorizeListen("Exit", this, [](EventSender, uintptr_t) {
        // A menu without the exit question ends the program at once, as a yes to it would: the
        // button must not be a dead one.
        if (!dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kAuthorizePlayLayer, "exit_dialog"))) {
            // The hook may be unset; it is tested before the call, as calling an empty
            // std::function throws.
            if (const auto& stop = GetSceneManager().GetHooks().stopProgram) stop();
            return;
        }
        ShowMenuDialog("exit_dialog");
    });
    AuthorizeListen("Settings", this, [](EventSender, uintptr_t) { ShowMenuDialog("setting_dialog"); });
    AuthorizeListen("ch_profile", this, [](EventSender, uintptr_t) { ShowMenuDialog("profile_dialog"); });
    AuthorizeListen("MGames", this, [](EventSender, uintptr_t) { ShowMenuDialog("mini_games_dialog"); });
    AuthorizeListen("Rating", this, [](EventSender, uintptr_t) { ShowMenuDialog("records"); });
    // From here on most entries fade first and open their screen later: the number given to
    // AuthorizeFadeTo is the case that RunPendingAction takes at the dark moment. A changed number
    // must be changed in both places.
    AuthorizeListen("Help", this, [](EventSender, uintptr_t data) { AuthorizeFadeTo(AuthorizeSceneOf(data), 1, false); });
    AuthorizeListen("Extra", this, [](EventSender, uintptr_t data) { AuthorizeFadeTo(AuthorizeSceneOf(data), 2, true); });
    AuthorizeListen("Achievments", this,
                    [](EventSender, uintptr_t data) { AuthorizeFadeTo(AuthorizeSceneOf(data), 3, true); });
    AuthorizeListen("History", this, [](EventSender, uintptr_t data) { AuthorizeFadeTo(AuthorizeSceneOf(data), 4, false); });
    AuthorizeListen("FreePlay", this, [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->CastFreePlay(); });
}

void CAuthorizeScene::WireSkipButton() {
    AuthorizeListen("ButtonSkip", this, [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnSkipButton(); });
    AuthorizeListen("ButtonSkipToContinue", this,
                    [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnSkipToContinueButton(); });
}

void CAuthorizeScene::OnSkipToContinueButton() {
    // Works only with the developer skip on and a movie present; otherwise the click has no
    // effect.
    if (DeveloperSkip() && movie_) movie_->StartNextTimedLayer();
}

// Without a profile "Play" does nothing; the log says so once, since the cause (say game parameters
// that gave no default player) was reported at the start, far from the press.
Profile* CAuthorizeScene::PlayingProfile() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) LogGameOnce("\"Play\" starts nothing: there is no current profile");
    return profile;
}

void CAuthorizeScene::OnPlayButton() {
    // Cleared first, since an earlier free play would otherwise still steer CastPlay.
    s_freePlay_ = false;
    Profile* profile = PlayingProfile();
    if (!profile) return;
    // A profile with a paired one gets the dialog that also offers the bonus chapter's buttons.
    const char* confirmName = GetProfileManager().FindPairedProfile(profile) ? "play_game_confirm_dialog_extra"
                                                                             : "play_game_confirm_dialog";
    CBaseGui* confirm = GetGuiManager().GetDialog(kAuthorizePlayLayer, confirmName);
    // The question is asked only when there is a started game to lose and the layout has the
    // dialog. Otherwise play begins at once, and CastPlay decides between continuing and a new
    // game.
    if (confirm && profile->GetActiveSaveLocation().m_bGameStarted) {
        ShowMenuDialog(confirmName);
        return;
    }
    CastPlay();
}

void CAuthorizeScene::CastFreePlay() {
    s_freePlay_ = true;
    CastPlay();
}

void CAuthorizeScene::StartReplayFromMainMenu() {
    // Both replay flags are set before CastFreePlay, so the whole start already runs in replay
    // mode.
    ReplayMode = true;
    g_bReplayMode = true;
    CastFreePlay();
}

// Three ways lead on: a started save and free play both set action 0 at the end, while a new story
// game returns early and leaves that to StartNewGame.
void CAuthorizeScene::CastPlay() {
    WriteSaveTrace("CAuthorizeScene::CastPlay");
    ResetWorldGroupChoice();
    Profile* profile = PlayingProfile();
    if (!profile) return;
    // The order matters: LoadGame runs first, and m_bGameStarted is then read from the loaded
    // state. A failed load counts as no saved game.
    const bool saved = profile->LoadGame() && profile->GetActiveSaveLocation().m_bGameStarted;
    if (saved) {
        // Start animations belong to story play; free play, or a menu without animations, fades
        // out directly.
        if (s_freePlay_ || startAnimations_.empty()) FadeOut();
        else PlayStartAnimations();
    } else if (s_freePlay_) {
        FadeOut();
    } else {
        // Raised before the dialog opens, because StartNewGame returns at once without it, whether
        // it is reached from the dialog or from the call below.
        newGameRequest_ = true;
        if (GameParams().hard_level_dialog) {
            OpenDifficultyDialog();
            return;
        }
        StartNewGame(0);
        return;
    }
    pendingAction_ = 0;
    SetMenuButtonsEnabled(false);
}

// A keepFlag of 0 turns m_bRelaxMode on and any other value turns it off. The result is saved with
// the profile before anything starts to play.
void CAuthorizeScene::StartNewGame(int keepFlag) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    // This guard lets ApplyDifficulty call here every time: a difficulty changed without a
    // requested new game ends here and starts nothing.
    if (!newGameRequest_ || !profile) return;
    profile->m_Options.m_bRelaxMode = keepFlag == 0;
    profile->Save();
    SetMenuButtonsEnabled(false);
    IMovieService* movies = GetMediaServices().movies;
    // Start animations win over the first movie. The movie is tried only if there are none or in
    // free play, and only if it is wanted and not known as played; without a movie service it
    // counts as not played.
    if (!s_freePlay_ && !startAnimations_.empty())
        PlayStartAnimations();
    else if (FirstMovieWanted() && !(movies && movies->IsMoviePlayed(GameParams().first_movie)))
        PlayFirstMovie();
    // Tests firstMovie_ itself and not which branch ran, so a movie that did not come up still
    // leads to the fade. With story animations running, no fade is started here.
    if (!firstMovie_ && (s_freePlay_ || startAnimations_.empty())) FadeOut();
    if (firstMovie_) SetMenuButtonsEnabled(false);
    pendingAction_ = 0;
}

void CAuthorizeScene::OpenDifficultyDialog() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    CBaseGui* dialog = GetGuiManager().GetDialog(kAuthorizePlayLayer, "offer_dialog");
    if (!profile || !dialog) return;
    // The box of kind 0 stands for the whole layout: if it exists, the dialog works with tick
    // boxes and opens showing the profile's stored difficulty. With plain buttons there is nothing
    // to preset.
    if (AuthorizeDifficultyBox(dialog, 0)) {
        chosenDifficulty_ = profile->m_Options.m_nDifficulty;
        AuthorizeTickDifficulty(dialog, chosenDifficulty_);
    }
    ShowMenuDialog("offer_dialog");
}


void CAuthorizeScene::WireDifficultyDialog() {
    CXDialog* dialog = AuthorizeOfferDialog();
    if (!dialog) return;
    const auto self = reinterpret_cast<uintptr_t>(this);
    // Each kind has its own callback because the integer handed to a listener is already taken by
    // the scene's address. Entry k must serve kAuthorizeDifficultyButtons[k].
    static constexpr HubCallback kChoices[] = {
        [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnDifficultyChoice(0); },
        [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnDifficultyChoice(1); },
        [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnDifficultyChoice(2); },
        [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnDifficultyChoice(3); },
    };
    for (int k = 0; k < 4; ++k)
        if (CBaseGui* button = dialog->FindChild(kAuthorizeDifficultyButtons[k], true))
            GetEventManager().AddListener(0, kAuthorizeClick, reinterpret_cast<EventSender>(button), self, kChoices[k], true);
    if (CBaseGui* ok = dialog->FindChild("button_ok", true))
        GetEventManager().AddListener(0, kAuthorizeClick, reinterpret_cast<EventSender>(ok), self,
                                      [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnDifficultyOk(); }, true);
    // Closed without a result: the new game starts with the profile's settings.
    GetEventManager().AddListener(0, kAuthorizeDialogClosedWithout, reinterpret_cast<EventSender>(dialog), self,
                                  [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->StartNewGame(0); }, true);
}

// Serves two layouts. With tick boxes a click only marks the choice and "button_ok" applies it
// later; with plain buttons the click applies the kind and closes the dialog.
void CAuthorizeScene::OnDifficultyChoice(int kind) {
    CXDialog* dialog = AuthorizeOfferDialog();
    if (AuthorizeDifficultyBox(dialog, kind)) {
        AuthorizeTickDifficulty(dialog, kind);
        chosenDifficulty_ = kind;
        // Kind 3 is the custom difficulty, whose values are set on a screen of their own before OK
        // is pressed.
        if (kind == 3) ShowCustomDifficulty();
        return;
    }
    ApplyDifficulty(kind);
    if (dialog) dialog->Close(0);
}

// Applies the last ticked kind, which OpenDifficultyDialog preset from the profile, so pressing OK
// without a click keeps the stored difficulty.
void CAuthorizeScene::OnDifficultyOk() {
    ApplyDifficulty(chosenDifficulty_);
    if (CXDialog* dialog = AuthorizeOfferDialog()) dialog->Close(0);
    RefreshSettingPlayMode();
}

// Used for a new game and during a running story alike. The kind is stored, the preset fills the
// options from it, and the closing StartNewGame acts only if newGameRequest_ is set.
void CAuthorizeScene::ApplyDifficulty(int kind) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    profile->m_Options.m_nDifficulty = kind;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    const bool story = save.m_bGameStarted;
    // A choice made during a story is counted for its kind (kinds 0 to 3 have a count).
    if (story) save.AddDifficultyStart(kind);
    ApplyDifficultyPreset(profile->m_Options, kind, GameParams().hint_charge_time, customDifficulty_);
    // Only a running story has its save written here; for a requested new game, StartNewGame saves
    // the profile.
    if (story) profile->SaveGame();
    StartNewGame(0);
}

// Starts the story over under the same name. A fresh profile takes the options and the few save
// maps copied below; all other progress falls back to its defaults. It then replaces the old
// profile, and CastPlay starts from it.
void CAuthorizeScene::RestartAndCastPlay() {
    if (auto* confirm = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kAuthorizePlayLayer, "play_game_confirm_dialog")))
        confirm->Close(1);
    Profile* old = GetProfileManager().GetCurrentProfile();
    if (!old) return;
    // Name, options and save are copied by value, as the old profile is about to be replaced and
    // its pointer must not be used after that.
    const std::wstring name = old->m_wsName;
    const ProfileOptions options = old->m_Options;
    const TSaveLocation kept = old->GetActiveSaveLocation();
    Profile fresh;
    fresh.m_wsName = name;
    fresh.m_srRank = "Recruit";
    fresh.m_Options = options;
    TSaveLocation& next = fresh.m_SaveLocation;
    // Where the fresh save already has a key, the greater value stays: a default of 2 against a
    // kept 5 gives 5, and a default of 7 stays 7.
    for (const auto& [key, value] : kept.m_mapNamedValues) {
        auto [it, added] = next.m_mapNamedValues.emplace(key, value);
        if (!added && it->second < value) it->second = value;
    }
    next.m_mapCounters = kept.m_mapCounters;
    next.m_setFinalStateObjects = kept.m_setFinalStateObjects;
    // Only flags that are set are carried over; a false one is left out and not stored as false.
    for (const auto& [key, keep] : kept.m_mapMetaGameFlags)
        if (keep) next.m_mapMetaGameFlags[key] = true;
    // One replacement: the old files stay until the new ones are written.
    if (!GetProfileManager().ReplaceProfile(fresh)) return;
    GetProfileManager().SelectProfile(name);
    // The current profile is asked for again here, since the pointer taken at the top belonged to
    // the replaced one.
    SetProfileOptions(GetProfileManager().GetCurrentProfile(), options);
    WriteSaveTrace("CAuthorizeScene::RestartAndCastPlay");
    CastPlay();
}

// Handles both confirm dialogs, so callers need not know which one was shown. A hidden one is left
// alone and gets no result.
void CAuthorizeScene::CloseConfirmDialogs(int result) {
    for (const char* name : {"play_game_confirm_dialog", "play_game_confirm_dialog_extra"})
        if (auto* dialog = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kAuthorizePlayLayer, name)))
            if (dialog->IsVisible()) dialog->Close(result);
}

void CAuthorizeScene::OnConfirmNewGame(const char* confirmName) {
    // False marks the story as the thing to restart; OnQueryConfirmed reads this once the query
    // dialog is answered.
    newGameRequest_ = false;
    CBaseGui* confirm = GetGuiManager().GetDialog(kAuthorizePlayLayer, confirmName);
    const std::string query = confirm ? confirm->GetParamValue("dlg_query") : std::string();
    // The second question is asked only if the layout names a dialog that exists. With no name, or
    // an unknown one, the restart follows at once, so the button still works.
    if (!query.empty() && GetGuiManager().GetDialog(kAuthorizePlayLayer, query)) {
        ShowMenuDialog(query.c_str());
        return;
    }
    RestartAndCastPlay();
}

void CAuthorizeScene::WireConfirmDialog() {
    // The bonus chapter's confirm dialog is wired whether or not the story's exists.
    WireExtraConfirmDialog();
    CBaseGui* confirm = GetGuiManager().GetDialog(kAuthorizePlayLayer, "play_game_confirm_dialog");
    if (!confirm) return;
    const auto self = reinterpret_cast<uintptr_t>(this);
    // Takes a null control, so every FindChild result below can be passed on unchecked.
    auto listen = [&](CBaseGui* control, HubCallback callback) {
        if (control)
            GetEventManager().AddListener(0, kAuthorizeClick, reinterpret_cast<EventSender>(control), self, callback, true);
    };
    listen(confirm->FindChild("button_continue_game", true), [](EventSender, uintptr_t data) {
        // The dialog closes before CastPlay, which may open or fade something itself.
        AuthorizeSceneOf(data)->CloseConfirmDialogs(0);
        AuthorizeSceneOf(data)->CastPlay();
    });
    listen(confirm->FindChild("button_cancel", true),
           [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->CloseConfirmDialogs(0); });
    listen(confirm->FindChild("button_new_game", true), [](EventSender, uintptr_t data) {
        AuthorizeSceneOf(data)->OnConfirmNewGame("play_game_confirm_dialog");
    });
    // The query dialog's confirming control restarts the story, or the bonus chapter.
    const std::string query = confirm->GetParamValue("dlg_query");
    if (CBaseGui* dialog = query.empty() ? nullptr : GetGuiManager().GetDialog(kAuthorizePlayLayer, query))
        listen(dialog->FindChild("button_ok", true),
               [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnQueryConfirmed(); });
}

void CAuthorizeScene::WireExtraConfirmDialog() {
    CBaseGui* confirm = GetGuiManager().GetDialog(kAuthorizePlayLayer, "play_game_confirm_dialog_extra");
    if (!confirm) return;
    const auto self = reinterpret_cast<uintptr_t>(this);
    auto listen = [&](const char* name, HubCallback callback) {
        if (CBaseGui* control = confirm->FindChild(name, true))
            GetEventManager().AddListener(0, kAuthorizeClick, reinterpret_cast<EventSender>(control), self, callback, true);
    };
    listen("button_continue_game", [](EventSender, uintptr_t data) {
        AuthorizeSceneOf(data)->CloseConfirmDialogs(0);
        AuthorizeSceneOf(data)->CastPlay();
    });
    listen("button_cancel", [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->CloseConfirmDialogs(0); });
    listen("button_new_game", [](EventSender, uintptr_t data) {
        AuthorizeSceneOf(data)->OnConfirmNewGame("play_game_confirm_dialog_extra");
    });
    listen("button_new_game_extra", [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnConfirmNewExtra(); });
    // Continues the bonus chapter without touching its profile, unlike "button_new_game_extra",
    // which leads to a restart.
    listen("button_continue_game_extra", [](EventSender, uintptr_t data) {
        if (auto* dialog = AuthorizeConfirmDialog("play_game_confirm_dialog_extra"); dialog && dialog->IsVisible())
            dialog->Close(0);
        AuthorizeSceneOf(data)->CastPlayExtraContent();
    });
    // Its own query dialog confirms too; one that the story's confirm dialog names as well is wired
    // there, once, so that a confirmation restarts once.
    const std::string query = confirm->GetParamValue("dlg_query");
    CBaseGui* story = GetGuiManager().GetDialog(kAuthorizePlayLayer, "play_game_confirm_dialog");
    // If both names are empty this returns too, which loses nothing, as there is no query dialog
    // to wire.
    if (story && story->GetParamValue("dlg_query") == query) return;
    if (CBaseGui* dialog = query.empty() ? nullptr : GetGuiManager().GetDialog(kAuthorizePlayLayer, query))
        if (CBaseGui* ok = dialog->FindChild("button_ok", true))
            GetEventManager().AddListener(0, kAuthorizeClick, reinterpret_cast<EventSender>(ok), self,
                                          [](EventSender, uintptr_t data) { AuthorizeSceneOf(data)->OnQueryConfirmed(); },
                                          true);
}

void CAuthorizeScene::OnConfirmNewExtra() {
    // True marks the bonus chapter as the thing to restart, the counterpart of the false in
    // OnConfirmNewGame.
    newGameRequest_ = true;
    CBaseGui* confirm = GetGuiManager().GetDialog(kAuthorizePlayLayer, "play_game_confirm_dialog_extra");
    const std::string query = confirm ? confirm->GetParamValue("dlg_query") : std::string();
    if (!query.empty() && GetGuiManager().GetDialog(kAuthorizePlayLayer, query)) {
        ShowMenuDialog(query.c_str());
        return;
    }
    RestartAndCastPlayExtra();
}

// One handler serves the query dialogs of both confirm dialogs. It closes whichever are visible
// with result 1, then picks the restart by the flag set when the question was asked.
void CAuthorizeScene::OnQueryConfirmed() {
    for (const char* name : {"play_game_confirm_dialog", "play_game_confirm_dialog_extra"})
        if (CBaseGui* confirm = GetGuiManager().GetDialog(kAuthorizePlayLayer, name)) {
            const std::string query = confirm->GetParamValue("dlg_query");
            if (auto* dialog = AuthorizeConfirmDialog(query.c_str()); dialog && dialog->IsVisible()) dialog->Close(1);
        }
    CloseConfirmDialogs(1);
    if (newGameRequest_) RestartAndCastPlayExtra();
    else RestartAndCastPlay();
}

// Returns true when the movie has taken over, in which case the caller must not request the
// location scene yet. Every false return leaves the menu's state untouched.
bool CAuthorizeScene::StartIntroMovie() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    const TGameParams& params = GameParams();
    if (!profile || s_freePlay_ || !params.play_logo || profile->GetActiveSaveLocation().m_bGameStarted) return false;
    IMovieService* movies = GetMediaServices().movies;
    IMoviePlayer* intro = movies && !params.movie_name.empty() ? movies->CreateMovie(params.movie_name) : nullptr;
    if (!intro) return false;
    // The old movie goes only after the new one was created, so a failed creation does not cost
    // the running one.
    DestroyMovie();
    movie_ = intro;
    moviePlaying_ = true;
    GetSoundManager().PlayBackMusic(params.music_movie_name, 0, true, true, false);
    GetGuiManager().StopLayoutSounds();
    GetGuiManager().currentLayer = kAuthorizeIntroLayer;
    return true;
}

void CAuthorizeScene::OnSkipButton() {
    ShowSkipButtons(false);
    Start(true, true, false);
    // With this set, RunPendingAction takes the EnterLocationScene way for action 0 and does not
    // try the intro again.
    newGameRequest_ = true;
    if (menuState_ == kStateMenu) RunPendingAction();
}

// Action 5 makes the dark moment call EnterExtraContent, which switches profiles there and not
// while the menu is still visible.
void CAuthorizeScene::CastPlayExtraContent() {
    WriteSaveTrace("CAuthorizeScene::CastPlayExtraContent");
    FadeOut();
    pendingAction_ = 5;
    SetMenuButtonsEnabled(false);
}

void CAuthorizeScene::RestartAndCastPlayExtra() {
    if (auto* confirm =
            dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kAuthorizePlayLayer, "play_game_confirm_dialog_extra")))
        confirm->Close(1);
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    // The bonus chapter's profile is made anew from the current one before the fade, so
    // EnterExtraContent can find it by name.
    GetProfileManager().CreateExtraProfile(profile);
    WriteSaveTrace("CAuthorizeScene::RestartAndCastPlayExtra");
    CastPlayExtraContent();
}

void CAuthorizeScene::EnterExtraContent() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    GetEventManager().SendMessage(1, kAuthorizeEventMenuLeft, kAnySender);
    if (Profile* twin = GetProfileManager().FindExtraProfile(profile->m_wsName)) {
        // The player's settings go along into the bonus chapter; ReturnToMainProfile copies them
        // back.
        twin->m_Options = profile->m_Options;
        GetProfileManager().SelectProfile(twin->m_wsName);
    }
    GetSceneManager().RequestScene(kAuthorizeLocationKind, false);
}

void CAuthorizeScene::EnterLocationScene() {
    // The intro may have left its own layer current, so the play layer is restored before the
    // movie goes.
    GetGuiManager().currentLayer = kAuthorizePlayLayer;
    DestroyMovie();
    leaving_ = true;
    GetSceneManager().RequestScene(kAuthorizeLocationKind, false);
    ShowSkipButtons(false);
    PlayMenuMusic();
}

// Runs at the blender's dark moment, and directly from OnSkipButton. pendingAction_ is not
// cleared, so a second call repeats the same action.
void CAuthorizeScene::RunPendingAction() {
    const int action = pendingAction_;
    switch (action) {
        case 0:
            CHidingObjectsScene::ShowLoadingScreenAfterLoad() = !s_freePlay_ && !startAnimations_.empty();
            GetEventManager().SendMessage(1, kAuthorizeEventMenuLeft, kAnySender);
            // Checked before free play and the intro: a requested new game skips both the reset of
            // the save and the intro movie below.
            if (newGameRequest_) {
                EnterLocationScene();
                return;
            }
            // Free play starts from an empty save. The assignment replaces the profile's active
            // save in memory, and nothing is written to disk at this point.
            if (s_freePlay_) {
                if (Profile* profile = GetProfileManager().GetCurrentProfile())
                    profile->GetActiveSaveLocation() = TSaveLocation{};
            }
            if (StartIntroMovie()) return;
            GetSceneManager().RequestScene(kAuthorizeLocationKind, false);
            return;
        case 1: ShowMenuDialog(GameParams().is_creep_credits ? "credits_dialog" : "help_global"); return;
        case 2: ShowMenuDialog("extra_dialog"); return;
        case 3: ShowMenuDialog("achievements_dialog"); return;
        case 4:
            // The pages are handed over first, so the comics dialog opens with the history already
            // set.
            GetPlayHost().SetComicsPages(historyPages_);
            ShowMenuDialog("comics_dialog");
            return;
        case 5: EnterExtraContent(); return;
        default: return;
    }
}

namespace {
// Defined in the reopened unnamed namespace, which is the same one as above, so the earlier
// declaration refers to this function. The buttons go out of use only where the caller asks for
// it.
void AuthorizeFadeTo(CAuthorizeScene* scene, int action, bool disableButtons) {
    scene->FadeOut();
    scene->SetPendingAction(action);
    if (disableButtons) CAuthorizeScene::SetMenuButtonsEnabled(false);
}
}  // namespace
