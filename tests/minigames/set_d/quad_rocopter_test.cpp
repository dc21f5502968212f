// The flyer through the clouds (311) on the harness: the field laid out, a fresh press launching
// 200 units left of the row (a held button does not), the flight at a known time ending at the last
// cell's centre with the clouds passed, the row's indicator and the end object advanced; a flown
// start refused until a reset; a slowing object slowing once; a ghost putting only its row back with
// the crash sound, or the whole game with restart all; the placement and the ghosts' spans with
// data that cannot be met; the skip's states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/QuadRocopter.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/QuadRocopterFixture.h"
#include "world/WorldObject.h"

namespace {

namespace qr = quad_rocopter_fixture;
constexpr int kQuadType = 311;

class QuadRocopterTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    QuadRocopter* Make(const qr::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kQuadType, qr::Fixture(layout))) return nullptr;
        harness.frame();
        return Game();
    }
    QuadRocopter* Game() { return dynamic_cast<QuadRocopter*>(harness.game()); }
    int StateOf(const char* name) { return Game()->FindWorldObjectByName(name)->GetStateIndex(); }
    void Launch(int row) {
        const engVector at = qr::StartMiddle(row);
        harness.click(at.x, at.y);
    }
    engVector FlyerAt() { return *Game()->flyer->GetPosition(); }
    MiniGameHarness harness;
};

TEST_F(QuadRocopterTest, AFreshPressLaunchesTheRowAndTheFlightEndsAtItsLastCellsCentre) {
    QuadRocopter* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->rows.size(), 4u);
    ASSERT_EQ(game->rows[0].size(), 4u);
    ASSERT_TRUE(game->rows[2].empty()) << "a row without clouds";
    EXPECT_EQ(*game->rows[0][3].cloud->GetPosition(), (engVector{420, 200}));
    EXPECT_EQ(FlyerAt(), (engVector{-1000, -1000}));
    EXPECT_EQ(game->flyer->GetAlpha(), 0) << "hidden while it waits";
    // Held over the start: no launch until a fresh press.
    const engVector start = qr::StartMiddle(0);
    harness.input().MoveTo(start.x, start.y);
    harness.input().Hold(1, true);
    harness.frame();
    ASSERT_EQ(game->flyerState, QuadRocopter::kFlying) << "the press itself launches";
    game->flyerState = QuadRocopter::kWaiting;
    game->FindWorldObjectByName("qr_start0")->SetState(0, false);
    harness.frames(3);
    EXPECT_EQ(game->flyerState, QuadRocopter::kWaiting) << "holding does not launch again";
    harness.input().Hold(1, false);
    harness.frame();
    const int loops = CountSound(harness, "qr_loop");
    Launch(0);
    ASSERT_EQ(game->flyerState, QuadRocopter::kFlying);
    EXPECT_EQ(StateOf("qr_start0"), 1);
    EXPECT_EQ(CountSound(harness, "qr_loop") - loops, 1);
    // Launched at (300 + 20 - 200, 220); one frame of flight at 0.5 (166.5 units a second) after it.
    EXPECT_NEAR(FlyerAt().x, 120 + 166.5f / 60, 0.2f);
    EXPECT_EQ(FlyerAt().y, 220);
    EXPECT_EQ(game->flyer->GetAlpha(), 255) << "the flyer shows while it flies";
    harness.frames(60);
    EXPECT_NEAR(FlyerAt().x, 120 + 61 * 166.5f / 60, 1.0f);
    EXPECT_EQ(game->rows[0][0].cloud->GetStateIndex(), 0) << "the flyer's right edge not yet at x 300";
    harness.frames(20);
    EXPECT_EQ(game->rows[0][0].cloud->GetStateIndex(), 1) << "the first cloud passed";
    EXPECT_EQ(game->rows[0][3].cloud->GetStateIndex(), 0);
    for (int i = 0; i < 120 && Game() && game->flyerState == QuadRocopter::kFlying; ++i) harness.frame();
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(FlyerAt(), (engVector{440, 220})) << "the centre of cell (3, 0)";
    EXPECT_EQ(StateOf("qr_start0"), 2);
    EXPECT_EQ(StateOf("qr_ind0"), 1);
    EXPECT_EQ(CountSound(harness, "qr_row"), 1);
    for (const QuadRocopter::TSkyCell& cell : game->rows[0]) EXPECT_EQ(cell.cloud->GetStateIndex(), 1);
    EXPECT_EQ(game->FindObject("gate")->GetStateIndex(), 1) << "the end object advanced";
    EXPECT_GE(FramesUntilClosed(harness), 0) << "the conditions end the game";
}

TEST_F(QuadRocopterTest, AFlownStartCannotLaunchUntilAReset) {
    QuadRocopter* game = Make();
    ASSERT_NE(game, nullptr);
    game->FindWorldObjectByName("qr_start1")->SetState(2, false);
    Launch(1);
    EXPECT_EQ(game->flyerState, QuadRocopter::kWaiting);
    game->Reset();
    EXPECT_EQ(StateOf("qr_start1"), 0);
    Launch(1);
    EXPECT_EQ(game->flyerState, QuadRocopter::kFlying);
    // The reset sets the end object to the end state, one its states do not hold too.
    game->endState = 5;
    game->Reset();
    EXPECT_EQ(StateOf("gate"), 5);
}

TEST_F(QuadRocopterTest, TwoSlowingObjectsSlowOnceAndTheFactorReturns) {
    qr::Layout layout;
    layout.slowing = 2;
    QuadRocopter* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // Both on the flyer's way in row 0, the placement's choice overridden.
    std::vector<CWorldObject*> slow;
    for (auto& row : game->rows)
        for (auto& cell : row)
            if (cell.companion) slow.push_back(cell.companion), cell.companion = nullptr;
    ASSERT_EQ(slow.size(), 2u) << "rows 0 and 1 take one each, in cells 1 or 2";
    game->rows[0][1].companion = slow[0];
    game->rows[0][2].companion = slow[1];
    slow[0]->SetPosition(340, 200);
    slow[1]->SetPosition(345, 200);
    game->flightRow = 0;
    game->flyer->SetPosition(360, 220);  // its test point (340, 200) on both
    EXPECT_TRUE(game->CheckFlight());
    EXPECT_EQ(game->speedFactor, 0.5f) << "slowed by the first, not twice";
    game->flyer->SetPosition(500, 300);
    EXPECT_TRUE(game->CheckFlight());
    EXPECT_EQ(game->speedFactor, 1.0f);
}

TEST_F(QuadRocopterTest, AGhostPutsOnlyItsRowBackOrWithRestartAllTheWholeGame) {
    for (const char* restartAll : {"0", "1"}) {
        SCOPED_TRACE(std::string("restart all ") + restartAll);
        qr::Layout layout;
        layout.ghosts = 1;
        layout.restartAll = restartAll;
        QuadRocopter* game = Make(layout);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->ghosts.size(), 1u);
        game->FindWorldObjectByName("qr_ind0")->SetState(1, false);  // row 0 flown before
        Launch(1);
        ASSERT_EQ(game->flyerState, QuadRocopter::kFlying);
        const int crashes = CountSound(harness, "qr_crash");
        // The ghost right ahead of the flyer.
        const engVector at = FlyerAt();
        game->ghosts[0].object->SetPosition(at.x - 20 + 8, at.y - 20 + 5);
        harness.frame();
        EXPECT_EQ(game->flyerState, QuadRocopter::kWaiting);
        EXPECT_EQ(CountSound(harness, "qr_crash") - crashes, 1);
        EXPECT_EQ(StateOf("qr_start1"), 0);
        EXPECT_EQ(StateOf("qr_ind1"), 0);
        EXPECT_EQ(StateOf("qr_ind0"), std::string(restartAll) == "1" ? 0 : 1) << "the other row";
    }
}

TEST_F(QuadRocopterTest, DataThatCannotBeMetEndsThePlacementAndStartsGhostsAtTheMinimum) {
    qr::Layout layout;
    layout.slowing = 5;   // two rows of four cells take two
    layout.ghosts = 2;
    layout.columns = 3;   // a span below 1 on x
    layout.crazy = "0";   // never crazy
    layout.ghostSpeed = "1";
    QuadRocopter* game = Make(layout);
    ASSERT_NE(game, nullptr);
    int placed = 0;
    for (auto& row : game->rows)
        for (auto& cell : row) placed += cell.companion ? 1 : 0;
    EXPECT_EQ(placed, 2) << "3 columns: only the middle cell of each row";
    ASSERT_EQ(game->ghosts.size(), 2u);
    harness.frames(120);
    for (const QuadRocopter::TGhost& ghost : game->ghosts) EXPECT_FALSE(ghost.crazy);
    EXPECT_NEAR(game->ghostFade, 255.0f, 0.01f) << "faded in at 240 a second";
}

TEST_F(QuadRocopterTest, TheGhostsFadeInAndSkipShowsEveryRowFlown) {
    qr::Layout layout;
    layout.ghosts = 1;
    QuadRocopter* game = Make(layout);
    ASSERT_NE(game, nullptr);
    const float early = game->ghostFade;
    EXPECT_LT(early, 30.0f) << "240 a second from 0";
    EXPECT_NEAR(game->ghosts[0].object->alphaFactor, early / 255.0f, 1e-4);
    game->OnSkip();
    EXPECT_EQ(StateOf("qr_ind0"), 1);
    EXPECT_EQ(StateOf("qr_start1"), 2);
    EXPECT_EQ(StateOf("qr_cloud1"), 1);
    EXPECT_EQ(StateOf("gate"), 1) << "the end object's last state";
}

}  // namespace
