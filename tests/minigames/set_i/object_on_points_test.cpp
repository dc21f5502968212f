// The object put on points that switch pictures (135) on the harness: taking the object lights the
// free targets, the target under the pointer shows its hover look, a target's action switches the
// picture and wins, another does not; clicks act on the release; a target click with nothing taken
// still tests the win; the object's own target is not lit but repeats its action; the last action
// entry wins; a group the picture lacks changes nothing; the object drawn on top; the state, its
// golden text and its restore; reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "minigames/set_i/ObjectOnPoints.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPlacingFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using ObjectPointsLayout = set_i_fixture::object_points::Layout;
constexpr int kObjectPointsType = 135;
const engVector kObjectAt{0, 0}, kTargetA{100, 0}, kTargetB{200, 0};

class ObjectOnPointsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CPutSpriteInPoint* Make(const ObjectPointsLayout& layout = {}) {
        return play.Make(kObjectPointsType, set_i_fixture::object_points::Fixture(layout));
    }
    // A release of the left button over the field point, on the game alone.
    void Release(const engVector& at) { play.StepWithButton(at, false); }
    TSpriteStates& Object() { return play.Sprite(0); }
    TSpriteStates& A() { return play.Sprite(1); }
    TSpriteStates& B() { return play.Sprite(2); }
    TSpriteStates& Picture() { return play.Sprite(3); }
    set_i_test::SetIGame<CPutSpriteInPoint> play;
};

TEST_F(ObjectOnPointsTest, TheObjectTakenAndPutOnATargetSwitchesThePictureAndTheWantedGroupWins) {
    ASSERT_TRUE(Make());
    play.StepWithButton(kObjectAt, true);
    EXPECT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kWaiting) << "a press alone does not take";
    Release(kObjectAt);
    ASSERT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kTaken);
    EXPECT_EQ(Object().m_nImage, CPutSpriteInPoint::kImageTaken);
    EXPECT_EQ(A().m_nImage, CPutSpriteInPoint::kImageFree);
    EXPECT_EQ(B().m_nImage, CPutSpriteInPoint::kImageFree);
    EXPECT_EQ(CountSound(*play.harness, "obj_take"), 1);
    // Over target A it shows its hover look; leaving it, A is free again.
    play.StepWithButton(kTargetA, true);
    EXPECT_EQ(A().m_nImage, CPutSpriteInPoint::kImageLit);
    EXPECT_EQ(play.game->m_pLitTarget, &A());
    play.harness->move(100, 700);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(A().m_nImage, CPutSpriteInPoint::kImageFree);
    Release(kTargetA);
    EXPECT_EQ(Object().position, kTargetA);
    EXPECT_EQ(Picture().paint, 2);
    EXPECT_EQ(CountSound(*play.harness, "hook_press"), 1);
    EXPECT_EQ(A().m_nImage, CPutSpriteInPoint::kImageLit - 3) << "the targets go dark";
    EXPECT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kPlaced);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kSolved);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(play.DrawsOf("pic_lit"), 1);

    // Target B darkens the picture: not solved.
    ASSERT_TRUE(Make());
    Release(kObjectAt);
    Release(kTargetB);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(Picture().paint, 3);
    EXPECT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kWaiting);
    EXPECT_FALSE(play.game->GetIsComplete());
    // A click on the taken object puts it down where it is (away from the targets, which the pick
    // prefers while it is taken).
    ASSERT_TRUE(Make());
    Release(kObjectAt);
    Release(kObjectAt);
    EXPECT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kWaiting);
    EXPECT_EQ(CountSound(*play.harness, "obj_down"), 1);
    EXPECT_EQ(A().m_nImage, CPutSpriteInPoint::kImageNormal);
}

TEST_F(ObjectOnPointsTest, TheTargetUnderTheObjectIsNotLitButAClickOnItRepeatsItsAction) {
    ASSERT_TRUE(Make());
    Release(kObjectAt);
    Release(kTargetA);
    play.game->Update(MiniGameHarness::kFrame);
    play.game->m_nGameState = CPutSpriteInPoint::kWaiting;
    Picture().paint = 3;
    Release(kTargetA);  // the object lies there: it is taken again
    ASSERT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kTaken);
    EXPECT_NE(A().m_nImage, CPutSpriteInPoint::kImageFree) << "the object's own target stays as it is";
    EXPECT_EQ(B().m_nImage, CPutSpriteInPoint::kImageFree);
    // Its place is the object's: the pick finds the target below the object while taken.
    play.StepWithButton(kTargetA, true);
    EXPECT_NE(A().m_nImage, CPutSpriteInPoint::kImageLit) << "no hover look where the object is";
    Release(kTargetA);
    EXPECT_EQ(Picture().paint, 2) << "the action repeats";

    // A target click with nothing taken still goes to the win test.
    ASSERT_TRUE(Make());
    play.game->m_nGameState = CPutSpriteInPoint::kTaken;
    Release(kTargetB);
    EXPECT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kPlaced);
    EXPECT_EQ(Picture().paint, 1) << "no object, no action";
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kWaiting);
}

TEST_F(ObjectOnPointsTest, ATargetActsByItsLastEntryAndAGroupThePictureLacksChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> actions;
        int paint;
        const char* shown;
    };
    const Case cases[] = {
        {"the last of two entries, spaces taken out", {"1|150|3", " 1 | 150 | 2 "}, 2, "pic_lit"},
        {"empty fields are passed over", {"1||150|3"}, 3, "pic_dark"},
        {"a missing group reads as 0", {"1|150"}, 0, "pic_none"},
        {"a group past the picture's images", {"1|150|4"}, 1, "pic_plain"},
        {"another object's action", {"2|150|2"}, 1, "pic_plain"},
        {"a picture that does not exist", {"1|77|2"}, 1, "pic_plain"},
    };
    for (const Case& c : cases) {
        ObjectPointsLayout layout;
        layout.actionsA = c.actions;
        ASSERT_TRUE(Make(layout)) << c.what;
        Release(kObjectAt);
        Release(kTargetA);
        EXPECT_EQ(Picture().paint, c.paint) << c.what;
        play.harness->move(100, 700);
        EXPECT_EQ(play.DrawsOf(c.shown), 1) << c.what;
    }
}

TEST_F(ObjectOnPointsTest, OnATargetOfSpeedZeroTheObjectIsDrawnAfterEveryOtherRecord) {
    ASSERT_TRUE(Make());
    Release(kObjectAt);
    Release(kTargetB);
    ASSERT_TRUE(play.game->m_bObjectOnTop);
    play.harness->move(100, 700);
    play.game->Update(MiniGameHarness::kFrame);
    const std::vector<RecordedDraw> drawn = play.Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().call.handle, play.game->GetResourceSprite("obj_plain")->GetTexture());
    EXPECT_EQ(play.DrawsOf("obj_plain"), 1) << "once, last";
    Release(kTargetB);  // the object on B is taken again
    Release(kTargetA);
    EXPECT_FALSE(play.game->m_bObjectOnTop) << "target A has speed 1";
}

TEST_F(ObjectOnPointsTest, TheStateIsEveryPositionThenEachPicturesGroupAndARestoreShowsIt) {
    ASSERT_TRUE(Make());
    Release(kObjectAt);
    Release(kTargetA);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{100, 0}, {100, 0}, {200, 0}, {0, 100}, {2, 0}}));

    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(Object().position, kTargetA);
    EXPECT_EQ(Picture().paint, 2);
    play.harness->move(100, 700);
    EXPECT_EQ(play.DrawsOf("pic_lit"), 1);
    EXPECT_FALSE(play.game->m_bObjectOnTop);
    EXPECT_EQ(play.game->SaveState(), text);
    // On target B (speed 0) the restore draws the object on top.
    ASSERT_TRUE(play.game->LoadState(set_i_test::VectorsText({{200, 0}}).c_str()));
    EXPECT_TRUE(play.game->m_bObjectOnTop);
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng"));
    EXPECT_FALSE(play.game->LoadState(nullptr));

    play.game->Reset();
    EXPECT_EQ(Object().position, kObjectAt);
    EXPECT_EQ(Picture().paint, 1);
    EXPECT_EQ(play.game->m_nGameState, CPutSpriteInPoint::kWaiting);
}

}  // namespace
