// Workshop token 4: rows and columns of tiles (type 321). A 2 x 2 grid of coloured tiles, red and
// green on the bottom row, blue and yellow on the top one: their rows stand swapped. Two arrows
// beside the grid, "up" and "down". A click on the top left tile lights its row and column with
// white rims; "down" swaps the selected row with the one below: every tile stands on its cell, its
// rim turns green, the lamp lights and the window closes. A tile's row or column may also be dragged.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kRowsTile = 80, kRowsGap = 90, kRowsLeft = 400, kRowsTop = 260, kRowsArrow = 60, kRowsArrowLeft = 620;

struct RowsColour {
    const char* name;
    int r, g, b;
};
constexpr RowsColour kRowsColours[] = {{"red", 200, 60, 50}, {"green", 60, 170, 70}, {"blue", 60, 90, 200},
                                       {"yellow", 220, 200, 60}};

// A tile of one colour with a rim: dark grey when misplaced, white while lit, green in place.
Picture RowsTilePicture(const std::string& name, const RowsColour& colour, int rimR, int rimG, int rimB) {
    return {name, kRowsTile, kRowsTile, [colour, rimR, rimG, rimB](int x, int y, unsigned char* p) {
                const bool rim = x < 6 || y < 6 || x >= kRowsTile - 6 || y >= kRowsTile - 6;
                if (rim) Set(p, rimR, rimG, rimB);
                else Set(p, colour.r, colour.g, colour.b);
            }};
}

// A grey plate with a white triangle pointing up or down; lighter while its swap runs.
Picture RowsArrowPicture(const std::string& name, bool down, bool pressed) {
    return {name, kRowsArrow, kRowsArrow, [down, pressed](int x, int y, unsigned char* p) {
                const int row = down ? kRowsArrow - 1 - y : y;
                const int half = (row - 12) / 2, dx = x - kRowsArrow / 2;
                if (row >= 12 && row < 48 && dx >= -half && dx <= half) Set(p, 250, 250, 250);
                else Set(p, pressed ? 150 : 110, pressed ? 150 : 110, pressed ? 160 : 120);
            }};
}

}  // namespace

ROOM_GAME(workshop, rows) {
    Game game;
    game.token = 4;
    game.type = 321;
    game.pictures = LampPictures();
    const std::string decorate = "<decorate>1</decorate>\n";
    std::vector<std::string> objects;
    for (const RowsColour& colour : kRowsColours) {
        const std::string tile = std::string("rows_") + colour.name;
        game.pictures.push_back(RowsTilePicture(tile, colour, 70, 66, 60));
        game.pictures.push_back(RowsTilePicture(tile + "_lit", colour, 250, 250, 250));
        game.pictures.push_back(RowsTilePicture(tile + "_done", colour, 70, 230, 90));
        const std::string plain = State("spt_" + tile, "Wait");
        // States 0 and 1 misplaced, 2 lit, 3 in place.
        game.objects.push_back({tile, plain + plain + State("spt_" + tile + "_lit", "Wait") +
                                          State("spt_" + tile + "_done", "Wait"),
                                1100, decorate});
        objects.push_back(tile);
    }
    for (const char* arrow : {"up", "down"}) {
        const std::string name = std::string("rows_") + arrow;
        game.pictures.push_back(RowsArrowPicture(name, arrow == std::string("down"), false));
        game.pictures.push_back(RowsArrowPicture(name + "_pressed", arrow == std::string("down"), true));
        const std::string plain = State("spt_" + name, "Wait");
        game.objects.push_back({name, plain + plain + State("spt_" + name + "_pressed", "Wait"), 1100, decorate});
        objects.push_back(name);
    }
    game.objects.push_back(Lamp("lamp_rows"));
    // The tiles are laid on their cells by the game; the scene keeps them in a corner until then.
    game.scene = Scene({{"rows_red", kRowsLeft, kRowsTop},
                        {"rows_green", kRowsLeft, kRowsTop},
                        {"rows_blue", kRowsLeft, kRowsTop},
                        {"rows_yellow", kRowsLeft, kRowsTop},
                        {"rows_up", kRowsArrowLeft, kRowsTop + 10},
                        {"rows_down", kRowsArrowLeft, kRowsTop + kRowsGap + 10},
                        {"lamp_rows", 700, 560}});
    const auto cell = [](int column, int row) {
        return std::to_string(kRowsLeft + column * kRowsGap) + "|" + std::to_string(kRowsTop + row * kRowsGap);
    };
    Group fields, back, up, down;
    fields.name = "Fields";
    fields.texts = {{"value", "2"}, {"value2", "2"}, {"value3", "12"}, {"value4", "400"}};
    fields.pointMembers = Point("vec_val1", kRowsGap, kRowsGap);
    fields.actions = {"rows_blue", "rows_yellow", "rows_red", "rows_green"};
    fields.actions2 = {"rows_red", "rows_green", "rows_blue", "rows_yellow"};
    fields.actions3 = {cell(0, 0), cell(1, 0), cell(0, 1), cell(1, 1)};
    back.name = "BackObjects";
    back.texts = {{"value", "click"}, {"value2", "click"}};
    up.name = "up";
    up.texts = {{"value", "rows_up"}};
    down.name = "down";
    down.texts = {{"value", "rows_down"}};
    game.behavior = LampBehavior("lamp_rows", objects, {fields, back}, {up, down});
    return game;
}

}  // namespace demo::rooms
