// The bear hop (353) on the harness: the hops to the win, the arrows refused before the first hop,
// at the borders and while anything moves, the catch on the monster's row, the fall into a mouth
// (shrinking, at once without a fall time, and with a threshold of 0), the restart that keeps the
// targets reached, the game without its ball, the same curves from one seed, the bears' squash and
// places, the empty state text and the skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/ScreenTransform.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_a/BearHop.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {

constexpr int kBearHopType = 353;
const engVector kBearHopArrows[4] = {{315, 515}, {355, 515}, {395, 515}, {435, 515}};
const engVector kBearHopBallStart{280, 360};

AngryBears* Bears(MiniGameHarness& harness) { return dynamic_cast<AngryBears*>(harness.game()); }

// The contract fixture with texts of its behaviour replaced, in turn.
MiniGameFixture BearHopFixtureWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    MiniGameFixture f = *FindContractFixture(kBearHopType);
    for (auto& [path, text] : f.files) {
        if (path.find("behavior") == std::string::npos) continue;
        for (const auto& [from, to] : changes) {
            const size_t at = text.find(from);
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
    }
    return f;
}

// No target on the board, and the monster's first end on the bottom row (its second off the board).
MiniGameFixture BearHopWithoutTarget() { return BearHopFixtureWith({{"<action>hop_target</action>", "<action>none</action>"}}); }
// No target and no row the monster catches on.
MiniGameFixture BearHopHarmless(const std::vector<std::pair<std::string, std::string>>& more = {}) {
    std::vector<std::pair<std::string, std::string>> changes = {{"<action>hop_target</action>", "<action>none</action>"},
                                                                {"<value>1</value><value2>7</value2>",
                                                                 "<value>7</value><value2>7</value2>"}};
    changes.insert(changes.end(), more.begin(), more.end());
    return BearHopFixtureWith(changes);
}

// The fixture with the "monsters" group's nested list taken out: a board without monsters.
MiniGameFixture BearHopWithoutMonsters(MiniGameFixture f) {
    for (auto& [path, text] : f.files) {
        if (path.find("behavior") == std::string::npos) continue;
        const size_t from = text.find("<params size=\"1\"><param><name>hop_monster</name>");
        const size_t to = text.find("</param></params>", from);
        if (from != std::string::npos && to != std::string::npos) text.erase(from, to + 17 - from);
    }
    return f;
}

AngryBears* StartBears(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kBearHopType, fixture)) return nullptr;
    harness.frames(3);
    return Bears(harness);
}

bool BearHopAtRest(AngryBears& game) {
    const CWorldObject* monster = game.monsters.empty() ? nullptr : game.monsters.front().object;
    return game.phase == AngryBears::kWaiting && game.ballPath.empty() && !game.AnyBearBusy() && !game.MovieRunning() &&
           !(monster && const_cast<CWorldObject*>(monster)->GetFirstTween());
}

// Frames until the board is at rest for the next hop (or the cap, or a dialog); whether it came to rest.
bool BearHopSettle(MiniGameHarness& harness, int cap = 300) {
    for (int i = 0; i < cap; ++i) {
        AngryBears* game = Bears(harness);
        if (!game || GetGameWorldQueries().ModalDialogOpen()) return false;
        if (BearHopAtRest(*game)) return true;
        harness.frame();
    }
    return false;
}

void BearHopArrow(MiniGameHarness& harness, int direction) {
    harness.click(kBearHopArrows[direction].x, kBearHopArrows[direction].y);
}

void BearHopAndSettle(MiniGameHarness& harness, int direction) {
    BearHopArrow(harness, direction);
    BearHopSettle(harness);
}

// The shortest edge of the quads drawn with the sprite's texture in the last frame (30 when none).
float BearHopNarrowestEdge(MiniGameHarness& harness, Sprite* sprite) {
    float narrowest = 30.0f;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (!sprite || draw.call.handle != sprite->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4)
            for (size_t i = 0; i < 2; ++i) {
                const Vertex& a = draw.vertices[q + i];
                const Vertex& b = draw.vertices[q + i + 1];
                narrowest = std::min(narrowest, std::hypot(a.x - b.x, a.y - b.y));
            }
    }
    return narrowest;
}

// Whether the object, drawn on its own as the scene draws it, hangs its picture from its place:
// the pictures hang from their top left corner, at the object's place unless its scale pulls it
// toward the screen centre.
bool BearHopDrawnFrom(MiniGameHarness& harness, CWorldObject* object) {
    const engVector at = *object->GetPosition();
    for (const RecordedDraw& draw : harness.drawn([object] { object->Render(); }))
        for (const Vertex& v : draw.vertices)
            if (std::fabs(v.x - at.x) < 0.5f && std::fabs(v.y - at.y) < 0.5f) return true;
    return false;
}

bool BearHopDialogShown() { return GetGameWorldQueries().ModalDialogOpen(); }

// Frames until the lose dialog shows (at most `cap`).
bool BearHopUntilDialog(MiniGameHarness& harness, int cap = 300) {
    for (int i = 0; i < cap && !BearHopDialogShown(); ++i) harness.frame();
    return BearHopDialogShown();
}

// The screen the program plays on, for the length of a test: a scaled object is drawn about its
// centre unless it keeps its place.
struct BearHopScreen {
    BearHopScreen() : saved(GetScreenTransform()) { GetScreenTransform().Init(1024, 768); }
    ~BearHopScreen() { GetScreenTransform() = saved; }
    CScreenTransform saved;
};

class BearHopTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(BearHopTest, TwoHopsRightReachTheTargetDriveTheMonsterAwayAndWin) {
    MiniGameHarness harness;
    AngryBears* game = StartBears(harness, *FindContractFixture(kBearHopType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->bears.size(), 1u);
    ASSERT_EQ(game->monsters.size(), 1u);
    EXPECT_EQ(game->ballColumn, -1);
    EXPECT_EQ(game->ballRow, 1);
    BearHopArrow(harness, AngryBears::kRight);
    EXPECT_EQ(game->ballColumn, 0);
    EXPECT_FALSE(game->ballPath.empty());
    EXPECT_EQ(game->bears[0].direction, 0) << "a quarter turn";
    EXPECT_EQ(CountSound(harness, "ball_hop"), 1);
    EXPECT_EQ(CountSound(harness, "bear_turn"), 1);
    ASSERT_TRUE(BearHopSettle(harness));
    EXPECT_EQ(*game->ball->GetPosition(), (engVector{320, 360}));
    EXPECT_EQ(*game->monsters[0].object->GetPosition(), (engVector{600, 600})) << "the first walk goes to the second end";
    BearHopArrow(harness, AngryBears::kRight);
    for (int i = 0; i < 200 && game->phase != AngryBears::kWon; ++i) harness.frame();
    EXPECT_EQ(game->phase, AngryBears::kWon);
    EXPECT_EQ(game->FindObject("hop_target")->GetStateIndex(), 1);
    EXPECT_EQ(game->FindObject("hop_monster")->GetStateIndex(), 1);
    EXPECT_TRUE(game->monsters.empty());
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_EQ(game->targetsReached, (std::set<std::string>{"hop_target"}));
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// Without monsters nothing walks after a hop, and nothing would bring the board back to its hops:
// it stays waiting for the next one, and a target still wins.
TEST_F(BearHopTest, ABoardWithoutMonstersTakesTheNextHopAndAReachedTargetWins) {
    struct Case {
        const char* what;
        MiniGameFixture fixture;
        bool wins;
    };
    const Case cases[] = {
        {"no target", BearHopWithoutMonsters(BearHopWithoutTarget()), false},
        {"the target two hops right", BearHopWithoutMonsters(*FindContractFixture(kBearHopType)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        AngryBears* game = StartBears(harness, c.fixture);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->monsters.empty());
        BearHopArrow(harness, AngryBears::kRight);
        ASSERT_TRUE(BearHopSettle(harness));
        EXPECT_EQ(game->phase, AngryBears::kWaiting);
        BearHopArrow(harness, AngryBears::kRight);
        EXPECT_EQ(game->ballColumn, 1) << "the second hop is taken";
        for (int i = 0; i < 200 && !game->ballPath.empty(); ++i) harness.frame();
        harness.frames(60);
        EXPECT_EQ(game->phase, c.wins ? AngryBears::kWon : AngryBears::kWaiting);
    }
}

TEST_F(BearHopTest, ArrowsAreRefusedBeforeTheFirstHopAtTheBordersAndWhileAnythingMoves) {
    MiniGameHarness harness;
    AngryBears* game = StartBears(harness, BearHopHarmless());
    ASSERT_NE(game, nullptr);
    for (int direction : {AngryBears::kLeft, AngryBears::kUp, AngryBears::kDown}) {
        SCOPED_TRACE(direction);
        BearHopArrow(harness, direction);
        EXPECT_TRUE(game->ballPath.empty());
        EXPECT_EQ(game->ballColumn, -1);
        EXPECT_TRUE(game->firstHop);
    }
    BearHopArrow(harness, AngryBears::kRight);
    ASSERT_FALSE(game->ballPath.empty());
    // While the ball flies, and while the monster walks.
    BearHopArrow(harness, AngryBears::kRight);
    EXPECT_EQ(game->ballColumn, 0);
    while (!game->ballPath.empty()) harness.frame();
    EXPECT_EQ(game->phase, AngryBears::kMonsterWalks);
    BearHopArrow(harness, AngryBears::kUp);
    EXPECT_EQ(game->ballRow, 1);
    ASSERT_TRUE(BearHopSettle(harness));
    EXPECT_EQ(CountSound(harness, "ball_hop"), 1);
    // At column 0 and on the bottom row: left and down play nothing and turn no bear.
    for (int direction : {AngryBears::kLeft, AngryBears::kDown}) {
        SCOPED_TRACE(direction);
        BearHopArrow(harness, direction);
        EXPECT_TRUE(game->ballPath.empty());
        EXPECT_EQ(game->bears[0].direction, 0);
        EXPECT_EQ(game->bears[0].turn, 100);
    }
    EXPECT_EQ(CountSound(harness, "ball_hop"), 1);
    // Up to row 0, then up again at the top and right to the last column, then right again.
    BearHopAndSettle(harness, AngryBears::kUp);
    BearHopArrow(harness, AngryBears::kUp);
    EXPECT_TRUE(game->ballPath.empty());
    EXPECT_EQ(game->ballRow, 0);
    BearHopAndSettle(harness, AngryBears::kRight);
    BearHopAndSettle(harness, AngryBears::kRight);
    EXPECT_EQ(game->ballColumn, 2);
}

TEST_F(BearHopTest, AMonsterArrivingOnTheBallsRowCatchesItAndTheDialogsCloseStartsAgain) {
    MiniGameHarness harness;
    AngryBears* game = StartBears(harness, BearHopWithoutTarget());
    ASSERT_NE(game, nullptr);
    BearHopAndSettle(harness, AngryBears::kRight);  // the monster goes off the board
    BearHopArrow(harness, AngryBears::kRight);      // and comes back to the bottom row
    ASSERT_TRUE(BearHopUntilDialog(harness));
    EXPECT_TRUE(game->lost);
    EXPECT_FALSE(game->falling);
    EXPECT_EQ(game->ball->GetStateIndex(), 1);
    EXPECT_NE(game->phase, AngryBears::kFalling) << "a catch shows the dialog without a fall";
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(3);
    game = Bears(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->lost);
    EXPECT_EQ(game->ballColumn, -1);
    EXPECT_EQ(*game->ball->GetPosition(), kBearHopBallStart);
    EXPECT_EQ(game->ball->GetStateIndex(), 0);
    // The arrows answer again after the restart.
    BearHopArrow(harness, AngryBears::kRight);
    EXPECT_EQ(game->ballColumn, 0);
}

TEST_F(BearHopTest, ALandingInAMouthFallsAndLoses) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> changes;
        bool shrinks;
    };
    const Case cases[] = {
        {"shrinking below 0.5", {}, true},
        {"no fall time: lost at rest", {{"<value>100</value><value2>0.5</value2>", "<value2>0.5</value2>"}}, false},
        {"threshold 0: lost once shrunk", {{"<value2>0.5</value2>", "<value2>0</value2>"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BearHopScreen screen;
        MiniGameHarness harness;
        AngryBears* game = StartBears(harness, BearHopHarmless(c.changes));
        ASSERT_NE(game, nullptr);
        BearHopAndSettle(harness, AngryBears::kRight);
        BearHopAndSettle(harness, AngryBears::kRight);
        BearHopArrow(harness, AngryBears::kRight);  // (2, 1): the bear's mouth after three turns
        bool sawFall = false;
        for (int i = 0; i < 300 && !BearHopDialogShown(); ++i) {
            sawFall = sawFall || game->phase == AngryBears::kFalling;
            harness.frame();
            // The shrinking ball is drawn where it fell, not pulled toward the screen centre.
            if (game->ball->GetScaleX() < 0.9f && game->ball->GetScaleX() > 0.1f)
                EXPECT_TRUE(BearHopDrawnFrom(harness, game->ball));
        }
        ASSERT_TRUE(BearHopDialogShown());
        EXPECT_TRUE(game->falling);
        EXPECT_EQ(sawFall, c.shrinks);
        if (c.shrinks) EXPECT_LT(game->ball->GetScaleX(), 0.5f + 1e-3f);
    }
}

TEST_F(BearHopTest, TheRestartKeepsTheTargetsReachedAndAResetForgetsThem) {
    MiniGameHarness harness;
    AngryBears* game = StartBears(harness, BearHopFixtureWith({{"<value>harness_modal</value>", ""}}));
    ASSERT_NE(game, nullptr);
    game->targetsReached = {"hop_target"};
    game->RestartKeepingTargets();
    EXPECT_EQ(game->FindObject("hop_target")->GetStateIndex(), 1);
    EXPECT_TRUE(game->monsters.empty()) << "as many monsters gone as targets reached";
    EXPECT_EQ(game->ballColumn, -1);
    EXPECT_EQ(game->targetsReached.size(), 1u);
    // A reset of its own forgets them.
    game->Reset();
    EXPECT_TRUE(game->targetsReached.empty());
    EXPECT_EQ(game->FindObject("hop_target")->GetStateIndex(), 0);
    EXPECT_EQ(game->monsters.size(), 1u);
}

TEST_F(BearHopTest, WithoutADialogACatchStartsAgainAtOnce) {
    MiniGameHarness harness;
    AngryBears* game = StartBears(harness, BearHopFixtureWith({{"<value>harness_modal</value>", ""},
                                                               {"<action>hop_target</action>", "<action>none</action>"}}));
    ASSERT_NE(game, nullptr);
    BearHopAndSettle(harness, AngryBears::kRight);
    BearHopArrow(harness, AngryBears::kRight);
    for (int i = 0; i < 200 && game->ballColumn != -1; ++i) harness.frame();
    EXPECT_EQ(game->ballColumn, -1);
    EXPECT_FALSE(BearHopDialogShown());
    EXPECT_FALSE(game->lost);
    // The arrows answer after the restart.
    BearHopArrow(harness, AngryBears::kRight);
    EXPECT_EQ(game->ballColumn, 0);
}

TEST_F(BearHopTest, WithoutItsBallTheArrowsDoNothing) {
    MiniGameHarness harness;
    AngryBears* game = StartBears(harness, BearHopFixtureWith({{"<value>hop_ball</value>", "<value>nothing</value>"}}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->ball, nullptr);
    for (int direction : {AngryBears::kRight, AngryBears::kRight, AngryBears::kUp}) BearHopArrow(harness, direction);
    EXPECT_EQ(game->ballColumn, -1);
    EXPECT_EQ(game->phase, AngryBears::kWaiting);
    EXPECT_EQ(CountSound(harness, "ball_hop"), 0);
}

TEST_F(BearHopTest, TwoRunsWithOneSeedHopAlongTheSameCurves) {
    std::vector<std::vector<engVector>> runs;
    for (int run = 0; run < 2; ++run) {
        MiniGameHarness harness(7);
        AngryBears* game = StartBears(harness, BearHopHarmless());
        ASSERT_NE(game, nullptr);
        std::vector<engVector> points;
        for (int direction : {AngryBears::kRight, AngryBears::kUp, AngryBears::kRight}) {
            game->Hop(direction);
            ASSERT_EQ(game->ballPath.size(), 27u) << "26 points of the curve and its end";
            points.insert(points.end(), game->ballPath.begin(), game->ballPath.end());
            ASSERT_TRUE(BearHopSettle(harness));
        }
        runs.push_back(points);
    }
    EXPECT_EQ(runs[0], runs[1]);
    // The first curve bends off the straight hop by its control point, and ends on the cell.
    EXPECT_NE(runs[0][13].y, 360.0f);
    EXPECT_EQ(runs[0][26], (engVector{320, 360}));
}

TEST_F(BearHopTest, BearsSquashWhileTurningAndRestWithTheMouthInItsCorner) {
    BearHopScreen screen;
    MiniGameHarness harness;
    AngryBears* game = StartBears(harness, BearHopHarmless());
    ASSERT_NE(game, nullptr);
    BearHopArrow(harness, AngryBears::kRight);
    float smallest = 1.0f;
    Sprite* sprite = game->bears[0].parts[0]->GetCurrentStateRuntime()->sprite;
    float narrowest = 30.0f;
    for (int i = 0; i < 60; ++i) {
        harness.frame();
        smallest = std::min(smallest, game->bears[0].parts[0]->GetScaleX());
        narrowest = std::min(narrowest, BearHopNarrowestEdge(harness, sprite));
    }
    EXPECT_LT(smallest, 0.75f);
    EXPECT_LT(narrowest, 30.0f * 0.75f) << "the squash is drawn";
    ASSERT_TRUE(BearHopSettle(harness));
    // Direction 0 at rest: head top left, body bottom left, paw bottom right (half width 15 x 0.95).
    const float h = 14.25f;
    const engVector expected[3] = {{420 - h, 320 - h}, {420 - h, 320 + h}, {420 + h, 320 + h}};
    for (int i = 0; i < 3; ++i) {
        const engVector at = *game->bears[0].parts[i]->GetPosition();
        EXPECT_NEAR(at.x, expected[i].x, 0.05f) << i;
        EXPECT_NEAR(at.y, expected[i].y, 0.05f) << i;
        EXPECT_FLOAT_EQ(game->bears[0].parts[i]->GetScaleX(), 1.0f);
    }
    int mouth[2];
    AngryBears::MouthCell(game->bears[0], mouth);
    EXPECT_EQ(mouth[0], 3);
    EXPECT_EQ(mouth[1], 0);
    // The parts in each row of the bear, at rest in direction 0.
    EXPECT_EQ(game->CollectRowParts(0), (std::vector<CWorldObject*>{game->bears[0].parts[0]}));
    EXPECT_EQ(game->CollectRowParts(1), (std::vector<CWorldObject*>{game->bears[0].parts[1], game->bears[0].parts[2]}));
    EXPECT_TRUE(game->CollectRowParts(2).empty());
    // A squashed part is drawn where it stands, not pulled toward the screen centre by its scale.
    BearHopArrow(harness, AngryBears::kRight);
    bool squashedDrawn = false;
    for (int i = 0; i < 60 && !squashedDrawn; ++i) {
        harness.frame();
        if (game->bears[0].parts[0]->GetScaleX() > 0.9f) continue;
        for (CWorldObject* part : game->bears[0].parts) EXPECT_TRUE(BearHopDrawnFrom(harness, part));
        squashedDrawn = true;
    }
    EXPECT_TRUE(squashedDrawn);
}

TEST_F(BearHopTest, TheStateTextIsEmptyAndTheSkipEndsTheGame) {
    MiniGameHarness harness;
    AngryBears* game = StartBears(harness, *FindContractFixture(kBearHopType));
    ASSERT_NE(game, nullptr);
    BearHopAndSettle(harness, AngryBears::kRight);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(harness.save().texts[2], saved.texts[2]);
    EXPECT_GE(harness.skip(), 0);
}

}  // namespace
