// Leaving a location: every running activity is brought to a clean end (scene effects, movies,
// flights, an open additional game), the state is saved when it is consistent, and then the games,
// the location's resources and everything set-up made are released.
#include <string>
#include <utility>
#include <vector>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/LocationRecords.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/LocationLoading.h"
#include "flow/LocationLookupsMovies.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/PickupDisplay.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/AnimationManager.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
// The settling loop and the inventory flights stop after this many passes, with a log line.
constexpr int kReleaseMaxSettlePasses = 64;
constexpr int kReleaseMaxArrivals = 256;
constexpr int kReleaseGameEventChannel = 1;
constexpr int kReleaseMovieEvent = 24;
constexpr int kReleaseGlobalMapPhase = 3;
constexpr int kReleasePlaying = 2;
constexpr int kReleaseSwitchAfterMap = 3;

TSaveLocation* ReleaseSave() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

void ReleaseOnMovieEvent24(EventSender, uintptr_t data) {
    auto* centre = reinterpret_cast<CGameControlCenter*>(data);
    centre->m_bSettleAgain = true;
    centre->OnMovieEvent24();
}

void DestroyReleaseEmitter(int& emitter) {
    if (IParticleService* particles = GetMediaServices().particles; particles && emitter != -1)
        particles->DestroyEmitter(emitter);
    emitter = -1;
}

void ReleaseAnimationOf(int& animation) {
    if (IAnimationService* animations = GetMediaServices().animations; animations && animation != -1)
        animations->ReleaseAnimation(animation, true);
    animation = -1;
}

// Every open dialog closes at once, topmost first.
void CloseOpenDialogsAtOnce() {
    CGuiManager& gui = GetGuiManager();
    for (size_t left = gui.ModalList().size(); left > 0; --left) {
        CBaseGui* top = gui.GetTopmostDialog();
        if (!top) return;
        if (auto* dialog = dynamic_cast<CXDialog*>(top)) {
            dialog->Close(0);
            dialog->dialogState = CXDialog::Closed;
        }
        gui.RemoveModalDialog(top);
    }
}

// The main game's objects flying into the inventory all arrive; false when the bound stopped them.
bool LandInventoryFlights(CBaseGame& game) {
    for (int i = 0; i < kReleaseMaxArrivals && game.HasFlightsToInventory(); ++i) game.FinishInventoryFlights();
    if (!game.HasFlightsToInventory()) return true;
    CoreLog("Release: objects still fly to the inventory after %d arrivals; leaving them", kReleaseMaxArrivals);
    return false;
}

CBaseGame* ReleaseTopAdditionalGame() {
    if (!g_pMainGameDesc) return g_pAdditionalGame;
    for (auto it = g_pMainGameDesc->m_AddlyGames.rbegin(); it != g_pMainGameDesc->m_AddlyGames.rend(); ++it)
        if (*it && (*it)->m_pGame) return (*it)->m_pGame;
    return g_pAdditionalGame;
}

std::string ReleaseTriggerName(const TGame& desc) { return desc.id.empty() ? std::to_string(desc.n) : desc.id; }
}  // namespace

void CGameControlCenter::StopSavingIfInconsistent(bool keepSaving) {
    const auto stop = [this](std::string reason) {
        if (g_bSavingEnabled && m_sSaveSkipReason.empty()) m_sSaveSkipReason = std::move(reason);
        g_bSavingEnabled = false;
    };
    if (!keepSaving && m_pBlockingObject) stop("a world object's transition blocks the game");
    if (const CMoviePlayer* movie = keepSaving ? nullptr : FindInterruptingMovie())
        stop("the movie \"" + movie->name + "\" plays");
    if (GetPlayHost().SaveBlockingDialogClosing()) stop("a listed dialog is closing");
    // A cut scene played out, skipped or closed since it was shown no longer holds the save back.
    if (m_pPhaseCutScene) {
        if (GetPlayHost().CutSceneRunning(m_pPhaseCutScene)) stop("a cut-scene runs");
        m_pPhaseCutScene = nullptr;
    }
}

void CGameControlCenter::SettleGamesForRelease(bool keepSaving) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (int pass = 0;; ++pass) {
        if (pass == kReleaseMaxSettlePasses) {
            CoreLog("Release: the location did not settle after %d passes; releasing it as it is",
                    kReleaseMaxSettlePasses);
            return;
        }
        Update(0);
        StopSavingIfInconsistent(keepSaving);
        if (m_bSettleAgain) {
            m_bSettleAgain = false;
            continue;
        }
        const bool movieStopped = GetMovieManager().StopAllMovies();
        const bool pending = registry.FinishWaitingObjects();
        if (g_pMainGame) {
            g_pMainGame->FinishAllFlights();
            g_pMainGame->PutAwayHeldObject();
            if (g_pMainGame->HasFlightsToInventory()) {
                LandInventoryFlights(*g_pMainGame);
                continue;
            }
        }
        // An event 24 sent during this pass asks for one more.
        if (!movieStopped && !pending && !m_bSettleAgain) return;
    }
}

void CGameControlCenter::CompleteEndedGamesForRelease() {
    constexpr int kEndedState = 5;
    // The player's last move shows at once: the cross-fades of the top game's objects end, and one
    // settling update lets the game see its end.
    if (CBaseGame* top = ReleaseTopAdditionalGame()) {
        for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(top))
            if (object) object->ClearPendingSwap();
        Update(0);
    }
    // Each pass announces or closes one game; a game below may have ended too.
    for (int pass = 0; pass < kReleaseMaxSettlePasses && g_pMainGameDesc; ++pass) {
        if (m_nPlayState == kEndedState) {
            // The announced game's window closes now: no wait, no fade; nothing queued starts.
            CBaseGame* ended = m_pMiniWindowGame;
            g_fMiniWindowDelay = 0;
            m_fGameEndWait = 0;
            m_bQueuedStart = false;
            if (ended) {
                ended->alpha = 0;
                ended->alphaOverride = -1.0f;
            }
            UpdateAddlyGameEndedState(0);
            if (m_nPlayState == kEndedState) return;  // a conversation holds it
            continue;
        }
        if (m_nPlayState != kReleasePlaying && m_nPlayState != kReleaseSwitchAfterMap) return;
        TGame* top = g_pMainGameDesc->m_AddlyGames.empty() ? nullptr : g_pMainGameDesc->m_AddlyGames.back();
        CBaseGame* game = top ? top->m_pGame : nullptr;
        if (!game || !AddlyGameCountsAsFinished(*top, game)) return;
        // The win has been shown long enough.
        if (game->winTime < top->time_win) game->winTime = top->time_win;
        if (!CompleteAdditionalGame(*top, true, 0)) return;
    }
}

void CGameControlCenter::FinishAdditionalGameForRelease() {
    CBaseGame* addly = ReleaseTopAdditionalGame();
    if (!addly || g_bReplayMode || (m_nPlayState != kReleasePlaying && m_nPlayState != kReleaseSwitchAfterMap)) return;
    TGame* desc = addly->GetDescription();
    if (!desc) return;
    constexpr int kRunning = 1, kObjectActionType = 18, kMorphType = 1000;
    const int state = GetGameState(desc->n);
    const bool running = state == kRunning && desc->game_type != kObjectActionType && desc->game_type != kMorphType;
    if (running || GameHasActiveObjects(desc->n, m_nCurrentSubLocation)) return;
    if (state != 0) {
        if (addly->IsMiniGame() && desc->id.empty())
            GetEventManager().SendMessage(kReleaseGameEventChannel, addly->HasParentMiniGame() ? 19 : 18, kAnySender);
        // The closed game's number goes with the event (the unlockable mini-game waits for its own).
        GetEventManager().PushMessageParam(std::to_string(desc->n));
        GetEventManager().SendMessage(kReleaseGameEventChannel, 20, kAnySender);
    }
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (CBaseGame* game : {addly, addly->linkedGame}) {
        const TGame* gameDesc = game ? game->GetDescription() : nullptr;
        if (!gameDesc) continue;
        registry.FireTrigger(8, ReleaseTriggerName(*gameDesc), "");
        registry.FireTrigger(9, ReleaseTriggerName(*gameDesc), "");
    }
    // The finish deletes the game: what the main game is told is read before.
    const TGame* partner = addly->linkedGame ? addly->linkedGame->GetDescription() : nullptr;
    const int finished = partner && addly->partnerFlag ? partner->n : desc->n;
    ShowGameRewardDialog(desc, true);
    FinishAdditionalGame();
    if (g_pMainGame) g_pMainGame->ApplyObjectKey(finished);
    StoreRunningGameTexts(desc->n);
}

void CGameControlCenter::ShowButtonsHiddenByAdditionalGame() {
    CBaseGame* top = ReleaseTopAdditionalGame();
    if (!top) return;
    const std::string list = top->GetParam("on_open_hide_button");
    size_t start = 0;
    while (start <= list.size() && !list.empty()) {
        const size_t end = list.find('|', start);
        const std::string name = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty()) {
            // The control comes back as it stands: a tween still queued on it (a fade that hid it)
            // would take it away again.
            if (CBaseGui* control = GetGuiManager().FindControl(GetGuiManager().currentLayer, name.c_str())) {
                control->SetVisible(true);
                control->StopAllTweens(false);
            }
            // The objects are shown and take the player's input again, as the window's own close
            // gives them back.
            for (CBaseGame* game : {g_pAdditionalGame, g_pMainGame, top}) {
                std::vector<CWorldObject*> objects;
                if (!game || !GetWorldObjectRegistry().CollectObjectsNamed(name, game, objects)) continue;
                for (CWorldObject* object : objects) {
                    object->SetVisible(true);
                    object->SetEnabled(true);
                }
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void CGameControlCenter::Release() {
    PlayHost& host = GetPlayHost();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The scene effects end; the save trace notes the release.
    const std::vector<std::pair<std::string, int>> effects = std::move(m_ActiveSceneEffects);
    m_ActiveSceneEffects.clear();
    for (const auto& [name, game] : effects) GetSceneEffectManager().DeactivateEffect(name);
    GetProfileQueries().WriteSaveTrace("CGameControlCenter::Release");
    // The save decision.
    bool keepSaving = false;
    if (g_pMainGame) {
        g_pMainGame->OnLeaveLocation();
        const TGame* desc = g_pMainGame->GetDescription();
        constexpr int kLocationGameType = 0, kTemplateGameType = 2000;
        keepSaving = desc && desc->sub_game && (desc->game_type == kLocationGameType || desc->game_type == kTemplateGameType);
    }
    StopSavingIfInconsistent(keepSaving);
    // Everything running comes to an end.
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    GetEventManager().AddListener(kReleaseGameEventChannel, kReleaseMovieEvent, kAnySender, self, ReleaseOnMovieEvent24,
                                  true);
    CloseOpenDialogsAtOnce();
    SettleGamesForRelease(keepSaving);
    // What the player finished is recorded as its own close records it.
    if (!g_bReplayMode) CompleteEndedGamesForRelease();
    FinishAdditionalGameForRelease();
    FinishPendingFlights();
    constexpr int kMorphType = 1000;
    if (m_pMiniWindowGame && m_pMiniWindowGame->GetDescription() &&
        m_pMiniWindowGame->GetDescription()->game_type == kMorphType)
        CloseMiniWindow(true, true);  // closed as finished
    // The important back music is kept in the saved game, so the next start goes on with it.
    GetSoundManager().SaveImportantBackMusic();
    // The looping sounds the location's movies started stop with the location.
    StopSavedLoopSounds();
    ShowMiniWindowInterface(false);
    m_pBackMusicOverride = nullptr;
    StopGameBackSounds();  // the cycle belongs to a game of this location
    DestroyReleaseEmitter(g_nScaleParticle);
    GetAnimationManager().SetLocationReleasing(true);
    // The saved game keeps the active player; a won main game hands over its reward first.
    if (TSaveLocation* save = ReleaseSave()) {
        save->m_nActivePart = g_nCurrentPlayer;
        if (g_pMainGame && g_pMainGame->IsComplete()) {
            OnRewardDialogAccepted(nullptr);
            if (GameStateRecord* record = save->FindObjectEntry(m_nCurrentSubLocation)) record->m_bFlagA = false;
            g_pMainGame->SetElapsed(g_pMainGame->GetRemainingTime());
        } else {
            host.ClearAchievementPopups();
        }
    }
    // The buttons an additional game hid come back, the top additional game and the running games' texts are stored.
    ShowButtonsHiddenByAdditionalGame();
    if (CBaseGame* addly = ReleaseTopAdditionalGame()) addly->OnLocationRelease();
    StoreRunningGameTexts(-1);
    // The save, when nothing interrupted makes it inconsistent.
    if (!g_bSavingEnabled)
        CoreLog("Release: the location is left while %s; the game stays as last saved, not saved again half way "
                "through it",
                m_sSaveSkipReason.empty() ? "saving is switched off" : m_sSaveSkipReason.c_str());
    m_sSaveSkipReason.clear();
    if (g_bSavingEnabled) {
        if (m_nPhase == kReleaseGlobalMapPhase) {
            if (auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile()))
                profile->SaveOrLoadGame(false);
            else if (SaveLocationOwner* owner = GetProfileQueries().CurrentProfile())
                owner->SaveGame();
        } else {
            SaveGameProgress(0);
        }
    }
    // The games and the location's resources.
    if (g_pMainGame) g_pMainGame->RunPendingDeletions();
    if (GetLocationLoadHooks().clearLoadingBackground) GetLocationLoadHooks().clearLoadingBackground();
    ReleaseGames();
    // A global object still waiting in the pickup display names a description of this location.
    PendingGlobalObject() = nullptr;
    delete g_pLocationResources;
    g_pLocationResources = nullptr;
    // What set-up made.
    registry.ReleaseLocationData();
    ReleaseAnimationOf(g_nHintAnim);
    DestroyReleaseEmitter(m_nNotebookParticle);
    if (m_NotepadIndicator.button) m_NotepadIndicator.button->SetUserCallback(nullptr);
    m_NotepadIndicator.Clear();
    for (int* emitter : {&m_nMenuParticle, &m_nHintActiveParticle, &m_nHintInactiveParticle, &m_nSkipLoadingParticle})
        DestroyReleaseEmitter(*emitter);
    ReleaseCachedSprites();
    host.DestroyCrucible();
    GetAnimationManager().SetLocationReleasing(false);
    m_GlobalObjectFind.clear();
    host.ReleaseRenderTarget(m_pMiniFrameTarget);
    m_pMiniFrameTarget = nullptr;
    GetEventManager().RemoveListener(kReleaseGameEventChannel, kReleaseMovieEvent, kAnySender, self,
                                     ReleaseOnMovieEvent24);
    // The controller is no longer the current one.
    if (g_pGameControlCenter == this) g_pGameControlCenter = nullptr;
    m_pStage = nullptr;
    // The cached controls belong to the location's interface, which goes with the scene.
    ClearGuiObjectCache();
    g_pCloseMiniWindowBtn = nullptr;
}
