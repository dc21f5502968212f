// The garden door (35) on the harness: a drop on another group's zone, on a zone whose group has no
// hidden piece, on the piece's own zone (the glide home at its speed), the preview kept after
// leaving a zone, the groups the win counts, the saved visibility and its restore, and the reset.
#include <gtest/gtest.h>

#include <string>

#include "minigames/set_l/DoorGarden.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {

constexpr int kDoorGardenType = 35;
// Pieces 0 and 1 of group 0, hidden pieces 2 and 3 of group 1, the zones of groups 1 and 0.
const engVector kGardenPiece[] = {{100, 40}, {300, 40}, {200, 40}, {400, 40}};
const engVector kGardenZone1{200, 140}, kGardenZone0{100, 140}, kGardenNowhere{500, 300};
// The grab offset is the pointer less the piece's stored place: a piece taken on its place on the
// screen holds the field origin in its offset, and the drop and the picture at the pointer keep it.
const engVector kGardenOrigin{set_l_fixture::kOriginX, set_l_fixture::kOriginY};

}  // namespace

class DoorGardenTest : public SetLGameTest<CDoorGarden> {
protected:
    void Hold(const engVector& at) { Press(at, true); }
    // Down on the piece, held over the way point, up at the drop point.
    void DragTo(const engVector& from, const engVector& to) {
        Press(from, true);
        Press((from + to) * 0.5f, true);
        Press(to, true);
        Press(to, false);
    }
    std::string Visibility() {
        std::string shown;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) shown += sprite.visible ? '1' : '0';
        return shown;
    }
};

TEST_F(DoorGardenTest, ADropOnAnotherGroupsZoneBringsOutItsNextHiddenPieceAndTheLastSolves) {
    ASSERT_TRUE(Make(kDoorGardenType, set_l_fixture::GardenDescription()));
    EXPECT_EQ(Visibility(), "110000") << "group 0 alone shows at the start";
    Press(kGardenPiece[0], true);
    EXPECT_EQ(game->m_nState, CDoorGarden::kCarrying);
    EXPECT_FALSE(Piece(0).visible) << "the carried piece is shown at the pointer only";
    Press(kGardenZone1, true);
    Press(kGardenZone1, false);
    EXPECT_EQ(Visibility(), "011000");
    EXPECT_EQ(Piece(0).position, kGardenPiece[0]);
    EXPECT_EQ(game->m_nState, CDoorGarden::kIdle);
    EXPECT_FALSE(game->completeFlag);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]),
              "<Serialize><int_array size=\"6\"><param>0</param><param>1</param><param>1</param><param>0</param>"
              "<param>0</param><param>0</param></int_array></Serialize>");
    DragTo(kGardenPiece[1], kGardenZone1);
    EXPECT_EQ(Visibility(), "001100");
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(DoorGardenTest, AZoneWhoseGroupHasNoHiddenPieceTakesThePieceAwayWithNothingInItsPlace) {
    TWordsDesc description = set_l_fixture::GardenDescription();
    description.Sprites_Desc_States[4].mutex = 102;  // a group without pieces
    ASSERT_TRUE(Make(kDoorGardenType, description));
    DragTo(kGardenPiece[0], kGardenZone1);
    EXPECT_EQ(Visibility(), "010000");
    EXPECT_EQ(Piece(0).position, kGardenPiece[0]) << "it vanished where it was taken";
    EXPECT_EQ(game->m_SptState, nullptr);
    EXPECT_EQ(game->m_nState, CDoorGarden::kIdle);
}

TEST_F(DoorGardenTest, ADropOnTheOwnZoneOrNowhereGlidesHomeAtItsSpeed) {
    for (const engVector& drop : {kGardenZone0, kGardenNowhere}) {
        ASSERT_TRUE(Make(kDoorGardenType, set_l_fixture::GardenDescription()));
        Press(kGardenPiece[0], true);
        Press(drop, true);
        Press(drop, false);
        ASSERT_EQ(game->m_nState, CDoorGarden::kGlidingBack) << drop.x;
        EXPECT_TRUE(Piece(0).visible);
        EXPECT_EQ(game->m_vGrabOffset, kGardenOrigin) << "taken on its place on the screen";
        EXPECT_EQ(Piece(0).position, drop - kGardenOrigin) << "let go at the pointer less the origin and the offset";
        const float before = (Piece(0).position - kGardenPiece[0]).Length();
        const int sounds = Count("setl_glide");
        harness->frame();
        EXPECT_NEAR(before - (Piece(0).position - kGardenPiece[0]).Length(), 333.0f * MiniGameHarness::kFrame, 0.3f);
        EXPECT_EQ(Count("setl_glide"), sounds + 1) << "its sound plays every frame of the glide";
        harness->frames(100);  // 480 units at most
        EXPECT_EQ(Piece(0).position, kGardenPiece[0]);
        EXPECT_EQ(game->m_nState, CDoorGarden::kIdle);
        EXPECT_EQ(Visibility(), "110000") << "nothing changed";
    }
}

TEST_F(DoorGardenTest, ThePreviewTakesTheGroupOfAZoneCrossedAndKeepsItAfterLeaving) {
    ASSERT_TRUE(Make(kDoorGardenType, set_l_fixture::GardenDescription()));
    Sprite* own = Image(Piece(0), TSpriteStates::kStatesList);
    Sprite* other = Image(Piece(2), TSpriteStates::kStatesList);
    Hold(kGardenPiece[0]);
    EXPECT_EQ(game->m_nPreviewGroup, 0);
    EXPECT_TRUE(DrawnNear(own, kGardenPiece[0] - kGardenOrigin)) << "the carried picture at the pointer less the offset";
    Hold(kGardenZone1);
    EXPECT_EQ(game->m_nPreviewGroup, 1);
    Hold(kGardenNowhere);
    EXPECT_EQ(game->m_nPreviewGroup, 1) << "kept after leaving the zone";
    EXPECT_TRUE(DrawnNear(other, kGardenNowhere - kGardenOrigin)) << "group 1's picture at the pointer less the offset";
    Hold(kGardenZone0);
    EXPECT_EQ(game->m_nPreviewGroup, 0);
}

TEST_F(DoorGardenTest, GroupsFromMaxCountOnDoNotCount) {
    struct Case {
        int maxCount;
        float needed1;
        bool solved;
    };
    for (const Case& c : {Case{2, 2, true}, Case{1, 2, false}, Case{1, 0, true}}) {
        TWordsDesc description = set_l_fixture::GardenDescription();
        description.max_count = c.maxCount;
        description.points = {{0, 0}, {0, c.needed1}};
        ASSERT_TRUE(Make(kDoorGardenType, description));
        DragTo(kGardenPiece[0], kGardenZone1);
        Press(kGardenPiece[1], true);
        Press(kGardenZone1, true);
        Press(kGardenZone1, false);  // the drop frame
        ASSERT_EQ(Visibility(), "001100") << c.maxCount;
        EXPECT_EQ(game->completeFlag, c.solved) << c.maxCount << " " << c.needed1;
        EXPECT_EQ(game->CheckSolved(), c.solved);
    }
}

TEST_F(DoorGardenTest, TheRestoreSetsTheVisibilityAndTheResetBringsTheStartBack) {
    ASSERT_TRUE(Make(kDoorGardenType, set_l_fixture::GardenDescription()));
    const MiniGameTexts start = harness->save();
    DragTo(kGardenPiece[0], kGardenZone1);
    const MiniGameTexts saved = harness->save();
    auto* restored = dynamic_cast<CDoorGarden*>(harness->restore(saved));
    ASSERT_TRUE(restored);
    game = restored;
    EXPECT_EQ(Visibility(), "011000");
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    // A save while a piece is carried keeps it shown.
    harness->frames(kGateFrames);
    Press(kGardenPiece[1], true);
    ASSERT_EQ(game->m_nState, CDoorGarden::kCarrying);
    EXPECT_EQ(RawStateText(harness->save().texts[0]), RawStateText(saved.texts[0]));
    harness->reset();
    EXPECT_EQ(Visibility(), "110000");
    EXPECT_EQ(game->m_nState, CDoorGarden::kIdle);
    EXPECT_EQ(harness->save().texts[0], start.texts[0]);
}
