// Attic token 12: the calculator path (type 510). Four 64 x 64 buttons in a row at y 360, 100 px
// apart from x 330: "+" 5, "*" 3, "-" 1 and "Enter", each within reach (110) of its neighbours
// only; the target is 14. The value stands on a dark display above them in the main font, its last
// character kept at x 600. A wrong "Enter" shows the attic's lose dialog, whose OK starts again.
// The skip presses "+", "*", "-" and "Enter".
#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AtticGames.h"

namespace demo::attic {
namespace {

constexpr int kCalcButton = 64, kCalcRowY = 360, kCalcFirstX = 330, kCalcSpacing = 100;

enum class CalcSymbol { Plus, Times, Minus, Enter };

// A button plate: a rim, its face colour and its symbol in white.
Picture CalcButtonPicture(const std::string& name, CalcSymbol symbol, int r, int g, int b) {
    return {name, kCalcButton, kCalcButton, [symbol, r, g, b](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kCalcButton - 4 || y >= kCalcButton - 4;
                const int dx = x - kCalcButton / 2, dy = y - kCalcButton / 2;
                bool mark = false;
                switch (symbol) {
                    case CalcSymbol::Plus: mark = (std::abs(dx) <= 3 && std::abs(dy) <= 16) || (std::abs(dy) <= 3 && std::abs(dx) <= 16); break;
                    case CalcSymbol::Times: mark = std::abs(dx) <= 14 && std::abs(dy) <= 14 && (std::abs(dx - dy) <= 3 || std::abs(dx + dy) <= 3); break;
                    case CalcSymbol::Minus: mark = std::abs(dy) <= 3 && std::abs(dx) <= 16; break;
                    // A return arrow: down the right, then left to an arrow head.
                    case CalcSymbol::Enter:
                        mark = (dx >= 10 && dx <= 15 && dy >= -14 && dy <= 6) || (dy >= 2 && dy <= 6 && dx >= -12 && dx <= 15) ||
                               (dx >= -18 && dx < -10 && std::abs(dy - 4) <= (dx + 18)); break;
                }
                if (rim) Set(p, 230, 220, 190);
                else if (mark) Set(p, 250, 250, 250);
                else Set(p, r, g, b);
            }};
}

struct CalcKey {
    const char* name;
    CalcSymbol symbol;
    const char* operation;
    const char* operand;
};

const CalcKey kCalcKeys[] = {{"calc_plus", CalcSymbol::Plus, "+", "5"},
                             {"calc_times", CalcSymbol::Times, "*", "3"},
                             {"calc_minus", CalcSymbol::Minus, "-", "1"},
                             {"calc_enter", CalcSymbol::Enter, "Enter", "0"}};

}  // namespace

ATTIC_GAME(calculator) {
    Game game;
    game.token = 12;
    game.type = 510;
    game.pictures = LampPictures();
    game.pictures.push_back(Flat("calc_display", 220, 60, 20, 30, 28));
    std::vector<std::string> names, operations, operands;
    std::vector<std::tuple<std::string, int, int>> placed;
    std::vector<std::pair<float, float>> script;
    for (size_t i = 0; i < std::size(kCalcKeys); ++i) {
        const CalcKey& key = kCalcKeys[i];
        const std::string name = key.name;
        // Available (blue), current (green), out of reach (grey).
        game.pictures.push_back(CalcButtonPicture(name, key.symbol, 50, 90, 170));
        game.pictures.push_back(CalcButtonPicture(name + "_current", key.symbol, 40, 160, 70));
        game.pictures.push_back(CalcButtonPicture(name + "_far", key.symbol, 90, 90, 95));
        // The buttons are no step toward the end: decoration, so the solved calculator closes.
        game.objects.push_back({name,
                                State("spt_" + name, "Wait") + State("spt_" + name, "Wait") +
                                    State("spt_" + name + "_current", "Wait") + State("spt_" + name + "_far", "Wait"),
                                1100, "<decorate>1</decorate>\n"});
        const int x = kCalcFirstX + kCalcSpacing * static_cast<int>(i);
        placed.emplace_back(name, x, kCalcRowY);
        script.emplace_back(x + kCalcButton / 2, kCalcRowY + kCalcButton / 2);
        names.push_back(name);
        operations.push_back(key.operation);
        operands.push_back(key.operand);
    }
    game.objects.push_back({"calc_display", State("spt_calc_display", "Wait") + State("spt_calc_display", "Wait"), 1100,
                            "<decorate>1</decorate>\n"});
    game.objects.push_back(Lamp("lamp_calculator"));
    placed.emplace_back("calc_display", 420, 236);
    placed.emplace_back("lamp_calculator", 700, 560);
    game.scene = Scene(placed);
    Group buttons{"Buttons", {{"value", "14"}, {"value2", "110"}}, {}, {}, names, ""};
    buttons.actions2 = operations;
    buttons.actions3 = operands;
    Group check{"WinCheckEveryStep", {{"value", "0"}}, {}, {}, {}, ""};
    Group add{"AddParams", {{"value", "attic_lose"}, {"value2", "0.3"}}, script, {}, {}, ""};
    Group display{"Display", {{"value2", "fnt_main"}}, {}, {}, {}, Point("vec_val1", 600, 250) + Point("vec_val2", -20, 0)};
    Group sounds{"Sounds", {}, {}, {}, {}, ""};
    std::vector<std::string> objects = names;
    objects.push_back("calc_display");
    game.behavior = LampBehavior("lamp_calculator", objects, {buttons, check, add, display, sounds});
    return game;
}

}  // namespace demo::attic
