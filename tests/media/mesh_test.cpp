// Sprite meshes: the template list, the deformation programs node by node, key-frame animation
// files, and the bend along a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/gfx/DistortionMesh.h"
#include "engine/media/Bezier.h"
#include "engine/media/Mesh.h"

namespace {

// ref chooses where the displacement is measured from. With the default DISP_NODE, a node at rest
// gives zero; DISP_TOPLEFT gives its place within the mesh, as the bend test reads it.
engVector Disp(const CMeshImpl& m, int c, int r, int ref = DISP_NODE) {
    engVector v;
    m.mesh->GetDisplacement(c, r, &v.x, &v.y, ref);
    return v;
}

// The manager here has no templates, so index -1 makes CreateMesh take the explicit grid, speed
// and vector. The type is set afterwards, because such a mesh starts with type -1. The caller owns
// the mesh, which outlives the local manager.
std::unique_ptr<CMeshImpl> Make(int cols, int rows, int type, engVector speed, engVector vec) {
    CMeshImplMan none;
    std::unique_ptr<CMeshImpl> m(none.CreateMesh(-1, speed.x, speed.y, vec.x, vec.y, cols, rows));
    m->type = type;
    m->SetTexture(nullptr, 64, 64);
    return m;
}

TEST(MeshTemplates, ReadFromTheListInOrder) {
    CMeshImplMan man;
    ASSERT_TRUE(man.LoadText(R"(<list size="2">
        <state><base x="4" y="3.9"/><speed x="1" y="2"/><vector><x>5</x><y>6</y></vector><type>2</type></state>
        <other/>
        <state><base x="2" y="2"/><anim></anim><type>3</type></state>
    </list>)"));
    // The <other/> element takes no place in the list, so the second <state> is template 1.
    ASSERT_EQ(man.templates.size(), 2u);
    EXPECT_EQ(man.templates[0].vector, (engVector{5, 6}));

    // The 9s and 32s differ from the template's numbers, so the grid and speed checks pass only if
    // the template wins over the arguments.
    std::unique_ptr<CMeshImpl> m(man.CreateMesh(0, 9, 9, 9, 9, 32, 32));
    EXPECT_EQ(m->mesh->GetCols(), 4);
    EXPECT_EQ(m->mesh->GetRows(), 3);  // truncated
    EXPECT_EQ(m->type, 2);
    EXPECT_EQ(m->speed, (engVector{1, 2}));

    // Indexes outside the list take the explicit grid, speed and vector.
    for (int index : {-1, 2}) {
        // With two templates, -1 lies just below the list and 2 just past its end.
        std::unique_ptr<CMeshImpl> e(man.CreateMesh(index, 1, 2, 3, 4, 32, 32));
        EXPECT_EQ(e->mesh->GetCols(), 32);
        EXPECT_EQ(e->type, -1);
        EXPECT_EQ(e->vector, (engVector{3, 4}));
    }
    CMeshImplMan broken;
    EXPECT_FALSE(broken.LoadText("<list><state>"));
    EXPECT_TRUE(broken.templates.empty());
}

TEST(MeshDeformation, WaveMovesColumnsInPairsAndZeroAmplitudeStaysStill) {
    auto still = Make(32, 32, -1, {0, 0}, {0, 0});
    still->Update(0.5f);
    EXPECT_EQ(Disp(*still, 7, 9), (engVector{0, 0}));

    auto m = Make(6, 2, 1, {1, 2}, {3, 4});
    m->Update(0.3f);
    for (int pair = 0; pair < 3; ++pair) {
        EXPECT_NEAR(Disp(*m, 2 * pair, 1).x, Disp(*m, 2 * pair + 1, 1).x, 1e-5) << pair;
        EXPECT_NEAR(Disp(*m, 2 * pair, 1).y, Disp(*m, 2 * pair + 1, 1).y, 1e-5) << pair;
        // Both columns of a pair share the phase offset c / 2 in whole numbers. After 0.3 s at
        // speed 1, columns 2 and 3 stand at 3 * cos(1.3), about 0.80; y runs at speed 2, hence
        // 0.6.
        EXPECT_NEAR(Disp(*m, 2 * pair, 1).x, 3 * std::cos(0.3f + pair), 1e-4);
        EXPECT_NEAR(Disp(*m, 2 * pair, 1).y, 4 * std::cos(0.6f + pair), 1e-4);
    }
    EXPECT_NE(Disp(*m, 0, 0), Disp(*m, 2, 0));
}

TEST(MeshDeformation, RowProgramLeavesRowZeroStillAndMovesColumnZeroMost) {
    auto m = Make(4, 4, 3, {0, 0}, {2, 1});
    m->Update(0.1f);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Disp(*m, c, 0), (engVector{0, 0})) << c;
    EXPECT_FLOAT_EQ(Disp(*m, 0, 3).x, 6);  // f = 3 / 1
    EXPECT_FLOAT_EQ(Disp(*m, 1, 3).x, 2);  // f = 3 / 2 = 1
    // f is the row divided by column + 1 in whole numbers, and it scales the vector. Here 3 / 4 =
    // 0, so the last column rests just as row 0 does.
    EXPECT_FLOAT_EQ(Disp(*m, 3, 3).x, 0);
}

TEST(MeshAnimation, ShortMapsFillWithZeroAndStepsReplaceEarlierOnes) {
    auto m = Make(2, 2, 1, {1, 1}, {0, 0});
    ASSERT_TRUE(m->LoadAnimationText(R"(<Animation><Loop>0</Loop><LifeTime>2.5</LifeTime>
        <Step><Time>1</Time><Map>9x9</Map></Step>
        <Step><Time>1</Time><Map> 12.5x-3 | 4x5 </Map></Step>
        <Step><Map>1x1</Map></Step>
    </Animation>)"));
    EXPECT_EQ(m->type, 4);
    EXPECT_FLOAT_EQ(m->lifetime, 2.5f);
    // Two steps share time 1, so the later map replaces 9x9; the step without a Time is not kept.
    ASSERT_EQ(m->keyFrames.size(), 1u);
    const auto& frame = m->keyFrames.at(1.0f);
    EXPECT_EQ(frame.at({0, 0}), (engVector{12.5f, -3}));
    // The first number of the key runs fastest: the second entry of the map belongs to {1, 0}, not
    // {0, 1}.
    EXPECT_EQ(frame.at({1, 0}), (engVector{4, 5}));
    EXPECT_EQ(frame.at({0, 1}), (engVector{0, 0}));
    EXPECT_EQ(frame.at({1, 1}), (engVector{0, 0}));

    auto other = Make(2, 2, 1, {1, 1}, {0, 0});
    EXPECT_FALSE(other->LoadAnimationText("<Anim/>"));
    // A failed load leaves the type as it was; a successful one switches it to 4.
    EXPECT_EQ(other->type, 1);
}

TEST(MeshAnimation, ReachedStepMakesTheClockJumpAndTheMeshFreezesPastItsLifetime) {
    auto m = Make(2, 2, 1, {0, 0}, {0, 0});
    ASSERT_TRUE(m->LoadAnimationText(
        "<Animation><LifeTime>3</LifeTime><Step><Time>2</Time><Map>0.5x0|0x0.5|0x0|0x0</Map></Step></Animation>"));
    m->Update(0.1f);  // every target within a unit: reached at once
    // The step's time 2 plus the 0.1 of this update.
    EXPECT_FLOAT_EQ(m->animClock, 2.1f);
    EXPECT_EQ(Disp(*m, 0, 0, DISP_TOPLEFT), (engVector{0.5f, 0}));

    m->Update(1.0f);  // no step left: the clock only runs
    EXPECT_FLOAT_EQ(m->animClock, 3.1f);
    // A value planted by hand: if the next update still applied current, the node would show 40
    // instead of 0.5.
    m->current[{0, 0}] = {40, 40};
    m->Update(1.0f);  // past the lifetime without loop: frozen
    EXPECT_FLOAT_EQ(m->animClock, 3.1f);
    EXPECT_EQ(Disp(*m, 0, 0, DISP_TOPLEFT), (engVector{0.5f, 0}));
}

TEST(MeshBend, NodesFollowTheCurveOffsetAlongItsNormal) {
    CBezierManager bm;
    // bm is declared before the mesh that borrows its curve, so it is destroyed after it.
    CBezier* line = bm.AddBezier({{0, 100}, {300, 100}});
    auto m = Make(4, 3, 5, {0, 0}, {0, 0});
    m->Update(0.1f);  // no curve: nothing
    EXPECT_EQ(Disp(*m, 0, 0), (engVector{0, 0}));
    m->bend = line;
    m->Update(0.1f);
    const float ch = m->mesh->cellHeight;
    for (int c = 0; c < 4; ++c) {
        // Along +x the normal is (0, -1), the same for every column; row r lies (1 - r) * ch from the middle row.
        for (int r = 0; r < 3; ++r) {
            const engVector p = Disp(*m, c, r, DISP_TOPLEFT);
            // Four columns cut the 300 long line into three equal parts: x = 0, 100, 200, 300.
            EXPECT_NEAR(p.x, 100.0f * c, 1e-3) << c << "," << r;
            EXPECT_NEAR(p.y, 100 - (1 - r) * ch, 1e-3) << c << "," << r;
        }
    }
}

}  // namespace
