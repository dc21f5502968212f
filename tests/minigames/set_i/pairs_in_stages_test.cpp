// Pairs clicked stage by stage (125) on the harness: a right pair stays lit, a wrong one unlights
// the whole stage (earlier pairs too) and restarts its count; a click on a lit item only sounds; the
// stage's movies play and are destroyed when ended, the stage ends with its last item's movie, a
// stage without movies passes at once; a reset keeps the movies and the final effect; an odd
// "max_count" ends a stage on a pair's first click; a wrong pair ends one only at a count of 0 (the
// count it falls back to); the final effect and the flag once it stops; the 200 ms gate; only the stage is
// drawn; the state (the stage's number) and its restore; the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_i/PairsInStages.h"
#include "tests/minigames/set_i/SetITestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

using PairsLayout = set_i_fixture::true_click::Layout;
constexpr int kPairsType = 125;
const engVector kPairsA{0, 0}, kPairsOther{60, 0}, kPairsB{120, 0}, kPairsStage2A{0, 60}, kPairsStage2B{60, 60};

class PairsInStagesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CTrueClick* Make(const PairsLayout& layout = {}) {
        return play.Make(kPairsType, set_i_fixture::true_click::Fixture(layout));
    }
    int StageNumber() { return play.game->m_vStage.empty() ? 0 : play.game->m_vStage.front()->sequence; }
    FakeParticles& Particles() { return *dynamic_cast<FakeParticles*>(GetMediaServices().particles); }
    set_i_test::SetIGame<CTrueClick> play;
};

TEST_F(PairsInStagesTest, ARightPairPlaysTheStagesMoviesThenTheNextStageAndTheLastEndsWithTheEffect) {
    PairsLayout layout;
    layout.declareFx = true;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.game->m_vStage.size(), 3u);
    play.ClickOn(kPairsA);
    EXPECT_EQ(play.Sprite(0).m_nImage, CTrueClick::kImageLit);
    play.ClickOn(kPairsB);
    EXPECT_EQ(play.game->m_nGameState, CTrueClick::kStageMovies);
    ASSERT_NE(play.Sprite(0).m_pMovie, nullptr) << "the item's movie";
    EXPECT_EQ(CountSound(*play.harness, "pair_press"), 2);
    play.harness->frames(12);  // the movie of 0.1 s has ended and gone
    EXPECT_EQ(play.Sprite(0).m_pMovie, nullptr);
    EXPECT_EQ(StageNumber(), 2);
    EXPECT_EQ(play.game->m_nGameState, CTrueClick::kClicking);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::IntsText({2}));
    // Stage 2 has no movies: it passes at once, and the effect runs at back_fx_pos + the origin.
    play.ClickOn(kPairsStage2A);
    play.ClickOn(kPairsStage2B);
    EXPECT_EQ(play.game->m_nGameState, CTrueClick::kSolved);
    EXPECT_EQ(CountSound(*play.harness, "pair_win"), 1);
    const int fx = play.game->m_nFinalEmitter;
    ASSERT_GE(fx, 0);
    EXPECT_EQ(Particles().positions[fx], (engVector{400, 250}));
    play.harness->frames(5);
    EXPECT_FALSE(play.Completed()) << "the flag waits for the effect to stop";
    Particles().Finish(fx);
    play.harness->frame();
    EXPECT_TRUE(play.Completed());
    EXPECT_TRUE(play.game->m_vStage.empty());
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::IntsText({})) << "no stage: nothing saved";
}

TEST_F(PairsInStagesTest, AStageEndsWhenItsLastItemWithAMovieHasEndedItsOwn) {
    struct Case {
        const char* what;
        float firstSeconds, lastSeconds;  // the movies of items 0 and 2, the stage's pair
        bool overAfterTheShortOne;
    };
    const Case cases[] = {
        {"the last item's movie ends first", 1.0f, 0.1f, true},
        {"the first item's movie ends first", 0.1f, 1.0f, false},
    };
    for (const Case& c : cases) {
        PairsLayout layout;
        layout.items[2].movie = "pair_flash";
        MiniGameFixture fixture = set_i_fixture::true_click::Fixture(layout);
        fixture.movies["pair_glow"] = c.firstSeconds;
        fixture.movies["pair_flash"] = c.lastSeconds;
        ASSERT_TRUE(play.Make(kPairsType, fixture)) << c.what;
        play.ClickOn(kPairsA);
        play.ClickOn(kPairsB);
        ASSERT_EQ(play.game->m_nGameState, CTrueClick::kStageMovies) << c.what;
        play.harness->frames(12);  // the movie of 0.1 s has ended
        EXPECT_EQ(StageNumber(), c.overAfterTheShortOne ? 2 : 1) << c.what;
        if (c.overAfterTheShortOne) {
            EXPECT_NE(play.Sprite(0).m_pMovie, nullptr) << c.what << ": the long movie is left where it stands";
            continue;
        }
        EXPECT_EQ(play.Sprite(0).m_pMovie, nullptr) << c.what << ": the ended movie went";
        play.harness->frames(60);
        EXPECT_EQ(StageNumber(), 2) << c.what << ": once the last one has ended";
    }
}

TEST_F(PairsInStagesTest, AResetKeepsTheItemsMoviesAndTheFinalEffect) {
    PairsLayout layout;
    layout.declareFx = true;
    layout.movieSeconds = 1.0f;
    ASSERT_TRUE(Make(layout));
    play.ClickOn(kPairsA);
    play.ClickOn(kPairsB);
    play.harness->frames(3);
    IMoviePlayer* movie = play.Sprite(0).m_pMovie;
    ASSERT_NE(movie, nullptr);
    play.game->Reset();
    EXPECT_EQ(play.Sprite(0).m_pMovie, movie) << "the movie stays where the reset found it";
    EXPECT_EQ(StageNumber(), 1);
    // The pair again: the item has its movie, so none is made and the kept one plays on.
    play.ClickOn(kPairsA);
    play.ClickOn(kPairsB);
    EXPECT_EQ(play.Sprite(0).m_pMovie, movie);
    play.harness->frames(80);
    ASSERT_EQ(StageNumber(), 2);

    play.ClickOn(kPairsStage2A);
    play.ClickOn(kPairsStage2B);
    const int fx = play.game->m_nFinalEmitter;
    ASSERT_GE(fx, 0);
    play.game->Reset();
    EXPECT_EQ(play.game->m_nFinalEmitter, fx) << "the final effect stays";
    Particles().rendered.clear();
    play.game->Render();
    EXPECT_EQ(std::count(Particles().rendered.begin(), Particles().rendered.end(), fx), 1) << "and is drawn";
    // Both stages again: the new effect takes the place of the kept one, which goes.
    for (const engVector& at : {kPairsA, kPairsB}) play.ClickOn(at);
    play.harness->frames(80);
    for (const engVector& at : {kPairsStage2A, kPairsStage2B}) play.ClickOn(at);
    EXPECT_NE(play.game->m_nFinalEmitter, fx);
    EXPECT_EQ(std::count(Particles().destroyed.begin(), Particles().destroyed.end(), fx), 1);
}

TEST_F(PairsInStagesTest, AWrongPairUnlightsEveryItemOfTheStageAndRestartsItsCount) {
    PairsLayout layout;
    layout.items = {{1, 1, {0, 0}}, {1, 1, {60, 0}}, {1, 2, {120, 0}}, {1, 2, {180, 0}}};
    layout.maxCount = 4;
    ASSERT_TRUE(Make(layout));
    play.ClickOn({0, 0});
    play.ClickOn({60, 0});
    EXPECT_EQ(play.game->m_nClicks, 2);
    play.ClickOn({120, 0});
    play.ClickOn({0, 0});  // a lit item: only its sound
    EXPECT_EQ(play.game->m_nClicks, 3);
    EXPECT_EQ(play.game->m_pFirstPick, &play.Sprite(2));
    play.ClickOn({120, 0});  // the first pick again: nothing
    EXPECT_EQ(play.game->m_nClicks, 3);
    EXPECT_EQ(CountSound(*play.harness, "pair_press"), 5);
    play.Sprite(3).paint = 1;  // item 3 now makes a wrong pair with item 2
    play.ClickOn({180, 0});
    EXPECT_EQ(CountSound(*play.harness, "pair_wrong"), 1);
    EXPECT_EQ(play.game->m_nClicks, 0);
    EXPECT_EQ(play.game->m_pFirstPick, nullptr);
    play.harness->move(100, 700);
    play.harness->frame();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(play.Sprite(i).m_nImage, CTrueClick::kImageNormal) << i;
    EXPECT_EQ(play.game->m_nGameState, CTrueClick::kClicking);
}

TEST_F(PairsInStagesTest, AnOddCountEndsAStageOnAPairsFirstClickAndAWrongPairOnlyACountOf0) {
    PairsLayout odd;
    odd.maxCount = 1;
    ASSERT_TRUE(Make(odd));
    play.ClickOn(kPairsOther);
    EXPECT_EQ(play.game->m_nGameState, CTrueClick::kStageMovies);
    play.harness->frames(12);
    EXPECT_EQ(StageNumber(), 2);
    EXPECT_EQ(play.game->m_pFirstPick, &play.Sprite(1)) << "the pick of the ended stage stays";
    // Stage 2's first click pairs with it: another kind, so the stage's count starts again.
    play.ClickOn(kPairsStage2A);
    EXPECT_EQ(CountSound(*play.harness, "pair_wrong"), 1);
    ASSERT_EQ(play.game->m_nGameState, CTrueClick::kClicking);
    EXPECT_NE(play.Sprite(3).m_nImage, CTrueClick::kImageLit);
    play.ClickOn(kPairsStage2A);
    EXPECT_EQ(play.game->m_nGameState, CTrueClick::kSolved) << "its own first click then ends it, the last";

    for (int count : {0, -2}) {
        PairsLayout none;
        none.maxCount = count;
        ASSERT_TRUE(Make(none));
        play.ClickOn(kPairsA);
        EXPECT_EQ(play.game->m_nGameState, CTrueClick::kClicking) << count << ": a first click counts 1";
        play.ClickOn(kPairsOther);  // a wrong pair: the count drops to 0
        EXPECT_EQ(play.game->m_nGameState, count == 0 ? CTrueClick::kStageMovies : CTrueClick::kClicking) << count;
        EXPECT_EQ(StageNumber(), 1) << count;
    }
}

TEST_F(PairsInStagesTest, ClicksWaitMoreThan200MillisecondsAndAreTakenOnTheButtonGoingDown) {
    ASSERT_TRUE(Make());
    struct Case {
        uint32_t since;
        bool takes;
    };
    for (const Case& c : {Case{200, false}, Case{201, true}}) {
        play.game->Reset();
        play.game->gateStart = play.harness->milliseconds() - c.since;
        play.StepWithButton(kPairsA, true);
        EXPECT_EQ(play.game->m_nClicks, c.takes ? 1 : 0) << c.since << " ms";
    }
    play.game->Reset();
    play.StepWithButton(kPairsA, false);
    EXPECT_EQ(play.game->m_nClicks, 0) << "a release picks nothing";
}

TEST_F(PairsInStagesTest, OnlyTheStagesItemsAreDrawn) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.DrawsOf("pair_plain_1"), 2);
    EXPECT_EQ(play.DrawsOf("pair_plain_2"), 1);
    EXPECT_EQ(play.DrawsOf("pair_plain_3"), 0) << "stage 2 is not shown yet";
    play.ClickOn(kPairsA);
    play.ClickOn(kPairsB);
    play.harness->move(100, 700);
    play.harness->frames(12);
    EXPECT_EQ(play.DrawsOf("pair_plain_3"), 2);
    EXPECT_EQ(play.DrawsOf("pair_plain_1") + play.DrawsOf("pair_lit"), 0);
}

TEST_F(PairsInStagesTest, ARestoreShowsTheSavedStageAndTheResetGoesBackToStageOne) {
    ASSERT_TRUE(Make());
    play.ClickOn(kPairsA);
    play.ClickOn(kPairsB);
    play.harness->frames(12);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CTrueClick*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(StageNumber(), 2);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    EXPECT_FALSE(restored->LoadState(nullptr));
    EXPECT_TRUE(restored->LoadState(set_i_test::IntsText({}).c_str()));
    EXPECT_EQ(StageNumber(), 2) << "an empty list keeps the stage";
    restored->m_nClicks = 1;
    restored->Reset();
    EXPECT_EQ(StageNumber(), 1);
    EXPECT_EQ(restored->m_nClicks, 0);
    EXPECT_EQ(restored->m_nGameState, CTrueClick::kClicking);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(play.Sprite(i).m_nImage, CTrueClick::kImageNormal) << i;
}

}  // namespace
