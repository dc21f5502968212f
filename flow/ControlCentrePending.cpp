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

void CGameControlCenter::RenderMiniWindows() { PendingControlCentreCall("RenderMiniWindows"); }
void CGameControlCenter::OnSkipMiniGame(CBaseGui*) { PendingControlCentreCall("OnSkipMiniGame"); }
void CGameControlCenter::OnSkipButtonClick(CBaseGui*) { PendingControlCentreCall("OnSkipButtonClick"); }
void CGameControlCenter::OnSwitchHelperGameButton(CBaseGui*) { PendingControlCentreCall("OnSwitchHelperGameButton"); }
void CGameControlCenter::DumpGameList() { PendingControlCentreCall("DumpGameList"); }
void CGameControlCenter::RenderHintButtonOverlay(CBaseGui*) { PendingControlCentreCall("RenderHintButtonOverlay"); }
void CGameControlCenter::MakeHintReady() { PendingControlCentreCall("MakeHintReady"); }
void CGameControlCenter::StartSkipParticle() { PendingControlCentreCall("StartSkipParticle"); }
void CGameControlCenter::StartEarthquake() { PendingControlCentreCall("StartEarthquake"); }
void CGameControlCenter::UpdateEarthquake(float) { PendingControlCentreCall("UpdateEarthquake"); }
void CGameControlCenter::UpdateHintAbility(float) { PendingControlCentreCall("UpdateHintAbility"); }
void CGameControlCenter::UpdateAdditionalGameCompletion(float) {
    PendingControlCentreCall("UpdateAdditionalGameCompletion");
}
void CGameControlCenter::UpdateAddlyGameEndedState(float) { PendingControlCentreCall("UpdateAddlyGameEndedState"); }
bool CGameControlCenter::IsInCloseByClickArea(CBaseGame*) {
    PendingControlCentreCall("IsInCloseByClickArea");
    return false;
}
