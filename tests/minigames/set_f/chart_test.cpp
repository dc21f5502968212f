// The chart with two handles (256) on the harness: a held handle, only while the pointer stays on it
// and between its ends, sets the selected node inside its box; the buttons step the selector and
// the handles follow the new node (a box not beyond its start leaves a handle at its start); the
// win is seen only while the button is held; a chart without its sprites takes no input, also after
// a reset (which plays again); the stretched line, the saved text and the reset.
#include <string>
#include <vector>

#include "minigames/set_f/Graph.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kChartType = 256;
namespace f = set_f_fixture;

class ChartTest : public SetFTest<CGraph> {
protected:
    // The button held with the pointer at the field point (a frame).
    void HeldAt(const engVector& field) {
        harness->input().MoveTo(f::kOriginX + field.x, f::kOriginY + field.y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    void Release() {
        harness->input().Hold(1, false);
        harness->frame();
    }
    TSpriteStates& Node() { return Sprite(1); }
    TSpriteStates& SliderX() { return Sprite(7); }
    TSpriteStates& SliderY() { return Sprite(8); }
};

TEST_F(ChartTest, AHeldHandleSetsTheNodeOnlyWhileThePointerStaysOnItAndWithinItsEnds) {
    ASSERT_TRUE(Make(kChartType, f::ChartDescription()));
    ASSERT_EQ(game->m_nPhase, CGraph::kPhasePlay);
    HeldAt({20, 230});
    EXPECT_FLOAT_EQ(SliderX().position.x, 20.0f);
    EXPECT_FLOAT_EQ(Node().position.x, 20.0f) << "20 percent of the box";
    HeldAt({40, 230});
    EXPECT_FLOAT_EQ(SliderX().position.x, 40.0f);
    EXPECT_FLOAT_EQ(Node().position.x, 40.0f);
    HeldAt({80, 230});
    EXPECT_FLOAT_EQ(SliderX().position.x, 40.0f) << "the pointer left the handle";
    HeldAt({60, 230});
    EXPECT_FLOAT_EQ(SliderX().position.x, 60.0f) << "back on it";
    Release();
    EXPECT_EQ(CountSound(*harness, "f_let_go"), 1) << "the release on the handle";
    SliderX().position.x = 90;
    HeldAt({100, 230});
    EXPECT_FLOAT_EQ(SliderX().position.x, 90.0f) << "at its end exactly: not taken";
    Release();
    HeldAt({236, 30});
    EXPECT_FLOAT_EQ(SliderY().position.y, 30.0f);
    EXPECT_FLOAT_EQ(Node().position.y, 30.0f);
    EXPECT_FALSE(Completed());
}

TEST_F(ChartTest, TheButtonsStepTheSelectorAndTheHandlesFollowTheNode) {
    ASSERT_TRUE(Make(kChartType, f::ChartDescription()));
    TSpriteStates& selector = Sprite(3);
    Click({100, 150});
    EXPECT_EQ(selector.brush, 0) << "no stop before the first";
    Node().position = {30, 70};
    Click({140, 150});
    EXPECT_EQ(selector.brush, 1);
    EXPECT_EQ(selector.position, (engVector{40, 150}));
    EXPECT_FLOAT_EQ(Sprite(4).position.x, 40.0f) << "the indicator follows the selector's x";
    EXPECT_EQ(game->m_pNode, &Sprite(2));
    EXPECT_FLOAT_EQ(SliderX().position.x, 0.0f) << "node 2's box is not beyond its start in x";
    EXPECT_FLOAT_EQ(SliderY().position.y, 0.0f);
    Click({140, 150});
    EXPECT_EQ(selector.brush, 1) << "no stop past the last";
    Click({100, 150});
    EXPECT_EQ(game->m_pNode, &Node());
    EXPECT_FLOAT_EQ(SliderX().position.x, 30.0f);
    EXPECT_FLOAT_EQ(SliderY().position.y, 70.0f);
    EXPECT_GE(CountSound(*harness, "f_press"), 1);
}

TEST_F(ChartTest, TheWinIsSeenOnlyWhileTheButtonIsHeld) {
    ASSERT_TRUE(Make(kChartType, f::ChartDescription()));
    Node().position = {52, 48};
    harness->frames(3);
    EXPECT_FALSE(Completed());
    EXPECT_NE(Sprite(3).m_nImage, CGraph::kImagePressed);
    HeldAt({110, 160});  // over the button back (no stop before the first)
    EXPECT_EQ(Sprite(3).m_nImage, CGraph::kImagePressed);
    EXPECT_EQ(CountSound(*harness, "f_home"), 1);
    EXPECT_TRUE(Completed());
}

TEST_F(ChartTest, AChartWithoutItsSpritesTakesNoInputEvenAfterAResetToPlay) {
    struct Case {
        const char* what;
        size_t dropped;  // the sprite taken out of the list (0: the line image instead)
    };
    for (const Case& c : {Case{"no line image", 0}, Case{"no selector", 3}, Case{"no x handle", 7},
                          Case{"no y handle", 8}}) {
        TWordsDesc description = f::ChartDescription();
        if (c.dropped == 0) description.border_spt = "f_no_such_line";
        else description.Sprites_Desc_States.erase(description.Sprites_Desc_States.begin() + static_cast<long>(c.dropped));
        ASSERT_TRUE(Make(kChartType, description)) << c.what;
        EXPECT_EQ(game->m_nPhase, CGraph::kPhaseInert) << c.what;
        HeldAt({20, 230});
        HeldAt({236, 30});
        Release();
        EXPECT_EQ(Node().position, (engVector{0, 0})) << c.what;
        // The reset plays again, and the chart still takes no input.
        game->Reset();
        EXPECT_EQ(game->m_nPhase, CGraph::kPhasePlay) << c.what;
        HeldAt({20, 230});
        HeldAt({236, 30});
        Release();
        EXPECT_EQ(Node().position, (engVector{0, 0})) << c.what;
        harness->frames(2);
        EXPECT_FALSE(Completed()) << c.what;
    }
    TWordsDesc unlisted = f::ChartDescription();
    unlisted.Sprites_Desc_States[0].vector_int = {9};
    ASSERT_TRUE(Make(kChartType, unlisted));
    EXPECT_EQ(game->m_nPhase, CGraph::kPhaseInert) << "no node listed";
}

TEST_F(ChartTest, TheLineIsTheImageStretchedFromTheNodeToItsParent) {
    ASSERT_TRUE(Make(kChartType, f::ChartDescription()));
    harness->frame();
    const std::vector<RecordedDraw>& draws = harness->lastFrameDraws();
    ASSERT_NE(game->m_pLineImage, nullptr);
    std::vector<RecordedDraw> lines;
    for (const RecordedDraw& draw : draws)
        if (draw.call.handle == game->m_pLineImage->GetTexture()) lines.push_back(draw);
    EXPECT_TRUE(DrawnQuadAt(lines, 300, 200, 450, 204)) << "150 long, from node 1 to node 2";
    EXPECT_FLOAT_EQ(game->m_pLineImage->GetWidth(), 64.0f) << "its own size again after the draw";
}

TEST_F(ChartTest, TheSaveIsEmptyAndTheResetBringsTheSelectorBack) {
    ASSERT_TRUE(Make(kChartType, f::ChartDescription()));
    Click({140, 150});
    HeldAt({20, 230});
    Release();
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    game->Reset();
    EXPECT_EQ(Sprite(3).brush, 0);
    EXPECT_EQ(Sprite(3).position, (engVector{0, 150}));
    EXPECT_EQ(game->m_pNode, &Node());
    EXPECT_FLOAT_EQ(SliderX().position.x, 0.0f);
    EXPECT_EQ(game->m_nPhase, CGraph::kPhasePlay);
}

}  // namespace
