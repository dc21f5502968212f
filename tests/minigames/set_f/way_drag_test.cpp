// The drag along the way (237) on the harness: a held piece follows the pointer at its speed (backs
// away from it below 0), stops within "divide_max_lim" of it, slides along the way's edge at 1.3
// times an axis's part but not past the pointer's line, and a step into another piece's mask is
// undone in the same frame; at the release a piece within "coeff_swap" snaps home and one beyond it
// stays; the pointer sprite, the saved text and the reset, through which the drag loop sounds on.
#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_f/SpriteOnTheWay2.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kWayType = 237;
namespace f = set_f_fixture;

class WayDragTest : public SetFTest<CSpriteOnTheWay_2> {
protected:
    // The button held with the pointer at the field point (a frame).
    void HeldAt(const engVector& field) {
        harness->input().MoveTo(f::kOriginX + field.x, f::kOriginY + field.y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    void Release() {
        harness->input().Hold(1, false);
        harness->frame();
    }
    TSpriteStates& Piece() { return Sprite(1); }
};

TEST_F(WayDragTest, AHeldPieceFollowsThePointerAtItsSpeedAndStopsNearIt) {
    ASSERT_TRUE(Make(kWayType, f::WayDragDescription()));
    HeldAt({20, 10});  // on the piece: grabbed
    EXPECT_EQ(game->m_nPhase, CSpriteOnTheWay_2::kPhaseDragging);
    EXPECT_EQ(Piece().m_nImage, CSpriteOnTheWay_2::kImagePressed);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    HeldAt({110, 4});
    // 600 a second: 10 a frame straight toward the pointer.
    EXPECT_NEAR(Piece().position.x, 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(Piece().position.y, 4.0f);
    EXPECT_EQ(CountSound(*harness, "f_drag"), 1) << "the drag loop starts with the first move";
    harness->frames(3);
    EXPECT_NEAR(Piece().position.x, 50.0f, 0.01f);
    harness->frames(10);
    EXPECT_NEAR(Piece().position.x, 110.0f, 0.01f) << "on the pointer's place, within 4 of it, it stops";
    const engVector stopped = Piece().position;
    harness->frames(3);
    EXPECT_EQ(Piece().position, stopped);
    Release();
    EXPECT_EQ(CountSound(*harness, "f_drop"), 1);
    EXPECT_EQ(Piece().position, stopped) << "40 from its target: it stays";
    EXPECT_EQ(Piece().m_nImage, CSpriteOnTheWay_2::kImageNormal);
    EXPECT_FALSE(Completed());
}

TEST_F(WayDragTest, AtASpeedBelow0AHeldPieceBacksAwayFromThePointer) {
    TWordsDesc description = f::WayDragDescription();
    description.divide_min_lim = -600;
    ASSERT_TRUE(Make(kWayType, description));
    HeldAt({20, 10});  // on the piece at (10, 4): grabbed
    ASSERT_EQ(game->m_nPhase, CSpriteOnTheWay_2::kPhaseDragging);
    HeldAt({0, 4});  // the pointer to its left: 10 a frame to the right
    EXPECT_NEAR(Piece().position.x, 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(Piece().position.y, 4.0f);
    harness->frames(2);
    EXPECT_NEAR(Piece().position.x, 40.0f, 0.01f);
}

TEST_F(WayDragTest, AReleaseWithinTheSnapRadiusSendsThePieceHomeAndSolves) {
    struct Case {
        float x;
        bool home;
    };
    for (const Case& c : {Case{141, true}, Case{140, false}}) {
        ASSERT_TRUE(Make(kWayType, f::WayDragDescription()));
        Piece().position = {c.x, 4};
        ReleaseOn({c.x, 4});  // the press grabs, the release tests
        if (c.home) {
            EXPECT_TRUE(Completed()) << c.x;
            if (!Closed()) EXPECT_EQ(Piece().position, (engVector{150, 4}));
            EXPECT_EQ(CountSound(*harness, "f_home"), 1);
        } else {
            EXPECT_FALSE(Completed()) << "10 away is not within 10";
            EXPECT_EQ(Piece().position, (engVector{140, 4}));
        }
    }
}

TEST_F(WayDragTest, TheThirdOfAGroupHomePlaysTheGroupSoundAndTheReleaseEndsTheDragLoop) {
    TWordsDesc description = f::WayDragDescription();
    description.user_sound1 = "f_group";
    description.Sprites_Desc_States[1].brush = 7;
    for (const float x : {60.0f, 100.0f}) {
        TSpriteStates home = description.Sprites_Desc_States[1];
        home.id = static_cast<int>(x);
        home.position = home.need_position = {x, 4};
        description.Sprites_Desc_States.push_back(home);
    }
    ASSERT_TRUE(Make(kWayType, description));
    EXPECT_EQ(CountSound(*harness, "f_group"), 0) << "two of the group home at the start";
    Piece().position = {141, 4};
    HeldAt({143, 8});
    HeldAt({147, 6});
    EXPECT_NE(game->m_pDragSound, nullptr) << "the drag loop runs while the piece moves";
    Release();
    EXPECT_EQ(game->m_pDragSound, nullptr);
    EXPECT_EQ(CountSound(*harness, "f_group"), 1);
    EXPECT_TRUE(Completed());
}

TEST_F(WayDragTest, AgainstTheEdgeThePieceSlidesAlongOneAxisButNotPastThePointersLine) {
    ASSERT_TRUE(Make(kWayType, f::WayDragDescription()));
    Piece().position = {10, 34};
    HeldAt({20, 40});
    // The pointer below the way: the straight step leaves it, the step across at 1.3 times the x
    // part stays on it.
    HeldAt({60, 100});
    const float dx = 50.0f / std::sqrt(50.0f * 50.0f + 66.0f * 66.0f);
    EXPECT_NEAR(Piece().position.x, 10.0f + 13.0f * dx, 0.01f);
    EXPECT_FLOAT_EQ(Piece().position.y, 34.0f) << "no step straight off the way";
    Piece().position = {58, 34};
    HeldAt({60, 100});
    EXPECT_EQ(Piece().position, (engVector{58, 34})) << "the step across would come within 4 of the pointer's x";
}

TEST_F(WayDragTest, AStepIntoAnotherPiecesMaskIsUndoneTheSameFrame) {
    TWordsDesc description = f::WayDragDescription();
    TSpriteStates other = description.Sprites_Desc_States[1];
    other.id = 2;
    other.position = {60, 4};
    other.need_position = {60, 4};
    description.Sprites_Desc_States.push_back(other);
    ASSERT_TRUE(Make(kWayType, description));
    HeldAt({20, 10});
    HeldAt({150, 4});
    EXPECT_NEAR(Piece().position.x, 20.0f, 0.01f);
    HeldAt({150, 4});
    EXPECT_NEAR(Piece().position.x, 20.0f, 0.01f) << "at 30 its mask would meet the other's at 60";
    harness->frames(3);
    EXPECT_NEAR(Piece().position.x, 20.0f, 0.01f);
}

TEST_F(WayDragTest, ThePointerSpriteFollowsThePointerAndIsDrawnLast) {
    TWordsDesc description = f::WayDragDescription();
    description.type_no_demo = true;
    TSpriteStates cursor;
    cursor.id = 500;
    cursor.States = {f::kHover, f::kHover};
    description.Sprites_Desc_States.insert(description.Sprites_Desc_States.begin(), cursor);
    ASSERT_TRUE(Make(kWayType, description));
    harness->move(f::kOriginX + 100, f::kOriginY + 100);
    EXPECT_EQ(Sprite(0).position, (engVector{100, 100}));
    harness->frame();
    const std::vector<RecordedDraw>& draws = harness->lastFrameDraws();
    ASSERT_FALSE(draws.empty());
    EXPECT_TRUE(DrawnAt(Sprite(0), 0, {100, 100}));
    const HTEXTURE hover = Sprite(0).m_vImages[TSpriteStates::kStatesList][0]->GetTexture();
    EXPECT_EQ(draws.back().call.handle, hover) << "over everything";
}

TEST_F(WayDragTest, TheSaveIsEmptyAndTheResetBringsThePiecesHome) {
    ASSERT_TRUE(Make(kWayType, f::WayDragDescription()));
    HeldAt({20, 10});
    HeldAt({110, 4});
    HeldAt({110, 4});
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    Release();
    game->Reset();
    EXPECT_EQ(Piece().position, (engVector{10, 4}));
    EXPECT_EQ(Piece().m_nImage, CSpriteOnTheWay_2::kImageNormal);
    EXPECT_EQ(game->m_nPhase, CSpriteOnTheWay_2::kPhasePlay);
}

TEST_F(WayDragTest, TheDragLoopSoundsOnThroughAResetUntilTheNextDragIsReleased) {
    ASSERT_TRUE(Make(kWayType, f::WayDragDescription()));
    HeldAt({20, 10});
    HeldAt({110, 4});
    ASSERT_NE(game->m_pDragSound, nullptr);
    game->Reset();
    harness->frame();
    EXPECT_TRUE(GetMediaServices().sound->IsPlayingName("f_drag")) << "the reset leaves the loop running";
    HeldAt({20, 10});
    HeldAt({30, 6});
    Release();
    EXPECT_EQ(game->m_pDragSound, nullptr);
    EXPECT_FALSE(GetMediaServices().sound->IsPlayingName("f_drag")) << "the next release ends it";
}

}  // namespace
