// The tutorial's seams of the program's services: the frame pass, the interface's control
// filter and the record of pressed controls.
#include "core/TutorialEvents.h"
#include "engine/shell/GameServices.h"
#include "game/TutorialManager.h"
#include "gui/BaseGui.h"

void GameServices::UpdateTutorial(float dt) { GetTutorialManager().Update(dt); }

bool GameServices::IsControlAllowed(CBaseGui* control) {
    if (!control) return GetTutorialManager().IsControlAllowed(nullptr);
    const TutorialControl info{control->name, control->uniqueName, control->tutorialIgnore};
    return GetTutorialManager().IsControlAllowed(&info);
}

void GameServices::RecordPressedControl(const std::string& uniqueName) {
    GetTutorialEvents().pressedButtons.insert(uniqueName);
}

std::vector<std::wstring> GameServices::TutorialDebugTexts() {
    std::vector<std::wstring> texts;
    if (const TStepHint* step = GetTutorialManager().GetCurrentStep())
        texts.push_back(std::wstring(step->name_step.begin(), step->name_step.end()));
    return texts;
}
