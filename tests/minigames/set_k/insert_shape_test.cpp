// The polygons on pins (68) on the harness: a vertex grabbed makes vertex 1 follow, a drop with one
// vertex off the pins stays and plays its miss sound, picking up frees the pins, no pins solve on
// the first drop, the settled reset, the state text and the outline drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/system/EngineTypes.h"
#include "minigames/set_k/GameInsertShapeInPoint.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::InsertShapePin;
using set_k_fixture::kInsertShapeCentre;
using set_k_fixture::kInsertShapeHome;
using set_k_fixture::kOriginX;
using set_k_fixture::kOriginY;
constexpr int kInsertShapeType = 68;

class InsertShapeTest : public SetKGameTest<CGameInsertShapeInPoint> {
protected:
    CGameInsertShapeInPoint* MakeShapes(const set_k_fixture::Edit& edit = {}) {
        return Make(kInsertShapeType, set_k_fixture::InsertShapeFixture(edit));
    }
    // A drag of four moves from the field point whose last held point lies at `to`.
    void DragField(const engVector& from, const engVector& to) {
        const engVector a{kOriginX + from.x, kOriginY + from.y};
        harness->drag(a, {a.x + (to.x - from.x) * 1.25f, a.y + (to.y - from.y) * 1.25f}, 4);
    }
    CInsertShape& Triangle() { return game->m_vShapes.at(0); }
    // A fourth pin far off keeps the board unsolved (and the window open) once the triangle snaps.
    static void FourthPin(TWordsDesc& d) {
        TSpriteStates pin = d.Sprites_Desc_States.back();
        pin.position = {400.0f, 300.0f};
        d.Sprites_Desc_States.push_back(pin);
    }
    int CoveredPins() {
        int covered = 0;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) covered += sprite.mutex == 1 && sprite.accept_good_state;
        return covered;
    }
};

TEST_F(InsertShapeTest, AnyVertexGrabbedMakesVertexOneFollowThePointer) {
    ASSERT_TRUE(MakeShapes());
    ASSERT_EQ(Triangle().m_vPoints.size(), 4u);
    const engVector third = Triangle().m_vPoints[3].position;
    DragField(third, {third.x - 10.0f, third.y + 10.0f});
    const engVector first = Triangle().m_vPoints[1].position;
    EXPECT_NEAR(first.x, third.x - 10.0f, 1e-3f);
    EXPECT_NEAR(first.y, third.y + 10.0f, 1e-3f);
    EXPECT_EQ(Triangle().m_vPoints[0].position, kInsertShapeCentre) << "turned about its centre";
}

TEST_F(InsertShapeTest, ADropWithOneVertexOffThePinsStaysAndPicksUpFreeThePins) {
    ASSERT_TRUE(MakeShapes(FourthPin));
    DragField(kInsertShapeCentre, {kInsertShapeHome.x + 13.0f, kInsertShapeHome.y});
    EXPECT_EQ(CountSound(*harness, "shape_miss"), 1);
    EXPECT_EQ(Triangle().m_vPoints[0].position, (engVector{kInsertShapeHome.x + 13.0f, kInsertShapeHome.y}));
    EXPECT_EQ(CoveredPins(), 0);
    DragField({kInsertShapeHome.x + 13.0f, kInsertShapeHome.y}, kInsertShapeHome);
    EXPECT_EQ(CountSound(*harness, "shape_snap"), 1);
    EXPECT_EQ(CoveredPins(), 3);
    EXPECT_EQ(Triangle().m_vPoints[1].image, 1) << "a vertex on a pin";
    EXPECT_FALSE(game->GetIsComplete()) << "the fourth pin is free";
    // Picked up again and carried off: its pins are free.
    DragField(kInsertShapeHome, {kInsertShapeHome.x, kInsertShapeHome.y + 60.0f});
    EXPECT_EQ(CoveredPins(), 0);
}

TEST_F(InsertShapeTest, WithoutPinsTheFirstDropSolvesAndTheResetFreesThePins) {
    ASSERT_TRUE(MakeShapes([](TWordsDesc& d) { d.Sprites_Desc_States.resize(1); }));
    const engVector from{kOriginX + kInsertShapeCentre.x, kOriginY + kInsertShapeCentre.y};
    harness->drag(from, {from.x + 20.0f, from.y}, 4);
    EXPECT_TRUE(game->GetIsComplete());

    ASSERT_TRUE(MakeShapes(FourthPin));
    DragField(kInsertShapeCentre, kInsertShapeHome);
    ASSERT_EQ(CoveredPins(), 3);
    game->Reset();
    EXPECT_EQ(CoveredPins(), 0);
    EXPECT_EQ(Triangle().m_vPoints[0].position, kInsertShapeCentre);
}

TEST_F(InsertShapeTest, TheStateTextIsTheCentreAndFirstVertexAndARestoreSnapsAgain) {
    ASSERT_TRUE(MakeShapes());
    EXPECT_EQ(State(),
              "<Serialize><eng_vec_array size=\"2\"><eng_vector x=\"100\" y=\"100\"><x>100</x><y>100</y></eng_vector>"
              "<eng_vector x=\"100\" y=\"60\"><x>100</x><y>60</y></eng_vector></eng_vec_array></Serialize>");
    ASSERT_TRUE(game->LoadState(
        "<Serialize><eng_vec_array size=\"2\"><eng_vector x=\"250\" y=\"100\"><x>250</x><y>100</y></eng_vector>"
        "<eng_vector x=\"250\" y=\"60\"><x>250</x><y>60</y></eng_vector></eng_vec_array></Serialize>"));
    EXPECT_EQ(CoveredPins(), 3);
    EXPECT_FALSE(game->GetIsComplete()) << "a restore leaves the flag";
    EXPECT_FALSE(game->LoadState("garbage"));
}

TEST_F(InsertShapeTest, ATriangleDrawsItsOutlineAndPoints) {
    ASSERT_TRUE(MakeShapes());
    harness->frame();
    class Sprite* centre = game->words.Sprites_Desc_States[0].m_vImages[TSpriteStates::kStatesList].at(0);
    const size_t centres = SpriteQuadExtents(*harness, centre).size();
    ASSERT_GE(centres, 1u);
    class Sprite* vertex = game->words.Sprites_Desc_States[0].m_vImages[TSpriteStates::kStatesList].at(1);
    EXPECT_EQ(SpriteQuadExtents(*harness, vertex).size(), 3 * centres) << "three free vertices per centre";
    // The three sides, each a line one unit thick: its two edges and its two ends.
    int strokes = 0;
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        if (draw.call.prim == PRIM_LINES) strokes += draw.call.count;
    EXPECT_EQ(strokes, static_cast<int>(3 * 4 * centres)) << "three sides per centre";
}

}  // namespace
