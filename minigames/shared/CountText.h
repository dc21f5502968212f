// A count drawn as decimal text in a game's counter font, as the move-limit boards show their moves.
#pragma once

#include <optional>

#include "engine/util/engVector.h"

class BitmapFont;
class SetTemplateGame;

// The colour a count is written in, as each counter's own draw gives it: the game colour (white at the
// game's alpha), or the font's draw colour as it stands (a counter drawn with no colour of its own).
enum class CountColour { Game, FontOwn };

// The scale a counter's own draw gives: its number, or none (the font's scale as it stands) where the
// draw scales only by a number that is not 0.
std::optional<float> CountScaleUnlessZero(float scale);

// The count as decimal text in the font at `at`, in `colour`, at `scale` on both axes (none: the font's
// own; no finite number: 0), centred on `at`'s x by the width of '0' when asked; the font's colour and
// scale are put back. No font: nothing.
void DrawCountText(const SetTemplateGame& game, BitmapFont* font, int count, const engVector& at,
                   std::optional<float> scale, bool centred, CountColour colour);
