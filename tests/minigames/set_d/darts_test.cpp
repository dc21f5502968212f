// The darts (301) on the harness: throws at the sight, the score and the stuck arrows, the
// counters hidden, the verdict after the wait (the exact score wins, one off loses), the arrows
// that never run out, presses that hit nothing, the strict last-defined hit test; the lose dialog
// and the swallowed press after it; the moving-target variant (kills, 0 points, still targets, the
// wrap at the band's ends); the wobble's amplitudes; the state text and its restore; the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_d/Darts.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/shared/SetMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/DartsFixture.h"
#include "world/WorldObject.h"

namespace {

namespace dt = darts_fixture;
constexpr int kDartsType = 301;
constexpr engVector kTen{400, 250}, kFive{500, 250};

// Each test sets up a board from a dt::Layout, plays it through harness clicks and frames, then
// reads the game's own fields. Registration has to come before make, which finds the game by its
// type number. Time passes only through the harness, at 60 frames a second, so waits are written
// as frame counts.
class DartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Forgetting the saved game first lets a test call this repeatedly, each board starting fresh
    // and not from the last one's state. One frame has already run on return, which matters to
    // tests that count movement. A second call replaces the game, so take the new pointer. Returns
    // null when the harness cannot make the game.
    CDarts* Make(const dt::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kDartsType, dt::Fixture(layout))) return nullptr;
        harness.frame();
        return Game();
    }
    // Asks the harness afresh on each call, so it follows a remade or restored game, and gives
    // null if the current game is of another class.
    CDarts* Game() { return dynamic_cast<CDarts*>(harness.game()); }
    void Throw(engVector at) { harness.click(at.x, at.y); }
    // A missing object also reads as not visible, so a false result proves something only where
    // the same name was seen visible. Call it only after Make has succeeded, as Game() is used
    // unchecked.
    bool Visible(const char* name) {
        CWorldObject* object = Game()->FindObject(name);
        return object && object->IsVisible();
    }
    MiniGameHarness harness;
};

TEST_F(DartsTest, TwoArrowsOnTheRequiredScoreWinAfterTheWait) {
    CDarts* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->targets.size(), 2u);
    EXPECT_TRUE(Visible("dt_count1"));
    const engVector ten = dt::MiddleOf(kTen);
    Throw(ten);
    EXPECT_EQ(game->score, 10);
    EXPECT_EQ(game->thrown, 1);
    EXPECT_EQ(CountSound(harness, "dt_hit"), 1);
    ASSERT_EQ(game->stuck.size(), 1u);
    // The default layout leaves the wobble at zero, so the arrow's place can be compared exactly
    // with the click.
    EXPECT_EQ(game->stuck[0].x, ten.x) << "at the sight, which has no wobble";
    EXPECT_EQ(game->stuck[0].y, ten.y);
    EXPECT_FALSE(Visible("dt_count1"));
    EXPECT_TRUE(Visible("dt_count2"));
    EXPECT_EQ(game->phase, CDarts::kAiming);
    Throw(dt::MiddleOf(kFive));
    EXPECT_EQ(game->score, 15);
    EXPECT_EQ(game->phase, CDarts::kAllThrown);
    EXPECT_FALSE(Visible("dt_count2"));
    // The wait of 0.5 s must pass strictly: one frame of it went with the click's release.
    harness.frames(28);
    // With the release frame, 29 frames have passed here, 29/60 = 0.483 s. Three more make 32/60 =
    // 0.533 s, beyond the 0.5 s wait.
    EXPECT_FALSE(game->solved);
    harness.frames(3);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->sight->GetPosition()->x, CDarts::kOffScreen);
    EXPECT_EQ(game->FindObject("gate")->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(DartsTest, AScoreOneOffTheRequiredLosesAndStartsAgain) {
    // The two arrows make 10 + 5 = 15, so these are one under and one over. Both must lose, which
    // shows that the score is tested for equality and not for reaching a minimum.
    for (const char* required : {"14", "16"}) {
        SCOPED_TRACE(required);
        dt::Layout layout;
        layout.required = required;
        CDarts* game = Make(layout);
        ASSERT_NE(game, nullptr);
        // The harness outlives both rounds of the loop, so the losses are counted as a difference
        // from here.
        const int losses = CountSound(harness, "dt_loss");
        Throw(dt::MiddleOf(kTen));
        Throw(dt::MiddleOf(kFive));
        harness.frames(40);
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(CountSound(harness, "dt_loss") - losses, 1);
        // Without a lose dialog the game starts again at once.
        EXPECT_EQ(game->phase, CDarts::kAiming);
        EXPECT_EQ(game->score, 0);
        EXPECT_EQ(game->thrown, 0);
        EXPECT_TRUE(game->stuck.empty());
        EXPECT_TRUE(Visible("dt_count1"));
        EXPECT_TRUE(Visible("dt_count2"));
    }
}

// Follows the phases in order: kLost while the dialog is open, kRestarted once it has closed,
// kAiming after one press that throws nothing. The score is already cleared in kRestarted, before
// that press.
TEST_F(DartsTest, TheLoseDialogRestartsAndTheNextPressThrowsNothing) {
    dt::Layout layout;
    layout.required = "14";
    layout.dialog = "harness_modal";
    CDarts* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Throw(dt::MiddleOf(kTen));
    Throw(dt::MiddleOf(kFive));
    harness.frames(40);
    EXPECT_EQ(game->phase, CDarts::kLost);
    ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(2);
    EXPECT_EQ(game->phase, CDarts::kRestarted);
    EXPECT_EQ(game->score, 0);
    Throw(dt::MiddleOf(kTen));
    EXPECT_EQ(game->phase, CDarts::kAiming);
    EXPECT_EQ(game->thrown, 0) << "the press after the dialog is swallowed";
    Throw(dt::MiddleOf(kTen));
    EXPECT_EQ(game->thrown, 1);
}

TEST_F(DartsTest, WithoutAnArrowCountTheArrowsNeverRunOut) {
    dt::Layout layout;
    // A count of 0 means no limit. The third five brings the score to 15, the required one, yet
    // the phase stays kAiming: with no last arrow, reaching the score does not start the wait for
    // the verdict.
    layout.arrows = "0";
    CDarts* game = Make(layout);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 3; ++i) Throw(dt::MiddleOf(kFive));
    EXPECT_EQ(game->thrown, 3);
    EXPECT_EQ(game->score, 15);
    EXPECT_EQ(game->phase, CDarts::kAiming);
    // The third throw still counts and scores, but adds no entry to the stuck arrows.
    EXPECT_EQ(game->stuck.size(), 2u) << "only two arrows have a sprite";
}

// The ten covers x 400 to 440 and the five starts at 500, so 460 lies in the gap. A miss costs no
// arrow, plays no hit sound and leaves nothing stuck.
TEST_F(DartsTest, APressOnNoTargetPixelCountsNothing) {
    CDarts* game = Make();
    ASSERT_NE(game, nullptr);
    Throw({460, 270});  // on the board, between the targets
    Throw({300, 270});  // off the board
    EXPECT_EQ(game->thrown, 0);
    EXPECT_EQ(CountSound(harness, "dt_hit"), 0);
    EXPECT_TRUE(game->stuck.empty());
}

TEST_F(DartsTest, TheLastDefinedTargetWinsAndAnEdgeIsNoHit) {
    dt::Layout layout;
    // It covers x 420 to 460 and shares 420 to 440 with the ten. Being later in the list, it takes
    // the shared part: x 430 gives 7, while 410 still gives 10.
    layout.targets.push_back({"spt_dt_five", {420, 250}, "7", "", "", {}});  // over the ten's right half
    CDarts* game = Make(layout);
    ASSERT_NE(game, nullptr);
    struct Case {
        engVector at;
        int points;  // -1: none
    };
    // The borders count as outside on every side tried: x 400 misses but 400.5 hits, x 460 misses
    // but 459.5 hits, and y 250 and 290, the ten's top and bottom, both miss.
    for (const Case& c : std::vector<Case>{{{410, 270}, 10}, {{430, 270}, 7}, {{400, 270}, -1}, {{400.5f, 270}, 10},
                                           {{460, 270}, -1}, {{459.5f, 270}, 7}, {{410, 250}, -1}, {{410, 290}, -1}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        const CDarts::DartTarget* hit = game->TargetAt(c.at);
        EXPECT_EQ(hit ? hit->points : -1, c.points);
    }
}

TEST_F(DartsTest, KillPetsKillsMovingTargetsAndWinsWhenNoneLives) {
    dt::Layout layout;
    layout.killPets = true;
    layout.arrows = "0";
    // The three differ in what the win asks of them. The first moves and can be killed, the second
    // moves but is worth 0 points, and the third has no direction. The second's empty speed text
    // reads as 50.
    layout.targets = {{"spt_dt_ten", {400, 250}, "10", "left", "60", {{380, 0}, {560, 0}}},
                      {"spt_dt_five", {500, 350}, "0", "right", "", {{380, 0}, {560, 0}}},
                      {"spt_dt_five", {400, 420}, "5", "", "", {}}};
    CDarts* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // Speeds 60 and 50 units a second, at a known time.
    const float tenX = game->targets[0].x, fiveX = game->targets[1].x;
    harness.frames(6);
    // Six frames are 0.1 s, so 60 a second gives 6 units and 50 a second gives 5.
    EXPECT_NEAR(tenX - game->targets[0].x, 6.0f, 0.2f);
    EXPECT_NEAR(game->targets[1].x - fiveX, 5.0f, 0.2f);
    EXPECT_EQ(game->targets[2].x, 400) << "no direction: still";
    // The 0-point target is hit but never killed; the still target needs no kill.
    Throw({game->targets[1].x + 20, 370});
    EXPECT_TRUE(game->targets[1].alive);
    EXPECT_EQ(game->thrown, 1);
    Throw({game->targets[0].x + 20, 270});
    EXPECT_FALSE(game->targets[0].alive);
    EXPECT_EQ(game->score, 10);
    EXPECT_FALSE(game->solved) << "the 0-point target still moves";
    // A dead target still catches arrows and scores.
    game->targets[1].alive = false;
    Throw({game->targets[0].x + 20, 270});
    EXPECT_EQ(game->score, 20);
    EXPECT_TRUE(game->solved);
}

TEST_F(DartsTest, KillPetsWithoutMovingTargetsWinsAtOnceAndTargetsWrapAtTheirBands) {
    dt::Layout layout;
    layout.killPets = true;
    layout.targets = {{"spt_dt_ten", {400, 250}, "10", "", "", {}}};
    CDarts* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // With no moving target alive the win condition holds from the start, so the single frame run
    // by Make is enough.
    EXPECT_TRUE(game->solved);

    // The first two start one unit inside the end they move towards and cover one unit a frame, so
    // both pass it within the few frames of the loop.
    layout.targets = {{"spt_dt_ten", {381, 250}, "10", "left", "60", {{380, 0}, {560, 0}}},
                      {"spt_dt_five", {559, 350}, "5", "right", "60", {{380, 0}, {560, 0}}},
                      {"spt_dt_five", {450, 420}, "5", "right", "60", {{380, 0}}}};
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    // The frame that takes a target past an end puts it at the other end exactly.
    bool leftWrapped = false, rightWrapped = false;
    // Each flag limits the exact comparison to the frame of the wrap, because one frame later the
    // target has already moved on from the end. The 500 only tells the two ends of the band apart.
    for (int i = 0; i < 4; ++i) {
        harness.frame();
        if (!leftWrapped && game->targets[0].x > 500) {
            leftWrapped = true;
            EXPECT_EQ(game->targets[0].x, 560) << "left past x1: back at x2";
        }
        if (!rightWrapped && game->targets[1].x < 500) {
            rightWrapped = true;
            EXPECT_EQ(game->targets[1].x, 380) << "right past x2: back at x1";
        }
    }
    EXPECT_TRUE(leftWrapped);
    EXPECT_TRUE(rightWrapped);
    EXPECT_EQ(game->targets[2].x, 450) << "a band of one point keeps it still";
}

TEST_F(DartsTest, TheWobbleKeepsItsAmplitudesWhileThePointerMoves) {
    dt::Layout layout;
    layout.amplitudeX = {8, 12};
    layout.amplitudeY = {6, 9};
    layout.wobbleStep = 0.3f;
    CDarts* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.move(450, 300);
    // The amplitudes are drawn from the layout's ranges, so the test reads them here and then
    // requires the same values after each move. Drawing them again on every move would make the
    // sight jump.
    const float ax = game->amplitudeX, ay = game->amplitudeY;
    EXPECT_GE(ax, 8);
    EXPECT_LE(ax, 12);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1) << "hidden over the board";
    for (int i = 0; i < 20; ++i) {
        harness.move(450.0f + 2 * static_cast<float>(i + 1), 300);
        EXPECT_EQ(game->amplitudeX, ax);
        EXPECT_EQ(game->amplitudeY, ay);
        const engVector sight = *game->sight->GetPosition();
        const float phase = game->wobble;
        // The sight swings around the pointer by cos(phase) * ax across and sin(2 * phase) * ay
        // down, a figure of eight. At phase 0 it stands ax to the right and level with the
        // pointer. The 452 + 2i repeats the pointer's x from the move above.
        EXPECT_NEAR(sight.x - (452.0f + 2 * static_cast<float>(i)), std::cos(phase) * ax, 1e-3);
        EXPECT_NEAR(sight.y - 300, std::sin(2 * phase) * ay, 1e-3);
    }
    // Off the board the sight goes off the screen.
    harness.move(300, 300);
    EXPECT_EQ(game->sight->GetPosition()->x, CDarts::kOffScreen);
}

TEST_F(DartsTest, TheStateTextKeepsScoreArrowsAndTheirPointsAndARestoreBringsThemBack) {
    CDarts* game = Make();
    ASSERT_NE(game, nullptr);
    const engVector ten = dt::MiddleOf(kTen);
    Throw(ten);
    // The first pair holds the score and the number thrown, followed by one point for each stuck
    // arrow.
    const std::string text = SetMiniGame::SavePoints({{10, 1}, ten});
    EXPECT_EQ(game->SaveState(), text);
    const MiniGameTexts saved = harness.save();
    game = dynamic_cast<CDarts*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frame();
    EXPECT_EQ(game->score, 10);
    EXPECT_EQ(game->thrown, 1);
    ASSERT_EQ(game->stuck.size(), 1u);
    EXPECT_EQ(game->stuck[0].x, ten.x);
    // The text holds places only, so the restore has to find each arrow's sprite again.
    EXPECT_NE(game->stuck[0].sprite, nullptr) << "the sprite of its own throw";
    EXPECT_FALSE(Visible("dt_count1"));
    EXPECT_TRUE(Visible("dt_count2"));
    EXPECT_FALSE(game->LoadState("not a text"));
    // The moving-target variant keeps alive flags, no arrows.
    dt::Layout layout;
    layout.killPets = true;
    layout.targets = {{"spt_dt_ten", {400, 250}, "10", "left", "0", {{380, 0}, {560, 0}}},
                      {"spt_dt_five", {500, 250}, "5", "left", "0", {{380, 0}, {560, 0}}}};
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Throw(ten);
    // In this variant a pair for each target follows the score pair: {0, 0} for the ten just
    // killed, {1, 1} for the five still alive.
    EXPECT_EQ(game->SaveState(), SetMiniGame::SavePoints({{10, 1}, {0, 0}, {1, 1}}));
    // The loaded flags are the reverse of the present ones, so leftovers cannot pass for a
    // restore. InitGame runs after LoadState and must keep what was loaded.
    ASSERT_TRUE(game->LoadState(SetMiniGame::SavePoints({{5, 1}, {1, 1}, {0, 0}})));
    game->InitGame();
    EXPECT_TRUE(game->targets[0].alive);
    EXPECT_FALSE(game->targets[1].alive);
    EXPECT_TRUE(game->stuck.empty());
    EXPECT_EQ(game->score, 5);
}

TEST_F(DartsTest, TheStuckArrowAndTheScoreAreDrawn) {
    CDarts* game = Make();
    ASSERT_NE(game, nullptr);
    const engVector ten = dt::MiddleOf(kTen);
    Throw(ten);
    // Only the last frame's draws are read, so a full frame has to follow the throw.
    harness.frame();
    Sprite* arrow = game->stuck.at(0).sprite;
    ASSERT_NE(arrow, nullptr);
    std::vector<RecordedDraw> arrows, digits;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (draw.call.handle == arrow->GetTexture()) arrows.push_back(draw);
        // Each digit cell is 8 by 8, so the score 10 takes x 590 to 598 and 598 to 606. The single
        // draw is wrapped in a list because DrawnQuadAt searches lists.
        if (DrawnQuadAt({draw}, 590, 150, 598, 158) || DrawnQuadAt({draw}, 598, 150, 606, 158)) digits.push_back(draw);
    }
    EXPECT_TRUE(DrawnQuadAt(arrows, ten.x, ten.y, ten.x + 12, ten.y + 12));
    EXPECT_GE(digits.size(), 1u) << "\"10\" at the place for scores below 100";
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 590, 150, 598, 158)) << "the 1";
}

}  // namespace
