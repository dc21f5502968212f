// The tutorial's share of the location play: its progress in the saved game (the position of each
// game's first hint block in the per-game value map of the current sub-location's entry, from
// which the control centre starts the tutorial again; the finished common steps in that entry's
// per-game id lists; the answer of the splash buttons in the saved game's named values); and what
// the location play tells the tutorial manager and its event board.
#pragma once
#include <string>
#include <vector>

struct TGame;

// Stores the first block's position for the game (-1: the tutorial's current game). Nothing
// without a profile, a current sub-location entry or a game number.
void SaveTutorialPosition(int game, int position);
// The stored position (0 when none).
int StoredTutorialPosition(int game);
// The finished common steps of the game, and one more.
std::vector<int> TutorialFinishedSteps(int game);
void AddTutorialFinishedStep(int game, int index);
// The splash buttons' answer (on when never given).
bool TutorialSavedAnswer();
void SetTutorialSavedAnswer(bool on);

// The event board's last iterated object type, the last object whose move finished, the pressed
// drag object (its name) and the drag object combined with its target (its type).
void RecordTutorialIteratedType(const std::string& type);
void RecordTutorialMoveFinished(const std::string& name);
void RecordTutorialDragPressed(const std::string& name);
void RecordTutorialDragCombined(const std::string& type);
// The kind of the tutorial's current step (-1 when none).
int TutorialStepKind();
// The tutorial starts for the current sub-location's game with its stored value; the game's number
// is recorded as the started game.
void StartTutorialForGame(int game, int value);
// A mini-game starts: its number is on the board for one update of 0 s (and after it).
void TutorialStartMiniGame(int game);
// The tutorial's last closed mini-game number.
void TutorialMiniGameClosed(int game);
// When the tutorial follows this description: its first block's position, and it forgets it.
bool TutorialTakeGame(const TGame* game, int* steps);
// The tutorial follows this description (with the progress stored for it).
bool TutorialFollows(const TGame* game);
void TutorialFollowGame(TGame* game, int progress);
// A game's hint path: the tutorial loads the game's hint behaviour ("hint_path_name" with the
// sprites of "hint_path_res") at the first-block position the saved game keeps for it.
void LoadGameHintPath(TGame* game);
// The main game is dropped without a game after it (the global map opens): the tutorial stops
// following its game and its message closes; the saved progress stays for the game's next start.
void StopTutorialOfDroppedGame();
// The game being played, as the event board records it.
void SetTutorialPlayedGame(int game);
