// The crystal lattice (84) on the harness: the diamond's points and sticks, the row layouts, stick
// and crystal clicks, a stick's turn at 10 radians a second, the balls' delays and the deciding
// last ball, the number rule, the fall when stuck, the release of the next ball after a failure,
// speed reset at each point, the same board for one seed, the state texts, and the drawing of a
// closed stick across its line and of a lit crystal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "data/GameParamsGlobal.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/XDialog.h"
#include "minigames/set_j/CrystalLattice.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CrystalLatticeFixture.h"

namespace {

namespace lattice_fx = crystal_lattice_fixture;
constexpr int kLatticeType = 84;

// The tests drive the game in two ways. Harness frames run the whole game, as a player would see
// it; StepBalls moves the balls alone. Writing 3 to m_nState skips the start button and the start
// movie. As the tests show, the states are 1 waiting for the start, 2 start movie, 3 balls running
// and 4 won; a lost run goes back to 1 on a new board.
class CrystalLatticeTest : public ::testing::Test {
protected:
    // Runs before each test, so one process repeats these registrations many times over. They must
    // come before the harness is asked for type 84.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Returns null when the harness cannot make the game or makes one of another class, so callers
    // wrap it in ASSERT_TRUE. A test may call it several times; points, sticks and balls of the
    // earlier game must not be used afterwards.
    CRainbow* Make(const lattice_fx::Layout& layout = {}, uint32_t seed = 1) {
        // Cleared before the harness goes, so that a failed make leaves null here and not a
        // pointer into the old game.
        game = nullptr;
        // make_unique alone would build the new harness while the old one still lived; the reset
        // makes sure that two never exist together.
        harness.reset();
        harness = std::make_unique<MiniGameHarness>(seed);
        if (!harness->make(kLatticeType, lattice_fx::Fixture(layout))) return nullptr;
        game = dynamic_cast<CRainbow*>(harness->game());
        harness->move(100, 700);
        // 45 frames are 0.75 s, enough to take the game past its set-up frame, after which the
        // fresh mark in the state text reads 0.
        harness->frames(45);
        return game;
    }
    // The points of a row (1 at the apex), left to right.
    std::vector<TRainbowPoint*> LatticeRow(int row) {
        // Row 0 has to be refused before the subtraction, since 0 - 1 as a size_t wraps to a huge
        // index. A row outside the lattice gives an empty list, so callers that take element 0
        // must name a row that exists. The points stay the game's own: after a new board, ask
        // again.
        const auto rows = game->CollectRows();
        return row >= 1 && static_cast<size_t>(row) <= rows.size() ? rows[static_cast<size_t>(row) - 1]
                                                                  : std::vector<TRainbowPoint*>{};
    }
    // The player's way into a run: the state goes to 2 for the movie and reaches 3 by itself some
    // frames later.
    void LatticeStart() {
        const engVector at = lattice_fx::StartButton();
        harness->click(at.x, at.y);
    }
    // No harness frame runs here, so the game's own update does not see what the balls did. Each
    // step is one frame of 1/60 s.
    void LatticeSteps(int n) {
        for (int i = 0; i < n; ++i) game->StepBalls(MiniGameHarness::kFrame);
    }
    std::unique_ptr<MiniGameHarness> harness;
    // Not an owner: the game lives inside the harness.
    CRainbow* game = nullptr;
};

TEST_F(CrystalLatticeTest, TheDiamondOfPointsAndItsSticks) {
    lattice_fx::Layout one;
    one.rows = 1;
    // Clearing the row texts drops the fixture's prepared path and leaves numbers and sticks to
    // the game.
    one.lines = {};
    ASSERT_TRUE(Make(one));
    ASSERT_EQ(game->m_Points.size(), 1u);
    EXPECT_EQ(game->m_pApex, game->m_Points[0].get());
    EXPECT_FALSE(game->m_Points[0]->leftStick || game->m_Points[0]->rightStick);

    lattice_fx::Layout four;
    four.lines = {};
    ASSERT_TRUE(Make(four));
    // n rows make n * n points on 2n - 1 levels, joined by 2n(n - 1) sticks. For n = 4 that is 16
    // points, 7 levels and 24 sticks.
    ASSERT_EQ(game->m_Points.size(), 16u);
    std::vector<int> levels(7, 0);
    int sticks = 0;
    for (const auto& point : game->m_Points) {
        // The apex stands at y 40 and each level is 40 lower, so y 280 gives level 6. The checks
        // that follow must be fatal, because the value then becomes an index into the seven
        // counters.
        const float k = (point->y - 40.0f) / 40.0f;
        ASSERT_EQ(k, std::round(k));
        ASSERT_GE(k, 0.0f);
        ASSERT_LE(k, 6.0f);
        ++levels[static_cast<size_t>(k)];
        // Points lie whole steps of 50 from the axis at x 200: 150 and 250 on the second level,
        // 100, 200 and 300 on the third.
        EXPECT_EQ(std::fmod(std::fabs(point->x - 200.0f), 50.0f), 0.0f);
        // A stick belongs to its upper point, so counting the left and right sticks of all points
        // counts none twice.
        sticks += (point->leftStick ? 1 : 0) + (point->rightStick ? 1 : 0);
        EXPECT_EQ(point->number >= 1 && point->number <= 7, true);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
    EXPECT_EQ(sticks, 24);
    EXPECT_NE(game->FindPointAt({200, 280}), nullptr) << "the lowest point 240 below the apex";
    // The apex's left stick: centre between its points, direction upper minus lower.
    const TRainbowStick& stick = *game->m_pApex->leftStick;
    // The apex (200, 40) and its left neighbour (150, 80) have their middle at (175, 60). Upper
    // minus lower is (50, -40), an angle of about -0.675, kept as its positive equal 5.608 by
    // adding a whole turn.
    EXPECT_FLOAT_EQ(stick.x, 175.0f);
    EXPECT_FLOAT_EQ(stick.y, 60.0f);
    EXPECT_NEAR(stick.angle, std::atan2(-40.0f, 50.0f) + 6.2831855f, 1e-5f);
    // State 1 is closed, a quarter turn across the line; an open stick has turn 0.
    EXPECT_EQ(stick.turn, stick.state == 1 ? 1.5707964f : 0.0f);
    // The path of numbers 1-7 from the apex.
    const TRainbowPoint* p = game->m_pApex;
    for (int i = 1; i <= 7 && p; ++i) {
        EXPECT_EQ(p->number, i);
        // Goes left only if the left neighbour carries the next number; otherwise the path has to
        // continue right, and the next pass checks the number there. Seven numbers take the walk
        // from the apex to the lowest point.
        p = p->left && p->left->number == i + 1 ? p->left : p->right;
    }
}

TEST_F(CrystalLatticeTest, ALatticeOfFortyRowsIsBuiltWholeAndOneBeyondTheBoundAt128) {
    lattice_fx::Layout forty;
    forty.rows = 40;
    forty.lines = {};
    ASSERT_TRUE(Make(forty));
    EXPECT_EQ(game->m_Points.size(), 1600u);
    // 40 rows have 79 levels, so the lowest point is 78 levels of 40 below the apex, at y 3160.
    EXPECT_NE(game->FindPointAt({200, 40 + 39 * 80}), nullptr) << "the lowest point";
    EXPECT_EQ(game->CollectRows().size(), 79u);
    // The count is cut to 128 rather than refused: 128 * 128 points on 2 * 128 - 1 = 255 levels,
    // with a line in the log.
    lattice_fx::Layout huge;
    huge.rows = 1000;
    huge.lines = {};
    ASSERT_TRUE(Make(huge));
    EXPECT_EQ(game->m_Points.size(), 128u * 128u);
    EXPECT_EQ(game->CollectRows().size(), 255u);
    const std::vector<std::string> log = harness->log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("above 128 rows") != std::string::npos;
    }));
}

TEST_F(CrystalLatticeTest, OneSeedBuildsOneBoard) {
    lattice_fx::Layout random;
    random.lines = {};
    // Flattens a board into three numbers a point: its number and its two stick states. A missing
    // stick is -1, which no stick state uses, so the shape of the lattice is compared too.
    const auto board = [&](uint32_t seed) {
        std::vector<int> seen;
        if (!Make(random, seed)) return seen;
        for (const auto& point : game->m_Points) {
            seen.push_back(point->number);
            for (const TRainbowStick* stick : {point->leftStick.get(), point->rightStick.get()})
                seen.push_back(stick ? stick->state : -1);
        }
        return seen;
    };
    const std::vector<int> first = board(7);
    // 16 points times 3. This also keeps two failed makes, both giving empty lists, from passing
    // as equal boards.
    EXPECT_EQ(first.size(), 48u);
    EXPECT_EQ(board(7), first);
}

TEST_F(CrystalLatticeTest, ARowLayoutSetsNumbersAndSticksAndIgnoresExtraCells) {
    lattice_fx::Layout layout;
    // A cell reads left stick, number, right stick, where 1 means open. That is the reverse of the
    // stick's state: cell "1,5,0" gives left state 0, number 5 and right state 1. Level 3 has
    // three points, so the fourth cell has no place, and four rows have no level 9.
    layout.lines = {"line_3 | 1,5,0 | 0,2,1 | 1,6,1 | 0,4,0", "line_9|1,1,1", "width_x|3"};
    ASSERT_TRUE(Make(layout));
    const std::vector<TRainbowPoint*> row = LatticeRow(3);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_LT(row[0]->x, row[1]->x);
    EXPECT_LT(row[1]->x, row[2]->x);
    EXPECT_EQ(row[0]->number, 5);
    EXPECT_EQ(row[0]->leftStick->state, 0);
    EXPECT_EQ(row[0]->rightStick->state, 1);
    EXPECT_EQ(row[0]->rightStick->turn, 1.5707964f);
    EXPECT_EQ(row[1]->number, 2);
    EXPECT_EQ(row[1]->leftStick->state, 1);
    EXPECT_EQ(row[1]->rightStick->state, 0);
    // The number also chooses the crystal: the sprite whose mutex equals it.
    EXPECT_EQ(row[1]->m_pCrystalSpt, game->FindSpriteByMutex(2));
    EXPECT_EQ(row[2]->number, 6);
    // A fresh load lays the rows again; a parsed text without a vector changes nothing.
    row[0]->number = 3;
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"0\"></eng_vec_array></Serialize>"));
    EXPECT_EQ(row[0]->number, 3);
    EXPECT_TRUE(game->LoadState(("<Serialize><eng_vec_array size=\"1\">" + PointXml("1", "0") +
                                 "</eng_vec_array></Serialize>").c_str()));
    EXPECT_EQ(row[0]->number, 5);
    EXPECT_TRUE(game->m_bFresh);
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_FALSE(game->LoadState(nullptr));
}

TEST_F(CrystalLatticeTest, StickClicksTurnOnlyAStickAtRestWithoutABall) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*game->SaveState()),
              "<Serialize><eng_vec_array size=\"1\">" + PointXml("0", "0") + "</eng_vec_array></Serialize>")
        << "after the first set-up frame";
    // The stick states seen here are 0 open, 1 closed, 2 turning to closed and 3 turning to open.
    // The fixture's path has this one stick closed.
    TRainbowStick& stick = *LatticeRow(3)[0]->leftStick;
    ASSERT_EQ(stick.state, 1);
    const engVector at = lattice_fx::ClosedPathStick();
    harness->click(at.x, at.y);
    EXPECT_EQ(CountSound(*harness, "lattice_stick"), 1);
    EXPECT_NE(stick.state, 1) << "closed, now turning open";
    // A quarter turn at 10 radians a second takes at most 10 frames, so 20 bring the stick to
    // rest.
    harness->frames(20);
    EXPECT_EQ(stick.state, 0);
    EXPECT_EQ(stick.turn, 0.0f);
    // A turning stick ignores a click: it goes on to its end.
    stick.state = 2;
    harness->click(at.x, at.y);
    EXPECT_EQ(CountSound(*harness, "lattice_stick"), 1) << "a turning stick ignores a click";
    harness->frames(20);
    EXPECT_EQ(stick.state, 1);
    EXPECT_EQ(stick.turn, 1.5707964f);
    stick.ballOn = true;
    harness->click(at.x, at.y);
    harness->frames(20);
    EXPECT_EQ(stick.state, 1) << "a stick under a ball ignores a click";
    EXPECT_EQ(CountSound(*harness, "lattice_stick"), 1);
    // A stick turns at 10 radians a second and lands once it is within 1 of its end: from closed
    // (1.57) it is open on the fourth frame.
    stick.ballOn = false;
    harness->click(at.x, at.y);
    ASSERT_EQ(stick.state, 3);
    // Read after the click, so that any turning during the click does not count in the difference.
    // From 1.571 two frames leave 1.237, still more than 1 from the end, so the landing does not
    // disturb the measure.
    const float from = stick.turn;
    harness->frames(2);
    EXPECT_NEAR(from - stick.turn, 2 * 10.0f / 60, 1e-4f) << "two frames of 1/60 s";
    for (int i = 0; i < 4 && stick.state == 3; ++i) harness->frame();
    EXPECT_EQ(stick.state, 0);
    EXPECT_EQ(stick.turn, 0.0f);
}

TEST_F(CrystalLatticeTest, CrystalClicksCycleBelowTheDescriptionsCount) {
    struct Case {
        int cycle, from, to;
    };
    // The next crystal is taken while it stays below the cycle. With 6, crystal 1 goes to 2, but 5
    // would reach 6 and goes back to 1, as does 7, while 8 stays as it is. With 10, 7 goes on to
    // 8.
    for (const Case c : {Case{6, 1, 2}, Case{6, 5, 1}, Case{6, 7, 1}, Case{6, 8, 8}, Case{10, 7, 8}}) {
        lattice_fx::Layout layout;
        layout.crystalClicks = true;
        layout.crystalCycle = c.cycle;
        ASSERT_TRUE(Make(layout));
        // The crystal is set directly and the number left alone, so a case can start from a
        // crystal outside the cycle.
        game->m_pApex->m_pCrystalSpt = game->FindSpriteByMutex(c.from);
        const engVector at = lattice_fx::OnScreen({200, 40});
        harness->click(at.x, at.y);
        ASSERT_NE(game->m_pApex->m_pCrystalSpt, nullptr);
        EXPECT_EQ(game->m_pApex->m_pCrystalSpt->mutex, c.to) << c.cycle << " from " << c.from;
        EXPECT_EQ(game->m_pApex->number, 1) << "the number stays";
    }
    // A point without a crystal: a click there does nothing.
    lattice_fx::Layout layout;
    layout.crystalClicks = true;
    layout.crystalCycle = 6;
    ASSERT_TRUE(Make(layout));
    game->m_pApex->m_pCrystalSpt = nullptr;
    const engVector at = lattice_fx::OnScreen({200, 40});
    harness->click(at.x, at.y);
    EXPECT_EQ(game->m_pApex->m_pCrystalSpt, nullptr);
}

TEST_F(CrystalLatticeTest, TheSolvedPathWinsAfterTheMovie) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_nState, 1);
    const engVector stick = lattice_fx::ClosedPathStick();
    harness->click(stick.x, stick.y);
    harness->frames(20);
    LatticeStart();
    EXPECT_EQ(game->m_nState, 2) << "the start movie";
    EXPECT_EQ(CountSound(*harness, "lattice_start"), 1);
    harness->frames(20);
    ASSERT_EQ(game->m_nState, 3);
    const TRainbowBall& ball = game->m_Balls[0];
    // Drawn in state 3, with the crystals passed lit.
    harness->frames(60);
    const TSpriteStates* crystal = game->FindSpriteByMutex(1);
    // In the states list, picture 1 is the normal one and picture 2 the lit one.
    Sprite* lit = crystal->m_vImages[TSpriteStates::kStatesList][2];
    // The render has to come first: the corners are then looked up through the harness, not in the
    // returned list.
    const std::vector<RecordedDraw> draws = harness->drawn([this] { game->Render(); });
    (void)draws;
    EXPECT_FALSE(SpriteQuadCorners(*harness, lit).empty()) << "the lit apex";
    // The limit of 240 frames turns a run that never ends into a failed check instead of a hang.
    for (int i = 0; i < 240 && game->m_nState == 3; ++i) harness->frame();
    EXPECT_EQ(game->m_nState, 4);
    // The due number starts at 1 and rises with each right one met, so after 7 it stands at 8.
    EXPECT_EQ(ball.nextNumber, 8);
    EXPECT_FALSE(ball.failed);
    EXPECT_TRUE(game->IsSolved());
    EXPECT_EQ(CountSound(*harness, "lattice_win"), 1);
}

TEST_F(CrystalLatticeTest, AWonRunAnswersCompleteAndFinishedAtOnce) {
    ASSERT_TRUE(Make());
    const engVector stick = lattice_fx::ClosedPathStick();
    harness->click(stick.x, stick.y);
    harness->frames(20);
    LatticeStart();
    harness->frames(20);
    ASSERT_EQ(game->m_nState, 3);
    // Wins by stepping the balls alone, so no game update has had the chance to raise the
    // completion flag.
    for (int i = 0; i < 600 && game->m_nState == 3; ++i) game->StepBalls(MiniGameHarness::kFrame);
    ASSERT_EQ(game->m_nState, 4);
    // Must be read before IsComplete, since that call raises the flag itself.
    EXPECT_FALSE(game->GetIsComplete()) << "no update has seen the won run yet";
    EXPECT_TRUE(game->IsComplete());
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->GetIsComplete()) << "answered by setting the flag";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(CrystalLatticeTest, ClosedApexSticksDropTheBallAndTheRunIsLost) {
    lattice_fx::Layout layout;
    // Both of the apex's sticks are closed, so the ball has no way on from there.
    layout.lines = {"line_1|0,1,0"};
    ASSERT_TRUE(Make(layout));
    game->m_nState = 3;
    TRainbowBall& ball = game->m_Balls[0];
    // Onto the apex (56 units at 400 a second), then the fall.
    LatticeSteps(10);
    EXPECT_TRUE(ball.failed);
    EXPECT_EQ(ball.target.y, 768.0f + 8.0f);
    // The ball falls straight down from the apex, so x does not change.
    EXPECT_EQ(ball.target.x, 200.0f);
    for (int i = 0; i < 200 && game->m_nState == 3; ++i) game->StepBalls(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_nState, 1) << "a new board";
    EXPECT_EQ(CountSound(*harness, "lattice_lose"), 1);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("LatticeDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
}

TEST_F(CrystalLatticeTest, AStuckBallFallsToTheWindowsHeight) {
    lattice_fx::Layout layout;
    layout.lines = {"line_1|0,1,0"};
    ASSERT_TRUE(Make(layout));
    int& height = GameParams().default_window_height;
    const int kept = height;
    // Changed after the game is made, which shows that the height is read when the ball falls, not
    // at the load. The parameters are shared by the whole process, so the old value goes back
    // before any check.
    height = 900;
    game->m_nState = 3;
    for (int i = 0; i < 10; ++i) game->StepBalls(MiniGameHarness::kFrame);
    height = kept;
    EXPECT_TRUE(game->m_Balls[0].failed);
    EXPECT_EQ(game->m_Balls[0].target.y, 900.0f + 8.0f);
}

TEST_F(CrystalLatticeTest, AWrongNumberFailsButTheBallRollsOn) {
    lattice_fx::Layout layout;
    layout.lines = {"line_1|1,1,0", "line_2|1,3,0|0,1,0", "line_3|1,2,0|0,1,0|0,1,0"};
    ASSERT_TRUE(Make(layout));
    game->m_nState = 3;
    TRainbowBall& ball = game->m_Balls[0];
    // 20 steps at 400 a second cover 133 units: past the second row's point at 56 + 64 = 120, but
    // short of the third row's at 184. The ball is caught on the stick between them.
    LatticeSteps(20);
    EXPECT_TRUE(ball.failed) << "3 met where 2 was due";
    // A wrong number does not move the due number on.
    EXPECT_EQ(ball.nextNumber, 2);
    EXPECT_EQ(ball.target, (engVector{100, 120})) << "on to the third row";
    EXPECT_TRUE(LatticeRow(2)[0]->leftStick->ballOn);
}

TEST_F(CrystalLatticeTest, ThreeBallsStartAStepApartAndTheThirdDecides) {
    lattice_fx::Layout layout;
    layout.bonusMatrix = "11|12|13";
    layout.extraBalls = {12, 13};
    layout.step = 1.5f;
    layout.lines = {"line_1|0,1,0"};
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_Balls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // With a step of 1.5 the delays are 0, 1.5 and 3 s; index counts from 1.
        EXPECT_FLOAT_EQ(game->m_Balls[i].delay, 1.5f * static_cast<float>(i));
        EXPECT_EQ(game->m_Balls[i].m_pBallSpt, game->FindSpriteByMutex(11 + static_cast<int>(i)));
        EXPECT_EQ(game->m_Balls[i].index, static_cast<int>(i) + 1);
    }
    game->m_nState = 3;
    // The first two fall and finish: the run goes on until the third has.
    int frames = 0;
    while (game->m_nState == 3 && frames < 1000) {
        game->StepBalls(MiniGameHarness::kFrame);
        ++frames;
    }
    EXPECT_GT(frames, 180) << "decided by the third ball, which starts at 3 s";
    EXPECT_EQ(game->m_nState, 1);

    // "hide_hint": the failed first ball lets the second go at once.
    layout.hideHint = true;
    // Fast enough for the first ball to reach the apex and fall the 736 units to its target, about
    // 0.4 s in all, within the 45 steps.
    layout.speed = layout.maxSpeed = 2000;
    ASSERT_TRUE(Make(layout));
    game->m_nState = 3;
    LatticeSteps(45);
    EXPECT_TRUE(game->m_Balls[0].failed);
    EXPECT_EQ(game->m_Balls[1].delay, 0.0f) << "released at once, not 0.75 s still to wait";
    // The third ball is not released with the second; it has merely waited 45 steps, 0.75 s of its
    // 3.
    EXPECT_FLOAT_EQ(game->m_Balls[2].delay, 3.0f - 0.75f);
}

TEST_F(CrystalLatticeTest, AStepBelowNoughtStartsEveryBallAtOnce) {
    lattice_fx::Layout layout;
    layout.bonusMatrix = "11|12|13";
    layout.extraBalls = {12, 13};
    // The delays come out as 0, -1.5 and -3, and a delay at or below 0 holds no ball back.
    layout.step = -1.5f;
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_Balls.size(), 3u);
    std::vector<engVector> before;
    for (const TRainbowBall& ball : game->m_Balls) before.push_back(ball.position);
    game->m_nState = 3;
    LatticeSteps(1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_LE(game->m_Balls[i].delay, 0.0f) << i;
        EXPECT_NE(game->m_Balls[i].position, before[i]) << i << ": on its way in the first frame";
    }
}

TEST_F(CrystalLatticeTest, SpeedStartsAgainFromNothingAtEachPoint) {
    lattice_fx::Layout layout;
    layout.resetSpeed = 1;
    layout.acceleration = 600;
    layout.maxSpeed = 1000;
    ASSERT_TRUE(Make(layout));
    game->m_nState = 3;
    TRainbowBall& ball = game->m_Balls[0];
    // Ends on the very frame the ball gets its point, because one step later the speed has already
    // grown again.
    for (int i = 0; i < 120 && !ball.point; ++i) game->StepBalls(MiniGameHarness::kFrame);
    ASSERT_EQ(ball.point, game->m_pApex);
    EXPECT_EQ(ball.speed, 0.0f);
    game->StepBalls(MiniGameHarness::kFrame);
    // 600 units a second squared over 1/60 s gives 10, far below the top speed of 1000.
    EXPECT_FLOAT_EQ(ball.speed, 10.0f);
    // No start speed and no acceleration: it never moves.
    layout.speed = 0;
    layout.acceleration = 0;
    ASSERT_TRUE(Make(layout));
    game->m_nState = 3;
    const engVector from = game->m_Balls[0].position;
    LatticeSteps(60);
    EXPECT_EQ(game->m_Balls[0].position, from);
}

TEST_F(CrystalLatticeTest, NoRowsAPointWithoutCrystalAndAnEmptyMatrixPlayWithoutFault) {
    lattice_fx::Layout none;
    none.rows = 0;
    none.lines = {};
    ASSERT_TRUE(Make(none));
    EXPECT_EQ(game->m_pApex, nullptr);
    EXPECT_TRUE(game->m_Points.empty());
    LatticeStart();
    harness->frames(5);
    EXPECT_EQ(game->m_nState, 1) << "the start button starts no run";

    // No height: the points stand on one level, unjoined, and a ball stops on the apex.
    lattice_fx::Layout flat;
    flat.lines = {"line_1|1,1,1", "line_2|1,2,1"};
    flat.crystalClicks = true;
    ASSERT_TRUE(Make(flat));
    // Set on the live game and followed by Restart, which builds the points anew from the changed
    // height.
    game->m_fHeight = 0;
    game->Restart();
    EXPECT_EQ(game->m_Points.size(), 16u);
    for (const auto& point : game->m_Points) EXPECT_FALSE(point->left || point->right || point->leftStick);
    game->m_nState = 3;
    for (int i = 0; i < 600 && game->m_nState == 3; ++i) game->StepBalls(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_nState, 1) << "the ball fell and the run was lost";

    lattice_fx::Layout bare;
    bare.bonusMatrix = "|";
    // No crystal sprite has the mutex 9, so these points have a number but no picture.
    bare.lines = {"line_2|1,9,1|1,9,1"};
    ASSERT_TRUE(Make(bare));
    ASSERT_EQ(game->m_Balls.size(), 1u) << "the empty piece reads as the number 0";
    EXPECT_EQ(game->m_Balls[0].m_pBallSpt, game->FindSpriteByMutex(0));
    EXPECT_EQ(LatticeRow(2)[0]->m_pCrystalSpt, nullptr);
    game->m_nState = 3;
    for (int i = 0; i < 600 && game->m_nState == 3; ++i) game->StepBalls(MiniGameHarness::kFrame);
    EXPECT_NE(game->m_nState, 3) << "the run ended";
}

TEST_F(CrystalLatticeTest, AClosedStickIsDrawnAcrossItsLine) {
    lattice_fx::Layout layout;
    layout.rows = 2;
    // Of the four sticks of two rows, only the apex's left one is open; the other three are
    // closed.
    layout.lines = {"line_1|1,1,0", "line_2|0,2,0|0,1,0"};
    ASSERT_TRUE(Make(layout));
    const TSpriteStates* stickSprite = game->FindSpriteByMutex(CRainbow::kStick);
    Sprite* normal = stickSprite->m_vImages[TSpriteStates::kStatesList][1];
    harness->drawn([this] { game->Render(); });
    const std::vector<engVector> extents = SpriteQuadExtents(*harness, normal);
    const float c = std::cos(std::atan2(40.0f, 50.0f)), s = std::sin(std::atan2(40.0f, 50.0f));
    // A 60 by 8 stick turned along its line has a bounding box of 60c + 8s by 60s + 8c, about 51.9
    // by 43.7. A further quarter turn swaps the two sides. The box is the same for a line sloping
    // left or right, so one pair serves all sticks.
    const engVector along{60 * c + 8 * s, 60 * s + 8 * c}, across{60 * s + 8 * c, 60 * c + 8 * s};
    const auto drawnAs = [&](const engVector& extent) {
        for (const engVector& e : extents)
            if (std::fabs(e.x - extent.x) < 0.6f && std::fabs(e.y - extent.y) < 0.6f) return true;
        return false;
    };
    EXPECT_TRUE(drawnAs(along)) << "the open stick along its line";
    EXPECT_TRUE(drawnAs(across)) << "the closed stick across it";
}

TEST_F(CrystalLatticeTest, AParameterOfBlanksAloneReadsAsNothing) {
    // The empty pieces are dropped before the blanks go: "max_count| " has two parts, its value 0.
    lattice_fx::Layout layout;
    layout.lines = {"max_count| \t"};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_nRowCount, 0);
    EXPECT_TRUE(game->m_Points.empty());
    // With nothing after the name, one part is left, and the fixture's own four rows stand.
    layout.lines = {"max_count||"};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_nRowCount, 4) << "no second piece: the text is ignored";
}

TEST_F(CrystalLatticeTest, TheFrameThatLosesTheRunStepsTheNewBoardsSticks) {
    lattice_fx::Layout layout;
    // The closed apex loses the run, and the closed stick in the third row is the one the pointer
    // will rest on.
    layout.lines = {"line_1|0,1,0", "line_3|0,3,0|0,1,0|0,1,0"};
    ASSERT_TRUE(Make(layout));
    LatticeStart();
    const engVector at = lattice_fx::ClosedPathStick();
    harness->move(at.x, at.y);
    bool ran = false;
    // Whole frames are needed here, since the pointer and the sticks are part of the check as well
    // as the balls.
    for (int i = 0; i < 600; ++i) {
        harness->frame();
        // The state is not 3 during the start movie either, so leaving 3 counts only once it has
        // been seen. The loop stops on that same frame; a later one could set the hover stick and
        // hide the order being checked.
        if (game->m_nState == 3) ran = true;
        if (ran && game->m_nState != 3) break;
    }
    ASSERT_TRUE(ran);
    ASSERT_EQ(game->m_nState, 1) << "lost: a new board";
    ASSERT_NE(game->m_pHoverStick, nullptr) << "the stick under the pointer, in the frame the run ended";
    // The row is fetched again after the loss, so the comparison is with a stick of the new board.
    EXPECT_EQ(game->m_pHoverStick, LatticeRow(3)[0]->leftStick.get());
    EXPECT_TRUE(game->m_pHoverStick->hover);
}

}  // namespace
