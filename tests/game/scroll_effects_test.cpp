// The scene scroll (edges, right-button drag with its glide, the scroll-to movement, the
// can-scroll tests) and the location's effects step (hint arrows, the two-player switch hint).
#include "game/SceneScroller.h"
#include "flow/FlowGlobals.h"
#include "flow/SceneScroll.h"
#include "tests/game/HintFixture.h"

namespace {

struct ScrollTest : HintTest {
    void SetUp() override {
        HintTest::SetUp();
        ResetSceneScroll();
        scroller = SceneScroller();
        // A window fitted to a small desktop, as the start-up leaves it in the game parameters:
        // the pointer and the scroll stay in the 1024 x 768 design's coordinates.
        GameParams().default_window_width = 906;
        GameParams().default_window_height = 680;
    }
    void TearDown() override {
        ResetSceneScroll();
        SceneSize() = {};
        HintTest::TearDown();
    }
    SceneScrollInput At(float x, float y, bool right = false) {
        SceneScrollInput input;
        input.pointer = {x, y};
        input.rightHeld = right;
        input.hasProfile = true;
        return input;
    }
    engVector& Offset() { return GetSceneScroll().offset; }
    // A scene 4096 wide at offset 1000, dragged to the left with the right button, 20 pixels a
    // frame for that many frames; the pointer's x at the release.
    float DragLeft(int frames) {
        SceneSize() = {4096, 768};
        GameParams().edge_field_mask.use_right_button = true;
        GameParams().edge_field_mask.camera_coeff = 1.0f;
        Offset() = {1000, 0};
        float x = 600;
        scroller.Update(At(x, 300));
        for (int i = 0; i < frames; ++i) scroller.Update(At(x -= 20, 300, true));
        return x;
    }
    SceneScroller scroller;
};

TEST_F(ScrollTest, SceneAsLargeAsTheDesignNeverScrolls) {
    SceneSize() = {1024, 768};
    for (int i = 0; i < 20; ++i) scroller.Update(At(0, 0));
    for (int i = 0; i < 20; ++i) scroller.Update(At(1023, 767));
    EXPECT_EQ(Offset().x, 0.0f);
    EXPECT_EQ(Offset().y, 0.0f);
    EXPECT_FALSE(scroller.CanScrollRight(true, false));
    EXPECT_FALSE(scroller.CanScrollLeft());
    SceneSize() = {2048, 768};
    scroller = SceneScroller();  // without the glide of the presses above
    for (int i = 0; i < 5; ++i) scroller.Update(At(900, 300));
    EXPECT_EQ(Offset().x, 0.0f) << "short of the design's right edge";
    for (int i = 0; i < 5; ++i) scroller.Update(At(1023, 300));
    EXPECT_GT(Offset().x, 0.0f);
    for (int i = 0; i < 2000; ++i) scroller.Update(At(1023, 300));
    EXPECT_EQ(Offset().x, 1024.0f) << "up to the scene's right edge at the design's";
}

// The edge zones without a mask: within 10 pixels of a design edge, the edge pixel included.
TEST_F(ScrollTest, EachEdgeZoneStartsAtItsMarginAndEndsOnePixelInside) {
    struct Case {
        float x, y;
        engVector step;
    } cases[] = {
        {10, 300, {-10, 0}}, {11, 300, {0, 0}},   {1014, 300, {10, 0}}, {1013, 300, {0, 0}},
        {500, 10, {0, 10}},  {500, 11, {0, 0}},   {500, 758, {0, -10}}, {500, 757, {0, 0}},
        {0, 0, {-10, 10}},   {1023, 767, {10, -10}},
    };
    for (const Case& c : cases) {
        scroller = SceneScroller();
        const engVector step = scroller.ComputeScrollStep(At(c.x, c.y));
        EXPECT_EQ(step, c.step) << c.x << "," << c.y;
    }
}

TEST_F(ScrollTest, RightButtonDragGlidesOnAndStops) {
    const float x = DragLeft(5);
    const float released = Offset().x;
    EXPECT_GT(released, 1000.0f);
    float previous = released;
    int gliding = 0;
    for (int i = 0; i < 1000; ++i) {
        scroller.Update(At(x, 300));
        if (Offset().x > previous) ++gliding;
        EXPECT_GE(Offset().x, previous);
        previous = Offset().x;
    }
    EXPECT_GT(gliding, 5);
    EXPECT_LT(gliding, 1000);  // it stopped
    scroller.Update(At(x, 300));
    EXPECT_EQ(Offset().x, previous);
}

// Released after a drag to the left, the scene glides on in the drag's direction (normalised and
// doubled: 2 pixels a frame) while the direction runs down by 0.01 a frame: it moves for 200 frames,
// 2 + 1.99 + ... + 0.01 = 201 pixels, and then stands.
TEST_F(ScrollTest, TheGlideAfterADragRunsDownByAHundredthAFrame) {
    const float x = DragLeft(3);
    const float released = Offset().x;
    int moving = 0;
    for (int i = 0; i < 400; ++i) {
        const float before = Offset().x;
        scroller.Update(At(x, 300));
        if (Offset().x != before) ++moving;
    }
    EXPECT_EQ(moving, 200);
    EXPECT_NEAR(Offset().x - released, 201.0f, 0.5f);
}

// The scroll-to movement of the location fading out after a game switch stands; the same location
// moves on once it is no longer the outgoing game, main game or not.
TEST_F(ScrollTest, TheOutgoingLocationsScrollToStands) {
    desc.back_width = 2048;
    SceneSize() = {2048, 768};
    GameParams().scroll_int_coeff = 20000;
    game->lastFrameDt = 0.02f;
    StartScrollTo(*game);
    g_pOutgoingGame = game.get();
    for (int i = 0; i < 10; ++i) ScrollToStep(*game);
    g_pOutgoingGame = nullptr;
    EXPECT_EQ(Offset().x, 0.0f);
    EXPECT_EQ(game->scrollToState, 1);
    ScrollToStep(*game);
    EXPECT_EQ(Offset().x, 20.0f) << "speed 20000 / 1000 a step";
}

TEST_F(ScrollTest, ScrollToBackScreenGoesToHalfTheBackAndBack) {
    desc.back_width = 2048;
    SceneSize() = {2048, 768};
    GameParams().scroll_int_coeff = 20000;
    game->lastFrameDt = 0.02f;
    StartScrollTo(*game);
    for (int i = 0; i < 1000 && game->scrollToState == 1; ++i) ScrollToStep(*game);
    EXPECT_EQ(game->scrollToState, 0);
    EXPECT_EQ(Offset().x, 1024.0f);
    StartScrollTo(*game);
    for (int i = 0; i < 1000 && game->scrollToState == 1; ++i) ScrollToStep(*game);
    EXPECT_EQ(Offset().x, 0.0f);
}

TEST_F(ScrollTest, CanScrollRightEndsAtTheEdgeInBothLayouts) {
    SceneSize() = {2048, 1000};
    const struct {
        bool wide;
        float x;
        bool can;
    } cases[] = {{false, 1022, true}, {false, 1023, false}, {true, 766, true}, {true, 767, false}};
    for (const auto& c : cases) {
        Offset() = {c.x, 0};
        EXPECT_EQ(scroller.CanScrollRight(true, c.wide), c.can) << c.wide << " " << c.x;
    }
    EXPECT_FALSE(scroller.CanScrollRight(false, false));  // no profile
    Offset() = {0, -231};
    EXPECT_TRUE(scroller.CanScrollUp());
    EXPECT_FALSE(scroller.CanScrollDown(true, false));
}

TEST_F(HintTest, ArrowFadesInLivesAndFadesOut) {
    GameParams().coeff_int_alpha_hint_arrow = 510;  // half a second to full alpha
    game->hintArrowLife = 2.0f;
    game->AddHintArrow({10, 20}, 0.5f, {}, true);
    float t = 0;
    auto run = [&](float until) {
        for (; t < until - 1e-4f; t += 0.1f) game->UpdateEffects(0.1f);
    };
    run(1.0f);
    ASSERT_EQ(game->hintArrows.size(), 1u);
    EXPECT_EQ(game->hintArrows[0].alpha, 255.0f);
    EXPECT_TRUE(game->hintArrows[0].active);
    run(2.2f);
    ASSERT_EQ(game->hintArrows.size(), 1u);
    EXPECT_FALSE(game->hintArrows[0].active);
    run(3.0f);
    EXPECT_TRUE(game->hintArrows.empty());
}

TEST_F(HintTest, SwitchPlayerParticleWaitsAndLeavesWhenThisPlayerHasAHint) {
    FakeParticles particles;
    particles.known = {"switch"};
    desc.game_type = 18;  // not a hidden-object mode
    CBaseGui first, second;
    second.params["particle_switch_player"] = "switch";
    game->playerButtons[0] = &first;
    game->playerButtons[1] = &second;
    FakeWorldObject* clock = Obj("clock", "WaitTimeWithHint");
    clock->AddState();
    game->switchPlayerTime = 0;
    game->UpdateSwitchPlayerHint(0.1f);
    EXPECT_EQ(game->switchPlayerEmitter, -1);  // an object waits
    clock->stateIndex = 1;
    game->UpdateSwitchPlayerHint(0.1f);
    ASSERT_NE(game->switchPlayerEmitter, -1);  // nothing to hint here: the other player
    EXPECT_TRUE(particles.IsWorking(game->switchPlayerEmitter));
    EXPECT_EQ(game->switchPlayerTime, 3.0f);
    Obj("cup", "Click");
    game->UpdateSwitchPlayerHint(3.0f);
    EXPECT_EQ(game->switchPlayerEmitter, -1);
}

}  // namespace
