// Attic token 5: the pin lock opened by a key (type 514). A dark housing (360, 250) holds a light
// cylinder; two pins (14 x 60) stand in it at x 440 and 480, each taller by 12 px per state (state
// 1 to 3, bouncing); their drivers hang over x 400 and 440, so the key's slide (40 px to the left)
// brings each pin under its driver. The knobs under the lock (430, 420) and (470, 420) step the
// pins; the gold key beside the lock (580, 420) runs the inserted key: it slides in, turns (24 px
// up, pins and knobs with it) and the drivers show green for a right pin and red for a wrong one
// for one second. Pin a is right at state 2, pin b at state 3: knob a once, knob b twice and the key
// open the lock; otherwise the key turns back and slides out. The pins' states are kept in the
// saved game. The game parameter "pos_anim_hint" (560 x 400 from the window's corner) clips the
// lock's hidden parts.
#include <string>

#include "AtticGames.h"
#include "DemoStep.h"

namespace demo::attic {
namespace {

constexpr int kPinLockPinW = 14, kPinLockPinH = 60, kPinLockDriverH = 30;

// A pin of state k: its top 20 + 12 k px above its foot (the picture's bottom), clear above.
Picture PinLockPin(int state) {
    return {"pl_pin_" + std::to_string(state), kPinLockPinW, kPinLockPinH, [state](int x, int y, unsigned char* p) {
                if (y < kPinLockPinH - 20 - 12 * state) return;
                if (x == 0 || x == kPinLockPinW - 1) Set(p, 90, 100, 160);
                else Set(p, 150, 170, 230);
            }};
}

// The key on the scene: a round bow on the left, a shaft with two teeth.
void PaintPinLockKey(int x, int y, unsigned char* p) {
    const int dx = x - 12, dy = y - 15;
    if (dx * dx + dy * dy <= 121 && dx * dx + dy * dy >= 25) Set(p, 230, 190, 60);
    else if (x >= 22 && y >= 12 && y < 18) Set(p, 230, 190, 60);
    else if (((x >= 44 && x < 48) || (x >= 52 && x < 56)) && y >= 18 && y < 25) Set(p, 230, 190, 60);
}

// A knob: a round teal button with a light rim.
void PaintPinLockKnob(int x, int y, unsigned char* p) {
    const int d = (x - 15) * (x - 15) + (y - 15) * (y - 15);
    if (d <= 196) Set(p, d >= 144 ? 200 : 60, d >= 144 ? 230 : 160, d >= 144 ? 230 : 160);
}

// The game's pictures (drawn by the game itself through the states' drag pictures) are the
// location's: their sprites join the attic's own resource script.
struct PinLockDrawn {
    const char* sprite;
    int width, height;
};
constexpr PinLockDrawn kPinLockDrawn[] = {
    {"pl_pin_0", kPinLockPinW, kPinLockPinH}, {"pl_pin_1", kPinLockPinW, kPinLockPinH},
    {"pl_pin_2", kPinLockPinW, kPinLockPinH}, {"pl_pin_3", kPinLockPinW, kPinLockPinH},
    {"pl_driver", kPinLockPinW, kPinLockDriverH}, {"pl_driver_right", kPinLockPinW, kPinLockDriverH},
    {"pl_driver_wrong", kPinLockPinW, kPinLockDriverH}, {"pl_housing", 200, 110},
    {"pl_cylinder", 160, 64}, {"pl_key_in", 70, 16}};

// A state showing the sprite, drawn by the game as the same picture.
std::string PinLockState(const std::string& sprite) {
    return State("spt_" + sprite, "Wait", "<drag_sprite>spt_" + sprite + "</drag_sprite>");
}
std::string PinLockTwice(const std::string& sprite) { return PinLockState(sprite) + PinLockState(sprite); }

}  // namespace

ATTIC_GAME(pin_lock) {
    Game game;
    game.token = 5;
    game.type = 514;
    game.pictures = LampPictures();
    for (int state = 0; state <= 3; ++state) game.pictures.push_back(PinLockPin(state));
    game.pictures.push_back(Flat("pl_driver", kPinLockPinW, kPinLockDriverH, 200, 200, 200));
    game.pictures.push_back(Flat("pl_driver_right", kPinLockPinW, kPinLockDriverH, 60, 200, 80));
    game.pictures.push_back(Flat("pl_driver_wrong", kPinLockPinW, kPinLockDriverH, 220, 60, 50));
    game.pictures.push_back(Flat("pl_housing", 200, 110, 80, 70, 70));
    game.pictures.push_back(Flat("pl_cylinder", 160, 64, 130, 120, 110));
    game.pictures.push_back(Flat("pl_key_in", 70, 16, 240, 200, 40));
    game.pictures.push_back({"pl_key", 60, 30, PaintPinLockKey});
    game.pictures.push_back({"pl_knob", 30, 30, PaintPinLockKnob});
    const std::string pin = PinLockState("pl_pin_0") + PinLockState("pl_pin_1") + PinLockState("pl_pin_2") +
                            PinLockState("pl_pin_3");
    const std::string driver =
        PinLockTwice("pl_driver") + PinLockState("pl_driver_right") + PinLockState("pl_driver_wrong");
    const std::string knob = State("spt_pl_knob", "Wait") + State("spt_pl_knob", "Wait");
    // The lock's parts change state by the game's own rules, not toward a last state.
    const std::string decorate = "\t<decorate>1</decorate>\n";
    game.objects = {{"pl_key", State("spt_pl_key", "Wait") + State("spt_pl_key", "Wait"), 1100, decorate},
                    {"pl_key_in", PinLockTwice("pl_key_in"), 1100, decorate},
                    {"pl_housing", PinLockTwice("pl_housing"), 1100, decorate},
                    {"pl_cylinder", PinLockTwice("pl_cylinder"), 1100, decorate},
                    {"pl_knob_a", knob, 1100, decorate},
                    {"pl_knob_b", knob, 1100, decorate},
                    {"pl_pin_a", pin, 1100, decorate},
                    {"pl_pin_b", pin, 1100, decorate},
                    {"pl_driver_a", driver, 1100, decorate},
                    {"pl_driver_b", driver, 1100, decorate},
                    Lamp("lamp_pin_lock")};
    game.scene = Scene({{"pl_housing", 360, 250},  {"pl_cylinder", 370, 296}, {"pl_key_in", 500, 322},
                        {"pl_pin_a", 440, 300},    {"pl_pin_b", 480, 300},    {"pl_driver_a", 400, 266},
                        {"pl_driver_b", 440, 266}, {"pl_knob_a", 430, 420},   {"pl_knob_b", 470, 420},
                        {"pl_key", 580, 420},      {"lamp_pin_lock", 700, 560}});
    Group add{"AddParams",
              {{"value", "pl_key_in"}, {"value2", "pl_key"}, {"value3", "1"}, {"value4", "0.2"}, {"value5", "0.3"},
               {"value6", "0.3"}},
              {},
              {},
              {},
              Point("vec_val1", 500, 322) + Point("vec_val2", 580, 420) + Point("vec_val3", 0, 0) +
                  Point("vec_val4", 40, 0) + Point("vec_val5", 0, -24),
              {}};
    Group back{"BackParams",
               {{"value", "pl_cylinder"}, {"value2", "pl_housing"}},
               {},
               {},
               {},
               Point("vec_val1", 370, 296) + Point("vec_val2", 360, 250),
               {}};
    Group pathA{"Path",
                {{"value", "pl_knob_a"}, {"value2", "pl_pin_a"}, {"value3", "pl_driver_a"}, {"value4", "3"},
                 {"value5", "1"}, {"value6", "2"}},
                {{430, 420}, {440, 300}, {400, 266}},
                {},
                {},
                "",
                {}};
    Group pathB{"Path",
                {{"value", "pl_knob_b"}, {"value2", "pl_pin_b"}, {"value3", "pl_driver_b"}, {"value4", "3"},
                 {"value5", "1"}, {"value6", "3"}},
                {{470, 420}, {480, 300}, {440, 266}},
                {},
                {},
                "",
                {}};
    game.behavior = LampBehavior("lamp_pin_lock",
                                 {"pl_key", "pl_key_in", "pl_housing", "pl_cylinder", "pl_knob_a", "pl_knob_b",
                                  "pl_pin_a", "pl_pin_b", "pl_driver_a", "pl_driver_b"},
                                 {add, back, pathA, pathB});
    return game;
}

}  // namespace demo::attic

// The pictures the pin lock draws itself are looked up in the level's own resources.
DEMO_STEP(room_attic_pin_lock_drawn) {
    std::string sprites;
    for (const demo::attic::PinLockDrawn& drawn : demo::attic::kPinLockDrawn)
        sprites += demo::SpriteScript(std::string("spt_") + drawn.sprite,
                                      std::string("data/Maps/attic/Textures/") + drawn.sprite + ".png", drawn.width,
                                      drawn.height);
    return demo::InsertBeforeLast(root / "data/Maps/attic/main.res", "Sprite ", sprites);
}

// The lock's clipping rectangle: from the game's corner, wide and high enough for the whole lock.
DEMO_STEP(game_params_pin_lock_clip) {
    return demo::ReplaceFirst(root / "Data/Game_Param.xml", "</Game_Params>",
                              "  <pos_anim_hint><x>560</x><y>400</y></pos_anim_hint>\n</Game_Params>");
}
