// Tower token 1: the row swap (type 255). Three plates stand in a row: red, green and blue, the red
// and the blue one on each other's place (each plate's home is marked by its colour's rim when it
// stands there). A click on the middle plate swaps its two neighbours: they glide home, every plate
// shows its gold home rim and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kRowSwapPlate = 80, kRowSwapGap = 112;
constexpr int kRowSwapOriginX = 352, kRowSwapOriginY = 320;

struct RowSwapColour {
    const char* name;
    int r, g, b;
};
constexpr RowSwapColour kRowSwapColours[] = {{"red", 200, 60, 50}, {"green", 60, 170, 80}, {"blue", 60, 90, 200}};

// A square plate of the colour; its rim white under the pointer, gold on its home place, else dark.
Picture RowSwapPlatePicture(const RowSwapColour& colour, const char* look) {
    const std::string name = std::string("tower_plate_") + colour.name + look;
    const std::string kind = look;
    return {name, kRowSwapPlate, kRowSwapPlate, [colour, kind](int x, int y, unsigned char* p) {
                const bool rim = x < 6 || y < 6 || x >= kRowSwapPlate - 6 || y >= kRowSwapPlate - 6;
                if (!rim) Set(p, colour.r, colour.g, colour.b);
                else if (kind == "_hover") Set(p, 240, 240, 240);
                else if (kind == "_home") Set(p, 230, 190, 60);
                else Set(p, 50, 40, 35);
            }};
}

std::string RowSwapList(const char* element, const std::vector<std::string>& items, const char* item) {
    std::string text = std::string("<") + element + " size=\"" + std::to_string(items.size()) + "\">";
    for (const std::string& entry : items) text += std::string("<") + item + ">" + entry + "</" + item + ">";
    return text + "</" + element + ">";
}

// Plate `id` of colour `colour` at slot `at`, its home at slot `home`.
std::string RowSwapPlate(int id, const RowSwapColour& colour, int at, int home) {
    const std::string plate = std::string("spt_tower_plate_") + colour.name;
    return "\t\t<sprite>" +
           RowSwapList("States", {plate, plate, plate + "_hover", plate, plate + "_home"}, "action") + "<id>" +
           std::to_string(id) + "</id><mutex>1</mutex>" + Point("position", static_cast<float>(at * kRowSwapGap), 0) +
           Point("need_position", static_cast<float>(home * kRowSwapGap), 0) + "<press_sound>click</press_sound></sprite>\n";
}

std::string RowSwapDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kRowSwapOriginX), static_cast<float>(kRowSwapOriginY)) +
           "</field_data></Puzzle>\n\t<step>2</step>\n\t<Sprites_Desc_States size=\"4\">\n\t\t<sprite><id>500</id>" +
           RowSwapList("vector_int", {"1", "2", "3"}, "param") + "</sprite>\n" +
           RowSwapPlate(1, kRowSwapColours[0], 0, 2) + RowSwapPlate(2, kRowSwapColours[1], 1, 1) +
           RowSwapPlate(3, kRowSwapColours[2], 2, 0) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, row_swap) {
    Game game;
    game.token = 1;
    game.type = 255;
    for (const RowSwapColour& colour : kRowSwapColours)
        for (const char* look : {"", "_hover", "_home"}) game.pictures.push_back(RowSwapPlatePicture(colour, look));
    game.scene = RowSwapDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
