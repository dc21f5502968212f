// The visible side of the tutorial: showing and hiding a step in "hint_splash", the six answers
// of its buttons, and the filter that blocks the controls a shown step does not name.
#include <algorithm>
#include <cmath>

#include "core/TutorialEvents.h"
#include "data/LocationRecords.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "flow/TutorialSplash.h"
#include "game/TutorialHost.h"
#include "game/TutorialManager.h"

namespace {
constexpr int kTutorialOpenTrigger = 5;
constexpr int kTutorialCloseTrigger = 6;
constexpr int kTutorialDeclinedEvent = 8;
}  // namespace

void CTutorialManager::ShowStep(TStepHint& step, bool show) {
    ITutorialSplash* splash = GetPlayHost().TutorialSplash();
    if (!splash) return;
    ITutorialHost& host = GetTutorialHost();
    const THintDesc& desc = step.hint_desc;
    if (show) {
        TutorialSplashPlacement placement;
        placement.x = desc.back_positions.x;
        placement.y = desc.back_positions.y;
        float itemX = 0.0f, itemY = 0.0f;
        if (!step.pos_inventory_object.empty() && host.InventoryItemPosition(step.pos_inventory_object, &itemX, &itemY)) {
            // The item's place in the scene, moved with the scene's scroll.
            const engVector scroll = GetSceneScroll().offset;
            placement.x += std::floor(itemX) + scroll.x;
            placement.y += std::floor(itemY) + scroll.y;
        }
        placement.text = host.Localize(desc.text);
        placement.placeButtons = !host.NewTutorialSettings();
        placement.choice = step.closeKind == kTutorialChoiceButtons;
        if (step.open_toolbar) host.OpenToolbarForStep();
        splash->ShowStep(desc, placement);
        host.PlaySound("hint_activate");
        host.FireTrigger(kTutorialOpenTrigger, step.name_step);
        return;
    }
    if (step.open_toolbar) host.ReleaseToolbarForStep();
    splash->Close(true);
    host.EnableControl("right_menu", "NotepadBtn");
    host.FireTrigger(kTutorialCloseTrigger, step.name_step);
}

void CTutorialManager::WireSplashButtons() {
    ITutorialSplash* splash = GetPlayHost().TutorialSplash();
    if (!splash) return;
    splash->SetButtonListener([this](const std::string& button) {
        if (button == "button_ok") OnSplashButton(0);
        else if (button == "button_yes") OnSplashButton(1);
        else if (button == "button_no") OnSplashButton(2);
        else if (button == "button_skip") OnSkipButton();
        else if (button == "button_show_special") OnShowSpecialButton();
        else if (button == "button_skip_hint_step") OnSkipStepButton();
    });
}

void CTutorialManager::AfterSplashAnswer(bool answeredCommon) {
    if (ITutorialSplash* splash = GetPlayHost().TutorialSplash()) splash->Close(true);
    if (!answeredCommon) AdvanceFirstBlock();
}

void CTutorialManager::OnSplashButton(int answer) {
    ITutorialHost& host = GetTutorialHost();
    const bool common = IsCommonStep(GetCurrentStep());
    if (answer == 2) {
        host.SetTutorialAnswer(false);
        host.SendGameEvent(kTutorialDeclinedEvent);
        host.EnableControl("right_menu", "NotepadBtn");
    } else {
        host.SetTutorialAnswer(true);
    }
    AfterSplashAnswer(common);
}

void CTutorialManager::OnSkipButton() {
    ITutorialHost& host = GetTutorialHost();
    const bool common = IsCommonStep(GetCurrentStep());
    host.SetTutorialAnswer(false);
    host.SetSpecialOnly(false);
    host.SendGameEvent(kTutorialDeclinedEvent);
    AfterSplashAnswer(common);
}

void CTutorialManager::OnShowSpecialButton() {
    ITutorialHost& host = GetTutorialHost();
    const bool common = IsCommonStep(GetCurrentStep());
    host.SetTutorialAnswer(false);
    host.SetSpecialOnly(true);
    host.SendGameEvent(kTutorialDeclinedEvent);
    AfterSplashAnswer(common);
}

void CTutorialManager::OnSkipStepButton() {
    // The step answered is the one current before the answer: skipping a common step marks it
    // done, which must not count as "no current step" and move the block.
    const bool common = IsCommonStep(GetCurrentStep());
    SetActiveStepsDone(true);
    AfterSplashAnswer(common);
}

void CTutorialManager::SetActiveStepsDone(bool value) {
    ITutorialHost& host = GetTutorialHost();
    if (host.HasProfile() && !host.TutorialSwitch()) return;
    for (TBlockHint& block : m_first.data.Blocks) {
        if (block.position >= 0 && block.position < static_cast<int>(block.steps.size()) &&
            block.steps[block.position].active)
            block.steps[block.position].done = value;
    }
    for (HintSet* behaviour : {&m_first, &m_second}) {
        std::vector<TStepHint>& steps = behaviour->data.CommonHintSteps.steps;
        for (std::size_t index = 0; index < steps.size(); ++index) {
            if (!steps[index].active || steps[index].done) continue;
            steps[index].done = value;
            if (value && m_game)
                SaveFinishedStep(behaviour == &m_second ? kSecondBehaviourGame : m_game->n, static_cast<int>(index));
        }
    }
}

bool CTutorialManager::IsControlAllowed(const TutorialControl* control) {
    ITutorialHost& host = GetTutorialHost();
    if (!host.HasProfile() || !host.TutorialSwitch() || !control) return true;
    const TStepHint* step = GetCurrentStep();
    if (!step || step->no_block || control->tutorialIgnore) return true;
    const std::vector<std::string>& allowed = step->hint_desc.allow_disabled;
    if (std::find(allowed.begin(), allowed.end(), control->name) != allowed.end()) return true;
    const bool byUnique = !control->uniqueName.empty() && step->param2 == control->uniqueName;
    switch (step->closeKind) {
    case kTutorialOnScreenClick:
    case kTutorialButtonClick: return step->param2 == control->name || byUnique;
    case kTutorialCombineDragObj: return step->param7 == control->name;
    case kTutorialInventoryOpen: return step->param2 == control->name;
    case kTutorialOk: {
        ITutorialSplash* splash = GetPlayHost().TutorialSplash();
        return splash && splash->HasControl(control->name);
    }
    default: return false;
    }
}
