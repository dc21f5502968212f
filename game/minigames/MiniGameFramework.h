// The mini-game framework's own classes in the game factory (18 the object-action game, 300 the
// first-family base, 536 check your step) and its answers to the flow's questions about the
// first family. The program's start-up calls it, and so do tests that play these games.
#pragma once

void RegisterMiniGameFramework();
