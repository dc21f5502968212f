// Block letters painted into the rooms' pictures: digits and capitals on a 5 x 7 grid, each grid
// cell a square of `scale` pixels, one empty column between letters. A label on a button or a value
// on a weight is drawn with them, so the picture itself says what it is.
#pragma once
#include <string>

#include "RoomGames.h"

namespace demo::rooms {

constexpr int kBlockLetterWidth = 5, kBlockLetterHeight = 7;

// The width in pixels of `text` drawn at `scale` (its height is kBlockLetterHeight * scale).
int BlockTextWidth(const std::string& text, int scale);
// Whether pixel (x, y), taken from the text's top left corner, lies on one of its letters. Spaces
// and letters without a face cover nothing.
bool BlockTextCovers(const std::string& text, int scale, int x, int y);
// Whether pixel (x, y) of a picture `width` x `height` lies on `text` drawn at `scale` in its middle.
bool BlockTextCentred(const std::string& text, int scale, int width, int height, int x, int y);
// A plate of one colour with `label` in white block letters of `scale` in its middle.
Picture LabelledFlat(const std::string& sprite, int width, int height, const std::string& label, int scale, int r,
                     int g, int b);

}  // namespace demo::rooms
