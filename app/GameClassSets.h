// Every game class of the program in the game factory, by type number: one registration function
// per set of classes (the playable location, the mini-game framework, each set of mini-games). The
// program's start-up and the contract suite of the mini-games both call it, so the suite checks
// exactly the classes the program can make.
#pragma once

void RegisterGameClassSets();
