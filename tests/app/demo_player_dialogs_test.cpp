// The real program on the demo data, headless: the main menu's player dialogs. A first start keeps
// the offered "Player" with Enter; "Players" (512, 448) lists the profiles, "New" makes "Anna",
// and "Player" is deleted once the question is answered, so only Anna's folder is left. A second
// run on the same player data opens "Options", moves the music slider and cancels: Anna's profile
// file keeps its bytes; both dialogs are entered again after being left.
#include <gtest/gtest.h>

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

}  // namespace
