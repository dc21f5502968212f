// Place, then swap (155) on the harness: a piece laid on a fitting free cell takes its angle, an
// occupied or unlisted cell sends it home at its speed, layer 2 takes layer 1's places and angles,
// a swap of one group solves and one across groups or of one piece cancels, the golden text and its
// restore, the look of a sprite the pointer leaves, and the carried piece drawn on top.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_h/CollectLayers3.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using LayersLayout = collect_layers3_fixture::Layout;
// Plays the game by clicking: one click picks a piece up, the next lays it on a cell, and once
// both pieces of layer 1 lie away from their starts, layer 2 appears on their places and is played
// by swapping. Clicks go to the places in the stored layout, which do not follow sprites that have
// moved, so layer 2 pieces are reached by clicking the cells they stand on. Make therefore comes
// first, and each test must know which piece was laid on which cell. The states waiting, carrying
// and flying back show what a click led to.
constexpr int kLayersType = 155;
// These must follow the order of the fixture's sprites, since they index both the layout and the
// game's list. Place 6 is a frame that belongs to no layer.
constexpr size_t kLayersCellA = 0, kLayersCellB = 1, kLayersPiece1 = 2, kLayersPiece2 = 3, kLayersTop1 = 4, kLayersTop2 = 5;
constexpr float kLayersQuarter = 3.1415927f / 2;

// Keeps the layout next to the game, because both the clicks and the changes a test makes are
// given by list place.
class CollectLayers3Test : public SetHGameTest<CCollectLayers3, kLayersType> {
protected:
    CCollectLayers3* Make(const LayersLayout& layout = {}) {
        // Stored before the game is built, so At never answers from the layout of an earlier game.
        this->layout = layout;
        return MakeGame(collect_layers3_fixture::Fixture(layout));
    }
    // Gives the sprite's starting place on screen, wherever the sprite is now. For a piece already
    // laid this is its empty home.
    engVector At(size_t i) { return collect_layers3_fixture::OnScreen(layout, i); }
    void ClickOn(size_t i) {
        const engVector at = At(i);
        harness->click(at.x, at.y);
    }
    // Needs a waiting game and a piece still at its start. The second click lands on the cell's
    // own place, so the distance to the cell is no obstacle unless the snap is 0.
    void Lay(size_t piece, size_t cell) {
        ClickOn(piece);
        ClickOn(cell);
    }
    LayersLayout layout;
};

TEST_F(CollectLayers3Test, LayingBothPiecesOpensLayerTwoOnTheirPlacesAndASwapSolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_iCurrentLayer, 1);
    ClickOn(kLayersPiece1);
    EXPECT_EQ(game->m_iState, CCollectLayers3::kCarrying);
    EXPECT_EQ(CountSound(*harness, "cl3_press"), 1);
    harness->move(At(kLayersCellB).x + 5, At(kLayersCellB).y + 3);
    // Cell B is at (110, 100) and the pointer 5 and 3 beyond it. The piece was taken at its own
    // place, so its grab offset is zero and it stands at (115, 103).
    EXPECT_EQ(Sprite(kLayersPiece1).position, (engVector{115, 103})) << "carried with its grab offset";
    ClickOn(kLayersCellB);
    EXPECT_EQ(Sprite(kLayersPiece1).position, Sprite(kLayersCellB).position);
    EXPECT_NEAR(Sprite(kLayersPiece1).m_fAngle, kLayersQuarter, 1e-5f) << "the cell's angle";
    EXPECT_EQ(CountSound(*harness, "cl3_place"), 2) << "a snap plays the place sound twice";
    EXPECT_EQ(game->m_iState, CCollectLayers3::kWaiting);
    // The pieces are laid crosswise, piece 1 on B and piece 2 on A, so the checks below can tell a
    // place taken over from a layer 1 piece from one taken in list order.
    Lay(kLayersPiece2, kLayersCellA);
    EXPECT_EQ(game->m_iCurrentLayer, 2) << "every piece of layer 1 has left its start";
    EXPECT_EQ(Sprite(kLayersTop1).position, Sprite(kLayersCellB).position);
    // The angle is inherited with the place: the first top piece gets the quarter that piece 1
    // took from cell B.
    EXPECT_NEAR(Sprite(kLayersTop1).m_fAngle, kLayersQuarter, 1e-5f);
    EXPECT_EQ(Sprite(kLayersTop2).position, Sprite(kLayersCellA).position);
    EXPECT_FALSE(Completed()) << "both already right: nothing solves before a swap";
    // Swapped, each stands wrong; swapped back, each is right again.
    ClickOn(kLayersCellA);
    ClickOn(kLayersCellB);
    // The exchange is looked at after a further frame, not straight after the second click.
    harness->frame();
    EXPECT_EQ(Sprite(kLayersTop1).position, Sprite(kLayersCellA).position);
    // Angles belong to the places: moving to cell A costs the piece its quarter turn.
    EXPECT_NEAR(Sprite(kLayersTop1).m_fAngle, 0.0f, 1e-5f);
    EXPECT_FALSE(Completed());
    // After the first swap the two top pieces have changed cells, so the same two clicks bring
    // them back.
    ClickOn(kLayersCellA);
    ClickOn(kLayersCellB);
    harness->frames(2);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(CountSound(*harness, "cl3_win"), 1);
}

TEST_F(CollectLayers3Test, AnOccupiedUnlistedOrFarCellSendsThePieceHome) {
    struct Case {
        const char* what;
        std::vector<int> fits;
        float snapB;
        bool occupy;
    };
    // Each case leaves one reason for refusal. "occupied" lists both pieces, so only the other
    // piece is in the way; "unlisted" leaves out piece 1; the last has a snap of 0, which refuses
    // even a click on the cell's own place.
    for (const Case& c : {Case{"occupied", {1, 2}, 20, true}, Case{"unlisted", {2}, 20, false},
                          Case{"farther than the snap", {1, 2}, 0, false}}) {
        SCOPED_TRACE(c.what);
        LayersLayout layout;
        layout.sprites[kLayersCellA].fits = c.fits;
        // The value goes to piece 1, the piece that is laid in all three cases.
        layout.sprites[kLayersPiece1].snap = c.snapB;
        ASSERT_TRUE(Make(layout));
        if (c.occupy) {
            Lay(kLayersPiece2, kLayersCellA);
            // Without this the occupied case could pass although the cell was still free.
            ASSERT_EQ(Sprite(kLayersPiece2).position, Sprite(kLayersCellA).position);
        }
        Lay(kLayersPiece1, kLayersCellA);
        EXPECT_EQ(game->m_iState, CCollectLayers3::kFlyingBack);
        // Speed 1: 333 units a second, 5.55 a frame.
        const engVector from = Sprite(kLayersPiece1).position;
        harness->frame();
        // Speed 1 gives 333 / 60 = 5.55 units in one frame; the tolerance allows for rounding.
        EXPECT_NEAR((Sprite(kLayersPiece1).position - from).Length(), 333.0f / 60, 0.1f) << "one frame of the flight";
        // The way home from (50, 100) to (50, 30) is 70 units, about 13 frames, so a cap of 40
        // leaves plenty of room.
        EXPECT_TRUE(RunWhileState(CCollectLayers3::kFlyingBack, 40));
        EXPECT_EQ(Sprite(kLayersPiece1).position, (engVector{50, 30}));
        // Piece 1 is back at its start, so layer 1 is not finished even when piece 2 has been
        // laid.
        EXPECT_EQ(game->m_iCurrentLayer, 1);
    }
}

TEST_F(CollectLayers3Test, APieceWithoutSpeedLandsHomeAtOnce) {
    LayersLayout layout;
    layout.sprites[kLayersPiece1].speed = 0;
    ASSERT_TRUE(Make(layout));
    ClickOn(kLayersPiece1);
    // With the field origin at (300, 200) this is (300, 300) in the field, far from both cells.
    harness->click(600, 500);
    harness->frame();
    EXPECT_EQ(Sprite(kLayersPiece1).position, (engVector{50, 30}));
    EXPECT_EQ(game->m_iState, CCollectLayers3::kWaiting);
}

TEST_F(CollectLayers3Test, ASwapOfOnePieceOrAcrossGroupsCancels) {
    for (const bool acrossGroups : {false, true}) {
        SCOPED_TRACE(acrossGroups ? "across groups" : "one piece twice");
        LayersLayout layout;
        // Pieces may be swapped when their paint is equal; this puts the second top piece into a
        // group of its own.
        if (acrossGroups) layout.sprites[kLayersTop2].paint = 2;
        ASSERT_TRUE(Make(layout));
        Lay(kLayersPiece1, kLayersCellA);
        Lay(kLayersPiece2, kLayersCellB);
        ASSERT_EQ(game->m_iCurrentLayer, 2);
        const engVector place1 = Sprite(kLayersTop1).position;
        // Piece 1 was laid on cell A, so the first top piece is the one standing there now.
        ClickOn(kLayersCellA);
        ClickOn(acrossGroups ? kLayersCellB : kLayersCellA);
        harness->frame();
        // Both choices must be dropped, or the next click would be taken as the second half of
        // this swap.
        EXPECT_EQ(game->m_pSwapSprite1, nullptr);
        EXPECT_EQ(game->m_pSwapSprite2, nullptr);
        EXPECT_EQ(game->m_iState, CCollectLayers3::kWaiting);
        EXPECT_EQ(Sprite(kLayersTop1).position, place1);
        // The first choice shows image 1 again (under the pointer: 2), the second keeps image 3.
        EXPECT_EQ(Sprite(kLayersTop1).m_nImage, acrossGroups ? CCollectLayers3::kImageNormal : CCollectLayers3::kImageHover);
        if (acrossGroups) EXPECT_EQ(Sprite(kLayersTop2).m_nImage, CCollectLayers3::kImageClicked);
    }
}

TEST_F(CollectLayers3Test, TheGoldenTextAndItsRestore) {
    ASSERT_TRUE(Make());
    Lay(kLayersPiece1, kLayersCellA);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // 16 points: two at the head, the first holding the layer, then two for each of the seven
    // sprites, its place and its angle.
    std::string expected = "<Serialize><eng_vec_array size=\"16\">" + PointXml("1", "0") + PointXml("0", "0");
    // The third place equals the first because piece 1 lies on cell A. Piece 2 is still at home,
    // the layer 2 pieces have no place yet, and the frame comes last.
    for (const auto& [x, y] : std::vector<std::pair<const char*, const char*>>{
             {"50", "100"}, {"110", "100"}, {"50", "100"}, {"110", "30"}, {"0", "0"}, {"0", "0"}, {"200", "200"}})
        expected += PointXml(x, y) + PointXml("0", "0");
    EXPECT_EQ(RawStateText(*text), expected + "</eng_vec_array></Serialize>");

    // Five points are the head, one full pair for cell A and a lone place for cell B.
    const std::string restored = "<Serialize><eng_vec_array size=\"5\">" + PointXml("2", "0") + PointXml("0", "0") +
                                 PointXml("7", "8") + PointXml("0.5", "0") + PointXml("1", "1") +
                                 "</eng_vec_array></Serialize>";
    EXPECT_TRUE(game->LoadState(restored.c_str()));
    EXPECT_EQ(game->m_iCurrentLayer, 2);
    EXPECT_EQ(Sprite(kLayersCellA).position, (engVector{7, 8}));
    EXPECT_FLOAT_EQ(Sprite(kLayersCellA).m_fAngle, 0.5f);
    EXPECT_EQ(Sprite(kLayersCellB).position, (engVector{110, 100})) << "a half pair is not read";
    // A head without any sprite is accepted too: the load succeeds and only the layer number is
    // passed over.
    const std::string unknownLayer = "<Serialize><eng_vec_array size=\"1\">" + PointXml("9", "0") +
                                     "</eng_vec_array></Serialize>";
    EXPECT_TRUE(game->LoadState(unknownLayer.c_str()));
    EXPECT_EQ(game->m_iCurrentLayer, 2) << "a layer the description lacks is not taken";
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));

    game->Reset();
    EXPECT_EQ(game->m_iCurrentLayer, 1);
    EXPECT_EQ(Sprite(kLayersCellA).position, (engVector{50, 100}));
    Lay(kLayersPiece1, kLayersCellA);
    const MiniGameTexts saved = harness->save();
    ASSERT_TRUE(harness->restore(saved));
    // Taken from the harness because the restore may leave the old pointer behind; the cast also
    // proves the type.
    game = dynamic_cast<CCollectLayers3*>(harness->game());
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
}

// The pointer's looks: a sprite of the layer without a "mutex" takes no hover look, and once the
// pointer leaves it, it shows image 1 as every sprite left does.
TEST_F(CollectLayers3Test, ASpriteOfTheLayerThePointerLeavesShowsImageOneWhateverItsMutex) {
    LayersLayout withPlate;
    // Appended at the end, so it becomes place 7 and the constants above stay right.
    withPlate.sprites.push_back({0, 1, {200, 30}});
    ASSERT_TRUE(Make(withPlate));
    TSpriteStates& plate = Sprite(7);
    // If the sprite showed image 1 from the start, the last check would prove nothing.
    ASSERT_NE(plate.m_nImage, 1);
    const engVector on = At(7);
    harness->move(on.x, on.y);
    harness->frame();
    EXPECT_NE(plate.m_nImage, 2) << "no hover look without a \"mutex\"";
    harness->move(on.x + 200, on.y + 200);
    harness->frame();
    EXPECT_EQ(plate.m_nImage, 1);
}

TEST_F(CollectLayers3Test, OnlyTheCurrentLayerIsDrawnWithTheCarriedPieceOnTop) {
    ASSERT_TRUE(Make());
    ClickOn(kLayersPiece1);
    harness->move(500, 450);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    ASSERT_FALSE(draws.empty());
    ::Sprite* carried = Sprite(kLayersPiece1).m_vImages[TSpriteStates::kStatesList].at(0);
    // Later draws cover earlier ones, so the last call in the list is the picture on top.
    EXPECT_EQ(draws.back().call.handle, carried->GetTexture());
    // The pointer is at (500, 450) and the picture is 32 wide and high, centred on it: 16 to each
    // side.
    EXPECT_TRUE(DrawnQuadAt(draws, 484, 434, 516, 466)) << "at the pointer";
    // The frame's place (200, 200) plus the origin (300, 200) is (500, 400), again with 16 to each
    // side.
    EXPECT_TRUE(DrawnQuadAt(draws, 484, 384, 516, 416)) << "the frame of no layer";
    ::Sprite* top = Sprite(kLayersTop1).m_vImages[TSpriteStates::kStatesList].at(0);
    for (const RecordedDraw& draw : draws) EXPECT_NE(draw.call.handle, top->GetTexture()) << "layer 2 is not drawn";
}

}  // namespace
