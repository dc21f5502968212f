// Greenhouse token 5: letters swapped under a carriage (type 207). Three letter tiles stand in a
// row, "A", "C", "B"; a brass carriage above the row points at the first pair. The button with the
// right arrow moves the carriage over the second pair and the swap button exchanges its letters:
// the row spells "ABC", every tile turns green and the game is solved.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kLettersOriginX = 360, kLettersOriginY = 260;
constexpr int kLettersTile = 48, kLettersSlot = 60;
constexpr float kLettersRowY = 60, kLettersCarriageY = 36, kLettersButtonY = 140;

// Five columns by seven rows of each letter, a bit a cell from the left.
const char* const kLettersGlyphA[7] = {"01110", "10001", "10001", "11111", "10001", "10001", "10001"};
const char* const kLettersGlyphB[7] = {"11110", "10001", "10001", "11110", "10001", "10001", "11110"};
const char* const kLettersGlyphC[7] = {"01111", "10000", "10000", "10000", "10000", "10000", "01111"};

// A tile of the colour with the letter in dark cells of 6 x 5 pixels, from (9, 7).
Picture LettersTilePicture(const std::string& name, const char* const* glyph, int r, int g, int b) {
    return {name, kLettersTile, kLettersTile, [glyph, r, g, b](int x, int y, unsigned char* p) {
                if (x < 2 || y < 2 || x >= kLettersTile - 2 || y >= kLettersTile - 2) return Set(p, 70, 50, 30);
                const int column = (x - 9) / 6, row = (y - 7) / 5;
                if (x >= 9 && y >= 7 && column < 5 && row < 7 && glyph[row][column] == '1') return Set(p, 40, 30, 20);
                Set(p, r, g, b);
            }};
}

// The carriage: a brass bar over two slots with a notch under each.
Picture LettersCarriagePicture() {
    return {"letters_carriage", kLettersSlot + kLettersTile, 16, [](int x, int y, unsigned char* p) {
                if (y >= 10 && (x % kLettersSlot) > 14 && (x % kLettersSlot) < 34) return;
                Set(p, 190, 150, 60);
            }};
}

// A button: brass with a dark arrow to the left, to the right, or both (the swap).
Picture LettersButtonPicture(const std::string& name, int kind, int shade) {
    return {name, kLettersTile, kLettersTile, [kind, shade](int x, int y, unsigned char* p) {
                const int dy = y < 24 ? 24 - y : y - 23;
                const bool right = x >= 14 && x < 34 && x - 14 < 20 - dy && dy < 12;
                const bool left = x >= 14 && x < 34 && 33 - x < 20 - dy && dy < 12;
                const bool swapArrows = (x < 24 && 23 - x < 12 - dy && y < 24) || (x >= 24 && x - 24 < 12 - dy && y >= 24);
                if ((kind == 0 && left) || (kind == 1 && right) || (kind == 2 && swapArrows && dy < 10))
                    return Set(p, 50, 35, 20);
                Set(p, shade, shade - 40, 70);
            }};
}

std::string LettersSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                          const std::string& extra) {
    return "\t\t<sprite>" + StatesList(states) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string LettersDescription() {
    std::string sprites;
    const char* names[3] = {"a", "c", "b"};
    const int wanted[3] = {0, 2, 1};
    for (int k = 0; k < 3; ++k) {
        const std::string tile = std::string("spt_letters_") + names[k];
        sprites += LettersSprite(1 + k, 100, static_cast<float>(kLettersSlot * k), kLettersRowY,
                                 {tile, tile, tile + "_right"},
                                 Point("need_position", static_cast<float>(kLettersSlot * wanted[k]), kLettersRowY));
    }
    sprites += LettersSprite(999, 0, 0, kLettersCarriageY, {"spt_letters_carriage"}, "<speed>20</speed>");
    const char* buttons[3] = {"left", "right", "swap"};
    for (int k = 0; k < 3; ++k) {
        const std::string look = std::string("spt_letters_") + buttons[k];
        sprites += LettersSprite(201 + k, 200, static_cast<float>(kLettersSlot * k), kLettersButtonY,
                                 {look, look, look + "_hover"}, "<press_sound>click</press_sound>");
    }
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kLettersOriginX), static_cast<float>(kLettersOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"7\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

std::vector<Picture> LettersPictures() {
    std::vector<Picture> pictures;
    const struct {
        const char* name;
        const char* const* glyph;
    } letters[3] = {{"a", kLettersGlyphA}, {"b", kLettersGlyphB}, {"c", kLettersGlyphC}};
    for (const auto& letter : letters) {
        pictures.push_back(LettersTilePicture(std::string("letters_") + letter.name, letter.glyph, 225, 210, 170));
        pictures.push_back(LettersTilePicture(std::string("letters_") + letter.name + "_right", letter.glyph, 90, 180, 80));
    }
    pictures.push_back(LettersCarriagePicture());
    const char* buttons[3] = {"left", "right", "swap"};
    for (int k = 0; k < 3; ++k) {
        pictures.push_back(LettersButtonPicture(std::string("letters_") + buttons[k], k, 200));
        pictures.push_back(LettersButtonPicture(std::string("letters_") + buttons[k] + "_hover", k, 230));
    }
    return pictures;
}

}  // namespace

ROOM_GAME(greenhouse, letters) {
    Game game;
    game.token = 5;
    game.type = 207;
    game.pictures = LettersPictures();
    game.scene = LettersDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
