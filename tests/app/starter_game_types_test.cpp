// The real program on copies of the starter game (examples/starter) whose safe opens, in place of
// the dial game, a game of another type written as that type's data keys describe it: the button
// sequence (21) with its demonstration, the swap counters (24), the energy chain (31) and the
// object-actions game (18) as the keys page's example gives it. Each is
// played headless with the pointer brought onto a piece before each click, and its mini window
// closes solved: the safe shows its set look in the hall.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace fs = std::filesystem;

namespace {

fs::path TypesStarterSource() {
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return source ? fs::path(source) / "examples/starter" : fs::path();
}

std::string TypesReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void TypesWriteText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// A copy of the starter game whose safe opens a game of `type` described by `description`.
class StarterCopy {
public:
    StarterCopy(const std::string& tag, int type, const std::string& description) {
        folder_ = fs::temp_directory_path() / ("starter-" + tag + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::copy(TypesStarterSource(), folder_, fs::copy_options::recursive);
        const fs::path location = hall() / "main.xml";
        std::string text = TypesReadText(location);
        const std::string dial = "<game_type>17</game_type>";
        const size_t at = text.find(dial);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) text.replace(at, dial.size(), "<game_type>" + std::to_string(type) + "</game_type>");
        TypesWriteText(location, text);
        TypesWriteText(hall() / "Subs/sub0/game2.xml", description);
    }
    ~StarterCopy() { fs::remove_all(folder_); }
    fs::path hall() const { return folder_ / "Data/Maps/hall"; }
    // The first `from` of a file of the copy (a path in the game folder) becomes `to`.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = TypesReadText(folder_ / file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        TypesWriteText(folder_ / file, text.replace(at, from.size(), to));
    }
    std::string folder() const { return folder_.string(); }

    // A picture of one colour, with its texture and its sprite "spt_NAME" added to the hall's
    // resources.
    void AddPicture(const std::string& name, int width, int height, uint32_t rgba) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i)
            for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<uint8_t>(rgba >> shift));
        const fs::path file = hall() / "Textures" / (name + ".png");
        ASSERT_NE(stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4), 0);
        std::ofstream(hall() / "Objects.res", std::ios::app)
            << "\nTexture tex_" << name << "\n{\n  filename = \"Data/Maps/hall/Textures/" << name
            << ".png\"\n}\n\nSprite spt_" << name << "\n{\n  texture = tex_" << name << "\n  rect = 0, 0, " << width
            << ", " << height << "\n}\n";
    }

private:
    fs::path folder_;
};

bool TypesNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The hall's top left corner, and the safe (640, 400, 60 x 60) in its set look.
bool TypesShowsHall(const DemoShot& shot) { return TypesNear(shot.At(20, 20), 80, 70, 60); }
bool SafeIsSet(const DemoShot& shot) { return TypesNear(shot.At(670, 430), 60, 160, 80); }
// The mini window's frame over the hall.
bool ShowsMiniWindow(const DemoShot& shot) { return TypesNear(shot.At(300, 200), 60, 55, 70); }

// "Start", then the safe; the game's own presses follow. Pictures at `frames`.
std::vector<DemoShot> PlaySafeGame(const StarterCopy& game, const std::string& tag, const std::vector<int>& frames,
                                   std::vector<std::string> presses) {
    DemoPlayerData player(tag, game.folder());
    presses.insert(presses.begin(), {"70:click:512,320", "200:click:670,430"});
    std::vector<std::string> args = DemoEvents(presses);
    args.push_back("--draw-kept-frames-only");
    return player.Run(tag, frames, args);
}

// The find list's names ("Key", "Cup", "Apple", light on the dark bar at the bottom left).
int TypesListLetterPixels(const DemoShot& shot) {
    int light = 0;
    for (int y = 680; y < 760; ++y)
        for (int x = 30; x < 220; ++x)
            if (const unsigned char* p = shot.At(x, y); p[0] > 170 && p[1] > 170 && p[2] > 170) ++light;
    return light;
}

// The two buttons, pieces or dials of the starter's safe game stand at (392, 300) and (512, 300),
// 60 x 60 each.
constexpr const char* kOrigin = "<Puzzle><field_data><position><x>392</x><y>300</y></position></field_data></Puzzle>";

// The button sequence on the safe's two buttons: the demonstration presses button 1, then button 0.
std::string ButtonSequenceDescription() {
    return std::string("<TWordsDesc>") + kOrigin +
           "<words>1 0</words><pause_time>0.5</pause_time><wait_demo_step>0.5</wait_demo_step>"
           "<wait_press_demo>0.3</wait_press_demo><Sprites_Desc_States>"
           "<sprite><States><action>spt_dial</action></States><States_Press><action>spt_dial_set</action>"
           "</States_Press><position><x>0</x><y>0</y></position></sprite>"
           "<sprite><States><action>spt_dial</action></States><States_Press><action>spt_dial_set</action>"
           "</States_Press><position><x>120</x><y>0</y></position></sprite>"
           "</Sprites_Desc_States></TWordsDesc>";
}

}  // namespace

TEST(StarterGameTypes, TheButtonSequenceDemonstratesAndThePlayerRepeatsIt) {
    StarterCopy game("buttons", 21, ButtonSequenceDescription());
    // A click on a button the pointer was not over only brings its over look: the game stays.
    const std::vector<DemoShot> clicks =
        PlaySafeGame(game, "buttons-clicks", {560}, {"400:click:542,330", "440:click:422,330"});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(ShowsMiniWindow(clicks[0]));
    // The demonstration presses button 1, then button 0, each shown in its pressed look; the
    // player repeats them and the game is solved.
    const std::vector<DemoShot> shots = PlaySafeGame(
        game, "buttons", {280, 560},
        {"400:move:542,330", "405:click:542,330", "440:move:422,330", "445:click:422,330"});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FALSE(TypesNear(shots[0].At(422, 330), 90, 90, 100)) << "button 0 demonstrated";
    EXPECT_TRUE(TypesNear(shots[0].At(542, 330), 90, 90, 100)) << "button 1 back to normal";
    EXPECT_TRUE(TypesShowsHall(shots[1]));
    EXPECT_TRUE(SafeIsSet(shots[1]));
}

TEST(StarterGameTypes, TwoPiecesClickedInTurnSwapPlacesAndSolveTheSwapCounters) {
    StarterCopy game("swap", 24,
                     std::string("<TWordsDesc>") + kOrigin +
                         "<coeff_swap>1</coeff_swap><Sprites_Desc_States>"
                         "<sprite><States><action>spt_dial</action></States><States_Finished><action>spt_dial_set"
                         "</action></States_Finished><position><x>0</x><y>0</y></position><need_position><x>120</x>"
                         "<y>0</y></need_position><min_length>5</min_length></sprite>"
                         "<sprite><States><action>spt_dial_set</action></States><States_Finished><action>spt_dial"
                         "</action></States_Finished><position><x>120</x><y>0</y></position><need_position><x>0</x>"
                         "<y>0</y></need_position><min_length>5</min_length></sprite>"
                         "</Sprites_Desc_States></TWordsDesc>");
    const std::vector<DemoShot> shots = PlaySafeGame(
        game, "swap", {330, 450}, {"295:move:422,330", "300:click:422,330", "335:move:542,330", "340:click:542,330"});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(TypesNear(shots[0].At(422, 330), 60, 160, 80)) << "the first piece picked";
    EXPECT_TRUE(TypesShowsHall(shots[1]));
    EXPECT_TRUE(SafeIsSet(shots[1]));
}

TEST(StarterGameTypes, AnElementTurnedAcrossTheJointsCarriesTheEnergyToTheTarget) {
    // The source and the target are dials 120 apart; the element lies between them, standing (it
    // touches the source only) or, turned, across (it touches both); a joint where it meets each.
    StarterCopy game("energy", 31,
                     std::string("<TWordsDesc>") + kOrigin +
                         "<Sprites_Desc_States>"
                         "<sprite><mutex>1</mutex><States><action>spt_dial</action></States><position><x>0</x><y>0</y>"
                         "</position></sprite>"
                         "<sprite><mutex>2</mutex><States><action>spt_dial</action></States><position><x>180</x><y>0</y>"
                         "</position></sprite>"
                         "<sprite><mutex>3</mutex><States><action>spt_joint</action><action>spt_joint_lit</action>"
                         "</States><position><x>45</x><y>20</y></position></sprite>"
                         "<sprite><mutex>3</mutex><States><action>spt_joint</action><action>spt_joint_lit</action>"
                         "</States><position><x>165</x><y>20</y></position></sprite>"
                         "<sprite><mutex>0</mutex><States><action>spt_bar_down</action><action>spt_bar_across</action>"
                         "</States><position><x>20</x><y>25</y></position></sprite>"
                         "</Sprites_Desc_States></TWordsDesc>");
    game.AddPicture("bar_down", 10, 60, 0xC8AA28FFu);
    game.AddPicture("bar_across", 170, 10, 0xC8AA28FFu);
    game.AddPicture("joint", 20, 20, 0x464646FFu);
    game.AddPicture("joint_lit", 20, 20, 0x3CDC5AFFu);
    const std::vector<DemoShot> shots = PlaySafeGame(game, "energy", {290, 450}, {"300:click:417,370"});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(TypesNear(shots[0].At(417, 370), 200, 170, 40)) << "the element standing";
    EXPECT_TRUE(TypesNear(shots[0].At(447, 330), 70, 70, 70)) << "the first joint dark";
    EXPECT_TRUE(TypesShowsHall(shots[1]));
    EXPECT_TRUE(SafeIsSet(shots[1]));
}

TEST(StarterGameTypes, TheObjectActionsExampleIsDoneWhenItsLeverStandsInItsLastState) {
    // The keys page's example: a scene file that places the hall's lever (492, 320, 48 x 48), whose
    // click moves it on to its last state.
    StarterCopy game("object_actions", 18,
                     "<Scene><fields><field><index>0</index><objects>\n"
                     "  <object><name>lever</name><position><x>492</x><y>320</y></position><visible>1</visible>"
                     "</object>\n</objects></field></fields></Scene>\n");
    // Untouched, the game waits for its lever; clicked, the lever ends it.
    const std::vector<DemoShot> waiting = PlaySafeGame(game, "object_actions_waiting", {450}, {});
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_TRUE(ShowsMiniWindow(waiting[0])) << "the lever's game stays open";
    const std::vector<DemoShot> shots =
        PlaySafeGame(game, "object_actions", {290, 450}, {"295:move:516,344", "300:click:516,344"});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(ShowsMiniWindow(shots[0])) << "the lever's game in the mini window";
    EXPECT_TRUE(TypesShowsHall(shots[1]));
    EXPECT_TRUE(SafeIsSet(shots[1]));
}

TEST(StarterGameTypes, AGameClosedUnsolvedByAClickOutsideGivesTheHallItsFindListBack) {
    // The starter's own dial game, and the button sequence still demonstrating: a click outside
    // the window at frame 400 closes either unsolved.
    const std::string dial = TypesReadText(TypesStarterSource() / "Data/Maps/hall/Subs/sub0/game2.xml");
    const std::string buttons = ButtonSequenceDescription();
    const struct {
        const char* tag;
        int type;
        const std::string& description;
    } cases[] = {{"closed-dial", 17, dial}, {"closed-buttons", 21, buttons}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        StarterCopy game(c.tag, c.type, c.description);
        const std::vector<DemoShot> shots = PlaySafeGame(game, c.tag, {300, 560}, {"400:click:100,100"});
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_TRUE(ShowsMiniWindow(shots[0]));
        EXPECT_TRUE(TypesShowsHall(shots[1]));
        EXPECT_FALSE(SafeIsSet(shots[1])) << "closed unsolved";
        EXPECT_GT(TypesListLetterPixels(shots[1]), 40) << "the list back after the close";
    }
}

// The guide's word on a template game without "field_data": its field stands at the screen's top
// left corner, not in the mini window, and each part's position is a screen position. The
// starter's dials, their field place left out, stand at (0, 0) and (120, 0) and are pressed there.
TEST(StarterGameTypes, ADialGameWithoutAFieldPlaceStandsAtTheScreensCorner) {
    std::string dial = TypesReadText(TypesStarterSource() / "Data/Maps/hall/Subs/sub0/game2.xml");
    const size_t field = dial.find(kOrigin);
    ASSERT_NE(field, std::string::npos);
    dial.erase(field, std::string(kOrigin).size());
    StarterCopy game("corner-dial", 17, dial);
    const std::vector<DemoShot> shots =
        PlaySafeGame(game, "corner-dial", {300, 560}, {"320:click:30,30", "340:click:150,30"});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(ShowsMiniWindow(shots[0]));
    EXPECT_TRUE(TypesNear(shots[0].At(30, 30), 90, 90, 100)) << "the first dial at the corner";
    EXPECT_TRUE(TypesNear(shots[0].At(150, 30), 90, 90, 100)) << "the second dial beside it";
    EXPECT_FALSE(TypesNear(shots[0].At(422, 330), 90, 90, 100)) << "no dial in the window's place";
    EXPECT_TRUE(SafeIsSet(shots[1])) << "both dials, pressed where they stand, won the game";
}

TEST(StarterGameTypes, TheSilhouetteSearchListsEachPictureWithTheLocalisedNameOfItsObject) {
    // The hall played as a silhouette search: each object to find gets its own picture as its
    // silhouette, and the key's name token a long localised text.
    const std::string dial = TypesReadText(TypesStarterSource() / "Data/Maps/hall/Subs/sub0/game2.xml");
    StarterCopy game("silhouettes", 17, dial);
    game.Replace("Data/Maps/hall/main.xml", "<game_type>0</game_type>", "<game_type>2</game_type>");
    for (const char* object : {"key", "cup", "apple"})
        game.Replace(std::string("Data/Maps/hall/Objects/") + object + ".xml", "</name_desc>",
                     std::string("</name_desc><sprite_silhouette>spt_") + object + "</sprite_silhouette>");
    game.Replace("Data/Scripts/System/Localization.xml", "<Text>Key</Text>", "<Text>Key of the old front door</Text>");
    DemoPlayerData player("silhouettes", game.folder());
    std::vector<std::string> args = DemoEvents({"70:click:512,320"});
    args.push_back("--draw-kept-frames-only");
    const std::vector<DemoShot> shots = player.Run("silhouettes", {200}, args);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(TypesShowsHall(shots[0]));
    // The key's silhouette leads the list; its line's text, 70 right of it, runs on well past the
    // three letters of the token.
    EXPECT_TRUE(TypesNear(shots[0].At(60, 705), 220, 190, 40, 40)) << "the key's picture";
    int light = 0;
    for (int y = 690; y < 720; ++y)
        for (int x = 180; x < 420; ++x)
            if (const unsigned char* p = shots[0].At(x, y); p[0] > 170 && p[1] > 170 && p[2] > 170) ++light;
    EXPECT_GT(light, 60) << "the localised name, not the token";
}
