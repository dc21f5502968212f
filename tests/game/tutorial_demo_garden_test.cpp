// The garden's tutorial on the demo's own hint file, in-process: the first step shows half a
// second in, lets only its own "Skip" through the control filter and closes when the coin is
// found; the second shows 1.5 s later, lets the hint button through and closes when it is
// clicked; the menu's common step shows while "menu_dialog" is the open dialog.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/LocationHost.h"
#include "tests/game/TutorialFixture.h"

namespace {

struct DemoGardenTutorialTest : TutorialTest {
    void SetUp() override {
        TutorialTest::SetUp();
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        std::ifstream in(std::string(binaryDir) + "/demo/game/data/Maps/garden/Hints/hints.xml");
        ASSERT_TRUE(in) << "the demo's hint file";
        std::stringstream text;
        text << in.rdbuf();
        host.delta = 1.0f / 60;
        ASSERT_TRUE(Load(text.str()));
    }
    // Frames of 1/60 s until the splash shows something new; the frames it took.
    int FramesUntilShown(int limit) {
        const int before = play.splash.shows;
        for (int frame = 1; frame <= limit; ++frame) {
            manager.Update(host.delta);
            if (play.splash.shows != before) return frame;
        }
        return -1;
    }
    bool Allowed(const std::string& name) {
        const TutorialControl control{name, name, false};
        return manager.IsControlAllowed(&control);
    }
};

TEST_F(DemoGardenTutorialTest, TheCoinThenTheHintButton) {
    const int first = FramesUntilShown(120);
    EXPECT_GE(first, 29);
    EXPECT_LE(first, 32) << "half a second into the garden";
    EXPECT_EQ(play.splash.shownText, "HintFindCoin");
    EXPECT_TRUE(play.splash.visible);
    EXPECT_TRUE(Allowed("button_skip"));
    EXPECT_FALSE(Allowed("ButtonMenu"));
    EXPECT_FALSE(Allowed("ButtonHint"));
    EXPECT_EQ(host.triggers, (std::vector<std::string>{"5:find_coin"}));

    // Found objects reach the board through the location's default host.
    GetLocationHost().TutorialRecordFoundObject("shell");
    manager.Update(host.delta);
    EXPECT_TRUE(play.splash.visible) << "another object closes nothing";
    GetLocationHost().TutorialRecordFoundObject("coin");
    manager.Update(host.delta);
    EXPECT_FALSE(play.splash.visible);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 1);
    EXPECT_EQ(host.positions[game.n], 1);

    const int second = FramesUntilShown(200);
    EXPECT_GE(second, 89);
    EXPECT_LE(second, 92) << "1.5 s after the coin";
    EXPECT_EQ(play.splash.shownText, "HintPressHint");
    EXPECT_TRUE(Allowed("ButtonHint"));
    EXPECT_FALSE(Allowed("ButtonMenu"));
    TutorialRecordButtonClick("ButtonMenu");
    manager.Update(host.delta);
    EXPECT_TRUE(play.splash.visible) << "another button closes nothing";
    TutorialRecordButtonClick("ButtonHint");
    manager.Update(host.delta);
    EXPECT_FALSE(play.splash.visible);
    EXPECT_EQ(manager.GetFirstBlockPosition(), 2);
    EXPECT_EQ(host.events, (std::vector<int>{})) << "the block ended on its own";
    EXPECT_TRUE(Allowed("ButtonMenu"));
}

TEST_F(DemoGardenTutorialTest, TheMenuStepShowsOverTheOpenMenu) {
    TStepHint& skip = BlockStep(0);
    skip.type_action = "ET_CHOICE_BTNS";  // the block waits: only the common step can show
    skip.activateKind = 3;
    host.topmost = "menu_dialog";
    host.visibleDialogs.insert("menu_dialog");
    TutorialRecordDialogShown("menu_dialog");
    manager.Update(host.delta);
    EXPECT_EQ(play.splash.shownText, "HintMenu");
    EXPECT_FALSE(play.splash.enabled) << "disabled while the menu is the top dialog";
    EXPECT_TRUE(Allowed("button_resume"));
    EXPECT_FALSE(Allowed("button_exit"));
    TutorialRecordDialogClosed("menu_dialog");
    host.topmost.clear();
    manager.Update(host.delta);
    EXPECT_FALSE(play.splash.visible);
    EXPECT_EQ(host.finished[game.n], (std::vector<int>{0}));
}

}  // namespace
