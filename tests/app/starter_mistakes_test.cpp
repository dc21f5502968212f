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

// The needed state of a dial of the safe's game, mistaken: each is one line in the game log naming
// the dial and the description's file, and the other dial is not named.
// - The second dial without its "need_state" needs state 0, where it starts: the safe opens when
//   the first dial alone is set.
// - The first dial needs state 5, of its two states: it can never be set, so the safe stays shut
//   after both dials are turned; the line gives the state and the count.
TEST(StarterMistakes, ADialsNeededStateLeftOutOrBeyondItsStatesIsNamedWithItsFile) {
    struct Case {
        const char* tag;
        const char* from;
        const char* to;
        bool bothDials;    // both dials turned, else the first only
        bool safeOpens;    // the window closed with the safe set
        std::vector<std::string> named;
        const char* notNamed;
    };
    const Case cases[] = {
        {"need_state", "<need_state>1</need_state><position><x>120</x>", "<position><x>120</x>", false, true,
         {"Part \"1\"", "Data/Maps/hall/Subs/sub0/game2.xml", "\"need_state\""}, "Part \"0\""},
        {"need_state_beyond", "<need_state>1</need_state><position><x>0</x>",
         "<need_state>5</need_state><position><x>0</x>", true, false,
         {"Part \"0\"", "Data/Maps/hall/Subs/sub0/game2.xml", "state 5", "2 states"}, "Part \"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        MistakenStarter game(c.tag);
        game.Replace("Data/Maps/hall/Subs/sub0/game2.xml", c.from, c.to);
        DemoPlayerData player(std::string("starter_") + c.tag, game.Folder());
        // The finds, the box's game, the safe and its dials.
        std::vector<std::string> presses = {kStart,      kFinds[0],    kFinds[1],   kFinds[2],
                                            kBoxGame[0], kBoxGame[1], kSafeGame[0], kSafeGame[1]};
        if (c.bothDials) presses.push_back(kSafeGame[2]);
        const std::vector<DemoShot> shots = player.Run(c.tag, {1000}, DemoEvents(presses));
        ASSERT_EQ(shots.size(), 1u);
        ASSERT_EQ(shots[0].width, 1024);
        EXPECT_EQ(ShowsStarterHall(shots[0]) && !ShowsStarterMiniWindow(shots[0]), c.safeOpens) << "the safe opened";
        const std::string log = player.GameLog();
        EXPECT_EQ(LinesNaming(log, c.named).size(), 1u) << log;
        EXPECT_TRUE(LinesNaming(log, {c.notNamed}).empty()) << log;
    }
}

// The safe's game made an energy chain (type 31), which is won by a target reached, not by needed
// states: its second part left without a "need_state" is no mistake, and the game log names no
// part for it when the safe's game opens.
TEST(StarterMistakes, AnEnergyChainsPartsNeedNoStateAndNoneIsNamedForLackingOne) {
    MistakenStarter game("energy_chain");
    game.Replace("Data/Maps/hall/main.xml", "<game_type>17</game_type>", "<game_type>31</game_type>");
    game.Replace("Data/Maps/hall/Subs/sub0/game2.xml", "<need_state>1</need_state><position><x>120</x>",
                 "<position><x>120</x>");
    DemoPlayerData player("starter_energy_chain", game.Folder());
    const std::vector<std::string> presses = {kStart,      kFinds[0],    kFinds[1],  kFinds[2],
                                              kBoxGame[0], kBoxGame[1], kSafeGame[0]};
    const std::vector<DemoShot> shots = player.Run("energy_chain", {860}, DemoEvents(presses));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_TRUE(ShowsStarterMiniWindow(shots[0])) << "the safe's game opened";
    EXPECT_TRUE(LinesNaming(player.GameLog(), {"need_state"}).empty()) << player.GameLog();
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
// with the line of its error and the level list that names the hall, once each, and no line blames
// the scene script that loads every location or names the location screen by its inner number.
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
    EXPECT_EQ(LinesNaming(log, {"hall", "Data/Scripts/Game/Maps.xml", "did not load"}).size(), 1u) << log;
    EXPECT_EQ(LinesNaming(log, {"HidingObjectsScene.res"}).size(), 0u) << log;
    EXPECT_EQ(LinesNaming(log, {"Scene 3"}).size(), 0u) << log;
    EXPECT_EQ(LinesNaming(log, {"could not be loaded"}).size(), 0u) << "one line for the location\n" << log;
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

// The hall listed a second time after the yard in the level list: "Start" plays the hall (it hung
// on the loading screen, going from the second entry back to the first for ever), the game log
// names the level once with the list's file, and the hall's door still leads to the yard.
TEST(StarterMistakes, ALevelListedTwiceIsNamedOnceAndTheGameStartsWithTheFirstEntry) {
    MistakenStarter game("level_twice");
    game.Replace("Data/Scripts/Game/Maps.xml", "<Level><name>yard</name></Level>",
                 "<Level><name>yard</name></Level>\n  <Level><name>hall</name></Level>");
    DemoPlayerData player("starter_level_twice", game.Folder());
    const std::vector<DemoShot> shots =
        player.Run("level_twice", {190, 1350}, DemoEvents(Presses({kFinds, kBoxGame, kSafeGame})));
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(ShowsStarterHall(shots[0])) << "the hall is played";
    EXPECT_TRUE(ShowsStarterYard(shots[1])) << "the door led to the yard";
    const std::string log = player.GameLog();
    EXPECT_EQ(LinesNaming(log, {"Level \"hall\"", "Data/Scripts/Game/Maps.xml", "listed more than once"}).size(), 1u)
        << log;
    EXPECT_EQ(LinesNaming(log, {"hall"}).size(), 1u) << "nothing else about the hall\n" << log;
}

// Mistakes that leave the hall playable, each in a copy of its own: each is named once in the game
// log with the file that holds it, and the hall plays on.
// - The cup's line of the hall's "Objects.xml" copied from the key's with the name left as "key":
//   "key" is named as listed more than once, with that file (before, only the scene file was blamed
//   for the cup it then lacked); the key, its first entry, is still found.
// - A misspelt "font_name" of the find list's line, in Data/Gui/Hiding/FindListText.xml, a layout
//   read for the find list's box of Data/Gui/Hiding/FindList.xml, itself read for the game screen's
//   Data/Gui/Hiding/main.xml: named with its own file (it was named with the outer one).
// - The hall's search made a silhouette search (type 2), whose lines stand 75 pixels apart: the
//   starter's find list box (72 pixels high, three lines to a column) holds only the first of them,
//   the others falling below the screen; the box is named with its layout.
TEST(StarterMistakes, MistakesThatLeaveTheHallPlayableAreNamedOnceWithTheirFiles) {
    struct Case {
        const char* tag;
        const char* file;
        const char* from;
        const char* to;
        std::vector<std::vector<std::string>> named;  // the texts of each line, each line once
        bool keyFound;                                // the key clicked leaves the hall
    };
    const Case cases[] = {
        {"objects_twice", "Data/Maps/hall/Objects.xml", "<Object name=\"cup\" type=\"cup\">",
         "<Object name=\"key\" type=\"cup\">", {{"Object \"key\"", "Maps/hall/Objects.xml", "listed more than once"}}, true},
        {"find_list_font", "Data/Gui/Hiding/FindListText.xml", "<font_name>main</font_name>",
         "<font_name>mian</font_name>",
         {{"Font \"mian\"", "Data/Gui/Hiding/FindListText.xml", "text control find_item"}, {"\"mian\""}}, true},
        {"silhouette_box", "Data/Maps/hall/main.xml", "<game_type>0</game_type>", "<game_type>2</game_type>",
         {{"Find list box \"list_game\"", "Data/Gui/Hiding/FindList.xml", "72 pixels high", "3 lines 75 pixels apart",
           "need 172"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        MistakenStarter game(c.tag);
        game.Replace(c.file, c.from, c.to);
        DemoPlayerData player(std::string("starter_") + c.tag, game.Folder());
        const std::vector<DemoShot> shots = player.Run(c.tag, {190, 330}, DemoEvents({kStart, kFinds[0]}));
        ASSERT_EQ(shots.size(), 2u);
        for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
        EXPECT_TRUE(ShowsStarterHall(shots[0]) && ShowsStarterHall(shots[1])) << "the hall is played";
        if (c.keyFound) {
            EXPECT_TRUE(MistakesNear(shots[0].At(220, 620), 220, 190, 40)) << "the key in its place";
            EXPECT_FALSE(MistakesNear(shots[1].At(220, 620), 220, 190, 40)) << "the key found";
        }
        const std::string log = player.GameLog();
        for (const std::vector<std::string>& named : c.named)
            EXPECT_EQ(LinesNaming(log, named).size(), 1u) << named.front() << "\n" << log;
    }
}
