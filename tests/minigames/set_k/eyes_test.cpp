// Eyes that open and close one another (58) on the harness: the companions react one update after
// the press, the lists' edge cases, the 300 ms rest, the flag, the state text, the reset and the
// drawing.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/set_k/GameEyes.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::EyeAt;
constexpr int kEyesType = 58;
// A frame lasts about 16.7 ms, so 25 frames take about 417 ms.
constexpr int kEyesRestFrames = 25;  // past the 300 ms rest

class GameEyesTest : public SetKGameTest<CGameEyes> {
protected:
    // The Reset after Make closes every eye, so each test starts from images 1, 1, 1 in kWaiting.
    // A failed Make gives null before game is touched, which stops the test at its ASSERT_TRUE.
    CGameEyes* MakeEyes(const set_k_fixture::Edit& edit = {}) {
        if (!Make(kEyesType, set_k_fixture::EyesFixture(edit))) return nullptr;
        game->Reset();
        return game;
    }
    // The images in list order, 1 for a closed eye and 2 for an open one, so that one comparison
    // covers the pressed eye and its companions.
    std::vector<int> Images() {
        std::vector<int> images;
        for (const TSpriteStates& eye : game->words.Sprites_Desc_States) images.push_back(eye.m_nImage);
        return images;
    }
    // The press frame alone: the companions react in the frame after it.
    void Press(int eye) { PressFrame(*harness, set_k_fixture::OnScreen(EyeAt(eye)).x, set_k_fixture::OnScreen(EyeAt(eye)).y); }
};

TEST_F(GameEyesTest, APressOpensTheEyeAndTheNextUpdateOpensAndClosesItsCompanions) {
    ASSERT_TRUE(MakeEyes());
    // Eye 2 is opened by hand because pressing eye 0 closes it; left closed, it would show no
    // change.
    game->SetSpriteImage(&Sprite(2), CGameEyes::kImageOpen);
    Press(0);
    EXPECT_EQ(Images(), (std::vector<int>{2, 1, 2})) << "the pressed eye opens at once";
    EXPECT_EQ(game->m_nState, CGameEyes::kReacting);
    harness->frame();
    EXPECT_EQ(Images(), (std::vector<int>{2, 2, 1})) << "eye 1 opens, eye 2 closes";
    EXPECT_EQ(game->m_nState, CGameEyes::kWaiting);
    EXPECT_EQ(State(), "<Serialize><int_array size=\"3\"><param>2</param><param>2</param><param>1</param></int_array></Serialize>");
    // Eye 2 is closed at this point, so it would take a press; only the rest can refuse it.
    Press(2);
    EXPECT_EQ(Sprite(2).m_nImage, CGameEyes::kImageClosed) << "no press for 300 ms";
    harness->frames(kEyesRestFrames);
    // The rest is over now, so this refusal comes from eye 1 being open already and not from the
    // time.
    Press(1);
    EXPECT_EQ(game->m_nState, CGameEyes::kWaiting) << "an open eye takes no press";
}

TEST_F(GameEyesTest, TheListsReadEveryPieceAndSkipIndexesOutsideTheList) {
    struct Case {
        const char* neighbors;
        const char* drops;
        std::vector<int> after;  // eye 0 pressed, eyes 1 and 2 closed before
    };
    // Each row replaces both lists of eye 0 and gives the images one frame after its press. An eye
    // in both lists ends on 2, so "neighbors" wins over "drop_spt". In the fourth row -1 lies
    // below the list, 3 is one past its last eye, and the long number does not fit a 32-bit int;
    // none of them may reach an eye.
    const Case cases[] = {
        {"1", "0", {1, 2, 1}},          // an eye that lists itself closes again
        {"2|", "", {2, 1, 2}},          // the empty piece after the last "|" opens eye 0
        {"1", "1", {2, 2, 1}},          // listed in both: it ends open
        {"-1|3|99999999999", "", {2, 1, 1}},  // out of range both ways: skipped
        {"", "", {2, 1, 1}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MakeEyes([&](TWordsDesc& d) {
            d.Sprites_Desc_States[0].neighbors = c.neighbors;
            d.Sprites_Desc_States[0].drop_spt = c.drops;
        }));
        Press(0);
        harness->frame();
        EXPECT_EQ(Images(), c.after) << c.neighbors << " / " << c.drops;
    }
    // Two bars make three pieces: "3" reads as 3, while "x" and the empty last piece read as 0. An
    // empty text has no pieces at all, so it does not yield a 0.
    EXPECT_EQ(CGameEyes::ReadIndexList("3|x|"), (std::vector<int>{3, 0, 0}));
    EXPECT_TRUE(CGameEyes::ReadIndexList("").empty());
}

TEST_F(GameEyesTest, TheLastEyeSolvesTheGameAndTheFlagFollowsAtTheNextUpdatePastTheRest) {
    ASSERT_TRUE(MakeEyes());
    // Eye 0 opens itself and eye 1 and leaves eye 2 closed, so the images are 2, 2, 1 and eye 2 is
    // the last one to open.
    Click(EyeAt(0));
    harness->frames(kEyesRestFrames);
    Press(2);
    harness->frame();
    EXPECT_EQ(game->m_nState, CGameEyes::kSolved) << "the update after the press";
    EXPECT_FALSE(game->completeFlag);
    // These 17 frames take about 283 ms, which stays inside the rest; the 8 that follow run past
    // it and let the update set the flag.
    harness->frames(kEyesRestFrames - 8);
    EXPECT_FALSE(game->completeFlag) << "inside the 300 ms rest nothing runs";
    harness->frames(8);
    EXPECT_TRUE(!harness->game() || game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

TEST_F(GameEyesTest, AWrongEyeLeavesTheGameOpen) {
    ASSERT_TRUE(MakeEyes());
    // The same two presses as in the solution, in the other order: eye 2 opens first, and then eye
    // 0 closes it as its companion.
    Click(EyeAt(2));
    harness->frames(kEyesRestFrames);
    Click(EyeAt(0));
    harness->frames(kEyesRestFrames);
    EXPECT_EQ(Images(), (std::vector<int>{2, 2, 1})) << "eye 0 closed eye 2 again";
    EXPECT_EQ(FramesUntilClosed(*harness, 60), -1);
}

TEST_F(GameEyesTest, TheStateRestoresTheImagesAndTheResetClosesEveryEye) {
    ASSERT_TRUE(MakeEyes());
    Click(EyeAt(0));
    harness->frames(kEyesRestFrames);
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Images(), (std::vector<int>{2, 2, 1}));
    EXPECT_FALSE(game->LoadState(nullptr));
    // Moved by hand, since no press moves an eye and the reset would otherwise have no place to
    // put back.
    Sprite(1).position = {5, 5};
    game->Reset();
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Sprite(1).position, EyeAt(1)) << "back at its start";
    EXPECT_EQ(game->m_nState, CGameEyes::kWaiting);
}

TEST_F(GameEyesTest, EyesDrawAtTheirScaleWhatEverVisibleSays) {
    ASSERT_TRUE(MakeEyes([](TWordsDesc& d) { d.Sprites_Desc_States[1].visible = false; }));
    Sprite(1).m_fScale = 2.0f;
    harness->frame();
    // The quad is 64 by 64, twice the 32 of eye 0 below, and it is drawn although the description
    // hides eye 1.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 360, 200, 424, 264)) << "eye 1 at scale 2";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300, 200, 332, 232));
}

}  // namespace
