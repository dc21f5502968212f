// The game classes that games of several sets derive from, in the game factory. The program's
// start-up (RegisterGameClassSets) and the contract suite call it.
#pragma once

void RegisterMiniGameBases();
