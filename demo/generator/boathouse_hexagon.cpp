// Boathouse token 6: the hexagon board game (type 76). Three cells in a row on a grey plate, one
// cell apart: a blue chip (the player's), an empty cell and a red chip (a computer colour). A click
// on the blue chip selects it (it turns gold, the empty cell shows a ring); a click on the empty
// cell copies the chip there, the red chip next to it turns blue, the board is full and won: the
// game screen's "MinigameHexagonWinDialog" says so, and once its "OK" closes it the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kHexagonOriginX = 400, kHexagonOriginY = 260;
constexpr int kHexagonCell = 80, kHexagonChip = 60;
constexpr int kHexagonPlateWidth = 3 * kHexagonCell + 40, kHexagonPlateHeight = kHexagonCell + 40;

// A cell's centre from the field origin: the row starts one plate margin plus half a cell in.
int HexagonCellX(int n) { return 20 + kHexagonCell / 2 + kHexagonCell * n; }
constexpr int kHexagonCellY = 20 + kHexagonCell / 2;

// The ring of a highlighted destination: a pale circle line on clear.
Picture HexagonRingPicture() {
    return {"hexagon_ring", kHexagonChip, kHexagonChip, [](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kHexagonChip, dy = 2 * y + 1 - kHexagonChip, d = dx * dx + dy * dy;
                if (d < kHexagonChip * kHexagonChip && d > (kHexagonChip - 12) * (kHexagonChip - 12)) Set(p, 230, 230, 230);
            }};
}

std::string HexagonSprite(int mutex, const std::vector<std::string>& pictures, int x, int y) {
    std::vector<std::string> names;
    for (const std::string& picture : pictures) names.push_back("spt_" + picture);
    return "\t\t<sprite>" + StatesList(names) + "<mutex>" + std::to_string(mutex) + "</mutex>" +
           Point("position", static_cast<float>(x), static_cast<float>(y)) + "</sprite>\n";
}

std::string HexagonCellText(int owner, int n) {
    return "<action>id=" + std::to_string(owner) + "|x=" + std::to_string(HexagonCellX(n)) +
           "|y=" + std::to_string(kHexagonCellY) + "</action>";
}

std::string HexagonDescription() {
    // Chips by display state: 1 normal, 2 under the pointer, 3 selected (picture 0 is not used).
    const std::string sprites =
        HexagonSprite(666, {"hexagon_plate"}, kHexagonOriginX, kHexagonOriginY) +
        HexagonSprite(1, {"hexagon_blue", "hexagon_blue", "hexagon_blue_lit", "hexagon_gold"}, 0, 0) +
        HexagonSprite(2, {"hexagon_red", "hexagon_red", "hexagon_red", "hexagon_red"}, 0, 0) +
        HexagonSprite(11, {"hexagon_ring"}, 0, 0) + HexagonSprite(10, {"hexagon_ring"}, 0, 0);
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kHexagonOriginX), static_cast<float>(kHexagonOriginY)) +
           "</field_data></Puzzle>\n\t<random_objects size=\"3\">" + HexagonCellText(1, 0) + HexagonCellText(0, 1) +
           HexagonCellText(2, 2) + "</random_objects>\n\t<width_segment>" + std::to_string(kHexagonCell) +
           "</width_segment><height_segment>" + std::to_string(kHexagonCell) +
           "</height_segment>\n\t<CheckButtonNeed>0</CheckButtonNeed><max_time_limit>0</max_time_limit>\n"
           "\t<Sprites_Desc_States size=\"5\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(boathouse, hexagon) {
    Game game;
    game.token = 6;
    game.type = 76;
    game.pictures = {Flat("hexagon_plate", kHexagonPlateWidth, kHexagonPlateHeight, 90, 90, 100),
                     Disc("hexagon_blue", kHexagonChip, 50, 80, 200),
                     Disc("hexagon_blue_lit", kHexagonChip, 110, 140, 240),
                     Disc("hexagon_gold", kHexagonChip, 230, 190, 40),
                     Disc("hexagon_red", kHexagonChip, 200, 40, 40),
                     HexagonRingPicture()};
    game.scene = HexagonDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
