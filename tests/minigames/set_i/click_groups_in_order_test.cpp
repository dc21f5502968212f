// Pieces clicked one group at a time (117) on the harness: groups 11 (three) and 12 (two) won by
// 12, 12, 11, 11, 11 with the flag a frame after the last; 11 then 12 resets and plays
// "user_sound2"; a selected piece takes no second click; no input wait; the modal stop; the
// drawing of every sprite's image; the state per sprite (image, in the group in progress) and its
// restore; the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_i/ClickGroupsInOrder.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using OrderLayout = set_i_fixture::click_in_order::Layout;
constexpr int kOrderType = 117;

// Groups 11 (three pieces) and 12 (two).
OrderLayout OrderFiveLayout() {
    OrderLayout layout;
    // Each entry is {group number, field position}. The groups differ in size, so three clicks
    // complete 11 and two complete 12.
    layout.pieces = {{11, {0, 0}}, {11, {60, 0}}, {11, {120, 0}}, {12, {0, 60}}, {12, {60, 60}}};
    return layout;
}

class ClickGroupsInOrderTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    // The default layout has three pieces, at x 0, 60 and 120: two of one group and one of
    // another. Passing 0 for `frames` lets a test click with no frames run beforehand.
    CClickInOrder* Make(const OrderLayout& layout = {}, int frames = 5) {
        return play.Make(kOrderType, set_i_fixture::click_in_order::Fixture(layout), frames);
    }
    std::vector<int> Images() {
        std::vector<int> images;
        for (const TSpriteStates& sprite : play.game->words.Sprites_Desc_States) images.push_back(sprite.m_nImage);
        return images;
    }
    set_i_test::SetIGame<CClickInOrder> play;
};

TEST_F(ClickGroupsInOrderTest, TwelveTwelveThenElevenThreeTimesWinsAFrameAfterTheLastPiece) {
    ASSERT_TRUE(Make(OrderFiveLayout()));
    // Group 12 goes first although it is listed last: the groups may be played in either order.
    // The final piece is left out and clicked by hand below, so each update can be checked
    // separately.
    for (const engVector& at : {engVector{0, 60}, engVector{60, 60}, engVector{0, 0}, engVector{60, 0}}) play.ClickOn(at);
    EXPECT_EQ(CountSound(*play.harness, "order_press"), 4);
    EXPECT_EQ(play.game->m_vClicked.size(), 2u) << "group 12 is complete; two of group 11 in progress";
    const engVector last = set_i_fixture::OnScreen({120, 0});
    // The release selects the last piece; the flag follows on the next frame.
    play.harness->input().MoveTo(last.x, last.y);
    // The button stays down for a whole frame before it is let go, so the game sees a press and
    // then a release.
    play.harness->input().Hold(set_i_test::kLeft, true);
    play.harness->frame();
    play.harness->input().Hold(set_i_test::kLeft, false);
    play.game->Update(MiniGameHarness::kFrame);
    // The state turns to kSolved one update before GetIsComplete() does, so the two must not be
    // read as the same thing.
    EXPECT_EQ(play.game->m_nGameState, CClickInOrder::kSolved);
    EXPECT_FALSE(play.game->GetIsComplete());
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(Images(), (std::vector<int>{3, 3, 3, 3, 3}));
}

TEST_F(ClickGroupsInOrderTest, APieceOfAnotherGroupWhileAGroupIsIncompleteStartsOver) {
    ASSERT_TRUE(Make(OrderFiveLayout()));
    play.ClickOn({0, 0});
    play.ClickOn({0, 60});
    EXPECT_EQ(CountSound(*play.harness, "order_broken"), 1);
    EXPECT_EQ(CountSound(*play.harness, "order_press"), 1) << "the breaking click plays no press sound";
    // The breaking piece does not open a group of its own: the list is empty, not holding the one
    // piece of group 12.
    EXPECT_TRUE(play.game->m_vClicked.empty());
    // The pointer leaves the pieces so that the images read next do not depend on what it rests
    // on.
    play.harness->move(100, 700);
    play.harness->frame();
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_FALSE(play.Completed());
    // A complete group lets another begin: 11 three times, then 12.
    for (const engVector& at : {engVector{0, 0}, engVector{60, 0}, engVector{120, 0}, engVector{0, 60}}) play.ClickOn(at);
    EXPECT_EQ(CountSound(*play.harness, "order_broken"), 1);
    // The three pieces of 11 no longer count once their group is complete; the one entry is the
    // piece of 12.
    EXPECT_EQ(play.game->m_vClicked.size(), 1u);
}

TEST_F(ClickGroupsInOrderTest, ASelectedPieceTakesNoSecondClickAndInputNeedsNoWait) {
    ASSERT_TRUE(Make(OrderFiveLayout(), 0));
    play.ClickOn({0, 0});
    EXPECT_EQ(play.Sprite(0).m_nImage, CClickInOrder::kImageSelected) << "taken on the first frames";
    play.ClickOn({0, 0});
    // Were the second click counted, three clicks on one piece could pass for the three pieces of
    // group 11.
    EXPECT_EQ(play.game->m_vClicked.size(), 1u);
    EXPECT_EQ(CountSound(*play.harness, "order_press"), 1);
    play.harness->showModal();
    play.ClickOn({60, 0});
    EXPECT_EQ(play.Sprite(1).m_nImage, CClickInOrder::kImageNormal) << "under the modal dialog";
    play.harness->closeModal();
    // The same click repeated after the dialog closes shows that the dialog alone held it back.
    play.ClickOn({60, 0});
    EXPECT_EQ(play.Sprite(1).m_nImage, CClickInOrder::kImageSelected);
}

TEST_F(ClickGroupsInOrderTest, EverySpriteIsDrawnWithItsShownImage) {
    ASSERT_TRUE(Make());
    play.ClickOn({0, 0});
    play.harness->move(100, 700);
    play.harness->frames(2);
    EXPECT_EQ(play.DrawsOf("order_selected"), 1);
    EXPECT_EQ(play.DrawsOf("order_plain"), 2);
    play.Sprite(1).visible = false;
    play.harness->frame();
    EXPECT_EQ(play.DrawsOf("order_plain"), 2) << "\"visible\" is not asked";
}

TEST_F(ClickGroupsInOrderTest, TheStateGivesEachSpritesImageAndWhetherItIsInTheGroupInProgress) {
    ASSERT_TRUE(Make());
    play.ClickOn({0, 0});
    play.harness->move(100, 700);
    play.harness->frame();
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(set_i_test::Raw(*text), set_i_test::VectorsText({{3, 1}, {1, 0}, {1, 0}}));
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CClickInOrder*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    // The helpers work through play.game, so it has to point at the restored game before they are
    // used again.
    play.game = restored;
    EXPECT_EQ(play.Sprite(0).m_nImage, CClickInOrder::kImageSelected);
    ASSERT_EQ(restored->m_vClicked.size(), 1u);
    // The list holds pointers to sprite records, so a restore has to rebuild it from the restored
    // game's own sprites; the address is compared, not the contents.
    EXPECT_EQ(restored->m_vClicked[0], &play.Sprite(0));
    EXPECT_EQ(play.harness->save(), saved);
    // The group goes on after the restore: the second 11, then 12, wins.
    play.ClickOn({60, 0});
    play.ClickOn({120, 0});
    play.harness->frame();
    EXPECT_TRUE(play.Completed());
    EXPECT_FALSE(restored->LoadState("garbage"));
    EXPECT_FALSE(restored->LoadState(nullptr));
}

TEST_F(ClickGroupsInOrderTest, TheResetUnselectsEveryPieceAndEmptiesTheGroup) {
    ASSERT_TRUE(Make());
    play.ClickOn({0, 0});
    play.harness->move(100, 700);
    // No frame runs after this call, so the values checked below come from Reset() itself.
    play.game->Reset();
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(play.game->m_vClicked.empty());
    EXPECT_EQ(play.game->m_nGameState, CClickInOrder::kPlaying);
}

}  // namespace
