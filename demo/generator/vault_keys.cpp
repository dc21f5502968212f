// Vault token 5: the keys (type 45). Three keys in a row on a dark plate, one, two and three white
// dots on them, a row of three dark lamps above; each press lights the next lamp. The code is 2,
// then 3: the middle key and then the right one open the lock and the window closes. Two other
// presses light the third lamp with the last one and a red bar below shows for a second while
// the lamps go dark again.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kKeysCentreX = 512, kKeysCentreY = 384, kKeysGap = 100, kKeySize = 70, kKeysLampSize = 30;

// A key: a square face with `dots` white dots in a row across its middle, a lighter rim.
Picture KeysKeyPicture(const std::string& name, int dots, int r, int g, int b) {
    Picture picture{name, kKeySize, kKeySize, [dots, r, g, b](int x, int y, unsigned char* p) {
                        if (x < 4 || y < 4 || x >= kKeySize - 4 || y >= kKeySize - 4) return Set(p, 200, 200, 210);
                        for (int d = 0; d < dots; ++d) {
                            const int cx = kKeySize / 2 + (2 * d - dots + 1) * 12, dx = x - cx, dy = y - kKeySize / 2;
                            if (dx * dx + dy * dy <= 25) return Set(p, 250, 250, 250);
                        }
                        Set(p, r, g, b);
                    }};
    picture.centred = true;
    return picture;
}

// A round lamp of one colour.
Picture KeysLampPicture(const std::string& name, int r, int g, int b) {
    Picture picture{name, kKeysLampSize, kKeysLampSize, [r, g, b](int x, int y, unsigned char* p) {
                        const int dx = 2 * x + 1 - kKeysLampSize, dy = 2 * y + 1 - kKeysLampSize;
                        if (dx * dx + dy * dy < kKeysLampSize * kKeysLampSize) Set(p, r, g, b);
                    }};
    picture.centred = true;
    return picture;
}

Picture KeysErrorPicture() {
    Picture picture{"keys_error", 240, 24, [](int, int, unsigned char* p) { Set(p, 210, 30, 30); }};
    picture.centred = true;
    return picture;
}

std::string KeysSprite(const std::vector<std::string>& states, int mutex, int x, int y, const std::string& extra = "") {
    return "\t\t<sprite>" + StatesList(states) + "<mutex>" + std::to_string(mutex) + "</mutex>" +
           Point("position", static_cast<float>(x), static_cast<float>(y)) + extra + "</sprite>\n";
}

std::string KeysDescription() {
    std::string sprites;
    for (int k = 1; k <= 3; ++k) {
        const std::string key = "spt_keys_key" + std::to_string(k);
        sprites += KeysSprite({key, key, key + "_over"}, k, (k - 2) * kKeysGap, 0, "<user_sound1>click</user_sound1>");
    }
    for (int k = 1; k <= 3; ++k)
        sprites += KeysSprite({"spt_keys_lamp", "spt_keys_lamp_lit"}, 100 + k, (k - 2) * kKeysGap, -90);
    sprites += KeysSprite({"spt_keys_error"}, 1000, 0, 90);
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kKeysCentreX), static_cast<float>(kKeysCentreY)) +
           "</field_data></Puzzle>\n\t<points size=\"2\">" + Point("point", 2, 0) + Point("point", 3, 0) +
           "</points>\n\t<Sprites_Desc_States size=\"7\">\n" + sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(vault, keys) {
    Game game;
    game.token = 5;
    game.type = 45;
    for (int k = 1; k <= 3; ++k) {
        game.pictures.push_back(KeysKeyPicture("keys_key" + std::to_string(k), k, 70, 80, 100));
        game.pictures.push_back(KeysKeyPicture("keys_key" + std::to_string(k) + "_over", k, 100, 115, 145));
    }
    game.pictures.push_back(KeysLampPicture("keys_lamp", 50, 50, 40));
    game.pictures.push_back(KeysLampPicture("keys_lamp_lit", 60, 220, 60));
    game.pictures.push_back(KeysErrorPicture());
    game.scene = KeysDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
