// The control centre's game-screen lookups: the world object whose state transition blocks the
// game, the blocking query, and whether the mini-game information panels are up.
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "gui/BaseGui.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"

namespace {

bool ControlActive(const char* name) {
    CBaseGui* control = FindGuiObject(name);
    return control && control->IsEnabled();
}

}  // namespace

void CGameControlCenter::SetMiniWindowObject(CWorldObject* object, bool on) {
    if (!object) return;
    const THidingObjectDesc* desc = object->GetDescription();
    if (desc && desc->skip_trans_blocking) return;
    if (on)
        m_pBlockingObject = object;
    else if (m_pBlockingObject == object)
        m_pBlockingObject = nullptr;
}

bool CGameControlCenter::HasBlockingObject() { return m_pBlockingObject != nullptr; }

bool CGameControlCenter::IsGameBlocked() {
    if (BlockingMoviePlaying()) return true;
    if (!m_pBlockingObject) return false;
    auto* player = dynamic_cast<CMoviePlayer*>(m_pBlockingObject->movie);
    return player && player->blockScene && !player->IsFinished();
}

bool CGameControlCenter::IsMiniGameInfoShown() {
    if (!g_pRightMenu) return false;
    return ControlActive("MiniGameInfo") || ControlActive("MiniGameReset");
}
