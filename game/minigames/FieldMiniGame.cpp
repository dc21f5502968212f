// The field mini-game base: its set-up, the mini-window step with the object phase and the skip
// offer, the parallel step inside the location, the phase scenes and the saved game record.
#include "game/minigames/FieldMiniGame.h"

#include <cmath>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kFieldGameEventType = 1;
constexpr int kMiniGameStartedEvent = 17;
constexpr int kObjectGameType = 3000;
const char* const kSkipButton = "SkipMiniWindowBtn";
const char* const kCloseButton = "CloseMiniWindowBtn";
const char* const kPlaceText = "place_desc";

bool* g_developerSolve = nullptr;

// The current profile's skip option; allowed without a profile.
bool ProfileAllowsSkip() {
    auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile());
    return !profile || profile->m_Options.m_bSkipEnabled;
}

float ParamFloat(const std::string& text) { return text.empty() ? 0.0f : static_cast<float>(std::atof(text.c_str())); }
}  // namespace

CFieldMiniGame::CFieldMiniGame() = default;

CFieldMiniGame::~CFieldMiniGame() {
    ClearPieces();
    savedCells.clear();
    effects.clear();
}

// Keeps the pointer and not the value, so the flag has to outlive its use. One switch serves all
// field games, and UpdateMiniWindow clears it after a solve.
void CFieldMiniGame::SetDeveloperSolveSwitch(bool* flag) { g_developerSolve = flag; }

int CFieldMiniGame::ProgressState() const { return GetGameState(GetGameNumber()); }

CBaseGui* CFieldMiniGame::InterfaceControl(const char* name) const {
    return sideMenu ? sideMenu->GetControl(name) : nullptr;
}

// Runs again on each step, so a place text that was hidden comes back as long as it is not empty.
void CFieldMiniGame::ShowPlaceText() {
    CBaseGui* place = InterfaceControl(kPlaceText);
    if (place && !place->GetText().empty()) place->SetVisible(true);
}

void CFieldMiniGame::PlaySoundNamed(const std::string& name) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, name.c_str());
}

std::wstring CFieldMiniGame::LocalDescription() const {
    // The record's token wins even when it is empty; localDescription is used only when there is
    // no record.
    const std::string token = description ? description->game_desc_local : ToNarrow(localDescription);
    return token.empty() ? std::wstring() : GetLocalization().GetText(token.c_str());
}

bool CFieldMiniGame::Init() {
    CObjectActionGame::Init();
    effectParticle = GetParam("particle");
    // A flight speed of 0 would leave every swapped piece in the air for ever.
    if (const float speed = ParamFloat(GetParam("effect_coeff")); speed > 0.0f) effectSpeed = speed;
    effectOffset = {ParamFloat(GetParam("effect_dx")), ParamFloat(GetParam("effect_dy"))};
    if (CBaseGui* skip = GetGuiHost().FindGuiObject(kSkipButton)) {
        skip->SetEnable(ProfileAllowsSkip());
        // While the layout has a skip button the hint button is off; ObjectPhase turns it on again
        // when it hides the skip button.
        SetHintButtonEnabled(false);
    }
    if (CBaseGui* place = InterfaceControl(kPlaceText)) {
        place->SetText(LocalDescription());
        if (!place->GetText().empty()) place->SetVisible(true);
    }
    return true;
}

// The field set-up alone, never the game's own Init (nor the word game's): a game reopened once
// completed takes up only the field's parameters and buttons again.
bool CFieldMiniGame::Reinit() {
    CFieldMiniGame::Init();
    return true;
}

// ---- the mini window ----

void CFieldMiniGame::Update(float dt) {
    if (!description) return;
    ShowPlaceText();
    IGuiHost& gui = GetGuiHost();
    CBaseGui* closeButton = gui.FindGuiObject(kCloseButton);
    CBaseGui* skipButton = gui.FindGuiObject(kSkipButton);
    // A clear closedFlag means that the object phase is still running. ObjectPhase sets the flag
    // once the objects are done, and the steps below then take over until IsFinished brings the
    // game back. A skipped game does not enter the object phase.
    if (!skipped && (IsFinished() || !closedFlag)) {
        ObjectPhase(dt, closeButton, skipButton);
        return;
    }
    OfferSkip(skipButton);
    StepFlights(dt);
    if (ReturnsCarriedObject()) GetPlayHost().ReturnTakenInventoryItem();
}

void CFieldMiniGame::ObjectPhase(float dt, CBaseGui* closeButton, CBaseGui* skipButton) {
    if (doneFlag) {
        completeFlag = closedFlag = true;
        return;
    }
    if (closeButton) {
        closeButton->SetVisible(true);
        closeButton->SetEnable(true);
    }
    if (skipButton) {
        skipButton->SetEnable(false);
        skipButton->SetVisible(false);
        SetHintButtonEnabled(true);
    }
    // closedFlag can be set here only when IsFinished brought the game in, that is, on the first
    // frame of the phase. It is cleared below, so the lists are handed over once and not on each
    // frame.
    if (closedFlag) ApplyPreObjectLists();
    CObjectActionGame::Update(dt);
    // Cleared after the update and before the doneFlag test, so that a phase finished in this very
    // frame still ends with the flag set.
    closedFlag = false;
    if (doneFlag) completeFlag = closedFlag = true;
}

void CFieldMiniGame::OfferSkip(CBaseGui* skipButton) {
    const int state = ProgressState();
    // State 2 with a first text gets no offer, because UpdateMiniWindow still runs the objects in
    // that case.
    const bool offered =
        state < 2 || (state == 2 && description && TVariantSet(*description).GetFirstText().empty());
    if (!offered || !skipButton) return;
    if (g_fSkipChargePercent >= 100.0f) {
        // The button must be asked before SetEnable changes it: the particle belongs to the step
        // from disabled to enabled. Below a full charge the button is shown, but not enabled here.
        if (!skipButton->IsEnabled() && g_pGameControlCenter) g_pGameControlCenter->StartSkipParticle();
        skipButton->SetEnable(ProfileAllowsSkip());
    }
    skipButton->SetVisible(true);
}

// ---- inside the location ----

void CFieldMiniGame::UpdateMiniWindow(float dt) {
    // The flag is cleared after the solve, so setting it once solves once.
    if (g_developerSolve && *g_developerSolve) {
        SolveForDeveloper();
        *g_developerSolve = false;
    }
    ShowPlaceText();
    CBaseGame::Update(dt);
    TGame* record = description;
    const int state = ProgressState();
    if (!record) return;
    TVariantSet paths(*record);
    // The objects run here in state 0 if there is a second text and in state 2 if there is a first
    // one. State 1 always stops at the return below, so its skip button is not hidden by the end
    // of this method.
    const bool runs = (state == 0 && !paths.GetSecondText().empty()) || (state == 2 && !paths.GetFirstText().empty());
    if (!runs) return;
    CObjectActionGame::Update(dt);
    // Here state is still the value from before the step. After IncrementGameState the number has
    // changed, so the tests further down ask ProgressState again.
    if (doneFlag && state != 2) {
        IncrementGameState(GetGameNumber(), false);
        CObjectActionGame::Update(dt);
        // Sets the field up again for the new state, which also looks up the skip button and the
        // place text anew.
        Init();
        if (record->game_type == kObjectGameType) Update(0.0f);
        if (IsMiniGame() && ProgressState() == 1) {
            if (CBaseGui* skip = GetGuiHost().FindGuiObject(kSkipButton)) skip->SetVisible(true);
            GetEventManager().SendMessage(kFieldGameEventType, kMiniGameStartedEvent, kAnySender);
            if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(1);
        }
    }
    CheckActionsDone();
    if (ProgressState() != 1)
        if (CBaseGui* skip = GetGuiHost().FindGuiObject(kSkipButton)) {
            skip->SetEnable(false);
            skip->SetVisible(false);
        }
}

void CFieldMiniGame::SolveForDeveloper() {
    // Each pass moves every object short of its last state on by one; a pass that moves nothing
    // ends it, and no object can move more often than it has states.
    bool moved = true;
    while (moved) {
        moved = false;
        for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
            ActionForObjects(object);
            const THidingObjectDesc* desc = object->GetDescription();
            // With three states the last index is 2, so an object in state 0 takes two passes.
            // Without a description it is 0, and an object in state 0 stays there.
            const int last = desc ? static_cast<int>(desc->states.size()) - 1 : 0;
            if (object->GetStateIndex() < last) {
                object->SetState(object->GetStateIndex() + 1, false);
                moved = true;
            }
        }
        TestIterateObjects();
    }
}

// ---- drawing ----

void CFieldMiniGame::Render() {
    CObjectActionGame::Render();
    Sprite* field = nullptr;
    engVector at;
    if (!GetFieldObject(field, at) || !field) return;
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    RenderSpriteScreen(field, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}

void CFieldMiniGame::RenderWindow() {
    CObjectActionGame::Render();
    if (!g_pGameControlCenter) return;
    // The reference is held until the drawing is done, so the stage cannot go away in the middle
    // of it.
    if (intrusive_ptr<GameStage> stage = g_pGameControlCenter->GetGameStage(this))
        g_pGameControlCenter->RenderWithDefaultContext(stage.get());
}

// ---- the phase scenes and the saved record ----

bool CFieldMiniGame::LoadSceneFile(TGame* record) {
    if (!record) return false;
    // State 0 loads the scene of the second text and state 1 that of the first; other states load
    // none. True only says that there was a record, not that a scene was loaded.
    const int state = ProgressState();
    if (state == 0) LoadDescriptionMode0(record);
    if (state == 1) LoadDescriptionMode1(record);
    return true;
}

bool CFieldMiniGame::LoadPhaseScene(TGame* record, const std::string& path) {
    if (!record) return false;
    // The path is set in a copy, because the record still has to offer both texts when the next
    // phase loads.
    TGame copy = *record;
    TVariantSet(copy).SetName(path);
    return CFindObject::LoadSceneFile(&copy);
}

bool CFieldMiniGame::LoadDescriptionMode1(TGame* record) {
    return record && LoadPhaseScene(record, TVariantSet(*record).GetFirstText());
}

bool CFieldMiniGame::LoadDescriptionMode0(TGame* record) {
    return record && LoadPhaseScene(record, TVariantSet(*record).GetSecondText());
}

bool CFieldMiniGame::IsDone() { return UsesHintDialog(this) ? IsComplete() : IsObjectPhaseComplete(); }

bool CFieldMiniGame::SaveIfAllowed(GameStateRecord& record) {
    // Past state 0 an unfinished game writes nothing and answers false; in state 0, or once
    // finished, the base fills the record.
    if (!IsFinished() && ProgressState() > 0) return false;
    return CFindObject::SetDescriptionFields(record);
}

bool CFieldMiniGame::LoadIfAllowed(GameStateRecord& record, bool flag) {
    if (!MayRestore()) return false;
    const bool applied = CFindObject::ApplyDescriptionFields(record, flag);
    // A record applied in any state but 0 marks the game complete, since the first object phase
    // already lies behind it.
    if (applied && ProgressState() != 0) SetComplete(true);
    // A finished game whose objects are not done goes on in its object phase. With closedFlag
    // clear, ObjectPhase does not hand over the pre-object lists a second time.
    if (IsFinished() && !doneFlag) closedFlag = false;
    return applied;
}

bool CFieldMiniGame::WriteStateIntoRecord(GameStateRecord& record) {
    // Without a saved state the record keeps its old text. The answer is false in both cases, so
    // it does not tell whether a text was written.
    if (std::optional<std::string> state = SaveState()) record.m_srText3 = std::move(*state);
    return false;
}

// ObjectPhase calls this before the objects' update of the same frame, so the entries are already
// handed over when that update runs. They are filed under this game's number.
void CFieldMiniGame::ApplyPreObjectLists() {
    if (!description) return;
    const int game = GetGameNumber();
    for (const TActivateObj& entry : description->pre_activated_objects) AddToNeedActivate(game, entry.type);
    for (const TActivateObj& entry : description->pre_iterated_objects)
        AddToNeedIterate(game, entry.type, entry.special_iter, entry.skip_actions, true);
    for (const TActivateObj& entry : description->pre_accepted_objects) AddToNeedAccept(game, entry.type);
}
