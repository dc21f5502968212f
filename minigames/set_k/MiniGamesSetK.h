// The game classes of mini-game set K in the game factory, one line per class. The program's
// start-up (RegisterGameClassSets) and the contract suite call it.
#pragma once

void RegisterMiniGamesSetK();
