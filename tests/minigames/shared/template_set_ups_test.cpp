// The set-up bodies of minigames/shared/TemplateSetUps.h on the probe game: parents relinked by
// "mutex", the set-up that resets and starts the clock, the image set in both look lists, and the
// slide to a move target at a known time and without a speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "minigames/shared/TemplateSetUps.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/shared/TemplateProbe.h"

namespace {

using namespace template_probe;

class TemplateSetUpsTest : public TemplateProbeTest {};

// The order matters, as the tests use these list indices. The second number is the sprite's mutex,
// and parent names a mutex, not an index. The fourth sprite has four images but only two over
// images, so spt_c is image 3 in one list and image 1 in the other.
TWordsDesc SetUpsScene() {
    TSpriteStates parent = SpriteOf(1, 7, {10, 10});
    TSpriteStates child = SpriteOf(2, 8, {5, 0});
    child.parent = 7;
    TSpriteStates orphan = SpriteOf(3, 9, {0, 0});
    orphan.parent = 99;
    TSpriteStates self = SpriteOf(4, 11, {0, 0}, {"spt_a", "spt_a", "spt_b", "spt_c"});
    self.parent = 11;
    self.States_Over = {"spt_a", "spt_c"};
    return DescriptionOf({parent, child, orphan, self});
}

TEST_F(TemplateSetUpsTest, ParentsAreTheFirstSpritesOfTheirMutex) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, SetUpsScene());
    ASSERT_NE(game, nullptr);
    RelinkParentsByMutex(*game);
    const std::vector<TSpriteStates>& sprites = game->words.Sprites_Desc_States;
    EXPECT_EQ(sprites[1].parentIndex, 0);
    EXPECT_EQ(sprites[2].parentIndex, -1) << "no sprite of mutex 99";
    EXPECT_EQ(sprites[3].parentIndex, -1) << "not its own parent";
    EXPECT_EQ(sprites[0].parentIndex, -1) << "no parent given";
}

TEST_F(TemplateSetUpsTest, TheSetUpResetsZeroesTheStateAndStartsTheGate) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, SetUpsScene());
    ASSERT_NE(game, nullptr);
    // A frame of one second leaves the input gate open. If it were closed here, the later check
    // that the set-up closes it would prove nothing.
    harness.frame(1.0f);
    ASSERT_TRUE(game->InputGateOpen());
    game->m_nState = 5;
    const int resets = game->resets;
    EXPECT_TRUE(InitResetAndStartClock(*game, game->GetDescription()->path));
    EXPECT_EQ(game->resets, resets + 1);
    EXPECT_EQ(game->m_nState, 0);
    EXPECT_FALSE(game->InputGateOpen());
    // This path makes the answer false, yet the reset is still done: the count goes up for this
    // call too.
    EXPECT_FALSE(InitResetAndStartClock(*game, "data/none.xml"));
    EXPECT_EQ(game->resets, resets + 2);
}

TEST_F(TemplateSetUpsTest, OneIndexIsSetInBothListsWhereEachHoldsIt) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, SetUpsScene());
    ASSERT_NE(game, nullptr);
    TSpriteStates& sprite = game->words.Sprites_Desc_States[3];
    Sprite* b = game->GetResourceSprite("spt_b");
    Sprite* c = game->GetResourceSprite("spt_c");
    ASSERT_TRUE(b && c);
    SetSpriteAndOverlayImage(*game, &sprite, 1);
    EXPECT_EQ(sprite.m_nImage, 1);
    EXPECT_EQ(sprite.m_vImages[TSpriteStates::kOverList][0], c) << "the over list's image 1";
    // Index 2 exists in both senses only in the states list, where it is spt_b. The over slot
    // keeps spt_c from the call with index 1, so the two calls must stay in this order.
    SetSpriteAndOverlayImage(*game, &sprite, 2);
    EXPECT_EQ(sprite.m_vImages[TSpriteStates::kStatesList][0], b);
    EXPECT_EQ(sprite.m_nImage, 2);
    EXPECT_EQ(sprite.m_vImages[TSpriteStates::kOverList][0], c) << "the over list has no image 2";
    SetSpriteAndOverlayImage(*game, &sprite, 4);
    EXPECT_EQ(sprite.m_nImage, 2) << "beyond both lists: nothing";
    // With no sprite given, the call has only to return.
    SetSpriteAndOverlayImage(*game, nullptr, 1);
}

TEST_F(TemplateSetUpsTest, ASlideStepsAt333UnitsASecondAndEndsAtOnceWithoutASpeed) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, SetUpsScene());
    ASSERT_NE(game, nullptr);
    TSpriteStates& sprite = game->words.Sprites_Desc_States[0];
    sprite.position = {0, 0};
    sprite.m_vTargetPosition = {100, 0};
    const float tenth = 0.1f;
    EXPECT_FALSE(SlideSpriteToTarget(*game, sprite, &tenth));
    EXPECT_NEAR(sprite.position.x, 33.3f, 1e-3f) << "a tenth of a second at speed 1";
    // Speeds below 0.001 count as none: the sprite lands on its target in one call and the answer
    // is true.
    for (float speed : {0.0f, -1.0f, 0.0009f}) {
        sprite.position = {0, 0};
        sprite.speed = speed;
        EXPECT_TRUE(SlideSpriteToTarget(*game, sprite, &tenth)) << speed;
        EXPECT_EQ(sprite.position, (engVector{100, 0})) << speed;
    }
    sprite.position = {0, 0};
    // At this speed the step is 333 * 0.001 * 0.1, about 0.033 units, so the target is still far
    // off and the answer is false.
    sprite.speed = 0.001f;
    EXPECT_FALSE(SlideSpriteToTarget(*game, sprite, &tenth)) << "a thousandth still moves";
    // Three slides without a speed ran on this game, but the log holds a single line for them.
    EXPECT_EQ(CountLines(harness.log(), "no speed for speed"), 1);
}

}  // namespace
