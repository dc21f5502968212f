/*
 * Keeps one shared board of tutorial events, created on first use, and offers small writers for
 * it. Writers of single strings overwrite the previous name, so only the latest one survives until
 * it is read, while the set writers collect every distinct name. ResetPass empties just part of
 * the board, and the published close condition is cleared separately.
 */
#include "core/TutorialEvents.h"

void TutorialEvents::ResetPass() {
    combinedItem.clear();
    foundObject.clear();
    givenInventoryItem.clear();
    clickedActiveObject.clear();
    iteratedObjectType.clear();
    combinedDragObject.clear();
    pressedDragObject.clear();
    // -1 is the empty value here, matching the initializers.
    startedGame = closedMiniGame = playedGame = -1;
    acceptLevel = firstHiddenAccept = inventoryOpen = notebookClosed = false;
    clickedControls.clear();
    shownDialogs.clear();
    closedDialogs.clear();
}

void TutorialEvents::ClearCloseCondition() {
    closeKind = -1;
    for (std::string& param : closeParams) param.clear();
}

TutorialEvents& GetTutorialEvents() {
    static TutorialEvents board;
    return board;
}

void TutorialRecordMovieEnd(const std::string& movieName) { GetTutorialEvents().movieEnd = movieName; }
void TutorialRecordFoundObject(const std::string& name) { GetTutorialEvents().foundObject = name; }
void TutorialRecordClickedObject(const std::string& name) { GetTutorialEvents().clickedObject = name; }
void TutorialRecordFlightEnd(const std::string& name) { GetTutorialEvents().flightEnd = name; }
void TutorialRecordCombinedItem(const std::string& name) { GetTutorialEvents().combinedItem = name; }

void TutorialRecordButtonClick(const std::string& controlName) {
    // Both notepad buttons are recorded under one name, so a test for NotepadBtn matches either,
    // and NotepadBtnReading itself is not stored.
    GetTutorialEvents().clickedControls.insert(controlName == "NotepadBtnReading" ? "NotepadBtn" : controlName);
}

void TutorialRecordDialogShown(const std::string& dialogName) { GetTutorialEvents().shownDialogs.insert(dialogName); }
void TutorialRecordDialogClosed(const std::string& dialogName) { GetTutorialEvents().closedDialogs.insert(dialogName); }
// ResetPass leaves this set alone; recording the same task twice changes nothing.
void TutorialRecordTaskDone(const std::string& taskName) { GetTutorialEvents().completedTasks.insert(taskName); }
