// Four words (189) on the harness: two letters swapped finish a word, the cup turns at its
// "max_height" seconds into the movie and the opening cups go, the next word's letters come at the
// movie's end, the fourth word solves; the run without a cup, the runs without a movie (the
// finished word's letters stay, the effect at "fire_position") and a letter whose place names no
// sprite; the golden text, restored stages in and out of range and the reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "minigames/set_h/AssembleWords.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

using WordsLayout = assemble_words_fixture::Layout;
constexpr int kWordsType = 189;
// List places: letters 0-7 (two a word), the cup 8, the opening cups 9-11.
constexpr size_t kWordsCup = 8, kWordsOpen1 = 9, kWordsOpen2 = 10, kWordsOpen3 = 11;

class AssembleWordsTest : public SetHGameTest<CAssembleWords, kWordsType> {
protected:
    CAssembleWords* Make(const WordsLayout& layout = {}) { return MakeGame(assemble_words_fixture::Fixture(layout)); }
    // The finish effect's particles end (the harness's never end by themselves); the frame after,
    // the game goes on.
    void EndEffect() {
        ASSERT_EQ(game->m_iState, CAssembleWords::kEffect);
        dynamic_cast<FakeParticles&>(*GetMediaServices().particles).Finish(game->m_iFinishEffect);
        harness->frame();
    }
    static WordsLayout WithEffect() {
        WordsLayout layout;
        layout.effect = true;
        return layout;
    }
    void SwapWord() {
        const engVector first = assemble_words_fixture::FirstPlace(), second = assemble_words_fixture::SecondPlace();
        harness->click(first.x, first.y);
        harness->click(second.x, second.y);
    }
    std::string StageText(const std::string& stage) {
        return "<Serialize><int_array size=\"1\"><param>" + stage + "</param></int_array></Serialize>";
    }
};

TEST_F(AssembleWordsTest, ASwapFinishesTheWordAndTheCupTurnsAtItsTimeIntoTheMovie) {
    ASSERT_TRUE(Make(WithEffect()));
    EXPECT_TRUE(Sprite(0).visible);
    EXPECT_FALSE(Sprite(2).visible) << "word 2 waits";
    const engVector first = assemble_words_fixture::FirstPlace();
    harness->click(first.x, first.y);
    EXPECT_EQ(game->m_iSelectedId, 1);
    EXPECT_EQ(CountSound(*harness, "aw_letter"), 1);
    harness->click(first.x, first.y);
    EXPECT_EQ(game->m_iSelectedId, 0) << "the chosen letter clicked again";
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_iLevel, 1);
    SwapWord();
    EXPECT_EQ(game->m_iLevel, 2);
    EXPECT_EQ(CountSound(*harness, "aw_win"), 1);
    EndEffect();
    ASSERT_EQ(game->m_iState, CAssembleWords::kMovie) << "the effect ended: on to the movie";
    EXPECT_EQ(Sprite(kWordsCup).brush, 1) << "the cup still at stage 1";
    EXPECT_TRUE(Sprite(kWordsOpen1).visible);
    harness->frames(28);  // about 0.47 s
    EXPECT_EQ(Sprite(kWordsCup).brush, 1);
    harness->frames(4);   // past 0.5 s
    EXPECT_EQ(Sprite(kWordsCup).brush, 2);
    EXPECT_FALSE(Sprite(kWordsOpen1).visible) << "cup 601 opens at stage 2";
    EXPECT_TRUE(Sprite(kWordsOpen2).visible);
    EXPECT_EQ(CountSound(*harness, "aw_open"), 1);
    EXPECT_FALSE(Sprite(2).visible) << "the next word comes at the movie's end";
    EXPECT_TRUE(RunWhileState(CAssembleWords::kMovie, 60));
    EXPECT_TRUE(Sprite(2).visible);
    EXPECT_FALSE(Sprite(0).visible);
    EXPECT_FALSE(Completed());
}

TEST_F(AssembleWordsTest, TheFourthWordSolvesAsItsEffectEndsWithoutTheMovie) {
    ASSERT_TRUE(Make(WithEffect()));
    ASSERT_TRUE(game->LoadState(StageText("4").c_str()));
    SwapWord();
    EXPECT_EQ(game->m_iLevel, 5);
    EndEffect();
    EXPECT_EQ(game->m_iState, CAssembleWords::kSolved) << "no movie after the fourth word";
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(AssembleWordsTest, WithoutACupTheWordsStillFollowEachOther) {
    WordsLayout layout = WithEffect();
    layout.cup = false;
    ASSERT_TRUE(Make(layout));
    for (int word = 1; word <= 4; ++word) {
        SwapWord();
        EXPECT_EQ(game->m_iLevel, word + 1);
        EndEffect();
        if (!RunWhileState(CAssembleWords::kMovie, 90)) break;
        if (word < 4) {
            EXPECT_EQ(game->m_iState, CAssembleWords::kPlaying);
            EXPECT_TRUE(Sprite(2 * word).visible) << "word " << word + 1 << "'s letters";
            EXPECT_FALSE(Sprite(kWordsOpen1 - 1).visible);
        }
    }
    harness->frames(2);
    EXPECT_TRUE(Completed());
}

// Without a movie the game is back in play after the word's effect (or at once without one): the
// finished word's letters stay and the next word's wait for a reset or a restore, so a click on a
// letter in place finishes the next word. After the fourth the game is solved.
TEST_F(AssembleWordsTest, WithoutAMovieTheFinishedWordsLettersStayAndEachClickFinishesTheNext) {
    for (const bool effect : {false, true}) {
        SCOPED_TRACE(effect ? "with the finish effect" : "without an effect");
        WordsLayout layout;
        layout.movie = false;
        layout.effect = effect;
        ASSERT_TRUE(Make(layout));
        auto& particles = dynamic_cast<FakeParticles&>(*GetMediaServices().particles);
        // The finish effect's particles end; the frame after, the game goes on.
        auto endEffect = [&] {
            if (!effect) return;
            ASSERT_EQ(game->m_iState, CAssembleWords::kEffect);
            particles.Finish(game->m_iFinishEffect);
            harness->frame();
        };
        SwapWord();
        if (effect)
            EXPECT_EQ(particles.positions[game->m_iFinishEffect], (engVector{50, 50}))
                << "at \"fire_position\", the field origin (300, 200) not added";
        endEffect();
        EXPECT_EQ(game->m_iLevel, 2);
        EXPECT_EQ(game->m_iState, CAssembleWords::kPlaying);
        EXPECT_TRUE(Sprite(0).visible && Sprite(1).visible) << "word 1's letters stay";
        EXPECT_FALSE(Sprite(2).visible) << "word 2's letters wait";
        const engVector first = assemble_words_fixture::FirstPlace();
        for (int level = 3; level <= 5; ++level) {
            harness->click(first.x, first.y);
            endEffect();
            EXPECT_EQ(game->m_iLevel, level);
        }
        harness->frames(2);
        EXPECT_TRUE(Completed());
    }
}

TEST_F(AssembleWordsTest, ALetterWhosePlaceNamesNoSpriteCountsAsPlaced) {
    MiniGameFixture fixture = assemble_words_fixture::Fixture();
    ASSERT_TRUE(MakeGame(fixture));
    Sprite(0).need_position = {77, 0};
    Sprite(1).need_position = {0, 0};
    const engVector first = assemble_words_fixture::FirstPlace();
    harness->click(first.x, first.y);
    EXPECT_EQ(game->m_iLevel, 2) << "both letters count as placed at the first click";
}

TEST_F(AssembleWordsTest, TheGoldenTextAndRestoredStages) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(game->LoadState(StageText("3").c_str()));
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), StageText("3"));
    EXPECT_EQ(Sprite(kWordsCup).brush, 3);
    EXPECT_EQ(Sprite(kWordsCup).m_nImage, CAssembleWords::kImageNormal);
    EXPECT_FALSE(Sprite(kWordsOpen1).visible);
    EXPECT_FALSE(Sprite(kWordsOpen2).visible);
    EXPECT_TRUE(Sprite(kWordsOpen3).visible);
    EXPECT_TRUE(Sprite(4).visible) << "word 3 at its description places";
    EXPECT_EQ(Sprite(4).position, (engVector{0, 0}));
    EXPECT_FALSE(Sprite(0).visible);
    struct Case {
        const char* stage;
        int expected;
        bool solved;
    };
    for (const Case& c : {Case{"5", 5, true}, Case{"0", 1, false}, Case{"99", 5, true}}) {
        SCOPED_TRACE(c.stage);
        ASSERT_TRUE(Make());
        EXPECT_TRUE(game->LoadState(StageText(c.stage).c_str()));
        EXPECT_EQ(game->m_iLevel, c.expected);
        harness->frame();
        EXPECT_EQ(Completed(), c.solved);
    }
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));
    SwapWord();
    ASSERT_TRUE(RunWhileState(CAssembleWords::kWordDone, 5));
    ASSERT_TRUE(RunWhileState(CAssembleWords::kMovie, 90));
    game->Reset();
    EXPECT_EQ(game->m_iLevel, 1);
    EXPECT_TRUE(Sprite(kWordsOpen1).visible) << "the opening cups are shown again";
    EXPECT_TRUE(Sprite(0).visible);
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    const MiniGameTexts saved = harness->save();
    ASSERT_TRUE(harness->restore(saved));
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
}

}  // namespace
