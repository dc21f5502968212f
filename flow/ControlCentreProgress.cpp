// The control centre's progress saving, the sounds that answer game events, the pause while a menu
// dialog is open, the running game's random background sounds and the saved looping sounds.
#include "flow/ControlCentreProgress.h"

#include <vector>

#include "core/CoreEngine.h"
#include "core/HandleRecords.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "engine/media/SoundManager.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/LevelList.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/PlayerHost.h"
#include "player/PlayerName.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/StoreGameRecord.h"

namespace {
constexpr int kMatch3FromHiddenType = 65;
constexpr int kGameTimer = 0;
constexpr const char* kObjectFoundSound = "system_sound_xo_object_found";
constexpr const char* kGameFinishedSound = "system_sound_xo_finished";

// A cycle alternates between waiting and playing. The index of the chosen sound is not kept here
// but in the control centre's m_nMusicState, so the two must be reset together, as
// StopGameBackSounds does.
struct GameBackSoundCycle {
    float timer = 0;       // seconds until the chosen sound starts
    bool playing = false;  // the chosen sound is playing
};
// The cycle with a sound reference per "SoundsBack" entry of the game it was built for.
struct BackSoundCycleState {
    GameBackSoundCycle values;
    // Only compared by address, to tell whether refs still match the game being updated.
    const TGame* game = nullptr;
    std::vector<CSoundRef> refs;
};
BackSoundCycleState& BackSoundCycle() {
    static BackSoundCycleState state;
    return state;
}

// Builds the references on the first call for a game and returns the same list afterwards, so
// their playing state survives from one update to the next. They keep the order of
// SoundsBack.sounds, which makes m_nMusicState a valid index into both.
std::vector<CSoundRef>& BackSoundRefsFor(const TGame& game) {
    BackSoundCycleState& cycle = BackSoundCycle();
    if (cycle.game != &game) {
        cycle.game = &game;
        cycle.refs.clear();
        for (const TSoundDesc& desc : game.SoundsBack.sounds) {
            CSoundRef ref;
            ref.soundName = desc.name;
            ref.loop = desc.loop;
            ref.randomMin = desc.period_min;
            ref.randomMax = desc.period_max;
            cycle.refs.push_back(ref);
        }
    }
    return cycle.refs;
}

ISoundService* ProgressSounds() { return GetMediaServices().sound; }

void PlaySoundOnce(const char* name) {
    if (ISoundService* sounds = ProgressSounds()) sounds->Play(name, false, name);
}

bool SoundNamePlaying(const char* name) {
    ISoundService* sounds = ProgressSounds();
    return sounds && sounds->IsPlayingName(name);
}

// Any non-empty value counts as set, so a parameter given as "0" is set too.
bool MainGameParamSet(const char* name) { return g_pMainGame && !g_pMainGame->GetParam(name).empty(); }

bool LayoutDialogShown(const char* name) {
    CGuiManager& gui = GetGuiManager();
    CBaseGui* dialog = gui.GetDialog(gui.currentLayer, name);
    return dialog && dialog->IsEnabled();
}

// Without an engine the lower limit is returned, so callers still get a value inside their range.
float EngineRandomFloat(float low, float high) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(low, high) : low;
}

int EngineRandomInt(int low, int high) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Int(low, high) : low;
}
}  // namespace

void ResetGameBackSoundCycle() {
    BackSoundCycleState& cycle = BackSoundCycle();
    // The sounds are stopped first, because the assignment below discards the references through
    // which they can be reached.
    for (CSoundRef& ref : cycle.refs) ref.Stop(2);
    cycle = BackSoundCycleState();
}

void InstallProgressPlayerHooks() {
    // The hooks capture nothing and read the globals when they are called, so one installation
    // serves whichever game is running later. Those that depend on the current sub-location or
    // main game answer null, false or 0 when there is none.
    PlayerHost& host = GetPlayerHost();
    host.locationGame = []() -> TGame* {
        return g_pCurrentSubLocation ? g_pCurrentSubLocation->FindFirstSceneGame() : nullptr;
    };
    host.gameCompleted = [] { return g_pMainGame && g_pMainGame->IsComplete(); };
    host.elapsedTime = [] { return g_pMainGame ? g_pMainGame->totalElapsed : 0.0f; };
    host.hintTimer = [] { return g_fHintCharge; };
    host.previousLevelName = [](const std::string& level) { return g_LevelList.GetPreviousLevelName(level); };
    host.runningGame = [](const TGame& game) -> IRunningGame* { return game.m_pGame; };
    host.gameFloatValue = [](const TGame& game) { return game.m_fInfoValue; };
    host.gameNumberSet = [](const TGame& game) { return game.m_Numbers; };
    host.subLocationFlags = [](const TSubLocation& sub) { return std::make_pair(sub.m_bRunFlag1, sub.m_bRunFlag2); };
    host.continuingGame = [] { return CGameControlCenter::s_bContinuingGame; };
    host.switchingGame = [] { return CGameControlCenter::s_bSwitchingGame; };
}

// ---- progress ----

void CGameControlCenter::SaveGameProgress(int mode) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile || !g_pCurrentSubLocation || !g_pPhaseGameDesc) return;
    if (g_pMainGame) {
        g_pPhaseGameDesc->game_time = g_pMainGame->GetElapsedSeconds();
        if (g_pLoadedLocation)
            if (TPlayerBlockDesc* block = g_pLoadedLocation->FindPlayerBlock(g_nCurrentPlayer))
                block->game_time = g_pMainGame->GetRemainingTime();
    }
    // The description must be filled before StoreGameRecord: the gameFloatValue and runningGame
    // hooks read these two members from it. m_pGame becomes null when no main game runs.
    g_pPhaseGameDesc->m_fInfoValue = g_fHintCharge;
    g_pPhaseGameDesc->m_pGame = g_pMainGame;
    StoreGameRecord(profile, g_pLoadedLocation, g_pCurrentSubLocation, g_pPhaseGameDesc, mode != 0);
}

// ---- game sounds ----

void CGameControlCenter::PlayGameFinishedSound() {
    // A finish sound still playing is left to end instead of being started a second time.
    if (!SoundNamePlaying(kGameFinishedSound)) PlaySoundOnce(kGameFinishedSound);
}

void CGameControlCenter::PlayObjectFoundSound() {
    // The order of the checks matters: "no_system_sound" silences everything, and "one_sound_play"
    // decides before the additional game's type is looked at.
    if (MainGameParamSet("no_system_sound")) return;
    if (MainGameParamSet("one_sound_play")) {
        if (!SoundNamePlaying(kObjectFoundSound)) PlaySoundOnce(kObjectFoundSound);
        return;
    }
    const TGame* addly = g_pAdditionalGame ? g_pAdditionalGame->GetDescription() : nullptr;
    if (addly && addly->game_type == kMatch3FromHiddenType) return;  // the board answers for itself
    PlaySoundOnce(kObjectFoundSound);
}

// ---- menu dialog pause ----

void CGameControlCenter::PauseForMenuDialog() {
    if (Engine* engine = GetCoreEngine()) engine->Timer_Pause(kGameTimer);
    GetSoundManager().PauseAll();
}

void CGameControlCenter::ResumeAfterMenuDialog() {
    // Both dialogs share one pause, so closing one while the other is still enabled must not
    // restart the timer and the sounds.
    if (LayoutDialogShown("setting_dialog") || LayoutDialogShown("exit_dialog")) return;
    if (Engine* engine = GetCoreEngine()) engine->Timer_Resume(kGameTimer);
    SoundManager& sounds = GetSoundManager();
    sounds.ResumeAll(false);
    if (g_pMainGame && g_pMainGame->IsHiddenObjectMode() && MainGameParamSet("special_vo"))
        sounds.SetGroupVolume(SoundGroupVoice, static_cast<float>(sounds.GetGroupVolume(SoundGroupVoice)));
}

// ---- background sounds of the running game ----

void CGameControlCenter::StopGameBackSounds() {
    ResetGameBackSoundCycle();
    // With no game set, UpdateGameBackSounds returns at once; -1 means that no sound is chosen.
    m_pLastMusicGame = nullptr;
    m_nMusicState = -1;
}

void CGameControlCenter::UpdateGameBackSounds(float dt) {
    if (!m_pLastMusicGame) return;
    GameBackSoundCycle& cycle = BackSoundCycle().values;
    // The value before the step is kept so that the start below happens only in the update where
    // the timer crosses zero.
    const float before = cycle.timer;
    cycle.timer -= dt;
    std::vector<CSoundRef>& refs = BackSoundRefsFor(*m_pLastMusicGame);
    // In this mode the timer and the choice are not used: each sound is advanced on its own and
    // started again once it is neither started nor playing. While the game is blocked, none is
    // advanced or started.
    if (m_pLastMusicGame->SoundsBack.play_all) {
        if (IsGameBlocked()) return;
        for (CSoundRef& ref : refs) {
            PlaySoundRef(ref, dt);
            if (!ref.started && !ref.IsPlaying()) ref.Start();
        }
        return;
    }
    // The sign is tested before the cast, since -1 as size_t would become a huge number.
    const bool chosen = m_nMusicState >= 0 && static_cast<size_t>(m_nMusicState) < refs.size();
    if (cycle.playing) {
        if (!chosen) {
            cycle.playing = false;
            return;
        }
        CSoundRef& ref = refs[static_cast<size_t>(m_nMusicState)];
        PlaySoundRef(ref, dt);
        // Clearing the choice makes the next update draw a new sound and a new wait.
        if (!ref.started && !ref.IsPlaying()) {
            cycle.playing = false;
            m_nMusicState = -1;
        }
        return;
    }
    // With 0.01 s left and dt 0.016, before is 0.01 and the timer becomes -0.006, so the sound
    // starts. The timer goes on falling while it plays, which does no harm because a new draw
    // overwrites it.
    if (before >= 0 && cycle.timer < 0 && chosen) {
        refs[static_cast<size_t>(m_nMusicState)].Start();
        cycle.playing = true;
    }
    // Reached on the first update and after each finished sound. The wait is drawn now and the
    // sound starts only when it runs out; with four sounds the index is drawn between 0 and 3.
    if (!chosen && !refs.empty()) {
        const TSoundArray& sounds = m_pLastMusicGame->SoundsBack;
        cycle.timer = EngineRandomFloat(sounds.min_limit_time, sounds.max_limit_time);
        m_nMusicState = EngineRandomInt(0, static_cast<int>(refs.size()) - 1);
    }
}

// ---- looping sounds kept by the saved game ----

void CGameControlCenter::StartSavedLoopSounds() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    ISoundService* sounds = ProgressSounds();
    if (!profile || !sounds) return;
    // The entry is taken by reference so that the new channel is stored in the map. Entries that
    // already hold a channel are skipped, so a repeated call does not start a loop twice.
    for (auto& [name, channel] : profile->GetActiveSaveLocation().m_mapProfileSounds)
        if (!channel) channel = sounds->Play(name, true, name.c_str());
}

void CGameControlCenter::StopSavedLoopSounds() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    auto& loops = profile->GetActiveSaveLocation().m_mapProfileSounds;
    if (ISoundService* sounds = ProgressSounds())
        for (auto& [name, channel] : loops)
            if (channel) sounds->FadeOutAndStop(channel.get());
    // The names go as well as the channels, even without a sound service, so StartSavedLoopSounds
    // finds nothing to restart until new entries are added. Release calls this before it saves, so
    // that save holds no loops.
    loops.clear();
}
