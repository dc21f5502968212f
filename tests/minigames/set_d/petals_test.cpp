// The petals (299) on the harness: the set-up from the data (sorted slots, the centre at the top
// petal's angle, balls on their start pieces), the stack move and the centre's turn at a known time,
// the ball exchange with the top petal and the win, the final object moved once over later
// arrivals; the stack arithmetic, the shorter turn, a centre that never reacts, the strict pixel hit
// test, shared hover, a game without a needed count, a ball of no piece; the drawing and the state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/Petals.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/PetalsFixture.h"
#include "world/WorldObject.h"

namespace {

namespace pt = petals_fixture;
constexpr int kPetalsType = 299;
constexpr float kPetalsDeg = 3.1415927f / 180.0f;
constexpr engVector kPetalA{400, 200}, kPetalB{560, 200};

class PetalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    CPetals* Make(const pt::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kPetalsType, pt::Fixture(layout))) return nullptr;
        harness.frame();
        return Game();
    }
    CPetals* Game() { return dynamic_cast<CPetals*>(harness.game()); }
    void Press(engVector corner) {
        const engVector at = pt::MiddleOf(corner);
        harness.click(at.x, at.y);
    }
    // The petal of that id, wherever the sort put it.
    CPetals::TPetal* Petal(int id) {
        for (const auto& petal : Game()->petals)
            if (petal->id == id) return petal.get();
        return nullptr;
    }
    int GateState() {
        CWorldObject* gate = Game() ? Game()->FindObject("gate") : nullptr;
        return gate ? gate->GetStateIndex() : -1;
    }
    MiniGameHarness harness;
};

TEST_F(PetalsTest, APetalComesToTheTopTheCentreTurnsAndTheBallItTakesSolves) {
    CPetals* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->petals.size(), 2u) << "the group of another name is passed over";
    ASSERT_TRUE(game->centre);
    EXPECT_EQ(game->petals.back()->id, 2) << "sorted by slot: B on top";
    EXPECT_EQ(game->centre->angle, 90) << "the top petal's angle";
    EXPECT_NEAR(game->centre->currentAngle, 90 * kPetalsDeg, 1e-5);
    ASSERT_EQ(game->balls.size(), 2u);
    CPetals::TBall& one = *game->balls[0];
    CPetals::TBall& two = *game->balls[1];
    EXPECT_EQ(one.position, pt::kCentreBallPlace);
    EXPECT_EQ(game->centre->heldBall, 1);
    EXPECT_EQ(two.position, pt::BallPlaceOf(kPetalB));
    EXPECT_EQ(two.state, CPetals::kOnWantedPetal) << "B wants kind 2 from the start";
    EXPECT_EQ(one.state, CPetals::kNormal);

    Press(kPetalA);  // not on top: a stack move
    EXPECT_EQ(Petal(1)->slot, 2);
    EXPECT_EQ(game->phase, CPetals::kTurning);
    EXPECT_EQ(game->centre->angle, 0);
    EXPECT_EQ(CountSound(harness, "pt_turn"), 1);
    EXPECT_EQ(CountSound(harness, "pt_ball"), 0);
    // 3 radians a second: one frame of turning after the press, ten more.
    const float afterPress = game->centre->currentAngle;
    harness.frames(10);
    EXPECT_NEAR(afterPress - game->centre->currentAngle, 10 * 3.0f / 60, 0.02);
    harness.frames(30);
    EXPECT_EQ(game->phase, CPetals::kWaiting);
    EXPECT_NEAR(game->centre->currentAngle, 0, 1e-5);
    EXPECT_EQ(game->centre->angle, 0);

    Press(kPetalA);  // on top, empty, the centre holds ball 1: the ball goes over
    EXPECT_EQ(game->phase, CPetals::kBallMoving);
    EXPECT_EQ(CountSound(harness, "pt_ball"), 1);
    EXPECT_EQ(game->centre->heldBall, 0);
    EXPECT_EQ(Petal(1)->heldBall, 1);
    EXPECT_EQ(Petal(1)->heldKind, 1);
    // "other_params" leaves the speed out: 5, 1665 units a second, one frame moved after the press.
    EXPECT_NEAR(FractionAlong(pt::kCentreBallPlace, pt::BallPlaceOf(kPetalA), one.position),
                5 * 333.0f / 60 / std::hypot(80.0f, 100.0f), 0.03);
    EXPECT_FALSE(game->solved);
    harness.frames(6);
    EXPECT_EQ(one.position, pt::BallPlaceOf(kPetalA));
    EXPECT_EQ(one.state, CPetals::kOnWantedPetal);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(GateState(), 1);
}

TEST_F(PetalsTest, ArrivalsAfterTheWinMoveTheFinalObjectOnlyOnce) {
    pt::Layout layout;
    layout.needed = "1";  // B wants ball 1: its first arrival there wins
    layout.balls = {{9, 1, 1}};
    layout.petals[1].wants = 1;
    CPetals* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->solved) << "the set-up tests the balls only";
    Press(kPetalB);  // B is on top and empty: ball 1 comes from the centre
    harness.frames(8);
    ASSERT_TRUE(game->solved);
    ASSERT_EQ(GateState(), 1);
    // The framework steps a won game no more; further arrivals, stepped by hand, win again and leave
    // the final object where the first win put it.
    for (int arrival = 0; arrival < 2; ++arrival) {
        game->movingBall = game->balls[0].get();
        game->phase = CPetals::kBallMoving;
        game->UpdateGame(1.0f / 60);
        EXPECT_EQ(game->phase, CPetals::kWaiting);
        EXPECT_TRUE(game->solved);
        EXPECT_EQ(GateState(), 1) << "moved on once, however many balls arrive";
    }
}

TEST_F(PetalsTest, ABallOnAPetalThatWantsAnotherKindDoesNotWin) {
    pt::Layout layout;
    layout.balls = {{9, 1, 1}};
    layout.needed = "1";
    layout.petals[0].wants = 3;  // A is not satisfied by nothing
    CPetals* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(kPetalB);  // ball 1 (kind 1) onto B, which wants 2
    harness.frames(8);
    EXPECT_EQ(game->balls[0]->position, pt::BallPlaceOf(kPetalB));
    EXPECT_EQ(game->balls[0]->state, CPetals::kNormal);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(GateState(), 0);
}

TEST_F(PetalsTest, TheCentreNeverReacts) {
    CPetals* game = Make();
    ASSERT_NE(game, nullptr);
    Press(pt::kCentre);
    harness.frames(4);
    EXPECT_EQ(game->phase, CPetals::kWaiting);
    EXPECT_EQ(game->centre->heldBall, 1);
    EXPECT_EQ(Petal(1)->slot, 1);
    EXPECT_EQ(Petal(2)->slot, 2);
    EXPECT_EQ(CountSound(harness, "pt_ball"), 0);
    EXPECT_EQ(CountSound(harness, "pt_turn"), 0);
    EXPECT_EQ(game->centre->state, CPetals::kHovered) << "it is hovered all the same";
}

TEST_F(PetalsTest, ATopPetalWithBallsOnBothOrNeitherMakesAStackMove) {
    for (bool neither : {false, true}) {
        SCOPED_TRACE(neither ? "neither holds a ball" : "both hold a ball");
        // Petal 1 in slot 1, petals 2-5 share the top slot 3; the centre holds ball 1, petal 5 ball 2.
        pt::Layout layout;
        layout.petals.clear();
        for (int id = 1; id <= 5; ++id)
            layout.petals.push_back({{280.0f + 60 * id, 400}, id == 1 ? 1 : 3, id, 90, 0});
        layout.balls = {{9, 1, 1}, {5, 2, 2}};
        if (neither) layout.balls.clear();
        CPetals* game = Make(layout);
        ASSERT_NE(game, nullptr);
        Press({580, 400});  // petal 5
        EXPECT_EQ(game->movingBall, nullptr);
        EXPECT_EQ(CountSound(harness, "pt_ball"), 0);
        // The first top record (2) and the two after it keep the top slot; petal 5 loses 1.
        std::vector<int> slots, order;
        for (int id = 1; id <= 5; ++id) slots.push_back(Petal(id)->slot);
        for (const auto& petal : game->petals) order.push_back(petal->id);
        EXPECT_EQ(slots, (std::vector<int>{1, 3, 3, 3, 2}));
        EXPECT_EQ(order, (std::vector<int>{1, 5, 2, 3, 4}));
        if (!neither) EXPECT_EQ(game->centre->heldBall, 1);
    }
}

TEST_F(PetalsTest, TheStackMoveLiftsThreeRecordsAndLowersTheRest) {
    struct Case {
        int clicked;               // id of the petal clicked (ids 1-5 in slots 1-5)
        std::vector<int> slots;    // slots of ids 1-5 afterwards
        std::vector<int> order;    // ids in list order afterwards
    };
    const std::vector<Case> cases = {
        {2, {1, 5, 5, 5, 4}, {1, 5, 2, 3, 4}},
        {3, {1, 2, 5, 5, 5}, {1, 2, 3, 4, 5}},  // i + 2 is the last index: two follow, none lowered
        {4, {1, 2, 3, 5, 5}, {1, 2, 3, 4, 5}},  // i + 2 is past the list: the petal alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("petal " + std::to_string(c.clicked));
        pt::Layout layout;
        layout.petals.clear();
        for (int id = 1; id <= 5; ++id)
            layout.petals.push_back({{280.0f + 60 * id, 400}, id, id, 10 * id, 0});
        layout.balls.clear();
        CPetals* game = Make(layout);
        ASSERT_NE(game, nullptr);
        Press({280.0f + 60 * c.clicked, 400});
        std::vector<int> slots, order;
        for (int id = 1; id <= 5; ++id) slots.push_back(Petal(id)->slot);
        for (const auto& petal : game->petals) order.push_back(petal->id);
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(PetalsTest, TheCentreTurnsTheShorterWay) {
    struct Case {
        int from, to;  // the top petal's angle (the centre's), the clicked petal's
        int target;    // the centre's target angle after the click
    };
    const std::vector<Case> cases = {{350, 10, 370}, {10, 350, -10}, {200, 0, 360}, {90, 0, 0},
                                     {100, 360, 0},  {260, 360, 360}, {90, 270, 270}, {80, 270, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        pt::Layout layout;
        layout.petals[0].angle = c.to;
        layout.petals[1].angle = c.from;
        CPetals* game = Make(layout);
        ASSERT_NE(game, nullptr);
        Press(kPetalA);
        EXPECT_EQ(game->centre->angle, c.target);
    }
    pt::Layout layout;
    layout.petals[0].angle = 10;
    layout.petals[1].angle = 350;
    CPetals* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(kPetalA);
    const float afterPress = game->centre->currentAngle;
    EXPECT_GT(afterPress, 350 * kPetalsDeg) << "upwards, through 360";
    harness.frames(4);
    EXPECT_NEAR(game->centre->currentAngle - afterPress, 4 * 3.0f / 60, 0.01);
    harness.frames(20);
    ASSERT_EQ(game->phase, CPetals::kWaiting);
    EXPECT_NEAR(game->centre->currentAngle, 10 * kPetalsDeg, 1e-4) << "brought into one turn";
    EXPECT_GE(game->centre->angle, 9);
    EXPECT_LE(game->centre->angle, 10);
}

TEST_F(PetalsTest, PetalsAreHitStrictlyOnSetPixelsTheLastOnTopAndTheCentreFirst) {
    pt::Layout layout;
    // C overlaps A from the right in a higher slot; D is clear; the centre overlaps B's corner.
    layout.petals.push_back({{420, 200}, 3, 3, 0, 0});
    layout.petals.push_back({{400, 400}, 0, 4, 0, 0, "spt_pt_clear"});
    layout.petals.push_back({{450, 270}, 4, 5, 0, 0});
    CPetals* game = Make(layout);
    ASSERT_NE(game, nullptr);
    struct Case {
        engVector at;
        int id;  // 0: none, 9: the centre
    };
    const std::vector<Case> cases = {
        {{400, 220}, 0},  {{400.5f, 220}, 1}, {{439.5f, 220}, 3}, {{425, 220}, 3}, {{459.5f, 220}, 3},
        {{460, 220}, 0},  {{420, 200}, 0},    {{420, 400.5f}, 0}, {{485, 305}, 9}, {{470, 280}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        const CPetals::TPetal* hit = game->HitTest(c.at);
        EXPECT_EQ(hit ? hit->id : 0, c.id);
    }
}

TEST_F(PetalsTest, PetalsAtOnePlaceAreHoveredTogetherAndTheCursorIsSet) {
    pt::Layout layout;
    layout.petals.push_back({{560, 200}, 0, 3, 0, 0});  // under B
    CPetals* game = Make(layout);
    ASSERT_NE(game, nullptr);
    const engVector b = pt::MiddleOf(kPetalB);
    harness.move(b.x, b.y);
    harness.frame();
    EXPECT_EQ(game->hovered, Petal(2));
    EXPECT_EQ(Petal(2)->state, CPetals::kHovered);
    EXPECT_EQ(Petal(3)->state, CPetals::kHovered);
    EXPECT_EQ(Petal(1)->state, CPetals::kNormal);
    ASSERT_GT(FindGameCursorIndex("spt_cursor_hand"), 1);
    EXPECT_EQ(g_GameCursor.CurrentKind(), FindGameCursorIndex("spt_cursor_hand"));
    harness.move(10, 10);
    harness.frame();
    EXPECT_EQ(Petal(2)->state, CPetals::kNormal);
    EXPECT_EQ(Petal(3)->state, CPetals::kNormal);
    // A state from 3 up is left alone.
    Petal(1)->state = 3;
    harness.move(pt::MiddleOf(kPetalA).x, pt::MiddleOf(kPetalA).y);
    harness.frame();
    harness.move(10, 10);
    harness.frame();
    EXPECT_EQ(Petal(1)->state, 3);
}

TEST_F(PetalsTest, WithoutANeededCountTheBallsLightButTheGameNeverEnds) {
    for (const char* needed : {"", "0"}) {
        SCOPED_TRACE(std::string("needed \"") + needed + "\"");
        pt::Layout layout;
        layout.needed = needed;
        CPetals* game = Make(layout);
        ASSERT_NE(game, nullptr);
        harness.play(pt::Fixture(layout).solve);
        ASSERT_NE(Game(), nullptr);
        EXPECT_EQ(game->balls[0]->state, CPetals::kOnWantedPetal);
        EXPECT_EQ(game->balls[1]->state, CPetals::kOnWantedPetal);
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(GateState(), 0);
    }
}

TEST_F(PetalsTest, ABallOfNoPieceStandsAtTheOriginAndBelongsToNone) {
    pt::Layout layout;
    layout.balls = {{77, 1, 1}};
    CPetals* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->balls[0]->position, (engVector{0, 0}));
    EXPECT_EQ(game->centre->heldBall, 0);
    for (const auto& petal : game->petals) EXPECT_EQ(petal->heldBall, 0);
}

TEST_F(PetalsTest, AResetBuildsThePiecesAnewFromTheData) {
    CPetals* game = Make();
    ASSERT_NE(game, nullptr);
    Press(kPetalA);
    harness.frames(40);
    Press(kPetalA);
    harness.frames(2);
    ASSERT_EQ(game->phase, CPetals::kBallMoving);
    harness.reset();
    harness.frames(2);
    game = Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CPetals::kWaiting);
    EXPECT_EQ(game->movingBall, nullptr);
    EXPECT_EQ(Petal(1)->slot, 1);
    EXPECT_EQ(game->centre->angle, 90);
    EXPECT_EQ(game->centre->heldBall, 1);
    EXPECT_EQ(game->balls[0]->position, pt::kCentreBallPlace);
}

TEST_F(PetalsTest, ThePetalsTheTurnedCentreAndTheBallsAreDrawnInThatOrder) {
    CPetals* game = Make();
    ASSERT_NE(game, nullptr);
    const engVector a = pt::MiddleOf(kPetalA);
    harness.move(a.x, a.y);
    harness.frame();
    Sprite* petal = game->petals.front()->sprite;
    Sprite* petalHover = game->petals.front()->hoverSprite;
    Sprite* centre = game->centre->sprite;
    Sprite* ball = game->balls[0]->sprite;
    Sprite* ballOk = game->balls[1]->correctSprite;
    ASSERT_TRUE(petal && petalHover && centre && ball && ballOk);
    std::vector<RecordedDraw> petals, hovered, centres, balls, ballsOk;
    int lastPetal = -1, centreAt = -1, firstBall = -1, index = 0;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        const auto handle = draw.call.handle;
        if (handle == petal->GetTexture()) petals.push_back(draw), lastPetal = index;
        if (handle == petalHover->GetTexture()) hovered.push_back(draw), lastPetal = index;
        if (handle == centre->GetTexture()) centres.push_back(draw), centreAt = index;
        if ((handle == ball->GetTexture() || handle == ballOk->GetTexture()) && firstBall < 0) firstBall = index;
        if (handle == ball->GetTexture()) balls.push_back(draw);
        if (handle == ballOk->GetTexture()) ballsOk.push_back(draw);
        ++index;
    }
    EXPECT_TRUE(DrawnQuadAt(hovered, kPetalA.x, kPetalA.y, kPetalA.x + 40, kPetalA.y + 40)) << "A hovered";
    EXPECT_TRUE(DrawnQuadAt(petals, kPetalB.x, kPetalB.y, kPetalB.x + 40, kPetalB.y + 40));
    // The centre stands turned to 90 degrees about its place.
    const engVector c = pt::kCentre;
    EXPECT_FALSE(DrawnQuadAt(centres, c.x, c.y, c.x + 40, c.y + 40));
    EXPECT_TRUE(DrawnQuadAt(centres, c.x, c.y, c.x - 40, c.y + 40) || DrawnQuadAt(centres, c.x, c.y, c.x + 40, c.y - 40));
    const engVector one = pt::kCentreBallPlace, two = pt::BallPlaceOf(kPetalB);
    EXPECT_TRUE(DrawnQuadAt(balls, one.x, one.y, one.x + 20, one.y + 20));
    EXPECT_TRUE(DrawnQuadAt(ballsOk, two.x, two.y, two.x + 20, two.y + 20)) << "ball 2 on a petal that wants it";
    EXPECT_LT(lastPetal, centreAt);
    EXPECT_LT(centreAt, firstBall);
    // Once turned to 0 the centre is drawn upright.
    Press(kPetalA);
    harness.frames(40);
    centres.clear();
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        if (draw.call.handle == centre->GetTexture()) centres.push_back(draw);
    EXPECT_TRUE(DrawnQuadAt(centres, c.x, c.y, c.x + 40, c.y + 40));
}

TEST_F(PetalsTest, TheStateTextIsTheEmptyIntegerList) {
    CPetals* game = Make();
    ASSERT_NE(game, nullptr);
    Press(kPetalA);
    harness.frames(4);
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    EXPECT_TRUE(game->LoadState(SaveEmptyIntState()));
    EXPECT_FALSE(game->LoadState("not a text"));
}

}  // namespace
