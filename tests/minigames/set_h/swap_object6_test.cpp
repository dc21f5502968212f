// Covers and levers (163) on the harness: two clicked pieces exchange and the chosen piece clicked
// again cancels; a third cover is refused and an open one closes; the pieces under two open covers
// exchange and are hidden again; a right lever delivery hides piece, target and lever, a wrong one
// sends the piece back and moves the slider a point, and the slider at its last point loses and
// resets; the golden slider-mode text; "render_up" sprites drawn in the interface pass; a piece hit
// on the sprite whose "mutex" its "parent" names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_h/SwapObject6.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using SwapLayout = swap_object6_fixture::Layout;
constexpr int kSwapType = 163;

class SwapObject6Test : public SetHGameTest<CSwapObject_6, kSwapType> {
protected:
    CSwapObject_6* Make(const SwapLayout& layout = {}) {
        this->layout = layout;
        return MakeGame(swap_object6_fixture::Fixture(layout));
    }
    void ClickOn(size_t i) {
        const engVector at = swap_object6_fixture::OnScreen(layout, i);
        harness->click(at.x, at.y);
    }
    SwapLayout layout;
};

// Slider mode, the fixture's layout: pieces 1 and 2, the slider 101 (index 2) wanting piece 1, the
// levers 501 (index 3) picking piece 1 and 502 (index 4) picking piece 2.
SwapLayout SwapObject6Levers() { return {}; }

// Arrangement mode: pieces 1 at (0, 0) and 2 at (40, 0), each at home on the other's place.
SwapLayout SwapObject6Pieces() {
    SwapLayout pieces;
    pieces.arrangement = true;
    pieces.sprites = {{1, {0, 0}, {40, 0}}, {2, {40, 0}, {0, 0}}};
    return pieces;
}

TEST_F(SwapObject6Test, TwoClickedPiecesExchangeAndTheChosenOneClickedAgainCancels) {
    ASSERT_TRUE(Make(SwapObject6Pieces()));
    ClickOn(0);
    EXPECT_EQ(game->m_pFirst, &Sprite(0));
    EXPECT_EQ(Sprite(0).m_nImage, CSwapObject_6::kImageClicked);
    ClickOn(0);
    EXPECT_EQ(game->m_pFirst, nullptr);
    EXPECT_EQ(game->m_iState, CSwapObject_6::kWaiting);
    ClickOn(0);
    ClickOn(1);
    EXPECT_EQ(game->m_iState, CSwapObject_6::kMoving);
    harness->frame();
    EXPECT_NEAR(Sprite(0).position.x, 333.0f / 60, 0.5f) << "gliding at speed 1";
    EXPECT_TRUE(RunWhileState(CSwapObject_6::kMoving, 30));
    EXPECT_EQ(Sprite(0).position, (engVector{40, 0}));
    EXPECT_EQ(Sprite(1).position, (engVector{0, 0}));
    harness->frame();
    EXPECT_TRUE(Completed()) << "both at home";
    EXPECT_EQ(CountSound(*harness, "so_win"), 1);
}

// Pieces 3 and 4 hidden under the covers at (100, 0) and (160, 0), a third cover at (220, 0) over
// nothing; the arrangement pieces 1 and 2 stay.
SwapLayout SwapObject6Covers() {
    SwapLayout covers = SwapObject6Pieces();
    covers.sprites.push_back({3, {100, 0}, {100, 0}});
    covers.sprites.push_back({4, {160, 0}, {160, 0}});
    covers.sprites.push_back({777, {100, 0}, {}, {100, 0}});
    covers.sprites.push_back({777, {160, 0}, {}, {160, 0}});
    covers.sprites.push_back({777, {220, 0}, {}, {220, 0}});
    return covers;
}

// "parent" names the first sprite of that "mutex" (here the slider, at (300, 0)); the search adds
// its place, though the piece is drawn at its own.
TEST_F(SwapObject6Test, APieceIsHitOnTheSpriteWhoseMutexItsParentNames) {
    SwapLayout levers = SwapObject6Levers();
    levers.sprites[1].parent = 101;
    ASSERT_TRUE(Make(levers));
    const float x = swap_object6_fixture::kOriginX + 300 + 16, y = swap_object6_fixture::kOriginY + 60 + 16;
    harness->move(x, y);
    harness->frames(1);
    EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_6::kImageHover) << "hit at the slider's place plus its own";
}

TEST_F(SwapObject6Test, AThirdCoverIsRefusedAndAnOpenOneCloses) {
    ASSERT_TRUE(Make(SwapObject6Covers()));
    EXPECT_FALSE(Sprite(2).visible) << "piece 3 starts under its cover";
    ClickOn(4);
    EXPECT_TRUE(Sprite(2).visible) << "the open cover shows it";
    ClickOn(6);  // over nothing: two open, no exchange
    EXPECT_EQ(game->m_OpenCovers.size(), 2u);
    EXPECT_EQ(game->m_iState, CSwapObject_6::kWaiting);
    ClickOn(5);
    EXPECT_FALSE(Sprite(3).visible) << "a third cover does not open";
    EXPECT_EQ(game->m_OpenCovers.size(), 2u);
    ClickOn(4);
    EXPECT_FALSE(Sprite(2).visible) << "closed again";
    EXPECT_EQ(game->m_OpenCovers.size(), 1u);
}

TEST_F(SwapObject6Test, PiecesUnderTwoOpenCoversExchangeAndAreHiddenAgain) {
    ASSERT_TRUE(Make(SwapObject6Covers()));
    ::Sprite* closed = Sprite(4).m_vImages[TSpriteStates::kStatesList].at(1);
    ClickOn(4);
    ClickOn(5);
    EXPECT_EQ(game->m_iState, CSwapObject_6::kMoving);
    EXPECT_TRUE(RunWhileState(CSwapObject_6::kMoving, 60));
    EXPECT_EQ(Sprite(2).position, (engVector{160, 0}));
    EXPECT_EQ(Sprite(3).position, (engVector{100, 0}));
    EXPECT_FALSE(Sprite(2).visible);
    EXPECT_FALSE(Sprite(3).visible);
    EXPECT_TRUE(game->m_OpenCovers.empty());
    EXPECT_EQ(Sprite(4).m_vImages[TSpriteStates::kStatesList].at(1), closed) << "the cover's own images back";
    EXPECT_EQ(CountSound(*harness, "so_arrive"), 1);
}

TEST_F(SwapObject6Test, AWrongDeliveryMovesTheSliderAndItsLastPointLoses) {
    ASSERT_TRUE(Make(SwapObject6Levers()));
    ClickOn(4);
    EXPECT_EQ(game->m_iState, CSwapObject_6::kMoving);
    EXPECT_TRUE(RunWhileState(CSwapObject_6::kMoving, 120));
    EXPECT_EQ(Sprite(1).position, (engVector{0, 60})) << "the wrong piece came back";
    EXPECT_EQ(Sprite(2).position, (engVector{300, 40})) << "the slider one point on";
    EXPECT_TRUE(Sprite(4).visible);
    ClickOn(4);
    EXPECT_TRUE(RunWhileState(CSwapObject_6::kMoving, 120));
    EXPECT_EQ(Sprite(2).position, (engVector{300, 0})) << "at its last point: lost and reset";
    EXPECT_EQ(game->m_iState, CSwapObject_6::kWaiting);
    EXPECT_FALSE(Completed());
}

TEST_F(SwapObject6Test, ARightDeliveryHidesPieceTargetAndLeverAndSolves) {
    ASSERT_TRUE(Make(SwapObject6Levers()));
    ClickOn(3);
    EXPECT_TRUE(RunWhileState(CSwapObject_6::kMoving, 120));
    EXPECT_FALSE(Sprite(0).visible);
    EXPECT_FALSE(Sprite(2).visible);
    EXPECT_FALSE(Sprite(3).visible);
    EXPECT_TRUE(Sprite(4).visible);
    harness->frame();
    EXPECT_TRUE(Completed()) << "no slider left";
}

TEST_F(SwapObject6Test, AGlideWithoutSpeedOrTurnEndsAtOnce) {
    ASSERT_TRUE(Make(SwapObject6Pieces()));
    ClickOn(0);
    ClickOn(1);
    ASSERT_EQ(game->m_iState, CSwapObject_6::kMoving);
    Sprite(0).speed = 0;
    Sprite(0).max_height = 0;
    Sprite(0).m_fTargetAngle = 1.0f;  // a turn to make without a turning speed
    harness->frame();
    EXPECT_EQ(Sprite(0).position, (engVector{40, 0})) << "landed at once";
    EXPECT_EQ(Sprite(0).m_fAngle, 1.0f);
    EXPECT_NE(Sprite(1).position, (engVector{0, 0})) << "piece 2 still glides at its speed";
}

TEST_F(SwapObject6Test, TheGoldenSliderModeTextAndItsRestore) {
    SwapLayout two;
    two.arrangement = false;
    two.sprites = {{101, {100, 100}}, {2, {200, 100}}};  // a slider at its start, a piece
    ASSERT_TRUE(Make(two));
    Sprite(1).visible = false;
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    const std::string golden = "<Serialize><eng_vec_array size=\"4\">" + PointXml("100", "100") +
                               PointXml("1", "0") + PointXml("200", "100") + PointXml("0", "0") +
                               "</eng_vec_array></Serialize>";
    EXPECT_EQ(RawStateText(*text), golden);
    game->Reset();
    EXPECT_TRUE(Sprite(1).visible);
    EXPECT_TRUE(game->LoadState(golden.c_str()));
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_FALSE(game->completeFlag) << "the slider still shows";
    const std::string gone = "<Serialize><eng_vec_array size=\"2\">" + PointXml("100", "100") + PointXml("0", "0") +
                             "</eng_vec_array></Serialize>";
    EXPECT_TRUE(game->LoadState(gone.c_str()));
    EXPECT_TRUE(game->completeFlag) << "no slider left: the restore's test solves";
    EXPECT_FALSE(game->LoadState(nullptr));

    ASSERT_TRUE(Make(SwapObject6Pieces()));
    const std::optional<std::string> empty = game->SaveState();
    ASSERT_TRUE(empty);
    EXPECT_EQ(RawStateText(*empty).find("eng_vector"), std::string::npos) << "arrangement mode writes no entry";
    ASSERT_TRUE(Make(SwapObject6Levers()));
    ClickOn(4);
    EXPECT_TRUE(RunWhileState(CSwapObject_6::kMoving, 120));
    const MiniGameTexts saved = harness->save();
    ASSERT_TRUE(harness->restore(saved));
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(SwapObject6Test, RenderUpSpritesAreDrawnInTheInterfacePassOnly) {
    SwapLayout up = SwapObject6Pieces();
    up.sprites.push_back({300, {200, 100}});
    up.sprites.back().up = true;
    ASSERT_TRUE(Make(up));
    const std::vector<RecordedDraw> field = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(field, 300, 200, 332, 232)) << "piece 1 in the field pass";
    EXPECT_FALSE(DrawnQuadAt(field, 500, 300, 532, 332));
    const std::vector<RecordedDraw> top = harness->drawn([&] { game->RenderInterface(); });
    EXPECT_TRUE(DrawnQuadAt(top, 500, 300, 532, 332)) << "over the interface";
    EXPECT_FALSE(DrawnQuadAt(top, 300, 200, 332, 232));
}

}  // namespace
