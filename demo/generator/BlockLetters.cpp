/*
 * Answers, pixel by pixel, whether a point lies on a text, using a fixed table of small letter
 * grids. A pixel is scaled down to a grid column and row, the column picks the letter, and the
 * letter's row string decides. Centring only shifts the point before that same test, and the
 * labelled plate uses it to choose between white and its own colour. Nothing is cached, so each
 * pixel is worked out independently.
 */
#include "BlockLetters.h"

#include <cstddef>

namespace demo::rooms {
namespace {

// Rows run from top to bottom, and a '1' marks an inked grid cell.
struct Face {
    char letter;
    const char* rows[kBlockLetterHeight];
};

// Has no J, Q, X or Z and no small letters. A character without a face still takes up its width
// and stays blank. A new row string must have exactly kBlockLetterWidth characters, since it is
// indexed without a length check.
constexpr Face kFaces[] = {
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11110", "00001", "00001", "01110", "00001", "00001", "11110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'D', {"11110", "10001", "10001", "10001", "10001", "10001", "11110"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'N', {"10001", "11001", "10101", "10011", "10001", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'W', {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {'Y', {"10001", "10001", "01010", "00100", "00100", "00100", "00100"}},
};

// The pointer leads into the constant table, so it stays valid; null means the letter has no face.
const Face* FaceOf(char letter) {
    for (const Face& face : kFaces)
        if (face.letter == letter) return &face;
    return nullptr;
}

}  // namespace

int BlockTextWidth(const std::string& text, int scale) {
    if (text.empty()) return 0;
    // Each letter counts with the gap after it, and the last gap is taken off again: "OK" at scale
    // 4 is 2 * 6 * 4 - 4 = 44.
    return static_cast<int>(text.size()) * (kBlockLetterWidth + 1) * scale - scale;
}

bool BlockTextCovers(const std::string& text, int scale, int x, int y) {
    // Negative points must go before the division, which rounds toward zero and would put x = -1
    // in column 0.
    if (scale <= 0 || x < 0 || y < 0) return false;
    const int column = x / scale, row = y / scale, pitch = kBlockLetterWidth + 1;
    const std::size_t index = static_cast<std::size_t>(column / pitch);
    // These bounds must hold before the text and the face's rows are indexed. With "OK" at scale
    // 4, x = 20 to 23 is column 5, the gap; x = 33 is column 8, which is column 2 of the K.
    if (index >= text.size() || row >= kBlockLetterHeight || column % pitch == kBlockLetterWidth) return false;
    const Face* face = FaceOf(text[index]);
    return face && face->rows[row][column % pitch] == '1';
}

bool BlockTextCentred(const std::string& text, int scale, int width, int height, int x, int y) {
    // "OK" at scale 4 in a 100 x 40 picture starts at (28, 6). For a text wider than the picture,
    // `left` is negative, so it is cropped on both sides.
    const int left = (width - BlockTextWidth(text, scale)) / 2, top = (height - kBlockLetterHeight * scale) / 2;
    return BlockTextCovers(text, scale, x - left, y - top);
}

Picture LabelledFlat(const std::string& sprite, int width, int height, const std::string& label, int scale, int r,
                     int g, int b) {
    // The lambda captures by value, so the picture keeps its own copy of the label and sizes after
    // this function returns.
    return {sprite, width, height, [=](int x, int y, unsigned char* p) {
                if (BlockTextCentred(label, scale, width, height, x, y)) Set(p, 250, 250, 250);
                else Set(p, r, g, b);
            }};
}

}  // namespace demo::rooms
