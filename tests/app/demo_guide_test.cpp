// The real program on the demo data, headless: "Guide" opens the strategy guide on its contents
// page (white links on the dark page, the one under the pointer red); a press on "The garden"
// jumps to that chapter's page with its map at half size; a press on the map opens it at full size
// in the picture dialog; "Close" closes the guide, and "Guide" opens it again on the same page,
// also after the program starts again on the same player data. With cheats_on, G shows the game
// selector with the garden's quests; OK closes it and G shows it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The guide stands at (262, 164)-(762, 604): its cloth cover's left edge, the contents' first line
// from (292, 234), its map slot from (542, 254) drawn at half size; the picture dialog shows the map
// at (452, 320)-(572, 410); the selector's slate is (212, 184)-(812, 584).
constexpr DemoRect kGuideCover{264, 300, 274, 400};
constexpr DemoRect kFirstLine{292, 234, 512, 252};
constexpr DemoRect kMapSlot{530, 240, 620, 320};
constexpr DemoRect kPicture{460, 328, 564, 402};
constexpr DemoRect kSelectorSlate{230, 500, 500, 540};
constexpr DemoRect kQuestLines{232, 192, 500, 240};

const char* const kGuidePlay = "70:click:512,322";
const char* const kGuideSkipTutorial = "190:click:802,510";

int GuideCount(const DemoShot& shot, DemoRect r, bool (*test)(const unsigned char* px)) {
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) count += test(shot.At(x, y)) ? 1 : 0;
    return count;
}

int GuideArea(DemoRect r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

bool GuideClothGreen(const unsigned char* p) { return p[0] < 70 && p[1] > 70 && p[1] < 120 && p[2] > 40 && p[2] < 90; }
bool GuideWhite(const unsigned char* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }
bool GuideRed(const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
bool GuideMapGrass(const unsigned char* p) { return p[1] > 130 && p[0] < 100 && p[2] < 100; }
bool GuideSlate(const unsigned char* p) { return p[0] < 45 && p[1] < 45 && p[2] > 35 && p[2] < 60; }
bool GuideYellowText(const unsigned char* p) { return p[0] > 180 && p[1] > 150 && p[2] < 140; }

std::vector<std::string> GuideEvents(const std::vector<std::string>& presses, bool cheats = false) {
    std::vector<std::string> args = DemoEvents(presses);
    if (cheats) args.push_back("cheats_on");
    return args;
}

void ExpectGuideOpen(const DemoShot& shot, bool open, const char* when) {
    if (open)
        EXPECT_GT(GuideCount(shot, kGuideCover, &GuideClothGreen), GuideArea(kGuideCover) * 9 / 10) << when;
    else
        EXPECT_LT(GuideCount(shot, kGuideCover, &GuideClothGreen), GuideArea(kGuideCover) / 10) << when;
}

TEST(DemoGuide, TheContentsLinkLeadsToAChapterWhosePictureOpensLargerAndThePageIsKeptAcrossARestart) {
    DemoPlayerData player("guide");
    // Guide; the pointer on the first link, then a press on it; a press on the map; a release
    // anywhere closes the picture; Close; Guide again.
    const std::vector<DemoShot> first = player.Run(
        "first", {300, 330, 400, 470, 530, 600, 680},
        GuideEvents({kGuidePlay, kGuideSkipTutorial, "230:click:88,126", "320:move:330,242", "340:click:330,242", "420:click:570,276",
                     "500:click:120,700", "540:click:684,570", "620:click:88,126"}));
    ASSERT_EQ(first.size(), 7u);

    const DemoShot& contents = first[0];
    ExpectGuideOpen(contents, true, "Guide opened the guide");
    EXPECT_GT(GuideCount(contents, kFirstLine, &GuideWhite), 40) << "the contents' links are white";
    EXPECT_EQ(GuideCount(contents, kMapSlot, &GuideMapGrass), 0) << "no picture on the contents page";

    EXPECT_GT(GuideCount(first[1], kFirstLine, &GuideRed), 40) << "the link under the pointer is red";

    const DemoShot& chapter = first[2];
    ExpectGuideOpen(chapter, true, "the chapter page");
    EXPECT_EQ(GuideCount(chapter, kFirstLine, &GuideWhite), 0) << "the chapter's lines are no links";
    const int slotGrass = GuideCount(chapter, kMapSlot, &GuideMapGrass);
    EXPECT_GT(slotGrass, 1000) << "the map in its slot";
    EXPECT_LT(slotGrass, 60 * 45) << "at half its 120 x 90 size";

    EXPECT_GT(GuideCount(first[3], kPicture, &GuideMapGrass), GuideArea(kPicture) / 2) << "the map at full size";
    EXPECT_LT(GuideCount(first[4], kPicture, &GuideMapGrass), GuideArea(kPicture) / 10) << "the picture closed";
    ExpectGuideOpen(first[4], true, "the guide stays under the picture");

    ExpectGuideOpen(first[5], false, "Close closed the guide");
    ExpectGuideOpen(first[6], true, "Guide opened it again");
    EXPECT_GT(GuideCount(first[6], kMapSlot, &GuideMapGrass), 1000) << "on the chapter page it was closed on";

    // The program starts again on the same player data.
    const std::vector<DemoShot> again =
        player.Run("again", {300}, GuideEvents({kGuidePlay, kGuideSkipTutorial, "230:click:88,126"}));
    ASSERT_EQ(again.size(), 1u);
    ExpectGuideOpen(again[0], true, "after a restart");
    EXPECT_GT(GuideCount(again[0], kMapSlot, &GuideMapGrass), 1000) << "the page the saved game keeps";
    EXPECT_EQ(GuideCount(again[0], kFirstLine, &GuideWhite), 0);
}

TEST(DemoGuide, InCheatModeGShowsTheGameSelectorWithTheGardensQuests) {
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "guide_selector", {220, 300, 380, 460},
        GuideEvents({kGuidePlay, kGuideSkipTutorial, "240:key:71", "320:click:754,560", "400:key:71"}, true));
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_LT(GuideCount(shots[0], kSelectorSlate, &GuideSlate), GuideArea(kSelectorSlate) / 10) << "before G";
    EXPECT_GT(GuideCount(shots[1], kSelectorSlate, &GuideSlate), GuideArea(kSelectorSlate) * 8 / 10) << "G shows it";
    EXPECT_GT(GuideCount(shots[1], kQuestLines, &GuideYellowText), 20) << "a quest line in the list font";
    EXPECT_LT(GuideCount(shots[2], kSelectorSlate, &GuideSlate), GuideArea(kSelectorSlate) / 10) << "OK closed it";
    EXPECT_GT(GuideCount(shots[3], kSelectorSlate, &GuideSlate), GuideArea(kSelectorSlate) * 8 / 10) << "G again";
}

}  // namespace
