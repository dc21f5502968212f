// The real program on the demo data, headless: the garden's bottom strip is the location toolbar.
// It opens with the find list and the check boxes; once "Skip" ends the tutorial, a press on the key
// shows the inventory while the key flies, "SearchListBtn" brings the list back and "InventoryBtn"
// the inventory. The lock box is unticked, the garden left for the main menu and entered again, and
// the program started again on the same player data: the list leads each visit and the lock stays
// unticked, saved with the game. Regions are compared between pictures of these runs. A lamp state
// that hides the toolbar slides the inventory closed with its sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"
#include "tests/support/DemoTone.h"

namespace {

using ToolbarRect = DemoRect;

// The toolbar stands at (300, 694): the list's words on its left, the inventory's plate right of
// them, the two check boxes right of the strip and the lock under "InventoryBtn".
constexpr ToolbarRect kToolbarList{304, 696, 372, 758};
constexpr ToolbarRect kToolbarInventory{590, 694, 900, 760};
constexpr ToolbarRect kToolbarBoxes{906, 698, 1020, 724};
constexpr ToolbarRect kToolbarLock{906, 730, 962, 756};
constexpr double kToolbarAlike = 3.0;
constexpr double kToolbarUnlike = 10.0;

TEST(DemoToolbar, TheListTheInventoryAndTheLockSwitchByButtonAndLastThroughAReturnAndARestart) {
    DemoPlayerData player("toolbar");
    // 70 "Play"; 185 the garden (list and boxes); 190 "Skip"; 235 the key; 245 in flight; 330 landed;
    // 350 "SearchListBtn", 370 the list; 380 "InventoryBtn", 405 the inventory; 410 the pointer
    // away; 430 "LockBtn" unticked, 450 pinned; 460 "Menu", 500 "MainMenu", 700 "Play", 900 the
    // second visit.
    const std::vector<DemoShot> first = player.Run(
        "first", {185, 245, 330, 370, 405, 450, 900},
        DemoEvents({"70:click:512,322", "190:click:802,510", "235:click:664,584", "350:click:992,711",
                       "380:click:934,711", "410:move:620,100", "430:click:934,743", "460:click:84,724",
                       "500:click:512,416", "700:click:512,322"}));
    ASSERT_EQ(first.size(), 7u);
    for (const DemoShot& shot : first) ASSERT_EQ(shot.width, 1024);
    const DemoShot& start = first[0];
    const DemoShot& flying = first[1];
    const DemoShot& landed = first[2];
    const DemoShot& listBack = first[3];
    const DemoShot& inventoryBack = first[4];
    const DemoShot& locked = first[5];
    const DemoShot& again = first[6];

    // The start: the list, no inventory; the boxes drawn right of the strip.
    EXPECT_GT(MeanDifference(start, flying, kToolbarInventory), kToolbarUnlike) << "the inventory hidden at the start";
    // The key flying: the inventory in place of the list, "InventoryBtn" ticked.
    EXPECT_GT(MeanDifference(start, flying, kToolbarList), kToolbarUnlike) << "the list gave way";
    EXPECT_GT(MeanDifference(start, flying, kToolbarBoxes), kToolbarUnlike) << "the boxes changed looks";
    EXPECT_LT(MeanDifference(flying, landed, kToolbarList), kToolbarAlike);

    // "SearchListBtn": the list as at the start; "InventoryBtn": the inventory as it landed.
    EXPECT_LT(MeanDifference(start, listBack, kToolbarList), kToolbarAlike) << "the list is back";
    EXPECT_LT(MeanDifference(start, listBack, kToolbarInventory), kToolbarAlike) << "the inventory is gone";
    EXPECT_LT(MeanDifference(landed, inventoryBack, kToolbarInventory), kToolbarAlike) << "the inventory is back";
    EXPECT_LT(MeanDifference(landed, inventoryBack, kToolbarList), kToolbarAlike) << "the list is gone";
    EXPECT_GT(MeanDifference(listBack, inventoryBack, kToolbarBoxes), kToolbarUnlike) << "the ticks moved";

    // The lock unticked: its look changes; the inventory stays.
    EXPECT_GT(MeanDifference(inventoryBack, locked, kToolbarLock), kToolbarUnlike) << "the lock box unticked";
    EXPECT_LT(MeanDifference(inventoryBack, locked, kToolbarInventory), kToolbarAlike);

    // The second visit: the list leads again; the lock stays unticked.
    EXPECT_LT(MeanDifference(start, again, kToolbarList), kToolbarAlike) << "the list leads the second visit";
    EXPECT_LT(MeanDifference(locked, again, kToolbarLock), kToolbarAlike) << "the lock is as it was left";

    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    EXPECT_FALSE(saved.m_bFindListShown) << "the unticked lock is saved with the game";

    // The program started again on the same player data: the list leads, the lock is unticked.
    const std::vector<DemoShot> second = player.Run("second", {240}, DemoEvents({"70:click:512,322"}));
    ASSERT_EQ(second[0].width, 1024);
    EXPECT_LT(MeanDifference(start, second[0], kToolbarList), kToolbarAlike);
    EXPECT_LT(MeanDifference(locked, second[0], kToolbarLock), kToolbarAlike);
}

// A mini window closed by its cross gives the bar back as the list: the chest's window closed, the
// strip shows the list alone and the boxes tick it, as before the window opened; with the inventory
// shown by "InventoryBtn" before the table's window opens, its close returns to the list too. The
// same after the program starts again on the same player data.
TEST(DemoToolbar, AMiniWindowClosedByItsCrossGivesTheBarBackAsTheList) {
    DemoPlayerData player("toolbar_window");
    // 70 "Play", 190 "Skip", 205 the garden; 210 the chest, 340 its cross, 480 closed; 500
    // "InventoryBtn", 540 the inventory; 560 the table, 700 its cross, 840 closed.
    const std::vector<DemoShot> first = player.Run(
        "first", {205, 480, 540, 840},
        DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:924,494", "340:click:716,166",
                    "500:click:934,711", "560:click:832,144", "700:click:716,166"}));
    ASSERT_EQ(first.size(), 4u);
    for (const DemoShot& shot : first) ASSERT_EQ(shot.width, 1024);
    // The strip of a picture as that of the garden's start: the list, no inventory, the same ticks.
    const auto expectListAsAt = [](const DemoShot& start, const DemoShot& shot, const char* when) {
        for (const ToolbarRect& part : {kToolbarList, kToolbarInventory, kToolbarBoxes})
            EXPECT_LT(MeanDifference(start, shot, part), kToolbarAlike)
                << when << ", the strip's part from " << part.x0 << "," << part.y0;
    };
    expectListAsAt(first[0], first[1], "the chest's window closed");
    EXPECT_GT(MeanDifference(first[0], first[2], kToolbarInventory), kToolbarUnlike) << "\"InventoryBtn\" shows it";
    expectListAsAt(first[0], first[3], "the table's window closed after \"InventoryBtn\"");

    // Started again: 70 "Play", 190 the garden, 200 the chest, 330 its cross, 470 closed.
    const std::vector<DemoShot> second = player.Run(
        "second", {190, 470}, DemoEvents({"70:click:512,322", "200:click:924,494", "330:click:716,166"}));
    ASSERT_EQ(second.size(), 2u);
    for (const DemoShot& shot : second) ASSERT_EQ(shot.width, 1024);
    expectListAsAt(second[0], second[1], "the chest's window closed after the restart");
}

// A 16-bit mono WAV of a sine of `hz` at half the full scale, `seconds` long.
void WriteToolbarTone(const std::filesystem::path& file, double hz, double seconds) {
    const int rate = 44100, frames = static_cast<int>(rate * seconds);
    std::vector<uint8_t> bytes;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto text = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    text("RIFF");
    put(36 + 2 * frames, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(2 * rate, 4), put(2, 2), put(16, 2);
    text("data");
    put(2 * frames, 4);
    for (int i = 0; i < frames; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(16000 * std::sin(2 * M_PI * hz * i / rate))), 2);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A copy of the demo whose lamp leaves its first state with "hide_tool_bar", whose inventory slides
// at "coeff_int_second" 1 (333 units a second: its 100 down in about 18 frames) and whose
// "close_inventory" is a 4000 Hz tone nothing else in the garden plays. The key's press opens the
// inventory (235); once it has landed the lamp is clicked (340): the inventory slides down out of
// the strip (a few frames after the click it still stands part way) and the close sound plays.
TEST(DemoToolbar, ALampStateThatHidesTheToolbarSlidesTheInventoryClosedWithItsSound) {
    DemoPlayerData player("hide_tool_bar");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/garden/Objects/lamp.xml", "<over_sprite>spt_lamp_over</over_sprite>",
                 "<over_sprite>spt_lamp_over</over_sprite><hide_tool_bar>1</hide_tool_bar>");
    game.Replace("Data/Gui/Hiding/FindList.xml", "<name>inventory</name><id>7</id><pos x=\"290\" y=\"0\"/>",
                 "<name>inventory</name><id>7</id><pos x=\"290\" y=\"0\"/><coeff_int_second>1</coeff_int_second>");
    WriteToolbarTone(game.Folder() / "Data/Sounds/close_tone.wav", 4000, 0.4);
    game.Replace("Data/Scripts/Sounds/SettingsSounds.xml",
                 "<Name>close_inventory</Name>\n    <Value>Data/Sounds/click.wav</Value>",
                 "<Name>close_inventory</Name>\n    <Value>Data/Sounds/close_tone.wav</Value>");
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event :
         DemoEvents({"70:click:512,322", "190:click:802,510", "235:click:664,584", "340:click:324,444"}))
        args.push_back(event);
    std::vector<int16_t> mix;
    const std::vector<DemoShot> shots = player.RunHearing("hide", {338, 344, 420}, args, &mix);
    ASSERT_EQ(shots.size(), 3u);
    const DemoShot &open = shots[0], &sliding = shots[1], &closed = shots[2];
    ASSERT_EQ(open.width, 1024);
    ASSERT_EQ(closed.width, 1024);
    EXPECT_GT(MeanDifference(open, closed, kToolbarInventory), kToolbarUnlike) << "the inventory closed";
    EXPECT_GT(MeanDifference(sliding, closed, kToolbarInventory), kToolbarUnlike) << "still on its way down";
    EXPECT_GT(MeanDifference(open, sliding, kToolbarInventory), kToolbarAlike) << "already moving";
    // The close sound's tone (8000 at full scale; at the effects volume of 80 percent about 6400):
    // an inventory closed at once plays none.
    ASSERT_GT(mix.size(), 44100u);
    EXPECT_GT(DemoLoudestNote(mix, 4000, 2637).note, 2000) << "\"close_inventory\" as the inventory slides";
}

}  // namespace
