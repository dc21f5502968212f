// The real program on the demo data, headless: "Tasks" slides the task journal in over the
// darkened garden with the lamp task received (an empty box, the description plain); "Close" slides
// it back; the lamp lit, the journal opened again shows the task struck out with its ticked box. The
// counter is in the saved game: a new start on the same player data shows the task completed, and
// so does the journal of the garden left for the main menu and entered again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoScreenshot.h"

namespace {

struct JournalRect {
    int x0, y0, x1, y1;
};

// The journal stands at (250, 90)-(670, 410) when open; its first slot's box at (270, 150) and its
// description's row at (306, 172); a clear stretch of its page at (300, 290).
constexpr JournalRect kJournalPage{300, 290, 600, 310};
constexpr JournalRect kJournalBox{270, 150, 294, 174};
constexpr JournalRect kJournalDescription{306, 172, 606, 194};
// Grass far from the journal and from every object.
constexpr JournalRect kGardenGrass{880, 560, 940, 600};

const char* const kJournalPlay = "70:click:512,322";
const char* const kSkipTutorial = "190:click:802,510";

int CountPixels(const DemoShot& shot, JournalRect r, bool (*test)(const unsigned char* px)) {
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) count += test(shot.At(x, y)) ? 1 : 0;
    return count;
}
// The page's cream (244, 232, 200).
bool IsPage(const unsigned char* px) { return px[0] > 230 && px[1] > 218 && px[2] > 185 && px[2] < 215; }
// The tick's green, and the strike in a text box's own strike colour, white: brighter than the page
// in every channel.
bool IsTick(const unsigned char* px) { return px[1] > 120 && px[0] < 80 && px[2] < 90; }
bool IsStrike(const unsigned char* px) { return px[0] > 248 && px[1] > 245 && px[2] > 240; }

double Brightness(const DemoShot& shot, JournalRect r) {
    double sum = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) sum += shot.At(x, y)[0] + shot.At(x, y)[1] + shot.At(x, y)[2];
    return sum / ((r.x1 - r.x0) * (r.y1 - r.y0));
}

void ExpectOpenWithTask(const DemoShot& shot, bool completed, const char* when) {
    const int page = (kJournalPage.x1 - kJournalPage.x0) * (kJournalPage.y1 - kJournalPage.y0);
    EXPECT_GT(CountPixels(shot, kJournalPage, &IsPage), page * 9 / 10) << when << ": the journal's page";
    if (completed) {
        EXPECT_GT(CountPixels(shot, kJournalBox, &IsTick), 20) << when << ": the ticked box";
        EXPECT_GT(CountPixels(shot, kJournalDescription, &IsStrike), 100) << when << ": struck out";
    } else {
        EXPECT_EQ(CountPixels(shot, kJournalBox, &IsTick), 0) << when << ": an empty box";
        EXPECT_EQ(CountPixels(shot, kJournalDescription, &IsStrike), 0) << when << ": not struck out";
        // The description's dark letters are there.
        EXPECT_LT(Brightness(shot, kJournalDescription), 3 * 225) << when;
    }
}

TEST(DemoTaskJournal, TheLampTaskIsReceivedThenStruckOutAndStaysSoAfterARestart) {
    DemoPlayerData player("task_journal");
    // 220 "Tasks"; 270 open; 280 "Close"; 330 closed; 340 the lamp; 360 "Tasks"; 440 open again
    // (the strike has grown in); 450 "Close"; the run ends in the garden, which saves.
    const std::vector<DemoShot> first =
        player.Run("first", {215, 270, 330, 440},
                   DemoEvents({kJournalPlay, kSkipTutorial, "220:click:88,90", "280:click:602,114", "340:click:324,444",
                           "360:click:88,90", "450:click:602,114"}));
    ASSERT_EQ(first.size(), 4u);
    const DemoShot& before = first[0];
    const DemoShot& received = first[1];
    const DemoShot& closed = first[2];
    const DemoShot& completed = first[3];
    ASSERT_EQ(before.width, 1024);
    EXPECT_EQ(CountPixels(before, kJournalPage, &IsPage), 0) << "closed at the start";

    ExpectOpenWithTask(received, false, "first opening");
    EXPECT_LT(Brightness(received, kGardenGrass), Brightness(before, kGardenGrass) * 0.8) << "the garden is darkened";

    EXPECT_EQ(CountPixels(closed, kJournalPage, &IsPage), 0) << "slid back";
    EXPECT_NEAR(Brightness(closed, kGardenGrass), Brightness(before, kGardenGrass), 6) << "no longer darkened";

    ExpectOpenWithTask(completed, true, "after the lamp");

    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    EXPECT_EQ(saved.GetCounter("task_light_lamp", false), 2) << "received with the profile, raised by the lamp";
    EXPECT_EQ(saved.GetCounter("task_light_lamp_anim", false), 1) << "its received animation was started once";

    // A new start on the same player data: at 40 the menu's notice of the wallpaper that the lit
    // lamp's door opened is closed; the journal shows the task completed at once; "Close",
    // then 355 "Menu", 395 "MainMenu", 595 "Play" again, and the journal of the garden entered
    // anew opens as well.
    const std::vector<DemoShot> second =
        player.Run("second", {280, 860},
                   DemoEvents({"40:click:512,150", kJournalPlay, kSkipTutorial, "196:click:88,90", "286:click:602,114", "355:click:84,724",
                           "395:click:512,416", "595:click:512,322", "780:click:88,90"}));
    ASSERT_EQ(second.size(), 2u);
    ExpectOpenWithTask(second[0], true, "after a restart");
    ExpectOpenWithTask(second[1], true, "in the garden entered again");
}

}  // namespace
