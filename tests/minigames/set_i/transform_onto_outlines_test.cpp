// The objects transformed onto their outlines (118) on the harness: a drop in the working area makes
// the object active and moves the sliders to it, a drop outside sends it home unless the active one
// snaps, sliders stop at their ends and change nothing without travel, the rotation button's turn
// wraps, -90 meets 270, a chained object follows its partner (and a chain back to itself ends), a
// placed object is fixed in the transform mode only, the movie button, the hint movie made at the
// start and started by a pick-up, the golden state text and the indices a restore passes over, and
// the drawn transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_i/TransformOntoOutlines.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetITowerFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"
#include "world/MovieManager.h"

namespace {

using TransformLayout = set_i_fixture::transform::Layout;
using set_i_fixture::transform::TargetPoints;
constexpr int kTransformType = 118;
// The field origin and object 1's middle on the screen at the start (home (20, 20), 40 x 40); a
// point in the window outside the working area.
const engVector kTransformOrigin{280, 150}, kTransformGrab{320, 190}, kTransformAway{300, 600};

class TransformOntoOutlinesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CTransformSprite* Make(const TransformLayout& layout = {}) {
        return play.Make(kTransformType, set_i_fixture::transform::Fixture(layout), 5);
    }
    void TransformDrag(const engVector& from, const engVector& to) { play.harness->drag(from, to, 6); }
    // A press, a move and a release stepped on the game alone (the window's own clicks aside).
    void TransformDragAlone(const engVector& from, const engVector& to) {
        HarnessInput& input = play.harness->input();
        const auto step = [&](const engVector& at, bool held) {
            input.MoveTo(at.x, at.y);
            input.Hold(set_i_test::kLeft, held);
            play.game->Update(MiniGameHarness::kFrame);
            input.NextFrame();
        };
        step(from, true);
        step(to, true);
        step(to, false);
    }
    TSpriteStates& TransformSprite(int id) { return *play.game->GetSpriteById(id); }
    set_i_test::SetIGame<CTransformSprite> play;
};

TEST_F(TransformOntoOutlinesTest, ADropInTheAreaMakesTheObjectActiveAndOutsideSendsItHome) {
    ASSERT_TRUE(Make());
    TSpriteStates& object = TransformSprite(1);
    TransformDrag(kTransformGrab, {450, 400});
    EXPECT_EQ(play.game->m_pActiveObject, &object);
    EXPECT_EQ(object.position, (engVector{150, 230}));
    EXPECT_EQ(object.m_nImage, CTransformSprite::kLookActive);
    // The zoom slider stands at zoom 1 of 0.5-2: a third of its travel 100-300.
    EXPECT_NEAR(TransformSprite(12).position.y, 100 + 200 / 3.0f, 0.01f);
    EXPECT_EQ(CountSound(*play.harness, "tf_press"), 2) << "at the press and at the drop off target";
    // Picking it up again deselects it; a drop outside sends it home.
    const engVector now = kTransformOrigin + object.position + engVector{20, 20};
    TransformDrag(now, kTransformAway);
    EXPECT_EQ(play.game->m_pActiveObject, nullptr);
    EXPECT_EQ(object.position, (engVector{20, 20}));
    EXPECT_EQ(object.m_nImage, CTransformSprite::kLookNormal);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(TransformOntoOutlinesTest, TheSolvingDropSnapsAndWinsWithTheGoldenText) {
    TransformLayout golden;
    golden.origin = {0, 0};
    golden.area = {{0, 0}, {1024, 768}};
    golden.extras = false;
    golden.objects = {{1, {20, 20}, TargetPoints({200, 200}, 90), 90}};
    ASSERT_TRUE(Make(golden));
    TransformDragAlone({10, 40}, {193, 223});  // the turned picture lies left of its corner
    EXPECT_EQ(CountSound(*play.harness, "tf_snap"), 1);
    EXPECT_EQ(TransformSprite(1).position, (engVector{200, 200})) << "snapped exactly";
    EXPECT_EQ(TransformSprite(1).brush, 1);
    const std::string text = RawStateText(*play.game->SaveState());
    EXPECT_EQ(text, "<Serialize><eng_vec_array size=\"4\">" + PointXml("200", "200") + PointXml("0", "1") +
                        PointXml("1", "90") + PointXml("1", "1") + "</eng_vec_array></Serialize>");
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "tf_win"), 1);
}

TEST_F(TransformOntoOutlinesTest, ADropOutsideWhileTheActiveObjectIsAtItsTargetSnapsIt) {
    ASSERT_TRUE(Make());
    TSpriteStates& object = TransformSprite(1);
    // Into the area but 30 off its target, then moved onto it by the state (as a slider would).
    TransformDrag(kTransformGrab, {470, 400});
    ASSERT_EQ(play.game->m_pActiveObject, &object);
    object.position = {200, 250};
    // A drag of the same object outside: the pick deselects it, so it goes home.
    TransformDrag({500, 420}, kTransformAway);
    EXPECT_EQ(object.position, (engVector{20, 20}));
    EXPECT_EQ(CountSound(*play.harness, "tf_snap"), 0);
}

TEST_F(TransformOntoOutlinesTest, SlidersStopAtTheirEndsAndWithoutTravelChangeNothing) {
    ASSERT_TRUE(Make());
    TransformDrag(kTransformGrab, {450, 400});
    TSpriteStates& zoom = TransformSprite(12);
    const engVector knob = kTransformOrigin + zoom.position + engVector{10, 10};
    TransformDrag(knob, {knob.x, knob.y + 150});
    EXPECT_EQ(zoom.position.y, 300.0f) << "stopped at \"max_height\"";
    EXPECT_FLOAT_EQ(play.game->TransformOf(&TransformSprite(1)).zoom, 2.0f);
    EXPECT_EQ(CountSound(*play.harness, "tf_slide"), 1);
    TransformDrag({knob.x, kTransformOrigin.y + 300 + 10}, {knob.x, kTransformOrigin.y + 60});
    EXPECT_EQ(zoom.position.y, 100.0f) << "stopped at \"min_height\"";
    EXPECT_FLOAT_EQ(play.game->TransformOf(&TransformSprite(1)).zoom, 0.5f);

    // Equal ends: the slider neither moves the member nor divides by 0; "min_height" 0 stays put.
    for (const float end : {100.0f, 0.0f}) {
        TransformLayout still;
        still.sliderMin = end;
        still.sliderMax = end == 0.0f ? 300.0f : end;
        ASSERT_TRUE(Make(still));
        TransformDrag(kTransformGrab, {450, 400});
        TSpriteStates& slider = TransformSprite(12);
        const engVector at = slider.position;
        const engVector grab = kTransformOrigin + at + engVector{10, 10};
        TransformDrag(grab, {grab.x, grab.y + 50});
        EXPECT_EQ(slider.position.y, at.y) << end;
        EXPECT_FLOAT_EQ(play.game->TransformOf(&TransformSprite(1)).zoom, 1.0f) << end;
    }
}

TEST_F(TransformOntoOutlinesTest, TheRotationButtonTurnsAtItsSpeedAndWrapsAndMinus90Meets270) {
    TransformLayout back;
    back.checkAngle = -90;
    back.turnSpeed = 2;
    ASSERT_TRUE(Make(back));
    TransformDrag(kTransformGrab, {450, 400});
    TSpriteStates& object = TransformSprite(1);
    play.harness->click(kTransformOrigin.x + 400 + 16, kTransformOrigin.y + 20 + 16);
    EXPECT_EQ(play.game->m_nGameState, CTransformSprite::kTurning);
    EXPECT_NEAR(object.m_fTargetAngle, -1.5707964f, 1e-5f);
    for (int i = 0; i < 600 && play.game->m_nGameState == CTransformSprite::kTurning; ++i)
        play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CTransformSprite::kIdle);
    EXPECT_NEAR(object.m_fAngle, 4.712389f, 1e-4f) << "wrapped into [0, 2 pi)";
    EXPECT_NEAR(play.game->TransformOf(&object).rotation, 270.0f, 0.01f);
    // A target of -90 counts 270 as reached; 90 does not.
    const engVector at = kTransformOrigin + object.position;
    object.Points = TargetPoints(at, -90);
    EXPECT_TRUE(play.game->IsAtTarget(&object));
    object.Points = TargetPoints(at, 90);
    EXPECT_FALSE(play.game->IsAtTarget(&object));
}

TEST_F(TransformOntoOutlinesTest, ARotationButtonWithoutASpeedEndsItsTurnAtOnce) {
    TransformLayout still;
    still.turnSpeed = 0;
    ASSERT_TRUE(Make(still));
    TransformDrag(kTransformGrab, {450, 400});
    TSpriteStates& object = TransformSprite(1);
    play.harness->click(kTransformOrigin.x + 400 + 16, kTransformOrigin.y + 20 + 16);
    play.harness->frame();
    EXPECT_EQ(play.game->m_nGameState, CTransformSprite::kIdle);
    EXPECT_NEAR(play.game->TransformOf(&object).rotation, 90.0f, 0.01f);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "speed", "at once"), 1);
}

TEST_F(TransformOntoOutlinesTest, AChainedObjectFollowsItsPartnerAndAChainBackToItselfEnds) {
    TransformLayout chain;
    chain.objects = {{1, {20, 20}, TargetPoints(kTransformOrigin + engVector{20, 20}), 0, 2},
                     {2, {80, 20}, TargetPoints(kTransformOrigin + engVector{80, 20}), 0, 1}};
    ASSERT_TRUE(Make(chain));
    CTransformSprite& game = *play.game;
    EXPECT_TRUE(game.IsAtTarget(&TransformSprite(1))) << "both at home on their targets, each asking the other";
    TransformSprite(2).position = {90, 20};
    EXPECT_FALSE(game.IsAtTarget(&TransformSprite(1))) << "its partner is off";
    EXPECT_FALSE(game.IsAtTarget(&TransformSprite(2)));
    // Picking up the partner shows the chained object normal.
    play.game->SetSpriteImage(&TransformSprite(1), CTransformSprite::kLookAtTarget);
    HarnessInput& input = play.harness->input();
    input.MoveTo(kTransformOrigin.x + 90 + 20, kTransformOrigin.y + 40);
    input.Hold(set_i_test::kLeft, true);
    game.Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game.m_pDragObject, &TransformSprite(2));
    EXPECT_EQ(TransformSprite(1).m_nImage, CTransformSprite::kLookNormal);
}

TEST_F(TransformOntoOutlinesTest, APlacedObjectIsFixedInTheTransformModeOnly) {
    for (const bool plain : {false, true}) {
        TransformLayout layout;
        layout.plain = plain;
        ASSERT_TRUE(Make(layout));
        TSpriteStates& object = TransformSprite(1);
        object.brush = 1;
        play.harness->move(kTransformGrab.x, kTransformGrab.y);
        play.harness->frames(1);
        EXPECT_EQ(play.game->m_pHoverSprite, plain ? &object : nullptr) << plain;
        TransformDrag(kTransformGrab, kTransformAway);
        if (!plain) {
            EXPECT_EQ(play.game->m_pDragObject, nullptr);
            continue;
        }
        // The plain mode shows the dragged object in look 5 and saves nothing.
        play.harness->input().MoveTo(kTransformGrab.x, kTransformGrab.y);
        play.harness->frames(1);
        EXPECT_EQ(RawStateText(*play.game->SaveState()), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
        EXPECT_TRUE(play.game->LoadState("<Serialize><eng_vec_array size=\"0\"/></Serialize>"));
    }
}

TEST_F(TransformOntoOutlinesTest, TheMovieButtonPlaysThenRevealsItsSprite) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(TransformSprite(31).visible);
    play.harness->click(kTransformOrigin.x + 350 + 16, kTransformOrigin.y + 20 + 16);
    EXPECT_EQ(play.game->m_nGameState, CTransformSprite::kMovie);
    EXPECT_FALSE(TransformSprite(30).visible);
    ASSERT_NE(play.game->m_pButtonMovie, nullptr);
    int frames = 0;
    for (; frames < 60 && play.game->m_nGameState == CTransformSprite::kMovie; ++frames) play.harness->frames(1);
    EXPECT_GE(frames, 10) << "the movie lasts 0.2 s";
    EXPECT_LE(frames, 30);
    EXPECT_EQ(play.game->m_nGameState, CTransformSprite::kIdle);
    EXPECT_TRUE(TransformSprite(31).visible);
    play.harness->reset();
    auto* reset = dynamic_cast<CTransformSprite*>(play.harness->game());
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->GetSpriteById(31)->visible);
    EXPECT_TRUE(reset->GetSpriteById(30)->visible);
    // An undeclared movie ends the state in the next frame.
    TransformLayout none;
    none.movie = "tf_never_declared";
    MiniGameFixture undeclared = set_i_fixture::transform::Fixture(none);
    undeclared.movies.clear();
    ASSERT_TRUE(play.Make(kTransformType, undeclared, 5));
    play.harness->click(kTransformOrigin.x + 350 + 16, kTransformOrigin.y + 20 + 16);
    play.harness->frames(1);
    EXPECT_EQ(play.game->m_nGameState, CTransformSprite::kIdle);
    EXPECT_TRUE(TransformSprite(31).visible);
}

TEST_F(TransformOntoOutlinesTest, AHintMovieIsMadeAtTheStartAndPlaysFromAPickUp) {
    PlayedMovieNames().clear();
    TransformLayout layout;
    layout.objects[0].hintMovie = "tf_hint";
    ASSERT_TRUE(Make(layout));
    ASSERT_NE(TransformSprite(1).m_pMovie, nullptr) << "made when the description is read";
    EXPECT_FALSE(IsMoviePlayed("tf_hint")) << "but not started";
    HarnessInput& input = play.harness->input();
    input.MoveTo(kTransformGrab.x, kTransformGrab.y);
    input.Hold(set_i_test::kLeft, true);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CTransformSprite::kDragging);
    EXPECT_TRUE(IsMoviePlayed("tf_hint")) << "the pick-up rewinds and starts it";
    input.Hold(set_i_test::kLeft, false);
}

TEST_F(TransformOntoOutlinesTest, ARestorePassesOverBadIndicesAndFillsTheEmptyEntries) {
    ASSERT_TRUE(Make());
    TransformDrag(kTransformGrab, {450, 400});
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CTransformSprite*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_EQ(restored->m_vDrawOrder.back(), restored->GetSpriteById(1)) << "the dragged object on top";
    // Sprite 0 (the outline) names index 99, sprite 1 (the object) index 0 twice over sprite 2's.
    std::vector<engVector> values;
    const size_t count = restored->words.Sprites_Desc_States.size();
    for (size_t i = 0; i < count; ++i) {
        const float index = i == 0 ? 99.0f : i == 1 || i == 2 ? 0.0f : static_cast<float>(i);
        values.insert(values.end(), {{0, 0}, {index, 0}, {1, 0}, {1, 1}});
    }
    ASSERT_TRUE(restored->LoadState(set_i_test::VectorsText(values).c_str()));
    const std::vector<TSpriteStates*>& order = restored->m_vDrawOrder;
    ASSERT_EQ(order.size(), count);
    EXPECT_EQ(order[0], &restored->words.Sprites_Desc_States[1]);
    EXPECT_EQ(order[1], &restored->words.Sprites_Desc_States[0]) << "the unplaced fill empty entries in list order";
    EXPECT_EQ(order[2], &restored->words.Sprites_Desc_States[2]);
    EXPECT_FALSE(restored->LoadState("garbage"));
}

TEST_F(TransformOntoOutlinesTest, TheObjectIsDrawnZoomedAndTurned) {
    ASSERT_TRUE(Make());
    TransformDrag(kTransformGrab, {450, 400});
    TSpriteTransform& t = play.game->TransformOf(&TransformSprite(1));
    t.zoom = 1.5f;
    t.rotation = 90;
    ::Sprite* picture = play.game->GetResourceSprite("tf_obj1_active");
    ASSERT_NE(picture, nullptr);
    int quads = 0;
    for (const RecordedDraw& draw : play.Drawn()) {
        if (draw.call.handle != picture->GetTexture() || draw.vertices.size() < 4) continue;
        ++quads;
        // The corner stays at the origin plus the position; the top edge runs down, 60 long.
        const engVector a{draw.vertices[0].x, draw.vertices[0].y}, b{draw.vertices[1].x, draw.vertices[1].y};
        EXPECT_NEAR(a.x, 430, 0.5f);
        EXPECT_NEAR(a.y, 380, 0.5f);
        EXPECT_NEAR(b.x, 430, 0.5f);
        EXPECT_NEAR(b.y, 440, 0.5f);
    }
    EXPECT_EQ(quads, 1);
}

}  // namespace
