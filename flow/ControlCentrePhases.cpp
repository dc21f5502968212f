// The phases around a main game: the phase list built from the game's "game_behavior" and pruned
// for a resumed game, and the runner that opens each phase's dialog, moves on when it closes and
// decides at the end of the list whether the game is over.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "data/Vocabulary.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "flow/ScreenHandlerHooks.h"
#include "flow/TutorialPlayHooks.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObjectRegistry.h"

namespace {
enum PhaseNumber {
    kPhaseDialogBefore = 0,
    kPhaseComics = 1,
    kPhaseComicsGlobal = 2,
    kPhaseGlobalMap = 3,
    kPhaseGame = 4,
    kPhaseDialogAfter = 5,
    kPhaseDialogAfterGlobal = 6,
};
constexpr int kPhaseStatePlaying = 2;
constexpr int kPhaseStateSwitchAfterMap = 3;
constexpr int kPhaseStateGameOver = 6;
constexpr int kPhaseObjectActionType = 18;
constexpr int kPhaseHelpLayout = 2;
constexpr int kPhaseMapLayout = 2;
constexpr int kPhaseHintLayout = 2;

TSaveLocation* PhaseSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

std::string PhaseLocationName() { return g_pLoadedLocation ? g_pLoadedLocation->TechName : std::string(); }

const TPlayerBlockDesc* PhasePlayerBlock() {
    return g_pLoadedLocation ? g_pLoadedLocation->FindPlayerBlock(g_nCurrentPlayer) : nullptr;
}

// The game's "dialog_before" is recorded as shown under the location name.
bool DialogBeforeShown(int game) {
    TSaveLocation* save = PhaseSaveLocation();
    if (!save) return false;
    auto level = save->m_mapPlayedPhases.find(PhaseLocationName());
    if (level == save->m_mapPlayedPhases.end()) return false;
    auto entry = level->second.find(game);
    return entry != level->second.end() && entry->second.count(kPhaseDialogBefore) != 0;
}

// A location without its global-map dialog never reaches a game through ResetMainGame: say so
// once per location and dialog.
void LogMissingGlobalMapOnce(const char* dialog) {
    static std::set<std::string> reported;
    const std::string location = PhaseLocationName();
    if (reported.insert(location + "|" + dialog).second)
        CoreLog("location %s: no \"%s\"; the global-map phase ends at once", location.c_str(), dialog);
}

// The hint message of the game screen stops being drawn by the interface and updated while a
// before-game conversation runs (its manual render and manual update flags), and is freed again
// when the game phase starts.
void BlockHintMessage(bool blocked) {
    if (CBaseGui* hint = GetGuiManager().GetDialog(kPhaseHintLayout, "hint_obj_dialog")) {
        hint->manualRender = blocked;
        hint->manualUpdate = blocked;
    }
}

void SetChildText(CBaseGui* dialog, const char* name, const std::string& token) {
    if (CBaseGui* control = dialog->FindChild(name, true)) control->SetText(GetLocalization().GetText(token.c_str()));
}

// The game phase: the fade from dark, the hint message freed, the started-game event of a hidden-object game, and the help
// page once per player, sub-location and game. True while the help page is shown (the phase ends
// when it closes).
bool RunGamePhaseOf(CGameControlCenter& centre) {
    if (centre.m_bPhaseFadeIn) centre.Start(true, true, false);
    BlockHintMessage(false);
    TSaveLocation* save = PhaseSaveLocation();
    if (save && g_pMainGame && g_pMainGame->IsHiddenObjectMode()) {
        const TGame* desc = g_pMainGame->GetDescription();
        const GameStateRecord* record = save->FindObjectEntry(m_nCurrentSubLocation);
        const bool started = desc && record && record->m_setGameInts.count(desc->n) != 0;
        if (started || (desc && desc->starting_default_game_n == -1)) GetEventManager().SendMessage(1, 11, kAnySender);
    }
    if (!save) return false;
    if (!save->m_setStartedGames.insert(centre.MakePhaseKey(m_nCurrentGame, kPhaseGame)).second) return false;
    CBaseGui* help = GetGuiManager().GetDialog(kPhaseHelpLayout, "help_dialog");
    auto* dialog = dynamic_cast<CXDialog*>(help);
    if (!dialog || !g_pMainGame || !g_pPhaseGameDesc) return false;
    if (g_pPhaseGameDesc->game_capiton.empty() && g_pPhaseGameDesc->game_desc.empty()) return false;
    SetChildText(help, "rich_text", g_pPhaseGameDesc->game_desc);
    SetChildText(help, "rich_text_level", g_pPhaseGameDesc->game_capiton);
    dialog->Show();
    return true;
}
}  // namespace

// ---- phase list ----

void CGameControlCenter::BuildPhaseList(TGame* game) {
    m_PhaseList.clear();
    if (g_bReplayMode) {
        m_PhaseList.push_back(kPhaseGame);
        return;
    }
    if (!game) return;
    bool gameAdded = false;
    for (const std::string& entry : game->game_behavior) {
        const int phase = GetScenePhaseIndex(entry);
        if (phase < 0) continue;
        if (phase == kPhaseGlobalMap && m_bSkipGlobalMapPhase && !gameAdded) continue;
        if (phase == kPhaseGame) gameAdded = true;
        m_PhaseList.push_back(phase);
    }
}

void CGameControlCenter::PrunePhaseList() {
    const bool dialogShown = g_pMainGame && g_pMainGame->GetDescription() &&
                             DialogBeforeShown(g_pMainGame->GetDescription()->n);
    // Removing from a vector while walking it: each removal restarts the walk from the front.
    for (;;) {
        auto it = m_PhaseList.begin();
        for (; it != m_PhaseList.end() && *it != kPhaseGame; ++it) {
            if (*it == kPhaseComics || *it == kPhaseDialogAfter) break;
            if (*it == kPhaseDialogBefore && dialogShown) break;
        }
        if (it == m_PhaseList.end() || *it == kPhaseGame) return;
        m_PhaseList.erase(it);
    }
}

// ---- phase runner ----

void CGameControlCenter::StartPhases() {
    if (m_PhaseList.empty()) {
        m_nPhase = -1;
        AdvancePhase();  // an empty list goes straight to the game-over test
        return;
    }
    m_nPhase = m_PhaseList.front();
    m_PhaseList.erase(m_PhaseList.begin());
    RunPhase();
}

void CGameControlCenter::RunPhase() {
    PlayHost& host = GetPlayHost();
    switch (m_nPhase) {
    case kPhaseDialogBefore: {
        const std::string before = g_pPhaseGameDesc ? g_pPhaseGameDesc->dialog_before : std::string();
        if (host.HasPhaseMovie(before)) {
            const std::string effect = g_pPhaseGameDesc->dialog_before_end_effect;
            m_pPhaseCutScene = host.ShowPhaseCutScene(before, effect, [this] { AdvancePhase(); });
            if (m_pPhaseCutScene) return;
        }
        if (!host.StartPhaseConversation(before, true)) break;
        BlockHintMessage(true);
        return;
    }
    case kPhaseComics:
    case kPhaseComicsGlobal: {
        const TPlayerBlockDesc* block = PhasePlayerBlock();
        if (!g_pPhaseGameDesc || (m_nPhase == kPhaseComicsGlobal && !block)) break;
        const std::vector<std::string>& pages = m_nPhase == kPhaseComics ? g_pPhaseGameDesc->comics : block->comics;
        if (!host.ShowPhaseComics(pages, g_pLocationResources)) break;
        return;
    }
    case kPhaseGlobalMap: {
        const bool afterEnd = m_bGlobalMapAfterEnd;
        // The map button of a layout without "global_map_dialog" would otherwise drop the game and
        // show nothing: the map of places is the map it opens.
        const bool places =
            g_bReplayMode || (m_bMapButtonPhase && !GetGuiManager().GetDialog(kPhaseMapLayout, "global_map_dialog"));
        const bool shown = host.ShowPhaseGlobalMap(places, afterEnd);
        if (shown && afterEnd) m_bGlobalMapOpenedAfterEnd = true;
        m_bGlobalMapAfterEnd = false;
        if (shown) return;
        if (!m_bStartingLocation)
            LogMissingGlobalMapOnce(g_bReplayMode ? "global_map_dialog_locations" : "global_map_dialog");
        break;
    }
    case kPhaseGame:
        if (RunGamePhaseOf(*this)) return;
        OnPhaseDone();
        return;
    case kPhaseDialogAfter: {
        const std::string after = g_pPhaseGameDesc ? g_pPhaseGameDesc->dialog_after : std::string();
        if (host.StartPhaseConversation(after, false)) return;
        break;
    }
    case kPhaseDialogAfterGlobal:
        m_bGlobalMapAfterEnd = true;
        break;
    default:
        break;
    }
    AdvancePhase();
}

void CGameControlCenter::AdvancePhase() {
    if (!m_PhaseList.empty()) {
        if (m_nPhase == kPhaseDialogBefore) {
            bool seen = false;
            if (m_pPhaseCutScene) {
                GetPlayHost().DropPhaseCutScene(m_pPhaseCutScene);
                m_pPhaseCutScene = nullptr;
                seen = true;
            } else {
                seen = GetPlayHost().PhaseConversationFinished();
            }
            TSaveLocation* save = PhaseSaveLocation();
            if (seen && save && g_pPhaseGameDesc)
                save->m_mapPlayedPhases[PhaseLocationName()][g_pPhaseGameDesc->n].insert(kPhaseDialogBefore);
        }
        m_nPhase = m_PhaseList.front();
        m_PhaseList.erase(m_PhaseList.begin());
        RunPhase();
        return;
    }
    if (!g_pMainGame) return;
    const TGame* desc = g_pMainGame->GetDescription();
    const bool typeEighteen = desc && desc->game_type == kPhaseObjectActionType;
    const bool over = (g_pMainGame->IsFinished() && !typeEighteen) || m_bGameDone;
    if (over && m_nPlayState != kPhaseStateSwitchAfterMap) {
        m_nPlayState = kPhaseStateGameOver;
        m_bGameDone = false;
    }
}

void CGameControlCenter::OnPhaseDone() {
    if (m_nPhase == kPhaseDialogAfterGlobal) {
        AdvancePhase();
        return;
    }
    PauseRequested() = false;
    if (m_nPlayState != kPhaseStateSwitchAfterMap) m_nPlayState = kPhaseStatePlaying;
}

void CGameControlCenter::OnHelpDialog(CBaseGui*) { OnPhaseDone(); }

void CGameControlCenter::ResetMainGame() {
    // The games stacked on the main game are played over it and listed in its record: they close
    // before it goes, while the toolbar and the mini window still find the game they belong to.
    CloseAdditionalGamesForPlay();
    // The tutorial's message belongs to the game that goes: it does not stand over what follows.
    StopTutorialOfDroppedGame();
    if (g_pMainGame) GetWorldObjectRegistry().RemoveGame(g_pMainGame);
    m_nCurrentSubLocation = -1;
    m_nCurrentGame = -1;
    if (g_pMainGame) ForgetGame(g_pMainGame);
    g_pMainGame = nullptr;
    m_nPlayState = 0;
    m_PhaseList.insert(m_PhaseList.begin(), kPhaseGame);
    m_nPhase = kPhaseGlobalMap;
    RunPhase();
}
