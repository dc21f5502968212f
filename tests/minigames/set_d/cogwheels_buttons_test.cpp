// The cogwheel labyrinth with buttons (333) on the harness: the nodes moved by the window's offset;
// a frame's time runs in slices of 0.01 s, speed 1 crosses a 100-unit link in 0.3 s; the neighbour
// lies within pi / 4 of the pressed direction and the nearest node takes the later id on a tie; a
// rail across the move turns nothing; an obstacle sends the object back; the skip's animation, a
// second skip; the node reached as the state text and its restore; the mended finishing loops;
// mechanisms brought home within their tolerance; the developer overlay's colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/LabirintAndCogwheels2.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "minigames/shared/MiniGameMath.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/CogwheelsButtonsFixture.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

namespace cog2 = cogwheels_buttons_fixture;
constexpr int kButtonsType = 333;
constexpr int kCogLeftButton = 0, kCogRightButton = 1;
// About pi / 8 in radians: the turn of a wheel for 30 units of travel, before the rail's factor
// multiplies it.
constexpr float kCogEighthTurn = 0.39269909262657166f;

// Most tests press a button through the input and watch the main object travel along the row of
// nodes at x 300, 400 and 500. Others call UpdateGame, UpdateSkipButton or the node searches
// directly, where an exact time step or a hand-made graph is needed. Make builds a new game each
// time, so pointers into the previous one must not be used after it.
class CogwheelsButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    CLabirintAndCogwheels2* Make(const cog2::Layout& layout = {}) {
        // Without this, a further Make in a loop of cases could begin from the state of the case
        // before.
        harness.forgetSavedGame();
        if (!harness.make(kButtonsType, cog2::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CLabirintAndCogwheels2*>(harness.game());
    }
    // The press starts the move but does not advance the object: tests measure the distance from
    // the node after it.
    void Press(int button) {
        const engVector at = cog2::ButtonCentre(button);
        PressFrame(harness, at.x, at.y);
    }
    static engVector PlaceOf(CLabirintAndCogwheels2* game, const char* name) {
        // Copies the position, so it can be compared after more frames. The name must exist in the
        // scene, since the result of the lookup is not tested.
        return *game->FindWorldObjectByName(name)->GetPosition();
    }
    // Frames until the move in hand ends (at most `cap`).
    int FramesOfMove(CLabirintAndCogwheels2* game, int cap = 120) {
        for (int frames = 0; frames < cap; ++frames) {
            if (game->phase != CLabirintAndCogwheels2::kMoving) return frames;
            harness.frame();
        }
        return -1;
    }
    MiniGameHarness harness;
};

TEST_F(CogwheelsButtonsTest, AFramesTimeRunsInSlicesOfAHundredthTheLastOneTheRest) {
    struct Case {
        float dt;
        int slices;
    };
    // A target under the whole of the way advances once a slice; a second target far off keeps the
    // game from being solved.
    for (const Case& c : {Case{0.035f, 4}, Case{0.03f, 3}, Case{0.005f, 1}, Case{0.0f, 0}, Case{-0.01f, 0}}) {
        // 0.035 s runs as 0.01 + 0.01 + 0.01 + 0.005, so four slices. Zero and negative times run
        // none and leave the object on its node.
        cog2::Layout layout;
        // More states than the largest case has slices, so the state index can serve as the slice
        // counter.
        layout.targetStates = 10;
        CLabirintAndCogwheels2* game = Make(layout);
        ASSERT_NE(game, nullptr);
        CWorldObject* target = game->FindWorldObjectByName("cog2_target");
        target->SetPosition(306, cog2::kRowY);
        game->targets.push_back(game->FindWorldObjectByName("cog2_block"));
        Press(kCogRightButton);
        ASSERT_EQ(game->phase, CLabirintAndCogwheels2::kMoving);
        // Called directly because the harness chooses its own frame time of 16 or 17 ms, while the
        // cases need exact values.
        game->UpdateGame(c.dt);
        EXPECT_EQ(target->GetStateIndex(), c.slices) << c.dt;
        // Speed 1 is 333 units a second, so 0.035 s gives 11.655 units; the slices must add up to
        // the same way as one whole step.
        EXPECT_NEAR(PlaceOf(game, "cog2_main").x, cog2::kNode1X + 333.0f * std::max(c.dt, 0.0f), 1e-3f) << c.dt;
    }
}

TEST_F(CogwheelsButtonsTest, SpeedOneCrossesAHundredUnitLinkInAboutThreeTenthsOfASecond) {
    CLabirintAndCogwheels2* game = Make();
    ASSERT_NE(game, nullptr);
    Press(kCogRightButton);
    ASSERT_EQ(game->phase, CLabirintAndCogwheels2::kMoving);
    harness.frames(9);
    // 9 frames of 16 or 17 ms: 48 to 51 units of the 100.
    EXPECT_NEAR(PlaceOf(game, "cog2_main").x, cog2::kNode1X + 49.5f, 2.0f);
    const int rest = FramesOfMove(game);
    // 100 / 333 is 0.3 s, or 18 frames of 16 or 17 ms, with one frame of slack either way. A move
    // that does not end gives 9 - 1 = 8 and fails here.
    EXPECT_GE(9 + rest, 17);
    EXPECT_LE(9 + rest, 19);
    // Compared exactly: the last step has to land on the node and not run past it.
    EXPECT_EQ(PlaceOf(game, "cog2_main").x, cog2::kNode2X);
    EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kWaiting);
    EXPECT_EQ(game->dragged, nullptr);
}

TEST_F(CogwheelsButtonsTest, TheNeighbourLiesWithinAQuarterOfTheDirectionTheFirstLinkThatDoesWins) {
    CLabirintAndCogwheels2* game = Make();
    ASSERT_NE(game, nullptr);
    // Gives a point 100 units away at an angle from "right". The sine is negated because y grows
    // downward, so positive degrees lie above the row.
    auto off = [](float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        return engVector{100.0f * std::cos(r), -100.0f * std::sin(r)};
    };
    struct Case {
        const char* what;
        std::vector<engVector> linked;
        std::vector<int> links;
        int expected;  // index into linked, -1 for none
    };
    // The order of the links decides, not the smallest angle: 50 is out of range, so 30 wins after
    // it, but 30 wins over a later 10. Exactly 45 degrees is refused and 44.9 accepted, and id 99,
    // which has no node, is passed over.
    const Case cases[] = {{"50 then 30 degrees off", {off(50), off(30)}, {11, 12}, 1},
                          {"30 then 10 degrees off", {off(30), off(10)}, {11, 12}, 0},
                          {"45 degrees off", {off(45)}, {11}, -1},
                          {"44.9 degrees off", {off(44.9f)}, {11}, 0},
                          {"a link without a node first", {off(0)}, {99, 11}, 0},
                          {"behind", {off(180)}, {11}, -1},
                          {"no links", {off(0)}, {}, -1}};
    for (const Case& c : cases) {
        game->naviNodes.clear();
        game->naviNodes[10] = {10, 100, 100, c.links};
        for (size_t i = 0; i < c.linked.size(); ++i) {
            const int id = 11 + static_cast<int>(i);
            game->naviNodes[id] = {id, 100 + c.linked[i].x, 100 + c.linked[i].y, {}};
        }
        // Asked from a point one unit off node 10 in each axis, so the search has to settle on the
        // nearest node first and then follow that node's links.
        const TNaviNode* found = game->FindNaviNeighbour({101, 99}, CLabirintAndCogwheels2::kRight);
        const int expected = c.expected < 0 ? -1 : 11 + c.expected;
        EXPECT_EQ(found ? found->id : -1, expected) << c.what;
    }
    // Up and down point at smaller and larger y.
    game->naviNodes.clear();
    game->naviNodes[1] = {1, 0, 0, {2, 3}};
    game->naviNodes[2] = {2, 0, -50, {}};
    game->naviNodes[3] = {3, 0, 50, {}};
    EXPECT_EQ(game->FindNaviNeighbour({0, 0}, CLabirintAndCogwheels2::kUp)->id, 2);
    EXPECT_EQ(game->FindNaviNeighbour({0, 0}, CLabirintAndCogwheels2::kDown)->id, 3);
    // Both links are a quarter turn away from left, so neither qualifies and the answer is null.
    EXPECT_EQ(game->FindNaviNeighbour({0, 0}, CLabirintAndCogwheels2::kLeft), nullptr);
}

TEST_F(CogwheelsButtonsTest, TheNearestNodeTakesTheLaterIdOnATieAndNothingBeyond9999) {
    CLabirintAndCogwheels2* game = Make();
    ASSERT_NE(game, nullptr);
    game->naviNodes.clear();
    // Inserted out of order on purpose: from x = 10, nodes 7 and 3 are both 10 units away, and 7
    // wins for its larger id although it was added first.
    game->naviNodes[7] = {7, 0, 0, {}};
    game->naviNodes[3] = {3, 20, 0, {}};
    game->naviNodes[5] = {5, 30, 0, {}};
    EXPECT_EQ(game->FindNearestNaviNode({10, 0})->id, 7);
    EXPECT_EQ(game->FindNearestNaviNode({21, 0})->id, 3);
    game->naviNodes.clear();
    game->naviNodes[1] = {1, 9999, 0, {}};
    // The limit itself still counts: a node at 9999 is found, one at 9999.5 is not, and with no
    // other node the result is null.
    EXPECT_NE(game->FindNearestNaviNode({0, 0}), nullptr);
    game->naviNodes[1] = {1, 9999.5f, 0, {}};
    EXPECT_EQ(game->FindNearestNaviNode({0, 0}), nullptr);
    game->naviNodes.clear();
    EXPECT_EQ(game->FindNearestNaviNode({0, 0}), nullptr);
}

TEST_F(CogwheelsButtonsTest, ARailTurnsItsWheelsOnlyWhenTheMoveRunsAlongIt) {
    CLabirintAndCogwheels2* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* wheel = game->FindWorldObjectByName("cog2_wheel");
    CWorldObject* across = game->FindWorldObjectByName("cog2_wheel2");
    Press(kCogRightButton);
    // Remembers that at least one frame was measured on the rail; otherwise a rail that is never
    // entered would let the loop pass without a check.
    bool checked = false;
    for (int i = 0; i < 30 && game->phase == CLabirintAndCogwheels2::kMoving; ++i) {
        harness.frame();
        const float x = PlaceOf(game, "cog2_main").x;
        // Entered at its left end (320); factor 2.
        if (game->currentRail && x > 330.0f && x < 375.0f) {
            // Halfway, at x = 350, this is 2 x 30 / 30 = 2 steps of pi / 8. The angular distance
            // is used so that a full turn of difference does not matter.
            EXPECT_NEAR(AngularDistance(wheel->GetRotation(), 2.0f * (x - 320.0f) / 30.0f * kCogEighthTurn), 0.0f, 1e-4f)
                << x;
            checked = true;
        }
    }
    EXPECT_TRUE(checked);
    // The whole rail is 60 units long, so 2 x 60 / 30 = 4 steps remain. The final turn must be
    // exact although no frame ends on the rail's end.
    EXPECT_NEAR(wheel->GetRotation(), 4.0f * kCogEighthTurn, 1e-6f);
    // On to node 3 over the vertical rail about (450, 320): a rail across the move is never entered.
    Press(kCogRightButton);
    for (int i = 0; i < 30 && game->phase == CLabirintAndCogwheels2::kMoving; ++i) {
        harness.frame();
        EXPECT_EQ(game->currentRail, nullptr);
    }
    EXPECT_EQ(across->GetRotation(), 0.0f);
    // The first rail's wheel has to keep its angle, since this move starts beyond its end.
    EXPECT_NEAR(wheel->GetRotation(), 4.0f * kCogEighthTurn, 1e-6f);
}

TEST_F(CogwheelsButtonsTest, ARailEnteredWithinTwelveUnitsOfItsCentreTurnsFromTheCentre) {
    struct Case {
        float centreX;
        float reference;  // where the first turn is measured from
    };
    // From node 2 (400) the first slice of 0.01 s ends at 403.33.
    for (const Case& c : {Case{410.0f, 410.0f}, Case{415.2f, 415.2f}, Case{415.5f, 385.5f}}) {
        CLabirintAndCogwheels2* game = Make();
        ASSERT_NE(game, nullptr);
        // Shifting the rail over node 2 puts the object inside it from the start of the move,
        // which entering at an end would not do.
        game->rails[0].centreX = c.centreX;
        CWorldObject* wheel = game->FindWorldObjectByName("cog2_wheel");
        game->FindWorldObjectByName("cog2_main")->SetPosition(cog2::kNode2X, cog2::kRowY);
        Press(kCogRightButton);
        ASSERT_EQ(game->phase, CLabirintAndCogwheels2::kMoving);
        // Exactly one slice, so the angle read below is the first turn after the entry. For a
        // centre of 410 it is negative, as the object is still left of it.
        game->UpdateGame(0.01f);
        const float x = PlaceOf(game, "cog2_main").x;
        ASSERT_NEAR(x, 403.33f, 0.01f);
        ASSERT_NE(game->currentRail, nullptr) << c.centreX;
        EXPECT_NEAR(AngularDistance(wheel->GetRotation(), 2.0f * (x - c.reference) / 30.0f * kCogEighthTurn), 0.0f, 1e-4f)
            << c.centreX;
    }
}

TEST_F(CogwheelsButtonsTest, AnObstacleSendsTheObjectBackToTheNodeItCameFrom) {
    cog2::Layout layout;
    layout.block = {350, cog2::kRowY};
    CLabirintAndCogwheels2* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(kCogRightButton);
    float farthest = cog2::kNode1X;
    bool returning = false;
    for (int i = 0; i < 60 && game->phase == CLabirintAndCogwheels2::kMoving; ++i) {
        harness.frame();
        const float x = PlaceOf(game, "cog2_main").x;
        // The first frame in which x falls marks the turn; from then on the move must stay in
        // progress until the object is back on its node.
        if (x < farthest) returning = true;
        farthest = std::max(farthest, x);
        if (returning && x > cog2::kNode1X) {
            EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kMoving);
        }
    }
    EXPECT_TRUE(returning);
    // The object turns round on contact, short of the obstacle's own position at 350.
    EXPECT_LT(farthest, 346.0f);
    EXPECT_EQ(PlaceOf(game, "cog2_main").x, cog2::kNode1X);
    EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kWaiting);
    EXPECT_FALSE(game->solved);
}

TEST_F(CogwheelsButtonsTest, ButtonsWithoutALinkThatWayMoveNothingAndTwoRightsSolve) {
    CLabirintAndCogwheels2* game = Make();
    ASSERT_NE(game, nullptr);
    Press(kCogLeftButton);
    harness.frames(5);
    EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kWaiting);
    EXPECT_EQ(PlaceOf(game, "cog2_main").x, cog2::kNode1X);
    Press(kCogRightButton);
    // 25 frames cover the 18 or so that a link takes, so the second press finds the game waiting
    // again.
    harness.frames(25);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 0);
    Press(kCogRightButton);
    harness.frames(20);
    // A solved game may be closed within these frames, so the pointer is compared with the
    // harness's current game before it is read.
    if (harness.game() == game) {
        EXPECT_TRUE(game->solved);
        EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "the final object went on more than once";
    }
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The window of the start entry is offset by (40, 30): the nodes move with it, so "right" takes the
// object to node 2 where the window shows it, (440, 350).
TEST_F(CogwheelsButtonsTest, TheWindowsOffsetIsAddedToEveryNode) {
    MiniGameFixture fixture = cog2::Fixture();
    // Built by hand here because Make takes a layout, and the offset belongs to the window of the
    // fixture.
    fixture.window.window_offset = {40, 30};
    harness.forgetSavedGame();
    ASSERT_TRUE(harness.make(kButtonsType, fixture));
    harness.frames(2);
    auto* game = dynamic_cast<CLabirintAndCogwheels2*>(harness.game());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->naviNodes.size(), 3u);
    EXPECT_EQ(game->naviNodes[2].x, cog2::kNode2X + 40);
    EXPECT_EQ(game->naviNodes[2].y, cog2::kRowY + 30);
    Press(kCogRightButton);
    // Checks that the move ended within the cap; the number of frames does not matter here.
    EXPECT_GE(FramesOfMove(game), 0);
    EXPECT_EQ(PlaceOf(game, "cog2_main"), (engVector{cog2::kNode2X + 40, cog2::kRowY + 30}));
}

TEST_F(CogwheelsButtonsTest, TheSkipCarriesItsObjectsAlongTheirPathsAndASecondSkipChangesNothing) {
    CLabirintAndCogwheels2* game = Make();
    ASSERT_NE(game, nullptr);
    // The skip comes in the middle of a move, so it has to drop that move and reset the scene
    // before its own animation begins.
    Press(kCogRightButton);
    harness.frames(3);
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kSkipAnimation);
    // The reset laid the scene out anew: the object starts from its node.
    EXPECT_EQ(PlaceOf(game, "cog2_main").x, cog2::kNode1X);
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kSkipAnimation);
    EXPECT_EQ(PlaceOf(game, "cog2_main").x, cog2::kNode1X);
    // Speed 3: 999 units a second, 16 or 17 units a frame toward the path's first point.
    harness.frames(3);
    EXPECT_NEAR(PlaceOf(game, "cog2_main").x, cog2::kNode1X + 50.0f, 2.5f);
    // A third call, now in the middle of the animation. 7 frames at 999 units a second cover about
    // 116 units and reach node 2; had this call started over, the 4 frames left would cover only
    // about 67.
    EXPECT_TRUE(game->Skip());
    harness.frames(4);
    EXPECT_EQ(PlaceOf(game, "cog2_main").x, cog2::kNode2X);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(CogwheelsButtonsTest, TheStateTextIsTheNodeReachedAndARestorePutsTheObjectThere) {
    CLabirintAndCogwheels2* game = Make();
    ASSERT_NE(game, nullptr);
    const std::string start = harness.save().texts[2];
    // Before any move the text holds the point (0, 0), not the position of the start node.
    EXPECT_EQ(start, SetMiniGame::SavePoints({{0, 0}}));
    Press(kCogRightButton);
    harness.frames(25);
    const MiniGameTexts saved = harness.save();
    // Written out in full to pin the saved format itself; a comparison through SavePoints would
    // not notice a change in the writer.
    EXPECT_EQ(saved.texts[2],
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"1\">\n\t\t<eng_vector x=\"400\" "
              "y=\"320\">\n\t\t\t<x>400</x>\n\t\t\t<y>320</y>\n\t\t</eng_vector>\n\t</eng_vec_array>\n"
              "</Serialize>\n");
    // The restore replaces the game, so the test fetches a new pointer and does not use the old
    // one again.
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    auto* restored = dynamic_cast<CLabirintAndCogwheels2*>(harness.game());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(PlaceOf(restored, "cog2_main").x, cog2::kNode2X);
    // Saving the restored game gives the same texts, so a restore neither loses nor adds anything.
    EXPECT_EQ(harness.save(), saved);
    // A save in the middle of a move finishes it: the text and the restored game name its node.
    Press(kCogRightButton);
    harness.frames(4);
    ASSERT_EQ(restored->phase, CLabirintAndCogwheels2::kMoving);
    const MiniGameTexts moving = harness.save();
    // The text names node 3, the end of the link, although the object was still on its way when
    // the save was asked for.
    EXPECT_EQ(moving.texts[2], SetMiniGame::SavePoints({{cog2::kNode3X, cog2::kRowY}}));
    ASSERT_NE(harness.restore(moving), nullptr);
    harness.frames(2);
    restored = dynamic_cast<CLabirintAndCogwheels2*>(harness.game());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(PlaceOf(restored, "cog2_main").x, cog2::kNode3X);
    EXPECT_FALSE(restored->LoadState("<not xml"));
    EXPECT_FALSE(restored->LoadState(""));
}

TEST_F(CogwheelsButtonsTest, TheFinishingLoopEndsForASpeedOfZeroAndUnderADialog) {
    struct Case {
        const char* what;
        const char* speed;
        bool dialog;
    };
    for (const Case& c : {Case{"speed 0", "0", false}, Case{"under the modal dialog", "1", true}}) {
        // With speed 0 the object gains no ground, and under the dialog the move is held up, so in
        // both cases the loop must end without counting on normal progress.
        cog2::Layout layout;
        layout.speed = c.speed;
        CLabirintAndCogwheels2* game = Make(layout);
        ASSERT_NE(game, nullptr);
        Press(kCogRightButton);
        ASSERT_EQ(game->phase, CLabirintAndCogwheels2::kMoving) << c.what;
        if (c.dialog) harness.showModal();
        harness.frames(3);
        // One call finishes the whole move: the phase is back to waiting and the object stands on
        // node 2 right after it.
        game->UpdateSkipButton();
        EXPECT_FLOAT_EQ(GetCoreEngine()->Timer_GetDelta(0), 0.01f) << "the frame goes on in the loop's slices";
        EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kWaiting) << c.what;
        EXPECT_EQ(PlaceOf(game, "cog2_main").x, cog2::kNode2X) << c.what;
        // Closed before the next build, so the dialog does not reach into a later game.
        if (c.dialog) harness.closeModal();
    }
}

TEST_F(CogwheelsButtonsTest, TheFinishingLoopPlaysASlowMoveToItsObstacleAndBack) {
    // Speed 0.01 takes 15 s to the obstacle half way along the link, and as long back.
    cog2::Layout layout;
    layout.speed = "0.01";
    layout.block = {350, cog2::kRowY};
    CLabirintAndCogwheels2* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(kCogRightButton);
    ASSERT_EQ(game->phase, CLabirintAndCogwheels2::kMoving);
    // At 3.33 units a second the way out and back is about 30 s, or 3000 slices of 0.01 s, all
    // played inside this single call. A loop that gave up early and put the object on the target
    // node would end at node 2.
    game->UpdateSkipButton();
    EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kWaiting);
    EXPECT_EQ(PlaceOf(game, "cog2_main").x, cog2::kNode1X) << "sent back, not through the obstacle";
}

TEST_F(CogwheelsButtonsTest, MechanismsAreSelectedMovedAndSolveOnceWithinTheirTolerance) {
    struct Case {
        const char* tolerance;
        int presses;
        bool solved;
    };
    // Home is node 3; node 2 lies 100 units short of it.
    for (const Case& c : {Case{"5", 2, true}, Case{"100", 1, true}, Case{"99.5", 1, false}, Case{"5", 1, false}}) {
        cog2::Layout layout;
        layout.mechanism = true;
        layout.tolerance = c.tolerance;
        CLabirintAndCogwheels2* game = Make(layout);
        ASSERT_NE(game, nullptr);
        CWorldObject* mechanism = game->FindWorldObjectByName("cog2_mech");
        CWorldObject* lamp = game->FindWorldObjectByName("cog2_lamp");
        ASSERT_EQ(game->mechanisms.size(), 1u);
        EXPECT_EQ(mechanism->GetStateIndex(), 1);
        // The base position holds the home of the mechanism, not the node it starts on.
        EXPECT_EQ(*mechanism->GetBasePosition(), (engVector{cog2::kNode3X, cog2::kRowY}));
        EXPECT_EQ(game->FindMechanismAt(game->naviNodes.at(1)), mechanism);
        // No selection: the buttons move nothing.
        Press(kCogRightButton);
        harness.frames(2);
        EXPECT_EQ(game->phase, CLabirintAndCogwheels2::kWaiting);
        // A click on the mechanism selects it, shown by state 2 in place of 1; from here on the
        // buttons move it.
        PressFrame(harness, cog2::kNode1X, cog2::kRowY);
        EXPECT_EQ(game->selected, mechanism);
        EXPECT_EQ(mechanism->GetStateIndex(), 2);
        EXPECT_EQ(lamp->GetStateIndex(), 0);
        harness.frame();
        for (int i = 0; i < c.presses; ++i) {
            Press(kCogRightButton);
            harness.frames(25);
        }
        // Once solved, the game may already be gone; the mechanism and the lamp are read only
        // while it is the same game, and its absence counts as solved.
        if (harness.game() == game) {
            EXPECT_EQ(game->solved, c.solved) << c.tolerance << " after " << c.presses;
            // State 1 and not higher: the lamp advances once, although the solved test may run in
            // more than one frame.
            EXPECT_EQ(lamp->GetStateIndex(), c.solved ? 1 : 0) << c.tolerance;
            // The test sets the mechanism's placed flag for the next draw, or clears it.
            game->CheckSolved();
            EXPECT_EQ(dynamic_cast<CSpriteWorldObject*>(mechanism)->alternateLookRequested, c.solved) << c.tolerance;
        } else {
            EXPECT_TRUE(c.solved) << c.tolerance;
        }
    }
    // A second click on the selected mechanism lets it go.
    cog2::Layout layout;
    layout.mechanism = true;
    CLabirintAndCogwheels2* game = Make(layout);
    ASSERT_NE(game, nullptr);
    PressFrame(harness, cog2::kNode1X, cog2::kRowY);
    harness.frame();
    PressFrame(harness, cog2::kNode1X, cog2::kRowY);
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_EQ(game->FindWorldObjectByName("cog2_mech")->GetStateIndex(), 1);
}

TEST_F(CogwheelsButtonsTest, NodesReadTheirLinksWithoutSpacesAndARepeatedIdIsOneNode) {
    cog2::Layout layout;
    // Entries with the same id merge: node 2 takes the later position (410, 330) and the links of
    // both, 1 then 3. The id "x" is not a number and reads as 0, so four entries give the nodes 0,
    // 1 and 2.
    layout.nodes = {{"1", {300, 320}, " 2 | 3 "}, {"2", {400, 320}, "1"}, {"2", {410, 330}, "3"}, {"x", {0, 0}, ""}};
    CLabirintAndCogwheels2* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->naviNodes.size(), 3u);
    EXPECT_EQ(game->naviNodes.at(1).links, (std::vector<int>{2, 3}));
    EXPECT_EQ(game->naviNodes.at(2).x, 410.0f);
    EXPECT_EQ(game->naviNodes.at(2).y, 330.0f);
    EXPECT_EQ(game->naviNodes.at(2).links, (std::vector<int>{1, 3}));
    EXPECT_EQ(game->naviNodes.count(0), 1u);
}

TEST_F(CogwheelsButtonsTest, TheDeveloperOverlayDrawsNodesRailsMechanismsAndHomesInTheirColours) {
    cog2::Layout layout;
    layout.mechanism = true;
    layout.tolerance = "8";
    CLabirintAndCogwheels2* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // The host is cast to the harness's own type to reach its cheat flag, one of the two switches
    // the overlay depends on.
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    // Recognises a circle by its outline: one vertex of the given colour at the given distance
    // from the centre, within 0.6 units, is enough.
    auto drawnNear = [&](uint32_t colour, float x, float y, float radius) {
        for (const RecordedDraw& draw : harness.lastFrameDraws())
            for (const Vertex& v : draw.vertices)
                if (v.col == colour && std::fabs(std::hypot(v.x - x, v.y - y) - radius) <= 0.6f) return true;
        return false;
    };
    harness.frame();
    EXPECT_FALSE(drawnNear(0xFF00FF00u, 350, cog2::kRowY, 30));
    gui.cheat = true;
    harness.frame();
    // The cheat flag alone must draw nothing; the developer display has to be switched on as well.
    EXPECT_FALSE(drawnNear(0xFF00FF00u, 350, cog2::kRowY, 30)) << "drawn without the developer switch";
    MiniGameDeveloperDisplay() = true;
    harness.frame();
    EXPECT_TRUE(drawnNear(0xFF00FF00u, 350, cog2::kRowY, 30));
    EXPECT_TRUE(drawnNear(0xFF00FF00u, 450, cog2::kRowY, 30));
    EXPECT_TRUE(drawnNear(0xFFFFFFFFu, cog2::kNode2X, cog2::kRowY, 3));
    // The radius is the tolerance of 8 set above, drawn at node 1, where the mechanism starts; the
    // home is marked at node 3 with a radius of 5.
    EXPECT_TRUE(drawnNear(0xFF0099FFu, cog2::kNode1X, cog2::kRowY, 8));
    EXPECT_TRUE(drawnNear(0xFFFF0000u, cog2::kNode3X, cog2::kRowY, 5));
    // This switch is reached through a free function and not through the harness, so it would stay
    // on for later tests.
    MiniGameDeveloperDisplay() = false;
    gui.cheat = false;
}

}  // namespace
