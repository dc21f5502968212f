// The rings that trade items (95) on the harness: two items picked in turn slide to each other's
// radius and change rings, at a known pace (in any zone that holds both); the same item twice,
// items too far apart or in no common zone stay; the ring's drag carries its items and its release
// snaps half a step away from zero; the home sound once per pass; the indicator's tolerance; the
// state text; the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/GatherObjectInCircle.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/GatherObjectFixture.h"

namespace {

using GatherLayout = gather_fixture::Layout;
constexpr int kGatherType = 95;
// Places in the default sprite list, where the zone is 0. A layout that reorders the list shifts
// them, and the tests that do so have to allow for it.
constexpr size_t kGatherOuter = 1, kGatherInner = 2, kGatherA = 3, kGatherB = 4, kGatherLamp = 5;
// The full quarter turn. A ring that has finished snapping rests at 1.57 instead, so the two are
// compared with different tolerances below.
constexpr float kGatherHalfPi = 1.5707964f;

// Positions are in field units around the ring centre (200, 150). Item A starts at radius 50 and
// item B at radius 100, both at angle 0, and an item's position follows from its angle and its
// radius, which is held in min_height.
class GatherObjectInCircleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Returns null when the game can't be built. With frames at 0 a test sees the start layout
    // before any frame has run.
    CGatherObjectInCircle* Make(const GatherLayout& layout = {}, int frames = 45) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kGatherType, gather_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CGatherObjectInCircle*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // Takes field units and turns them into screen units, then parks the pointer away from the
    // rings so that no item stays under it.
    void Click(const engVector& field) {
        const engVector at = gather_fixture::OnScreen(field);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // A win may take the game out of the harness, so the pointers are compared before the flag is
    // read.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CGatherObjectInCircle* game = nullptr;
};

TEST_F(GatherObjectInCircleTest, AZoneThePointerLeavesShowsLook1AndAnItemBeforeItsRingStartsOnItsEarlierAngle) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Sprite(0).m_nImage, 0);
    const engVector zone = gather_fixture::OnScreen({310, 150});  // the zone, off the rings and items
    harness->move(zone.x, zone.y);
    EXPECT_EQ(Sprite(0).m_nImage, 0) << "a zone is not hovered";
    harness->move(100, 700);
    EXPECT_EQ(Sprite(0).m_nImage, 1) << "the sprite found last frame, left";

    // Item A listed first, its inner ring turned a quarter by "rotate": at the start A takes the
    // ring's angle as it stands when A is read.
    GatherLayout layout;
    layout.edit = [](TWordsDesc& description) {
        std::vector<TSpriteStates>& sprites = description.Sprites_Desc_States;
        sprites[kGatherInner].rotate = kGatherHalfPi;
        // Moves A from place 3 to the front and shifts the zone and both rings up by one, so the
        // inner ring is now at kGatherInner + 1.
        std::rotate(sprites.begin(), sprites.begin() + kGatherA, sprites.begin() + kGatherA + 1);
    };
    ASSERT_TRUE(Make(layout, 0));
    const TSpriteStates& a = Sprite(0);
    // Makes sure the sprite in front is item A before its angle is judged.
    ASSERT_EQ(a.mutex, 100);
    // A quarter turn at radius 50 puts A at (200 + 0, 150 + 50), with y growing downwards.
    EXPECT_NEAR(a.m_fAngle, kGatherHalfPi, 1e-5f);
    EXPECT_NEAR(a.position.x, 200.0f, 1e-3f);
    EXPECT_NEAR(a.position.y, 200.0f, 1e-3f) << "50 below the centre";
    // The ring goes back to its start angle when its own turn comes, after A has copied the
    // quarter turn; with the ring listed first, A would get 0.
    EXPECT_FLOAT_EQ(Sprite(kGatherInner + 1).m_fAngle, 0.0f) << "the ring itself at its start angle";
}

TEST_F(GatherObjectInCircleTest, TwoItemsSlideToEachOthersRadiusAndChangeRings) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Sprite(kGatherA).position, (engVector{250, 150}));
    EXPECT_EQ(Sprite(kGatherB).position, (engVector{300, 150}));
    Click({250, 150});
    EXPECT_EQ(game->m_pSwapObject1, &Sprite(kGatherA));
    const engVector b = gather_fixture::OnScreen({300, 150});
    // Clicks the harness directly, so the exchange can be looked at from its beginning.
    harness->click(b.x, b.y);
    ASSERT_EQ(game->m_nGameState, CGatherObjectInCircle::kExchanging);
    harness->frames(6);  // 100 units a second: 10 of the 50
    // The radii move towards each other: A from 50 to 60 and B from 100 to 90. The tolerance of 2
    // leaves room for what the click itself has already run.
    EXPECT_NEAR(Sprite(kGatherA).min_height, 60.0f, 2.0f);
    EXPECT_NEAR(Sprite(kGatherB).min_height, 90.0f, 2.0f);
    EXPECT_NEAR(Sprite(kGatherA).position.x, 260.0f, 2.0f) << "sliding along its ray";
    EXPECT_GE(CountSound(*harness, "gather_slide"), 1);
    // Stops after 60 frames even if the exchange never ends. The harness's game is compared before
    // the state is read, because the win may replace it.
    for (int i = 0; i < 60 && harness->game() == game && game->m_nGameState == CGatherObjectInCircle::kExchanging; ++i)
        harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(GatherObjectInCircleTest, AnyZoneThatHoldsBothItemsLetsThemTrade) {
    // The first zone holds item A only; the second, next in the list, holds both.
    GatherLayout layout;
    layout.twoZones = true;
    ASSERT_TRUE(Make(layout));
    Click({250, 150});
    Click({300, 150});
    // A search that gave up at the first zone holding A would refuse this pair.
    EXPECT_EQ(game->m_nGameState, CGatherObjectInCircle::kExchanging);
}

TEST_F(GatherObjectInCircleTest, TheSameItemTwiceItemsTooFarApartOrInNoZoneStay) {
    struct Case {
        const char* what;
        GatherLayout layout;
        bool twiceA;
    };
    GatherLayout near;
    near.reach = 50.0f;  // exactly the distance: not closer
    GatherLayout noZone;
    noZone.withZone = false;
    // One condition fails in each case: two different items, a distance below the reach, a zone
    // that holds both. The items stand 300 - 250 = 50 apart, so a reach of 50 just misses.
    for (const Case& c : {Case{"the same item twice", {}, true}, Case{"too far apart", near, false},
                          Case{"no common zone", noZone, false}}) {
        ASSERT_TRUE(Make(c.layout)) << c.what;
        Click({250, 150});
        Click(c.twiceA ? engVector{250, 150} : engVector{300, 150});
        EXPECT_EQ(game->m_nGameState, CGatherObjectInCircle::kIdle) << c.what;
        // A refused second click also ends the first choice: the pointer, the look and the
        // sequence of A are all back at rest.
        EXPECT_EQ(game->m_pSwapObject1, nullptr) << c.what;
        EXPECT_EQ(Sprite(kGatherA).m_nImage, CGatherObjectInCircle::kImageNormal) << c.what;
        EXPECT_EQ(Sprite(kGatherA).sequence, 1) << c.what;
    }
}

TEST_F(GatherObjectInCircleTest, TheDragCarriesTheItemsAndTheReleaseSnapsHalfAStepAwayFromZero) {
    ASSERT_TRUE(Make());
    // Grabs the outer ring at radius 80, clear of both items, and turns it a quarter in 8 steps,
    // from beside the centre to below it.
    harness->drag(gather_fixture::OnScreen({280, 150}), gather_fixture::OnScreen({200, 230}), 8);
    ASSERT_EQ(game->m_nGameState, CGatherObjectInCircle::kSnapping);
    EXPECT_NEAR(Sprite(kGatherB).position.x, 200.0f, 1.0f) << "B turned with its ring";
    EXPECT_NEAR(Sprite(kGatherB).position.y, 250.0f, 1.0f);
    EXPECT_EQ(Sprite(kGatherA).position, (engVector{250, 150})) << "A's ring stood";
    // One sound for the whole drag, not one for each of its 8 steps.
    EXPECT_EQ(CountSound(*harness, "gather_home"), 1) << "the drag began on the zero step";
    // Released at 0.80 (a quotient of 0.509 steps of pi / 2) it snaps a step on, at 0.77 (0.490) home.
    for (const float released : {0.80f, 0.77f}) {
        ASSERT_TRUE(Make());
        const engVector centre = gather_fixture::OnScreen({200, 150});
        // The release point lies on a circle of radius 80 around the centre, so its angle is
        // exactly the released one.
        harness->drag({centre.x + 80, centre.y}, {centre.x + 80 * std::cos(released), centre.y + 80 * std::sin(released)}, 8);
        ASSERT_EQ(game->m_nGameState, CGatherObjectInCircle::kSnapping);
        // The border is half a step, pi / 4 = 0.785: 0.80 goes on to pi / 2 and 0.77 falls back to
        // 0.
        const float step = released > 0.785f ? kGatherHalfPi : 0.0f;
        EXPECT_NEAR(Sprite(kGatherOuter).m_fTargetAngle, step, 1e-4f) << released;
        // The bound keeps a snap that never ends from hanging the test; the angle check after it
        // then fails.
        for (int i = 0; i < 60 && game->m_nGameState == CGatherObjectInCircle::kSnapping; ++i) harness->frame();
        EXPECT_NEAR(Sprite(kGatherOuter).m_fAngle, released > 0.785f ? 1.57f : 0.0f, 1e-5f) << released;
    }
    EXPECT_EQ(Sprite(kGatherInner).m_fAngle, 0.0f);
    EXPECT_EQ(Sprite(0).m_fAngle, 0.0f) << "the zone keeps its angle";
}

TEST_F(GatherObjectInCircleTest, AnIndicatorAcceptsWithinATenthAndTheExactRadius) {
    GatherLayout layout;
    layout.indicatorAngle = 90;
    ASSERT_TRUE(Make(layout));
    // The radii are the reverse of the start, as after a trade. A stays put while the cases vary B
    // alone.
    Sprite(kGatherA).min_height = 100.0f;
    Sprite(kGatherB).min_height = 50.0f;
    struct Case {
        float angle;
        float radius;
        bool met;
    };
    // The angle may be off by 0.09 but not by 0.11, while a radius off by 0.001 already fails. The
    // met cases come first, so the third also shows that the lamp goes out again.
    for (const Case& c : {Case{kGatherHalfPi + 0.09f, 50.0f, true}, Case{kGatherHalfPi - 0.09f, 50.0f, true},
                          Case{kGatherHalfPi + 0.11f, 50.0f, false}, Case{kGatherHalfPi, 50.001f, false}}) {
        Sprite(kGatherA).m_fAngle = kGatherHalfPi;
        Sprite(kGatherB).m_fAngle = c.angle;
        Sprite(kGatherB).min_height = c.radius;
        EXPECT_EQ(game->CheckIndicators(), c.met) << c.angle << " " << c.radius;
        // The lamp's look is set by CheckIndicators itself; no frame runs in between.
        EXPECT_EQ(Sprite(kGatherLamp).m_nImage, c.met ? CGatherObjectInCircle::kImageLit : CGatherObjectInCircle::kImageNormal);
    }
}

TEST_F(GatherObjectInCircleTest, TheStateTextKeepsAngleRingSlotAndRadiusPerSprite) {
    ASSERT_TRUE(Make());
    harness->drag(gather_fixture::OnScreen({280, 150}), gather_fixture::OnScreen({200, 230}), 8);
    for (int i = 0; i < 60 && game->m_nGameState == CGatherObjectInCircle::kSnapping; ++i) harness->frame();
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Two points per sprite, six sprites. The first point has the angle and the ring slot, the
    // second ends with the radius: A is at angle 0 in slot 1 with radius 50, B at 1.57 in slot 2
    // with radius 100, turned along with its ring.
    EXPECT_EQ(RawStateText(*text),
              "<Serialize><eng_vec_array size=\"12\">" + PointXml("0", "0") + PointXml("1", "0") +
                  PointXml("1.57", "0") + PointXml("4", "100") + PointXml("0", "0") + PointXml("4", "50") +
                  PointXml("0", "1") + PointXml("0", "50") + PointXml("1.57", "2") + PointXml("0", "100") +
                  PointXml("0", "0") + PointXml("0", "0") + "</eng_vec_array></Serialize>");
    // Restoring hands back a game of its own, so the pointer has to be taken anew before Sprite is
    // used.
    game = dynamic_cast<CGatherObjectInCircle*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    // 150 + 100 x sin(1.57) = 250.
    EXPECT_NEAR(Sprite(kGatherB).position.y, 250.0f, 0.5f) << "placed from its ring's angle";
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec"));
}

TEST_F(GatherObjectInCircleTest, TheTurnedRingCarriesTheDrawnItem) {
    ASSERT_TRUE(Make());
    harness->drag(gather_fixture::OnScreen({280, 150}), gather_fixture::OnScreen({200, 230}), 8);
    for (int i = 0; i < 60 && game->m_nGameState == CGatherObjectInCircle::kSnapping; ++i) harness->frame();
    harness->frame();
    const engVector at = gather_fixture::OnScreen({200, 250});
    // The 16 x 16 picture may be drawn upright or turned with its ring. A quarter turn takes the
    // corner (-8, -8) to (8, -8) and the opposite one to (-8, 8), which is the second pair.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), at.x - 8, at.y - 8, at.x + 8, at.y + 8, 1.0f) ||
                DrawnQuadAt(harness->lastFrameDraws(), at.x + 8, at.y - 8, at.x - 8, at.y + 8, 1.0f));
    const engVector home = gather_fixture::OnScreen({300, 150});
    // Nothing may be left at B's old place, or the item would be drawn twice.
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), home.x - 8, home.y - 8, home.x + 8, home.y + 8, 1.0f));
}

}  // namespace
