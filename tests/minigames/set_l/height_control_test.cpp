// The height sliders (28) on the harness: the open interval of heights (a drag onto a limit is
// refused, the slider follows again when the pointer comes back), the 300 ms gate, the placed look
// kept under the pointer, the win, the reset and the saved positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/set_l/HeightControlGame.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kHeightType = 28;
// Starting places of the two sliders, also used as grab points. A press exactly on one makes
// pointer and slider heights equal at first, so the heights below can be compared directly.
const engVector kHeightLeft{100, 100}, kHeightRight{200, 100};
}  // namespace

using HeightControlTest = SetLGameTest<CHeightControlGame>;

TEST_F(HeightControlTest, ADragOntoALimitIsRefusedAndTheSliderFollowsAgainOnTheWayBack) {
    ASSERT_TRUE(Make(kHeightType, set_l_fixture::HeightDescription()));
    Press(kHeightLeft, true);
    struct Step {
        float pointerY, sliderY;
        const char* what;
    };
    // The slider moves by the pointer's change since the previous frame, not to the pointer, and
    // refused frames still move that reference. From 10 to 15 is +5, so 21 becomes 26; from 15 to
    // 168 is +153, giving 179. The last step would give 180, which is refused, so the order of the
    // rows matters.
    const Step steps[] = {{21, 21, "one above min_height"},      {20, 21, "min_height exactly: refused"},
                          {10, 21, "beyond it: refused"},        {15, 26, "back 5: follows by 5"},
                          {168, 179, "down 153: one above max_height"}, {169, 179, "max_height exactly: refused"}};
    for (const Step& step : steps) {
        Press({100, step.pointerY}, true);
        EXPECT_FLOAT_EQ(Piece(0).position.y, step.sliderY) << step.what;
        EXPECT_FLOAT_EQ(Piece(0).position.x, 100.0f);
    }
    // Seven frames ran with the button down, but the grabbing one makes no sound.
    EXPECT_EQ(Count("setl_slide"), 6) << "one a drag frame, refused or not";
    Press({100, 169}, false);
    harness->frame();
    EXPECT_EQ(Piece(0).m_nImage, CHeightControlGame::kLookNormal);
    EXPECT_EQ(Count("setl_placed"), 0);
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(HeightControlTest, NothingReactsInTheFirst300Ms) {
    // The old harness is destroyed before the new one is built; assigning alone would have both
    // alive for a moment. The game pointer must then be fetched again.
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kHeightType, set_l_fixture::Fixture(set_l_fixture::HeightDescription())));
    game = dynamic_cast<CHeightControlGame*>(harness->game());
    ASSERT_TRUE(game);
    // The two presses that follow bring the count to 17 frames, about 0.28 s, still inside the
    // gate.
    harness->frames(15);  // 0.25 s
    Press(kHeightLeft, true);
    Press(kHeightLeft + engVector{0, -10}, true);
    EXPECT_FLOAT_EQ(Piece(0).position.y, 100.0f);
    // Letting go makes the later press a fresh grab; the release and three more frames carry the
    // time past 300 ms.
    Press(kHeightLeft, false);
    harness->frames(3);
    Press(kHeightLeft, true);
    Press(kHeightLeft + engVector{0, -10}, true);
    EXPECT_FLOAT_EQ(Piece(0).position.y, 90.0f);
}

TEST_F(HeightControlTest, SlidersLetGoOnTheirHeightsKeepTheirPlacedLookAndWin) {
    ASSERT_TRUE(Make(kHeightType, set_l_fixture::HeightDescription()));
    Press(kHeightLeft, true);
    // This slider's height is 60, and 62.5 lies inside the tolerance on either side of it.
    Press({100, 62.5f}, true);
    Press({100, 62.5f}, false);
    harness->frame();
    EXPECT_EQ(Piece(0).m_nImage, CHeightControlGame::kLookPlaced) << "2.5 from its height, within 3";
    EXPECT_EQ(Count("setl_placed"), 1);
    Press({100, 62.5f}, false);
    EXPECT_EQ(Piece(0).m_nImage, CHeightControlGame::kLookPlaced) << "under the pointer it keeps look 3";
    Press({300, 300}, false);
    EXPECT_EQ(Piece(0).m_nImage, CHeightControlGame::kLookPlaced);
    EXPECT_FALSE(game->completeFlag);
    Press(kHeightRight, true);
    EXPECT_EQ(Piece(1).m_nImage, CHeightControlGame::kLookOver);
    // The right slider's height is 140. The tolerance is strict, so 143 fails and the second grab,
    // ending at 142, succeeds.
    Press({200, 143}, true);
    Press({200, 143}, false);
    harness->frame();
    EXPECT_FALSE(game->completeFlag) << "3 away is not closer than 3";
    Press({200, 143}, true);
    Press({200, 142}, true);
    Press({200, 142}, false);
    harness->frame();
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(HeightControlTest, ResetAndThePositionsSavedAndRestoredWithTheirLooks) {
    ASSERT_TRUE(Make(kHeightType, set_l_fixture::HeightDescription()));
    std::string golden;
    for (const int x : {100, 200}) {
        const std::string sx = std::to_string(x);
        golden += "<eng_vector x=\"" + sx + "\" y=\"100\"><x>" + sx + "</x><y>100</y></eng_vector>";
    }
    EXPECT_EQ(RawStateText(harness->save().texts[0]),
              "<Serialize><eng_vec_array size=\"2\">" + golden + "</eng_vec_array></Serialize>");
    // Restoring takes coordinates from the attributes alone, accepts another element name, and
    // ignores the third entry as there are two sliders. The looks are worked out from the heights:
    // 61 is 1 from 60, while 120 is 20 from 140.
    ASSERT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"3\"><param x=\"100\" y=\"61\"/>"
                                "<param x=\"200\" y=\"120\"/><param x=\"7\" y=\"7\"/></eng_vec_array></Serialize>"));
    EXPECT_EQ(Piece(0).position, (engVector{100, 61}));
    EXPECT_EQ(Piece(0).m_nImage, CHeightControlGame::kLookPlaced);
    EXPECT_EQ(Piece(1).m_nImage, CHeightControlGame::kLookNormal);
    EXPECT_FALSE(game->completeFlag) << "a restore leaves the completion flag";
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));
    // The slider was left at 61 with its placed look, so both checks below depend on the reset.
    harness->reset();
    EXPECT_EQ(Piece(0).position, (engVector{100, 100}));
    EXPECT_EQ(Piece(0).m_nImage, CHeightControlGame::kLookNormal);
}
