// The crank movie (543) on the harness: a push button and a knob driving the forward movie, the run
// back on letting go of a knob, the speed gauges and their fail dialog, the finish by the movie's
// end, the skip, and the gauge and progress bar drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_a/CrankMovie.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"

namespace {

constexpr int kCrankType = 543;
constexpr int kCrankPastGate = 43;
constexpr int kCrankLeft = 1;
// The button's middle; the knob turns round its position (its top left corner).
const engVector kButton{344, 444}, kKnobCentre{536, 420};

// The contract fixture with movies of these lengths (a length below 0 leaves the list out).
MiniGameFixture Crank(float forwardSeconds, float reverseSeconds = 1.0f, const std::string& window = "3") {
    MiniGameFixture f = *FindContractFixture(kCrankType);
    f.movies = {{"crank_forward_long", forwardSeconds}, {"crank_reverse_long", reverseSeconds}};
    std::string behavior = f.files[set_fixtures::kBehaviorPath];
    auto replace = [&behavior](const std::string& from, const std::string& to) {
        behavior.replace(behavior.find(from), from.size(), to);
    };
    replace("<action>crank_forward</action>", forwardSeconds < 0 ? "" : "<action>crank_forward_long</action>");
    replace("<action>crank_reverse</action>", reverseSeconds < 0 ? "" : "<action>crank_reverse_long</action>");
    replace("<value6>3</value6>", "<value6>" + window + "</value6>");
    f.File(set_fixtures::kBehaviorPath, behavior);
    return f;
}

CPauseMovieMG_2* CrankGame(MiniGameHarness& harness) { return dynamic_cast<CPauseMovieMG_2*>(harness.game()); }

void CrankHold(MiniGameHarness& harness, engVector at, int frames = 1) {
    harness.input().MoveTo(at.x, at.y);
    harness.input().Hold(kCrankLeft, true);
    harness.frames(frames);
}
void CrankRelease(MiniGameHarness& harness, int frames = 1) {
    harness.input().Hold(kCrankLeft, false);
    harness.frames(frames);
}
// The pointer on the circle of radius 20 round the knob's position at `degrees`, clockwise on the
// screen (the grab at 0 degrees is on the knob; the drag goes on off it).
engVector OnKnob(float degrees) {
    const float a = degrees * 3.1415927f / 180.0f;
    return {kKnobCentre.x + 20 * std::cos(a), kKnobCentre.y + 20 * std::sin(a)};
}
float CrankForward(CPauseMovieMG_2& game) { return game.forward.at(0)->ElapsedTime(); }

class CrankMovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(CrankMovieTest, APushButtonAdvancesWhileHeldAndNeverRunsBack) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kCrankType, Crank(5.0f, 5.0f)), nullptr);
    harness.frames(kCrankPastGate);
    CPauseMovieMG_2* game = CrankGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->tooFast, 1.0f);
    EXPECT_EQ(game->tooSlow, 1.0f);
    CrankHold(harness, kButton, 30);  // the pointer never moves
    const float pushed = CrankForward(*game);
    EXPECT_NEAR(pushed, 0.5f, 0.05f);
    EXPECT_NEAR(game->progress, pushed / 5.0f, 1e-4f);
    CrankRelease(harness, 30);
    EXPECT_EQ(CrankForward(*game), pushed) << "no speed sample was taken: nothing runs back";
    EXPECT_TRUE(game->samples.empty());
    // Held over an object that is no control: nothing moves.
    CrankHold(harness, {296, 174}, 10);
    EXPECT_EQ(CrankForward(*game), pushed);
}

TEST_F(CrankMovieTest, AKnobTurnedClockwiseAdvancesAndLetGoRunsBack) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kCrankType, Crank(5.0f, 5.0f)), nullptr);
    harness.frames(kCrankPastGate);
    CPauseMovieMG_2* game = CrankGame(harness);
    ASSERT_NE(game, nullptr);
    CrankHold(harness, OnKnob(0));  // grabs the knob, nothing more
    ASSERT_NE(game->knob, nullptr);
    EXPECT_EQ(CrankForward(*game), 0.0f);
    // 3 degrees a frame: about 3 rad/s, inside the band.
    for (int i = 1; i <= 30; ++i) CrankHold(harness, OnKnob(3.0f * i));
    const float turned = CrankForward(*game);
    EXPECT_NEAR(turned, 0.5f, 0.05f);
    EXPECT_NEAR(game->knob->GetRotation(), 90.0f * 3.1415927f / 180.0f, 0.02f);
    EXPECT_EQ(game->samples.size(), 3u) << "the window keeps N samples";
    // Counter-clockwise: samples of 0 and no turn, but the movie still advances.
    const float rotation = game->knob->GetRotation();
    CrankHold(harness, OnKnob(80));
    EXPECT_EQ(game->samples.back(), 0.0f);
    EXPECT_EQ(game->knob->GetRotation(), rotation);
    EXPECT_GT(CrankForward(*game), turned);
    // Still: a 0 sample and no advance.
    const float still = CrankForward(*game);
    CrankHold(harness, OnKnob(80));
    EXPECT_EQ(CrankForward(*game), still);
    // Let go: the reverse movie runs the process back.
    CrankRelease(harness, 20);
    EXPECT_EQ(game->knob, nullptr);
    EXPECT_FALSE(game->forward[0]->IsEnabled());
    EXPECT_TRUE(game->reverse[0]->IsEnabled());
    EXPECT_LT(game->progress, still / 5.0f);
}

TEST_F(CrankMovieTest, AWindowOfZeroNeverFillsAGaugeNorRunsBack) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kCrankType, Crank(5.0f, 1.0f, "0")), nullptr);
    harness.frames(kCrankPastGate);
    CPauseMovieMG_2* game = CrankGame(harness);
    ASSERT_NE(game, nullptr);
    CrankHold(harness, OnKnob(0));
    for (int i = 1; i <= 20; ++i) CrankHold(harness, OnKnob(30.0f * i));  // far too fast
    EXPECT_EQ(game->tooFast, 1.0f) << "no average: nothing fills";
    EXPECT_TRUE(game->samples.empty());
    const float turned = CrankForward(*game);
    CrankRelease(harness, 10);
    EXPECT_EQ(CrankForward(*game), turned);
    EXPECT_TRUE(game->forward[0]->IsEnabled());
}

TEST_F(CrankMovieTest, AFullGaugeShowsTheFailDialogWhoseCloseRestarts) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kCrankType, Crank(50.0f)), nullptr);
    harness.frames(kCrankPastGate);
    CPauseMovieMG_2* game = CrankGame(harness);
    ASSERT_NE(game, nullptr);
    CrankHold(harness, OnKnob(0));
    int frames = 0;
    for (; frames < 300 && !GetGameWorldQueries().ModalDialogOpen(); ++frames)
        CrankHold(harness, OnKnob(30.0f * static_cast<float>(frames + 1)));  // about 31 rad/s
    ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen()) << "the fail dialog";
    // 99 % to fill at 50 % a second: about two seconds.
    EXPECT_NEAR(frames, 120, 8);
    EXPECT_GE(game->tooFast, CPauseMovieMG_2::kGaugeFull);
    CrankRelease(harness, 2);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(3);
    game = CrankGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->tooFast, 1.0f) << "the restart set the gauges back";
    EXPECT_EQ(CrankForward(*game), 0.0f);
    EXPECT_EQ(game->phase, CPauseMovieMG_2::kPlaying);
}

TEST_F(CrankMovieTest, TheForwardMoviesEndFinishesTheGame) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kCrankType, Crank(0.25f)), nullptr);
    harness.frames(kCrankPastGate);
    CPauseMovieMG_2* game = CrankGame(harness);
    ASSERT_NE(game, nullptr);
    CrankHold(harness, kButton, 12);
    EXPECT_EQ(game->phase, CPauseMovieMG_2::kPlaying);
    CrankHold(harness, kButton, 6);
    EXPECT_EQ(game->phase, CPauseMovieMG_2::kDone);
    EXPECT_FALSE(game->solved) << "the game ends by the finished flag alone";
    CrankRelease(harness);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
}

TEST_F(CrankMovieTest, SkipPlaysTheForwardMovieOrFinishesAtOnceWithoutOne) {
    struct Case {
        float forward, reverse;
        int atLeast, atMost;  // frames from the skip to the finish
    };
    const Case cases[] = {
        {0.5f, 1.0f, 70, 76},   // the fresh set-up's input gate, then half a second
        {-1.0f, 1.0f, 0, 0},    // no forward movie: at once
        {0.5f, -1.0f, 70, 76},  // no reverse movie
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kCrankType, Crank(c.forward, c.reverse)), nullptr);
        harness.frames(kCrankPastGate);
        CPauseMovieMG_2* game = CrankGame(harness);
        ASSERT_NE(game, nullptr);
        game->skipped = true;
        EXPECT_FALSE(game->Skip());
        int frames = 0;
        while (game->phase != CPauseMovieMG_2::kDone && frames < 200) {
            harness.frame();
            ++frames;
        }
        EXPECT_GE(frames, c.atLeast) << c.forward << " / " << c.reverse;
        EXPECT_LE(frames, c.atMost) << c.forward << " / " << c.reverse;
        EXPECT_GE(FramesUntilClosed(harness), 0);
        const std::vector<std::string> log = harness.log();
        const long noted = std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("no forward movie") != std::string::npos;
        });
        EXPECT_EQ(noted, c.forward < 0 ? 1 : 0) << "one log line names what the skip could not wait for";
    }
}

TEST_F(CrankMovieTest, WithoutAReverseMovieProgressIsTheForwardShare) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kCrankType, Crank(2.0f, -1.0f)), nullptr);
    harness.frames(kCrankPastGate);
    CPauseMovieMG_2* game = CrankGame(harness);
    ASSERT_NE(game, nullptr);
    CrankHold(harness, OnKnob(0));
    for (int i = 1; i <= 30; ++i) CrankHold(harness, OnKnob(3.0f * i));
    EXPECT_NEAR(game->progress, CrankForward(*game) / 2.0f, 1e-4f);
    EXPECT_GT(game->progress, 0.2f);
    CrankRelease(harness, 5);
    EXPECT_FALSE(game->forward[0]->IsEnabled()) << "going back deactivates, with nothing to seek";
    CrankHold(harness, kButton, 2);
    EXPECT_TRUE(game->forward[0]->IsEnabled());
    EXPECT_GT(game->progress, 0.2f);
}

TEST_F(CrankMovieTest, StateTextIsEmptyAndARestoreStartsOver) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kCrankType, Crank(5.0f, 5.0f)), nullptr);
    harness.frames(kCrankPastGate);
    CrankHold(harness, kButton, 20);
    CrankRelease(harness);
    ASSERT_GT(CrankForward(*CrankGame(harness)), 0.0f);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
    ASSERT_NE(CrankGame(harness), nullptr);
    EXPECT_EQ(CrankForward(*CrankGame(harness)), 0.0f);
}

TEST_F(CrankMovieTest, TheGaugeAndTheProgressBarAreDrawn) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kCrankType, Crank(2.0f, 2.0f)), nullptr);
    harness.frames(kCrankPastGate);
    CPauseMovieMG_2* game = CrankGame(harness);
    ASSERT_NE(game, nullptr);
    CrankHold(harness, kButton, 60);
    // The gauge frame at (640, 160), the bar's back at (300, 560), the bar's end at the fill's end.
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 640, 160, 680, 320));
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 300, 560, 500, 572));
    const float end = 300 + game->progress * 200;
    EXPECT_NEAR(end, 400, 5);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), end, 560, end + 8, 572, 1.0f));
}

}  // namespace
