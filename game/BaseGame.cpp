#include "game/BaseGame.h"

#include <cstdlib>

#include "data/LocationRecords.h"
#include "data/ParamRecords.h"

bool IsHiddenObjectGame(const TGame* description) {
    if (!description || description->Location) return false;
    switch (description->game_type) {
    case 0: case 3: case 4: case 6: case 8: case 43: case 157: case 2000:
        return true;
    default:
        return description->sub_game;
    }
}

CBaseGame::CBaseGame() {}

CBaseGame::~CBaseGame() {}

bool CBaseGame::Init() { return true; }
void CBaseGame::Update(float dt) {}
void CBaseGame::UpdateEffects(float dt) {}
void CBaseGame::RenderGuiLayerRange(int from, int to) {}
void CBaseGame::Render() {}
void CBaseGame::RenderGuiLayer(bool flag) {}
void CBaseGame::RenderFrame(bool forced) {}
void CBaseGame::RenderBackground() {}
void CBaseGame::RenderAlternateBack() {}
void CBaseGame::RenderExitArrow() {}
void CBaseGame::SetExitHover(bool off) {}
std::string CBaseGame::GetFirstBackgroundName() {
    if (!description || description->Backgrounds.empty()) return "";
    return description->Backgrounds.front();
}
int CBaseGame::GetRemainingTime() { return 0; }
void CBaseGame::UpdateSkipButton() {}
CWorldObject* CBaseGame::GetObjectAtPoint(float x, float y, CBaseGame* game, int flag) { return nullptr; }
CWorldObject* CBaseGame::GetObjectAtPointAny(float x, float y, CBaseGame* game) {
    return GetObjectAtPoint(x, y, game, 0);
}
bool CBaseGame::IsOnFindList(const THidingObjectDesc* description) { return false; }
bool CBaseGame::IsCursorOverGui() { return false; }
bool CBaseGame::IsSkipButtonEnabled() { return !GetParam("enable_skip_minigame_btn").empty(); }
bool CBaseGame::HasParentMiniGame() { return IsMiniGame() && !GetParam("parent_minigame").empty(); }
void CBaseGame::RefreshFindListBox() {}
int CBaseGame::GetInterfaceKind() { return 0; }
void CBaseGame::RenderAfterGui(int unused) {}
int CBaseGame::CountDoneFinds() { return 0; }
void CBaseGame::FadeOutHintParticles(float duration) {}
void CBaseGame::RemoveFromInventory(const std::string& name) {}
void CBaseGame::CompleteFindList() {}
void CBaseGame::RefreshFindList() {}
bool CBaseGame::HasObjectsNamed(const std::string& type) { return false; }
bool CBaseGame::AddFindListItem(const THidingObjectDesc* description, CBaseListBox* box, int count) { return false; }
bool CBaseGame::CountObjectsOfDescription(const THidingObjectDesc* description, int& count, CBaseGame* game) {
    count = 0;
    return false;
}
int CBaseGame::GetFoundCount(const THidingObjectDesc* description) { return 0; }

bool CBaseGame::IsLocationGame() const { return description && description->Location; }

std::string CBaseGame::GetParam(const char* name) const { return ""; }
bool CBaseGame::FindParamGroup(const std::vector<TParam>& groups, const char* name, TParam& out) { return false; }
int CBaseGame::GetGameNumber() const { return description ? description->n : -1; }
void CBaseGame::SetGameAlpha(float value) { alpha = value; }

void CBaseGame::SetFindList(const std::string& text) {}
bool CBaseGame::IsNameDone(const std::string& type) const { return false; }
void CBaseGame::PruneFinishedEntries() {}
void CBaseGame::ApplyListLayout() {}
void CBaseGame::RestoreListLayout() {}
void CBaseGame::SaveListDoneFlags(std::vector<bool>& out) const {}
void CBaseGame::RestoreListDoneFlags(const std::vector<bool>& flags) {}

void CBaseGame::UpdateFrame() {}
intrusive_ptr<ExpandingSprite> CBaseGame::GetFrameSprite() const { return frames[0]; }
void CBaseGame::SetFrameSprite(int index, const std::string& name, ResourceManager* resources, float width,
                               float height, engVector offset, int z) {}
void CBaseGame::SetSceneLife(const std::vector<CommonSceneLife>& records) {}
void CBaseGame::ClearSceneLife() {}
void CBaseGame::UpdateSceneLife(float dt) {}
void CBaseGame::RenderSceneLife() {}
void CBaseGame::RenderSceneLifeTop() {}
void CBaseGame::RenderBlackout() {}
void CBaseGame::UpdatePulse(float dt) {}
void CBaseGame::RenderHintEmitters(int alpha) {}

bool CBaseGame::IsPointOverInterface(engVector point, bool exitTest) { return false; }
bool CBaseGame::IsCursorOverInterface(bool exitTest) { return false; }
bool CBaseGame::IsExitIgnoringInterface() const { return transAreaIgnoreInventory; }
CBaseGui* CBaseGame::GetInventoryButton() { return nullptr; }

void CBaseGame::AddToNeedActivate(int game, const std::string& name) {}
void CBaseGame::AddToNeedAccept(int game, const std::string& name) {}
void CBaseGame::AddToNeedIterate(int nG, const std::string& srParam, int nSpec, bool isSkip, bool isProcessIterate) {}
GameStateRecord* CBaseGame::GetLocationGameRecord(bool create) { return nullptr; }

void CBaseGame::ReadPromptTable(const std::string& text) {}
void CBaseGame::ReadAchievementTable(const std::string& text) {}
void CBaseGame::OnPromptTime(float seconds) {}
void CBaseGame::OnPromptFind(const std::string& type) {}
void CBaseGame::OnPromptCount(int count) {}
void CBaseGame::ShowPrompt(const std::string& name) {}
void CBaseGame::CheckAchievements(int kind) {}

CFlyingObject* CBaseGame::FindFlyingObject(const std::string& name) { return nullptr; }
void CBaseGame::FinishAllFlights() {}
void CBaseGame::FinishProcessToInventory(CSpriteEffectCurveFly* flight) {}

void CBaseGame::CreateHints() {}
void CBaseGame::LookUpInterface() {}
void CBaseGame::ApplyInventoryParam(bool entering) {}
void CBaseGame::PauseNamedSounds(bool pause) {}
void CBaseGame::MakeInvisibleByParam() {}
void CBaseGame::StepExitEffect() {}
void CBaseGame::StepFlights(float dt) {}
void CBaseGame::ReleaseAll() {}
