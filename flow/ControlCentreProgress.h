// Progress saving and the game sounds of the control centre: what the progress writer reads of
// the running games, and the state of the running game's random background sounds.
#pragma once

// Fills the progress writer's inputs in the player-data hooks: the location's own game, the
// completed flag, elapsed time and hint clock, the running game of a description and the other
// run-time members of the location records, the previous level and the reload flags.
void InstallProgressPlayerHooks();

// The background sounds of the running game ("SoundsBack") run one cycle per program.
// Ends the cycle and forgets its sounds (tests and the control centre's stop).
void ResetGameBackSoundCycle();
