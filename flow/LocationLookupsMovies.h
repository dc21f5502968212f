// What the location asks of the movie manager's live players: whether one plays, whether one of
// the flagged (top) movies plays, and whether one is shown. A player is live while it has not
// ended.
#pragma once

// A live player with its movie loaded plays.
bool IsAnyMoviePlaying();
// The same, limited to players whose movie record has its first flag ("top_video") set.
bool IsFlaggedMoviePlaying();
// A live, active player is shown; with the developer overlay any live, active player counts.
bool HasShownMoviePlayer(bool developerOverlay);
