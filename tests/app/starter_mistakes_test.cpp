// The real program on copies of the starter game (examples/starter) with a data author's mistakes
// in them, headless: each mistake is one line in the game log naming the name and the file that
// uses it, and the game goes on. A mini-game whose description cannot be read does not open (it
// would count as solved at once), and a location whose "main.xml" cannot be read is named without
// blaming the scene script that loads it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"
#include "tests/support/LogFailures.h"

namespace fs = std::filesystem;

namespace {

// A copy of the starter game folder under the build folder, removed with the object.
class MistakenStarter {
public:
    explicit MistakenStarter(const std::string& tag) {
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        const char* binary = std::getenv("CORVANE_BINARY_DIR");
        if (!source || !binary) {
            ADD_FAILURE() << "CORVANE_SOURCE_DIR or CORVANE_BINARY_DIR is not set";
            return;
        }
        folder_ = fs::path(binary) / "test-home" / ("starter_" + tag + "_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_.parent_path());
        fs::copy(fs::path(source) / "examples/starter", folder_, fs::copy_options::recursive);
    }
    ~MistakenStarter() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    MistakenStarter(const MistakenStarter&) = delete;
    MistakenStarter& operator=(const MistakenStarter&) = delete;

    std::string Text(const std::string& file) const {
        std::ifstream in(folder_ / file, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        return read.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(folder_ / file, std::ios::binary | std::ios::trunc) << text;
    }
    // The first `from` of the file becomes `to`; a text the file lacks fails the test.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Text(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << "\"" << from << "\" in " << file;
        text.replace(at, from.size(), to);
        Write(file, text);
    }
    void CutInHalf(const std::string& file) const {
        const std::string text = Text(file);
        Write(file, text.substr(0, text.size() / 2));
    }
    void Remove(const std::string& file) const { ASSERT_TRUE(fs::remove(folder_ / file)) << file; }
    std::string Folder() const { return folder_.string(); }

private:
    fs::path folder_;
};

// The lines of the log that hold every one of the texts.
std::vector<std::string> LinesNaming(const std::string& log, const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return line.find(t) != std::string::npos; }))
            out.push_back(line);
    return out;
}

bool MistakesNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
bool ShowsStarterMenu(const DemoShot& shot) { return MistakesNear(shot.At(20, 20), 30, 40, 70); }
bool ShowsStarterHall(const DemoShot& shot) { return MistakesNear(shot.At(20, 20), 80, 70, 60); }
bool ShowsStarterYard(const DemoShot& shot) { return MistakesNear(shot.At(20, 20), 120, 170, 220); }
bool ShowsStarterMiniWindow(const DemoShot& shot) { return MistakesNear(shot.At(300, 200), 60, 55, 70); }

// "Start"; the key, the cup and the apple; the box and its lever; the safe and its two dials; the
// door (the places of the starter's own test).
const char* const kStart = "70:click:512,320";
const std::vector<std::string> kFinds = {"200:click:220,620", "215:click:540,580", "230:click:820,580"};
const std::vector<std::string> kBoxGame = {"410:click:340,450", "560:click:512,340"};
const std::vector<std::string> kSafeGame = {"720:click:670,430", "860:click:422,330", "890:click:542,330"};
const char* const kDoor = "1050:click:930,290";

std::vector<std::string> Presses(std::initializer_list<std::vector<std::string>> groups) {
    std::vector<std::string> all = {kStart};
    for (const std::vector<std::string>& group : groups) all.insert(all.end(), group.begin(), group.end());
    all.push_back(kDoor);
    return all;
}

}  // namespace

// Four mistakes at once: an object of the find list without its "name_desc", a sound file that is
// not there, a misspelt font file in the font list, and a misspelt sound name in the safe's game.
// Each gives one line in the game log with the name and the file that names it; the hall plays
// through both games and the door still leads to the yard.
TEST(StarterMistakes, EachMistakeIsOneLineNamingItsFileAndTheGamePlaysOn) {
    MistakenStarter game("named");
    game.Replace("Data/Maps/hall/Objects/apple.xml", "\t<name_desc>apple</name_desc>\n", "");
    game.Remove("Data/Sounds/found.wav");
    game.Replace("Data/Scripts/fonts/fonts.xml", "Data/Fonts/main.xml", "Data/Fonts/mian.xml");
    game.Replace("Data/Maps/hall/Subs/sub0/game2.xml", "<need_state>1</need_state>",
                 "<need_state>1</need_state><user_sound2>fuond</user_sound2>");
    DemoPlayerData player("starter_named", game.Folder());
    const std::vector<DemoShot> shots =
        player.Run("named", {1350}, DemoEvents(Presses({kFinds, kBoxGame, kSafeGame})));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(ShowsStarterYard(shots[0])) << "the door led to the yard";

    const std::string log = player.GameLog();
    const std::vector<std::vector<std::string>> mistakes = {
        {"Object \"apple\"", "Maps/hall/main.xml", "Maps/hall/Objects/apple.xml", "\"name_desc\""},
        {"Sound \"found\"", "Data/Scripts/Sounds/SettingsSounds.xml", "Data/Sounds/found.wav", "not found"},
        {"Font \"main\"", "Data/Scripts/fonts/fonts.xml", "Data/Fonts/mian.xml", "not found"},
        {"Sound \"fuond\"", "Data/Maps/hall/Subs/sub0/game2.xml", "unknown"},
    };
    for (const std::vector<std::string>& named : mistakes)
        EXPECT_EQ(LinesNaming(log, named).size(), 1u) << named.front() << "\n" << log;
}

// Misspelt sound names in a menu control's layout, in the sounds of a location's game and in an
// object's state: each is one line naming the sound and the file that names it, once, though the
// button is pointed at and the key is clicked; the hall plays on.
TEST(StarterMistakes, AMisspeltSoundOfALayoutALocationOrAStateIsNamedWithItsFile) {
    MistakenStarter game("sounds");
    game.Replace("Data/Gui/Authorize/AuthorizeInterface.xml", "<name>Play</name>",
                 "<name>Play</name><over_sound>fond_over</over_sound>");
    game.Replace("Data/Maps/hall/main.xml", "<game_type>0</game_type>",
                 "<game_type>0</game_type><SoundsBack><sounds><sound><name>hall_wnd</name><loop>1</loop>"
                 "</sound></sounds><play_all>1</play_all></SoundsBack>");
    game.Replace("Data/Maps/hall/Objects/key.xml", "<sound_fx>found</sound_fx>",
                 "<sound_fx>found</sound_fx><click_sprite_sound>fuond_click</click_sprite_sound>");
    DemoPlayerData player("starter_sounds", game.Folder());
    const std::vector<DemoShot> shots =
        player.Run("sounds", {320}, DemoEvents({"40:move:512,320", "60:move:100,100", kStart, kFinds[0], kFinds[1]}));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(ShowsStarterHall(shots[0])) << "the hall is played";

    const std::string log = player.GameLog();
    const std::vector<std::vector<std::string>> mistakes = {
        {"Sound \"fond_over\"", "Data/Gui/Authorize/AuthorizeInterface.xml", "unknown"},
        {"Sound \"hall_wnd\"", "Maps/hall/main.xml", "unknown"},
        {"Sound \"fuond_click\"", "Maps/hall/Objects/key.xml", "unknown"},
    };
    for (const std::vector<std::string>& named : mistakes)
        EXPECT_EQ(LinesNaming(log, named).size(), 1u) << named.front() << "\n" << log;
    EXPECT_TRUE(LinesNaming(log, {"Sound \"found\""}).empty()) << "a sound the list holds is not named\n" << log;
}

// A dial of the safe's game without its "need_state" needs state 0, where it starts: one line in
// the game log names the dial and the description's file, and the safe then opens when the other
// dial alone is set.
TEST(StarterMistakes, ADialWithoutItsNeededStateIsNamedAndTheSafeOpensWithoutIt) {
    MistakenStarter game("need_state");
    game.Replace("Data/Maps/hall/Subs/sub0/game2.xml", "<need_state>1</need_state><position><x>120</x>",
                 "<position><x>120</x>");
    DemoPlayerData player("starter_need_state", game.Folder());
    // The finds, the box's game, the safe and its first dial only.
    const std::vector<std::string> presses = {kStart, kFinds[0], kFinds[1], kFinds[2], kBoxGame[0], kBoxGame[1],
                                              kSafeGame[0], kSafeGame[1]};
    const std::vector<DemoShot> shots = player.Run("need_state", {1000}, DemoEvents(presses));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(ShowsStarterHall(shots[0]) && !ShowsStarterMiniWindow(shots[0])) << "one dial opened the safe";
    const std::string log = player.GameLog();
    EXPECT_EQ(LinesNaming(log, {"Part \"1\"", "Data/Maps/hall/Subs/sub0/game2.xml", "\"need_state\""}).size(), 1u)
        << log;
    EXPECT_TRUE(LinesNaming(log, {"Part \"0\""}).empty()) << "the first dial names its needed state\n" << log;
}

// The safe's game description cut in half: a click on the safe opens no window and says once
// that the game is not opened, with its file; the box's game still plays and the door leads on.
// Before, the window opened on a game with nothing in it, which counted as solved at once.
TEST(StarterMistakes, AMiniGameWhoseDescriptionCannotBeReadDoesNotOpen) {
    MistakenStarter game("unread");
    game.CutInHalf("Data/Maps/hall/Subs/sub0/game2.xml");
    DemoPlayerData player("starter_unread", game.Folder());
    // The safe is clicked twice; the box's game is played after it.
    const std::vector<std::string> presses = {kStart,
                                              kFinds[0],
                                              kFinds[1],
                                              kFinds[2],
                                              "300:click:670,430",
                                              "450:click:670,430",
                                              "600:click:340,450",
                                              "750:click:512,340",
                                              "900:click:930,290"};
    const std::vector<DemoShot> shots = player.Run("unread", {420, 560, 700, 880, 1200}, DemoEvents(presses));
    ASSERT_EQ(shots.size(), 5u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(ShowsStarterHall(shots[0]) && !ShowsStarterMiniWindow(shots[0])) << "no window after the first click";
    EXPECT_TRUE(MistakesNear(shots[0].At(670, 430), 90, 90, 100)) << "the safe still shut";
    EXPECT_TRUE(ShowsStarterHall(shots[1]) && !ShowsStarterMiniWindow(shots[1])) << "no window after the second click";
    EXPECT_TRUE(ShowsStarterMiniWindow(shots[2])) << "the box's game opens";
    EXPECT_TRUE(MistakesNear(shots[3].At(320, 430), 60, 35, 20)) << "the box's game played: the box open";
    EXPECT_TRUE(MistakesNear(shots[3].At(670, 430), 90, 90, 100)) << "the safe never counted as solved";

    const std::string log = player.GameLog();
    EXPECT_EQ(LinesNaming(log, {"Game 2", "Maps/hall/main.xml", "Data/Maps/hall/Subs/sub0/game2.xml",
                                "is not opened"})
                  .size(),
              1u)
        << log;
    EXPECT_EQ(LinesNaming(log, {"XML error in Data/Maps/hall/Subs/sub0/game2.xml"}).size(), 1u) << log;
}

// The hall's "main.xml" cut in half: "Start" comes back to the menu, the game log names the file
// with the line of its error, and no line blames the scene script that loads every location.
TEST(StarterMistakes, ALocationThatCannotBeReadIsNamedWithoutBlamingTheSceneScript) {
    MistakenStarter game("location");
    game.CutInHalf("Data/Maps/hall/main.xml");
    DemoPlayerData player("starter_location", game.Folder());
    const std::vector<DemoShot> shots = player.Run("location", {400}, DemoEvents({kStart}));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(ShowsStarterMenu(shots[0])) << "back in the menu";
    const std::string log = player.GameLog();
    EXPECT_EQ(LinesNaming(log, {"XML error in", "Maps/hall/main.xml"}).size(), 1u) << log;
    EXPECT_EQ(LinesNaming(log, {"HidingObjectsScene.res"}).size(), 0u) << log;
}

namespace {

// The game screen's layout gets the mini window's close button, hidden until a window opens, with
// the further elements `ctrl`; the box's window gets the elements `block` in its "sub_game_block".
// The finds are clicked, then the box; the frame 540 shows its open window.
DemoShot StarterBoxWindowWithCloseButton(const MistakenStarter& game, DemoPlayerData& player, const std::string& tag,
                                         const std::string& ctrl, const std::string& block) {
    game.Replace("Data/Gui/Hiding/main.xml", "  </ctrls>",
                 "    <ctrl><class_name>CButton</class_name><type>Button</type><name>CloseMiniWindowBtn</name>"
                 "<pos x=\"0\" y=\"0\"/><visible>0</visible>" + ctrl + "</ctrl>\n  </ctrls>");
    game.Replace("Data/Maps/hall/main.xml", "<back_spt>spt_mini_back</back_spt>",
                 "<back_spt>spt_mini_back</back_spt>" + block);
    const std::vector<DemoShot> shots =
        player.Run(tag, {540}, DemoEvents({kStart, kFinds[0], kFinds[1], kFinds[2], kBoxGame[0]}));
    EXPECT_EQ(shots.size(), 1u);
    if (shots.size() != 1u) return {};
    EXPECT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(ShowsStarterMiniWindow(shots[0])) << "the box's game opens";
    return shots[0];
}

}  // namespace

// The box's window names a misspelt look for the close button: opening the box's game gives one
// line naming the sprite and the location file whose entry names it, not only the resource script
// that lacks it.
TEST(StarterMistakes, AMisspeltCloseButtonLookOfAMiniWindowIsNamedWithTheLocationFile) {
    MistakenStarter game("close_look");
    DemoPlayerData player("starter_close_look", game.Folder());
    StarterBoxWindowWithCloseButton(game, player, "close_look", "<size x=\"40\" y=\"40\"/>",
                                    "<button_spt_active>spt_mini_clsoe</button_spt_active>");
    const std::string log = player.GameLog();
    EXPECT_EQ(LinesNaming(log, {"Sprite \"spt_mini_clsoe\"", "named in", "Maps/hall/main.xml", "unknown"}).size(), 1u)
        << log;
}

// The close button written with no picture and no size in the layout (its looks are the
// window's): the box's window names its normal look, a 40 x 40 disc of the hall's script, at the
// window's place (272, 160) plus its "button_delta" (420, 20). The button takes the look's size and
// is drawn over the window; it was drawn with no size, so it never showed.
TEST(StarterMistakes, ACloseButtonWithoutALayoutPictureShowsTheLookItsWindowNames) {
    MistakenStarter game("close_size");
    game.Replace("Data/Maps/hall/main.res", "Texture tex_mini_back",
                 "Texture tex_mini_close\n{\n  filename = \"Data/Maps/hall/Textures/apple.png\"\n}\n\n"
                 "Sprite spt_mini_close\n{\n  texture = tex_mini_close\n  rect = 0, 0, 40, 40\n}\n\n"
                 "Texture tex_mini_back");
    DemoPlayerData player("starter_close_size", game.Folder());
    const DemoShot shot = StarterBoxWindowWithCloseButton(
        game, player, "close_size", "<manual_render>1</manual_render>",
        "<button_spt_active>spt_mini_close</button_spt_active><button_delta><x>420</x><y>20</y></button_delta>");
    ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(MistakesNear(shot.At(712, 200), 200, 40, 40)) << "the close button over the window";
    EXPECT_EQ(player.GameLog(), "");
}
