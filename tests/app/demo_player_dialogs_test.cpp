// The real program on the demo data, headless: the main menu's player dialogs. A first start keeps
// the offered "Player" with Enter; "Players" (512, 448) lists the profiles, "New" makes "Anna",
// and "Player" is deleted once the question is answered, so only Anna's folder is left. A second
// run on the same player data opens "Options", moves the music slider and cancels: Anna's profile
// file keeps its bytes; both dialogs are entered again after being left. Each volume of "Options"
// reads as a percentage.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {
namespace fs = std::filesystem;

// Where the dialogs put their controls (the profile and settings dialogs are at (312, 234)).
constexpr const char* kPlayersButton = "512,448";
constexpr const char* kOptionsButton = "512,406";
constexpr const char* kProfilesNew = "400,462";
constexpr const char* kProfilesDelete = "624,462";
constexpr const char* kProfilesOk = "512,504";
constexpr const char* kProfilesSecondRow = "450,320";
constexpr const char* kDeleteConfirmOk = "456,428";
constexpr const char* kMusicSliderQuarter = "472,306";
constexpr const char* kSettingsCancel = "576,498";

std::vector<std::string> PlayersEvents(const std::vector<std::pair<int, std::string>>& events) {
    std::vector<std::string> args;
    for (const auto& [frame, what] : events) args.insert(args.end(), {"--event", std::to_string(frame) + ":" + what});
    return args;
}

std::string PlayersFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Golden like the panels' rims (200, 160, 70) and the volume bars' fill, also while a dialog still
// fades in; the dialogs' dark blue fill and the menu behind are far from it.
bool PlayersGold(const unsigned char* p) { return p[0] > 140 && p[1] > 100 && p[2] < 110 && p[0] > p[2] + 70; }

TEST(DemoPlayerDialogs, PlayersAreMadeAndDeletedBehindAQuestionAndOptionsCancelWritesNothing) {
    DemoPlayerData data("player_dialogs");
    const fs::path profiles = fs::path(data.ProfileFolder()).parent_path();

    // Frame 5: Enter keeps "Player" (the helpers press it).
    const std::vector<DemoShot> first = data.Run(
        "players", {60, 110},
        PlayersEvents({{20, std::string("click:") + kPlayersButton}, {30, std::string("click:") + kProfilesNew},
                       {40, "text:A"}, {42, "text:n"}, {44, "text:n"}, {46, "text:a"}, {50, "key:13"},
                       // The list lets the first click after the name question pass (its block ends there).
                       {64, "click:450,420"}, {70, std::string("click:") + kProfilesSecondRow}, {80, std::string("click:") + kProfilesDelete},
                       {90, std::string("click:") + kDeleteConfirmOk}, {100, std::string("click:") + kProfilesOk}}));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(first[0].width, 1024);
    EXPECT_TRUE(PlayersGold(first[0].At(393, 350))) << "the profile list's panel (its left rim)";
    EXPECT_FALSE(PlayersGold(first[1].At(393, 350))) << "closed by OK";
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(profiles))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    EXPECT_EQ(folders, std::vector<std::string>{"Anna"});
    ASSERT_TRUE(fs::exists(profiles / "Anna" / "Anna.prf"));
    const std::string prf = PlayersFileBytes(profiles / "Anna" / "Anna.prf");

    // Options, the music slider at a quarter, Cancel; then each dialog again.
    const std::vector<DemoShot> second = data.Run(
        "options", {40, 60, 90, 120},
        PlayersEvents({{20, std::string("click:") + kOptionsButton}, {30, std::string("click:") + kMusicSliderQuarter},
                       {50, std::string("click:") + kSettingsCancel}, {70, std::string("click:") + kPlayersButton},
                       {100, std::string("click:") + kProfilesOk}, {110, std::string("click:") + kOptionsButton}}));
    ASSERT_EQ(second.size(), 4u);
    EXPECT_TRUE(PlayersGold(second[0].At(436, 345))) << "the settings dialog's sound bar";
    EXPECT_FALSE(PlayersGold(second[0].At(393, 350)));
    EXPECT_FALSE(PlayersGold(second[1].At(436, 345))) << "closed by Cancel";
    EXPECT_TRUE(PlayersGold(second[2].At(393, 350))) << "the profile list again";
    EXPECT_TRUE(PlayersGold(second[3].At(436, 345))) << "the settings dialog again";
    // The music bar (from x 432, 160 long) filled to a quarter after the click. Cancel writes
    // nothing, but what the slider already changed stays in the profile in memory: the dialog
    // shown again takes the quarter from the profile.
    EXPECT_TRUE(PlayersGold(second[0].At(452, 305)));
    EXPECT_FALSE(PlayersGold(second[0].At(540, 305)));
    EXPECT_TRUE(PlayersGold(second[3].At(452, 305)));
    EXPECT_FALSE(PlayersGold(second[3].At(540, 305)));
    EXPECT_EQ(PlayersFileBytes(profiles / "Anna" / "Anna.prf"), prf) << "Cancel writes nothing";
}

// The players' list: row k's name is written from (406, 294 + 24 k), 210 x 20. A name in the
// list's golden ink (the chosen row's) against the grey of the others and the dark blue fill.
bool PlayersGoldInk(const unsigned char* p) { return p[0] > 190 && p[1] > 160 && p[2] < 150 && p[0] > p[2] + 80; }
int PlayersGoldInkInRow(const DemoShot& shot, int row) {
    int n = 0;
    for (int y = 294 + 24 * row; y < 314 + 24 * row; ++y)
        for (int x = 406; x < 616; ++x) n += PlayersGoldInk(shot.At(x, y));
    return n;
}

// The list shows which player "Rename" and "Delete" act on: the current player's name is golden
// when the list opens, the new player's once made, the clicked one's after a click, and after "OK"
// and a new start of the program the one chosen before.
TEST(DemoPlayerDialogs, TheChosenPlayersNameStandsOutInTheListEachTimeItOpens) {
    DemoPlayerData data("player_dialogs_chosen");
    const std::vector<DemoShot> first = data.Run(
        "choose", {60, 120, 150, 190},
        PlayersEvents({{20, std::string("click:") + kPlayersButton}, {22, "move:900,700"},
                       {65, std::string("click:") + kProfilesNew}, {75, "text:A"}, {77, "text:n"}, {79, "text:n"},
                       {81, "text:a"}, {85, "key:13"}, {90, "move:900,700"},
                       // The list lets the first click after the name question pass (its block ends there).
                       {125, "click:450,420"}, {130, std::string("click:") + kProfilesSecondRow}, {132, "move:900,700"},
                       {160, std::string("click:") + kProfilesOk}}));
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(first[0].width, 1024);
    ASSERT_FALSE(PlayersGold(first[3].At(393, 350))) << "closed by OK";
    EXPECT_GT(PlayersGoldInkInRow(first[0], 0), 20) << "\"Player\", the current player, when the list opens";
    EXPECT_GT(PlayersGoldInkInRow(first[1], 0), 20) << "\"Anna\", made and current, on top";
    EXPECT_EQ(PlayersGoldInkInRow(first[1], 1), 0) << "\"Player\" no longer chosen";
    EXPECT_EQ(PlayersGoldInkInRow(first[2], 0), 0) << "a click on the second row chooses \"Player\"";
    EXPECT_GT(PlayersGoldInkInRow(first[2], 1), 20);

    const std::vector<DemoShot> second = data.Run(
        "again", {60}, PlayersEvents({{20, std::string("click:") + kPlayersButton}, {22, "move:900,700"}}));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(PlayersGoldInkInRow(second[0], 0), 0) << "after OK and a new start \"Player\" is still chosen";
    EXPECT_GT(PlayersGoldInkInRow(second[0], 1), 20);
}

// The options' volume texts stand from (612, 294 + 40 k) for the music (k 0), sound (1) and
// effects (2) rows: the last glyph of each, as ink columns of the light letters (the 10 columns that
// end at its rightmost ink), and the whole row's ink.
std::vector<uint32_t> VolumeInk(const DemoShot& shot, int row) {
    std::vector<uint32_t> columns;
    for (int x = 590; x < 680; ++x) {
        uint32_t bits = 0;
        for (int dy = 0; dy < 24; ++dy) {
            const unsigned char* p = shot.At(x, 294 + 40 * row + dy);
            if (p[0] + p[1] + p[2] > 450) bits |= 1u << dy;
        }
        columns.push_back(bits);
    }
    return columns;
}
std::vector<uint32_t> VolumeLastGlyph(const DemoShot& shot, int row) {
    const std::vector<uint32_t> ink = VolumeInk(shot, row);
    size_t last = ink.size();
    while (last > 0 && ink[last - 1] == 0) --last;
    return last < 10 ? std::vector<uint32_t>{} : std::vector<uint32_t>(ink.begin() + (last - 10), ink.begin() + last);
}

// Each volume reads as a percentage: the effects row ends in the sign the music and sound rows end
// in, when the dialog opens and after its slider moved (its number changed); so again when the
// dialog is opened a second time and after a new start of the program.
TEST(DemoPlayerDialogs, EachVolumeOfTheOptionsReadsAsAPercentage) {
    DemoPlayerData data("player_dialogs_volumes");
    // Options; the effects slider (432, 380, 160 long) at a quarter; Cancel; Options again.
    const std::vector<DemoShot> first = data.Run(
        "volumes", {40, 70, 120},
        PlayersEvents({{20, std::string("click:") + kOptionsButton}, {50, "click:472,386"}, {52, "move:900,700"},
                       {80, std::string("click:") + kSettingsCancel}, {100, std::string("click:") + kOptionsButton}}));
    const std::vector<DemoShot> second =
        data.Run("volumes_again", {40}, PlayersEvents({{20, std::string("click:") + kOptionsButton}}));
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 1u);
    const DemoShot* const shots[] = {&first[0], &first[1], &first[2], &second[0]};
    for (const DemoShot* shot : shots) {
        ASSERT_EQ(shot->width, 1024);
        const std::vector<uint32_t> percent = VolumeLastGlyph(*shot, 0);
        ASSERT_FALSE(percent.empty()) << "the music's volume text";
        EXPECT_EQ(VolumeLastGlyph(*shot, 1), percent) << "the sound's ends in the same sign";
        EXPECT_EQ(VolumeLastGlyph(*shot, 2), percent) << "the effects' ends in it too";
    }
    EXPECT_NE(VolumeInk(first[0], 2), VolumeInk(first[1], 2)) << "the effects' number follows its slider";
}

}  // namespace
