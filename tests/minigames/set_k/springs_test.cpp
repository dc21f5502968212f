// Springs released together (77) on the harness: the swap and its cancel, the release that solves
// and the one that fails and springs back (keeping the swaps), springs already at their target,
// the slot speed with a negative "min_length", a release no spring can end, and the empty state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_k/GameSprings.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

using set_k_fixture::kSpringA;
using set_k_fixture::kSpringB;
using set_k_fixture::kSpringsLever;
using set_k_fixture::kSpringsStretchFrames;
using set_k_fixture::kSpringsSwapFrames;
constexpr int kSpringsType = 77;
// These are places in Sprites_Desc_States, so a record inserted before them in the fixture would
// shift what the tests read and edit.
constexpr int kSpringAIndex = 0, kSpringBIndex = 1, kTop0Index = 2, kTop1Index = 3;

// An index keeps naming the same spring after a swap, because the record stays where it is and its
// position changes. Which slot a spring stands in is read from the order of m_vSprings.
class SpringsTest : public SetKGameTest<CGameSprings> {
protected:
    CGameSprings* MakeSprings(const set_k_fixture::Edit& edit = {}) {
        return Make(kSpringsType, set_k_fixture::SpringsFixture(edit));
    }
    // Two clicks choose the springs, then the wait lets the swap run out, so callers find the game
    // idle and can press the lever straight away.
    void Swap() {
        Click(kSpringA);
        Click(kSpringB);
        harness->frames(kSpringsSwapFrames);
    }
    // m_vSprings and the m_pSwap fields hold pointers to the sprite records, so the tests compare
    // addresses rather than contents.
    TSpriteStates* SpringPtr(int index) { return &Sprite(index); }
};

TEST_F(SpringsTest, SwappedSpringsArriveTogetherAndSolveIt) {
    ASSERT_TRUE(MakeSprings());
    EXPECT_EQ(game->m_vSprings, (std::vector<TSpriteStates*>{SpringPtr(kSpringAIndex), SpringPtr(kSpringBIndex)}));
    Swap();
    EXPECT_EQ(game->m_nState, CGameSprings::kIdle);
    EXPECT_EQ(Sprite(kSpringAIndex).position, kSpringB);
    EXPECT_EQ(Sprite(kSpringBIndex).position, kSpringA);
    EXPECT_EQ(game->m_vSprings, (std::vector<TSpriteStates*>{SpringPtr(kSpringBIndex), SpringPtr(kSpringAIndex)}));
    EXPECT_EQ(CountSound(*harness, "spring_pick"), 3) << "two choices and the swap's end";
    Click(kSpringsLever);
    EXPECT_EQ(CountSound(*harness, "spring_pull"), 1);
    harness->frames(5);
    // The two bounds make sure that the springs are still moving. At the end of the stretch A
    // stands at 1.0 and B at 0.5, so the ratio checked next would hold there whatever their speeds
    // were.
    EXPECT_GT(Sprite(kSpringAIndex).m_fScale, 0.0f);
    EXPECT_LT(Sprite(kSpringAIndex).m_fScale, 1.0f);
    EXPECT_FLOAT_EQ(Sprite(kSpringBIndex).m_fScale * 2.0f, Sprite(kSpringAIndex).m_fScale) << "half the way, half the speed";
    // The tops ride on the springs' ends (32 wide pictures).
    EXPECT_FLOAT_EQ(Sprite(kTop1Index).position.x, 32.0f * Sprite(kSpringAIndex).m_fScale);
    // FramesUntilClosed gives -1 when the game is still open after the given number of frames, so
    // 0 or more means that it closed in time.
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

// Shortening A's way to 0.9 breaks the tie that the swap would give. A moves at twice B's speed,
// so it needs 0.9 / 2 = 0.45 where B needs 0.5 / 1, and the release fails on A's early arrival.
TEST_F(SpringsTest, AFailedReleaseSpringsBackAfterThePauseAndKeepsTheSwappedOrder) {
    ASSERT_TRUE(MakeSprings([](TWordsDesc& d) { d.Sprites_Desc_States[kSpringAIndex].max_height = 0.9f; }));
    Swap();
    Click(kSpringsLever);
    harness->frames(10);
    EXPECT_EQ(game->m_nState, CGameSprings::kFailurePause) << "A arrived first";
    EXPECT_FALSE(game->completeFlag);
    // These frames have to cover the rest of the pause and the way back to idle.
    harness->frames(8);
    EXPECT_EQ(game->m_nState, CGameSprings::kIdle);
    EXPECT_FLOAT_EQ(Sprite(kSpringAIndex).m_fScale, 0.0f) << "back to min_height";
    EXPECT_FLOAT_EQ(Sprite(kSpringBIndex).m_fScale, 0.0f);
    EXPECT_EQ(game->m_vSprings, (std::vector<TSpriteStates*>{SpringPtr(kSpringBIndex), SpringPtr(kSpringAIndex)}));
    EXPECT_EQ(FramesUntilClosed(*harness, 30), -1);
}

TEST_F(SpringsTest, AReleaseAsDealtFailsAndTheSameSpringTwiceCancelsTheChoice) {
    ASSERT_TRUE(MakeSprings());
    Click(kSpringA);
    EXPECT_EQ(game->m_pSwap1, SpringPtr(kSpringAIndex));
    // A second click on the chosen spring drops the choice instead of starting a swap of the
    // spring with itself, so both pointers must be null afterwards.
    Click(kSpringA);
    EXPECT_EQ(game->m_pSwap1, nullptr);
    EXPECT_EQ(game->m_pSwap2, nullptr);
    EXPECT_EQ(game->m_nState, CGameSprings::kIdle);
    Click(kSpringsLever);
    EXPECT_EQ(FramesUntilClosed(*harness, kSpringsStretchFrames), -1) << "B outruns A";
    // The unchanged place shows that the cancelled choice left no swap behind that could run
    // later.
    EXPECT_EQ(Sprite(kSpringAIndex).position, kSpringA);
}

TEST_F(SpringsTest, TheTopsEffectsAreDrawnAtTheGameAlpha) {
    // The fixture is built by hand here because the emitter has to be registered in it as well,
    // which an edit of the description can't do.
    MiniGameFixture f = set_k_fixture::SpringsFixture([](TWordsDesc& d) {
        d.Sprites_Desc_States[kSpringAIndex].max_height = 0.9f;
        for (int top : {kTop0Index, kTop1Index}) d.Sprites_Desc_States[top].particle_fx_highlight = "springs_fail";
    });
    f.emitters = {"springs_fail"};
    ASSERT_TRUE(Make(kSpringsType, f));
    Swap();
    Click(kSpringsLever);
    harness->frames(10);
    ASSERT_EQ(game->m_nState, CGameSprings::kFailurePause);
    // The emitter number becomes the key into the fake's caps below, so a negative one, meaning
    // that no effect was started, has to stop the test here.
    const int emitter = Sprite(kTop0Index).particleFxHighlightEmitter;
    ASSERT_GE(emitter, 0);
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_TRUE(particles);
    const int alphaWas = game->GetGameAlpha();
    game->SetGameAlpha(96);
    // Render is called directly, with no frame in between, so the game is still in the failure
    // pause when it draws at alpha 96.
    game->Render();
    ASSERT_TRUE(particles->caps.count(emitter)) << "the failure effect fades with the window";
    EXPECT_EQ(particles->caps[emitter], 96);
    game->SetGameAlpha(alphaWas);
}

TEST_F(SpringsTest, SpringsAlreadyAtTheirTargetArriveInTheFirstStretchingFrame) {
    ASSERT_TRUE(MakeSprings([](TWordsDesc& d) {
        for (int i : {kSpringAIndex, kSpringBIndex}) d.Sprites_Desc_States[i].min_height = d.Sprites_Desc_States[i].max_height;
    }));
    Click(kSpringsLever);
    // Click runs frames of its own, so the game may already be past the examined state when it
    // returns. Either outcome shows that no stretching was needed.
    EXPECT_TRUE(game->m_nState == CGameSprings::kExamined || game->completeFlag) << "arrived at once";
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

// A spring's min_length of 0 reads as 1, and the top's value is then added with its sign: 0 and
// -0.5 give 1 - 0.5 = 0.5. Negative results are not clamped, so -5 and -7 give -12.
TEST_F(SpringsTest, TheSlotSpeedIsTheSpringsMinLengthOr1PlusItsTops) {
    ASSERT_TRUE(MakeSprings());
    struct Case {
        float spring, top;
        float speed;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{-5, 0, -5}, Case{-5, -7, -12}, Case{3, -7, -4}, Case{3, 2, 5},
                          Case{0, -0.5f, 0.5f}}) {
        // No swap has been made, so slot 1 still holds spring B under top 1. SlotSpeed reads both
        // records when it is called, so the fields can be changed on the running game.
        Sprite(kSpringBIndex).min_length = c.spring;
        Sprite(kTop1Index).min_length = c.top;
        EXPECT_FLOAT_EQ(game->SlotSpeed(1), c.speed) << c.spring << ", " << c.top;
    }
}

// The arrival times match because 0.5 / 900 equals 1.0 / 1800, so the release solves without a
// swap.
TEST_F(SpringsTest, ATopWithANegativeMinLengthSlowsItsSpringSoTheDealtReleaseSolves) {
    // Spring B (to 0.5) at 1800 - 900 arrives with spring A (to 1.0) at 1800.
    ASSERT_TRUE(MakeSprings([](TWordsDesc& d) { d.Sprites_Desc_States[kTop1Index].min_length = -900; }));
    Click(kSpringsLever);
    harness->frames(kSpringsStretchFrames);
    // A solved game may have closed by now, leaving harness->game() null, so that is tested before
    // the game is read.
    EXPECT_TRUE(!harness->game() || game->completeFlag) << "arrived together";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

// Each slot comes to -2 + -2 = -4, so no spring could ever reach its target. The release has to
// end by failing, or the game would stay in the stretch.
TEST_F(SpringsTest, AReleaseWithoutASpringOfSpeedAbove0FailsAndSpringsBack) {
    ASSERT_TRUE(MakeSprings([](TWordsDesc& d) {
        for (int i : {kSpringAIndex, kSpringBIndex, kTop0Index, kTop1Index}) d.Sprites_Desc_States[i].min_length = -2;
    }));
    Click(kSpringsLever);
    harness->frames(2);
    EXPECT_EQ(game->m_nState, CGameSprings::kFailurePause);
    harness->frames(8);
    EXPECT_EQ(game->m_nState, CGameSprings::kIdle);
    int lines = 0;
    // The search covers the whole log after several frames, so a message written once per update
    // would raise the count above 1.
    for (const std::string& line : harness->log()) lines += line.find("no spring of the release has a speed above 0") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one log line";
}

TEST_F(SpringsTest, TheStateIsAnEmptyListAndARestoreStartsFromTheDescription) {
    ASSERT_TRUE(MakeSprings());
    Swap();
    EXPECT_EQ(State(), "<Serialize><int_array size=\"0\"/></Serialize>");
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(kSpringAIndex).position, kSpringA) << "the swap is not kept";
    EXPECT_FALSE(game->LoadState("<Serialize"));
    // The restore brought back the dealt order, so a new swap is needed to give Reset something to
    // undo. It must put back both the positions and the order of m_vSprings.
    Swap();
    game->Reset();
    EXPECT_EQ(Sprite(kSpringAIndex).position, kSpringA);
    EXPECT_EQ(game->m_vSprings.front(), SpringPtr(kSpringAIndex));
}

}  // namespace
