// Attic token 4: the one-stroke labyrinth (type 539). Nine nodes in a 3 x 3 grid at x 400, 500,
// 600 and y 240, 340, 440; the player starts on (400, 240) with four arrows around it; a wall runs
// between the first two rows with a gap under the right column; the targets stand on (600, 240)
// and (600, 440) and are taken in that order: right, right, down, down wins. A move into the wall
// shows the lose dialog "attic_lose" (a panel with "OK") of the game screen, whose OK starts again.
#include <cstdlib>
#include <string>

#include "AtticGames.h"
#include "DemoStep.h"
#include "GameScreenDialogs.h"

namespace demo::attic {
namespace {

constexpr int kOneStrokeWallW = 240, kOneStrokeWallH = 10;
constexpr int kOneStrokeGapFrom = 195, kOneStrokeGapTo = 240;

// An arrow plate: a light triangle pointing the plate's way on a blue square.
Picture OneStrokeArrow(const std::string& name, int dx, int dy) {
    return {name, 24, 24, [dx, dy](int x, int y, unsigned char* p) {
                // Distance along the arrow's way and across it, from the plate's centre.
                const int along = (x - 12) * dx + (y - 12) * dy, across = std::abs((x - 12) * dy - (y - 12) * dx);
                if (along > -8 && across < (8 - along) / 2 + 1) Set(p, 240, 240, 250);
                else Set(p, 40, 90, 200);
            }};
}

void PaintOneStrokeWall(int x, int, unsigned char* p) {
    if (x < kOneStrokeGapFrom || x >= kOneStrokeGapTo) Set(p, 90, 60, 40);
}

void PaintOneStrokeTarget(int x, int y, unsigned char* p) {
    if ((x - 6) * (x - 6) + (y - 6) * (y - 6) <= 36) Set(p, 250, 200, 40);
}

// A taken target: a grey ring.
void PaintOneStrokeTaken(int x, int y, unsigned char* p) {
    const int d = (x - 6) * (x - 6) + (y - 6) * (y - 6);
    if (d <= 36 && d >= 16) Set(p, 120, 120, 120);
}

const char* const kAtticLoseDialog =
    "    <ctrl>\n      <class_name>CXDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>attic_lose</name><blackout>0</blackout>\n      <pos x=\"352\" y=\"300\"/>\n"
    "      <size x=\"320\" y=\"220\"/>\n      <visible>0</visible>\n      <enable>0</enable>\n"
    "      <sprites><spt>spt_menu_panel</spt></sprites>\n      <ok_id>1</ok_id>\n"
    "      <ext_path>Data/Gui/Hiding/AtticLose.xml</ext_path>\n    </ctrl>\n";

std::string AtticLoseLayout() {
    return std::string("<gui name=\"attic_lose\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
                       "  <ctrls>\n") +
           demo::GameScreenDialogOkButton(96) + "  </ctrls>\n</gui>\n";
}

}  // namespace

ATTIC_GAME(one_stroke) {
    Game game;
    game.token = 4;
    game.type = 539;
    game.pictures = LampPictures();
    game.pictures.push_back(Flat("one_player", 24, 24, 230, 230, 235));
    game.pictures.push_back(Flat("one_player_mask", 24, 24, 255, 255, 255));
    game.pictures.push_back(OneStrokeArrow("one_arrow_up", 0, -1));
    game.pictures.push_back(OneStrokeArrow("one_arrow_down", 0, 1));
    game.pictures.push_back(OneStrokeArrow("one_arrow_left", -1, 0));
    game.pictures.push_back(OneStrokeArrow("one_arrow_right", 1, 0));
    game.pictures.push_back({"one_target", 12, 12, PaintOneStrokeTarget});
    game.pictures.push_back({"one_target_taken", 12, 12, PaintOneStrokeTaken});
    game.pictures.push_back({"one_wall", kOneStrokeWallW, kOneStrokeWallH, PaintOneStrokeWall});
    game.pictures.push_back(Flat("one_trail", 8, 6, 60, 200, 90));
    const std::string player = State("spt_one_player", "Wait") +
                               State("spt_one_player", "Wait", "<sprite_second_state>spt_one_player_mask</sprite_second_state>");
    auto twice = [](const std::string& sprite) { return State(sprite, "Wait") + State(sprite, "Wait"); };
    const std::string target = twice("spt_one_target") + State("spt_one_target_taken", "Wait");
    game.objects = {{"one_player", player, 1101},
                    {"one_arrow_up", twice("spt_one_arrow_up"), 1102},
                    {"one_arrow_down", twice("spt_one_arrow_down"), 1102},
                    {"one_arrow_left", twice("spt_one_arrow_left"), 1102},
                    {"one_arrow_right", twice("spt_one_arrow_right"), 1102},
                    {"one_target_first", target},
                    {"one_target_second", target},
                    {"one_wall", twice("spt_one_wall")},
                    Lamp("lamp_one_stroke")};
    game.scene = Scene({{"one_player", 400, 240},
                        {"one_arrow_up", 400, 200},
                        {"one_arrow_down", 400, 280},
                        {"one_arrow_left", 360, 240},
                        {"one_arrow_right", 440, 240},
                        {"one_target_first", 606, 246},
                        {"one_target_second", 606, 446},
                        {"one_wall", 390, 300},
                        {"lamp_one_stroke", 700, 560}});
    std::vector<std::pair<float, float>> nodes;
    for (float y : {240.0f, 340.0f, 440.0f})
        for (float x : {400.0f, 500.0f, 600.0f}) nodes.emplace_back(x, y);
    Group add{"AddParams",
              {{"value", "attic_lose"}, {"value5", "400"}, {"value7", "spt_one_trail"}},
              {{0, -1}, {0, 1}, {-1, 0}, {1, 0}},
              {{400, 200}, {400, 280}, {360, 240}, {440, 240}},
              {"one_arrow_up", "one_arrow_down", "one_arrow_left", "one_arrow_right"},
              Point("vec_val4", 4, 0) + Point("vec_val5", 0, 2)};
    Group sounds{"Sounds", {{"value", "one_stroke_step"}}, {}, {}, {}, ""};
    Group walker{"Player",
                 {{"value", "one_player"}, {"value7", "300"}},
                 nodes,
                 {{500, 240}, {600, 240}, {600, 340}, {600, 440}},
                 {},
                 Point("vec_val1", 400, 240)};
    Group path{"Path", {{"value2", "one_wall"}}, {}, {}, {"one_target_second", "one_target_first"}, ""};
    game.behavior = LampBehavior("lamp_one_stroke",
                                 {"one_player", "one_arrow_up", "one_arrow_down", "one_arrow_left", "one_arrow_right",
                                  "one_target_first", "one_target_second", "one_wall"},
                                 {add, sounds, walker, path});
    return game;
}

}  // namespace demo::attic

// The trail's sprite is the location's (the game looks it up in the level's own resources).
DEMO_STEP(room_attic_one_stroke_trail) {
    return demo::InsertBeforeLast(root / "data/Maps/attic/main.res", "Sprite ",
                                  "Texture tex_spt_one_trail\n{\n  filename = \"data/Maps/attic/Textures/one_trail.png\"\n}"
                                  "\n\nSprite spt_one_trail\n{\n  texture = tex_spt_one_trail\n  rect = 0, 0, 8, 6\n}\n\n");
}

// The lose dialog of the attic's labyrinth joins the game screen's layout.
DEMO_STEP(game_screen_attic_lose) {
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    return demo::WriteText(hiding / "AtticLose.xml", demo::attic::AtticLoseLayout()) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", demo::attic::kAtticLoseDialog);
}

// Each move's sound; the sound list is written by "sounds", which sorts before this step.
DEMO_STEP(sounds_attic_one_stroke) {
    return demo::ReplaceFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                              "<Settings>\n  <Item>\n    <Name>one_stroke_step</Name>\n"
                              "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n");
}
