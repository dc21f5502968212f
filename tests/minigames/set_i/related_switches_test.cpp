// The switches that change related sprites (122) on the harness: the plain form's clamped steps,
// the looks form's states with their hover look, the pattern mode's images passed round, passive
// sprites, the value mode's total and its test only after a click, the uncounted "mutex" 500, the
// drawn total and looks, reset and the state text of image indices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_i/RelatedSwitches.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPictureFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using RelationsLayout = set_i_fixture::relations::Layout;
using RelationsSwitch = set_i_fixture::relations::Switch;
constexpr int kRelationsType = 122;

// Sprites are reached by index from 0 while relations name them by id from 1, so Sprite(1) is the
// target of a relation written {2, steps}.
class RelatedSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CStateRelation* Make(const RelationsLayout& layout = {}) {
        return play.Make(kRelationsType, set_i_fixture::relations::Fixture(layout), 5);
    }
    // Two updates run per press: the first takes the click, the second lets the completion flag
    // follow the solved state. The second does not count as another click; a single Press plays
    // "relation_press" once.
    void Press(const engVector& field) {
        play.StepWithButton(field, true);
        play.game->Update(MiniGameHarness::kFrame);
    }
    std::vector<int> Images(size_t count) {
        std::vector<int> images;
        for (size_t i = 0; i < count; ++i) images.push_back(play.Sprite(i).m_nImage);
        return images;
    }
    set_i_test::SetIGame<CStateRelation> play;
};

TEST_F(RelatedSwitchesTest, ThePlainFormClampsStepsToTheFirstAndLastImage) {
    struct Case {
        int start, steps, after;
    };
    // 4 images: states 1 to 3.
    for (const Case& c : {Case{3, 1, 3}, Case{1, -3, 1}, Case{1, 1, 2}, Case{2, 1, 3}, Case{3, -1, 2}}) {
        RelationsLayout layout;
        // A switch lists its place, its id, 1 if passive, and its relations as {target id, steps}.
        // Here clicking switch 1 moves only switch 2, which is passive. From 3, one step on would
        // be 4 and stays 3; from 1, three back would be -2 and stays 1.
        layout.switches = {{{0, 0}, 1, 0, {{2, static_cast<float>(c.steps)}}}, {{60, 0}, 2, 1, {}}};
        layout.firstState = c.start;
        ASSERT_TRUE(Make(layout));
        Press({0, 0});
        EXPECT_EQ(play.Sprite(1).m_nImage, c.after) << c.start << " + " << c.steps;
    }
}

// With 3 states, 2 + 5 = 7 lies past the last and gives 3 - 1 = 2, neither a clamp to 3 nor a wrap
// round. Below the first state the result is still clamped: 1 - 4 gives 1.
TEST_F(RelatedSwitchesTest, TheLooksFormStepsBrushStatesAndAResultPastTheLastBecomesOneLess) {
    struct Case {
        int brush, steps, after;
    };
    // "paint" 2 and 7 images: 3 states.
    for (const Case& c : {Case{2, 1, 3}, Case{3, 1, 2}, Case{2, 5, 2}, Case{1, -4, 1}}) {
        RelationsLayout layout;
        layout.looks = true;
        layout.paint = 2;
        layout.images = 7;
        layout.switches = {{{0, 0}, 1, 0, {{2, static_cast<float>(c.steps)}}}, {{60, 0}, 2, 1, {}}};
        ASSERT_TRUE(Make(layout));
        TSpriteStates& target = play.Sprite(1);
        target.brush = c.brush;
        // Called directly, without a click, so no pointer or press can alter the look and the step
        // starts from the brush set above.
        play.game->ApplyRelations(&play.Sprite(0));
        EXPECT_EQ(target.brush, c.after) << c.brush << " + " << c.steps;
        // Look 1 of the state: image 1 + (state - 1) x 2.
        EXPECT_EQ(target.m_nImage, 1);
        // The state's picture is found in slot 0: state 3 puts image 1 + 2 x 2 = 5 there, state 2
        // puts image 3.
        EXPECT_EQ(target.m_vImages[0][0], target.m_vImages[0][static_cast<size_t>(1 + (c.after - 1) * 2)]);
    }
}

TEST_F(RelatedSwitchesTest, APassiveSpriteIsNeverClickedButTakesTheHoverLook) {
    RelationsLayout layout;
    layout.looks = true;
    layout.paint = 2;
    layout.images = 7;
    // The passive sprite's relation names itself, so an accepted click would move its brush from 1
    // to 2.
    layout.switches = {{{0, 0}, 1, 1, {{1, 1}}}, {{60, 0}, 2, 0, {}}};
    ASSERT_TRUE(Make(layout));
    Press({0, 0});
    EXPECT_EQ(play.Sprite(0).brush, 1);
    EXPECT_EQ(CountSound(*play.harness, "relation_press"), 0);
    EXPECT_EQ(play.Sprite(0).m_nImage, CStateRelation::kLookHover);
    // Away: look 1 again.
    play.harness->move(100, 700);
    // The look follows the pointer only in an update, so moving away needs this frame before the
    // check.
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.Sprite(0).m_nImage, CStateRelation::kLookNormal);
}

TEST_F(RelatedSwitchesTest, ThePatternModePassesImagesForwardOrBackAndWinsOnTheNeededImages) {
    for (const bool forward : {true, false}) {
        RelationsLayout layout;
        layout.pattern = true;
        layout.switches = {{{0, 0}, 1, 1, {}, 1, 3}, {{60, 0}, 2, 1, {}, 1, 1}, {{120, 0}, 3, 1, {}, 1, 2},
                           {{180, 0}, 4, 0, {{1, 0}, {2, 0}, {3, 0}}, 1, 1}};
        layout.switches[3].forward = forward;
        ASSERT_TRUE(Make(layout));
        // Three different images make the direction visible. Forward, each sprite takes the image
        // of the one listed before it and the first takes the last's: 1, 2, 3 becomes 3, 1, 2.
        // Back, each takes the next one's: 2, 3, 1.
        for (int i = 0; i < 3; ++i) play.game->SetSpriteImage(&play.Sprite(static_cast<size_t>(i)), i + 1);
        Press({180, 0});
        EXPECT_EQ(Images(3), forward ? std::vector<int>({3, 1, 2}) : std::vector<int>({2, 3, 1}));
        // Forward gives the needed 3, 1, 2 (the button itself shows its needed 1): won, the flag the
        // frame after.
        EXPECT_EQ(play.game->m_nGameState, forward ? CStateRelation::kSolved : CStateRelation::kPlaying);
        EXPECT_EQ(play.game->GetIsComplete(), forward);
    }
}

TEST_F(RelatedSwitchesTest, TheValueModeTestsOnlyAfterAClickAndCountsMutex500WhichThePatternSkips) {
    RelationsLayout zero;
    zero.target = 0;
    ASSERT_TRUE(Make(zero));
    // The total already equals the target here, yet frames alone must not win.
    play.harness->frames(20);
    EXPECT_EQ(play.game->m_nGameState, CStateRelation::kPlaying) << "total 0 from the start";
    // A relation that moves nothing still runs the test.
    play.game->words.Sprites_Desc_States[0].Points = {{9, 1}};
    Press({0, 0});
    EXPECT_EQ(play.game->m_nGameState, CStateRelation::kSolved);

    RelationsLayout counted;
    // The fifth value, 3, is what sprite 500 adds for its one step on; switch 1 does not move and
    // adds nothing.
    counted.switches = {{{0, 0}, 1, 0, {{500, 1}}}, {{60, 0}, 500, 1, {}, 3}};
    counted.target = 3;
    ASSERT_TRUE(Make(counted));
    Press({0, 0});
    EXPECT_EQ(play.game->m_nValue, 3);
    EXPECT_EQ(play.game->m_nGameState, CStateRelation::kSolved);

    RelationsLayout pattern;
    pattern.pattern = true;
    // In pattern mode the last value is the needed image. Switch 1 already shows its 1, so the
    // click wins only if 500 is left out of the test.
    pattern.switches = {{{0, 0}, 1, 0, {}, 1, 1}, {{60, 0}, 500, 1, {}, 1, 3}};
    ASSERT_TRUE(Make(pattern));
    Press({0, 0});
    EXPECT_EQ(play.game->m_nGameState, CStateRelation::kSolved) << "500 shows 1, not its 3";
}

TEST_F(RelatedSwitchesTest, TheSolvingClickWinsTheWrongOneDoesNotAndTheTotalIsDrawn) {
    ASSERT_TRUE(Make());
    Press({60, 0});
    EXPECT_EQ(play.game->m_nValue, 3);
    EXPECT_EQ(play.game->m_nGameState, CStateRelation::kPlaying);
    EXPECT_EQ(CountSound(*play.harness, "relation_press"), 1);
    EXPECT_EQ(play.DrawsOf("relation_state_2"), 2);
    // The total's digit: one more draw than the switches and the board.
    ASSERT_NE(play.game->m_pValueFont, nullptr);
    const size_t withTotal = play.Drawn().size();
    // Without the font the total is not drawn. It is 3, a single digit, so exactly one draw
    // disappears.
    play.game->m_pValueFont = nullptr;
    EXPECT_EQ(play.Drawn().size() + 1, withTotal);

    // A fresh game, so the second click counts from total 0 and not from the 3 above.
    ASSERT_TRUE(Make());
    Press({0, 0});
    EXPECT_EQ(play.game->m_nValue, 2);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(RelatedSwitchesTest, SpritesAreDrawnUnrotatedWhateverTurnTheirDataGives) {
    ASSERT_TRUE(Make());
    play.harness->frame();
    const std::vector<engVector> upright = SpriteQuadExtents(*play.harness, play.game->GetResourceSprite("relation_board"));
    ASSERT_EQ(upright.size(), 1u);
    RelationsLayout turned;
    turned.boardRotate = 0.7f;
    ASSERT_TRUE(Make(turned));
    // Without this check the equal extents below would also pass if the angle had never been read.
    ASSERT_NE(play.game->GetSpriteById(900)->m_fAngle, 0.0f) << "the data's turn is read";
    play.harness->frame();
    EXPECT_EQ(SpriteQuadExtents(*play.harness, play.game->GetResourceSprite("relation_board")), upright);
}

TEST_F(RelatedSwitchesTest, TheStateIsTheImageIndicesAndARestoreRecomputesTheTotal) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::IntsText({1, 1, 1, 0}));
    Press({60, 0});
    // The click moved the second and third switches to image 2; the fourth entry stays 0.
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::IntsText({1, 2, 2, 0}));
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CStateRelation*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    // The restore hands back a game object of its own, so the fixture must point to it before
    // sprites are read through play again.
    play.game = restored;
    // The saved text holds only 1, 2, 2, 0 and no total, so the 3 has to be worked out from the
    // images.
    EXPECT_EQ(restored->m_nValue, 3);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    // A refused text leaves the total as it was.
    EXPECT_EQ(restored->m_nValue, 3);

    restored->Reset();
    // Reset returns to the images of the description, not to those of the restored save.
    EXPECT_EQ(Images(3), std::vector<int>({1, 1, 1}));
    EXPECT_EQ(restored->m_nValue, 0);
}

}  // namespace
