#include "world/WorldObject.h"

#include <algorithm>

#include "data/Vocabulary.h"

CWorldObject::CWorldObject(CBaseGame* owner) : ownerGame(owner) {}

CWorldObject::~CWorldObject() {
    if (!released) ReleaseResources();
}

int& CWorldObject::TotalStateCount() {
    static int count = 0;
    return count;
}

bool& CWorldObject::StateChangedFlag() {
    static bool changed = false;
    return changed;
}

bool& CWorldObject::WrongObjectFlag() {
    static bool wrong = false;
    return wrong;
}

void CWorldObject::SetDescription(THidingObjectDesc* desc, std::shared_ptr<TDescRuntime> runtime) {
    description = desc;
    descRuntime = std::move(runtime);
    if (!description) return;
    if (!descRuntime) descRuntime = std::make_shared<TDescRuntime>();
    descRuntime->Prepare(*description);
}

int CWorldObject::GetActionTypeIndex(const std::string& name) {
    for (size_t i = 0; i < ActionTypeNames.size(); ++i)
        if (ActionTypeNames[i] && name == ActionTypeNames[i]) return static_cast<int>(i);
    return -1;
}

int CWorldObject::GetStateCount() const {
    return description ? static_cast<int>(description->states.size()) : 0;
}

TStateHidingObjDesc* CWorldObject::GetCurrentState() {
    int count = GetStateCount();
    if (count == 0 || stateIndex < 0) return nullptr;
    return &description->states[static_cast<size_t>(std::min(stateIndex, count - 1))];
}

const TStateHidingObjDesc* CWorldObject::GetCurrentState() const {
    return const_cast<CWorldObject*>(this)->GetCurrentState();
}

TStateRuntime* CWorldObject::GetCurrentStateRuntime() {
    int count = GetStateCount();
    if (count == 0 || stateIndex < 0 || !descRuntime) return nullptr;
    return descRuntime->State(std::min(stateIndex, count - 1));
}

// Neutral bodies, filled in as the state machine lands.
void CWorldObject::ReleaseResources() { released = true; }
void CWorldObject::Update(float dt) { BaseObject::Update(dt); }
void CWorldObject::OnFound() {}
bool CWorldObject::InitFromDescription(THidingObjectDesc* desc) { return desc != nullptr; }
void CWorldObject::DetachFromInactiveGames() {}
void CWorldObject::ApplyState() { previousStateIndex = -1; }
int CWorldObject::CreateParticle(const std::string& name) { return ownEmitter; }
void CWorldObject::StartParticle() {}
void CWorldObject::ScheduleAutoSwap() {}
void CWorldObject::IterateState(int state, bool silent) {}
int CWorldObject::OnMessage(const Msg& msg) { return 0; }
int CWorldObject::GetStateMode() const { return -1; }
std::string CWorldObject::GetModeParam() const { return {}; }
std::string CWorldObject::GetModeParam2() const { return {}; }
std::string CWorldObject::GetModeParam3() const { return {}; }
std::string CWorldObject::GetModeParam4() const { return {}; }
std::string CWorldObject::GetModeParam5() const { return {}; }
bool CWorldObject::GetCursorName(std::string& out) const { return false; }
std::string CWorldObject::GetFalseClickDialog() const { return {}; }
std::string CWorldObject::GetInventoryCastObject() const { return {}; }
bool CWorldObject::IsScaleTranslate() const { return false; }
bool CWorldObject::IsAutoPlay() const { return false; }
bool CWorldObject::IsClickPlay() const { return false; }
bool CWorldObject::IsActiveObj() const { return false; }
bool CWorldObject::IsIterateObj() const { return false; }
bool CWorldObject::IsAcceptObj() const { return false; }
bool CWorldObject::CurrentStateHasEvent(const std::string& name) { return false; }
bool CWorldObject::CurrentStateStopsTrace(const std::string& name) const { return false; }
std::string CWorldObject::GetDragSpriteName() const { return {}; }
Sprite* CWorldObject::GetDragOrMainSprite() { return nullptr; }
Sprite* CWorldObject::GetMaskOrMainSprite() { return nullptr; }
Sprite* CWorldObject::GetCurrentSprite(std::string* name) { return nullptr; }
float CWorldObject::GetCurrentSpriteWidth() { return 0.0f; }
std::string CWorldObject::GetName() const { return description ? description->name : std::string(); }
std::string CWorldObject::GetTypeName() const { return description ? description->type : std::string(); }
void CWorldObject::StopParticle() {}
void CWorldObject::SetState(int index, bool silent) { stateIndex = index; }
void CWorldObject::HideUntilControlHidden(CBaseGui* control) {}
void CWorldObject::EndMovie(bool skipped) {}
void CWorldObject::FinishMove() {}
void CWorldObject::RestartLoopSounds() {}
void CWorldObject::StopLoopSounds() {}
void CWorldObject::ApplyLoopSoundVolume(bool frameOpen) {}
void CWorldObject::StopOneShotSounds() {}
void CWorldObject::StartStateParticle() {}
void CWorldObject::ApplySwapStateObjects() {}
void CWorldObject::ShowMovieButtons(int type) {}
void CWorldObject::OnSkipButton() {}
void CWorldObject::OnSkipToContinueButton() {}
void CWorldObject::AnnounceResource(const std::string& name, int count) {}
void CWorldObject::ApplyStateTweens(const TStateHidingObjDesc* state) {}
void CWorldObject::PlayLeaveTweens(const TStateHidingObjDesc* state) {}
void CWorldObject::PlayOverTweens(const TStateHidingObjDesc* state, bool reset) {}
void CWorldObject::PlayClickSound() {}
void CWorldObject::PlayClickAnimation() {}
int CWorldObject::PlayCrossAnimation() { return 0; }
void CWorldObject::PlayModeMovie() {}
void CWorldObject::PlayStateVideo(bool loop) {}
SpecificDialog* CWorldObject::FindSpecificDialog(const std::string& name) { return nullptr; }
void CWorldObject::OpenWrongObjectDialog(const std::string& name) {}
bool CWorldObject::TestObjectOverObject(CWorldObject* p, CWorldObject* q, float dx, float dy) { return false; }
void CWorldObject::CopyMovieLayerPlacement(IMoviePlayer* source, IMoviePlayer* target) {}
bool CWorldObject::HasCollectibleAhead(const std::vector<TStateHidingObjDesc>& states, int first) { return false; }
void CWorldObject::RefireStateEvents(CBaseGame* game) {}
void CWorldObject::ReleaseStateMedia() {}
void CWorldObject::ReleaseSharedSprites() {}
void CWorldObject::ApplyAngleAndLayer(const TStateHidingObjDesc& st) {}
void CWorldObject::ReadScalingFactors(const TStateHidingObjDesc& st) {}
void CWorldObject::PlayLoopSoundsOf(const TStateHidingObjDesc& st) {}
void CWorldObject::RunExitActions(const TStateHidingObjDesc& old, int oldIndex, bool silent) {}
void CWorldObject::RunEntryFollowUps(bool silent, bool saveGame) {}
void CWorldObject::ReportClickFound(const TStateHidingObjDesc& cur) {}
void CWorldObject::AddResources(const TStateHidingObjDesc& old) {}
void CWorldObject::OpenExtras(const std::string& text) {}
void CWorldObject::ProcessByRunningGame() {}
void CWorldObject::EndMoveAndNotify() {}
