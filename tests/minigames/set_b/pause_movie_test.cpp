// Movie stops (526) on the harness: right copies play the movie on to its halts, a wrong copy sends
// the indicator there and back, the relations of halts and points, the skip at its speed, the
// state text and what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/MovieRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/PauseMovie.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kPauseType = 526;
constexpr int kPastGate = 45;
const engVector kCopyPoints[] = {{320, 420}, {480, 420}, {640, 420}};

// The contract fixture with other halts, points, indicator and movie.
MiniGameFixture Stops(const std::vector<std::string>& halts, int points = 3, bool indicator = true,
                      const std::string& movie = "", const std::string& skipSpeed = "2") {
    MiniGameFixture f = *FindContractFixture(kPauseType);
    ParamGroup main{"Main"}, add{"AddParams"};
    main.Text("value", "reel").Vector("vec_val1", {500, 200}).Vector("vec_val2", {4, 4});
    main.Text("value2", movie);
    main.points.assign(kCopyPoints, kCopyPoints + points);
    main.actions = halts;
    add.Text("value", indicator ? "finger" : "").Text("value2", "100").Text("value4", "Not that one");
    add.Text("value7", skipSpeed);
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"finger"}, {main, add}));
    if (points < 3) {
        std::vector<MiniGameFixture::Placed> placed;
        for (int i = 0; i < points; ++i) placed.push_back({"reel", 300, 500});
        placed.push_back({"finger", 500, 200});
        set_fixtures::AddGate(f, placed);
        f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    }
    return f;
}

CPauseMovieMG* Game(MiniGameHarness& harness) { return dynamic_cast<CPauseMovieMG*>(harness.game()); }

void ClickCopy(MiniGameHarness& harness, int i) { harness.click(kCopyPoints[i].x + 24, kCopyPoints[i].y + 24); }

// Frames until the game leaves the phase (at most `cap`).
void WhilePhase(MiniGameHarness& harness, int phase, int cap = 120) {
    for (int i = 0; i < cap && Game(harness) && Game(harness)->phase == phase; ++i) harness.frame();
}

class PauseMovieTest : public ::testing::Test {
protected:
    // The location the harness plays the game in, the framework and the set.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(PauseMovieTest, RightCopiesInOrderPlayToTheLastHaltAndSolve) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kPauseType, Stops({"0", "0.1", "0.2", "0.3"})), nullptr);
    harness.frames(kPastGate);
    CPauseMovieMG* game = Game(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->copies.size(), 3u);
    EXPECT_EQ(*game->copies[1]->GetPosition(), kCopyPoints[1]);
    // A copy that is not the right one at this halt does not play the movie on.
    ClickCopy(harness, 1);
    EXPECT_EQ(game->halt, 0);
    WhilePhase(harness, CPauseMovieMG::kIndicatorMoving);
    WhilePhase(harness, CPauseMovieMG::kIndicatorMoving);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(game->phase, CPauseMovieMG::kHalted);
        ClickCopy(harness, i);
        EXPECT_EQ(game->halt, i + 1);
        // A click while the movie plays is not taken.
        ClickCopy(harness, i + 1);
        EXPECT_EQ(game->halt, i + 1);
        WhilePhase(harness, CPauseMovieMG::kPlaying);
        EXPECT_FLOAT_EQ(game->clock, 0.1f * (i + 1));
        EXPECT_FALSE(game->solved);
    }
    ClickCopy(harness, 2);
    EXPECT_FALSE(game->solved) << "solved when the movie reaches the last halt, not at the click";
    WhilePhase(harness, CPauseMovieMG::kPlaying);
    EXPECT_TRUE(game->solved);
    EXPECT_FLOAT_EQ(game->clock, 0.3f);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
}

TEST_F(PauseMovieTest, AWrongCopySendsTheIndicatorFromTheLastRightPointAndBack) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kPauseType, Stops({"0", "0.05", "0.1", "0.15"})), nullptr);
    harness.frames(kPastGate);
    CPauseMovieMG* game = Game(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->indicator, nullptr);
    EXPECT_EQ(game->indicator->GetStateIndex(), 2);
    // Before any right click it starts at "vec_val1"; it reaches the clicked copy less "vec_val2"
    // and comes back to its base less "vec_val2".
    ClickCopy(harness, 2);
    EXPECT_EQ(game->phase, CPauseMovieMG::kIndicatorMoving);
    EXPECT_EQ(game->indicator->GetStateIndex(), 1);
    EXPECT_EQ(*game->indicator->GetBasePosition(), (engVector{500, 200}));
    bool reached = false;
    for (int i = 0; i < 60 && game->phase != CPauseMovieMG::kHalted; ++i) {
        harness.frame();
        reached = reached || *game->indicator->GetPosition() == kCopyPoints[2] - engVector{4, 4};
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(game->phase, CPauseMovieMG::kHalted);
    EXPECT_EQ(game->indicator->GetStateIndex(), 2);
    EXPECT_EQ(*game->indicator->GetPosition(), (engVector{496, 196}));
    // After a right click it starts at that copy's point.
    ClickCopy(harness, 0);
    WhilePhase(harness, CPauseMovieMG::kPlaying);
    ClickCopy(harness, 2);
    EXPECT_EQ(*game->indicator->GetBasePosition(), kCopyPoints[0]);
    EXPECT_EQ(game->halt, 1);
}

TEST_F(PauseMovieTest, WithoutAnIndicatorAWrongCopyDoesNothing) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kPauseType, Stops({"0", "0.05", "0.1", "0.15"}, 3, false)), nullptr);
    harness.frames(kPastGate);
    CPauseMovieMG* game = Game(harness);
    ASSERT_NE(game, nullptr);
    const size_t messages = harness.guiMessages().size();
    ClickCopy(harness, 1);
    harness.frame();
    EXPECT_EQ(game->phase, CPauseMovieMG::kHalted);
    EXPECT_EQ(game->halt, 0);
    EXPECT_EQ(harness.guiMessages().size(), messages);
}

TEST_F(PauseMovieTest, HaltsAndPointsDecideWhatPlayCanEnd) {
    struct Case {
        std::vector<std::string> halts;
        int points;
        int rightClicks;  // clicks taken
        bool solved;
    };
    const Case cases[] = {
        {{"0", "0.05", "0.1"}, 3, 2, true},                 // S - 1 < N: solved after S - 1 clicks
        {{"0", "0.05", "0.1", "0.15", "0.2"}, 3, 3, false},  // S - 1 > N: halts after N, no more clicks
        {{"0"}, 3, 1, false},                               // S of 1: the play never advances
        {{"0", "0.2", "0.05"}, 2, 2, true},                 // a halt below the clock is reached at once
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kPauseType, Stops(c.halts, c.points)), nullptr);
        harness.frames(kPastGate);
        CPauseMovieMG* game = Game(harness);
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < c.points && Game(harness); ++i) {
            ClickCopy(harness, i);
            WhilePhase(harness, CPauseMovieMG::kPlaying, 30);
        }
        harness.frames(3);
        game = Game(harness);
        if (!game) {
            EXPECT_TRUE(c.solved) << c.halts.size() << " halts: the game closed";
            continue;
        }
        EXPECT_EQ(game->solved, c.solved) << c.halts.size() << " halts";
        EXPECT_EQ(game->halt, c.rightClicks) << c.halts.size() << " halts";
    }
}

TEST_F(PauseMovieTest, AHaltBelowTheClockSetsTheClockBack) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kPauseType, Stops({"0", "0.2", "0.05", "0.3"})), nullptr);
    harness.frames(kPastGate);
    CPauseMovieMG* game = Game(harness);
    ASSERT_NE(game, nullptr);
    ClickCopy(harness, 0);
    WhilePhase(harness, CPauseMovieMG::kPlaying);
    EXPECT_FLOAT_EQ(game->clock, 0.2f);
    ClickCopy(harness, 1);
    EXPECT_FLOAT_EQ(game->clock, 0.05f) << "the step after the click reaches the earlier halt";
    EXPECT_EQ(game->phase, CPauseMovieMG::kHalted);
}

// A declared movie of `seconds`, made once per name.
std::string DeclaredMovie(const std::string& name, float seconds) {
    TTarvexMovie record;
    record.life_time = seconds;
    GetMovieManager().DeclareMovie(name, record);
    return name;
}

TEST_F(PauseMovieTest, SkipReplaysTheMovieAtItsSpeedAndSolvesAtItsEnd) {
    struct Case {
        std::string speed;
        float movieSeconds;
        int atLeast, atMost;  // frames from the skip to the solve
    };
    const Case cases[] = {
        // The skip sets the game up afresh: 42 frames of the input gate, then half a second.
        {"2", 1.0f, 68, 78},
        {"", 0.5f, 68, 78},   // empty: 1
        {"0", 0.5f, 68, 78},  // 0 would never end: counts as 1
        {"-3", 0.5f, 68, 78},
    };
    int n = 0;
    for (const Case& c : cases) {
        MiniGameHarness harness;
        const std::string movie = DeclaredMovie("stops_reel_" + std::to_string(n++), c.movieSeconds);
        ASSERT_NE(harness.make(kPauseType, Stops({"0", "5", "10", "15"}, 3, true, movie, c.speed)), nullptr);
        harness.frames(kPastGate);
        CPauseMovieMG* game = Game(harness);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->MainMovie(), nullptr);
        game->skipped = true;
        game->Skip();
        EXPECT_EQ(game->phase, CPauseMovieMG::kSkipping);
        int frames = 0;
        while (Game(harness) && !game->solved && frames < 200) {
            harness.frame();
            ++frames;
        }
        EXPECT_GE(frames, c.atLeast) << "speed \"" << c.speed << "\"";
        EXPECT_LE(frames, c.atMost) << "speed \"" << c.speed << "\"";
    }
}

TEST_F(PauseMovieTest, SkipWithoutAMovieSolvesAtTheNextStepWithoutTheEndEvent) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kPauseType, Stops({"0", "0.05", "0.1", "0.15"})), nullptr);
    harness.frames(kPastGate);
    const size_t events = harness.gameEvents().size();
    ASSERT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    const std::vector<int> now = harness.gameEvents();
    EXPECT_EQ(std::count(now.begin() + static_cast<long>(events), now.end(), 18), 0);
}

TEST_F(PauseMovieTest, StateTextIsEmptyAndARestoreStartsOver) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kPauseType, Stops({"0", "0.05", "0.1", "0.15"})), nullptr);
    harness.frames(kPastGate);
    ClickCopy(harness, 0);
    WhilePhase(harness, CPauseMovieMG::kPlaying);
    ASSERT_EQ(Game(harness)->halt, 1);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(Game(harness)->halt, 0);
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
}

TEST_F(PauseMovieTest, TheIndicatorIsDrawnOverTheGame) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kPauseType, Stops({"0", "0.05", "0.1", "0.15"})), nullptr);
    harness.frames(kPastGate);
    CPauseMovieMG* game = Game(harness);
    ASSERT_NE(game, nullptr);
    const engVector at = *game->indicator->GetPosition();
    const auto& draws = harness.lastFrameDraws();
    const long count = std::count_if(draws.begin(), draws.end(), [&](const RecordedDraw& draw) {
        return DrawnQuadAt({draw}, at.x, at.y, at.x + 16, at.y + 16);
    });
    // Once among the game's objects and once more over the movies.
    EXPECT_GE(count, 2);
}

}  // namespace
