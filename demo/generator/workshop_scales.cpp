// Workshop token 8: the balance scales (type 322). Two wooden pans hang side by side; the left one
// carries two blue weights of 2, the right one two red weights of 1 (each weight shows its value),
// so the left pan hangs low.
// Clicking a blue weight (it lights) and then a red one sends the two flying to each other's places;
// then both pans carry 3, come level, the lamp lights and the window closes.
#include <string>
#include <vector>

#include "BlockLetters.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kScalesPanW = 120, kScalesPanH = 16, kScalesWeight = 40;

// A weight: a block with a darker rim and its value in white, blue for 2, red for 1.
Picture ScalesWeightPicture(const std::string& name, const std::string& value, int r, int g, int b) {
    return {name, kScalesWeight, kScalesWeight, [value, r, g, b](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kScalesWeight - 4 || y >= kScalesWeight - 4;
                if (rim) Set(p, r / 2, g / 2, b / 2);
                else if (BlockTextCentred(value, 4, kScalesWeight, kScalesWeight, x, y)) Set(p, 250, 250, 250);
                else Set(p, r, g, b);
            }};
}

}  // namespace

ROOM_GAME(workshop, scales) {
    Game game;
    game.token = 8;
    game.type = 322;
    game.pictures = LampPictures();
    game.pictures.push_back(Flat("scales_pan", kScalesPanW, kScalesPanH, 150, 110, 60));
    game.pictures.push_back(ScalesWeightPicture("scales_two", "2", 60, 90, 210));
    game.pictures.push_back(ScalesWeightPicture("scales_one", "1", 210, 60, 50));
    // The pans and weights are moved by the game itself: decorations of the object actions.
    const std::string decorate = "\t<decorate>1</decorate>\n";
    game.objects = {{"scales_pan_a", State("spt_scales_pan", "Wait"), 1100, decorate},
                    {"scales_pan_b", State("spt_scales_pan", "Wait"), 1100, decorate},
                    {"scales_two_a", State("spt_scales_two", "Wait"), 1110, decorate},
                    {"scales_two_b", State("spt_scales_two", "Wait"), 1110, decorate},
                    {"scales_one_a", State("spt_scales_one", "Wait"), 1110, decorate},
                    {"scales_one_b", State("spt_scales_one", "Wait"), 1110, decorate},
                    Lamp("lamp_scales")};
    game.scene = Scene({{"scales_pan_a", 380, 450},
                        {"scales_pan_b", 530, 450},
                        {"scales_two_a", 700, 200},
                        {"scales_two_b", 700, 200},
                        {"scales_one_a", 700, 200},
                        {"scales_one_b", 700, 200},
                        {"lamp_scales", 700, 560}});
    // Empty pans at y 220, a load of 6 at 460: 4 hangs at 380, 2 at 300, 3 (balanced) at 340.
    Group field{"field", {{"value", "220"}, {"value2", "460"}, {"value3", "6"}, {"value4", "3"}},
                {{10, -40}, {70, -40}}, {}, {}, ""};
    std::vector<Group> weights;
    const struct {
        const char* name;
        const char* pan;
        const char* slot;
        const char* weight;
    } entries[] = {{"scales_two_a", "0", "0", "2"}, {"scales_two_b", "0", "1", "2"}, {"scales_one_a", "1", "0", "1"},
                   {"scales_one_b", "1", "1", "1"}};
    for (const auto& entry : entries)
        weights.push_back({entry.name, {{"value", entry.pan}, {"value2", entry.slot}, {"value4", entry.weight}}, {}, {}, {}, ""});
    field.actions = {"scales_pan_a", "scales_pan_b"};
    game.behavior = LampBehavior("lamp_scales",
                                 {"scales_pan_a", "scales_pan_b", "scales_two_a", "scales_two_b", "scales_one_a",
                                  "scales_one_b"},
                                 {field}, weights);
    return game;
}

}  // namespace demo::rooms
