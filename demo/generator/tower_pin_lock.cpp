// Tower token 2: the pin-ring lock (type 258). A dark ring frame over a brown bar holds three pin
// places; a gold pin stands in the middle one. Its code wants the pin in the first place. The round
// blue button at its right turns the ring by one place (the first value to the end); the green
// check button below tries the lock: the ring rises for half a second, comes back, and the lock
// opens.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// The field's origin is the screen's corner: the pins are drawn at the ring's own place.
constexpr int kPinLockRingX = 352, kPinLockRingY = 300, kPinLockPitch = 80;
constexpr int kPinLockRingWidth = 3 * kPinLockPitch, kPinLockRingHeight = 80;
constexpr int kPinLockTurnX = 620, kPinLockTurnY = 310, kPinLockTurnSize = 60;
constexpr int kPinLockCheckX = 412, kPinLockCheckY = 420, kPinLockCheckWidth = 120, kPinLockCheckHeight = 50;

// The ring's frame: its rim and the seams between the pin places, clear inside, so that the pins
// drawn before it show through.
Picture PinLockRingPicture() {
    return {"tower_pin_ring", kPinLockRingWidth, kPinLockRingHeight, [](int x, int y, unsigned char* p) {
                const bool rim = y < 4 || y >= kPinLockRingHeight - 4 || x < 4 || x >= kPinLockRingWidth - 4;
                const bool seam = x % kPinLockPitch < 2 || x % kPinLockPitch >= kPinLockPitch - 2;
                if (rim || seam) Set(p, 35, 30, 25);
                else Set(p, 0, 0, 0, 0);
            }};
}

// The bar behind the ring, where the ring stands between tries.
Picture PinLockBarPicture() {
    return {"tower_pin_bar", kPinLockRingWidth, kPinLockRingHeight,
            [](int, int, unsigned char* p) { Set(p, 80, 70, 60); }};
}

// A gold disc in the middle of one pin place, clear around it.
Picture PinLockPinPicture() {
    return {"tower_pin", kPinLockPitch, kPinLockRingHeight, [](int x, int y, unsigned char* p) {
                const int dx = x - kPinLockPitch / 2, dy = y - kPinLockRingHeight / 2;
                if (dx * dx + dy * dy <= 22 * 22) Set(p, 230, 190, 60);
                else Set(p, 0, 0, 0, 0);
            }};
}

// A disc button: blue, a white rim under the pointer.
Picture PinLockTurnPicture(const char* look) {
    const bool lit = std::string(look) == "_hover";
    return {std::string("tower_turn") + look, kPinLockTurnSize, kPinLockTurnSize, [lit](int x, int y, unsigned char* p) {
                const int dx = x - kPinLockTurnSize / 2, dy = y - kPinLockTurnSize / 2, d = dx * dx + dy * dy;
                if (d > 28 * 28) Set(p, 0, 0, 0, 0);
                else if (d > 23 * 23) Set(p, lit ? 240 : 30, lit ? 240 : 40, lit ? 240 : 90);
                else Set(p, 60, 90, 200);
            }};
}

// The check plate: green, a white rim under the pointer, darker while the lock is tried.
Picture PinLockCheckPicture(const char* look) {
    const std::string kind = look;
    return {"tower_check" + kind, kPinLockCheckWidth, kPinLockCheckHeight, [kind](int x, int y, unsigned char* p) {
                const bool rim = x < 5 || y < 5 || x >= kPinLockCheckWidth - 5 || y >= kPinLockCheckHeight - 5;
                if (rim) Set(p, kind == "_hover" ? 240 : 30, kind == "_hover" ? 240 : 50, kind == "_hover" ? 240 : 30);
                else if (kind == "_down") Set(p, 30, 90, 40);
                else Set(p, 60, 170, 80);
            }};
}

std::string PinLockList(const char* element, const std::vector<std::string>& items, const char* item) {
    std::string text = std::string("<") + element + " size=\"" + std::to_string(items.size()) + "\">";
    for (const std::string& entry : items) text += std::string("<") + item + ">" + entry + "</" + item + ">";
    return text + "</" + element + ">";
}

std::string PinLockDescription() {
    const std::string ring = "\t\t<sprite>" + PinLockList("States", {"spt_tower_pin_ring", "spt_tower_pin_ring"}, "action") +
                             "<id>1</id><mutex>100</mutex>" +
                             Point("position", static_cast<float>(kPinLockRingX), static_cast<float>(kPinLockRingY)) +
                             Point("need_position", static_cast<float>(kPinLockRingX), static_cast<float>(kPinLockRingY - 40)) +
                             PinLockList("vector_int", {"0", "1", "0"}, "param") +
                             "<neighbors>1|0|0</neighbors><drop_spt>spt_tower_pin</drop_spt><min_height>" +
                             std::to_string(kPinLockPitch) + "</min_height></sprite>\n";
    const std::string turn =
        "\t\t<sprite>" + PinLockList("States", {"spt_tower_turn", "spt_tower_turn", "spt_tower_turn_hover"}, "action") +
        "<id>2</id><mutex>20</mutex><parent>1</parent>" +
        Point("position", static_cast<float>(kPinLockTurnX), static_cast<float>(kPinLockTurnY)) +
        "<press_sound>click</press_sound></sprite>\n";
    const std::string check =
        "\t\t<sprite>" +
        PinLockList("States", {"spt_tower_check", "spt_tower_check", "spt_tower_check_hover", "spt_tower_check_down"}, "action") +
        "<id>10</id><mutex>10</mutex>" +
        Point("position", static_cast<float>(kPinLockCheckX), static_cast<float>(kPinLockCheckY)) +
        "<press_sound>click</press_sound></sprite>\n";
    const std::string bar = "\t\t<sprite>" + PinLockList("States", {"spt_tower_pin_bar", "spt_tower_pin_bar"}, "action") +
                            "<id>5</id>" +
                            Point("position", static_cast<float>(kPinLockRingX), static_cast<float>(kPinLockRingY)) +
                            "</sprite>\n";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 0, 0) +
           "</field_data></Puzzle>\n\t<pause_time>0.5</pause_time>\n\t<max_count>3</max_count>\n"
           "\t<Sprites_Desc_States size=\"4\">\n" +
           bar + ring + turn + check + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, pin_lock) {
    Game game;
    game.token = 2;
    game.type = 258;
    game.pictures = {PinLockBarPicture(), PinLockRingPicture(), PinLockPinPicture()};
    for (const char* look : {"", "_hover"}) game.pictures.push_back(PinLockTurnPicture(look));
    for (const char* look : {"", "_hover", "_down"}) game.pictures.push_back(PinLockCheckPicture(look));
    game.scene = PinLockDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
