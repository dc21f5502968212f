// The instruction display (260) on the harness: the pointer lights a sprite and the one it leaves
// shows image 1 again, a sprite showing image 3 or 4 keeps it; clicks change nothing and nothing
// solves it; the skip closes it; the empty state text and a refused restore.
#include <string>

#include "minigames/set_f/MoveOnInstruction.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kDisplayType = 260;
using DisplayTest = SetFTest<CMoveOnInstruction>;

TEST_F(DisplayTest, ThePointerLightsAndLeavesAndLooksThreeAndFourStay) {
    ASSERT_TRUE(Make(kDisplayType, set_f_fixture::DisplayDescription()));
    const engVector first = set_f_fixture::OnScreen({0, 0});
    harness->move(first.x, first.y);
    harness->frame();
    EXPECT_EQ(Sprite(0).m_nImage, CMoveOnInstruction::kImageHover);
    EXPECT_TRUE(DrawnAt(Sprite(0), 2, {0, 0}));
    game->SetSpriteImage(&Sprite(1), 3);
    game->SetSpriteImage(&Sprite(2), 4);
    for (float x : {40.0f, 80.0f}) {
        const engVector at = set_f_fixture::OnScreen({x, 0});
        harness->move(at.x, at.y);
        harness->frame();
    }
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(Sprite(0).m_nImage, CMoveOnInstruction::kImageNormal);
    EXPECT_EQ(Sprite(1).m_nImage, 3);
    EXPECT_EQ(Sprite(2).m_nImage, 4);
}

TEST_F(DisplayTest, ClicksChangeNothingAndOnlyTheSkipEndsIt) {
    ASSERT_TRUE(Make(kDisplayType, set_f_fixture::DisplayDescription()));
    const MiniGameTexts before = harness->save();
    for (float x : {0.0f, 40.0f, 80.0f}) Click({x, 0});
    harness->frames(60);
    EXPECT_FALSE(Completed());
    EXPECT_EQ(harness->save(), before);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    game->Reset();
    EXPECT_EQ(game->m_nPhase, CMoveOnInstruction::kPhasePlay);
    EXPECT_TRUE(game->Skip());
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
