// The find-the-detail field (160) on the harness: details found on the button's release, a detail
// clicked twice playing twice, the solve once every detail is found, sprites that only take the
// hover image, the golden positions and their restore, the reset, the skip and the details drawn
// on their parent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/FindDetail.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using DetailLayout = find_detail_fixture::Layout;
// Drives the find-the-detail game with pointer moves and clicks and checks its images, sounds,
// state text and draw calls. The picture stands at list place 0 and its details follow, so detail
// i of the layout is Sprite(i + 1). A test builds a game with Make, which also keeps the layout
// that the click helpers take screen places from. Input then goes through the harness, and the
// outcome is read from the sprites, the counted sounds and the completion.
constexpr int kDetailType = 160;

class FindDetailTest : public SetHGameTest<CFindDetail, kDetailType> {
protected:
    CFindDetail* Make(const DetailLayout& layout = {}) {
        // Kept for DetailOnScreen, which reads the member after this call; "this->" is needed
        // because the parameter hides the member.
        this->layout = layout;
        return MakeGame(find_detail_fixture::Fixture(layout));
    }
    // The place comes from the layout and not from the live sprite, so a click lands only while
    // the picture and the detail stand on their start places.
    engVector DetailOnScreen(size_t i) { return find_detail_fixture::OnScreen(layout, layout.details.at(i)); }
    void ClickDetail(size_t i) {
        const engVector at = DetailOnScreen(i);
        harness->click(at.x, at.y);
    }
    DetailLayout layout;
};

TEST_F(FindDetailTest, EveryDetailFoundSolvesOnceAndADetailClickedTwicePlaysTwice) {
    ASSERT_TRUE(Make());
    const engVector first = DetailOnScreen(0);
    PressFrame(*harness, first.x, first.y);
    // Only the found image is ruled out, since the pointer already rests on the detail and may
    // have given it the hover image.
    EXPECT_NE(Sprite(1).m_nImage, CFindDetail::kImageClicked) << "the button's press finds nothing";
    harness->frame();  // the release
    EXPECT_EQ(Sprite(1).m_nImage, CFindDetail::kImageClicked);
    EXPECT_EQ(CountSound(*harness, "fd_press"), 1);
    ClickDetail(0);
    EXPECT_EQ(CountSound(*harness, "fd_press"), 2) << "a found detail plays again";
    harness->move(100, 100);
    harness->frames(2);
    EXPECT_EQ(Sprite(1).m_nImage, CFindDetail::kImageClicked) << "the hover rule keeps the found image";
    // Two presses have played by now, but on one detail: the solve has to count details found, not
    // presses.
    EXPECT_FALSE(Completed());
    EXPECT_EQ(CountSound(*harness, "fd_win"), 0);
    ClickDetail(1);
    EXPECT_EQ(game->m_iState, CFindDetail::kSolved);
    EXPECT_TRUE(Completed());
    // The extra frames would reveal a win sound started again on each solved frame.
    harness->frames(3);
    EXPECT_EQ(CountSound(*harness, "fd_win"), 1);
}

TEST_F(FindDetailTest, ThePictureTakesItsHoverImageButIsNoDetail) {
    ASSERT_TRUE(Make());
    // The picture covers (310, 210) to (510, 360) and the details are 24 square from (330, 230)
    // and (430, 270), so (320, 320) meets the picture alone.
    harness->click(320, 320);  // on the picture, away from both details
    EXPECT_EQ(Sprite(0).m_nImage, CFindDetail::kImageHover);
    EXPECT_EQ(CountSound(*harness, "fd_press"), 0);
    harness->move(900, 700);
    harness->frame();
    EXPECT_EQ(Sprite(0).m_nImage, CFindDetail::kImageNormal);
    const engVector first = DetailOnScreen(0);
    harness->move(first.x, first.y);
    harness->frame();
    EXPECT_EQ(Sprite(1).m_nImage, CFindDetail::kImageHover) << "the detail on top of the picture";
    EXPECT_EQ(Sprite(0).m_nImage, CFindDetail::kImageNormal);
}

TEST_F(FindDetailTest, TheGoldenPositionsAreRestoredAndTheResetBringsEveryoneBack) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Places are saved relative to the parent: detail 1 is written as (20, 20) although it is
    // drawn at (330, 230).
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"3\">" + PointXml("10", "10") +
                                       PointXml("20", "20") + PointXml("120", "60") + "</eng_vec_array></Serialize>");
    const std::string moved = "<Serialize><eng_vec_array size=\"2\">" + PointXml("30", "40") + PointXml("5", "6") +
                              "</eng_vec_array></Serialize>";
    EXPECT_TRUE(game->LoadState(moved.c_str()));
    EXPECT_EQ(Sprite(0).position, (engVector{30, 40}));
    EXPECT_EQ(Sprite(1).position, (engVector{5, 6}));
    EXPECT_EQ(Sprite(2).position, (engVector{120, 60})) << "a short text leaves the rest";
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));

    // The reset must come before the next click: the load moved the picture to (30, 40), while
    // ClickDetail aims at the layout's places.
    game->Reset();
    EXPECT_EQ(Sprite(0).position, (engVector{10, 10})) << "back on its start place";
    EXPECT_EQ(Sprite(1).position, (engVector{20, 20}));
    ClickDetail(1);
    ASSERT_EQ(Sprite(2).m_nImage, CFindDetail::kImageClicked);
    game->Reset();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Sprite(i).m_nImage, CFindDetail::kImageNormal) << i;
    const MiniGameTexts saved = harness->save();
    // The game pointer is not renewed from the restore here, so the steps after it go through the
    // harness only.
    ASSERT_TRUE(harness->restore(saved));
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(FindDetailTest, DetailsAreDrawnOnTheirParentWithTheirFoundImage) {
    ASSERT_TRUE(Make());
    ClickDetail(0);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 310, 210, 510, 360)) << "the picture at the field origin + (10, 10)";
    EXPECT_TRUE(DrawnQuadAt(draws, 330, 230, 354, 254)) << "detail 1 at the picture + (20, 20)";
    EXPECT_TRUE(DrawnQuadAt(draws, 430, 270, 454, 294)) << "detail 2 at the picture + (120, 60)";
    ::Sprite* found = Sprite(1).m_vImages[TSpriteStates::kStatesList].at(CFindDetail::kImageClicked);
    // Another image of the same size would give the same quad, so the texture handle is what
    // proves that the found image was drawn.
    bool foundDrawn = false;
    for (const RecordedDraw& draw : draws) foundDrawn = foundDrawn || draw.call.handle == found->GetTexture();
    EXPECT_TRUE(foundDrawn);
}

}  // namespace
