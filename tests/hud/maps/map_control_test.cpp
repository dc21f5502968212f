// The chapter map's widgets: state sprites by set, hovering only with a pair of pictures, what a
// state draws, the caption box's place, the looping tween queues and the frame's zoom.
#include <gtest/gtest.h>

#include "gui/TextBox.h"
#include "tests/hud/maps/MapFixture.h"

namespace {

// Drives the map's controls and frames directly, without loading a layout, and checks slots,
// states, tweens and drawn quads. Sprite names are first resolved into state slots by
// SelectStateSprites; the control's state then picks the slot that HitTest and Render work with,
// so the tests select sprites before they hit or draw. Drawn collects the quads that one render
// call gives. Tweens and the frame's zoom move only by the time steps passed to Update.
struct MapControlTest : MapFixture {
    // A game control at (100, 50) with names "s0".."s9" (the tenth 20 x 10, the others 40 x 40).
    CControl& GameControl() {
        // The fixture's pointer keeps the control alive behind the returned reference. A second
        // call in one test replaces it, so a reference from the first call must not be used
        // afterwards.
        control = intrusive_ptr<CControl>(new CControl(CControl::kGame));
        control->pos = {100, 50};
        for (int i = 0; i < 10; ++i) {
            const std::string name = "s" + std::to_string(i);
            // The odd size lets a draw test tell the tenth picture from the others by its width
            // alone.
            if (i == 9)
                MapSprite(name, 20, 10);
            else
                MapSprite(name);
            control->spriteNames.push_back(name);
        }
        return *control;
    }
    intrusive_ptr<CControl> control;
};

// An odd set n up to 7 takes names n and n + 1 for slots 1 and 2, so it needs n + 2 names: set 7
// works with nine and fails with eight. Sets 0 and 2 fill no pair even with all ten.
TEST_F(MapControlTest, EachSetFillsItsPairAndTooFewNamesLeaveOnlyTheFirstSlot) {
    CControl& c = GameControl();
    ResourceManager* res = registry.locationResources.get();
    struct Case {
        int set;
        size_t names;
        const char* open;
        const char* over;
    } cases[] = {{1, 3, "s1", "s2"}, {3, 5, "s3", "s4"}, {5, 7, "s5", "s6"}, {7, 9, "s7", "s8"},
                 {1, 2, nullptr, nullptr}, {7, 8, nullptr, nullptr}, {2, 10, nullptr, nullptr}, {0, 10, nullptr, nullptr}};
    for (const Case& k : cases) {
        c.spriteNames.resize(k.names);
        c.SelectStateSprites(res, k.set);
        // The slot list has ten entries however few names there are, which keeps the indexing
        // below in range.
        ASSERT_EQ(c.stateSprites.size(), 10u);
        EXPECT_EQ(c.stateSprites[0], res->GetSprite("s0")) << k.set;
        EXPECT_EQ(c.stateSprites[1], k.open ? res->GetSprite(k.open) : nullptr) << k.set << " " << k.names;
        EXPECT_EQ(c.stateSprites[2], k.over ? res->GetSprite(k.over) : nullptr) << k.set << " " << k.names;
        // The resize above cut the list, so it is rebuilt in full before the next case.
        c.spriteNames.clear();
        for (int i = 0; i < 10; ++i) c.spriteNames.push_back("s" + std::to_string(i));
    }
    // Set 9 needs all ten names and puts the tenth in slots 1 to 9.
    c.SelectStateSprites(res, 9);
    for (int slot = 1; slot < 10; ++slot) EXPECT_EQ(c.stateSprites[slot], res->GetSprite("s9")) << slot;
    c.spriteNames.resize(9);
    c.SelectStateSprites(res, 9);
    // The failed selection also clears what the successful one before it had put in slots 1 to 9;
    // only s0 is left.
    EXPECT_EQ(c.FilledStateSlots(), 1);
}

TEST_F(MapControlTest, OnlyThreeFilledSlotsHoverAndTheHoverLastsOneTest) {
    CControl& c = GameControl();
    ResourceManager* res = registry.locationResources.get();
    const engVector origin{10, 20};
    // The picture covers x from 110 to 150. The first point, at 115, is inside; the second, at
    // 155, is past its right edge.
    const engVector on{10 + 100 + 5, 20 + 50 + 5}, off{10 + 100 + 45, 20 + 50 + 5};

    c.SelectStateSprites(res, 1);
    c.state = CControl::kClosed;
    EXPECT_FALSE(c.HitTest(origin, on)) << "a closed control is never hit";
    c.state = CControl::kOpen;
    EXPECT_FALSE(c.HitTest(origin, off));
    EXPECT_TRUE(c.HitTest(origin, on));
    EXPECT_EQ(c.state, CControl::kHovered);
    EXPECT_FALSE(c.HitTest(origin, off));
    EXPECT_EQ(c.state, CControl::kOpen) << "the hover goes back before the next test";

    // Two filled slots (the hovered picture missing): a hit keeps the open state.
    c.spriteNames[2] = "absent";
    c.SelectStateSprites(res, 1);
    // Slots 0 and 1 hold s0 and s1; the unknown name leaves slot 2 null, and null slots are not
    // counted.
    ASSERT_EQ(c.FilledStateSlots(), 2);
    EXPECT_TRUE(c.HitTest(origin, on));
    EXPECT_EQ(c.state, CControl::kOpen);

    // The mask replaces the state's picture in the test: without the picture it still hits.
    c.stateSprites[1] = nullptr;
    EXPECT_FALSE(c.HitTest(origin, on));
    c.maskSprite = MapSprite("mask", 4, 4);
    EXPECT_TRUE(c.HitTest(origin, on));
}

TEST_F(MapControlTest, TheStateIndexesThePictureDrawnAndNineDrawsTheTenthName) {
    CControl& c = GameControl();
    ResourceManager* res = registry.locationResources.get();
    // With s9 in slots 1 to 9, the width of 20 checked below proves that the draw went through the
    // state's slot and not slot 0.
    c.SelectStateSprites(res, 9);
    c.state = CControl::kUnavailable;
    const uint8_t owner = 128;
    std::vector<MapDrawnQuad> quads = Drawn([&] { c.Render({10, 20}, &owner, 1.0f); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].x, 110);
    EXPECT_FLOAT_EQ(quads[0].y, 70);
    EXPECT_FLOAT_EQ(quads[0].w, 20) << "the tenth picture";
    EXPECT_EQ(quads[0].alpha, 128u) << "the owner's alpha";

    // Own alpha times the owner's, scale applied to position and size.
    c.SelectStateSprites(res, 1);
    c.state = CControl::kHovered;
    c.alpha = 128;
    const uint8_t full = 255;
    quads = Drawn([&] { c.Render({10, 20}, &full, 2.0f); });
    ASSERT_EQ(quads.size(), 1u);
    // 10 + 2 * 100: the scale multiplies the control's position but not the origin.
    EXPECT_FLOAT_EQ(quads[0].x, 210);
    EXPECT_FLOAT_EQ(quads[0].w, 80);
    EXPECT_EQ(quads[0].alpha, 128u);

    // A state beyond the slots draws only the base picture.
    c.sprite = res->GetSprite("s0");
    // There are ten slots, so 12 is out of range; the single quad comes from the sprite field set
    // above.
    c.state = 12;
    EXPECT_EQ(Drawn([&] { c.Render({0, 0}, &full, 1.0f); }).size(), 1u);
}

TEST_F(MapControlTest, TheTextBoxStandsAtTheOriginPlusItsOffsetNotAtTheControl) {
    CControl& c = GameControl();
    c.textBox = new CTextBox();
    c.textOffset = {10, 20};
    c.scale = {1.5f, 3.0f};
    const uint8_t full = 255;
    c.Render({5, 6}, &full, 2.0f);
    // 5 + 30 = 35 across and 6 + 60 = 66 down. The control's own position (100, 50) has no part in
    // it, and using scale.y would give 126 down.
    EXPECT_FLOAT_EQ(c.textBox->position.x, 5 + 1.5f * 2 * 10);
    EXPECT_FLOAT_EQ(c.textBox->position.y, 6 + 1.5f * 2 * 20) << "scaleX for both axes";
}

TEST_F(MapControlTest, LoopTweensStartOnlyWhenNothingRunsAndComeBackWhenDone) {
    CControl& c = GameControl();
    c.Update(0.1f);
    EXPECT_FALSE(c.GetFirstTween()) << "no loop tweens, no tween";

    TweenTransform step;
    step.type = "position";
    step.param1 = "10";
    step.param2 = "0";
    step.param3 = "1";  // relative
    step.duration = 100;
    c.loopTweens = {{step}};
    // Something else runs: the loop waits.
    intrusive_ptr<Tween> other(new AlphaTween(0));
    // Long enough to be still running after the 0.05 update below.
    other->Setup(1000, 1, false, 0, 1);
    c.AddTweenRef(other);
    c.Update(0.05f);
    int running = 0;
    // The tweens form a list linked by next; a count of one shows that the loop was not queued
    // beside the other tween.
    for (Tween* t = c.GetFirstTween().get(); t; t = t->next.get()) ++running;
    EXPECT_EQ(running, 1);

    c.StopAllTweens(false);
    // A step of no time is enough to start the loop once the list is empty.
    c.Update(0.0f);
    ASSERT_TRUE(c.GetFirstTween());
    for (int i = 0; i < 6; ++i) c.Update(0.05f);
    // Two passes, 100 + 2 * 10, although the six updates add up to three times the step's
    // duration: a pass takes more updates than its bare duration, so changing when a loop restarts
    // changes this number.
    EXPECT_NEAR(c.pos.x, 120, 0.5f) << "relative steps: each pass moves on by 10";
}

TEST_F(MapControlTest, AFrameOpensOnceOutOfThePointerAndReachesFullSizeInAQuarterSecond) {
    intrusive_ptr<CFrameControl> frame(new CFrameControl());
    intrusive_ptr<CControl> child(new CControl(CControl::kGame));
    child->pos = {100, 100};
    child->sprite = MapSprite("child");
    frame->children.push_back(child.get());
    PointAt(300, 200);
    ASSERT_TRUE(frame->Open());
    EXPECT_FALSE(frame->Open()) << "only a closed frame opens";
    EXPECT_FLOAT_EQ(frame->openPercent, 0.01f);
    EXPECT_EQ(frame->zoomCentre, (engVector{300, 200}));

    const uint8_t full = 255;
    std::vector<MapDrawnQuad> quads = Drawn([&] { frame->RenderChildren({10, 0}, &full); });
    ASSERT_EQ(quads.size(), 1u);
    // At 0.01 percent the scale is 0.0001, and children shrink towards the zoom centre: 10 + 300 -
    // 0.03 + 0.01 = 309.98, nearly the pointer's place plus the origin.
    EXPECT_NEAR(quads[0].x, 10 + 300 - 300 * 0.0001f + 100 * 0.0001f, 0.01f);
    EXPECT_NEAR(quads[0].w, 40 * 0.0001f, 0.001f);

    frame->Update(0.125f);
    EXPECT_EQ(frame->frameState, CFrameControl::kOpening);
    // 0.01 + 400 * 0.125: the zoom grows by 400 percent a second.
    EXPECT_NEAR(frame->openPercent, 50.01f, 0.01f);
    frame->Update(0.125f);
    EXPECT_EQ(frame->frameState, CFrameControl::kFrameOpen);
    // The second step would reach 100.01; the value is held at exactly 100, so the children are
    // drawn at their true place and size.
    EXPECT_FLOAT_EQ(frame->openPercent, 100);
    quads = Drawn([&] { frame->RenderChildren({10, 0}, &full); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].x, 110);
    EXPECT_FLOAT_EQ(quads[0].w, 40);
    EXPECT_EQ(frame->zoomOffset, (engVector{0, 0})) << "the offset is put back after the draw";

    // The frame's own picture at scale 1 wherever the map's scale stands.
    frame->pos = {5, 6};
    frame->sprite = MapSprite("frame");
    quads = Drawn([&] { frame->RenderFixed({10, 0}, &full); });
    ASSERT_EQ(quads.size(), 1u);
    // Origin plus the frame's position, 10 + 5, with no zoom term.
    EXPECT_FLOAT_EQ(quads[0].x, 15);
    EXPECT_FLOAT_EQ(quads[0].w, 40);
}

}  // namespace
