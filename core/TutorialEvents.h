// The tutorial's event board: what the game tells the tutorial happened during the current pass
// (a dialog shown, a control clicked, an object found, a game started, a movie ended, ...). Game
// code writes it when the event happens; the tutorial reads it and empties the records that do
// not last at the end of each full pass of its update. One global board, main thread only.
#pragma once
#include <set>
#include <string>

struct TutorialEvents {
    std::string combinedItem;
    std::string foundObject;
    std::string clickedObject;  // kept until a test of its kind does not match
    std::string flightEnd;      // kept until a test of its kind does not match
    std::string movieEnd;       // kept until a test of its kind does not match
    std::string givenInventoryItem;
    std::string clickedActiveObject;
    std::string iteratedObjectType;
    std::string combinedDragObject;
    std::string pressedDragObject;
    int startedGame = -1;
    int closedMiniGame = -1;
    int playedGame = -1;
    bool acceptLevel = false;
    bool firstPairGame = false;    // kept until its timed test fires
    bool firstFallenGame = false;  // kept until its timed test fires
    bool notebookFirstWrite = false;  // kept until its timed test fires
    bool firstHiddenAccept = false;
    bool inventoryOpen = false;
    bool notebookClosed = false;
    std::set<std::string> clickedControls;
    std::set<std::string> pressedButtons;  // kept: the frame empties it before the interface update
    std::set<std::string> shownDialogs;
    std::set<std::string> closedDialogs;
    std::set<std::string> completedTasks;  // kept for the program's life
    // The close condition of the step being shown (kind -1: none), for the location logic.
    int closeKind = -1;
    std::string closeParams[3];

    // Empties the records that last one pass (the tutorial update's reset).
    void ResetPass();
    // Forgets the published close condition (a step finished).
    void ClearCloseCondition();
};

TutorialEvents& GetTutorialEvents();

void TutorialRecordMovieEnd(const std::string& movieName);
void TutorialRecordFoundObject(const std::string& name);
void TutorialRecordClickedObject(const std::string& name);
void TutorialRecordFlightEnd(const std::string& name);
void TutorialRecordCombinedItem(const std::string& name);
void TutorialRecordButtonClick(const std::string& controlName);
void TutorialRecordDialogShown(const std::string& dialogName);
void TutorialRecordDialogClosed(const std::string& dialogName);
void TutorialRecordTaskDone(const std::string& taskName);
