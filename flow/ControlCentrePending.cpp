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

void CGameControlCenter::Release() { PendingControlCentreCall("Release"); }
void CGameControlCenter::HandleExitClick() { PendingControlCentreCall("HandleExitClick"); }
void CGameControlCenter::RenderMiniWindows() { PendingControlCentreCall("RenderMiniWindows"); }
void CGameControlCenter::OnSkipMiniGame(CBaseGui*) { PendingControlCentreCall("OnSkipMiniGame"); }
void CGameControlCenter::OnSkipButtonClick(CBaseGui*) { PendingControlCentreCall("OnSkipButtonClick"); }
void CGameControlCenter::OnSwitchHelperGameButton(CBaseGui*) { PendingControlCentreCall("OnSwitchHelperGameButton"); }
void CGameControlCenter::UpdateMovieZoom() { PendingControlCentreCall("UpdateMovieZoom"); }
void CGameControlCenter::DumpGameList() { PendingControlCentreCall("DumpGameList"); }
void CGameControlCenter::RenderHintButtonOverlay(CBaseGui*) { PendingControlCentreCall("RenderHintButtonOverlay"); }
void CGameControlCenter::MakeHintReady() { PendingControlCentreCall("MakeHintReady"); }
void CGameControlCenter::UseHint(int) { PendingControlCentreCall("UseHint"); }
void CGameControlCenter::OnHintButton(CBaseGui*) { PendingControlCentreCall("OnHintButton"); }
void CGameControlCenter::OnHintButtonDisabledHover(CBaseGui*) { PendingControlCentreCall("OnHintButtonDisabledHover"); }
void CGameControlCenter::OnSkipButtonDisabledHover(CBaseGui*) { PendingControlCentreCall("OnSkipButtonDisabledHover"); }
void CGameControlCenter::StartSkipParticle() { PendingControlCentreCall("StartSkipParticle"); }
void CGameControlCenter::StartLocationBackMusic() { PendingControlCentreCall("StartLocationBackMusic"); }
void CGameControlCenter::ApplyDifficulty(int) { PendingControlCentreCall("ApplyDifficulty"); }
void CGameControlCenter::OnDifficultyPreset(int) { PendingControlCentreCall("OnDifficultyPreset"); }
void CGameControlCenter::OnDifficultyOk(CBaseGui*) { PendingControlCentreCall("OnDifficultyOk"); }
void CGameControlCenter::OnChangeDifficultyButton(CBaseGui*) { PendingControlCentreCall("OnChangeDifficultyButton"); }
void CGameControlCenter::OnCustomDifficultyButton(CBaseGui*) { PendingControlCentreCall("OnCustomDifficultyButton"); }
void CGameControlCenter::OnCustomDifficultyAccepted(CBaseGui*) {
    PendingControlCentreCall("OnCustomDifficultyAccepted");
}
void CGameControlCenter::OnMiniGameDifficultyButton(CBaseGui*) {
    PendingControlCentreCall("OnMiniGameDifficultyButton");
}
void CGameControlCenter::ShowGameInfoDialog(CBaseGui*) { PendingControlCentreCall("ShowGameInfoDialog"); }
void CGameControlCenter::ShowGameInfo() { PendingControlCentreCall("ShowGameInfo"); }
void CGameControlCenter::SetMiniGameDifficulty(int, bool) { PendingControlCentreCall("SetMiniGameDifficulty"); }
void CGameControlCenter::RestoreMiniGameDifficulty(bool) { PendingControlCentreCall("RestoreMiniGameDifficulty"); }
void CGameControlCenter::ShowMiniGameCornerButtons(bool, bool) {
    PendingControlCentreCall("ShowMiniGameCornerButtons");
}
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
void CGameControlCenter::StartEarthquake() { PendingControlCentreCall("StartEarthquake"); }
void CGameControlCenter::UpdateEarthquake(float) { PendingControlCentreCall("UpdateEarthquake"); }
void CGameControlCenter::OnHelpDialogClosed() { PendingControlCentreCall("OnHelpDialogClosed"); }
void CGameControlCenter::OnNotepadOpening() { PendingControlCentreCall("OnNotepadOpening"); }
void CGameControlCenter::ToggleNotepadIndicator() { PendingControlCentreCall("ToggleNotepadIndicator"); }
void CGameControlCenter::ResetNotepadIndicator() { PendingControlCentreCall("ResetNotepadIndicator"); }
void CGameControlCenter::UpdateNotepadIndicator(float) { PendingControlCentreCall("UpdateNotepadIndicator"); }
void CGameControlCenter::OnCrucibleButton(CBaseGui*) { PendingControlCentreCall("OnCrucibleButton"); }
void CGameControlCenter::OnPauseButton(CBaseGui*) { PendingControlCentreCall("OnPauseButton"); }
void CGameControlCenter::OnMiniGameReset(CBaseGui*) { PendingControlCentreCall("OnMiniGameReset"); }
void CGameControlCenter::OnMovieEvent24() { PendingControlCentreCall("OnMovieEvent24"); }
void CGameControlCenter::OnMenuButton(CBaseGui*) { PendingControlCentreCall("OnMenuButton"); }
void CGameControlCenter::OnMenuSettings(CBaseGui*) { PendingControlCentreCall("OnMenuSettings"); }
void CGameControlCenter::OnMenuResume(CBaseGui*) { PendingControlCentreCall("OnMenuResume"); }
void CGameControlCenter::OnMenuExit(CBaseGui*) { PendingControlCentreCall("OnMenuExit"); }
void CGameControlCenter::OnReturnToMenuButton(CBaseGui*) { PendingControlCentreCall("OnReturnToMenuButton"); }
void CGameControlCenter::ReturnToMainMenu(CBaseGui*) { PendingControlCentreCall("ReturnToMainMenu"); }
void CGameControlCenter::OnMenuToggleGameList(CBaseGui*) { PendingControlCentreCall("OnMenuToggleGameList"); }
void CGameControlCenter::OnMenuToggleActiveAreas(CBaseGui*) { PendingControlCentreCall("OnMenuToggleActiveAreas"); }
void CGameControlCenter::OnMenuNextLocation(CBaseGui*) { PendingControlCentreCall("OnMenuNextLocation"); }
void CGameControlCenter::OnMenuFinishHidden(CBaseGui*) { PendingControlCentreCall("OnMenuFinishHidden"); }
void CGameControlCenter::OnMenuFinishMiniGame(CBaseGui*) { PendingControlCentreCall("OnMenuFinishMiniGame"); }
void CGameControlCenter::OpenMapLevels(CBaseGui*) { PendingControlCentreCall("OpenMapLevels"); }
void CGameControlCenter::CloseMapLevels() { PendingControlCentreCall("CloseMapLevels"); }
void CGameControlCenter::OpenNotepad(CBaseGui*) { PendingControlCentreCall("OpenNotepad"); }
void CGameControlCenter::OpenStrategyGuide(CBaseGui*) { PendingControlCentreCall("OpenStrategyGuide"); }
void CGameControlCenter::OpenLaboratory(CBaseGui*) { PendingControlCentreCall("OpenLaboratory"); }
void CGameControlCenter::OpenGlobalObjectConversation(CBaseGui*) {
    PendingControlCentreCall("OpenGlobalObjectConversation");
}
void CGameControlCenter::OnComicsClosed(CBaseGui*) { PendingControlCentreCall("OnComicsClosed"); }
void CGameControlCenter::OnConversationClosed(CBaseGui*) { PendingControlCentreCall("OnConversationClosed"); }
void CGameControlCenter::ShowCreditsOrHelp() { PendingControlCentreCall("ShowCreditsOrHelp"); }
void CGameControlCenter::StartAfterGameConversation() { PendingControlCentreCall("StartAfterGameConversation"); }
void CGameControlCenter::OnSwitchToHiddenGame(CBaseGui*) { PendingControlCentreCall("OnSwitchToHiddenGame"); }
void CGameControlCenter::SwitchPlayer(int) { PendingControlCentreCall("SwitchPlayer"); }
void CGameControlCenter::OnParallelGameButton(CBaseGui*) { PendingControlCentreCall("OnParallelGameButton"); }
void CGameControlCenter::SetPlayerButtons(int) { PendingControlCentreCall("SetPlayerButtons"); }
void CGameControlCenter::SwitchParallelGame(bool, int) { PendingControlCentreCall("SwitchParallelGame"); }
void CGameControlCenter::ShowGameRewardDialog(TGame*, bool) { PendingControlCentreCall("ShowGameRewardDialog"); }
void CGameControlCenter::OnRewardPictureClicked(CBaseGui*) { PendingControlCentreCall("OnRewardPictureClicked"); }
void CGameControlCenter::OnRewardDialogAccepted(CBaseGui*) { PendingControlCentreCall("OnRewardDialogAccepted"); }
void CGameControlCenter::LoadGlobalObjectFindList() { PendingControlCentreCall("LoadGlobalObjectFindList"); }
void CGameControlCenter::MergeNamedCounters() { PendingControlCentreCall("MergeNamedCounters"); }
void CGameControlCenter::PlayDossierIndicator() { PendingControlCentreCall("PlayDossierIndicator"); }
void CGameControlCenter::ReleaseCachedSprites() { PendingControlCentreCall("ReleaseCachedSprites"); }
void CGameControlCenter::StartProfileSound() { PendingControlCentreCall("StartProfileSound"); }
void CGameControlCenter::StopProfileSound() { PendingControlCentreCall("StopProfileSound"); }
void CGameControlCenter::PruneLocationItems() { PendingControlCentreCall("PruneLocationItems"); }
void CGameControlCenter::StorePlayedGamesText() { PendingControlCentreCall("StorePlayedGamesText"); }
void CGameControlCenter::RestartGame() { PendingControlCentreCall("RestartGame"); }
void CGameControlCenter::UpdateHintAbility(float) { PendingControlCentreCall("UpdateHintAbility"); }
void CGameControlCenter::UpdateAdditionalGameCompletion(float) {
    PendingControlCentreCall("UpdateAdditionalGameCompletion");
}
void CGameControlCenter::UpdateAddlyGameEndedState(float) { PendingControlCentreCall("UpdateAddlyGameEndedState"); }
bool CGameControlCenter::IsInCloseByClickArea(CBaseGame*) {
    PendingControlCentreCall("IsInCloseByClickArea");
    return false;
}
