// The node path (211) on the harness: the reach's boundary; steps take the budget after the pause
// and the third of three resets the positions, a collectable adds its "parent" once; the direction
// buttons; path mode walks a stored path and refuses an unlinked end, and a walk to a jump node
// costs no step; the skip's empty route, a second skip, the route with an id of no sprite, the
// limiter that lets the first sound alone play, a fall on the skip's route; no piece; a piece
// without speed; the state text and the reach highlight drawn; the node the pointer leaves; a web
// of links too large to walk. Row mode: the row reach and the rope that stops at a collectable, the
// shrink into a tube, a collectable touched on the way and not where the piece stands; the partner
// highlight and its two switches; the "States_Over" entry of a lit node; the emitters and the back
// effect; the debug texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "tests/support/FakeMedia.h"

#include "minigames/set_g/MoveInPath4.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kNodePathType = 211;

class MoveInPath4Test : public SetGGameTest<CMoveInPath_4> {
protected:
    CMoveInPath_4* Make(const move_in_path_fixture::Layout& layout = {}) {
        return MakeGame(kNodePathType, move_in_path_fixture::Fixture(layout));
    }
    void Settle() {
        for (int frames = 0; frames < 120 && game->m_nState != CMoveInPath_4::kIdle && game->m_nState != CMoveInPath_4::kSolved;
             ++frames)
            harness->frame();
    }
    void Step(int id) {
        ClickAt(Sprite(id).position);
        Settle();
    }
    void PlaySkip() {
        for (int frames = 0; frames < 200 && game->m_nState != CMoveInPath_4::kSolved; ++frames) harness->frame();
    }
    int Budget() { return Sprite(CMoveInPath_4::kCounterId).brush; }
    void HoverOn(int id) {
        const engVector at = set_g_fixture::OnScreen(Sprite(id).position);
        harness->move(at.x, at.y);
        harness->frame();
    }
};

// Row mode over the default nodes: rows 20 high, the collectable 12 at (100, 0) with a mask, the
// step node 11 moved to (200, 0); optionally the rope (sprite 500, "mutex" 888) of 300 x 4 drawn from
// the piece's centre.
move_in_path_fixture::Layout MoveInPathRowLayout(bool rope, bool collectableMask = true) {
    move_in_path_fixture::Layout layout;
    layout.nodes = {{10, {0, 0}}, {11, {200, 0}}, {12, {100, 0}, CMoveInPath_4::kCollectable}, {13, {0, 100}}};
    layout.pictures["mip_mask"] = {32, 32, 0xFFFFFFFF};
    layout.pictures["mip_rope"] = {300, 4, 0xFFFFFFFF};
    layout.adjust = [rope, collectableMask](TWordsDesc& d) {
        d.type_no_demo = true;
        d.max_time_limit = 20;
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.id == 12 && collectableMask) sprite.mask_spt = "mip_mask";
        if (rope) {
            TSpriteStates sprite;
            sprite.id = 500;
            sprite.mutex = CMoveInPath_4::kRopeMutex;
            sprite.position = {0, 400};
            sprite.States = {"mip_rope"};
            sprite.icon_position = {16, 14};
            d.Sprites_Desc_States.push_back(sprite);
        }
    };
    return layout;
}

// The row layout without the rope, the piece given the mask picture and "sound_lose" its sound.
move_in_path_fixture::Layout MoveInPathTouchLayout() {
    move_in_path_fixture::Layout layout = MoveInPathRowLayout(false);
    const auto row = layout.adjust;
    layout.adjust = [row](TWordsDesc& d) {
        row(d);
        d.sound_lose = "mip_lose";
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.id == 1) sprite.mask_spt = "mip_mask";
    };
    return layout;
}

TEST_F(MoveInPath4Test, ANodeExactlyStepAwayIsReachableAndOneAHundredthFurtherIsNot) {
    ASSERT_TRUE(Make());
    struct Case {
        float x;
        bool reachable;
    };
    for (const Case& c : {Case{120, true}, Case{120.01f, false}, Case{119.99f, true}}) {
        Sprite(13).position = {c.x, 0};
        EXPECT_EQ(game->IsReachable(game->m_pPiece, &Sprite(13)), c.reachable) << "x " << c.x;
    }
}

TEST_F(MoveInPath4Test, StepsSpendTheBudgetAndACollectableAddsItsParentOnce) {
    move_in_path_fixture::Layout layout;
    layout.nodes[1].paint = CMoveInPath_4::kCollectable;
    layout.nodes[1].parent = 2;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Budget(), 3);
    ClickAt(Sprite(11).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kMoving);
    EXPECT_EQ(Budget(), 5) << "the collectable adds at the click";
    Settle();
    EXPECT_EQ(Budget(), 4) << "the step is taken after the pause";
    EXPECT_EQ(Sprite(1).position, Sprite(11).position);
    Step(10);
    EXPECT_EQ(Budget(), 3);
    Step(11);
    EXPECT_EQ(Budget(), 2) << "taken once: no second 2";
    Step(10);
    EXPECT_EQ(Budget(), 1);
    Step(11);
    // The budget spent: the positions reset, the counter full again.
    EXPECT_EQ(Budget(), 3);
    EXPECT_EQ(Sprite(1).position, Sprite(10).position);
    EXPECT_FALSE(game->completeFlag);

    ASSERT_TRUE(Make());
    Step(11);
    Step(10);
    EXPECT_EQ(Budget(), 1);
    Step(11);
    EXPECT_EQ(Budget(), 3) << "budget 3: the third step resets";
    EXPECT_EQ(Sprite(1).position, Sprite(10).position);
}

TEST_F(MoveInPath4Test, DirectionButtonsPickTheNodeOnTheirSide) {
    move_in_path_fixture::Layout layout;
    layout.withButtons = true;
    ASSERT_TRUE(Make(layout));
    game->FindNodeInDirection(Sprite(202));
    EXPECT_EQ(game->m_pChosenNode, &Sprite(13)) << "180 degrees: the node below";
    game->m_pChosenNode = nullptr;
    ClickAt(Sprite(11).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle) << "with buttons a node click does nothing";
    ClickAt(Sprite(201).position);
    Settle();
    EXPECT_EQ(Sprite(1).position, Sprite(11).position) << "90 degrees: the node to the right";
    EXPECT_EQ(game->m_pChosenNode, nullptr);
}

TEST_F(MoveInPath4Test, PathModeWalksAStoredPathAndRefusesAnUnlinkedEnd) {
    move_in_path_fixture::Layout layout;
    layout.pathMode = "on";
    layout.nodes = {{10, {0, 0}, 1, 2147483647, {11}}, {11, {100, 0}, 1, 2147483647, {12}}, {12, {200, 0}, 4}, {14, {0, 200}, 4}};
    ASSERT_TRUE(Make(layout));
    ASSERT_FALSE(game->m_vPaths.empty());
    EXPECT_EQ(game->m_vPaths[0], (std::vector<int>{10, 11, 12}));
    ClickAt(Sprite(14).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle);
    EXPECT_EQ(Sprite(1).position, Sprite(10).position);
    ClickAt(Sprite(12).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kWalkingPath);
    Settle();
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
    EXPECT_EQ(Sprite(1).position, Sprite(12).position);
    harness->frame();
    EXPECT_TRUE(game->completeFlag);
}

// A walk along a stored path to a jump node costs no step: the piece settles on the route's last
// node, the budget stays whole, and the node the jump names becomes the current one, a dead end or
// not.
TEST_F(MoveInPath4Test, APathWalkToAJumpNodeCostsNoStepAndNamesTheJumpsNodeCurrent) {
    constexpr int kNoParent = 2147483647;
    const struct {
        std::vector<int> targetLinks;
    } cases[] = {{{}}, {{10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetLinks.empty() ? "the jump's node has no links" : "the jump's node links on");
        move_in_path_fixture::Layout layout;
        layout.pathMode = "on";
        layout.nodes = {{10, {0, 0}, 1, kNoParent, {11}},
                        {11, {100, 0}, 1, kNoParent, {12}},
                        {12, {200, 0}, CMoveInPath_4::kJump},
                        {13, {0, 100}, 1, kNoParent, c.targetLinks}};
        layout.adjust = [](TWordsDesc& d) {
            for (TSpriteStates& sprite : d.Sprites_Desc_States)
                if (sprite.id == 12) sprite.need_position2 = {0, 100};
        };
        ASSERT_TRUE(Make(layout));
        ClickAt(Sprite(12).position);
        ASSERT_EQ(game->m_nState, CMoveInPath_4::kWalkingPath);
        Settle();
        // Well past the step's pause of 0.3 s.
        harness->frames(40);
        EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle);
        EXPECT_EQ(Budget(), 3) << "the walk took no unit of the budget";
        EXPECT_EQ(Sprite(1).position, Sprite(12).position) << "no reset: the piece stands where the route ended";
        EXPECT_EQ(Sprite(1).icon_position, (engVector{0, 100}));
        EXPECT_EQ(game->m_nCurrentNode, 13);
        EXPECT_FALSE(game->completeFlag);
    }
}

TEST_F(MoveInPath4Test, TheSkipWalksItsRouteAndAnEmptyRouteOrASecondSkipCompletesAtOnce) {
    move_in_path_fixture::Layout empty;
    empty.route = "";
    ASSERT_TRUE(Make(empty));
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);

    struct Case {
        std::string trapAnim;
        int secondSounds;
    };
    for (const Case& c : {Case{"", 1}, Case{"limit", 0}}) {
        move_in_path_fixture::Layout layout;
        layout.route = "99|11|12";
        layout.trapAnim = c.trapAnim;
        ASSERT_TRUE(Make(layout));
        EXPECT_FALSE(game->Skip());
        EXPECT_EQ(game->m_SkipQueue, (std::deque<int>{11, 12})) << "id 99 names no sprite";
        EXPECT_EQ(LogLinesWith("names 99"), 1);
        PlaySkip();
        EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
        EXPECT_EQ(Sprite(1).m_vTargetPosition, Sprite(12).position) << "on its way to the exit, the queue done";
        EXPECT_EQ(CountSound(*harness, "mip_press11"), 1);
        EXPECT_EQ(CountSound(*harness, "mip_press12"), c.secondSounds) << "trap_anim \"" << c.trapAnim << "\"";
    }
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->Skip()) << "a second skip completes at once";
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
}

// A fall on the skip's route: the piece falls, the positions are reset and the skip walks on, ending
// solved once its queue is empty (the exit, out of reach from the start, is passed over). Where
// "hide_hint" makes a fall reset the whole game, which would end the skip, the skip ends solved at
// the fall with one log line.
TEST_F(MoveInPath4Test, AFallOnTheSkipsRouteResetsThePositionsAndTheSkipWalksOnToItsEnd) {
    struct Case {
        bool hideHint;
        int logLines;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.hideHint ? "\"hide_hint\" set" : "no \"hide_hint\"");
        move_in_path_fixture::Layout layout;
        layout.nodes[1].paint = CMoveInPath_4::kTrap;
        layout.adjust = [c](TWordsDesc& d) {
            d.hide_hint = c.hideHint;
            d.sound_lose = "mip_lose";
        };
        ASSERT_TRUE(Make(layout));
        EXPECT_FALSE(game->Skip());
        PlaySkip();
        EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
        EXPECT_EQ(CountSound(*harness, "mip_lose"), 1) << "the fall";
        EXPECT_EQ(LogLinesWith("fell into a trap"), c.logLines);
        if (!c.hideHint) EXPECT_EQ(Sprite(1).position, Sprite(10).position) << "the positions reset at the fall";
        EXPECT_GE(FramesUntilClosed(*harness), 0);
    }
}

TEST_F(MoveInPath4Test, WithoutAPieceOnlyTheSkipActsAndAPieceWithoutSpeedArrivesAtOnce) {
    move_in_path_fixture::Layout none;
    none.withPiece = false;
    ASSERT_TRUE(Make(none));
    EXPECT_EQ(LogLinesWith("no piece"), 1);
    ClickAt(Sprite(11).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle);
    EXPECT_TRUE(game->Skip()) << "nothing walks the route: the skip solves at once";
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
    EXPECT_EQ(LogLinesWith("no piece to walk"), 1);

    move_in_path_fixture::Layout still;
    still.speed = 0;
    ASSERT_TRUE(Make(still));
    PressOn(Sprite(11).position);
    harness->frame();
    EXPECT_EQ(Sprite(1).position, Sprite(11).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kCounting);
}

TEST_F(MoveInPath4Test, TheStateIsTheStartIdARestoreResetsThePositionsAndReachableNodesAreLit) {
    ASSERT_TRUE(Make());
    Step(11);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>");
    EXPECT_TRUE(game->LoadState(saved.texts[0].c_str()));
    EXPECT_EQ(Sprite(1).position, Sprite(10).position);
    EXPECT_FALSE(game->LoadState("<Serialize><int_array size=\"0\"/></Serialize>"));
    EXPECT_FALSE(game->LoadState("garbage"));
    harness->frame();
    // Node 11 (100 away) and 13 are lit, the exit (200 away) is not.
    const std::vector<class Sprite*>& images = Sprite(11).m_vImages[TSpriteStates::kStatesList];
    const std::vector<engVector> lit = SpriteQuadCorners(*harness, images[2]);
    EXPECT_NE(std::find(lit.begin(), lit.end(), engVector{set_g_fixture::kOriginX + 100, set_g_fixture::kOriginY}), lit.end());
    EXPECT_EQ(std::find(lit.begin(), lit.end(), engVector{set_g_fixture::kOriginX + 200, set_g_fixture::kOriginY}), lit.end());
}

TEST_F(MoveInPath4Test, RowModeReachesAlongTheRowButNotPastACollectableTheRopeTouches) {
    struct Case {
        bool rope, mask;
        bool pastCollectable;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, true, true}, Case{true, false, true}}) {
        ASSERT_TRUE(Make(MoveInPathRowLayout(c.rope, c.mask)));
        EXPECT_EQ(game->IsReachable(game->m_pPiece, &Sprite(11)), c.pastCollectable) << "rope " << c.rope << " mask " << c.mask;
        EXPECT_FALSE(game->IsReachable(game->m_pPiece, &Sprite(12))) << "a collectable is never reached";
        EXPECT_FALSE(game->IsReachable(game->m_pPiece, &Sprite(13))) << "100 below: another row";
        Sprite(13).position = {-150, 19.9f};
        EXPECT_TRUE(game->IsReachable(game->m_pPiece, &Sprite(13))) << "19.9 below: the same row, any distance";
        Sprite(13).position = {-150, 20};
        EXPECT_FALSE(game->IsReachable(game->m_pPiece, &Sprite(13)));
    }
    ASSERT_TRUE(Make(MoveInPathRowLayout(true)));
    HoverOn(11);
    ASSERT_EQ(game->m_pLastHovered, &Sprite(11));
    class Sprite* rope = Sprite(500).m_vImages[TSpriteStates::kStatesList][0];
    const std::vector<engVector> extents = SpriteQuadExtents(*harness, rope);
    // The frame draws the game twice: each time the rope itself and once toward the collectable.
    EXPECT_EQ(std::count(extents.begin(), extents.end(), engVector{200, 4}), std::count(extents.begin(), extents.end(), engVector{300, 4}))
        << "cut to the piece-to-node distance";
    EXPECT_GT(std::count(extents.begin(), extents.end(), engVector{200, 4}), 0);
    EXPECT_EQ(rope->width, 300) << "the picture given back";
}

TEST_F(MoveInPath4Test, RowModeShrinksThePieceIntoATubeAndBringsItOutAtTheOtherEnd) {
    move_in_path_fixture::Layout layout = MoveInPathRowLayout(false);
    layout.nodes = {{10, {0, 0}}, {11, {100, 0}, CMoveInPath_4::kJump}, {14, {100, 200}}};
    const auto row = layout.adjust;
    layout.adjust = [row](TWordsDesc& d) {
        row(d);
        d.steam_time = 2;
        d.user_sound2 = "mip_drop";
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.id == 11) sprite.need_position2 = {100, 200};
    };
    ASSERT_TRUE(Make(layout));
    ClickAt(Sprite(11).position);
    EXPECT_EQ(Sprite(1).icon_position, (engVector{100, 200})) << "the tube's far end";
    for (int frames = 0; frames < 60 && game->m_nState == CMoveInPath_4::kMoving; ++frames) harness->frame();
    ASSERT_EQ(game->m_nState, CMoveInPath_4::kShrinking);
    EXPECT_EQ(CountSound(*harness, "mip_drop"), 1);
    EXPECT_EQ(Sprite(1).position, Sprite(11).position);
    harness->frames(15);
    EXPECT_NEAR(Sprite(1).m_fScale, 0.5f, 0.05f) << "2 a second: half way after a quarter second";
    harness->frames(20);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kCounting);
    EXPECT_EQ(Sprite(1).m_fScale, 1.0f);
    EXPECT_EQ(Sprite(1).position, (engVector{100, 200}));
    harness->frames(30);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle);
    EXPECT_EQ(Budget(), 2);
}

TEST_F(MoveInPath4Test, RowModeTouchingACollectableOnTheWayFailsAndASkipWalksOnOrEndsWhereADialogWould) {
    move_in_path_fixture::Layout layout = MoveInPathTouchLayout();
    layout.route = "11|10";
    ASSERT_TRUE(Make(layout));
    ClickAt(Sprite(11).position);
    for (int frames = 0; frames < 60 && game->m_nState == CMoveInPath_4::kMoving; ++frames) harness->frame();
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle);
    EXPECT_EQ(CountSound(*harness, "mip_lose"), 1);
    EXPECT_EQ(Sprite(1).position, Sprite(10).position) << "the positions reset";
    EXPECT_EQ(Budget(), 3);
    EXPECT_FALSE(game->completeFlag);

    // The skip's route touching it: without a fail dialog the positions reset and the skip walks on
    // to the end of its queue; with one, whose close would reset the game and end the skip, the skip
    // ends solved at the touch with one log line.
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "a fail dialog" : "no fail dialog");
        const auto plain = layout.adjust;
        move_in_path_fixture::Layout skipped = layout;
        skipped.adjust = [plain, dialog](TWordsDesc& d) {
            plain(d);
            if (dialog) d.spec_obj_matrix = "harness_modal";
        };
        ASSERT_TRUE(Make(skipped));
        EXPECT_FALSE(game->Skip());
        PlaySkip();
        EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
        EXPECT_EQ(CountSound(*harness, "mip_lose"), 1);
        EXPECT_EQ(LogLinesWith("touched a collectable"), dialog ? 1 : 0);
        EXPECT_GE(FramesUntilClosed(*harness), 0);
    }
}

TEST_F(MoveInPath4Test, ThePartnerNodeLightsWithTheHoveredOneAsItsSwitchesSay) {
    struct Case {
        std::string check;
        bool parentInTheWay;
        bool lit, partnerLit;
    };
    for (const Case& c : {Case{"", false, true, true}, Case{"one", false, true, false}, Case{"podsvetka two", false, true, true},
                          Case{"one", true, false, false}, Case{"", true, true, true}}) {
        move_in_path_fixture::Layout layout = MoveInPathRowLayout(false);
        layout.nodes = {{10, {0, 0}}, {11, {100, 0}}, {14, {100, 200}}, {15, {300, 100}}};
        const auto row = layout.adjust;
        layout.adjust = [row, c](TWordsDesc& d) {
            row(d);
            d.blink_mg_objects_particle = true;
            d.back_counter_check_spt5 = c.check;
            for (TSpriteStates& sprite : d.Sprites_Desc_States)
                if (sprite.id == 11) sprite.need_position2 = {100, 200};
            if (c.parentInTheWay) {
                TSpriteStates stone;
                stone.id = 600;
                stone.position = {50, 5};
                stone.parent = 1;
                d.Sprites_Desc_States.push_back(stone);
            }
        };
        ASSERT_TRUE(Make(layout));
        HoverOn(11);
        const std::string what = "\"" + c.check + "\" in the way " + std::to_string(c.parentInTheWay);
        EXPECT_EQ(Sprite(11).m_nImage, c.lit ? 2 : 1) << what;
        EXPECT_EQ(Sprite(14).m_nImage, c.partnerLit ? 2 : 1) << what;
        if (!c.lit) {
            harness->click(set_g_fixture::OnScreen(Sprite(11).position).x, set_g_fixture::OnScreen(Sprite(11).position).y);
            EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle) << "the refused move ends the frame: " << what;
        }
        HoverOn(15);
        EXPECT_EQ(Sprite(11).m_nImage, 1) << what;
        EXPECT_EQ(Sprite(14).m_nImage, 1) << "the partner goes out with it: " << what;
    }
}

TEST_F(MoveInPath4Test, ALitNodeShowsItsSecondOverEntryAndItsEffectsFollowItsImage) {
    move_in_path_fixture::Layout layout;
    layout.pictures = {{"mip_over", {32, 32, 0xFF102030}}, {"mip_over_lit", {32, 32, 0xFF405060}}};
    layout.adjust = [](TWordsDesc& d) {
        // No reach highlight: a visited node keeps image 3.
        d.CheckButtonNeed = true;
        d.back_fx = "mip_back";
        d.back_fx_pos = {7, 8};
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.id == 11) {
                sprite.States_Over = {"mip_over", "mip_over", "mip_over_lit"};
                sprite.particle_fx = "mip_fx";
                sprite.particle_fx_delta = {5, 6};
                sprite.particle_fx_highlight = "mip_fx_lit";
                sprite.particle_fx_highlight_delta = {9, 10};
            }
    };
    MiniGameFixture fixture = move_in_path_fixture::Fixture(layout);
    fixture.emitters = {"mip_back", "mip_fx", "mip_fx_lit"};
    ASSERT_TRUE(MakeGame(kNodePathType, fixture));
    FakeParticles& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    const int fx = Sprite(11).particleFxEmitter, lit = Sprite(11).particleFxHighlightEmitter, back = game->m_nBackEffect;
    ASSERT_GE(fx, 0);
    ASSERT_GE(lit, 0);
    ASSERT_GE(back, 0);
    EXPECT_TRUE(particles.IsWorking(fx) && particles.IsWorking(lit) && particles.IsWorking(back));
    EXPECT_EQ(particles.positions[back], (engVector{7, 8}));
    // Draws of the emitter in one frame, as a share of the back effect's (drawn once a render).
    auto drawnPerRender = [&](int emitter) {
        particles.rendered.clear();
        harness->frame();
        const long renders = std::count(particles.rendered.begin(), particles.rendered.end(), back);
        return renders == 0 ? -1.0 : static_cast<double>(std::count(particles.rendered.begin(), particles.rendered.end(), emitter)) / renders;
    };
    // Image 1: the first emitter, at its delta point, in the pass over the nodes and the pass over the
    // rest.
    EXPECT_EQ(drawnPerRender(fx), 2);
    EXPECT_EQ(particles.positions[fx], (engVector{5, 6}));
    EXPECT_EQ(drawnPerRender(lit), 0);
    HoverOn(11);
    EXPECT_EQ(Sprite(11).m_nImage, 2);
    harness->frame();
    EXPECT_EQ(CMoveInPath_4::OverEntry(Sprite(11)), 2) << "lit already: the over list shows its entry 2";
    class Sprite* overLit = Sprite(11).m_vImages[TSpriteStates::kOverList][2];
    EXPECT_FALSE(SpriteQuadCorners(*harness, overLit).empty());
    EXPECT_EQ(drawnPerRender(fx), 1) << "over entry 2: only the pass over the rest";
    HoverOn(13);
    EXPECT_EQ(CMoveInPath_4::OverEntry(Sprite(11)), 1);
    ClickAt(Sprite(11).position);
    ASSERT_EQ(game->m_nState, CMoveInPath_4::kMoving);
    EXPECT_EQ(Sprite(11).m_nImage, 3) << "visited while the piece goes there";
    EXPECT_EQ(drawnPerRender(lit), 1);
    EXPECT_EQ(particles.positions[lit], (engVector{9, 10}));
    EXPECT_EQ(drawnPerRender(fx), 0) << "image 3: the first emitter rests";
    harness->release();
    for (int emitter : {fx, lit, back})
        EXPECT_NE(std::find(particles.destroyed.begin(), particles.destroyed.end(), emitter), particles.destroyed.end());
}

// The node the pointer leaves goes back to image 1 when the pointer comes onto another node, a node
// the reach highlight lit as well; left for no sprite it keeps its image. Both as the reach highlight lights nodes and, with "CheckButtonNeed",
// as the hover alone does.
TEST_F(MoveInPath4Test, ANodeThePointerLeavesForAnotherNodeShowsImageOneAndForNoSpriteKeepsItsImage) {
    for (const bool highlight : {true, false}) {
        SCOPED_TRACE(highlight ? "lit by the reach highlight" : "lit by the hover (\"CheckButtonNeed\")");
        move_in_path_fixture::Layout layout;
        layout.adjust = [highlight](TWordsDesc& d) { d.CheckButtonNeed = !highlight; };
        ASSERT_TRUE(Make(layout));
        EXPECT_EQ(Sprite(11).m_nImage, highlight ? 2 : 1);
        HoverOn(11);
        EXPECT_EQ(Sprite(11).m_nImage, 2);
        harness->move(100, 700);
        harness->frame();
        EXPECT_EQ(Sprite(11).m_nImage, 2) << "left for no sprite";
        HoverOn(11);
        HoverOn(13);
        EXPECT_EQ(Sprite(11).m_nImage, 1) << "left for node 13";
        EXPECT_EQ(Sprite(13).m_nImage, 2);
    }
}

// In row mode the piece fails on a collectable it touches on its way, not on one it touches where
// it stands as the move begins.
TEST_F(MoveInPath4Test, RowModeFailsOnATouchOnTheWayNotOnOneWhereThePieceStands) {
    move_in_path_fixture::Layout layout = MoveInPathTouchLayout();
    layout.nodes = {{10, {0, 0}}, {11, {200, 0}}, {12, {-31, 0}, CMoveInPath_4::kCollectable}};
    ASSERT_TRUE(Make(layout));
    ClickAt(Sprite(11).position);
    for (int frames = 0; frames < 120 && game->m_nState != CMoveInPath_4::kIdle; ++frames) harness->frame();
    EXPECT_EQ(CountSound(*harness, "mip_lose"), 0);
    EXPECT_EQ(Budget(), 2) << "the move went through and took its step";
}

// Links that make every node a neighbour of every other, with no path end, give more paths than can
// be walked: the walk stops at its bound with one log line and the game goes on.
TEST_F(MoveInPath4Test, AWebOfLinksWithoutEndsStopsThePathWalkAtItsBound) {
    move_in_path_fixture::Layout layout;
    layout.pathMode = "on";
    layout.nodes.clear();
    for (int id = 10; id < 24; ++id) {
        move_in_path_fixture::Node node{id, {static_cast<float>(id - 10) * 40, 0}};
        for (int other = 10; other < 24; ++other)
            if (other != id) node.links.push_back(other);
        layout.nodes.push_back(node);
    }
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->m_vPaths.empty());
    EXPECT_EQ(LogLinesWith("more paths than can be walked"), 1);
    harness->reset();
    EXPECT_EQ(LogLinesWith("more paths than can be walked"), 1) << "once a game";
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle);
}

TEST_F(MoveInPath4Test, TheDebugTextsNameTheSpritesAndTheirImages) {
    struct Case {
        bool debugInfo;
        std::string everyId;
    };
    for (const Case& c : {Case{true, ""}, Case{false, "on"}}) {
        move_in_path_fixture::Layout layout;
        layout.adjust = [c](TWordsDesc& d) {
            d.debug_info = c.debugInfo;
            d.back_translate_4 = c.everyId;
            TSpriteStates high;
            high.id = 260;
            high.position = {0, 300};
            d.Sprites_Desc_States.push_back(high);
        };
        MiniGameFixture fixture = move_in_path_fixture::Fixture(layout);
        fixture.PictureFile("data/Maps/harness/mip_glyphs.png", 16, 8, 0xFFFFFFFF);
        fixture.File("data/Maps/harness/mip_glyphs.fnt",
                     "[ENGFONT]\nBitmap = mip_glyphs.png\nChar = \"i\", 0, 0, 8, 8, 0, 0\nChar = \"s\", 8, 0, 8, 8, 0, 0\n");
        fixture.resources += "Font fnt_system\n{\n  filename = \"data/Maps/harness/mip_glyphs.fnt\"\n}\n";
        ASSERT_TRUE(MakeGame(kNodePathType, fixture));
        harness->frame();
        const std::vector<RecordedDraw>& draws = harness->lastFrameDraws();
        constexpr float x = set_g_fixture::kOriginX, y = set_g_fixture::kOriginY;
        EXPECT_TRUE(DrawnQuadAt(draws, x, y + 300, x + 8, y + 308)) << "\"id: 260\"";
        EXPECT_EQ(DrawnQuadAt(draws, x, y + 310, x + 8, y + 318), c.debugInfo) << "\"s: 0\" 10 lower";
        EXPECT_EQ(DrawnQuadAt(draws, x + 100, y, x + 108, y + 8), !c.everyId.empty()) << "node 11 (id 11, not above 250)";
    }
}

}  // namespace
