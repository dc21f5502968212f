// Snapshots of the running parallel games: the texts each game gives of itself are copied into the
// saved state of the current sub-location under the game's number.
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/BaseGame.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"

namespace {
// The seventh, else the first, else the third of a game's self-description's eight texts (which
// are m_srText1 to m_srText8).
const std::string& SnapshotMainText(const GameStateRecord& r) {
    if (!r.m_srText7.empty()) return r.m_srText7;
    if (!r.m_srText1.empty()) return r.m_srText1;
    return r.m_srText3;
}

// Five texts of one running game under its number; the first two empty for the blanked number.
void StoreGameTexts(CBaseGame& game, GameStateRecord& state, int blank) {
    const TGame* desc = game.GetDescription();
    if (!desc) return;
    GameStateRecord a, b;
    game.SetDescriptionFields(a);
    game.SaveIfAllowed(b);
    const int n = desc->n;
    const bool blanked = n == blank;
    state.m_mapTexts1[n] = blanked ? std::string() : SnapshotMainText(a);
    state.m_mapTexts2[n] = blanked ? std::string() : SnapshotMainText(b);
    state.m_mapTexts3[n] = a.m_srText4;
    state.m_mapTexts4[n] = a.m_srText5;
    state.m_mapTexts5[n] = a.m_srText6;
}
}  // namespace

void CGameControlCenter::StoreRunningGameTexts(int blank) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile || !g_pMainGameDesc) return;
    GameStateRecord* state = profile->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation);
    if (!state) return;
    for (TGame* parallel : g_pMainGameDesc->m_AddlyGames)
        if (parallel && parallel->m_pGame) {
            StoreGameTexts(*parallel->m_pGame, *state, blank);
            if (CBaseGame* own = parallel->m_pGame->OwnAdditionalGame()) StoreGameTexts(*own, *state, blank);
        }
}

void CGameControlCenter::SaveAfterObjectChange() {
    StoreRunningGameTexts(-1);
    StoreGlobalObjectFindCounts();
    SaveGameProgress(0);
}
