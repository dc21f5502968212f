// A sprite record's state look changed with a fresh blend, as the games that keep a look per state
// (the bubble duel's looks among them) change it.
#pragma once

struct TSpriteStates;

// Refused while the look is 3; taken when the look is 5, the blend has come to 255 or the new look is
// 2. The look left becomes the one fading out (when it differs). True when the look was set.
bool ChangeSpriteState(TSpriteStates& sprite, int state);
