// The sliding plates (253) on the harness: a grabbed plate moves by the length of each pointer
// movement while the button is held over it, a move to or past an end is refused whole, a track
// running left never slides, a vertical track follows the pointer's y; the release tests every
// plate's share against its tolerance (exactly at it counts); the plates drawn clipped to the
// window, the saved text and the reset.
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "minigames/set_f/Shield2.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kPlatesType = 253;
namespace f = set_f_fixture;

class SlidingPlatesTest : public SetFTest<CShield_2> {
protected:
    // The button goes down over the field point (a frame), then the pointer moves there held.
    void Grab(const engVector& field) { HeldAt(field); }
    void HeldAt(const engVector& field) {
        const engVector at = f::OnScreen(field);
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    void Release() {
        harness->input().Hold(1, false);
        harness->frame();
    }
};

TEST_F(SlidingPlatesTest, AGrabbedPlateFollowsThePointersMovementAndTheReleaseSolves) {
    ASSERT_TRUE(Make(kPlatesType, f::SlidingPlatesDescription()));
    TSpriteStates& plate = Sprite(0);
    EXPECT_EQ(plate.position, (engVector{20, 0})) << "at its 20 percent";
    Grab({20, 0});
    EXPECT_EQ(game->m_nPhase, CShield_2::kPhaseSliding);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    HeldAt({32, 0});
    EXPECT_FLOAT_EQ(plate.position.x, 32.0f);
    // A pointer moving left and up moves the plate back by the movement's length.
    HeldAt({26, -8});
    EXPECT_FLOAT_EQ(plate.position.x, 22.0f);
    EXPECT_FLOAT_EQ(plate.position.y, 0.0f);
    for (float x : {36.0f, 46.0f, 56.0f, 60.0f}) HeldAt({x, -8});
    EXPECT_FLOAT_EQ(plate.position.x, 56.0f);
    Release();
    EXPECT_EQ(game->m_nPhase, CShield_2::kPhasePlay) << "56 percent: beyond the tolerance";
    EXPECT_FALSE(Completed());
    Grab({56, 0});
    HeldAt({50, 0});
    Release();
    EXPECT_TRUE(Completed());
}

TEST_F(SlidingPlatesTest, ASharePreciselyAtTheToleranceCounts) {
    struct Case {
        float x;
        bool solved;
    };
    for (const Case& c : {Case{45, true}, Case{55, true}, Case{44.5f, false}, Case{55.5f, false}}) {
        ASSERT_TRUE(Make(kPlatesType, f::SlidingPlatesDescription()));
        Sprite(0).position = {c.x, 0};
        ReleaseOn({c.x, 0});
        EXPECT_EQ(Completed(), c.solved) << c.x;
    }
}

TEST_F(SlidingPlatesTest, AMoveToOrPastAnEndIsRefusedWhole) {
    ASSERT_TRUE(Make(kPlatesType, f::SlidingPlatesDescription()));
    TSpriteStates& plate = Sprite(0);
    plate.position = {90, 0};
    Grab({90, 0});
    HeldAt({100, 0});
    EXPECT_FLOAT_EQ(plate.position.x, 90.0f) << "to the end exactly: refused";
    HeldAt({115, 0});
    EXPECT_FLOAT_EQ(plate.position.x, 90.0f) << "the pointer is off the plate: nothing moves";
    HeldAt({105, 0});
    EXPECT_FLOAT_EQ(plate.position.x, 95.0f) << "5 from the pointer's last place over it, short of the end: taken";
    Release();
    plate.position = {10, 0};
    Grab({10, 0});
    HeldAt({0, 0});
    EXPECT_FLOAT_EQ(plate.position.x, 10.0f) << "to the start exactly: refused";
    HeldAt({-5, 0});
    EXPECT_FLOAT_EQ(plate.position.x, 5.0f);
    // Dragged off the plate, the plate stays; it moves again once the pointer is back over it, by
    // the movement from where the pointer last moved it.
    HeldAt({5, 60});
    EXPECT_FLOAT_EQ(plate.position.x, 5.0f);
    HeldAt({15, 0});
    EXPECT_FLOAT_EQ(plate.position.x, 25.0f);
}

TEST_F(SlidingPlatesTest, ATrackRunningLeftNeverSlidesAndALevelTrackFollowsThePointersY) {
    TWordsDesc description = f::SlidingPlatesDescription();
    description.Sprites_Desc_States[0].need_position = {-100, 0};
    ASSERT_TRUE(Make(kPlatesType, description));
    TSpriteStates& left = Sprite(0);
    EXPECT_EQ(left.position, (engVector{-20, 0}));
    Grab({-20, 0});
    HeldAt({-30, 0});
    HeldAt({-25, 0});
    EXPECT_EQ(left.position, (engVector{-20, 0}));
    Release();
    TSpriteStates& down = Sprite(1);
    EXPECT_EQ(down.position, (engVector{140, 50}));
    Grab({140, 50});
    HeldAt({140, 60});
    EXPECT_FLOAT_EQ(down.position.y, 60.0f) << "down with the pointer";
    HeldAt({146, 60});
    EXPECT_FLOAT_EQ(down.position.y, 54.0f) << "a move across, not down, goes toward the start";
    EXPECT_FLOAT_EQ(down.position.x, 140.0f);
}

TEST_F(SlidingPlatesTest, PlatesAreDrawnClippedToTheWindowAndTheRestOverThem) {
    ASSERT_TRUE(Make(kPlatesType, f::SlidingPlatesDescription()));
    const bool hadProfile = GetClipSettings().hasProfile;
    GetClipSettings().hasProfile = true;
    const std::vector<RecordedDraw> draws = harness->drawn([this] { game->Render(); });
    GetClipSettings().hasProfile = hadProfile;
    // The window (256, 192) to (512, 320) on the harness's 800 x 600 surface.
    const GfxRect window{200, 151, 200, 100};
    std::vector<RecordedDraw> clipped, unclipped;
    for (const RecordedDraw& draw : draws) (draw.call.clip == window ? clipped : unclipped).push_back(draw);
    EXPECT_TRUE(DrawnQuadAt(clipped, 320, 200, 352, 232)) << "plate 1 in the window";
    EXPECT_TRUE(DrawnQuadAt(clipped, 440, 250, 472, 282)) << "plate 2 in the window";
    EXPECT_TRUE(DrawnQuadAt(unclipped, 300, 320, 332, 352)) << "the decoration unclipped";
    EXPECT_FALSE(DrawnQuadAt(clipped, 300, 320, 332, 352));
}

TEST_F(SlidingPlatesTest, TheSaveIsEmptyAndTheResetPutsThePlatesAtTheirStartShares) {
    ASSERT_TRUE(Make(kPlatesType, f::SlidingPlatesDescription()));
    Grab({20, 0});
    HeldAt({40, 0});
    Release();
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    game->Reset();
    EXPECT_EQ(Places(0, 1), (std::vector<engVector>{{20, 0}, {140, 50}}));
    EXPECT_EQ(game->m_nPhase, CShield_2::kPhasePlay);
}

}  // namespace
