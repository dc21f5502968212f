// The real program on a copy of the demo game whose garden is played by the scene editor (game 0
// of type 555), headless: a right click opens the editor's panel, a press outside closes it and a second
// right click opens it again; "New object" puts an object with the placeholder picture where the
// panel was opened, a click picks it and draws the red selection frame; the export lands in the
// player data folder; a texture path typed to leave the game folder is refused; the sprite and
// texture dialogs open a second time and the object chooser opens and closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

namespace fs = std::filesystem;

// The demo game copied, the garden's game 0 made the editor.
std::string EditorGameCopy() {
    const std::string bin = std::getenv("CORVANE_BINARY_DIR") ? std::getenv("CORVANE_BINARY_DIR") : ".";
    const fs::path copy = fs::path(bin) / "demo_editor_game";
    fs::remove_all(copy);
    fs::copy(fs::path(bin) / "demo/game", copy, fs::copy_options::recursive);
    const fs::path main = copy / "data/Maps/garden/main.xml";
    std::stringstream text;
    text << std::ifstream(main).rdbuf();
    std::string xml = text.str();
    const size_t at = xml.find("<game_type>0</game_type>");
    if (at == std::string::npos) return "";
    xml.replace(at, 24, "<game_type>555</game_type>");
    std::ofstream(main, std::ios::trunc) << xml;
    return copy.string();
}

std::vector<std::string> EditorEvents(const std::string& gameFolder) {
    std::vector<std::string> events = {
        "--game-dir", gameFolder,
        "--event", "70:click:512,322",     // "Play"
        "--event", "190:click:802,510",    // the tutorial's "Skip"
        "--event", "230:rclick:300,200",   // the panel at (300, 200)
        "--event", "250:click:700,650",    // a press outside closes it
        "--event", "270:rclick:300,200",   // and open again
        "--event", "290:click:330,366",    // "New object", the seventh item
        "--event", "320:click:330,220",    // the new object, picked
        "--event", "340:rclick:600,500",
        "--event", "350:click:630,620",    // "Export resources", the fifth item
        "--event", "360:rclick:600,300",
        "--event", "370:click:630,334",    // "New sprite"
        "--event", "380:click:620,188",    // its "New texture"
        "--event", "390:click:400,244",    // the path field
    };
    int frame = 391;
    for (const char* c : {".", ".", "/", "x", ".", "p", "n", "g"}) {
        events.insert(events.end(), {"--event", std::to_string(frame) + ":text:" + c});
        frame += 2;
    }
    events.insert(events.end(), {"--event", "410:click:600,492",    // OK: refused
                                 "--event", "430:click:700,492",    // the texture dialog's "Cancel"
                                 "--event", "440:click:700,442",    // the sprite dialog's "Cancel"
                                 "--event", "450:rclick:600,300",   // the two dialogs once more
                                 "--event", "460:click:630,334",
                                 "--event", "470:click:620,188",
                                 "--event", "490:click:700,492",
                                 "--event", "500:click:700,442",
                                 "--event", "520:rclick:600,300",
                                 "--event", "530:click:630,488",    // "Choose object", the last item
                                 "--event", "550:click:652,190"});  // its close box
    return events;
}

bool SameColour(const unsigned char* a, const unsigned char* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
bool EditorNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

std::string ReadAll(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

TEST(DemoEditor, TheRightClickPanelMakesAPlaceholderObjectAtThePointAndTheExportStaysOutOfTheGameFolder) {
    const std::string game = EditorGameCopy();
    ASSERT_FALSE(game.empty());
    DemoPlayerData player("editor");
    const std::vector<DemoShot> shots =
        player.Run("editor", {225, 240, 260, 280, 310, 330, 420, 450, 480, 510, 540, 560}, EditorEvents(game));
    ASSERT_EQ(shots.size(), 12u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &before = shots[0], &menu = shots[1], &closed = shots[2], &again = shots[3];
    const DemoShot &made = shots[4], &picked = shots[5], &refused = shots[6], &end = shots[7];
    const DemoShot &textureAgain = shots[8], &closedAgain = shots[9], &chooser = shots[10], &last = shots[11];

    // The panel's title bar (420, 205) and its first item's dark field (440, 238), then gone.
    for (const DemoShot* open : {&menu, &again}) {
        EXPECT_TRUE(EditorNear(open->At(420, 205), 0x40, 0x58, 0x68)) << "the panel's title bar";
        EXPECT_TRUE(EditorNear(open->At(440, 238), 0x10, 0x14, 0x18)) << "an item of the panel";
    }
    EXPECT_FALSE(EditorNear(before.At(420, 205), 0x40, 0x58, 0x68)) << "no panel before the right click";
    EXPECT_TRUE(SameColour(closed.At(420, 205), before.At(420, 205))) << "the press outside closed the panel";
    EXPECT_TRUE(SameColour(closed.At(440, 238), before.At(440, 238)));

    // The placeholder (64 x 48: a dark frame, magenta and white squares of 8) at (300, 200).
    for (const DemoShot* shot : {&made, &picked, &end}) {
        EXPECT_TRUE(EditorNear(shot->At(304, 204), 0xE0, 0x30, 0xC0)) << "a magenta square";
        EXPECT_TRUE(EditorNear(shot->At(313, 204), 0xF8, 0xF8, 0xF8)) << "a white square";
        EXPECT_TRUE(EditorNear(shot->At(300, 230), 0x20, 0x20, 0x28)) << "the frame";
    }
    EXPECT_FALSE(EditorNear(menu.At(304, 204), 0xE0, 0x30, 0xC0)) << "no object before the command";
    // Picked: the red frame just outside it, from (299, 199) to (366, 250) (a line's pixels may fall
    // one to the left or above).
    auto redNear = [](const DemoShot& shot, int x, int y, bool across) {
        for (int d = -2; d <= 1; ++d)
            if (EditorNear(across ? shot.At(x + d, y) : shot.At(x, y + d), 0xFF, 0x00, 0x00, 40)) return true;
        return false;
    };
    EXPECT_TRUE(redNear(picked, 330, 199, false)) << "the selection frame's top";
    EXPECT_TRUE(redNear(picked, 299, 225, true)) << "the selection frame's left";
    EXPECT_TRUE(redNear(picked, 366, 225, true)) << "the selection frame's right";
    EXPECT_FALSE(redNear(made, 330, 199, false)) << "no frame before the pick";
    // The new-texture dialog (262, 180)-(762, 530) was open over the garden while the path was refused.
    EXPECT_TRUE(EditorNear(refused.At(300, 190), 0x40, 0x58, 0x68)) << "the new-texture dialog's title bar";
    EXPECT_FALSE(EditorNear(end.At(300, 190), 0x40, 0x58, 0x68)) << "both dialogs closed";
    EXPECT_TRUE(EditorNear(textureAgain.At(300, 190), 0x40, 0x58, 0x68)) << "the new-texture dialog again";
    EXPECT_FALSE(EditorNear(closedAgain.At(300, 190), 0x40, 0x58, 0x68)) << "and closed again";
    // The object chooser (362, 180)-(662, 480): its title bar, then closed by its "x".
    EXPECT_TRUE(EditorNear(chooser.At(400, 185), 0x40, 0x58, 0x68)) << "the object chooser";
    EXPECT_FALSE(EditorNear(last.At(400, 185), 0x40, 0x58, 0x68)) << "the chooser closed";
    EXPECT_TRUE(EditorNear(last.At(304, 204), 0xE0, 0x30, 0xC0)) << "the new object stays";

    // The export is in the player data folder, its script empty; nothing was written into the game.
    const fs::path exported = fs::path(player.ProfileFolder()).parent_path().parent_path() / "ExportEditor";
    EXPECT_TRUE(fs::exists(exported / "Object.res"));
    EXPECT_EQ(ReadAll(exported / "Object.res"), "");
    EXPECT_TRUE(fs::is_directory(exported / "Object"));
    EXPECT_TRUE(fs::exists(exported / "Localization.xml"));
    for (const auto& entry : fs::recursive_directory_iterator(game))
        EXPECT_EQ(entry.path().filename().string().find("ExportEditor"), std::string::npos) << entry.path();
    EXPECT_FALSE(fs::exists(fs::path(game).parent_path() / "x.png"));
    // The refused path left its line in the game log, and the editor's message after it.
    fs::path home = player.ProfileFolder();
    for (int level = 0; level < 6; ++level) home = home.parent_path();  // above data/<publisher>/.../Player
    const fs::path log = home / "state/corvane/LogGame.txt";
    const std::string lines = ReadAll(log);
    EXPECT_NE(lines.find("Editor texture '../x.png' refused: it leaves the game folder"), std::string::npos);
    EXPECT_NE(lines.find("Scene editor: Не удалось загузить текстуру!"), std::string::npos);
    fs::remove_all(game);
}

}  // namespace
