// Library token 1: the button labyrinth (type 289). A stone corridor runs from a left node to a gold
// goal plate on the right; the red mover stands on the left node with one amber link under it; four
// arrow buttons below. "right" glides the mover to the goal with its link a moment behind: the lamp
// lights.
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kLabyrinthLeft = 260, kLabyrinthTop = 270, kLabyrinthWidth = 340, kLabyrinthHeight = 48;
constexpr int kLabyrinthMover = 32, kLabyrinthLink = 24, kLabyrinthButton = 48;
constexpr int kLabyrinthStartX = 276, kLabyrinthGoalX = 552, kLabyrinthNodeY = 278;
constexpr int kLabyrinthButtonsX = 300, kLabyrinthButtonsY = 400, kLabyrinthButtonGap = 60;

// The corridor: grey stone with a darker edge and the gold goal plate at its right end. Its opaque
// pixels are the way the mover may take.
Picture LabyrinthCorridorPicture() {
    return {"lab_corridor", kLabyrinthWidth, kLabyrinthHeight, [](int x, int y, unsigned char* p) {
                const bool edge = y < 3 || y >= kLabyrinthHeight - 3 || x < 3 || x >= kLabyrinthWidth - 3;
                const bool goal = x >= kLabyrinthGoalX - kLabyrinthLeft - 4 && x < kLabyrinthGoalX - kLabyrinthLeft + 36;
                if (edge) Set(p, 70, 70, 80);
                else if (goal) Set(p, 200, 170, 60);
                else Set(p, 140, 140, 150);
            }};
}

// A blue button with a white arrow: 0 up, 1 down, 2 left, 3 right.
Picture LabyrinthButtonPicture(const std::string& name, int direction) {
    return {name, kLabyrinthButton, kLabyrinthButton, [direction](int x, int y, unsigned char* p) {
                const int half = kLabyrinthButton / 2;
                // Turn the point so that every arrow is drawn as the one pointing right.
                int u = x - half, v = y - half;
                if (direction == 0) u = half - y, v = x - half;
                else if (direction == 1) u = y - half, v = x - half;
                else if (direction == 2) u = half - x;
                const bool arrow = (u >= -14 && u < 2 && std::abs(v) <= 4) || (u >= 2 && u < 16 && std::abs(v) <= 15 - u);
                if (arrow) Set(p, 250, 250, 250);
                else Set(p, 50, 80, 170);
            }};
}

// A state's named entries ("additional_params"): one "options" item per (parameter, value).
std::string LabyrinthEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<additional_params size=\"" + std::to_string(entries.size()) + "\">";
    for (const auto& [parameter, value] : entries)
        xml += "<options><parameter>" + parameter + "</parameter><value>" + value + "</value></options>";
    return xml + "</additional_params>";
}

}  // namespace

ROOM_GAME(library, labyrinth) {
    Game game;
    game.token = 1;
    game.type = 289;
    game.pictures = LampPictures();
    game.pictures.push_back(LabyrinthCorridorPicture());
    game.pictures.push_back(Disc("lab_mover", kLabyrinthMover, 220, 50, 50));
    game.pictures.push_back(Disc("lab_link", kLabyrinthLink, 230, 160, 40));
    const char* const directions[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i) game.pictures.push_back(LabyrinthButtonPicture(std::string("lab_") + directions[i], i));
    const std::string decorate = "<decorate>1</decorate>\n";
    const std::string corridor = State("spt_lab_corridor", "Wait", "<mask_sprite>spt_lab_corridor</mask_sprite>");
    game.objects.push_back({"lab_corridor", corridor + corridor, 1100, decorate});
    const std::string mover = State("spt_lab_mover", "Wait", LabyrinthEntries({{"ChainObject", "lab_link"}}));
    game.objects.push_back({"lab_mover", mover + mover, 1130, decorate});
    game.objects.push_back({"lab_link", State("spt_lab_link", "Wait") + State("spt_lab_link", "Wait"), 1120, decorate});
    std::vector<std::tuple<std::string, int, int>> placed = {
        {"lab_corridor", kLabyrinthLeft, kLabyrinthTop},
        {"lab_mover", kLabyrinthStartX, kLabyrinthNodeY},
        {"lab_link", kLabyrinthStartX + (kLabyrinthMover - kLabyrinthLink) / 2, kLabyrinthNodeY}};
    std::vector<std::string> objects = {"lab_corridor", "lab_mover", "lab_link"};
    Group buttons;
    buttons.name = "Buttons";
    for (int i = 0; i < 4; ++i) {
        const std::string name = std::string("lab_btn_") + directions[i];
        const std::string state =
            State("spt_lab_" + std::string(directions[i]), "Wait", LabyrinthEntries({{"direction", directions[i]}}));
        game.objects.push_back({name, state + state, 1100, decorate});
        placed.emplace_back(name, kLabyrinthButtonsX + kLabyrinthButtonGap * i, kLabyrinthButtonsY);
        objects.push_back(name);
        buttons.actions.push_back(name);
    }
    game.objects.push_back(Lamp("lamp_labyrinth"));
    placed.emplace_back("lamp_labyrinth", 700, 560);
    game.scene = Scene(placed);
    Group movePoint, control, mechanisms, points, mask;
    movePoint.name = "MovePoint";
    movePoint.texts = {{"value", "lab_mover"}};
    // Snap within 4 px; a factor of 0.05 makes the 276 px glide take 550 ms; the link follows 150 ms later.
    control.name = "Control_Params";
    control.texts = {{"value", "4"}, {"value2", "0.05"}, {"value3", "150"}};
    mechanisms.name = "Mechanisms";
    points.name = "points";
    points.actions = {std::to_string(kLabyrinthStartX) + "|" + std::to_string(kLabyrinthNodeY),
                      std::to_string(kLabyrinthGoalX) + "|" + std::to_string(kLabyrinthNodeY)};
    mask.name = "LabyrinthMask";
    mask.texts = {{"value", "lab_corridor"}};
    game.behavior = LampBehavior("lamp_labyrinth", objects, {movePoint, control, mechanisms, points, buttons, mask});
    return game;
}

}  // namespace demo::rooms
