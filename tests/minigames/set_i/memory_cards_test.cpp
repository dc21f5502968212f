// The memory game (146) on the harness: a miss fades both cards back while a third may turn at
// once, a pair vanishes and the game completes "pause_time" later (at once without cards), the fade
// speed and its default, a third card while two turn only sounds, three cards of one key, the dialog
// stop, the cursor hidden while the movie plays, the hint's pair, the drawn looks and the state text.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/HintTarget.h"
#include "minigames/set_i/MemoryCards.h"
#include "world/ParticleHint.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPictureFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using MemoryLayout = set_i_fixture::memory::Layout;
using set_i_fixture::memory::CardAt;
constexpr int kMemoryType = 146;
constexpr int kMemoryFadeFrames = 20;  // 255 units at 800 a second, the last frame snapping

class MemoryCardsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CMemory* Make(const MemoryLayout& layout = {}) {
        return play.Make(kMemoryType, set_i_fixture::memory::Fixture(layout), 10);
    }
    // A release over card n, then the pointer away.
    void Turn(int n) {
        play.StepWithButton(CardAt(n), true);
        play.StepWithButton(CardAt(n), false);
        play.harness->move(100, 700);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    int StateOf(int n) { return play.Sprite(static_cast<size_t>(n - 1)).m_nValue; }
    set_i_test::SetIGame<CMemory> play;
};

TEST_F(MemoryCardsTest, AMissFadesBackWhileTheNextCardTurnsAndPairsVanishUntilThePauseCompletes) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.Sprite(0).m_nImage, CMemory::kImageBack);
    Turn(1);
    EXPECT_EQ(StateOf(1), CMemory::kTurningUp);
    EXPECT_EQ(play.Sprite(0).m_nImage, CMemory::kImageFace);
    Turn(2);
    Frames(kMemoryFadeFrames);
    EXPECT_EQ(CountSound(*play.harness, "card_turn"), 2);
    EXPECT_EQ(CountSound(*play.harness, "card_miss"), 2);
    EXPECT_EQ(StateOf(1), CMemory::kTurningDown);
    EXPECT_EQ(play.Sprite(0).m_nImage, CMemory::kImageBack);
    // Both choices are free at once: card 3 turns while 1 and 2 still fade back, and 1 is not
    // clickable until its fade ends.
    Turn(3);
    EXPECT_EQ(StateOf(3), CMemory::kTurningUp);
    Turn(1);
    EXPECT_EQ(StateOf(1), CMemory::kTurningDown);
    Frames(kMemoryFadeFrames);
    EXPECT_EQ(StateOf(1), CMemory::kFaceDown);
    Turn(1);
    Frames(kMemoryFadeFrames);
    EXPECT_EQ(StateOf(1), CMemory::kVanishing);
    EXPECT_EQ(CountSound(*play.harness, "card_match"), 2);
    Frames(kMemoryFadeFrames);
    EXPECT_EQ(StateOf(1), CMemory::kGone);
    EXPECT_EQ(StateOf(3), CMemory::kGone);

    Turn(2);
    Turn(4);
    Frames(2 * kMemoryFadeFrames);
    EXPECT_EQ(play.game->m_nGameState, CMemory::kAllGone);
    EXPECT_FALSE(play.game->GetIsComplete());
    Frames(26);  // 0.5 s less the frames the fade's end already counted
    EXPECT_FALSE(play.game->GetIsComplete());
    Frames(4);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(MemoryCardsTest, WithoutCardsTheGameCompletesAfterThePause) {
    MemoryLayout none;
    none.keys = {};
    ASSERT_TRUE(play.Make(kMemoryType, set_i_fixture::memory::Fixture(none), 0));
    // The harness's start already ran the first frames: the delay counts from that first frame.
    EXPECT_EQ(play.game->m_nGameState, CMemory::kAllGone);
    const float left = play.game->m_fFinishTime;
    EXPECT_GT(left, 0.0f);
    EXPECT_LE(left, 0.5f);
    const int frames = static_cast<int>(std::ceil(left * 60.0f - 1e-3f));
    Frames(frames - 1);
    EXPECT_FALSE(play.game->GetIsComplete());
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());
}

// "coeff_swap" as alpha units a second; 0 and a speed that never ends a fade read as 800, the
// second named in the log.
TEST_F(MemoryCardsTest, TheFadeRunsAtItsSpeedAndZeroOrBelowReadsAs800) {
    struct Case {
        float given, alphaAfter12;
    };
    for (const Case& c : {Case{0, 160}, Case{-30, 160}, Case{400, 80}}) {
        MemoryLayout layout;
        layout.fade = c.given;
        ASSERT_TRUE(Make(layout));
        Turn(1);  // the release frame sets alpha 0 after the frame's step
        Frames(11);
        EXPECT_NEAR(play.Sprite(0).drawAlpha, c.alphaAfter12, 0.5f) << c.given;
        // The recording device: the back at 255 - a under the face at a.
        const std::vector<uint32_t> back = play.AlphasOf("card_back"), face = play.AlphasOf("card_face_1");
        ASSERT_FALSE(face.empty());
        EXPECT_EQ(face[0], static_cast<uint32_t>(c.alphaAfter12)) << c.given;
        ASSERT_FALSE(back.empty());
        EXPECT_EQ(back[0], 255u - static_cast<uint32_t>(c.alphaAfter12)) << c.given;
        EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "\"coeff_swap\"", "below 0"), c.given < 0 ? 1 : 0)
            << "a speed below 0 is named once";
    }
}

TEST_F(MemoryCardsTest, AThirdCardWhileTwoTurnOnlySoundsAndThreeOfOneKeyMatchTwoByTwo) {
    MemoryLayout three;
    three.keys = {1, 1, 1, 2};
    ASSERT_TRUE(Make(three));
    Turn(1);
    Turn(2);
    Turn(3);
    EXPECT_EQ(CountSound(*play.harness, "card_turn"), 3);
    EXPECT_EQ(StateOf(3), CMemory::kFaceDown);
    EXPECT_EQ(play.Sprite(2).m_nImage, CMemory::kImageBack);
    Frames(2 * kMemoryFadeFrames);
    EXPECT_EQ(StateOf(1), CMemory::kGone);
    EXPECT_EQ(StateOf(2), CMemory::kGone);
    // The third card of the key waits for a partner: with card 4 it misses.
    Turn(3);
    Turn(4);
    Frames(kMemoryFadeFrames);
    EXPECT_EQ(StateOf(3), CMemory::kTurningDown);
    EXPECT_EQ(CountSound(*play.harness, "card_miss"), 2);
}

TEST_F(MemoryCardsTest, ADialogFreezesFadesAndTheFinishTimer) {
    MemoryLayout one;
    one.keys = {1, 1};
    ASSERT_TRUE(Make(one));
    Turn(1);
    Frames(3);
    const float alpha = play.Sprite(0).drawAlpha;
    play.harness->showModal();
    Frames(30);
    EXPECT_EQ(play.Sprite(0).drawAlpha, alpha);
    play.harness->closeModal();
    Turn(2);
    Frames(2 * kMemoryFadeFrames);
    ASSERT_EQ(play.game->m_nGameState, CMemory::kAllGone);
    const float left = play.game->m_fFinishTime;
    play.harness->showModal();
    Frames(60);
    EXPECT_EQ(play.game->m_fFinishTime, left);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(MemoryCardsTest, TheGameCursorHidesWhileTheMoviePlays) {
    MemoryLayout cursor;
    cursor.cursor = "spt_cursor_hand";
    ASSERT_TRUE(Make(cursor));
    const int hand = play.game->m_nCursorKind;
    EXPECT_GE(hand, 0);
    Turn(1);
    EXPECT_TRUE(play.game->m_bFirePlaying);
    const engVector fireAt = set_i_fixture::OnScreen(CardAt(1)) + engVector{5, -5};
    EXPECT_EQ(play.game->m_vFirePos, fireAt);
    Frames(1);
    EXPECT_EQ(play.game->m_nCursorKind, -1);
    Frames(15);  // the movie lasts 0.2 s
    EXPECT_FALSE(play.game->m_bFirePlaying);
    EXPECT_EQ(play.game->m_nCursorKind, hand);
}

TEST_F(MemoryCardsTest, TheHintPrefersTheFaceUpCardsPartnerAndElseTheLastPair) {
    ASSERT_TRUE(Make());
    // The harness's game has no hint particles: the test lends it two. They go to the cards' middles.
    CParticleHint first(play.game, nullptr), second(play.game, nullptr);
    play.game->sceneHint = &first;
    play.game->inventoryHint = &second;
    HintButtonAnimationPending() = false;
    play.game->UpdateHint(nullptr);
    EXPECT_EQ(first.GetTargetPoint(), set_i_fixture::OnScreen(CardAt(4))) << "the last card with a partner";
    EXPECT_EQ(second.GetTargetPoint(), set_i_fixture::OnScreen(CardAt(2)));
    EXPECT_NE(first.GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_NE(second.GetPhase(), CParticleHint::PhaseIdle);
    // Started as the location's hint starts: three seconds, the particles running, the hint given.
    EXPECT_FLOAT_EQ(play.game->hintTime, 3.0f);
    EXPECT_EQ(play.game->hintParticleState, 1);
    EXPECT_TRUE(HintButtonAnimationPending());
    Turn(1);
    Turn(2);
    Frames(5);
    play.game->UpdateHint(nullptr);
    EXPECT_EQ(first.GetTargetPoint(), set_i_fixture::OnScreen(CardAt(2))) << "the later of the two turned";
    EXPECT_EQ(second.GetTargetPoint(), set_i_fixture::OnScreen(CardAt(4)));
    Turn(3);  // not a pair's card once both go
    // Every card gone: no pair, nothing shown, and the hint-given flag stays clear.
    for (size_t i = 0; i < play.game->words.Sprites_Desc_States.size(); ++i) play.Sprite(i).m_nValue = 5;
    play.game->UpdateHint(nullptr);
    EXPECT_EQ(first.GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_EQ(second.GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_FALSE(HintButtonAnimationPending());
    play.game->sceneHint = play.game->inventoryHint = nullptr;
}

TEST_F(MemoryCardsTest, TheStateListsGoneCardsAndAVanishingPairRestoresFaceDown) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*play.game->SaveState()), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    Turn(1);
    Turn(3);
    Frames(kMemoryFadeFrames + 3);
    ASSERT_EQ(StateOf(1), CMemory::kVanishing);
    const MiniGameTexts vanishing = play.harness->save();
    auto* restored = dynamic_cast<CMemory*>(play.harness->restore(vanishing));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(StateOf(1), CMemory::kFaceDown);
    EXPECT_EQ(play.Sprite(0).m_nImage, CMemory::kImageBack);

    Turn(1);
    Turn(3);
    Frames(2 * kMemoryFadeFrames);
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::VectorsText({{0, 0}, {2, 0}}));
    const MiniGameTexts saved = play.harness->save();
    restored = dynamic_cast<CMemory*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(StateOf(3), CMemory::kGone);
    EXPECT_EQ(StateOf(2), CMemory::kFaceDown);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_EQ(play.DrawsOf("card_face_1"), 0);
    // Places outside the list and unparsable texts.
    EXPECT_TRUE(restored->LoadState(set_i_test::VectorsText({{-1, 0}, {99, 0}}).c_str()));
    EXPECT_FALSE(restored->LoadState("garbage"));
}

}  // namespace
