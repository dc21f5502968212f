// The labyrinth chase (506): the navigation data's paths and lookups, the movers' facing, curve
// and patrol timing, and the game on the harness: the step preview and its spacing, the walk to the
// door that wins, hiding and leaving, the carried item, the catch and the restarts in both
// variants, the safe point's state text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/AnimObject.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/LabirintAndCops2.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "player/SaveRecords.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/CopsChaseFixture.h"
#include "world/WorldObject.h"

namespace {

namespace cops = cops_chase_fixture;
constexpr int kCopsType = 506;
using Cops = CLabirintAndCops_2;

TParam CopsGroup(const std::string& name, const std::string& from, const std::string& to,
                 std::vector<engVector> points = {}, std::vector<std::string> actions = {}) {
    TParam group;
    group.name = name;
    group.value = from;
    group.value2 = to;
    group.points = std::move(points);
    group.actions = std::move(actions);
    return group;
}

bool SamePoints(const std::vector<engVector>& a, const std::vector<engVector>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

// ---- navigation data ----

TEST(CopsNavigation, DeclaredPathsDoubleTheirKnownEndsAndReverse) {
    Cops game;
    game.naviPoints = {{"A", {0, 0}}, {"B", {3, 3}}};
    game.AddNaviPath(CopsGroup("navi_path", "A", "B", {{1, 1}, {2, 2}}));
    const std::vector<engVector> forward = {{0, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 3}};
    EXPECT_TRUE(SamePoints(game.GetPathBetween("A", "B"), forward));
    EXPECT_TRUE(SamePoints(game.GetPathBetween("B", "A"), {forward.rbegin(), forward.rend()}));
    // An end that is no navigation point adds nothing.
    game.AddNaviPath(CopsGroup("navi_path", "A", "X", {{5, 5}}));
    EXPECT_TRUE(SamePoints(game.GetPathBetween("A", "X"), {{0, 0}, {0, 0}, {5, 5}}));
    // A second path for the same pair is never taken.
    game.AddNaviPath(CopsGroup("navi_path", "B", "A", {{9, 9}}));
    EXPECT_TRUE(SamePoints(game.GetPathBetween("B", "A"), {forward.rbegin(), forward.rend()}));
    ASSERT_NE(game.GetNaviPathPoints("B", "A"), nullptr);
    EXPECT_TRUE(SamePoints(*game.GetNaviPathPoints("B", "A"), {forward.rbegin(), forward.rend()}));
    EXPECT_EQ(game.GetNaviPathPoints("A", "C"), nullptr);
    EXPECT_TRUE(game.GetPathBetween("A", "C").empty());
}

TEST(CopsNavigation, FullPathsJoinTheirLegsCollapsedWithDoubledEnds) {
    Cops game;
    game.naviPoints = {{"A", {0, 0}}, {"B", {10, 0}}, {"C", {10, 10}}};
    game.AddNaviPath(CopsGroup("navi_path", "A", "B", {{5, 0}}));
    game.AddNaviPath(CopsGroup("navi_path", "C", "B", {{10, 5}}));
    game.AddFullNaviPath(CopsGroup("full_navi_path", "A", "C", {}, {"B"}));
    game.JoinFullNaviPaths();
    ASSERT_EQ(game.fullPaths.size(), 1u);
    // Four copies of B at the join, before the lookup collapses them.
    EXPECT_EQ(game.fullPaths[0].points.size(), 10u);
    const std::vector<engVector> joined = {{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 10}};
    EXPECT_TRUE(SamePoints(game.GetPathBetween("A", "C"), joined));
    EXPECT_TRUE(SamePoints(game.GetPathBetween("C", "A"), {joined.rbegin(), joined.rend()}));
}

TEST(CopsNavigation, StandingStillWigglesOnlyAtATargetsPoint) {
    Cops game;
    game.naviPoints = {{"P", {4, 6}}, {"Q", {8, 8}}};
    game.targets["cops_box"].point = "P";
    EXPECT_TRUE(SamePoints(game.GetPathBetween("P", "P"), {{4, 6}, {4, 6}, {5, 7}, {4, 6}, {4, 6}}));
    // No target at Q: the declared paths answer, and none joins Q to itself.
    EXPECT_TRUE(game.GetPathBetween("Q", "Q").empty());
    game.AddNaviPath(CopsGroup("navi_path", "Q", "Q", {{1, 1}}));
    EXPECT_TRUE(SamePoints(game.GetPathBetween("Q", "Q"), {{8, 8}, {8, 8}, {1, 1}, {8, 8}, {8, 8}}));
}

TEST(CopsNavigation, AnEmptyNameIsAName) {
    Cops game;
    game.naviPoints = {{"B", {3, 0}}};
    game.AddNaviPath(CopsGroup("navi_path", "", "B", {{1, 0}}));
    EXPECT_TRUE(SamePoints(game.GetPathBetween("", "B"), {{1, 0}, {3, 0}, {3, 0}}));
}

TEST(CopsNavigation, TheNearestPointWinsStrictlyAndTheFirstNameOnATie) {
    Cops game;
    std::string name = "kept";
    engVector point;
    EXPECT_FALSE(game.FindNearestNaviPoint({0, 0}, name, point));
    EXPECT_EQ(name, "kept");
    game.naviPoints = {{"b", {10, 0}}, {"a", {-10, 0}}, {"c", {0, 30}}};
    ASSERT_TRUE(game.FindNearestNaviPoint({0, 0}, name, point));
    EXPECT_EQ(name, "a");
    ASSERT_TRUE(game.FindNearestNaviPoint({1, 0}, name, point));
    EXPECT_EQ(name, "b");
    EXPECT_EQ(point.x, 10.0f);
}

// ---- movers ----

TEST(CopsMovers, HeadingsPickTheirFacingIndex) {
    struct Case {
        float degrees;
        bool sideways;
        int index;
    } cases[] = {{0, false, 1},   {44.9f, false, 1}, {45, false, 3},  {90, false, 3},   {135, false, 3},
                 {180, false, 0}, {225, false, 0},  {270, false, 2}, {315, false, 2},  {315.1f, false, 1},
                 {0, true, 3},    {179.9f, true, 3}, {180, true, 2},  {270, true, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(Cops::TMoveWorldObject::FacingIndexOf(c.degrees, c.sideways), c.index) << c.degrees;
}

TEST(CopsMovers, ACurveWalkTakesOneOverItsSpeedInSeconds) {
    CWorldObject object;
    Cops::TMoveWorldObject mover(&object);
    mover.speed = 0.5f;
    mover.StartMove({{0, 0}, {100, 0}, {100, 100}});
    ASSERT_TRUE(mover.moving);
    // Without a game the mover follows the curve; 16 steps of 1/8 s reach the parameter 1.
    for (int i = 0; i < 15; ++i) mover.Update(0.125f);
    EXPECT_TRUE(mover.moving);
    const engVector half = *object.GetPosition();
    EXPECT_GT(half.x, 0.0f);
    mover.Update(0.125f);
    EXPECT_TRUE(mover.moving);
    mover.Update(0.125f);
    EXPECT_FALSE(mover.moving);
    EXPECT_EQ(mover.curveParameter, 0.0f);
    // An empty path starts nothing.
    Cops::TMoveWorldObject idle(&object);
    idle.StartMove({});
    EXPECT_FALSE(idle.moving);
}

class CopsChaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    Cops* Make(const cops::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kCopsType, cops::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<Cops*>(harness.game());
    }
    CWorldObject* Object(Cops* game, const char* name) { return game->ObjectNamed(name); }
    engVector PlaceOf(Cops* game, const char* name) {
        CWorldObject* object = Object(game, name);
        return object ? *object->GetPosition() : engVector{-1, -1};
    }
    // Clicks the point and waits until the hero stands still again (at most `cap` frames).
    void WalkTo(Cops* game, float x, float y, int cap = 240) {
        Press(x, y);
        for (int i = 0; i < cap && game->phase == Cops::kMoving; ++i) harness.frame();
        harness.frame();
    }
    // A press in one frame and the release seen in the next.
    void Press(float x, float y) {
        PressFrame(harness, x, y);
        harness.frame();
    }
    std::string Carried(Cops* game) {
        GameStateRecord* record = game->ItemRecord();
        if (!record) return "<no record>";
        auto item = record->m_mapNamedTexts.find("get_item");
        return item == record->m_mapNamedTexts.end() ? "" : item->second;
    }
    MiniGameHarness harness;
};

TEST_F(CopsChaseTest, TheHeroStartsOnItsNearestPointAndWalksToTheDoorToWin) {
    Cops* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->hero, nullptr);
    EXPECT_EQ(game->hero->currentPoint, "start");
    EXPECT_EQ(PlaceOf(game, "cops_hero").x, cops::kStartX);
    PressFrame(harness, cops::kDoorX, cops::kDoorY);
    EXPECT_EQ(game->phase, Cops::kMoving);
    // The point changes at the click; the walk's first frames stand still and face right.
    EXPECT_EQ(game->hero->currentPoint, "door");
    EXPECT_EQ(Object(game, "cops_hero")->stateIndex, 3);
    harness.frame();
    EXPECT_EQ(PlaceOf(game, "cops_hero").x, cops::kStartX);
    // 200 px at 200 px a second.
    harness.frames(30);
    EXPECT_NEAR(PlaceOf(game, "cops_hero").x, 400.0f, 12.0f);
    EXPECT_FALSE(game->solved);
    harness.frames(40);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(PlaceOf(game, "cops_hero").x, cops::kDoorX);
}

TEST_F(CopsChaseTest, ThePreviewLaysStepsAlongThePathAtItsSpacing) {
    struct Case {
        const char* spacing;
        size_t steps;
    } cases[] = {{"20", 8}, {"0.5", 18}, {"", 18}, {"1", 198}, {"150", 0}};
    for (const Case& c : cases) {
        cops::Layout layout;
        layout.spacing = c.spacing;
        Cops* game = Make(layout);
        ASSERT_NE(game, nullptr);
        harness.move(cops::kDoorX, cops::kDoorY);
        harness.frame();
        EXPECT_TRUE(game->previewBuilt);
        EXPECT_EQ(game->stepSprites.size(), c.steps) << c.spacing;
    }
    Cops* game = Make();
    harness.move(cops::kDoorX, cops::kDoorY);
    harness.frame();
    ASSERT_EQ(game->stepSprites.size(), 8u);
    // Steps at 320, 340, ... from the start, none on the start itself, turned to the heading.
    EXPECT_EQ(game->stepSprites[0]->GetPosition()->x, 320.0f);
    EXPECT_EQ(game->stepSprites[3]->GetPosition()->x, 380.0f);
    EXPECT_EQ(game->stepSprites[4]->GetPosition()->x, 420.0f);
    EXPECT_NEAR(game->stepSprites[0]->GetRotation(), 1.5707964f, 1e-5f);
    // They are drawn: a 4 x 4 quad from the first step, turned a quarter about it.
    harness.frame();
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 316, 400, 320, 404));
    EXPECT_FALSE(DrawnQuadAt(harness.lastFrameDraws(), 300, 400, 304, 404));
    // Leaving the target drops them; a target without a way from here shows none.
    harness.move(700, 500);
    harness.frame();
    EXPECT_TRUE(game->stepSprites.empty());
    EXPECT_FALSE(game->previewBuilt);
    harness.move(cops::kLockX, cops::kLockY);
    harness.frame();
    EXPECT_TRUE(game->stepSprites.empty());
    // A click drops the steps and shows none again until the pointer leaves the target.
    PressFrame(harness, cops::kDoorX, cops::kDoorY);
    EXPECT_TRUE(game->stepSprites.empty());
    EXPECT_TRUE(game->previewBuilt);
}

TEST_F(CopsChaseTest, HidingMakesTheSafePointAndOnlyLeavingWorks) {
    cops::Layout layout;
    layout.hardGame = 1;
    Cops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    WalkTo(game, cops::kHideX, cops::kHideY);
    EXPECT_EQ(game->phase, Cops::kWaiting);
    CWorldObject* hero = Object(game, "cops_hero");
    EXPECT_FALSE(hero->visible);
    EXPECT_EQ(hero->GetAlpha(), 0);
    EXPECT_EQ(Object(game, "cops_hide")->stateIndex, 1);
    EXPECT_EQ(game->safe.last_safe_point, "cops_hide");
    ASSERT_EQ(game->safe.obj_params.size(), 1u);
    EXPECT_EQ(game->safe.obj_params[0].name, "cops_chest");
    // The hiding place's own point does nothing; the door has no path from here.
    Press(cops::kHideX, cops::kHideY);
    EXPECT_EQ(game->phase, Cops::kWaiting);
    Press(cops::kDoorX, cops::kDoorY);
    EXPECT_EQ(game->phase, Cops::kWaiting);
    // The state text of the hard variant is the safe point.
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text,
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<current_item></current_item>\n"
              "\t<last_safe_point>cops_hide</last_safe_point>\n\t<obj_params size=\"1\">\n\t\t<object>\n"
              "\t\t\t<name>cops_chest</name>\n\t\t\t<pos x=\"9999\" y=\"9999\">\n\t\t\t\t<x>9999</x>\n"
              "\t\t\t\t<y>9999</y>\n\t\t\t</pos>\n\t\t\t<state>0</state>\n\t\t</object>\n\t</obj_params>\n"
              "</Serialize>\n");
    // Leaving: the place goes back to its first argument's state, the hero shows again.
    WalkTo(game, cops::kLockX, cops::kLockY);
    EXPECT_EQ(Object(game, "cops_hide")->stateIndex, 0);
    EXPECT_TRUE(hero->visible);
    EXPECT_EQ(hero->GetAlpha(), 255);
    EXPECT_EQ(game->hero->currentPoint, "lock");
}

TEST_F(CopsChaseTest, TheItemIsTakenOnceAndUsedOnlyByItsName) {
    Cops* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->ItemRecord(), nullptr);
    EXPECT_EQ(Carried(game), "");
    WalkTo(game, cops::kChestX, cops::kChestY);
    EXPECT_EQ(Carried(game), "cops_key");
    EXPECT_EQ(Object(game, "cops_chest")->stateIndex, 1);
    // A second take changes nothing while the hands are full.
    EXPECT_FALSE(game->TakeItem("cops_other"));
    EXPECT_EQ(Carried(game), "cops_key");
    EXPECT_FALSE(game->UseItem("cops_other"));
    EXPECT_EQ(Carried(game), "cops_key");
    EXPECT_TRUE(game->UseItem("cops_key"));
    EXPECT_EQ(Carried(game), "");
    EXPECT_FALSE(game->UseItem("cops_key"));
    // The full path from the chest through the start leads to the door.
    WalkTo(game, cops::kDoorX, cops::kDoorY, 400);
    EXPECT_TRUE(game->solved);
}

TEST_F(CopsChaseTest, APursuerOnThePathCatchesTheWalkingHeroAndTheGameStartsOver) {
    cops::Layout layout;
    layout.copPatrol = {{400, 380}, {400, 420}};
    layout.copDelay = "0";
    layout.copSpeed = "0.05";
    Cops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // Standing at the start before the first click, the hero is never caught.
    harness.frames(20);
    EXPECT_EQ(game->phase, Cops::kWaiting);
    PressFrame(harness, cops::kDoorX, cops::kDoorY);
    int frames = 0;
    while (game->phase == Cops::kMoving && frames < 120) {
        harness.frame();
        ++frames;
    }
    ASSERT_EQ(game->phase, Cops::kCaught);
    EXPECT_FALSE(game->hero->moving);
    // Seven visibility changes 0.07 s apart, then the restart (no dialog here).
    CWorldObject* hero = Object(game, "cops_hero");
    int changes = 0;
    bool shown = hero->visible;
    for (int i = 0; i < 60 && game->phase == Cops::kCaught; ++i) {
        harness.frame();
        if (game->phase == Cops::kCaught && hero->visible != shown) {
            ++changes;
            shown = hero->visible;
        }
    }
    EXPECT_EQ(changes, 6);
    harness.frames(2);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, Cops::kWaiting);
    Cops* again = dynamic_cast<Cops*>(harness.game());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->hero, nullptr);
    EXPECT_EQ(again->hero->currentPoint, "start");
    EXPECT_EQ(PlaceOf(again, "cops_hero").x, cops::kStartX);
    EXPECT_TRUE(Object(again, "cops_hero")->visible);
}

TEST_F(CopsChaseTest, TheHardVariantRestartsHiddenAtTheLastHidingPlace) {
    cops::Layout layout;
    layout.hardGame = 1;
    layout.copPatrol = {{350, 230}, {350, 270}};
    layout.copDelay = "0";
    layout.copSpeed = "0.05";
    layout.hideOnLose = {"cops_lock:2"};
    Cops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    WalkTo(game, cops::kHideX, cops::kHideY);
    // Hidden, the pursuer passing by catches nothing.
    harness.frames(60);
    EXPECT_EQ(game->phase, Cops::kWaiting);
    PressFrame(harness, cops::kLockX, cops::kLockY);
    for (int i = 0; i < 120 && game->phase == Cops::kMoving; ++i) harness.frame();
    ASSERT_EQ(game->phase, Cops::kCaught);
    harness.frames(60);
    EXPECT_EQ(game->phase, Cops::kWaiting);
    EXPECT_EQ(game->hero->currentPoint, "hide");
    EXPECT_FALSE(Object(game, "cops_hero")->visible);
    EXPECT_EQ(Object(game, "cops_hide")->stateIndex, 1);
    EXPECT_EQ(game->safe.last_safe_point, "cops_hide");
}

// The safe point a saved game keeps comes back with it: restored, the game starts over at the start
// point, and the first catch afterwards restarts the hero hidden at the hiding place it had saved.
TEST_F(CopsChaseTest, ARestoredHardGameRestartsAtItsSavedHidingPlaceAfterACatch) {
    cops::Layout layout;
    layout.hardGame = 1;
    layout.copPatrol = {{400, 380}, {400, 420}};  // on the way to the door, far from the hiding place
    layout.copDelay = "0";
    layout.copSpeed = "0.05";
    Cops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    WalkTo(game, cops::kHideX, cops::kHideY);
    ASSERT_EQ(game->safe.last_safe_point, "cops_hide");
    const MiniGameTexts saved = harness.save();
    game = dynamic_cast<Cops*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    ASSERT_NE(game->hero, nullptr);
    EXPECT_EQ(game->hero->currentPoint, "start") << "a restored game starts over";
    EXPECT_EQ(game->safe.last_safe_point, "cops_hide") << "the saved safe point is kept";
    PressFrame(harness, cops::kDoorX, cops::kDoorY);
    for (int i = 0; i < 120 && game->phase == Cops::kMoving; ++i) harness.frame();
    ASSERT_EQ(game->phase, Cops::kCaught) << "the pursuer stands on the way to the door";
    harness.frames(60);
    EXPECT_EQ(game->phase, Cops::kWaiting);
    EXPECT_EQ(game->hero->currentPoint, "hide");
    EXPECT_FALSE(Object(game, "cops_hero")->visible) << "hidden at the saved hiding place";
}

TEST_F(CopsChaseTest, APursuerLeavingItsFacingStatesStopsAndIsSavedAtTheNextHiding) {
    cops::Layout layout;
    layout.hardGame = 1;
    layout.copFacing = {"0", "1", "2", "3"};
    Cops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    CWorldObject* cop = Object(game, "cops_cop");
    cop->SetState(4, false);
    harness.frame();
    EXPECT_EQ(game->movers.size(), 1u);
    WalkTo(game, cops::kHideX, cops::kHideY);
    ASSERT_EQ(game->safe.obj_params.size(), 2u);
    EXPECT_EQ(game->safe.obj_params[1].name, "cops_cop");
    EXPECT_EQ(game->safe.obj_params[1].state, 4);
    EXPECT_EQ(game->safe.obj_params[1].pos.x, 600.0f);
}

TEST_F(CopsChaseTest, APatrolWaitsItsWholeSecondsOfDelay) {
    cops::Layout layout;
    layout.copDelay = "1.9";
    Cops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.frames(50);
    EXPECT_EQ(PlaceOf(game, "cops_cop").y, 150.0f);
    harness.frames(20);
    EXPECT_GT(PlaceOf(game, "cops_cop").y, 150.0f);
    // Walking straight down it faces state 0.
    EXPECT_EQ(Object(game, "cops_cop")->stateIndex, 0);
}

TEST_F(CopsChaseTest, TheStateTextIsReadForTheNextRestartAndOnlyInTheHardVariant) {
    const std::string text =
        "<Serialize><last_safe_point>cops_hide</last_safe_point><current_item>cops_key</current_item>"
        "<obj_params size=\"1\"><item><name>cops_chest</name><state>2</state><pos x=\"9999\" y=\"9999\"/></item>"
        "</obj_params></Serialize>";
    Cops* easy = Make();
    ASSERT_NE(easy, nullptr);
    EXPECT_FALSE(easy->SaveState().has_value());
    EXPECT_FALSE(easy->LoadState(text));
    EXPECT_TRUE(easy->safe.last_safe_point.empty());
    cops::Layout layout;
    layout.hardGame = 1;
    Cops* hard = Make(layout);
    ASSERT_NE(hard, nullptr);
    EXPECT_FALSE(hard->LoadState(text));
    EXPECT_EQ(hard->safe.last_safe_point, "cops_hide");
    EXPECT_EQ(hard->safe.current_item, "cops_key");
    ASSERT_EQ(hard->safe.obj_params.size(), 1u);
    EXPECT_EQ(hard->safe.obj_params[0].state, 2);
    // Nothing moved.
    EXPECT_EQ(Object(hard, "cops_chest")->stateIndex, 0);
    EXPECT_TRUE(Object(hard, "cops_hero")->visible);
}

TEST_F(CopsChaseTest, DeveloperModeWritesThePointsAndDrawsTheirDots) {
    cops::Layout layout;
    layout.developer = "true";
    Cops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->DeveloperMode());
    const std::vector<RecordedDraw> draws = harness.drawn([game] { game->RenderInterface(); });
    // A dot of radius 5 on each point, and text drawn beside it.
    int dots = 0;
    bool text = false;
    for (const RecordedDraw& draw : draws)
        for (const Vertex& v : draw.vertices) {
            for (const engVector& point : {engVector{cops::kDoorX, cops::kDoorY}, engVector{cops::kHideX, cops::kHideY}})
                if (std::fabs(std::hypot(v.x - point.x, v.y - point.y) - 5.0f) < 0.01f) ++dots;
            text = text || (v.x > cops::kDoorX + 6.0f && v.x < cops::kDoorX + 80.0f && std::fabs(v.y - cops::kDoorY) <= 8.0f);
        }
    // Ten segments a dot, each with two rim corners.
    EXPECT_EQ(dots, 40);
    EXPECT_TRUE(text);
}

TEST_F(CopsChaseTest, AZeroHeroSpeedReadsAsTheMoversOwn) {
    cops::Layout layout;
    layout.heroSpeed = "0";
    Cops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->hero->speed, Cops::kMoverSpeed);
    WalkTo(game, cops::kDoorX, cops::kDoorY);
    EXPECT_TRUE(game->solved);
}

}  // namespace
