// The beam through elements (292) on the harness: the bouncing step of an element and its linked
// ones, the move at a known time, the beam cut at a wrong or blocking element with those after it
// off, the first segment's aim while the first element is wrong, the segments drawn stretched, the
// sprite-change mode, the solve and its sound while solved, and the lose dialog's close that lays the
// game out again keeping the positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/RayThroughElements.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/RayThroughElementsFixture.h"
#include "world/WorldObject.h"

namespace {

namespace ir = ray_fixture;
// Picks the game the harness builds. Make then casts the result to CInstallRay, so a number
// registered for another class would give null and stop the tests at their first ASSERT_NE.
constexpr int kRayType = 292;

// The harness holds the one current game. Tests take the game pointer afresh after each Make or
// harness reset and do not go on using the earlier one.
class RayThroughElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Drops the saved game first, so a test that builds two games lays out the second from its own
    // Layout. The two frames let the beam be laid before the test looks at it; its sounds have
    // been counted by then. Returns null when the harness cannot build the game or it is of
    // another class.
    CInstallRay* Make(const ir::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kRayType, ir::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CInstallRay*>(harness.game());
    }
    // Takes the place the element stands at now, not the point to click; ElementMiddle turns one
    // into the other. After a step the caller must pass the new place, such as (400, 350), or the
    // click misses.
    void ClickAt(engVector place) {
        const engVector at = ir::ElementMiddle(place);
        harness.click(at.x, at.y);
    }
    // Looks the element up in the game that is current at the call. The result is null once the
    // game is gone, and the tests use it unchecked, so call this while the game is open.
    CWorldObject* Element(const char* name) {
        auto* game = dynamic_cast<CInstallRay*>(harness.game());
        return game ? game->FindObject(name) : nullptr;
    }
    MiniGameHarness harness;
};

// NextIndex returns the new index and writes the new direction into value4. "down" raises the
// index and "up" lowers it. The direction turns when an end is left, not when it is reached: of
// three places, 1 "down" gives 2 and still "down", and only the next step gives 1 and "up". An
// unknown word in the middle of the list leaves both as they were.
TEST(RayNextIndex, FromZeroItGoesDownAndItBouncesAtBothEnds) {
    struct Case {
        int positions;
        const char* index;
        const char* direction;
        int next;
        const char* directionAfter;
    };
    for (const Case& c : std::vector<Case>{{3, "0", "up", 1, "down"},
                                           {3, "0", "sideways", 1, "down"},
                                           {3, "1", "down", 2, "down"},
                                           {3, "1", "up", 0, "up"},
                                           {3, "2", "down", 1, "up"},
                                           {3, "1", "sideways", 1, "sideways"},
                                           {2, "1", "down", 0, "up"},
                                           // From 0 always to 1, a place the list may lack: the
                                           // element then stays where it stands.
                                           {1, "0", "up", 1, "down"},
                                           {0, "0", "up", 1, "down"}}) {
        TParam element;
        // Each place gets the same text, so the cases differ in the number of places and not in
        // what a place holds.
        element.actions.assign(static_cast<size_t>(c.positions), "1|1");
        element.value3 = c.index;
        element.value4 = c.direction;
        EXPECT_EQ(CInstallRay::NextIndex(element), c.next) << c.positions << " places, at " << c.index << " " << c.direction;
        EXPECT_EQ(element.value4, c.directionAfter) << c.positions << " places, at " << c.index << " " << c.direction;
    }
}

TEST_F(RayThroughElementsTest, TheBeamStopsAtTheFirstWrongElementAndAimsAtTheWrongAimThen) {
    CInstallRay* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CInstallRay::kIdle);
    // "ir_a" wrong: the first segment toward (200, 200), the one of "ir_a", none of "ir_b".
    ASSERT_EQ(game->segments.size(), 2u);
    // The beam starts at (200, 315), and y grows downward. Toward (200, 200) it therefore points
    // straight up, three quarters of a turn, over 315 - 200 = 115 units.
    EXPECT_NEAR(game->segments[0].rotation, 1.5f * CInstallRay::kPi, 1e-4);
    EXPECT_NEAR(game->segments[0].length, 115.0f, 1e-3);
    EXPECT_EQ(Element("ir_a")->GetStateIndex(), 0) << "wrong: off";
    EXPECT_EQ(Element("ir_b")->GetStateIndex(), 0) << "after the wrong one: off";
    EXPECT_EQ(CountSound(harness, "ir_loop"), 1);
    ir::Layout noWrongAim;
    // An aim of (0, 0) counts as no aim: the first segment then goes to the first element although
    // that element is wrong.
    noWrongAim.wrongAim = {0, 0};
    game = Make(noWrongAim);
    ASSERT_NE(game, nullptr);
    // A level segment to the right is held as a full turn, not as 0. The comparison does not wrap,
    // so an angle of 0 would fail here although it draws the same.
    EXPECT_NEAR(game->segments[0].rotation, 2.0f * CInstallRay::kPi, 1e-4) << "toward (400, 315)";
    EXPECT_NEAR(game->segments[0].length, 200.0f, 1e-3);
}

TEST_F(RayThroughElementsTest, AClickMovesTheElementInItsTimeAndTwoRightElementsSolve) {
    CInstallRay* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* a = Element("ir_a");
    // Each laying of the beam sounds "ir_on" for the first element it reaches off, the wrong one too.
    const int onAtSetUp = CountSound(harness, "ir_on");
    EXPECT_EQ(onAtSetUp, 1);
    ClickAt({400, 300});
    EXPECT_EQ(game->phase, CInstallRay::kMoving);
    // The index and direction are those of the target as soon as the move begins, while the object
    // is still on its way. Code that needs the place on screen must read the object's position
    // instead.
    EXPECT_EQ(game->elements[0].value3, "1");
    EXPECT_EQ(game->elements[0].value4, "down");
    EXPECT_EQ(CountSound(harness, "ir_click"), 1);
    // 100 ms: about half way after three frames (16 or 17 ms each, the first of them the release).
    harness.frames(2);
    // Three frames of about 16.7 ms are 50 of the 100 ms, a share of 0.5. One frame more or less
    // shifts it by about 0.17, which the bounds allow.
    const float share = FractionAlong({400, 300}, {400, 350}, *a->GetPosition());
    EXPECT_GT(share, 0.3f);
    EXPECT_LT(share, 0.75f);
    harness.frames(8);
    EXPECT_EQ(a->GetPosition()->y, 350.0f);
    EXPECT_EQ(game->phase, CInstallRay::kIdle);
    EXPECT_EQ(a->GetStateIndex(), 1) << "right: on";
    // Compared with the count at set-up, because laying the beam there has already sounded once
    // for the wrong element.
    EXPECT_EQ(CountSound(harness, "ir_on"), onAtSetUp + 1);
    // A wrong element that the beam reaches still gets its own segment; those behind it get none.
    // With "ir_a" wrong there were two segments, and now that only "ir_b" is wrong there are
    // three.
    EXPECT_EQ(game->segments.size(), 3u) << "start, ir_a and ir_b's own";
    EXPECT_EQ(Element("ir_b")->GetStateIndex(), 0) << "ir_b is still wrong";
    EXPECT_FALSE(game->solved);
    ClickAt({600, 300});
    harness.frames(10);
    // The phase is checked first and the solved flag three frames later, so the test does not
    // demand that both change in the same frame.
    EXPECT_EQ(game->phase, CInstallRay::kSolved);
    harness.frames(3);
    EXPECT_TRUE(game->solved);
    EXPECT_TRUE(game->segments.empty()) << "the beam is no longer drawn once solved";
    EXPECT_GE(CountSound(harness, "ir_solved"), 1);
    EXPECT_EQ(game->FindObject("gate")->GetStateIndex(), 1) << "moved on once";
    // Any count from 0 up passes: the game has to close, but the number of frames it takes is left
    // open.
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(RayThroughElementsTest, AMoveTakesItsTimeAndHalfASecondWithoutIt) {
    for (const std::string& ms : {std::string("300"), std::string()}) {
        ir::Layout layout;
        layout.moveMs = ms;
        CInstallRay* game = Make(layout);
        ASSERT_NE(game, nullptr);
        const float total = ms.empty() ? 500.0f : 300.0f;
        CWorldObject* a = Element("ir_a");
        // Only the press is sent, so the frames counted below start at the press and no release
        // frame has to be allowed for.
        PressFrame(harness, 415, 315);
        // Gives 9 frames for 300 ms and 15 for 500 ms, which are 150 and 250 ms at 60 frames a
        // second, half the move in both cases.
        const int half = static_cast<int>(total / 2 / 16.5f);
        harness.frames(half);
        const float share = FractionAlong({400, 300}, {400, 350}, *a->GetPosition());
        EXPECT_NEAR(share, 0.5f, 0.1f) << (ms.empty() ? "default" : ms);
        // Stops short of the end: 9 + 6 frames are 250 of 300 ms, and 15 + 12 are 450 of 500 ms.
        // The six frames after the phase check carry both past it, to 350 and 550 ms.
        harness.frames(half - 3);
        EXPECT_EQ(game->phase, CInstallRay::kMoving) << (ms.empty() ? "default" : ms);
        harness.frames(6);
        EXPECT_EQ(a->GetPosition()->y, 350.0f) << (ms.empty() ? "default" : ms);
    }
}

TEST_F(RayThroughElementsTest, AWrongClickDoesNotSolveAndTheElementBouncesBack) {
    ir::Layout layout;
    layout.startB = "1";  // "ir_b" right from the start
    // With "ir_b" right already, "ir_a" alone decides. Its right place is two steps away, so it
    // has to pass a wrong one first.
    layout.rightA = "2";
    CInstallRay* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ClickAt({400, 300});
    // Ten frames are about 167 ms, enough for the 100 ms move to end and the beam to be laid again
    // before the next click.
    harness.frames(10);
    EXPECT_EQ(game->elements[0].value3, "1");
    EXPECT_FALSE(game->solved) << "index 1 is not ir_a's right place";
    EXPECT_EQ(game->phase, CInstallRay::kIdle);
    ClickAt({400, 350});
    harness.frames(10);
    EXPECT_EQ(game->elements[0].value3, "2");
    EXPECT_EQ(game->phase, CInstallRay::kSolved);
    ir::Layout never = layout;
    // The element's list ends at index 2, so 7 cannot be reached. The game stays unsolved and can
    // be clicked through a whole bounce.
    never.rightA = "7";
    game = Make(never);
    ASSERT_NE(game, nullptr);
    for (const char* expected : {"1", "2", "1", "0", "1"}) {
        // The click follows the element: the places are 50 units apart, so index 2 is at y 400. A
        // fixed place would miss after the first step.
        const engVector place{400.0f, 300.0f + 50.0f * static_cast<float>(std::stoi(game->elements[0].value3))};
        ClickAt(place);
        harness.frames(10);
        EXPECT_EQ(game->elements[0].value3, expected) << "bouncing between the ends";
    }
    EXPECT_FALSE(game->solved);
}

TEST_F(RayThroughElementsTest, ABlockingPlaceCutsTheBeamAndALinkedElementStepsAlong) {
    ir::Layout layout;
    layout.linkedToA = {"ir_b"};
    layout.blockNames = {"ir_b"};
    layout.blockAt = {"1|0"};
    CInstallRay* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ClickAt({400, 300});
    // One entry is expected although "ir_a" and "ir_b" both step, so the size of this list is not
    // the number of elements under way.
    EXPECT_EQ(game->moving.size(), 1u);
    EXPECT_EQ(game->elements[1].value3, "1") << "stepped with ir_a";
    harness.frames(10);
    EXPECT_EQ(Element("ir_b")->GetPosition()->y, 350.0f);
    // Both elements now stand at index 1, the arrangement that solves the game when nothing
    // blocks. Being right is not enough for an element at a blocking place.
    EXPECT_FALSE(game->solved) << "ir_b right but blocking";
    EXPECT_EQ(game->segments.size(), 2u) << "no segment of the blocking element";
    EXPECT_EQ(Element("ir_a")->GetStateIndex(), 1);
}

TEST_F(RayThroughElementsTest, TheSegmentsAreTheBeamPictureStretchedToTheirLength) {
    ir::Layout layout;
    // With "ir_a" right the beam runs on to "ir_b", which gives the three segments that are looked
    // for below.
    layout.startA = "1";
    CInstallRay* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Sprite* beam = game->segments.empty() ? nullptr : game->segments[0].sprite;
    ASSERT_NE(beam, nullptr);
    harness.frame();
    const std::vector<engVector> quads = SpriteQuadExtents(harness, beam);
    // The start's (200 long, level), ir_a's (100, upright) and ir_b's (100, level), each 6 thick.
    auto drawn = [&](float w, float h) {
        for (const engVector& q : quads)
            if (std::fabs(q.x - w) < 0.6f && std::fabs(q.y - h) < 0.6f) return true;
        return false;
    };
    EXPECT_TRUE(drawn(200, 6));
    EXPECT_TRUE(drawn(6, 100));
    EXPECT_TRUE(drawn(100, 6));
    // The stretch belongs to the drawing of a segment. The 200 unit segment is five times the
    // picture's 40, and writing that into the sprite would change the beam object as well.
    EXPECT_EQ(beam->width, 40.0f) << "the beam object keeps its own picture";
}

TEST_F(RayThroughElementsTest, InSpriteChangeModeTheIndexIsTheStateAndNothingMoves) {
    ir::Layout layout;
    layout.spriteChange = "1";
    CInstallRay* game = Make(layout);
    ASSERT_NE(game, nullptr);
    CWorldObject* a = Element("ir_a");
    const engVector before = *a->GetPosition();
    ClickAt({400, 300});
    EXPECT_EQ(game->phase, CInstallRay::kIdle) << "laid again in the frame after the click";
    EXPECT_EQ(game->elements[0].value3, "1");
    EXPECT_EQ(a->GetPosition()->y, before.y);
    EXPECT_EQ(a->GetStateIndex(), 1);
    ClickAt({400, 300});
    harness.frame();
    // The right index is 1, so while the index goes 0, 1, 2 the state goes 0, 1, 0: a wrong place
    // shows off and not its own number.
    EXPECT_EQ(a->GetStateIndex(), 0) << "index 2 is wrong and shows off";
    EXPECT_EQ(game->elements[0].value3, "2");
}

TEST_F(RayThroughElementsTest, TheLoseDialogsCloseLaysTheGameOutAgainKeepingThePlaces) {
    ir::Layout layout;
    layout.dialog = "harness_modal";
    CInstallRay* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // Moves "ir_a" off its starting place first; otherwise keeping the places and laying out the
    // start would look the same.
    ClickAt({400, 300});
    harness.frames(10);
    game->RestartKeepingPositions();
    EXPECT_EQ(CountSound(harness, "ir_restart"), 1);
    EXPECT_EQ(game->elements[0].value3, "1") << "kept";
    EXPECT_EQ(Element("ir_a")->GetPosition()->y, 350.0f);
    // The flag serves one restart only. Left set, it would make the later reset keep the places
    // too, instead of going back to index 0.
    EXPECT_FALSE(game->keepPositions);
    ASSERT_NE(game->loseDialogHeld, nullptr);
    harness.reset();
    game = dynamic_cast<CInstallRay*>(harness.game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->elements[0].value3, "0") << "a reset lays the start out";
    // The saved text is an empty integer list, so the places of the elements are not part of it.
    EXPECT_EQ(game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"0\" />\n</Serialize>\n");
}

TEST_F(RayThroughElementsTest, AllRightAtTheSetUpSolvesAtOnceAndTheSkipSolves) {
    ir::Layout layout;
    layout.startA = layout.startB = "1";
    CInstallRay* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // No click is sent: the frames run in Make are enough for the solve.
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_GE(harness.skip(), 0);
}

}  // namespace
