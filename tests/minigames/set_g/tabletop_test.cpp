// The ball rolled by a ring (203) on the harness: a quarter turn drops the ball onto the exit, half a
// turn rolls it into the hole (the movie, then the lose dialog or the reset); a ball stuck in a
// corner waits for the ring; exit and hole in one frame: with a movie the hole decides; the release
// sound plays without a move; a save stops the ambient sound and the next frame starts it; the
// emitters blink; a ball below a speed of 0 rolls against the tilt; the ring is drawn turned; a
// missing labyrinth or exit drops its step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/MediaServices.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/XDialog.h"
#include "minigames/set_g/Tabletop.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

class TabletopTest : public SetGGameTest<CTabletop> {
protected:
    CTabletop* Make(const tabletop_fixture::Layout& layout = {}) {
        return MakeGame(203, tabletop_fixture::Fixture(layout));
    }
    void TabletopTurn(float from, float to) {
        harness->play({tabletop_fixture::TurnRing(from, to)});
        harness->move(100, 700);
    }
    engVector Ball() { return Sprite(CTabletop::kBallId).position; }
};

TEST_F(TabletopTest, AQuarterTurnDropsTheBallOntoTheExit) {
    ASSERT_TRUE(Make());
    EXPECT_NEAR(Ball().x, 204.0f, 1.01f) << "fallen against the right wall";
    EXPECT_EQ(Ball().y, 120.0f);
    TabletopTurn(0, 90);
    EXPECT_NEAR(game->m_GravityPoint.x, 120.0f, 2.0f) << "the gravity point turned below the ring";
    EXPECT_NEAR(game->m_GravityPoint.y, 420.0f, 2.0f);
    EXPECT_GE(CountSound(*harness, "tab_grab"), 1);
    EXPECT_EQ(CountSound(*harness, "tab_release"), 1);
    for (int frames = 0; frames < 120 && game->m_iState != CTabletop::kSolved; ++frames) harness->frame();
    ASSERT_EQ(game->m_iState, CTabletop::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

// The ring's emitter turns with the ring from wherever it stands when the turn begins: moved 20 to
// the right of its "fire_position" (150, 120), a quarter turn takes it below the ring at (120, 120).
TEST_F(TabletopTest, TheRingsEmitterTurnsWithTheRingFromWhereItStands) {
    ASSERT_TRUE(Make());
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_NE(particles, nullptr);
    const int ring = game->m_RingEmitter;
    ASSERT_GE(ring, 0);
    EXPECT_EQ(particles->positions[ring], (engVector{150, 120}));
    particles->SetEmitterPosition(ring, 170, 120, true);
    TabletopTurn(0, 90);
    EXPECT_NEAR(particles->positions[ring].x, 120.0f, 2.0f);
    EXPECT_NEAR(particles->positions[ring].y, 170.0f, 2.0f);
}

TEST_F(TabletopTest, HalfATurnRollsTheBallIntoTheHole) {
    ASSERT_TRUE(Make());
    TabletopTurn(0, -90);
    TabletopTurn(-90, -180);
    for (int frames = 0; frames < 200 && game->m_iState != CTabletop::kLossMovie; ++frames) harness->frame();
    ASSERT_EQ(game->m_iState, CTabletop::kLossMovie);
    EXPECT_EQ(CountSound(*harness, "tab_fall"), 1);
    const engVector frozen = Ball();
    harness->frames(3);
    EXPECT_EQ(Ball(), frozen) << "the ball stands while the movie plays";
    // The movie ends: without the dialog in the layout the game starts again at once.
    harness->frames(20);
    EXPECT_EQ(game->m_iState, CTabletop::kFree);
    EXPECT_FALSE(game->completeFlag);
    EXPECT_NEAR(game->m_GravityPoint.x, 420.0f, 0.01f) << "the reset put the gravity point back";

    // Without a movie the lose dialog opens at once; its close starts again.
    ASSERT_TRUE(Make({.lossMovie = false, .loseDialog = true}));
    TabletopTurn(0, -90);
    TabletopTurn(-90, -180);
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pLoseDialog);
    ASSERT_NE(dialog, nullptr);
    for (int frames = 0; frames < 200 && !dialog->IsVisible(); ++frames) harness->frame();
    ASSERT_TRUE(dialog->IsVisible());
    dialog->Close(1);
    harness->frames(2);
    EXPECT_NEAR(Ball().x, 202.0f, 2.01f) << "the close reset the game";
    EXPECT_EQ(Ball().y, 120.0f);
}

TEST_F(TabletopTest, ABallOfASpeedBelow0RollsAgainstTheTilt) {
    ASSERT_TRUE(Make());
    ASSERT_NEAR(Ball().x, 204.0f, 1.01f) << "fallen against the right wall";
    const engVector start = Ball();
    Sprite(CTabletop::kBallId).speed = -120;
    harness->frames(30);
    EXPECT_NEAR(Ball().x, start.x - 60, 2.5f) << "half a second at 120 a second, away from the right";
    EXPECT_EQ(Ball().y, start.y);
}

TEST_F(TabletopTest, ABallStuckInACornerWaitsForTheRing) {
    ASSERT_TRUE(Make({.withExit = false}));
    Sprite(CTabletop::kBallId).position = {204, 20};
    game->m_GravityPoint = {2000, -2000};
    harness->frames(10);
    EXPECT_EQ(Ball(), (engVector{204, 20})) << "every candidate meets a wall";
    TabletopTurn(0, 90);
    harness->frames(10);
    EXPECT_NE(Ball(), (engVector{204, 20}));
}

TEST_F(TabletopTest, ExitAndHoleInOneFrame) {
    ASSERT_TRUE(Make());
    Sprite(CTabletop::kHoleId).position = Sprite(CTabletop::kExitId).position;
    TabletopTurn(0, 90);
    for (int frames = 0; frames < 120 && game->m_iState == CTabletop::kFree; ++frames) harness->frame();
    EXPECT_EQ(game->m_iState, CTabletop::kLossMovie) << "with a movie the hole decides";

    ASSERT_TRUE(Make({.lossMovie = false, .loseDialog = true}));
    Sprite(CTabletop::kHoleId).position = Sprite(CTabletop::kExitId).position;
    TabletopTurn(0, 90);
    for (int frames = 0; frames < 120 && game->m_iState == CTabletop::kFree; ++frames) harness->frame();
    EXPECT_EQ(game->m_iState, CTabletop::kSolved) << "without one solved";
    EXPECT_TRUE(game->m_pLoseDialog && game->m_pLoseDialog->IsVisible()) << "and the dialog open as well";
}

TEST_F(TabletopTest, TheReleaseSoundPlaysWithoutAMove) {
    ASSERT_TRUE(Make());
    const float angle = Sprite(CTabletop::kRingId).m_fAngle;
    ClickAt(tabletop_fixture::kRingAt - engVector{16, 16});
    EXPECT_EQ(CountSound(*harness, "tab_grab"), 1);
    EXPECT_EQ(CountSound(*harness, "tab_release"), 1);
    EXPECT_EQ(CountSound(*harness, "tab_turn"), 0);
    EXPECT_EQ(Sprite(CTabletop::kRingId).m_fAngle, angle);
}

TEST_F(TabletopTest, ASaveStopsTheAmbientSoundAndTheNextFrameStartsIt) {
    ASSERT_TRUE(Make());
    const int before = CountSound(*harness, "tab_ambient");
    ASSERT_GE(before, 1);
    harness->frames(5);
    EXPECT_EQ(CountSound(*harness, "tab_ambient"), before) << "not started again while it plays";
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({}));
    EXPECT_FALSE(game->LoadState(game->SaveState()->c_str()));
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "tab_ambient"), before + 1);
}

TEST_F(TabletopTest, TheSpriteEmittersBlinkEveryTimer) {
    ASSERT_TRUE(Make());
    TSpriteStates& stone = Sprite(5);
    ASSERT_GE(stone.particleFxEmitter, 0);
    std::vector<bool> flags;
    for (int frames = 0; frames < 30; ++frames) {
        harness->frame();
        flags.push_back(stone.accept_good_state);
    }
    int changes = 0;
    for (size_t i = 1; i < flags.size(); ++i) changes += flags[i] != flags[i - 1];
    EXPECT_GE(changes, 4) << "about every 6 frames";
    EXPECT_LE(changes, 6);
}

TEST_F(TabletopTest, TheRingIsDrawnTurned) {
    ASSERT_TRUE(Make());
    TabletopTurn(0, 90);
    const TSpriteStates& ring = Sprite(CTabletop::kRingId);
    EXPECT_NEAR(std::fabs(ring.m_fAngle - 1.5708f), 0.0f, 0.1f) << ring.m_fAngle;
    harness->frame();
    // A quarter turn about the middle: the quad's corners still span 64 x 64, but its first corner
    // is no longer the top left.
    ::Sprite* image = ring.m_vImages[TSpriteStates::kStatesList][0];
    const Vertex* first = nullptr;
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        if (draw.call.handle == image->GetTexture() && !draw.vertices.empty()) first = &draw.vertices[0];
    ASSERT_NE(first, nullptr);
    // The texture's top-left corner drawn a quarter turn on: at the top right of the ring's square.
    const float left = set_g_fixture::kOriginX + 120 - 32, top = set_g_fixture::kOriginY + 120 - 32;
    EXPECT_NEAR(first->x, left + 64, 2.0f);
    EXPECT_NEAR(first->y, top, 2.0f);
}

TEST_F(TabletopTest, AMissingLabyrinthOrExitDropsItsStep) {
    ASSERT_TRUE(Make({.withLabyrinth = false}));
    EXPECT_EQ(LogLinesWith("no labyrinth"), 1);
    harness->frames(60);
    EXPECT_GT(Ball().x, 240.0f) << "no walls hold the ball";
    ASSERT_TRUE(Make({.withExit = false}));
    TabletopTurn(0, 90);
    harness->frames(60);
    EXPECT_NE(game->m_iState, CTabletop::kSolved);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
