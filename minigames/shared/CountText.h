// A count drawn as decimal text in a game's counter font, as the move-limit boards show their moves.
#pragma once

#include "engine/util/engVector.h"

class BitmapFont;
class SetTemplateGame;

// The colour a count is written in, as each counter's own draw gives it: the game colour (white at the
// game's alpha), or the font's draw colour as it stands (a counter drawn with no colour of its own).
enum class CountColour { Game, FontOwn };

// The count as decimal text in the font at `at`, in `colour`, scaled by `scale` unless it is 0 (no
// number: 0), centred on `at`'s x by the width of '0' when asked; the font's colour and scale are put
// back. No font: nothing.
void DrawCountText(const SetTemplateGame& game, BitmapFont* font, int count, const engVector& at, float scale, bool centred,
                   CountColour colour);
