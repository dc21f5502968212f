// What the location asks of the movie manager's live players: whether one plays, whether one is
// shown, and whether one interrupts the location. A player is live while it has not ended.
#pragma once

class CMoviePlayer;

// A live player with its movie loaded plays.
bool IsAnyMoviePlaying();
// A live, active player is shown; with the developer overlay any live, active player counts.
bool HasShownMoviePlayer(bool developerOverlay);
// The first playing player that interrupts the location: any but the players of repeating movie
// objects, which loop for as long as the location runs (decor, not an activity); null when none.
CMoviePlayer* FindInterruptingMovie();
bool IsInterruptingMoviePlaying();
// A started, live player hides the interface ("hide_gui_element"): the movie holds the interface
// until it stops.
bool IsInterfaceHeldByMovie();
