// The tutorial's share of the location play: its progress in the saved game (the position of each
// game's first hint block in the per-game value map of the current sub-location's entry, from
// which the control centre starts the tutorial again; the finished common steps in that entry's
// per-game id lists; the answer of the splash buttons in the saved game's named values). The play
// host's tutorial hooks (PlayHost.h) reach the tutorial manager through these defaults.
#pragma once
#include <vector>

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
