// Vault token 2: the safe of dials (type 17). Two steel dials side by side, each with a red notch
// that stands up, right or down (its three states). A click turns a dial a quarter on; the left
// dial wants its notch down (state 2), the right one to the right (state 1): the left dial clicked
// twice and the right once open the safe and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSafeOriginX = 360, kSafeOriginY = 300;
constexpr int kSafeSize = 96, kSafeLeftX = 40, kSafeRightX = 200, kSafeTop = 20;

// A steel dial with its notch pointing up (0), right (1) or down (2).
Picture SafeDialPicture(int state) {
    return {"safe_dial" + std::to_string(state), kSafeSize, kSafeSize, [state](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kSafeSize, dy = 2 * y + 1 - kSafeSize;
                if (dx * dx + dy * dy >= kSafeSize * kSafeSize) return;
                // The notch: a bar from the middle to near the rim, 12 wide.
                const int along = state == 0 ? -dy : state == 1 ? dx : dy;
                const int across = state == 1 ? dy : dx;
                if (along > 0 && along < kSafeSize - 10 && across > -12 && across < 12) {
                    Set(p, 200, 40, 40);
                    return;
                }
                if (dx * dx + dy * dy >= (kSafeSize - 12) * (kSafeSize - 12)) Set(p, 80, 84, 92);
                else Set(p, 150, 155, 165);
            }};
}

std::string SafeDialSprite(int x, int need) {
    return "\t\t<sprite><States size=\"3\"><action>spt_safe_dial0</action><action>spt_safe_dial1</action>"
           "<action>spt_safe_dial2</action></States><need_state>" +
           std::to_string(need) + "</need_state>" + Point("position", static_cast<float>(x), static_cast<float>(kSafeTop)) +
           "<user_sound1>click</user_sound1><user_sound2>click</user_sound2></sprite>\n";
}

std::string SafeDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSafeOriginX), static_cast<float>(kSafeOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"2\">\n" + SafeDialSprite(kSafeLeftX, 2) +
           SafeDialSprite(kSafeRightX, 1) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(vault, safe) {
    Game game;
    game.token = 2;
    game.type = 17;
    game.pictures = {SafeDialPicture(0), SafeDialPicture(1), SafeDialPicture(2)};
    game.scene = SafeDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
