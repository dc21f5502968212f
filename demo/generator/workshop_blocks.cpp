// Workshop token 5: blocks pushed into targets (type 347). A stone floor of three squares; the
// green figure stands on the left square, the wooden crate on the middle one and a dark pit on the
// right one. Four blue arrow buttons under the figure step it: "right" pushes the crate into the pit,
// where it shows sunk (darker, with a green rim), the lamp lights and the window closes. A step off
// the floor puts figure and crate back where the level starts.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kBlocksLeft = 300, kBlocksTop = 260, kBlocksStep = 100, kBlocksCrate = 80, kBlocksFigure = 60;
constexpr int kBlocksButton = 40;

// The floor: three grey squares, the right one a dark pit.
Picture BlocksFloorPicture() {
    return {"blocks_floor", 3 * kBlocksStep, kBlocksCrate, [](int x, int y, unsigned char* p) {
                const int cell = x % kBlocksStep;
                if (cell >= kBlocksCrate) return;  // the gaps between the squares stay clear
                if (x >= 2 * kBlocksStep) Set(p, 30, 28, 26);
                else if (cell < 3 || y < 3 || cell >= kBlocksCrate - 3 || y >= kBlocksCrate - 3) Set(p, 90, 88, 84);
                else Set(p, 140, 136, 128);
            }};
}

// The crate: planks with a rim, brown in play, sunk (dark with a green rim) in the pit.
Picture BlocksCratePicture(const std::string& name, bool sunk) {
    return {name, kBlocksCrate, kBlocksCrate, [sunk](int x, int y, unsigned char* p) {
                const bool rim = x < 6 || y < 6 || x >= kBlocksCrate - 6 || y >= kBlocksCrate - 6;
                if (rim) Set(p, sunk ? 70 : 90, sunk ? 230 : 60, sunk ? 90 : 30);
                else if (sunk) Set(p, 80, 60, 40);
                else Set(p, (y / 12) % 2 ? 170 : 150, (y / 12) % 2 ? 120 : 105, 60);
            }};
}

// A blue plate with a white triangle pointing in its direction (0 right, 1 left, 2 up, 3 down):
// `along` runs towards the point, so the triangle is widest at its start and narrows to the tip.
Picture BlocksButtonPicture(const std::string& name, int direction) {
    return {name, kBlocksButton, kBlocksButton, [direction](int x, int y, unsigned char* p) {
                int along = x, across = y;
                if (direction == 1) along = kBlocksButton - 1 - x;
                if (direction == 2) along = kBlocksButton - 1 - y, across = x;
                if (direction == 3) along = y, across = x;
                const int half = (32 - along) / 2, d = across - kBlocksButton / 2;
                if (along >= 8 && along < 32 && d >= -half && d <= half) Set(p, 250, 250, 250);
                else Set(p, 50, 90, 190);
            }};
}

}  // namespace

ROOM_GAME(workshop, blocks) {
    Game game;
    game.token = 5;
    game.type = 347;
    game.pictures = LampPictures();
    const std::string decorate = "<decorate>1</decorate>\n";
    game.pictures.push_back(BlocksFloorPicture());
    game.pictures.push_back(Flat("blocks_figure", kBlocksFigure, kBlocksFigure, 60, 170, 70));
    game.pictures.push_back(BlocksCratePicture("blocks_crate", false));
    game.pictures.push_back(BlocksCratePicture("blocks_crate_sunk", true));
    game.objects.push_back({"blocks_floor", State("spt_blocks_floor", "Wait"), 1090, decorate});
    game.objects.push_back({"blocks_figure", State("spt_blocks_figure", "Wait"), 1120, decorate});
    const std::string crate = State("spt_blocks_crate", "Wait");
    // States 0 and 1 in play, 2 sunk.
    game.objects.push_back({"blocks_crate", crate + crate + State("spt_blocks_crate_sunk", "Wait"), 1110, decorate});
    const char* const buttons[] = {"blocks_right", "blocks_left", "blocks_up", "blocks_down"};
    for (int i = 0; i < 4; ++i) {
        game.pictures.push_back(BlocksButtonPicture(buttons[i], i));
        game.objects.push_back({buttons[i], State(std::string("spt_") + buttons[i], "Wait"), 1130, decorate});
    }
    game.objects.push_back(Lamp("lamp_blocks"));
    // The game places the figure, its buttons and the crate; the scene gives their first places.
    game.scene = Scene({{"blocks_floor", kBlocksLeft, kBlocksTop},
                        {"blocks_figure", kBlocksLeft, kBlocksTop},
                        {"blocks_crate", kBlocksLeft + kBlocksStep, kBlocksTop},
                        {"blocks_right", kBlocksLeft + 60, kBlocksTop + 120},
                        {"blocks_left", kBlocksLeft - 30, kBlocksTop + 120},
                        {"blocks_up", kBlocksLeft + 15, kBlocksTop + 85},
                        {"blocks_down", kBlocksLeft + 15, kBlocksTop + 155},
                        {"lamp_blocks", 700, 560}});
    const auto at = [](int x, int y) { return std::to_string(x) + "|" + std::to_string(y); };
    Group add, sounds, main, level;
    add.name = "AddParams";
    add.texts = {{"value", "400"}};
    sounds.name = "Sounds";
    sounds.texts = {{"value", "click"}, {"value2", "click"}, {"value3", "click"}};
    main.name = "MainObj";
    main.texts = {{"value", "blocks_figure"}};
    main.actions = {buttons[0], buttons[1], buttons[2], buttons[3]};
    main.actions2 = {at(60, 120), at(-30, 120), at(15, 85), at(15, 155)};
    main.points = {{-kBlocksStep, 0}, {kBlocksStep, 0}, {0, kBlocksStep}, {0, -kBlocksStep}};
    level.name = "Level";
    level.texts = {{"value", "1"}, {"value2", "blocks_crate"}};
    level.points = {{kBlocksLeft, kBlocksTop}, {kBlocksLeft + kBlocksStep, kBlocksTop}};
    level.actions = {at(kBlocksLeft + 2 * kBlocksStep, kBlocksTop)};
    level.actions2 = {at(kBlocksLeft + kBlocksStep, kBlocksTop)};
    level.pointMembers = Point("vec_val1", kBlocksLeft, kBlocksTop);
    std::vector<std::string> objects = {"blocks_floor", "blocks_figure", "blocks_crate"};
    for (const char* button : buttons) objects.push_back(button);
    game.behavior = LampBehavior("lamp_blocks", objects, {add, sounds, main, level});
    return game;
}

}  // namespace demo::rooms
