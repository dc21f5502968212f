// The right ingredient (22) on the harness: a drop outside the vessel, right drops in a row that
// win and a wrong one that starts the count again, the answer's effect and its time restarted by a
// second answer, the resting steam started once while it works, the list without sprites, the
// wanted icon and the carried picture, the reset and the saved text.
#include <gtest/gtest.h>

#include <string>

#include "core/MediaServices.h"
#include "minigames/set_l/AddsCorrect.h"
#include "tests/minigames/set_l/SetLTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

constexpr int kAddsCorrectType = 22;
// Field points, not screen points: Press adds the field origin. Entry i of kAddsIngredient lies on
// sprite i, so the array can be indexed with m_nTarget; sprites moved in the fixture need the same
// move here.
const engVector kAddsVessel{100, 50};
const engVector kAddsOutside{100, 350};
const engVector kAddsIngredient[] = {{100, 200}, {200, 200}};

}  // namespace

class AddsCorrectTest : public SetLGameTest<CAddsCorrect> {
protected:
    // The wanted ingredient (or the other one) carried to the point and dropped.
    void Drop(bool wanted, const engVector& at) {
        // The target is read at each call, so drops in a row stay right or wrong as asked even if
        // the game wants another ingredient by then. With two sprites, 1 - m_nTarget gives the
        // other one: target 0 gives 1, target 1 gives 0. The target must be 0 or 1, so this can't
        // be used without sprites.
        const int index = wanted ? game->m_nTarget : 1 - game->m_nTarget;
        Click(kAddsIngredient[index]);
        // The second click is what ends the carrying; its press frame already gives the answer,
        // and the release frame then runs before the caller checks anything.
        Click(at);
    }
};

TEST_F(AddsCorrectTest, ADropOutsideTheVesselEndsTheCarryingWithoutAnAnswer) {
    ASSERT_TRUE(Make(kAddsCorrectType, set_l_fixture::IngredientDescription()));
    // One right drop first, so that the count stands at 1. An outside drop taken as right would
    // make it 2 and one taken as wrong would make it 0, so the unchanged 1 rules out both.
    Drop(true, kAddsVessel);
    ASSERT_EQ(game->m_nCorrect, 1);
    Click(kAddsIngredient[game->m_nTarget]);
    EXPECT_EQ(game->m_nClickState, CAddsCorrect::kClickCarrying);
    Click(kAddsOutside);
    EXPECT_EQ(game->m_nClickState, CAddsCorrect::kClickIdle);
    EXPECT_EQ(game->m_pNeedSpt, nullptr);
    EXPECT_EQ(game->m_nCorrect, 1) << "the count stays";
    EXPECT_EQ(Count("setl_right"), 1);
    EXPECT_EQ(Count("setl_wrong"), 0);
}

TEST_F(AddsCorrectTest, AClickOnAnotherIngredientWhileCarryingTakesItInOneClick) {
    ASSERT_TRUE(Make(kAddsCorrectType, set_l_fixture::IngredientDescription()));
    Click(kAddsIngredient[0]);
    ASSERT_EQ(game->m_pNeedSpt, &Piece(0));
    Click(kAddsIngredient[1]);
    EXPECT_EQ(game->m_nClickState, CAddsCorrect::kClickCarrying);
    EXPECT_EQ(game->m_pNeedSpt, &Piece(1)) << "the press that ends the carrying picks the other up";
    EXPECT_EQ(Count("setl_right") + Count("setl_wrong"), 0) << "no answer off the vessel";
}

TEST_F(AddsCorrectTest, ThreeRightDropsInARowWinAndAWrongOneStartsTheCountAgain) {
    TWordsDesc description = set_l_fixture::IngredientDescription();
    description.max_count = 3;
    ASSERT_TRUE(Make(kAddsCorrectType, description));
    Drop(true, kAddsVessel);
    Drop(true, kAddsVessel);
    EXPECT_EQ(game->m_nCorrect, 2);
    Drop(false, kAddsVessel);
    EXPECT_EQ(game->m_nCorrect, 0) << "a wrong drop after two right ones";
    EXPECT_EQ(Count("setl_wrong"), 1);
    EXPECT_FALSE(game->completeFlag);
    Drop(true, kAddsVessel);
    Drop(true, kAddsVessel);
    EXPECT_FALSE(game->completeFlag) << "two of three";
    // The last drop is taken apart instead of using Drop, so that the count and the flag are
    // checked in the frame of the press, before the button is up.
    Click(kAddsIngredient[game->m_nTarget]);
    Press(kAddsVessel, true);
    EXPECT_EQ(game->m_nCorrect, 3);
    EXPECT_TRUE(game->completeFlag);
    Press(kAddsVessel, false);
    // The sounds count answers, not the current run: two right drops before the wrong one, two
    // after it and the winning one give 2 + 2 + 1 = 5.
    EXPECT_EQ(Count("setl_right"), 5);
    // Must come last: the game goes with its window, so m_nCorrect or the flag may not be read
    // after this.
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(AddsCorrectTest, ASecondAnswerSwitchesTheEffectAndRestartsItsTime) {
    ASSERT_TRUE(Make(kAddsCorrectType, set_l_fixture::IngredientDescription()));
    // A wrong answer first and a right one later: both give kEffectRunning, so only the remaining
    // time can show that the second answer began anew.
    Drop(false, kAddsVessel);
    EXPECT_EQ(game->m_nEffectState, CAddsCorrect::kEffectRunning);
    harness->frames(20);
    const float left = game->m_fEffectTime;
    EXPECT_LT(left, 1.0f - 0.3f) << "about a third of a second has run";
    EXPECT_GT(left, 0.0f);
    Drop(true, kAddsVessel);
    EXPECT_EQ(game->m_nEffectState, CAddsCorrect::kEffectRunning);
    // Without a restart the time would still be under the 0.7 checked above. The margin of 0.1
    // covers the release frame that Drop plays after the answer.
    EXPECT_GT(game->m_fEffectTime, 1.0f - 0.1f) << "\"steam_time\" starts again";
    // After "steam_time" the resting steam comes back.
    harness->frames(70);
    // At the rate of 20 frames to a third of a second, 70 frames are about 1.17 seconds, more than
    // the whole effect time of 1.
    EXPECT_EQ(game->m_nEffectState, CAddsCorrect::kEffectRest);
}

TEST_F(AddsCorrectTest, TheRestingSteamStartsOnceAndGoesOnWhileItWorks) {
    ASSERT_TRUE(Make(kAddsCorrectType, set_l_fixture::IngredientDescription()));
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_TRUE(particles);
    const int steam = game->m_aEmitters[1];
    ASSERT_GE(steam, 0);
    // Taken after the gate frames, so that starts made at set-up don't count; only the difference
    // matters.
    const int starts = particles->starts[steam];
    harness->frames(30);
    EXPECT_EQ(game->m_nEffectState, CAddsCorrect::kEffectRest);
    EXPECT_TRUE(particles->IsWorking(steam));
    EXPECT_EQ(particles->starts[steam], starts) << "not started again in every frame of effect state 0";
    particles->Finish(steam);
    harness->frame();
    EXPECT_EQ(particles->starts[steam], starts + 1) << "started again once it has stopped";
}

TEST_F(AddsCorrectTest, WithoutSpritesNothingIsWantedAndOneLineSaysSo) {
    TWordsDesc description = set_l_fixture::IngredientDescription();
    description.Sprites_Desc_States.clear();
    ASSERT_TRUE(Make(kAddsCorrectType, description));
    EXPECT_EQ(game->m_nTarget, -1);
    // Called directly to show that choosing again from an empty list leaves -1 and, by the log
    // count below, adds no second line.
    game->RestartCount();
    EXPECT_EQ(game->m_nTarget, -1);
    EXPECT_FALSE(game->IsTarget(nullptr));
    Click(kAddsVessel);
    harness->frames(2);
    EXPECT_EQ(game->m_nCorrect, 0);
    int lines = 0;
    for (const std::string& line : harness->log()) lines += line.find("no ingredient is wanted") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AddsCorrectTest, TheWantedIconAndTheCarriedPictureAreDrawn) {
    ASSERT_TRUE(Make(kAddsCorrectType, set_l_fixture::IngredientDescription()));
    const int wanted = game->m_nTarget;
    ASSERT_GE(wanted, 0);
    harness->frame();
    const engVector iconAt = Piece(wanted).icon_position;
    EXPECT_TRUE(DrawnNear(Piece(wanted).m_pIconSprite, iconAt));
    EXPECT_FALSE(DrawnNear(Piece(1 - wanted).m_pIconSprite, Piece(1 - wanted).icon_position)) << "only the wanted one";
    // Sprite 0 is taken whether it is the wanted one or not, as the carried picture doesn't depend
    // on the target.
    Click(kAddsIngredient[0]);
    const engVector pointer{250, 300};
    // The button stays up: this only moves the pointer, and a press here would end the carrying.
    Press(pointer, false);
    EXPECT_TRUE(DrawnNear(Piece(0).m_pDropSprite, pointer)) << "the carried picture at the pointer";
    Click(kAddsOutside);
    EXPECT_TRUE(DrawnAt(Piece(0).m_pDropSprite).empty());
}

TEST_F(AddsCorrectTest, TheResetPutsTheSpritesBackAndTheGameSavesTheEmptyState) {
    ASSERT_TRUE(Make(kAddsCorrectType, set_l_fixture::IngredientDescription()));
    const MiniGameTexts start = harness->save();
    Drop(true, kAddsVessel);
    // Leaves an ingredient in hand, so that the reset has a carrying to end.
    Click(kAddsIngredient[0]);
    harness->reset();
    EXPECT_EQ(game->m_nClickState, CAddsCorrect::kClickIdle);
    EXPECT_EQ(game->m_pNeedSpt, nullptr);
    EXPECT_EQ(game->m_nCorrect, 1) << "the reset keeps the count";
    // Equal to the text saved before play although the count is now 1, so the count is not part of
    // it.
    EXPECT_EQ(harness->save().texts[0], start.texts[0]);
    EXPECT_FALSE(game->LoadState(start.texts[0].c_str()));
}
