// The garden's bomb and its board: a small black bomb lies in the grass left of the lamp; a click
// puts it into the inventory (its description is a bonus of type "bomb" with "radius_effect" 1).
// A second chequered stand below the bomb opens game 23, the leaner match-3 game
// (type 51) on the table's 6 x 6 board, in the mini window; carried from the inventory over that
// board (or the table's) the bomb lights up the nine pieces around the pointer, and dropped it blasts
// them. Runs
// after the table's step (its name sorts after it) and reuses the table's picture and board.
#include <string>

#include "DemoStep.h"
#include "GardenArt.h"

namespace {

constexpr int kMiniBombSize = 40;
constexpr int kMiniBombX = 190, kMiniBombY = 380;
constexpr int kMiniStandX = 200, kMiniStandY = 440;
constexpr int kMiniBoardGame = 23;

// A round black bomb with a light glint, a short fuse and a spark.
bool WriteMiniBomb(const std::filesystem::path& file) {
    using namespace demo;
    ArtCanvas canvas(kMiniBombSize, kMiniBombSize);
    canvas.Fill(ArtCircle(19, 23, 14), ArtRadial(15, 19, 16, ArtRgb(90, 90, 100), ArtRgb(20, 20, 26)));
    canvas.Fill(ArtCircle(14, 18, 3.5f), ArtRgb(200, 200, 215, 0.7f));
    canvas.Fill(ArtBox(16, 6, 23, 11, 1), ArtRgb(70, 70, 80));
    canvas.Fill(ArtCapsule(20, 7, 27, 2, 1.2f), ArtRgb(180, 150, 100));
    canvas.Fill(ArtCircle(29, 3, 2.5f), ArtRgb(255, 200, 60));
    return canvas.WritePicture(file);
}

const char* const kMiniBombObject =
    "<Object>\n\t<name>bomb</name>\n\t<type>bomb</type>\n\t<sprite_icon>spt_bomb</sprite_icon>\n"
    "\t<name_desc>GardenBombName</name_desc>\n\t<text_inv_bbt>GardenBombTip</text_inv_bbt>\n"
    "\t<radius_effect>1</radius_effect>\n\t<layer>11</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_bomb</sprite><mode>ToInventory</mode></states>\n\t</states>\n</Object>\n";

std::string MiniBoardGame() {
    return "\t\t\t\t<Game>\n\t\t\t\t\t<n>" + std::to_string(kMiniBoardGame) +
           "</n>\n\t\t\t\t\t<game_type>51</game_type>\n"
           "\t\t\t\t\t<game_params size=\"2\"><action>game_accept:accepted_cells_cnt</action>"
           "<action>game_accept_param:60</action></game_params>\n"
           "\t\t\t\t\t<path>data/Maps/garden/Subs/sub0/game2.xml</path>\n"
           "\t\t\t\t\t<sub_game>1</sub_game>\n"
           // A click on the inventory strip takes the bomb; the window stays (its close button closes it).
           "\t\t\t\t\t<do_not_close_by_click>1</do_not_close_by_click>\n"
           "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n" +
           demo::IterateAtGameEnd("board_stand") + "\t\t\t\t</Game>\n";
}

std::string MiniPlaced(const char* name, int x, int y) {
    return std::string("\t\t\t\t<object><name>") + name + "</name><position><x>" + std::to_string(x) + "</x><y>" +
           std::to_string(y) + "</y></position><visible>1</visible></object>\n";
}

}  // namespace

DEMO_STEP(table_match3_mini_bomb) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::string bombFile = "data/Maps/garden/Textures/bomb.png";
    std::string objectsRes, mainXml;
    if (!WriteMiniBomb(root / bombFile) || !demo::ReadText(garden / "Objects.res", objectsRes) ||
        !demo::ReadText(garden / "main.xml", mainXml))
        return false;
    if (!demo::AddMiniWindowEntry(mainXml, "board_stand", kMiniBoardGame) || !demo::CountOneMore(mainXml, "Games"))
        return false;
    const size_t gamesEnd = mainXml.find("\t\t\t</Games>");
    if (gamesEnd == std::string::npos) return false;
    mainXml.insert(gamesEnd, MiniBoardGame());
    return demo::WriteText(garden / "Objects.res", objectsRes + "\n" + demo::SpriteScript("spt_bomb", bombFile, kMiniBombSize,
                                                                                     kMiniBombSize)) &&
           demo::WriteText(garden / "Objects/bomb.xml", kMiniBombObject) &&
           demo::WriteText(garden / "Objects/board_stand.xml", demo::WindowGameOpener("board_stand", "spt_table")) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"bomb\" type=\"bomb\">data/Maps/garden/Objects/bomb.xml</Object>\n"
                                  "\t<Object name=\"board_stand\" type=\"board_stand\">"
                                  "data/Maps/garden/Objects/board_stand.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>",
                                  MiniPlaced("bomb", kMiniBombX, kMiniBombY) +
                                      MiniPlaced("board_stand", kMiniStandX, kMiniStandY)) &&
           demo::WriteText(garden / "main.xml", mainXml) &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>GardenBombName</Token>\n\t\t<Text>Bomb</Text>\n\t</Element>\n"
                                  "\t<Element>\n\t\t<Token>GardenBombTip</Token>\n"
                                  "\t\t<Text>Drop it on a match-3 board to blast nine pieces.</Text>\n\t</Element>\n");
}
