// The linked height sliders (115) on the harness: a press, a drag that moves the linked slider the
// other way, a slider held at its limit moving no link, a quick press and release leaving the
// slider held, the win only on the release, the indicator's band, a curve slider and the mended
// curve whose ends share the dragged coordinate, the skip's glide from where the sliders stand,
// the state with its golden text, and reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "minigames/set_i/LinkedHeightSliders.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetILockFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using SlidersLayout = set_i_fixture::height_sliders::Layout;
constexpr int kSlidersType = 115;

class LinkedHeightSlidersTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CHeightControl2* Make(const SlidersLayout& layout = {}) {
        return play.Make(kSlidersType, set_i_fixture::height_sliders::Fixture(layout));
    }
    // The game alone stepped with the pointer at the screen point and the button held or not.
    void Step(const engVector& at, bool held) {
        HarnessInput& input = play.harness->input();
        input.MoveTo(at.x, at.y);
        input.NextFrame();
        input.Hold(set_i_test::kLeft, held);
        play.game->Update(MiniGameHarness::kFrame);
    }
    // Pressed on A's corner place, moved into dragging, then to each height in turn.
    void DragA(const std::vector<float>& heights, bool release) {
        Step(set_i_fixture::OnScreen({0, 50}), true);
        Step(set_i_fixture::OnScreen({0, 50}), true);
        for (float y : heights) Step(set_i_fixture::OnScreen({0, y}), true);
        if (release) Step(set_i_fixture::OnScreen({0, heights.empty() ? 50 : heights.back()}), false);
    }
    TSpriteStates& A() { return play.Sprite(0); }
    TSpriteStates& B() { return play.Sprite(1); }
    TSpriteStates& Indicator() { return play.Sprite(2); }
    set_i_test::SetIGame<CHeightControl2> play;
};

TEST_F(LinkedHeightSlidersTest, DraggingAMovesBTheOtherWayAndOnlyTheReleaseWins) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Indicator().m_nImage, 1) << "A at 50 lies strictly in no band";
    DragA({40, 30, 20}, false);
    EXPECT_EQ(play.game->m_nGameState, CHeightControl2::kVertical);
    EXPECT_EQ(A().position.y, 20);
    EXPECT_EQ(B().position.y, 80);
    EXPECT_EQ(A().m_nImage, CHeightControl2::kLookPlaced);
    EXPECT_EQ(Indicator().m_nImage, 3) << "A in the band 0-50";
    EXPECT_FALSE(play.game->GetIsComplete()) << "on the targets while dragged: not yet";
    Step(set_i_fixture::OnScreen({0, 20}), false);
    EXPECT_EQ(play.game->m_nGameState, CHeightControl2::kFinishing);
    EXPECT_EQ(CountSound(*play.harness, "slider_release"), 1);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete()) << "no finishing effect: at once";

    // Released short of the targets: no win.
    ASSERT_TRUE(Make());
    DragA({40, 30}, true);
    EXPECT_EQ(play.game->m_nGameState, CHeightControl2::kWaiting);
    EXPECT_EQ(A().m_nImage, CHeightControl2::kLookNormal);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(LinkedHeightSlidersTest, AClampedSliderMovesNoLinkAndAQuickReleaseLeavesItHeld) {
    ASSERT_TRUE(Make());
    DragA({40, -20}, false);
    EXPECT_EQ(A().position.y, 0) << "held at its limit";
    EXPECT_EQ(B().position.y, 60) << "only the first move reached B";
    // A press and release within two frames: the release falls in state 1 and is not seen.
    ASSERT_TRUE(Make());
    Step(set_i_fixture::OnScreen({0, 50}), true);
    Step(set_i_fixture::OnScreen({0, 50}), false);
    EXPECT_EQ(play.game->m_nGameState, CHeightControl2::kVertical);
    EXPECT_EQ(play.game->m_pDragObject, &A());
    Step(set_i_fixture::OnScreen({0, 45}), false);
    EXPECT_EQ(A().position.y, 45) << "still carried";
}

TEST_F(LinkedHeightSlidersTest, ACurveSliderMovesAlongItAndAFlatCurveStays) {
    SlidersLayout layout;
    layout.curveB = true;
    ASSERT_TRUE(Make(layout));
    EXPECT_NEAR(CHeightControl2::CurveT(B()), 0.5f, 0.011f) << "the reset's parameter nearest its place";
    // B listed by A but on a curve: a straight drag of A moves B along its own coordinate by -delta.
    DragA({40}, false);
    EXPECT_EQ(B().position.y, 60);
    // Dragging a curve slider: t moves by the move over the curve's span (100).
    ASSERT_TRUE(Make(layout));
    const engVector onB = set_i_fixture::OnScreen({100, 50});
    Step(onB, true);
    Step(onB, true);
    Step(onB + engVector{0, 20}, true);
    EXPECT_NEAR(CHeightControl2::CurveT(B()), 0.7f, 0.011f);
    EXPECT_EQ(CountSound(*play.harness, "slider_near"), 0) << "70 is 10 from its target (80)";
    Step(onB + engVector{0, 28}, true);
    EXPECT_EQ(CountSound(*play.harness, "slider_near"), 1) << "78: within its tolerance";
    Step(onB + engVector{0, 29}, true);
    EXPECT_EQ(CountSound(*play.harness, "slider_near"), 2) << "on every moving frame inside it";
    Step(onB + engVector{30, 29}, true);
    EXPECT_NEAR(CHeightControl2::CurveT(B()), 0.79f, 0.011f) << "sideways moves nothing vertically";

    TWordsDesc flat = set_i_fixture::height_sliders::Description(layout);
    flat.Sprites_Desc_States[1].Points = {{0, 50}, {100, 50}, {200, 50}, {300, 50}};
    ASSERT_TRUE(play.Make(kSlidersType, template_fixture::Describe(flat)));
    const engVector at = B().position;
    Step(set_i_fixture::OnScreen(at), true);
    Step(set_i_fixture::OnScreen(at), true);
    Step(set_i_fixture::OnScreen(at) + engVector{0, 30}, true);
    EXPECT_EQ(B().position, at) << "a curve without height does not move";
}

TEST_F(LinkedHeightSlidersTest, TheSkipGlidesFromWhereTheSlidersStand) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(play.game->Skip()) << "without \"show_skip\" the window closes";
    SlidersLayout layout;
    layout.showSkip = true;
    ASSERT_TRUE(Make(layout));
    DragA({40}, true);
    ASSERT_EQ(A().position.y, 40);
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(A().position.y, 40) << "no reset";
    // "coeff_swap" 3: MoveTowards' 999 units a second; a frame of 1/60 s moves A 16.65 of its 20.
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(40 - A().position.y, 3 * 333.0f / 60, 0.05f);
    for (int i = 0; i < 60 && !play.game->GetIsComplete(); ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(A().position, (engVector{0, 20}));
    EXPECT_EQ(B().position, (engVector{100, 80}));
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(LinkedHeightSlidersTest, TheStateIsEachPositionThenItsLook) {
    ASSERT_TRUE(Make());
    DragA({40}, true);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{0, 40}, {1, 0}, {100, 60}, {1, 0}, {200, 0}, {3, 0}}));
    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(A().position.y, 40);
    EXPECT_EQ(B().position.y, 60);
    EXPECT_EQ(play.game->SaveState(), text);
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng"));
    // The look is written as it stands, the one under the pointer too.
    Step(set_i_fixture::OnScreen({0, 40}), false);
    ASSERT_EQ(A().m_nImage, 2);
    EXPECT_EQ(RawStateText(*play.game->SaveState()),
              set_i_test::VectorsText({{0, 40}, {2, 0}, {100, 60}, {1, 0}, {200, 0}, {3, 0}}));
    play.game->Reset();
    EXPECT_EQ(A().position.y, 50);
    EXPECT_EQ(play.game->m_nGameState, CHeightControl2::kWaiting);
}

}  // namespace
