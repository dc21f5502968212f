// The real program on the demo data, headless: what the player did in the garden is still so when
// the garden is left through the in-game menu and entered again, and after the program ends and
// starts again on the same player data. The first run finds the coin, lights the lamp, takes the
// key, turns the winch with the crank and skips the tutorial, leaves for the main menu, plays
// again and leaves again; the saved game it leaves is read back; a second run on the same player
// data enters the garden, finds the shell and ends there, which saves as well. Objects are
// compared between pictures of these runs, not against colours of today's art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "player/ItemList.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "player/SaveRecords.h"
#include "tests/support/DemoScreenshot.h"
#include "xml/XmlFiles.h"

namespace {

using ReturnRect = DemoRect;

// The coin (760, 640), the lamp (300, 420), the key (640, 560) and the winch (700, 300) are 48 x 48;
// the lamp's lower half keeps clear of its sparkles. The tutorial's splash covers (540, 420)-(860,
// 530). The find list's entries are rows 22 pixels apart from (308, 700).
constexpr ReturnRect kReturnCoin{760, 640, 808, 688};
constexpr ReturnRect kReturnLamp{304, 446, 344, 466};
constexpr ReturnRect kReturnKey{640, 560, 688, 608};
constexpr ReturnRect kReturnWinch{700, 300, 748, 348};
constexpr ReturnRect kReturnSplash{540, 420, 860, 530};
ReturnRect ReturnFindListRow(int row) { return {300, 700 + 22 * row, 400, 718 + 22 * row}; }

// How many pixels of a rectangle differ clearly between two pictures (an object drawn anew over part
// of its square, where the mean over the square stays small).
int ReturnChangedPixels(const DemoShot& a, const DemoShot& b, ReturnRect r) {
    int changed = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.At(x, y)[c] - b.At(x, y)[c]));
            if (most > 48) ++changed;
        }
    return changed;
}

// The brightest channel sum in a rectangle (the text of a list entry).
int ReturnBrightest(const DemoShot& shot, ReturnRect r) {
    int best = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) best = std::max(best, shot.At(x, y)[0] + shot.At(x, y)[1] + shot.At(x, y)[2]);
    return best;
}

// Alike: what differs is the odd pixel of a sparkle or of the balloon's bob; not alike: an object
// or a panel more or less.
constexpr double kReturnAlike = 3.0;
constexpr double kReturnUnlike = 12.0;

const char* const kReturnPlay = "70:click:512,322";

// The scene saved for the garden's location game: its objects by name with their states.
std::map<std::string, int> SavedGardenObjects(const TSaveLocation& saved) {
    std::map<std::string, int> states;
    const GameStateRecord* garden = saved.FindObjectEntry(0);
    if (!garden || !garden->m_mapTexts1.count(0)) return states;
    THOScene scene;
    if (!LoadObjectFromXmlString(scene, garden->m_mapTexts1.at(0).c_str(), "Scene")) return states;
    for (const TWorldField& field : scene.fields)
        for (const THOObject& object : field.objects) states[object.name] = object.current_state;
    return states;
}

TEST(DemoGardenReturn, LeavingAndEnteringAgainAndARestartKeepWhatThePlayerDid) {
    DemoPlayerData player("garden_return");
    // 189: the garden as it starts, with the tutorial's splash; 190 "Skip", 200 the coin, 220 the
    // lamp, 235 the key, 240 and 250 the crank onto the winch, 290 the pointer off every object, 300
    // the toolbar's "SearchListBtn" (the key's flight showed the inventory in place of the list);
    // 350: all settled; 355 "Menu", 395 "MainMenu"; 560 the menu's notice of the wallpaper the
    // door opened, closed; 595 "Play"; 795: the second visit; 815 "Menu",
    // 855 "MainMenu"; the run ends in the main menu.
    const std::vector<DemoShot> first = player.Run(
        "first", {189, 350, 795, 935},
        DemoEvents({kReturnPlay, "190:click:802,510", "200:click:784,664", "220:click:324,444", "235:click:664,584",
                "240:click:474,324", "250:click:744,344", "290:move:620,100", "300:click:992,711", "355:click:84,724",
                "395:click:512,416", "560:click:512,150", "595:click:512,322", "815:click:84,724", "855:click:512,416"}));
    const DemoShot& start = first[0];
    const DemoShot& settled = first[1];
    const DemoShot& again = first[2];
    ASSERT_EQ(start.width, 1024);
    ASSERT_EQ(settled.width, 1024);
    ASSERT_EQ(again.width, 1024);
    ASSERT_GT(MeanDifference(start, settled, kReturnCoin), kReturnUnlike) << "the coin was found";
    ASSERT_GT(MeanDifference(start, settled, kReturnLamp), kReturnUnlike) << "the lamp was lit";
    // The turned winch changes its drum and bucket, a part of its square.
    ASSERT_GT(ReturnChangedPixels(start, settled, kReturnWinch), 150) << "the winch was turned";
    ASSERT_GT(MeanDifference(start, settled, kReturnSplash), kReturnUnlike) << "the splash was skipped";

    // The second visit draws the garden as it was left: no coin, the lamp lit, the key taken, the
    // winch turned.
    EXPECT_LT(MeanDifference(again, settled, kReturnCoin), kReturnAlike);
    EXPECT_LT(MeanDifference(again, settled, kReturnLamp), kReturnAlike);
    EXPECT_LT(MeanDifference(again, settled, kReturnKey), kReturnAlike);
    EXPECT_LT(MeanDifference(again, settled, kReturnWinch), kReturnAlike);
    EXPECT_LT(MeanDifference(again, settled, kReturnSplash), kReturnAlike) << "no tutorial splash";
    // The coin's name is greyed in one row, as it was in the first row on leaving.
    ASSERT_LT(ReturnBrightest(settled, ReturnFindListRow(0)) + 60, ReturnBrightest(settled, ReturnFindListRow(1))) << "greyed when found";
    int greyed = 0;
    for (int row = 0; row < 3; ++row) {
        if (MeanDifference(again, settled, ReturnFindListRow(row), -22 * row) < kReturnAlike) {
            ++greyed;
        } else {
            EXPECT_GT(ReturnBrightest(again, ReturnFindListRow(row)), ReturnBrightest(settled, ReturnFindListRow(0)) + 60) << row;
        }
    }
    EXPECT_EQ(greyed, 1) << "the coin's greyed name, once";

    // What the program wrote: the garden's objects without the coin and the key, the lamp in its
    // lit state, the key in the player's inventory.
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    const std::map<std::string, int> objects = SavedGardenObjects(saved);
    ASSERT_TRUE(objects.count("lamp")) << "the garden's scene is in the saved game";
    EXPECT_EQ(objects.at("lamp"), 1);
    EXPECT_FALSE(objects.count("coin"));
    EXPECT_FALSE(objects.count("key"));
    EXPECT_NE(FindItem(saved.GetLocationState(0).items, "key"), nullptr);

    // A new start of the program on the same player data; it finds the shell (120, 520) and ends
    // while the garden runs.
    const std::vector<DemoShot> second = player.Run("second", {189, 240}, DemoEvents({kReturnPlay, "200:click:144,544"}));
    const DemoShot& restarted = second[0];
    ASSERT_EQ(restarted.width, 1024);
    EXPECT_LT(MeanDifference(restarted, settled, kReturnCoin), kReturnAlike) << "the coin stays found";
    EXPECT_LT(MeanDifference(restarted, settled, kReturnLamp), kReturnAlike) << "the lamp stays lit";
    EXPECT_LT(MeanDifference(restarted, settled, kReturnKey), kReturnAlike) << "the key stays taken";
    EXPECT_LT(MeanDifference(restarted, settled, kReturnWinch), kReturnAlike) << "the winch stays turned";
    EXPECT_LT(MeanDifference(restarted, settled, kReturnSplash), kReturnAlike) << "the skipped tutorial does not come back";
    // Ending the program in the garden saves it too.
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    const std::map<std::string, int> afterRestart = SavedGardenObjects(saved);
    EXPECT_TRUE(afterRestart.count("lamp"));
    EXPECT_FALSE(afterRestart.count("shell"));
    EXPECT_FALSE(afterRestart.count("coin"));
}

// The projector's cut scene, however it ended, no longer holds the save back: leaving the garden
// afterwards through the in-game menu saves the lamp the player lit and the ladybird its light
// found. Climbing the ladder saves as well on the way out (the next location then starts from an
// emptied saved location, so that the log is what shows it).
TEST(DemoGardenReturn, LeavingAfterTheProjectorsCutSceneSavesTheGarden) {
    struct Way {
        const char* tag;
        std::vector<std::string> presses;
        int frames;
        bool byLadder;
    };
    // 190 the tutorial's "Skip", 200 the projector; its "Skip" at (948, 30), or the movie's nine
    // seconds played out; then the lamp (324, 444), and "Menu" with "MainMenu", or the ladder.
    const std::vector<Way> ways = {
        {"skipped", {"270:click:948,30", "400:click:324,444", "500:click:84,724", "540:click:512,416"}, 700, false},
        {"played_out", {"800:click:324,444", "880:click:84,724", "920:click:512,416"}, 1000, false},
        {"ladder", {"270:click:948,30", "400:click:324,444", "500:click:68,425"}, 700, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.tag);
        DemoPlayerData player(std::string("projector_") + way.tag);
        std::vector<std::string> presses = {kReturnPlay, "190:click:802,510", "200:click:728,258"};
        presses.insert(presses.end(), way.presses.begin(), way.presses.end());
        player.Run(way.tag, {way.frames}, DemoEvents(presses));
        EXPECT_EQ(player.GameLog().find("not saved"), std::string::npos) << player.GameLog();
        TSaveLocation saved;
        SaveFileStatus status = SaveFileStatus::kFailed;
        ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
        if (way.byLadder) {
            EXPECT_EQ(saved.m_srLevel, "attic") << "the ladder led to the attic";
            continue;
        }
        const std::map<std::string, int> objects = SavedGardenObjects(saved);
        ASSERT_TRUE(objects.count("lamp")) << "the garden's scene is in the saved game";
        EXPECT_EQ(objects.at("lamp"), 1) << "the lamp was saved lit";
        EXPECT_GE(saved.GetCounter("ladybird", false), 1) << "the ladybird was saved found";
    }
}

}  // namespace
