#include "game/TutorialManager.h"

#include <cmath>

#include "core/TutorialEvents.h"
#include "data/LocationRecords.h"
#include "data/Vocabulary.h"
#include "engine/resources/ResourceManager.h"
#include "flow/PlayHost.h"
#include "flow/TutorialSplash.h"
#include "game/TutorialHost.h"

namespace {
constexpr int kTutorialSplashClosedState = 3;
constexpr int kTutorialBlockDoneEvent = 7;
constexpr float kTutorialDegreesToRadians = 3.14159265358979f / 180.0f;

bool TutorialStepIsIn(const std::vector<TStepHint>& steps, const TStepHint* step) {
    return !steps.empty() && step >= steps.data() && step < steps.data() + steps.size();
}
}  // namespace

CTutorialManager::CTutorialManager() = default;
CTutorialManager::~CTutorialManager() = default;

CTutorialManager& GetTutorialManager() {
    static CTutorialManager manager;
    return manager;
}

void CTutorialManager::EmptyBehaviour(HintSet& behaviour) {
    // The waiting set points into the behaviours: it is emptied with them.
    m_waiting.clear();
    behaviour.resources.reset();
    behaviour.data.Blocks.clear();
    behaviour.data.CommonHintSteps.steps.clear();
    behaviour.loaded = false;
}

bool CTutorialManager::LoadForGame(const TGame* game, int position, bool second) {
    m_game = nullptr;
    ITutorialSplash* splash = GetPlayHost().TutorialSplash();
    if (!splash) return false;
    splash->ForgetSprites();
    splash->Close(true);
    HintSet& behaviour = second ? m_second : m_first;
    EmptyBehaviour(behaviour);
    if (!game) return false;
    if (game->n == kSecondBehaviourGame && !second) return LoadForGame(game, position, true);
    m_game = game;
    if (game->hint_path_name.empty() || game->hint_path_res.empty()) return false;
    if (!LoadBehaviour(behaviour, *game)) return false;
    behaviour.resources = GetTutorialHost().MakeResources(game->hint_path_res);
    behaviour.loaded = true;
    if (!behaviour.data.Blocks.empty()) behaviour.data.Blocks[0].position = position;
    std::vector<TStepHint>& common = behaviour.data.CommonHintSteps.steps;
    for (int index : GetTutorialHost().FinishedSteps(game->n)) {
        if (index >= 0 && index < static_cast<int>(common.size())) common[index].done = true;
    }
    ResolveSteps();
    return true;
}

bool CTutorialManager::LoadBehaviour(HintSet& behaviour, const TGame& game) {
    THintBehavior read;
    if (!GetTutorialHost().ReadBehaviour(game.hint_path_name, read)) return false;
    behaviour.data = std::move(read);
    return true;
}

void CTutorialManager::ResolveStep(TStepHint& step, ResourceManager* resources) {
    ITutorialHost& host = GetTutorialHost();
    step.activateKind = GetEventTypeIndex(step.type_action);
    step.closeKind = GetEventTypeIndex(step.close_type);
    THintDesc& desc = step.hint_desc;
    desc.backSprite = host.FindSprite(resources, desc.back_spt);
    desc.imageSprite = host.FindSprite(resources, desc.image_spt);
    desc.arrowSprite = host.FindSprite(resources, desc.array_spt);
    if (host.NewTutorialSettings()) {
        for (CAnimation& animation : desc.animations) animation.anim_rotation *= kTutorialDegreesToRadians;
    }
}

void CTutorialManager::ResolveSteps() {
    for (TBlockHint& block : m_first.data.Blocks) {
        for (TStepHint& step : block.steps) ResolveStep(step, m_first.resources.get());
    }
    for (TStepHint& step : m_first.data.CommonHintSteps.steps) ResolveStep(step, m_first.resources.get());
    if (m_second.loaded) {
        for (TStepHint& step : m_second.data.CommonHintSteps.steps) ResolveStep(step, m_second.resources.get());
    }
}

void CTutorialManager::Release() {
    m_game = nullptr;
    EmptyBehaviour(m_first);
    EmptyBehaviour(m_second);
}

TStepHint* CTutorialManager::GetCurrentStep() {
    ITutorialHost& host = GetTutorialHost();
    if (host.HasProfile() && !host.TutorialSwitch()) return nullptr;
    for (TBlockHint& block : m_first.data.Blocks) {
        if (block.position >= 0 && block.position < static_cast<int>(block.steps.size()) &&
            block.steps[block.position].active)
            return &block.steps[block.position];
    }
    for (HintSet* behaviour : {&m_first, &m_second}) {
        for (TStepHint& step : behaviour->data.CommonHintSteps.steps) {
            if (step.active && !step.done) return &step;
        }
    }
    return nullptr;
}

bool CTutorialManager::IsActive() {
    ITutorialHost& host = GetTutorialHost();
    return host.HasProfile() && host.TutorialSwitch() && GetCurrentStep() != nullptr;
}

int CTutorialManager::GetFirstBlockPosition() const {
    return m_first.data.Blocks.empty() ? 0 : m_first.data.Blocks[0].position;
}

void CTutorialManager::AdvanceFirstBlock() {
    if (m_first.data.Blocks.empty()) return;
    TBlockHint& block = m_first.data.Blocks[0];
    if (block.position >= 0 && block.position < static_cast<int>(block.steps.size()))
        GetTutorialHost().FireTrigger(6, block.steps[block.position].name_step);
    ++block.position;
}

bool CTutorialManager::IsCommonStep(const TStepHint* step) const {
    return TutorialStepIsIn(m_first.data.CommonHintSteps.steps, step) ||
           TutorialStepIsIn(m_second.data.CommonHintSteps.steps, step);
}

bool CTutorialManager::StopsUpdate() {
    ITutorialHost& host = GetTutorialHost();
    if (host.ReplayMode()) return true;
    if (host.DialogEnabled("tutorial_splash") || host.DialogEnabled("tutorial_hint_splash")) return true;
    if (host.InsideControlCentreUpdate() && !host.DialogEnabled("exit_splash")) return true;
    if (host.DialogVisible("comics_dialog") || host.DialogVisible("dialog_dialogs") ||
        host.DialogVisible("dialog_dialogs_obj") || host.TaskPanelShown())
        return true;
    return !host.HasProfile() || !host.HasMainGame();
}

void CTutorialManager::SaveFinishedStep(int game, int index) { GetTutorialHost().AddFinishedStep(game, index); }

void CTutorialManager::WalkCommonSteps(HintSet& behaviour, int saveGame, float dt) {
    std::vector<TStepHint>& steps = behaviour.data.CommonHintSteps.steps;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        TStepHint& step = steps[index];
        if (step.done) continue;
        const bool wasActive = step.active;
        if (ProcessStep(step, dt) == 1) {
            GetTutorialEvents().ClearCloseCondition();
            step.done = true;
            if (m_game) SaveFinishedStep(saveGame, static_cast<int>(index));
        }
        if (wasActive) break;
    }
}

void CTutorialManager::Update(float dt) {
    if (StopsUpdate()) return;
    ITutorialHost& host = GetTutorialHost();
    if (ITutorialSplash* splash = GetPlayHost().TutorialSplash()) {
        if (splash->GetState() != kTutorialSplashClosedState) splash->SetVisible(true);
        const std::string top = host.TopmostDialog();
        splash->SetEnabled(top.empty() || (top != "menu_dialog" && top != "setting_dialog" && top != "offer_dialog"));
    }
    for (TBlockHint& block : m_first.data.Blocks) {
        if (block.position < 0) block.position = 0;
        while (block.position < static_cast<int>(block.steps.size())) {
            if (ProcessStep(block.steps[block.position], dt) != 1) {
                if (block.position >= static_cast<int>(block.steps.size())) host.SendGameEvent(kTutorialBlockDoneEvent);
                break;
            }
            GetTutorialEvents().ClearCloseCondition();
            ++block.position;
        }
        host.SaveTutorialPosition(m_game ? m_game->n : -1, block.position);
    }
    WalkCommonSteps(m_first, m_game ? m_game->n : -1, dt);
    WalkCommonSteps(m_second, kSecondBehaviourGame, dt);
    GetTutorialEvents().ResetPass();
    if (m_advance) {
        AdvanceFirstBlock();
        m_advance = false;
    }
}

bool CTutorialManager::SkipInactive(const TStepHint& step) {
    ITutorialHost& host = GetTutorialHost();
    if (!step.skip_if_have_resource.empty() && host.Counter(step.skip_if_have_resource) > 0) return true;
    if (!step.skip_if_have_no_resource.empty() && host.Counter(step.skip_if_have_no_resource) == 0) return true;
    return false;
}

int CTutorialManager::ProcessStep(TStepHint& step, float dt) {
    ITutorialHost& host = GetTutorialHost();
    if (IsStepSuspended(step)) return 0;
    if (m_waiting.count(&step)) {
        const std::string top = host.TopmostDialog();
        if (!top.empty() && top != step.parent_dialog_name) return 0;
        ShowStep(step, true);
        step.active = true;
        m_waiting.erase(&step);
    }
    if (!step.active) {
        TStepHint* current = GetCurrentStep();
        if (current && current != &step) return 0;
    }
    if (!host.HasProfile()) return 0;
    // Skip test.
    if (!step.active && SkipInactive(step)) return 1;
    if (host.SpecialOnly() && !step.special) return 1;
    if (!step.active && step.skip_if_have_no_HO_particles) {
        const int difficulty = host.Difficulty();
        if (difficulty == 1 || difficulty == 2 || (difficulty == 3 && !host.HiddenObjectSparkles())) return 1;
    }
    if (!step.active) {
        if (!step.parent_dialog_name.empty() && !host.DialogVisible(step.parent_dialog_name)) return 0;
        step.active = TestCondition(step);
        if (!step.active) return 0;
        if (IsCloseAlreadyMet(step)) {
            step.active = false;
            return 1;
        }
        if (!step.special_offline && (!host.TutorialAnswer() || !host.TutorialSwitch()) &&
            !(step.special && host.SpecialOnly())) {
            step.active = false;
            return 1;
        }
        TutorialEvents& board = GetTutorialEvents();
        board.closeKind = step.closeKind;
        board.closeParams[0] = step.param2;
        board.closeParams[1] = step.param4;
        board.closeParams[2] = step.param7;
        const std::string top = host.TopmostDialog();
        if (!top.empty() && top != step.parent_dialog_name && top != "task_state_panel") {
            step.active = false;
            m_waiting.insert(&step);
            return 0;
        }
        step.sleep_step -= dt;
        if (step.sleep_step < 0.0f) {
            ShowStep(step, true);
        } else {
            step.active = false;
        }
        return 0;
    }
    // A shown step: does it close?
    bool finishes = TestCondition(step) && step.closeKind != kTutorialChoiceButtons;
    if (!finishes && step.activateKind == kTutorialTimeMod && host.RelaxMode()) finishes = true;
    if (!finishes && step.hint_desc.hiding_policy == 1 && host.LeftButtonHeld()) {
        if (ITutorialSplash* splash = GetPlayHost().TutorialSplash()) {
            float x = 0.0f, y = 0.0f;
            host.MousePosition(&x, &y);
            finishes = !splash->Contains(x, y);
        }
    }
    if (!finishes) return 0;
    ShowStep(step, false);
    step.active = false;
    ApplySetNextStep(step);
    return 1;
}

void CTutorialManager::ApplySetNextStep(const TStepHint& step) {
    if (step.set_next_step.x == 0.0f && step.set_next_step.y == 0.0f) return;
    GetTutorialHost().SaveTutorialPosition(static_cast<int>(step.set_next_step.x),
                                           static_cast<int>(step.set_next_step.y));
}
