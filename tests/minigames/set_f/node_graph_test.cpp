// The movers on a graph of nodes (323) on the harness: the pull's length and the neighbour's angle
// at their limits, the window of play, the collision rule of the circles, a turntable turned by a
// mover (at its speed as given) and a turn taken back when it hits something, a switch's turn, the
// sections and the nodes' test of the end, the demonstration with a step that finds nothing, the
// clip to the window, the state text and the reset.
#include <cmath>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/GfxDevice.h"
#include "minigames/set_f/MoveInPath8.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kNodeGraphType = 323;
namespace f = set_f_fixture;
using NodeGraphGame = CMoveInPath_8;
// The list places of the fixture: nodes 1 to 3, then the main object.
constexpr size_t kNodeGraphMain = 3;

// Runs the graph game through real pointer input. The usual order is Make, Pull, UntilResting and
// then the checks, because a pull only starts a slide, which later frames carry on.
class NodeGraphTest : public SetFTest<NodeGraphGame> {
protected:
    // A press on the main object's place (its picture is centred there) and a pull by the offset
    // (the button held, then released).
    void Pull(const engVector& offset) {
        // The place is read afresh at each call, so a second Pull starts where the first one left
        // the object. Sprite places are in field units, and adding the origin turns them into
        // screen units.
        const engVector from = Sprite(kNodeGraphMain).position + engVector{f::kOriginX, f::kOriginY};
        harness->drag({from.x, from.y}, {from.x + offset.x, from.y + offset.y}, 4);
        // Takes the pointer well off the row of nodes, so that it does not rest on a sprite in the
        // frames that follow.
        harness->move(100, 700);
    }
    // Steps frames through slide, scroll and switch until the game waits for input or is solved.
    // It runs no frame if that already holds, and at the cap it returns without failing, so the
    // caller's own expectations must catch a game that never comes to rest.
    void UntilResting(int cap = 200) {
        for (int i = 0; i < cap && game->m_nPhase != NodeGraphGame::kPhasePlay &&
                        game->m_nPhase != NodeGraphGame::kPhaseSolved;
             ++i)
            harness->frame();
    }
    engVector MainAt() { return Sprite(kNodeGraphMain).position; }
};

TEST_F(NodeGraphTest, APullOfFiftyToANeighbourSlidesTheObjectThereAndLightsTheNode) {
    // The two angled pulls are both 100 long, (100 cos 30, 100 sin 30) and (100 cos 31, 100 sin
    // 31), so the angle alone decides them. The pull of 80 is long enough but lies 90 degrees off
    // the row. Both limits are inclusive: 50 units and 30 degrees still move the object.
    struct Case {
        const char* name;
        engVector pull;
        bool moves;
    } const cases[] = {
        {"49 along the row", {49, 0}, false},
        {"exactly 50", {50, 0}, true},
        {"exactly 30 degrees off", {86.60254f, 50}, true},
        {"31 degrees off", {85.71673f, 51.50381f}, false},
        {"toward no neighbour", {0, 80}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new game: the object must be back on node 1, and the count of
        // "f_refused" must start again, since the first case already plays it and the second
        // expects none.
        ASSERT_TRUE(Make(kNodeGraphType, f::NodeGraphDescription()));
        Pull(c.pull);
        UntilResting();
        EXPECT_EQ(MainAt(), (c.moves ? engVector{100, 0} : engVector{0, 0}));
        EXPECT_EQ(Sprite(1).m_nImage == NodeGraphGame::kImagePressed, c.moves) << "node 2 lit on arrival";
        EXPECT_EQ(CountSound(*harness, "f_refused") >= 1, !c.moves) << "a refused pull or a release";
    }
}

TEST_F(NodeGraphTest, TheSlideRunsAtItsSpeedAndNoSpeedEndsItAtOnce) {
    ASSERT_TRUE(Make(kNodeGraphType, f::NodeGraphDescription()));
    const engVector from{f::kOriginX, f::kOriginY};
    // The input is driven by hand because Pull would release the button and run further frames,
    // while this check needs an exact number of frames after the slide begins.
    harness->input().MoveTo(from.x, from.y);
    harness->input().Hold(1, true);
    harness->frame();
    harness->input().MoveTo(from.x + 60, from.y);
    harness->frame();  // the pull starts the slide
    ASSERT_EQ(game->m_nPhase, NodeGraphGame::kPhaseSlide);
    // 666 / 60 is 11.1 a frame, so three frames give 33.3. The tolerance of 1.2 is far less than
    // one frame's step, so a frame too many or too few fails.
    harness->frames(3);  // 666 units a second: about 33 in three frames
    EXPECT_NEAR(MainAt().x, 33.3f, 1.2f);
    // The button is let go before the next game is made, so that its Pull begins with a new press.
    harness->input().Hold(1, false);
    TWordsDesc d = f::NodeGraphDescription();
    d.divide_min_lim = 0;
    ASSERT_TRUE(Make(kNodeGraphType, d));
    // No UntilResting follows: with a speed of 0 the whole 100 units must be covered within the
    // frames of the drag itself.
    Pull({60, 0});
    EXPECT_EQ(MainAt(), (engVector{100, 0}));
}

TEST_F(NodeGraphTest, AMoveMustEndOnANodeStrictlyInsideTheWindow) {
    // The window from (250, 150), 150 wide: node 2 stands at x 400 on the screen, its right edge.
    struct Case {
        // Node 2 is at screen x 400. A width of 150 puts the right edge at 250 + 150 = 400, and a
        // node on the edge is refused; 151 puts it at 401 and the move is allowed. A width of 0
        // lifts the limit, although the height is still 300.
        float width;
        bool moves;
    } const cases[] = {{150, false}, {151, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TWordsDesc d = f::NodeGraphDescription();
        d.back_fx_pos = {250, 150};
        d.back_fx_up_pos = {c.width, 300};
        ASSERT_TRUE(Make(kNodeGraphType, d));
        Pull({60, 0});
        UntilResting();
        EXPECT_EQ(MainAt() == (engVector{100, 0}), c.moves);
    }
}

TEST_F(NodeGraphTest, CirclesCollideWhenTheyCrossButNotWhenOneLiesInsideTheOther) {
    // The game is made just to call its collision methods. The sprites a and b are not in its
    // list, and a keeps its default place, so c.at serves as the distance between the centres.
    ASSERT_TRUE(Make(kNodeGraphType, f::NodeGraphDescription()));
    TSpriteStates a, b;
    // The cases follow |r1 - r2| < distance <= r1 + r2. For radii 10 and 10 a distance of 20 still
    // collides and 20.01 does not; for 10 and 5 a distance of 5 counts as inside and 5.01
    // collides.
    struct Case {
        const char* name;
        engVector at;
        float r1, r2;
        bool collide;
    } const cases[] = {
        {"crossing", {15, 0}, 10, 10, true},
        {"touching", {20, 0}, 10, 10, true},
        {"apart", {20.01f, 0}, 10, 10, false},
        {"concentric", {0, 0}, 10, 5, false},
        {"wholly inside", {4, 0}, 10, 5, false},
        {"inside, touching within", {5, 0}, 10, 5, false},
        {"just out of inside", {5.01f, 0}, 10, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.position = c.at;
        NodeGraphGame::GameObject one, two;
        one.sprite = &a;
        two.sprite = &b;
        one.circles = {{c.r1, {0, 0}}};
        two.circles = {{c.r2, {0, 0}}};
        EXPECT_EQ(game->ObjectsCollide(one, two), c.collide);
        // The result must not depend on which object is asked first, also when the smaller circle
        // is the one inside.
        EXPECT_EQ(game->ObjectsCollide(two, one), c.collide);
    }
    // A circle's centre turns with its sprite about the sprite's place.
    b.position = {10, 10};
    b.m_fAngle = 3.1415927f / 2;
    NodeGraphGame::GameObject turned;
    turned.sprite = &b;
    // The offset (20, 0) turned by a quarter becomes (0, 20), and added to the place (10, 10) it
    // gives (10, 30).
    const engVector at = game->GetCircleWorldPosition(turned, {5, {20, 0}});
    EXPECT_NEAR(at.x, 10, 1e-4);
    EXPECT_NEAR(at.y, 30, 1e-4);
}

// Turntable 40 ("mutex" 60, centred) at (60, 20) with circles "16,16,15" (on its place) and
// "46,16,10" (30 to its right): the main object sliding from node 1 to node 2 touches the first on
// the way, the turntable lying to its left; obstacle 21 ("mutex" 30) on node 4 at (64, 50) lies
// where the second circle comes a quarter on.
TWordsDesc NodeGraphWithTurntable(bool obstacle) {
    // The order of the push_back calls fixes the list places the tests use: the turntable is 4,
    // node 4 is 5 and the obstacle is 6.
    TWordsDesc d = f::NodeGraphDescription();
    d.divide_min_lim = 0.5f;
    TSpriteStates table = d.Sprites_Desc_States[kNodeGraphMain];
    table.id = 40;
    table.mutex = 60;
    table.position = {60, 20};
    // Each text holds x, y and radius, with x and y measured from the picture's corner, so (16,
    // 16) is its centre. "46,16,10" is thus 30 to the right, at (90, 20) in the field; a quarter
    // turn brings it to (60, 50), 4 from the obstacle.
    table.strings = {"16,16,15", "46,16,10"};
    d.Sprites_Desc_States.push_back(table);
    if (!obstacle) return d;
    TSpriteStates node = d.Sprites_Desc_States[0];
    node.id = 4;
    // Without neighbours node 4 is no part of the row and serves just as the obstacle's place.
    node.neighbors.clear();
    node.position = {64, 50};
    d.Sprites_Desc_States.push_back(node);
    TSpriteStates other = d.Sprites_Desc_States[kNodeGraphMain];
    other.id = 21;
    other.mutex = 30;
    other.position = {64, 50};
    d.Sprites_Desc_States.push_back(other);
    return d;
}

TEST_F(NodeGraphTest, AMoverTurnsATurntableAQuarterUnlessTheTurnHitsSomething) {
    ASSERT_TRUE(Make(kNodeGraphType, NodeGraphWithTurntable(false)));
    Pull({60, 0});
    // "divide_max_lim" 600 hundredths of a radian a second: the table turns 0.1 a frame of 1/60 s.
    for (int i = 0; i < 60 && Sprite(4).m_fAngle == 0; ++i) harness->frame();
    const float turned = Sprite(4).m_fAngle;
    harness->frame();
    EXPECT_NEAR(Sprite(4).m_fAngle - turned, 0.1f, 1e-4f);
    UntilResting();
    EXPECT_EQ(MainAt(), (engVector{100, 0}));
    // A quarter is about 1.5708, which is no multiple of 0.1: sixteen steps would reach 1.6. The
    // narrow tolerance therefore also checks that the turn ends on its target.
    EXPECT_NEAR(Sprite(4).m_fAngle, 3.1415927f / 2, 1e-4) << "turned toward the side it lies on";

    ASSERT_TRUE(Make(kNodeGraphType, NodeGraphWithTurntable(true)));
    Pull({60, 0});
    UntilResting();
    EXPECT_EQ(MainAt(), (engVector{0, 0})) << "the mover slid back";
    EXPECT_NEAR(Sprite(4).m_fAngle, 0, 1e-4) << "the turn was taken back";
    EXPECT_GE(CountSound(*harness, "f_lose"), 1);
    // Place 6 is the obstacle, which must not be shifted by being hit.
    EXPECT_EQ(Sprite(6).position, (engVector{64, 50}));
}

TEST_F(NodeGraphTest, ATurntableOfNoTurningSpeedHoldsTillTheMoverArrivesAndBelow0TurnsBackwards) {
    // Nothing waits on a turntable's turn: the mover's arrival gives it its target angle.
    TWordsDesc d = NodeGraphWithTurntable(false);
    d.divide_max_lim = 0;
    ASSERT_TRUE(Make(kNodeGraphType, d));
    Pull({60, 0});
    // The angle is checked before each frame, so the frame that ends the slide is left out; that
    // is the one in which the target angle is set.
    for (int i = 0; i < 200 && game->m_nPhase == NodeGraphGame::kPhaseSlide; ++i) {
        EXPECT_EQ(Sprite(4).m_fAngle, 0.0f) << "frame " << i << " of the slide";
        harness->frame();
    }
    UntilResting();
    EXPECT_EQ(MainAt(), (engVector{100, 0}));
    EXPECT_NEAR(Sprite(4).m_fAngle, 3.1415927f / 2, 1e-4) << "its target angle at the arrival";

    d.divide_max_lim = -600;  // 0.1 of a radian a frame of 1/60 s, the other way
    ASSERT_TRUE(Make(kNodeGraphType, d));
    Pull({60, 0});
    for (int i = 0; i < 60 && Sprite(4).m_fAngle == 0; ++i) harness->frame();
    const float turned = Sprite(4).m_fAngle;
    // Turning by -0.1 a frame leads away from the target of a positive quarter, so the final angle
    // can come only from the mover's arrival.
    EXPECT_LT(turned, 0.0f) << "away from its target";
    harness->frame();
    EXPECT_NEAR(Sprite(4).m_fAngle - turned, -0.1f, 1e-4f);
    UntilResting();
    EXPECT_NEAR(Sprite(4).m_fAngle, 3.1415927f / 2, 1e-4) << "its target angle at the arrival";
}

TEST_F(NodeGraphTest, WithTheAnyObjectSwitchEveryTurnIsTakenBack) {
    TWordsDesc d = NodeGraphWithTurntable(true);
    // The last entry is the obstacle and entry 5 the node under it. With both out of the way, no
    // hit can explain the turn being taken back, which leaves the switch as the cause.
    d.Sprites_Desc_States.back().position = {300, 300};  // far from every turn
    d.Sprites_Desc_States[5].position = {300, 300};
    d.back_counter_check_spt1 = "on";
    ASSERT_TRUE(Make(kNodeGraphType, d));
    Pull({60, 0});
    UntilResting();
    EXPECT_EQ(MainAt(), (engVector{0, 0}));
    EXPECT_NEAR(Sprite(4).m_fAngle, 0, 1e-4);
}

TEST_F(NodeGraphTest, ASwitchTurnsItsSpritesByTheirDegrees) {
    TWordsDesc d = NodeGraphWithTurntable(false);
    TSpriteStates button = d.Sprites_Desc_States[kNodeGraphMain];
    button.id = 50;
    button.mutex = 90;
    // Click takes the corner of a piece, and the sprite is centred on its place, so (16, 166)
    // matches the click at (0, 150).
    button.position = {16, 166};
    button.strings.clear();
    // The ids and degrees are paired by place: sprite 40 turns by 90. No sprite has the id 77, so
    // its 45 degrees must be passed over without stopping the switch.
    button.vector_int = {40, 77};
    button.floats = {90, 45};
    button.user_sound1 = "f_switch";
    d.Sprites_Desc_States.push_back(button);
    ASSERT_TRUE(Make(kNodeGraphType, d));
    Click({0, 150});
    ASSERT_EQ(game->m_nPhase, NodeGraphGame::kPhaseSwitch);
    EXPECT_EQ(CountSound(*harness, "f_switch"), 1);
    UntilResting();
    EXPECT_NEAR(Sprite(4).m_fAngle, 3.1415927f / 2, 1e-4);
}

TEST_F(NodeGraphTest, TheLastSectionSolvesOrTheNodesDecide) {
    struct Case {
        const char* name;
        const char* nodesDecide;
        bool node1MustStayDark;
        bool solves;
    } const cases[] = {
        {"no nodes' test", "", false, true},
        {"node 1 never lit", "on", false, false},
        {"node 1 may stay dark", "on", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWordsDesc d = f::NodeGraphDescription();
        d.back_counter_check_spt2 = c.nodesDecide;
        // Nodes are lit on arrival, and the object starts on node 1, so that node stays dark on
        // the way to node 3. With the nodes' test on, this flag decides whether a dark node 1
        // blocks the solution.
        d.Sprites_Desc_States[0].accept_good_state = c.node1MustStayDark;
        ASSERT_TRUE(Make(kNodeGraphType, d));
        Pull({60, 0});
        UntilResting();
        // The first pull ends on node 2, in the middle of the row, and must not solve in any of
        // the cases.
        EXPECT_EQ(game->m_nPhase, NodeGraphGame::kPhasePlay);
        Pull({60, 0});
        UntilResting();
        EXPECT_EQ(game->m_nPhase == NodeGraphGame::kPhaseSolved, c.solves);
        harness->frames(10);
        EXPECT_EQ(Completed(), c.solves);
    }
}

TEST_F(NodeGraphTest, ASectionsEndScrollsTheStripAndStartsTheNextSection) {
    TWordsDesc d = f::NodeGraphDescription();
    // One offset for each section: the second shifts its sprites by 300, so node 5 goes from x 0
    // to x 300. The "5" in random_objects is the node the main object stands on when section 2
    // begins.
    d.ints = {0, 300};
    d.time_spawn_period = 600;
    d.random_objects = {"", "5"};
    // "sequence" counts sections from 1, while m_nSection counts from 0 and so reads 1 in the
    // second section.
    for (size_t i = 0; i <= kNodeGraphMain; ++i) d.Sprites_Desc_States[i].sequence = 1;
    TSpriteStates five = d.Sprites_Desc_States[0];
    five.id = 5;
    five.sequence = 2;
    five.position = {0, 100};
    five.neighbors.clear();
    d.Sprites_Desc_States.push_back(five);
    ASSERT_TRUE(Make(kNodeGraphType, d));
    EXPECT_EQ(Sprite(4).position, (engVector{300, 100})) << "section 2's sprites lie 300 to the right";
    Pull({60, 0});
    UntilResting();
    Pull({60, 0});
    // UntilResting would run straight through the scroll, so the loop stops at the end of the
    // slide to measure a single frame of it. The full 300 units take about 30 frames.
    for (int i = 0; i < 60 && game->m_nPhase == NodeGraphGame::kPhaseSlide; ++i) harness->frame();
    ASSERT_EQ(game->m_nPhase, NodeGraphGame::kPhaseScroll);
    // "time_spawn_period" 600 units a second: 10 a frame of 1/60 s.
    const float from = Sprite(4).position.x;
    harness->frame();
    EXPECT_NEAR(from - Sprite(4).position.x, 10.0f, 1e-3f);
    UntilResting();
    EXPECT_EQ(game->m_nSection, 1);
    EXPECT_NEAR(Sprite(4).position.x, 0, 1e-3) << "the strip scrolled 300 to the left";
    EXPECT_EQ(game->FindObjectBySprite(&Sprite(kNodeGraphMain))->current, game->FindNodeById(5));
}

TEST_F(NodeGraphTest, TheDemonstrationSolvesAndPassesOverAStepThatFindsNothing) {
    TWordsDesc d = f::NodeGraphDescription();
    // Each id goes with the screen point at the same index. "99" names no sprite, and the third
    // point lies 300 below the row where there is no node; both steps must be passed over for the
    // last one to reach node 3.
    d.strings = {"20", "99", "20", "20"};
    d.points = {{f::kOriginX + 100, f::kOriginY}, {0, 0}, {f::kOriginX + 100, f::kOriginY + 300},
                {f::kOriginX + 200, f::kOriginY}};
    ASSERT_TRUE(Make(kNodeGraphType, d));
    // Moves the object off its start first, so that finding it at (0, 0) after Skip shows that a
    // reset took place.
    Pull({60, 0});
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(MainAt(), (engVector{0, 0})) << "the skip starts from the reset";
    for (int i = 0; i < 200 && !Closed() && game->m_nPhase != NodeGraphGame::kPhaseSolved; ++i) harness->frame();
    // The game is read below, so it must still be open; the loop also ends when it closes.
    ASSERT_FALSE(Closed());
    EXPECT_EQ(game->m_nPhase, NodeGraphGame::kPhaseSolved);
    EXPECT_EQ(MainAt(), (engVector{200, 0}));
    d.show_skip = false;
    ASSERT_TRUE(Make(kNodeGraphType, d));
    // With show_skip off there is no demonstration to wait for, and Skip reports true at once
    // instead of false.
    EXPECT_TRUE(game->Skip());
}

TEST_F(NodeGraphTest, SpritesAreDrawnClippedToTheWindow) {
    TWordsDesc d = f::NodeGraphDescription();
    d.back_fx_pos = {256, 192};
    d.back_fx_up_pos = {512, 384};
    ASSERT_TRUE(Make(kNodeGraphType, d));
    ::Sprite* image = Sprite(kNodeGraphMain).m_vImages[TSpriteStates::kStatesList][0];
    // The clip settings are shared beyond this game, so the flag is put back after the drawing to
    // keep other tests unaffected.
    const bool hadProfile = GetClipSettings().hasProfile;
    GetClipSettings().hasProfile = true;
    const std::vector<RecordedDraw> draws = harness->drawn([this] { game->Render(); });
    GetClipSettings().hasProfile = hadProfile;
    // Counts the matching draws, since the loop's expectations would pass unnoticed if the main
    // object were not drawn at all. The expected clip is the window times 800 / 1024: 256 becomes
    // 200 and 512 becomes 400.
    int drawn = 0;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle != image->GetTexture()) continue;
        ++drawn;
        // The window on the harness's 800 x 600 surface.
        EXPECT_NEAR(draw.call.clip.x, 200, 1);
        EXPECT_NEAR(draw.call.clip.y, 150, 1);
        EXPECT_NEAR(draw.call.clip.w, 400, 1);
        EXPECT_NEAR(draw.call.clip.h, 300, 1);
    }
    EXPECT_GE(drawn, 1);
    EXPECT_TRUE(DrawnAt(Sprite(kNodeGraphMain), 0, {-16, -16})) << "centred on its place";
}

TEST_F(NodeGraphTest, TheStateTextIsTheEmptyListARestoreStartsOverAndTheResetReloads) {
    ASSERT_TRUE(Make(kNodeGraphType, f::NodeGraphDescription()));
    Pull({60, 0});
    UntilResting();
    EXPECT_EQ(SavedRaw(), kSetFEmptyVectors);
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    // The game pointer is fetched again after the restore, before anything is read through it.
    game = dynamic_cast<NodeGraphGame*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->completeFlag) << "a restore without the nodes' test is not a finished game";
    EXPECT_EQ(MainAt(), (engVector{0, 0}));
    // Moves the object and lights node 2 once more, so that the reset has something to undo.
    Pull({60, 0});
    UntilResting();
    harness->reset();
    EXPECT_EQ(MainAt(), (engVector{0, 0}));
    EXPECT_NE(Sprite(1).m_nImage, NodeGraphGame::kImagePressed);
    EXPECT_EQ(game->m_nPhase, NodeGraphGame::kPhasePlay);
}

}  // namespace
