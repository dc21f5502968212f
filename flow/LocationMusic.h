// The back-music choice of a location: its "MusicArray" entries ("track|n|n...") give the tracks
// that apply to the main game being played, and one of them is picked at random.
#pragma once
#include <string>

// On entry `track` is the track now playing; on success it is the chosen track and `pause` the
// game parameter "pause_between_sound". False (nothing changed) without music entries or a main
// game, when nothing applies, or when the applicable track already plays.
bool ChooseLocationMusic(std::string& track, float& pause);
// Plays the choice as back music (from the sound manager's current back music); when nothing was
// chosen the sound manager returns to the back music it was switched to last.
void StartLocationMusic();
// Forgets the last chosen track (one per program; tests).
void ResetLocationMusicChoice();
