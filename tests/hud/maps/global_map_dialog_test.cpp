// The level progress map: the dots of MainMapLevels.xml, the clamp of the region index, the dots
// appearing one by one, and the gauge of the region under the pointer with its boundaries.
#include <gtest/gtest.h>

#include <iterator>

#include "gui/GuiManager.h"
#include "hud/maps/GlobalMapDialog.h"
#include "scenes/WorldLevels.h"
#include "tests/hud/maps/MapFixture.h"

namespace {

constexpr const char* kProgressSprites[] = {"spt_cloud", "spt_circle_point", "spt_circle_point_tiny",
                                            "spt_completed_back", "spt_completed_blue", "spt_completed_red"};

struct ProgressMapTest : MapFixture {
    void SetUp() override {
        MapFixture::SetUp();
        savedLevels = WorldLevels();
        savedChoice = WorldChoice();
        std::string points = "<MainMapLevels>";
        // File part number 1 holds eight dots, number 2 two.
        for (int i = 0; i < 10; ++i)
            points += "<level><part>" + std::to_string(i < 8 ? 1 : 2) + "</part><num>" + std::to_string(i) +
                      "</num><coords><x>" + std::to_string(10 * i) + "</x><y>5</y></coords></level>";
        Write("Data/Gui/Dialogs/Global_Map_Dialog/MainMapLevels.xml", points + "</MainMapLevels>");
        std::string buttons;
        for (int i = 1; i <= 5; ++i)
            buttons += Ctrl("b" + std::to_string(i), "<id>" + std::to_string(i) + "</id><pos x=\"" + std::to_string(100 * i) +
                                                         "\" y=\"500\"/><size x=\"50\" y=\"50\"/>");
        WriteLayout("progress_kids.xml", buttons);
        for (const char* name : kProgressSprites) host.resourceSprites[name] = MapSprite(name);
        WriteLayout("progress.xml", Ctrl("global_map_dialog", "<ext_path>progress_kids.xml</ext_path><size x=\"800\" y=\"600\"/>",
                                         "CGlobalMapDialog"));
        ASSERT_TRUE(Load(0, "progress.xml"));
        dialog = dynamic_cast<CGlobalMapDialog*>(GetGuiManager().GetDialog(0, "global_map_dialog"));
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        WorldLevels() = savedLevels;
        WorldChoice() = savedChoice;
        MapFixture::TearDown();
    }
    // `count` numbered levels; the current one is numbered level `current`.
    void Levels(int count, int current) {
        WorldLevels().assign(static_cast<size_t>(count), WorldLevel{});
        WorldChoice().current = &WorldLevels()[static_cast<size_t>(current)];
    }
    // The pointer over region button n (0-4), then the gauge.
    int PipsOver(int n) {
        PointAt(100.0f * (n + 1) + 25, 525);
        dialog->UpdateGauge();
        return dialog->gaugeVisible ? dialog->gaugePips : -1;
    }

    std::vector<WorldLevel> savedLevels;
    WorldLevelChoice savedChoice;
    CGlobalMapDialog* dialog = nullptr;
};

TEST_F(ProgressMapTest, TheDotsAreReadByPartAndARegionOutsideTheFiveIsTheFirst) {
    ASSERT_EQ(dialog->points[1].size(), 8u);
    ASSERT_EQ(dialog->points[2].size(), 2u);
    EXPECT_FLOAT_EQ(dialog->points[1][3].x, 30);
    EXPECT_EQ(dialog->points[2][1].level, 9);
    struct Case {
        int index, part;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {4, 4}, {5, 0}, {6, 0}};
    for (const Case& k : cases) {
        dialog->SelectPart(k.index);
        EXPECT_EQ(dialog->currentPart, k.part) << k.index;
    }
    // Region 0's dots are those of part number 1: the last is the eighth.
    dialog->animate = false;
    dialog->SelectPart(0);
    EXPECT_FLOAT_EQ(dialog->lastPoint, 7);
    EXPECT_FLOAT_EQ(dialog->shownPoints, 7) << "without the animation all show at once";
}

// The clouds, dots and gauge are pictures of the main resources; the layout declares none of them.
TEST_F(ProgressMapTest, ItsPicturesComeFromTheMainResources) {
    const Sprite* taken[] = {dialog->cloudSprite, dialog->pointSprite, dialog->tinyPointSprite,
                             dialog->gaugeBack,   dialog->gaugeBlue,   dialog->gaugeRed};
    for (size_t i = 0; i < std::size(kProgressSprites); ++i) {
        EXPECT_NE(taken[i], nullptr) << kProgressSprites[i];
        EXPECT_EQ(taken[i], host.resourceSprites[kProgressSprites[i]]) << kProgressSprites[i];
    }
}

TEST_F(ProgressMapTest, AnimatedDotsAppearAtFiftyASecondAndTheCloudDriftsAway) {
    dialog->animate = true;
    dialog->SelectPart(0);
    EXPECT_FLOAT_EQ(dialog->shownPoints, 0);
    EXPECT_EQ(dialog->cloudX, CGlobalMapDialog::PartAnchor(0).x);
    EXPECT_TRUE(dialog->cloudMoving);
    dialog->Update(0.1f);
    EXPECT_NEAR(dialog->shownPoints, 5, 0.01f);
    EXPECT_NEAR(dialog->cloudX, 230 - 10, 0.01f) << "region 0's cloud drifts left at 100 a second";
    dialog->Update(0.1f);
    EXPECT_FLOAT_EQ(dialog->shownPoints, 7);
    EXPECT_FALSE(dialog->pointsAnimating);
}

TEST_F(ProgressMapTest, PassedRegionsShowFourteenPipsTheCurrentOneAtMostThirteen) {
    dialog->animate = false;
    dialog->SelectPart(2);
    Levels(100, 19);  // 20 a region; level 19 is region 0's last
    EXPECT_EQ(PipsOver(0), 13) << "the current region, one short of full";
    Levels(100, 20);
    EXPECT_EQ(PipsOver(0), 14) << "a region passed";
    EXPECT_EQ(PipsOver(1), 0) << "the first level of the current region";
    Levels(100, 50);
    EXPECT_EQ(PipsOver(1), 14);
    EXPECT_EQ(PipsOver(2), 7) << "half way through region 2";
    EXPECT_EQ(PipsOver(3), -1) << "buttons after the current region are not asked";

    // Four counted levels make no region size: no gauge; five make one level a region.
    Levels(4, 2);
    EXPECT_EQ(PipsOver(0), -1);
    Levels(5, 2);
    EXPECT_EQ(PipsOver(0), 14);
    EXPECT_EQ(PipsOver(2), 0);
}

TEST_F(ProgressMapTest, AFileOutsideTheGameFolderOrWithAnotherRootAddsNoDots) {
    CGlobalMapDialog other;
    other.LoadPoints("../MainMapLevels.xml");
    Write("other.xml", "<Levels><level><part>1</part></level></Levels>");
    other.LoadPoints("other.xml");
    other.LoadPoints("missing.xml");
    Write("cut.xml", "<MainMapLevels><level><part>1</part><num>1</num></level><lev");
    other.LoadPoints("cut.xml");
    EXPECT_TRUE(other.points.empty()) << "no half of a cut file is used";
}

}  // namespace
