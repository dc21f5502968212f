// Entering a location: the level is chosen and loaded, a new start is recorded in the saved game,
// the phases start, and the game screen's controls, emitters, sprites and saved interface states
// are set up before the first game plays.
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/HandleRecords.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/InterfaceRecords.h"
#include "data/LocationRecords.h"
#include "engine/media/SoundManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/RenderTargetManager.h"
#include "flow/ControlCentreBindings.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/LevelKeep.h"
#include "flow/LevelList.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "flow/TextUtils.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"

namespace {
// The game screen's layout (interface layout 2), named in the log when it lacks "right_menu".
constexpr const char* kGameScreenLayoutFile = "Data/Gui/Hiding/main.xml";
constexpr int kStartupDialogLayout = 2;
constexpr int kStartupMainMenuScene = 1;
constexpr int kStartupLayoutBlend = 2;

// Program-wide values of the game screen that other parts read: the skip button's two sprites
// and the score counter's render target.
Sprite* g_pSkipButtonBack = nullptr;
Sprite* g_pSkipButtonLine = nullptr;
RenderTargetEntry* g_pCounterTarget = nullptr;

SaveLocationOwner* StartupOwner() { return GetProfileQueries().CurrentProfile(); }
TSaveLocation* StartupSave() {
    SaveLocationOwner* owner = StartupOwner();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}
int StartupDifficulty() {
    SaveLocationOwner* owner = StartupOwner();
    return owner ? GetProfileQueries().Difficulty(*owner) : 0;
}

std::vector<std::string> SplitStartupText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

int CreateStartupEmitter(const std::string& name) {
    IParticleService* particles = GetMediaServices().particles;
    return particles && !name.empty() ? particles->CreateEmitter(name) : -1;
}
void StartStartupEmitter(int emitter) {
    if (IParticleService* particles = GetMediaServices().particles; particles && emitter != -1)
        particles->StartEmitter(emitter);
}
int CreateStartupAnimation(const std::string& name) {
    IAnimationService* animations = GetMediaServices().animations;
    return animations && !name.empty() ? animations->CreateAnimation(name) : -1;
}

// The level to play; null when none.
const LevelEntry* ChooseStartLevel(bool& savedGameLoaded) {
    savedGameLoaded = false;
    TSaveLocation* save = StartupSave();
    if (g_sStartLevel.empty() && save) {
        // A file-backed profile reads its saved game; other owners hold theirs already.
        auto* profile = dynamic_cast<Profile*>(StartupOwner());
        const bool read = profile ? profile->LoadGame() : true;
        save = StartupSave();
        savedGameLoaded = read && !save->m_srLevel.empty();
    }
    if (save) {
        g_nCurrentPlayer = save->m_nActivePart;
        if (g_nCurrentPlayer == 1) g_bPlayerSwitchPending = true;
    }
    if (!g_sStartLevel.empty()) return g_LevelList.FindLevel(g_sStartLevel);
    if (savedGameLoaded) return g_LevelList.FindLevel(save->m_srLevel);
    return g_LevelList.First();
}

// The interface state the active save location stores for a control name; null when none.
const CPropertyGuiControl* StoredInterfaceState(const std::string& control) {
    SaveLocationOwner* profile = StartupOwner();
    if (!profile) return nullptr;
    const auto& states = profile->GetActiveSaveLocation().m_mapGuiStates;
    auto it = states.find(control);
    return it == states.end() ? nullptr : &it->second;
}

// A stored "particle_instance_manual" text starts the control's manual particle of that name.
void StartStoredControlParticle(CBaseGui* control, const std::string& particle) {
    for (CParticleRef& entry : control->particlesManual)
        if (entry.emitterName == particle) {
            entry.Start();
            return;
        }
}

// The interface states stored in the saved game for the listed controls.
void RestoreSavedInterfaceStates() {
    for (const std::string& name : GameParams().save_gui_objects) {
        CBaseGui* control = FindGuiObject(name);
        const CPropertyGuiControl* stored = control ? StoredInterfaceState(name) : nullptr;
        if (!stored) continue;
        control->SetVisible(stored->visible);
        control->SetEnable(stored->enable);
        control->SetOwnerSkin(stored->skin);
        for (const std::string& command : stored->commands) {
            const std::vector<std::string> pieces = SplitStartupText(command, ':');
            if (pieces.size() < 2) continue;
            if (pieces[0] == "particle_instance_manual") {
                StartStoredControlParticle(control, pieces[1]);
            } else if (pieces[0] == "action_param") {
                const std::vector<std::string> param = SplitStartupText(pieces[1], '|');
                if (param.size() == 3) control->SetActionParam(param[0], param[1], param[2]);
            }
        }
    }
}

// The interface states of the games, read from the file named by "right_menu"'s
// "path_game_gui" parameter (its first element holds the "game" records).
void ReadGameInterfaceStates(std::vector<CVisibleGameGui>& records) {
    records.clear();
    const std::string file = g_pRightMenu->GetParamValue("path_game_gui");
    if (!file.empty() && !LoadStringListFile(records, file, nullptr))
        CoreLog("location set-up: cannot read the game interface states file %s", file.c_str());
}
}  // namespace

bool CGameControlCenter::Init() {
    PlayHost& host = GetPlayHost();
    // Without the game screen's right menu the location cannot be played.
    g_pRightMenu = FindGuiObject("right_menu");
    if (!g_pRightMenu) {
        CoreLog("location set-up: the game screen layout %s has no \"right_menu\"; returning to the main menu",
                kGameScreenLayoutFile);
        ReleaseGames();
        GetSceneManager().RequestScene(kStartupMainMenuScene, false);
        return false;
    }
    // The developer font, the notepad's button, the hint button with its overlay and the scale emitter.
    if (GetGuiHost().CheatMode()) m_pDebugFont = GetGuiHost().GetResourceFont("fnt_system");
    m_NotepadIndicator.BindButton();
    // The hint button of this set-up's game panel; one found in an earlier layout is gone.
    FindHintButton();
    m_pHintButton = FindGuiObject("ButtonHint");
    m_HintRecord.flag = true;
    g_nScaleParticle = CreateStartupEmitter(GameParams().scale_particle);
    if (m_pHintButton)
        m_pHintButton->SetUserCallback([this](CBaseGui* button) { RenderHintButtonOverlay(button); });
    g_bSavingEnabled = true;
    // The hint animation of the chosen difficulty.
    const int difficulty = StartupDifficulty();
    if (difficulty == 0) g_nHintAnim = CreateStartupAnimation("hint_anim");
    if (difficulty == 1) g_nHintAnim = CreateStartupAnimation("hint_anim_norm");
    // No game yet; the skip button's pictures and the counter's render target.
    g_pMainGameDesc = nullptr;
    g_pMainGame = nullptr;
    g_pSkipButtonBack = host.CommonSprite("spt_back_skip_btn");
    g_pSkipButtonLine = host.CommonSprite("spt_line_skip_btn");
    g_pCounterTarget = host.FindRenderTarget("StandartCounter");
    if (g_pCounterTarget && g_pCounterTarget->sprite) g_pCounterTarget->sprite->SetBlendMode(kStartupLayoutBlend);
    // The global objects.
    LoadGlobalObjects();
    // The level to play: the saved one, else the first.
    bool savedGameLoaded = false;
    g_pCurrentLevel = ChooseStartLevel(savedGameLoaded);
    if (!g_pCurrentLevel) {
        CoreLog("location set-up: no level to play");
        return false;
    }
    // The level's location; one that does not load sends the player back to the main menu.
    if (!LoadCurrentLocation(g_pCurrentLevel->name)) {
        CoreLog("location set-up: the location %s named in %s did not load; returning to the main menu",
                g_pCurrentLevel->name.c_str(), g_LevelList.File().c_str());
        ReleaseGames();
        GetSceneManager().RequestScene(kStartupMainMenuScene, false);
        return false;
    }
    // A new start is recorded as such; a level the player comes back to gives back what it kept,
    // and a new game (no saved game, no level asked for) forgets what the levels kept.
    const bool levelAskedFor = !g_sStartLevel.empty();
    g_sStartLevel.clear();
    if (!savedGameLoaded) {
        TSaveLocation* save = StartupSave();
        if (!levelAskedFor && !g_bReplayMode) ForgetKeptLevels();
        if (levelAskedFor && save && RestoreLevelRecord(g_pCurrentLevel->name, *save)) {
            if (SaveLocationOwner* owner = StartupOwner()) owner->SaveGame();
        } else {
            RecordLevelNewStart();
        }
    }
    // The global map opens and the game phase follows; without the map's dialog the location's
    // default game starts at once.
    m_bStartingLocation = true;
    ResetMainGame();
    m_bStartingLocation = false;
    StartWithoutGlobalMap();
    // The location's back music.
    StartLocationBackMusic();
    GetSoundManager().RestoreImportantBackMusic();
    // The menu's dialogs are drawn over the scene.
    for (const char* name : {"exit_dialog", "menu_dialog", "return_to_menu_confirm_dialog", "setting_dialog"})
        if (CBaseGui* dialog = GetGuiManager().GetDialog(GetGuiManager().currentLayer, name))
            dialog->SetRenderOverScene(true);
    // The difficulty dialog, the score and time texts and the player buttons.
    m_pDifficultyDialog = FindGuiObject("offer_dialog");
    if (auto* profile = dynamic_cast<Profile*>(StartupOwner())) CopyCustomDifficulty(profile->m_Options);
    m_nDifficultyChoice = difficulty;
    m_pTextScores = FindGuiObject("text_scores");
    m_pTextScores2 = FindGuiObject("text_scores2");
    m_pTextTimeLeft = FindGuiObject("text_time_left");
    for (const char* name : {"ButtonPlayer1", "ButtonPlayer2"})
        if (CBaseGui* button = FindGuiObject(name)) button->SetOwnerSkin(1);
    // The toolbar before the wiring of the rest.
    m_pToolbarPanel = reinterpret_cast<CToolbarPanel*>(FindGuiObject("toolbar_panel"));
    if (m_pToolbarPanel) host.AttachToolbarPanel(reinterpret_cast<CBaseGui*>(m_pToolbarPanel), true);
    // Every binding of the game screen.
    WireControlCentreBindings(*this);
    if (m_pDifficultyDialog) m_pDifficultyDialog->SetDialogFlag(true);
    // The hint button's pictures and the current player's buttons.
    m_pSptHintGray = host.CommonSprite("spt_hint_gray");
    m_pSptHintGreen = host.CommonSprite("spt_hint_green");
    m_pSptHintText = host.CommonSprite("spt_hint_text");
    SetPlayerButtons(g_nCurrentPlayer);
    m_bPlayerSwitch = g_bPlayerSwitchPending;
    // The emitters of the notepad, the menu, the hint button and the skip.
    m_nNotebookParticle = CreateStartupEmitter("add_to_notebook_particle");
    m_nMenuParticle = CreateStartupEmitter("particle_menu");
    StartStartupEmitter(m_nMenuParticle);
    m_nHintActiveParticle = CreateStartupEmitter("particle_get_hint_active");
    StartStartupEmitter(m_nHintActiveParticle);
    m_nHintInactiveParticle = CreateStartupEmitter("particle_get_hint_no_active");
    m_nSkipLoadingParticle = CreateStartupEmitter("fx_skipminigame_loading_end");
    // The first six "animation_notebook" entries, as entries 1 to 6; further ones are ignored.
    m_NotepadIndicator.SetUp();
    // The global objects' find list, the dialog layer and the developer game selector.
    LoadGlobalObjectFindList("Data/Scripts/Global_Object/GlobalObjectFind.xml");
    if (CInterface* layout = GetGuiManager().GetLayer(kStartupDialogLayout)) layout->SetState(0);
    if (CBaseGui* selector = FindGuiObject("show_all_game_dialog")) host.FillGameSelector(selector);
    // A crucible the saved game holds comes back.
    if (TSaveLocation* save = StartupSave(); save && save->m_bCrucibleActive) host.CreateCrucible();
    // The render target of the mini window's frame.
    MakeMiniFrameTarget();
    // The saved interface states, the right menu in place, the hint ability and the display root.
    if (g_pRightMenu) RestoreSavedInterfaceStates();
    m_GameGuiPaths.clear();
    ReadGameInterfaceStates(m_InterfaceStateRecords);
    g_pRightMenu->SwitchPosition(true, false);
    m_HintAbility.Setup(m_pHintButton);
    m_pStage = new Stage();
    return true;
}

void CGameControlCenter::MakeMiniFrameTarget() {
    // A target is drawn into without the screen transform, in design coordinates, and drawn back
    // through it: it has the design's size. The window's size would cut off what lies beyond it in
    // a window fitted smaller than the design, and shrink the rest a second time on the way back.
    float width = 1024, height = 768;
    GetGuiHost().GetDesignSize(&width, &height);
    m_pMiniFrameTarget =
        GetPlayHost().CreateRenderTarget("MiniFrameRT", static_cast<int>(width), static_cast<int>(height));
}

void CGameControlCenter::StartWithoutGlobalMap() {
    constexpr int kGlobalMapPhase = 3;
    if (g_pMainGame || m_nPhase == kGlobalMapPhase || !g_pLoadedLocation || g_pLoadedLocation->Location.empty())
        return;
    const int subLocation = StartingSubLocation();
    m_bSkipGlobalMapPhase = true;
    m_bPrepareObjects = true;
    Play(subLocation, -1, true, false, false, true);
}

int CGameControlCenter::StartingSubLocation() {
    if (!g_pLoadedLocation || g_pLoadedLocation->Location.empty()) return -1;
    const TPlayerBlockDesc* block = g_pLoadedLocation->FindPlayerBlock(g_nCurrentPlayer);
    int subLocation = block ? block->Default_SubLocation : g_pLoadedLocation->Location.front().n;
    if (TSaveLocation* save = StartupSave()) {
        const int resume = save->GetLocationState(g_nCurrentPlayer).nResumeGame;
        if (resume >= 0) subLocation = resume;
    }
    if (!g_pLoadedLocation->FindSubLocation(subLocation)) subLocation = g_pLoadedLocation->Location.front().n;
    return subLocation;
}

// The record the custom-difficulty dialog shows and edits, with the profile's switches in its own
// fields (the order the difficulty code reads them back in).
void CGameControlCenter::CopyCustomDifficulty(const ProfileOptions& options) {
    m_CustomDifficulty = CustomDifficulty::FromOptions(options);
}
