// The points joined in order (283) on the harness: lines from the second right press on, their
// place, angle and length, a press out of turn, the lose dialog whose closing press is no board
// press, the decorations of the level, the hover looks, a second level, levels without points or
// order and order entries naming no point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "gui/XDialog.h"
#include "minigames/set_e/OneTouchDraw2.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/OneTouchDrawFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using DrawLayout = one_touch_draw_fixture::Layout;
using one_touch_draw_fixture::PointOnScreen;
constexpr int kDrawType = 283;
const engVector kFirst{300, 200}, kSecond{400, 200}, kThird{350, 300};

class OneTouchDrawTest : public SetEGameTest<COneTouchDraw_2> {
protected:
    COneTouchDraw_2* Make(const DrawLayout& layout = {}) {
        if (!MakeGame(kDrawType, one_touch_draw_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    // A press on the point with the corner, then the pointer away; `settle` runs one more frame.
    void Press(const engVector& corner, bool settle = true) {
        const engVector at = PointOnScreen(corner);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
        if (settle) harness->frame();
    }
    // The sprite record with the "mutex" and "id".
    TSpriteStates* Record(int mutex, int id) {
        for (TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.mutex == mutex && sprite.id == id) return &sprite;
        return nullptr;
    }
};

TEST_F(OneTouchDrawTest, PressedInOrderTheSecondAndThirdPressDrawLinesAndTheGameIsSolved) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(game->m_Points.size(), 3u);
    EXPECT_EQ(game->m_Order, (std::vector<int>{1, 2, 3}));
    Press(kFirst);
    EXPECT_TRUE(game->m_Lines.empty()) << "the first right press draws no line";
    EXPECT_EQ(game->m_Points[0].m_nLook, COneTouchDraw_2::kLookPressed);
    EXPECT_EQ(CountSound(*harness, "otd_press"), 1);
    Press(kSecond);
    ASSERT_EQ(game->m_Lines.size(), 1u);
    const TOneTouchDraw_Line& line = game->m_Lines[0];
    // Left to right on one row: half a point in, half the line's thickness off the middle.
    EXPECT_FLOAT_EQ(line.m_fX, 300 + 10 - 3);
    EXPECT_FLOAT_EQ(line.m_fY, 200 + 10 - 3);
    EXPECT_FLOAT_EQ(line.m_fLength, 100);
    EXPECT_NEAR(std::fmod(line.m_fAngle, 2 * 3.1415927f), 0.0f, 1e-5f);
    EXPECT_EQ(line.m_fFrom, 2.0f);
    EXPECT_EQ(line.m_fTo, 1.0f);
    EXPECT_EQ(line.m_nImage, 3);
    Press(kThird, false);
    ASSERT_EQ(game->m_Lines.size(), 2u);
    EXPECT_FLOAT_EQ(game->m_Lines[1].m_fLength, std::sqrt(50.0f * 50.0f + 100.0f * 100.0f));
    // Down and to the left: x goes out by the thickness, y in.
    EXPECT_FLOAT_EQ(game->m_Lines[1].m_fX, 400 + 10 + 3);
    EXPECT_FLOAT_EQ(game->m_Lines[1].m_fY, 200 + 10 + 3);
    EXPECT_EQ(CountSound(*harness, "otd_win"), 1);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(OneTouchDrawTest, TheLineIsDrawnCutToItsLengthAndThePointsInTheirLooks) {
    ASSERT_TRUE(Make());
    Press(kFirst);
    Press(kSecond);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 307, 207, 407, 213)) << "100 of the 200 texels, 6 high";
    EXPECT_FALSE(DrawnQuadAt(draws, 307, 207, 507, 213));
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 200, 320, 220));
    EXPECT_TRUE(DrawnQuadAt(draws, 350, 300, 370, 320));
}

TEST_F(OneTouchDrawTest, APressOutOfTurnLosesAndResetsTheLevel) {
    struct Case {
        std::vector<engVector> presses;
    };
    // A wrong first point, and the pressed point pressed again.
    for (const Case& c : {Case{{kSecond}}, Case{{kFirst, kFirst}}, Case{{kFirst, kThird}}}) {
        SCOPED_TRACE(c.presses.size());
        ASSERT_TRUE(Make());
        for (const engVector& at : c.presses) Press(at);
        EXPECT_EQ(CountSound(*harness, "otd_lose"), 1);
        EXPECT_EQ(game->m_nStep, 0u);
        EXPECT_TRUE(game->m_Lines.empty());
        EXPECT_FALSE(game->m_nPrevious.has_value());
        for (const TOneTouchDraw_Point& point : game->m_Points) EXPECT_EQ(point.m_nLook, COneTouchDraw_2::kLookNormal);
        Press(kFirst);
        Press(kSecond);
        Press(kThird, false);
        EXPECT_GE(FramesUntilClosed(*harness, 60), 0) << "the level plays again from its start";
    }
}

TEST_F(OneTouchDrawTest, TheLoseDialogsCloseResetsAndTheNextPressOnlyClearsItsMark) {
    DrawLayout layout;
    layout.dialog = "harness_modal";
    ASSERT_TRUE(Make(layout));
    Press(kFirst);
    Press(kThird, false);
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pLoseDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(game->m_bDialogShown);
    EXPECT_EQ(game->m_nStep, 1u) << "the board waits under the dialog";
    dialog->Close(1);
    harness->frames(2);
    EXPECT_EQ(game->m_nStep, 0u);
    Press(kFirst);
    EXPECT_FALSE(game->m_bDialogShown);
    EXPECT_EQ(game->m_nStep, 0u) << "the press after the close is no board press";
    EXPECT_EQ(CountSound(*harness, "otd_press"), 1);
    Press(kFirst);
    EXPECT_EQ(game->m_nStep, 1u);
}

TEST_F(OneTouchDrawTest, TwoLevelsShowTheirOwnDecorationsAndTheHoverLookFollowsThePointer) {
    DrawLayout layout;
    one_touch_draw_fixture::Level second;
    second.points = {{500, 400}, {600, 400}};
    second.order = "2|1";
    layout.levels.push_back(second);
    layout.maxCount = 2;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(Record(0, 1)->visible);
    EXPECT_FALSE(Record(0, 2)->visible);
    const engVector over = PointOnScreen(kSecond);
    harness->move(over.x, over.y);
    harness->frame();
    EXPECT_EQ(game->m_Points[1].m_nLook, COneTouchDraw_2::kLookHover);
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(game->m_Points[1].m_nLook, COneTouchDraw_2::kLookNormal);
    Press(kFirst);
    Press(kSecond);
    Press(kThird);
    harness->frame();
    EXPECT_FALSE(Completed());
    EXPECT_EQ(game->m_nLevel, 2);
    ASSERT_EQ(game->m_Points.size(), 2u);
    EXPECT_TRUE(game->m_Lines.empty());
    EXPECT_FALSE(Record(0, 1)->visible);
    EXPECT_TRUE(Record(0, 2)->visible);
    Press({600, 400});
    Press({500, 400}, false);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(OneTouchDrawTest, ALevelWithoutPointsOrOrderIsSolvedThereWithOneLogLine) {
    struct Case {
        std::vector<engVector> points;
        std::string order;
        int maxCount;
        const char* logged;
    };
    for (const Case& c : {Case{{}, "1", 1, "no point set or no points"}, Case{{{300, 200}}, "", 1, "no order"},
                          Case{{{300, 200}}, "0|x|2", 1, "no order"},
                          Case{{{300, 200}}, "1", 0, "no point set or no points"}}) {
        SCOPED_TRACE(c.logged);
        DrawLayout layout;
        layout.levels = {one_touch_draw_fixture::Level{c.points, c.order}};
        layout.maxCount = c.maxCount;
        ASSERT_TRUE(Make(layout));
        // Endless levels: level 2 has no point set, so the game ends after the first.
        if (c.maxCount == 0) Press(c.points.front(), false);
        EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
        EXPECT_EQ(LogLinesWith(c.logged), 1);
    }
    // Entries naming no point are left out; the rest stays playable.
    DrawLayout layout;
    layout.levels[0].order = "1|7|2|0|3";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_Order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(LogLinesWith("names no point"), 1);
    EXPECT_EQ(LogLinesWith("\"7\" of \"need_states\" and 1 more names no point"), 1) << "the line names the entry";
}

}  // namespace
