// A count drawn as decimal text in a game's counter font, as the move-limit boards show their moves.
#pragma once

#include "engine/util/engVector.h"

class BitmapFont;
class SetTemplateGame;

// The count as decimal text in the font at `at`, white at the game's alpha, scaled by `scale` unless
// it is 0 (no number: 0), centred on `at`'s x by the width of '0' when asked; the font's colour and
// scale are put back. No font: nothing.
void DrawCountText(const SetTemplateGame& game, BitmapFont* font, int count, const engVector& at, float scale, bool centred);
