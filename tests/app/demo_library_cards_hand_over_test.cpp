// The real program on a copy of the demo data, headless: in the library, token 5 opens a card
// memory game (type 310) in place of the darts. Two cards show face up for a second and turn down;
// then the main object, a small indicator, moves on and its state change plays a movie (a red disc
// right of the cards) for a second. The hand-over waits for that movie: the indicator stays dark
// while the disc shows and lights once the movie has gone, and only then does a click turn a card.
// The hand-over state names a movie of its own as well, which plays as long as the state stands and
// holds nothing up. The right card solves the game, the window closes, and a second start on the
// same player data finds token 5 done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

namespace fs = std::filesystem;

// Cards (72 x 72, centred on their places): number 3 at (400, 380), number 5 at (560, 380); the
// indicator (24 x 24) with its top left corner at (500, 250); the hand-over movie's red disc (60 x 60)
// with its top left corner at (700, 300); the state movie's blue cell (48 x 48) at (240, 200).
constexpr int kCard3X = 400, kCard5X = 560, kCardY = 380;
constexpr int kIndicatorX = 512, kIndicatorY = 262;
constexpr int kDiscX = 730, kDiscY = 330;

const char* const kLibrary = "data/Maps/library/";

void WriteCopyFile(const DemoGameCopy& copy, const std::string& file, const std::string& text) {
    std::ofstream(copy.Folder() / file, std::ios::binary | std::ios::trunc) << text;
}

std::string CardsObject(const std::string& name) {
    const std::string atOnce = "<swap_fast_iterate>1</swap_fast_iterate>";
    return "<Object>\n<name>" + name + "</name>\n<type>" + name + "</type>\n<layer>1100</layer>\n<states>\n" +
           "<states><sprite>spt_sr_blue</sprite><mode>Wait</mode></states>\n"
           "<states><sprite>spt_sr_blue</sprite><mode>Wait</mode>" + atOnce + "</states>\n"
           "<states><sprite>spt_sr_blue</sprite><mode>Wait</mode>" + atOnce + "</states>\n"
           "<states><sprite>spt_sr_red</sprite><mode>Wait</mode>" + atOnce + "</states>\n"
           "<states><sprite>spt_sr_green</sprite><mode>Wait</mode>" + atOnce + "</states>\n"
           "</states>\n<decorate>1</decorate>\n</Object>\n";
}

// Library game 5 becomes the card game; its lamp stays the room's lamp of token 5.
void MakeCardGame(const DemoGameCopy& copy) {
    copy.Replace(std::string(kLibrary) + "main.xml", "<game_type>301</game_type>", "<game_type>310</game_type>");
    const std::string atOnce = "<swap_fast_iterate>1</swap_fast_iterate>";
    // The indicator: state 1 is the face-down state the game sets first; leaving it plays the
    // hand-over movie; state 2 stands while the movie plays, with a movie of its own; state 3 says
    // "pick a card".
    WriteCopyFile(copy, std::string(kLibrary) + "Objects/sc_main.xml",
                  "<Object>\n<name>sc_main</name>\n<type>sc_main</type>\n<layer>1100</layer>\n<states>\n"
                  "<states><sprite>spt_cd_dark</sprite><mode>Wait</mode></states>\n"
                  "<states><sprite>spt_cd_dark</sprite><mode>Wait</mode>" + atOnce +
                      "<translate_movie>sc_hand_over</translate_movie></states>\n"
                      "<states><sprite>spt_cd_dark</sprite><mode>Wait</mode>" + atOnce +
                      "<movie>sc_hand_over_glow</movie></states>\n"
                      "<states><sprite>spt_cd_lit</sprite><mode>Wait</mode>" + atOnce + "</states>\n"
                      "</states>\n<decorate>1</decorate>\n</Object>\n");
    WriteCopyFile(copy, std::string(kLibrary) + "Objects/sc_card_3.xml", CardsObject("sc_card_3"));
    WriteCopyFile(copy, std::string(kLibrary) + "Objects/sc_card_5.xml", CardsObject("sc_card_5"));
    std::string listed;
    for (const char* name : {"sc_main", "sc_card_3", "sc_card_5"})
        listed += std::string("\t<Object name=\"") + name + "\" type=\"" + name + "\">" + kLibrary + "Objects/" +
                  name + ".xml</Object>\n";
    copy.Replace(std::string(kLibrary) + "Objects.xml", "<Objects>\n", "<Objects>\n" + listed);
    WriteCopyFile(copy, std::string(kLibrary) + "Subs/sub0/game5.xml",
                  "<Scene><fields size=\"1\"><field><index>0</index><objects size=\"4\">"
                  "<object><name>sc_main</name><position><x>500</x><y>250</y></position><visible>1</visible></object>"
                  "<object><name>sc_card_3</name><position><x>400</x><y>380</y></position><visible>1</visible></object>"
                  "<object><name>sc_card_5</name><position><x>560</x><y>380</y></position><visible>1</visible></object>"
                  "<object><name>lamp_darts</name><position><x>700</x><y>560</y></position><visible>1</visible></object>"
                  "</objects></field></fields></Scene>\n");
    // One deal: find card 3 before one wrong pick. No "Sort" places: the cards keep the scene's.
    WriteCopyFile(copy, std::string(kLibrary) + "Subs/sub0/game5_behavior.xml",
                  "<Behavior>\n"
                  "<conditions size=\"1\"><condition><object>lamp_darts</object><min_state>0</min_state>"
                  "<max_state>0</max_state></condition></conditions>\n"
                  "<final_object><object>lamp_darts</object><state>0</state></final_object>\n"
                  "<puzzle_objects size=\"4\"><name>sc_main</name><name>sc_card_3</name><name>sc_card_5</name>"
                  "<name>lamp_darts</name></puzzle_objects>\n"
                  "<params size=\"2\">"
                  "<param><name>Cards</name><value>2</value>"
                  "<actions size=\"2\"><action>sc_card_3</action><action>sc_card_5</action></actions>"
                  "<actions2 size=\"2\"><action>3</action><action>5</action></actions2>"
                  "<actions3 size=\"3\"><action>1</action><action>3</action><action>4</action></actions3></param>"
                  "<param><name>MainObject</name><value>sc_main</value>"
                  "<actions size=\"1\"><action>3</action></actions><actions2 size=\"1\"><action>1</action></actions2>"
                  "</param></params>\n"
                  "</Behavior>\n");
    const std::string movies = "Data/Scripts/Objects/Tarvex_Movie/";
    copy.Replace(movies + "Declared.xml", "</Movies_array>",
                 "<Movie><Name>sc_hand_over</Name><Dir>" + movies + "sc_hand_over.xml</Dir></Movie>"
                 "<Movie><Name>sc_hand_over_glow</Name><Dir>" + movies + "sc_hand_over_glow.xml</Dir></Movie>"
                 "</Movies_array>");
    WriteCopyFile(copy, movies + "sc_hand_over.xml",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene><life_time>1</life_time><Layers><Layer>"
                  "<resource>data/Maps/library/Textures/dt_target.png</resource><create_position x=\"200\" y=\"50\"/>"
                  "<enable_time>0</enable_time><life_time>1</life_time></Layer></Layers></Scene>\n");
    WriteCopyFile(copy, movies + "sc_hand_over_glow.xml",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene><life_time>0.5</life_time><Layers><Layer>"
                  "<resource>data/Maps/library/Textures/mb_cell_hover.png</resource><create_position x=\"-260\" y=\"-50\"/>"
                  "<enable_time>0</enable_time><life_time>0.5</life_time></Layer></Layers></Scene>\n");
}

bool CardsRed(const unsigned char* p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }
bool CardsLit(const unsigned char* p) { return p[0] > 200 && p[1] > 190 && p[2] < 100; }
bool CardsGreen(const unsigned char* p) { return p[1] > 150 && p[0] < 90 && p[2] < 110; }

TEST(DemoLibraryCardsHandOver, PickingWaitsForTheMainObjectsMovieAndTheRightCardSolves) {
    DemoPlayerData player("library_cards_hand_over");
    const DemoGameCopy copy(fs::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    MakeCardGame(copy);
    WriteDemoSavedGame(player, "library");

    std::vector<std::string> args = copy.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:440,584", "440:click:400,380"}))
        args.push_back(event);
    const std::vector<DemoShot> shots = player.Run("cards_play", {180, 290, 340, 420, 460, 800}, args);
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 5)) << "token 5 on the library's shelf";
    // Shown: both cards face up (red).
    EXPECT_TRUE(CardsRed(shots[1].At(kCard3X, kCardY))) << "card 3 face up";
    EXPECT_TRUE(CardsRed(shots[1].At(kCard5X, kCardY))) << "card 5 face up";
    // Handing over: the cards face down, the movie's red disc shows and the indicator waits dark.
    EXPECT_FALSE(CardsRed(shots[2].At(kCard3X, kCardY))) << "card 3 face down";
    EXPECT_TRUE(CardsRed(shots[2].At(kDiscX, kDiscY))) << "the hand-over movie plays";
    EXPECT_FALSE(CardsLit(shots[2].At(kIndicatorX, kIndicatorY))) << "no picking while the movie plays";
    // The movie has gone: the indicator lit, picking has begun.
    EXPECT_FALSE(CardsRed(shots[3].At(kDiscX, kDiscY))) << "the hand-over movie has ended";
    EXPECT_TRUE(CardsLit(shots[3].At(kIndicatorX, kIndicatorY))) << "picking begins once the movie has gone";
    // The click on card 3 solved the deal: every card shows its solved state, the window closes and
    // token 5 is done.
    EXPECT_TRUE(CardsGreen(shots[4].At(kCard3X, kCardY)) && CardsGreen(shots[4].At(kCard5X, kCardY)));
    EXPECT_TRUE(DemoAtticTokenDone(shots[5], 5)) << "the right card solves the game";

    std::vector<std::string> again = copy.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:440,584"})) again.push_back(event);
    const std::vector<DemoShot> second = player.Run("cards_again", {180, 300}, again);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(second[0], 5));
    EXPECT_FALSE(CardsRed(second[1].At(kCard3X, kCardY))) << "a click on the done token opens no cards";
}

}  // namespace
