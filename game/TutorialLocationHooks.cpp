// The playable location's view of the tutorial: the shown step's close condition, which the
// location's gates read, and the event board the location writes.
#include <cstdlib>

#include "core/TutorialEvents.h"
#include "game/LocationHost.h"
#include "game/TutorialManager.h"

bool LocationHost::CurrentTutorialStep(TutorialStepView* view) {
    const TStepHint* step = GetTutorialManager().GetCurrentStep();
    if (!step) return false;
    if (view) {
        view->kind = step->closeKind;
        view->param1 = step->param2;
        view->param2 = step->param4;
        view->param3 = step->param7;
        view->game1 = std::atoi(step->param2.c_str());
        view->game2 = std::atoi(step->param13.c_str());
        view->freePlay = step->no_block;
        view->locksScene = step->no_block_intersect_objects;
    }
    return true;
}

void LocationHost::TutorialRecordFoundObject(const std::string& type) { ::TutorialRecordFoundObject(type); }

void LocationHost::TutorialRecordClickedObject(const std::string& name) { ::TutorialRecordClickedObject(name); }

void LocationHost::TutorialRecordClickedActive(const std::string& type) {
    GetTutorialEvents().clickedActiveObject = type;
}
