// Attic token 9: trap the wandering king (type 508). A 3 x 3 board of light cells (64 x 64, 80 px
// apart) from (400, 240); the golden king on the top left cell, blue tokens on the cells below it
// and right of it, and one more token on the bottom right cell, beside the king's third, free
// neighbour (the middle cell). Clicking that token lights its free neighbours green; clicking the
// middle cell sends it there, the king has nowhere left to go, and 1.5 s later the lamp lights.
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AtticGames.h"
#include "DemoStep.h"

namespace demo::attic {
namespace {

constexpr int kKingCell = 64, kKingStep = 80, kKingBoardX = 400, kKingBoardY = 240;
// The crown and the tokens are drawn 40 px wide in the middle of a picture as large as a cell: a
// piece placed on a cell's position (its top left corner), where a move puts it, stands centred.
constexpr int kKingTokenSize = 40, kKingInset = (kKingCell - kKingTokenSize) / 2;

// A cell: a plate with a darker rim, in the given colour.
Picture KingCellPicture(const std::string& name, int r, int g, int b) {
    return {name, kKingCell, kKingCell, [r, g, b](int x, int y, unsigned char* p) {
                const bool rim = x < 3 || y < 3 || x >= kKingCell - 3 || y >= kKingCell - 3;
                Set(p, rim ? r * 3 / 5 : r, rim ? g * 3 / 5 : g, rim ? b * 3 / 5 : b);
            }};
}

// The king: a golden crown of three points over a band.
void PaintKing(int x, int y, unsigned char* p) {
    x -= kKingInset;
    y -= kKingInset;
    if (x < 0 || y < 0 || x >= kKingTokenSize || y >= kKingTokenSize) return;
    const int point = std::abs((x % 13) - 6);
    if (y >= 24 || (y >= 6 && y >= 6 + point * 3)) Set(p, 240, 200, 40);
}

// A token: a disc of the given colour.
Picture KingTokenPicture(const std::string& name, int r, int g, int b) {
    return {name, kKingCell, kKingCell, [r, g, b](int x, int y, unsigned char* p) {
                const int dx = x - kKingCell / 2, dy = y - kKingCell / 2;
                if (dx * dx + dy * dy <= 19 * 19) Set(p, r, g, b);
            }};
}

std::pair<float, float> KingCellOf(int row, int column) { return {static_cast<float>(row), static_cast<float>(column)}; }

}  // namespace

ATTIC_GAME(king) {
    Game game;
    game.token = 9;
    game.type = 508;
    game.pictures = LampPictures();
    game.pictures.push_back(KingCellPicture("king_cell", 200, 170, 120));
    game.pictures.push_back(KingCellPicture("king_cell_free", 110, 200, 100));
    game.pictures.push_back({"king_crown", kKingCell, kKingCell, PaintKing});
    game.pictures.push_back(KingTokenPicture("king_token", 50, 80, 190));
    game.pictures.push_back(KingTokenPicture("king_token_lit", 120, 160, 250));
    const std::string cell = State("spt_king_cell", "Wait") + State("spt_king_cell", "Wait") +
                             State("spt_king_cell_free", "Wait");
    const std::string token = State("spt_king_token", "Wait") + State("spt_king_token", "Wait") +
                              State("spt_king_token_lit", "Wait") + State("spt_king_token_lit", "Wait");
    // The cells, the crown and the tokens end in any state: the lamp alone tells the end.
    const std::string decorate = "\t<decorate>1</decorate>\n";
    game.objects = {{"king_cell", cell, 1100, decorate},
                    {"king_crown", State("spt_king_crown", "Wait") + State("spt_king_crown", "Wait"), 1101, decorate},
                    {"king_token_below", token, 1101, decorate},
                    {"king_token_right", token, 1101, decorate},
                    {"king_token_far", token, 1101, decorate},
                    Lamp("lamp_king")};
    std::vector<std::tuple<std::string, int, int>> placed;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            placed.emplace_back("king_cell", kKingBoardX + kKingStep * column, kKingBoardY + kKingStep * row);
    for (const char* name : {"king_crown", "king_token_below", "king_token_right", "king_token_far"})
        placed.emplace_back(name, kKingBoardX, kKingBoardY);
    placed.emplace_back("lamp_king", 700, 560);
    game.scene = Scene(placed);
    // The pieces stand on their cells' positions: no offset for the king, the skip's moves or the tokens.
    const std::string inset = Point("vec_val5", 0, 0);
    Group add{"AddParams", {{"value", "400"}}, {}, {}, {}, ""};
    Group sounds{"Sounds", {{"value", "king_step"}}, {}, {}, {}, ""};
    Group field{"Field",
                {{"value", "king_cell"}, {"value5", "king_crown"}},
                {},
                {},
                {},
                Point("vec_val1", 3, 3) + Point("vec_val2", kKingBoardX, kKingBoardY) +
                    Point("vec_val3", kKingStep, kKingStep) + Point("vec_val4", 0, 0) + inset};
    Group skip{"SkipParam", {{"value", "20"}}, {KingCellOf(1, 1)}, {}, {"king_token_far"}, ""};
    std::vector<Group> tokens;
    for (const auto& [name, row, column] :
         {std::tuple{"king_token_below", 1, 0}, {"king_token_right", 0, 1}, {"king_token_far", 2, 2}}) {
        const auto [x, y] = KingCellOf(row, column);
        tokens.push_back({"", {{"value", name}}, {}, {}, {}, Point("vec_val1", x, y) + Point("vec_val2", 0, 0)});
    }
    game.behavior = LampBehavior("lamp_king", {"king_crown", "king_token_below", "king_token_right", "king_token_far"},
                                 {add, sounds, field, skip}, tokens);
    return game;
}

}  // namespace demo::attic

// The king's step; the sound list is written by "sounds", which sorts before this step.
DEMO_STEP(sounds_attic_king) {
    return demo::ReplaceFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                              "<Settings>\n  <Item>\n    <Name>king_step</Name>\n"
                              "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n");
}
