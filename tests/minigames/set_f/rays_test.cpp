// The ray emitters on rails (250) on the harness: a drag puts the emitter on its rail's nearest
// sample with its angle between the points' angles; the target test runs at the release only, 40.0
// from the target counting and 40.01 not; the pointer unmoved or the button up moves nothing; the
// overlay is drawn over the emitter at its angle; the saved positions and the ignored restore.
#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_f/IntersecRaysInPoint.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kRaysType = 250;
constexpr float kRaysDegree = 3.1415927f / 180.0f;
namespace f = set_f_fixture;
using RaysGame = CIntersecRaysInPoint;

class RaysTest : public SetFTest<RaysGame> {
protected:
    static engVector At(const engVector& field) { return {f::kOriginX + field.x, f::kOriginY + field.y}; }
    void Hold(const engVector& field) {
        harness->input().MoveTo(At(field).x, At(field).y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    void Let() {
        harness->input().Hold(1, false);
        harness->frame();
    }
};

TEST_F(RaysTest, ADragPutsTheEmitterOnItsRailAndTurnsIt) {
    ASSERT_TRUE(Make(kRaysType, f::RaysDescription()));
    Hold({0, 0});
    ASSERT_EQ(game->m_nPhase, RaysGame::kPhaseDragging);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    Hold({150, 40});  // off the rail: the nearest sample, half way along the second segment
    EXPECT_NEAR(Sprite(0).position.x, 150, 1e-3);
    EXPECT_NEAR(Sprite(0).position.y, 0, 1e-3);
    EXPECT_NEAR(Sprite(0).m_fAngle, 22.5f * kRaysDegree, 1e-5) << "half way from 0 to 45 degrees";
    EXPECT_FALSE(Completed()) << "never tested while dragging";
    Let();
    EXPECT_EQ(CountSound(*harness, "f_drop"), 1);
    EXPECT_EQ(game->m_nPhase, RaysGame::kPhasePlay);
}

TEST_F(RaysTest, TheTargetCountsAtExactlyFortyAndNotOnePastIt) {
    for (float x : {240.0f, 240.01f}) {
        SCOPED_TRACE(x);
        TWordsDesc d = f::RaysDescription();
        d.Sprites_Desc_States[0].need_position = {x, 0};
        ASSERT_TRUE(Make(kRaysType, d));
        Hold({0, 0});
        Hold({200, 0});
        ASSERT_EQ(Sprite(0).position, (engVector{200, 0}));
        Let();
        EXPECT_EQ(game->m_nPhase == RaysGame::kPhaseSolved, x == 240.0f);
    }
}

TEST_F(RaysTest, AMoveWithoutTheButtonOrAnUnmovedPointerMovesNothing) {
    ASSERT_TRUE(Make(kRaysType, f::RaysDescription()));
    harness->move(At({150, 0}).x, At({150, 0}).y);
    harness->frame();
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    Hold({0, 0});
    Sprite(0).position = {50, 0};  // the pointer still where it was last: no rail search
    Hold({0, 0});
    EXPECT_EQ(Sprite(0).position, (engVector{50, 0}));
}

TEST_F(RaysTest, TheOverlayIsDrawnOverTheEmitterAtItsAngle) {
    ASSERT_TRUE(Make(kRaysType, f::RaysDescription()));
    Hold({0, 0});
    Hold({200, 0});  // 45 degrees there
    harness->frame();
    const ::Sprite* overlay = Sprite(1).m_vImages[TSpriteStates::kStatesList][0];
    // A centred 32 x 32 picture turned by 45 degrees: a corner 16 x sqrt 2 straight above the centre.
    const engVector centre = At({200, 0});
    bool turned = false, plain = false;
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (draw.call.handle != overlay->GetTexture()) continue;
        for (const Vertex& v : draw.vertices) {
            turned = turned || (std::fabs(v.x - centre.x) < 0.6f && std::fabs(v.y - (centre.y - 22.63f)) < 0.6f);
            plain = plain || (std::fabs(v.x - (centre.x - 16)) < 0.6f && std::fabs(v.y - (centre.y - 16)) < 0.6f);
        }
    }
    EXPECT_TRUE(turned) << "the overlay turned with the emitter";
    EXPECT_FALSE(plain) << "not drawn unturned";
}

TEST_F(RaysTest, AnEmitterWithoutImagesGetsNoOverlay) {
    TWordsDesc d = f::RaysDescription();
    d.Sprites_Desc_States[0].States.clear();
    ASSERT_TRUE(Make(kRaysType, d));
    harness->frame();
    const ::Sprite* overlay = Sprite(1).m_vImages[TSpriteStates::kStatesList][0];
    ASSERT_NE(overlay, nullptr);
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        EXPECT_NE(draw.call.handle, overlay->GetTexture()) << "the overlay goes only with a drawn emitter";
}

TEST_F(RaysTest, TheStateListsEveryPositionAndARestoreIsIgnored) {
    TWordsDesc d = f::RaysDescription();
    // Two emitters, each standing on a sample of its rail.
    d.Sprites_Desc_States[0].Points = {{0, 0}, {100, 200}, {300, 200}, {400, 200}, {500, 0}};
    d.Sprites_Desc_States[0].position = {100, 200};
    d.Sprites_Desc_States[1] = d.Sprites_Desc_States[0];
    d.Sprites_Desc_States[1].id = 2;
    d.Sprites_Desc_States[1].position = {300, 200};
    ASSERT_TRUE(Make(kRaysType, d));
    const std::string golden =
        "<Serialize><eng_vec_array size=\"2\"><eng_vector x=\"100\" y=\"200\"><x>100</x><y>200</y></eng_vector>"
        "<eng_vector x=\"300\" y=\"200\"><x>300</x><y>200</y></eng_vector></eng_vec_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    EXPECT_FALSE(game->LoadState(game->SaveState()->c_str()));
    Sprite(0).position = {5, 5};
    harness->reset();
    EXPECT_EQ(Sprite(0).position, (engVector{100, 200}));
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
