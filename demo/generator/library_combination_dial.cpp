// Library token 6: the combination dial (type 296). A brass dial of 120 px with a dark pointer
// mark from its middle straight up turns about its middle in the window, a blue "left" and a red
// "right" button below it (each labelled in white) and a dark indicator above it. The dial's angles are 0, 90, 180 and 270,
// each a stop; the sequence is 90 alone: one press of "right" turns the dial a quarter turn in
// 600 ms to 90, the indicator lights yellow, the game is solved and the lamp lights.
#include <string>
#include <vector>

#include "BlockLetters.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kDialSize = 120;
constexpr int kDialX = 512, kDialY = 320;  // the dial's middle
constexpr int kDialButtonWidth = 64, kDialButtonHeight = 40;
constexpr int kDialLeftX = 400, kDialRightX = 560, kDialButtonY = 420;
constexpr int kDialIndicator = 24, kDialIndicatorX = 500, kDialIndicatorY = 220;

// A brass disc with a dark pointer mark from its middle to its top.
void PaintDial(int x, int y, unsigned char* p) {
    const int c = kDialSize / 2, dx = x - c, dy = y - c;
    if (dx * dx + dy * dy >= 58 * 58) return;
    if (dx >= -6 && dx <= 6 && dy <= 0 && dy > -54) {
        Set(p, 40, 30, 20);
        return;
    }
    Set(p, 200, 160, 60);
}

}  // namespace

ROOM_GAME(library, combination_dial) {
    Game game;
    game.token = 6;
    game.type = 296;
    game.pictures = LampPictures();
    Picture dial{"cd_dial", kDialSize, kDialSize, PaintDial};
    dial.centred = true;
    game.pictures.push_back(dial);
    game.pictures.push_back(LabelledFlat("cd_left", kDialButtonWidth, kDialButtonHeight, "LEFT", 2, 50, 80, 200));
    game.pictures.push_back(LabelledFlat("cd_right", kDialButtonWidth, kDialButtonHeight, "RIGHT", 2, 200, 50, 50));
    game.pictures.push_back(Flat("cd_dark", kDialIndicator, kDialIndicator, 60, 60, 60));
    game.pictures.push_back(Flat("cd_lit", kDialIndicator, kDialIndicator, 250, 230, 50));
    const std::string decorate = "<decorate>1</decorate>\n";
    game.objects.push_back({"cd_dial", State("spt_cd_dial", "Wait"), 1100, decorate});
    game.objects.push_back({"cd_left", State("spt_cd_left", "Wait"), 1100, decorate});
    game.objects.push_back({"cd_right", State("spt_cd_right", "Wait"), 1100, decorate});
    // The indicator: dark at its set-up (state 1), lit at once when the dial stops on its angle
    // (state 2).
    const std::string atOnce = "<swap_fast_iterate>1</swap_fast_iterate>";
    game.objects.push_back({"cd_indicator",
                            State("spt_cd_dark", "Wait") + State("spt_cd_dark", "Wait", atOnce) +
                                State("spt_cd_lit", "Wait", atOnce),
                            1100, decorate});
    game.objects.push_back(Lamp("lamp_combination_dial"));
    game.scene = Scene({{"cd_dial", kDialX, kDialY},
                        {"cd_left", kDialLeftX, kDialButtonY},
                        {"cd_right", kDialRightX, kDialButtonY},
                        {"cd_indicator", kDialIndicatorX, kDialIndicatorY},
                        {"lamp_combination_dial", 700, 560}});
    Group sequence, angles, main, left, right;
    sequence.name = "TrueList";
    sequence.actions = {"90"};
    angles.name = "AllAngles";
    angles.actions = {"0", "90", "180", "270"};
    angles.texts = {{"value", "0"}};
    main.name = "MainRotatos";
    main.texts = {{"value", "cd_dial"}};
    left.name = "cd_left";
    left.texts = {{"value", "left"}, {"value3", "600"}};
    right.name = "cd_right";
    right.texts = {{"value", "right"}, {"value3", "600"}};
    std::vector<Group> stops;
    for (const char* angle : {"0", "90", "180", "270"}) {
        Group stop;
        stop.name = angle;
        stop.texts = {{"value", std::string(angle) == "90" ? "cd_indicator" : ""}, {"value2", "lock"}};
        stops.push_back(stop);
    }
    game.behavior = LampBehavior("lamp_combination_dial", {"cd_dial", "cd_left", "cd_right", "cd_indicator"},
                                 {sequence, angles, main, left, right}, stops);
    return game;
}

}  // namespace demo::rooms
