// The control centre's operations that later work builds: each logs its name the first time it is
// called and gives the neutral answer (nothing, false, 0, null, an empty text).
#include <set>
#include <string>

#include "core/CoreLog.h"
#include "flow/GameControlCenter.h"

namespace {
void PendingControlCentreCall(const char* name) {
    static std::set<std::string> logged;
    if (logged.insert(name).second) CoreLog("CGameControlCenter::%s is not built yet", name);
}
}  // namespace

void DestroyLocationMovies() { PendingControlCentreCall("DestroyAllMovies"); }

void CGameControlCenter::HandleExitClick() { PendingControlCentreCall("HandleExitClick"); }
void CGameControlCenter::UpdateMovieZoom() { PendingControlCentreCall("UpdateMovieZoom"); }
void CGameControlCenter::StartLocationBackMusic() { PendingControlCentreCall("StartLocationBackMusic"); }
int CGameControlCenter::CountGlobalObjectFound() {
    PendingControlCentreCall("CountGlobalObjectFound");
    return 0;
}
void CGameControlCenter::DrawGlobalObjectFindList() { PendingControlCentreCall("DrawGlobalObjectFindList"); }
bool CGameControlCenter::IsLastGameCheck() {
    PendingControlCentreCall("IsLastGameCheck");
    return false;
}
void CGameControlCenter::RecordLocationVisit() { PendingControlCentreCall("RecordLocationVisit"); }
void CGameControlCenter::ResolveGameSprites(TGame*) { PendingControlCentreCall("ResolveGameSprites"); }
void CGameControlCenter::SetSubLocationGameValue(int, int) { PendingControlCentreCall("SetSubLocationGameValue"); }
bool CGameControlCenter::IsGlobalObjectUsable(const std::string&) {
    PendingControlCentreCall("IsGlobalObjectUsable");
    return false;
}
void CGameControlCenter::RefreshPuzzleToolbar() { PendingControlCentreCall("RefreshPuzzleToolbar"); }
bool CGameControlCenter::HasExtraInGame() {
    PendingControlCentreCall("HasExtraInGame");
    return false;
}
void CGameControlCenter::PruneLocationItems() { PendingControlCentreCall("PruneLocationItems"); }
void CGameControlCenter::StorePlayedGamesText() { PendingControlCentreCall("StorePlayedGamesText"); }
void CGameControlCenter::RestartGame() { PendingControlCentreCall("RestartGame"); }
