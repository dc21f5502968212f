// The plate (198) on the harness. Chain mode: two joins solve, the last hiding the last piece; the
// selected piece clicked again stays selected; a piece the carrier does not name takes the
// selection. Group mode: two right pairs move the counter past its last group; a wrong first pick;
// a highlighted piece ignored as the second pick; "back_translate_1" keeps finished pieces shown and
// out of later groups; a wrong pair lights every piece and shuffles them (at once without a speed);
// the single pick; the state text, its restore highlighting the earlier groups, and the counter's
// row drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/Plate.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kPlateType = 198;
const auto PlateAt = plate_fixture::PieceAt;

class PlateTest : public SetGGameTest<CPlate> {
protected:
    // The default layout gives the chain game, where a carrier joins the piece it names; tests of
    // the group game set `groups`, which brings in the counter, sprite 100.
    CPlate* Make(const plate_fixture::Layout& layout = {}) { return MakeGame(kPlateType, plate_fixture::Fixture(layout)); }
    // Frames until the state leaves `state` (at most 60).
    int Leave(int state) {
        // The count includes the frame on which the state changes, and is 0 if the state was
        // already another. Reaching the cap of 60 fails nothing here, so callers check the state
        // or its effects afterwards.
        int frames = 0;
        for (; frames < 60 && game->m_iState == state; ++frames) harness->frame();
        return frames;
    }
    // The "States" entry drawn for the sprite.
    bool Shows(int id, size_t entry) {
        // A row is recognised by its picture having been put into entry 0, so the test compares
        // pointers within the sprite's own list. An entry the list lacks reads as not shown.
        const std::vector<class Sprite*>& images = Sprite(id).m_vImages[TSpriteStates::kStatesList];
        return entry < images.size() && images[0] == images[entry];
    }
};

// The chain runs 1, 2, 3: each join hides the old carrier and makes the joined piece the next one.
// Entry 0 matches entry 4 for a carrier at rest and entry 6 for a selected one.
TEST_F(PlateTest, TwoJoinsSolveAndTheLastHidesTheLastPiece) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Sprite(1).brush, CPlate::kCarrier);
    EXPECT_TRUE(Shows(1, 4)) << "the carrying row";
    ClickAt(PlateAt(1));
    ClickAt(PlateAt(1));
    EXPECT_EQ(game->m_pFirst, &Sprite(1)) << "clicked again it stays selected";
    EXPECT_EQ(Sprite(1).m_nImage, CPlate::kImageSelected);
    ClickAt(PlateAt(2));
    EXPECT_EQ(game->m_iState, CPlate::kLinking);
    EXPECT_EQ(CountSound(*harness, "plate_link_2"), 1);
    EXPECT_TRUE(Sprite(1).visible) << "judged after the pause";
    Leave(CPlate::kLinking);
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_EQ(Sprite(2).brush, CPlate::kCarrier);
    EXPECT_TRUE(Shows(2, 6)) << "the new carrier selected in its carrying row";
    EXPECT_EQ(game->m_pFirst, &Sprite(2));
    // Piece 2 is already the selection after the first join, so piece 3 is clicked without picking
    // 2 again.
    PressOn(PlateAt(3));
    EXPECT_EQ(game->m_iState, CPlate::kLinking);
    for (int frames = 0; frames < 30 && game->m_iState == CPlate::kLinking; ++frames) harness->frame();
    EXPECT_EQ(game->m_iState, CPlate::kSolved);
    EXPECT_FALSE(Sprite(2).visible);
    EXPECT_FALSE(Sprite(3).visible) << "the last piece goes too";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(PlateTest, APieceTheCarrierDoesNotNameTakesTheSelection) {
    ASSERT_TRUE(Make());
    ClickAt(PlateAt(1));
    // Carrier 1 names 2, not 3, so no pause starts: the refusal sounds and the selection moves
    // within kPlaying.
    ClickAt(PlateAt(3));
    EXPECT_EQ(CountSound(*harness, "plate_no_link_3"), 1);
    EXPECT_EQ(game->m_pFirst, &Sprite(3));
    EXPECT_EQ(game->m_iState, CPlate::kPlaying);
    ClickAt(PlateAt(2));  // 3 carries nothing and 2 does not name it
    // Frames are run before the checks so that a join started by mistake would have time to show.
    harness->frames(20);
    EXPECT_TRUE(Sprite(1).visible);
    EXPECT_TRUE(Sprite(2).visible);
    EXPECT_FALSE(game->GetIsComplete());
}

TEST_F(PlateTest, TwoRightPairsMoveTheCounterPastItsLastGroup) {
    // Pieces 1 and 2 form group 1, pieces 3 and 4 group 2. The counter's "paint" is the current
    // group and its picture is entry paint + 1: 1 shows entry 2, 2 shows entry 3.
    ASSERT_TRUE(Make({.groups = true}));
    EXPECT_EQ(Sprite(100).paint, 1);
    EXPECT_TRUE(Shows(100, 2)) << "the counter's row 2";
    ClickAt(PlateAt(1));
    ClickAt(PlateAt(2));
    EXPECT_EQ(game->m_iState, CPlate::kJudgingPair);
    Leave(CPlate::kJudgingPair);
    EXPECT_EQ(CountSound(*harness, "plate_win"), 1);
    EXPECT_EQ(Sprite(100).paint, 2);
    EXPECT_TRUE(Shows(100, 3));
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_FALSE(Sprite(2).visible);
    harness->frame();
    EXPECT_FALSE(SpriteQuadExtents(*harness, Sprite(100).m_vImages[TSpriteStates::kStatesList][3]).empty());
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300, 300, 332, 332));
    // The first four points agree with pieces 1 to 4: second number 0 for the two hidden, 1 for
    // the two still shown. The last point's 2 agrees with the counter's "paint".
    EXPECT_EQ(RawStateText(harness->save().texts[0]),
              "<Serialize><eng_vec_array size=\"6\">" + PointXml("1", "0") + PointXml("1", "0") + PointXml("1", "1") +
                  PointXml("1", "1") + PointXml("3", "1") + PointXml("2", "0") + "</eng_vec_array></Serialize>");
    ClickAt(PlateAt(3));
    ClickAt(PlateAt(4));
    Leave(CPlate::kJudgingPair);
    EXPECT_EQ(game->m_iState, CPlate::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(PlateTest, AWrongFirstPickIsLetGoAfterThePause) {
    ASSERT_TRUE(Make({.groups = true}));
    // The counter stands at group 1 and piece 3 belongs to group 2, so the pick is wrong before
    // any second one. It looks selected during the pause, then the selection is emptied and the
    // next click is a first pick again.
    ClickAt(PlateAt(3));
    EXPECT_EQ(game->m_iState, CPlate::kWrongFirst);
    EXPECT_EQ(Sprite(3).m_nImage, CPlate::kImageSelected);
    Leave(CPlate::kWrongFirst);
    EXPECT_EQ(CountSound(*harness, "plate_lose"), 1);
    EXPECT_EQ(Sprite(3).m_nImage, CPlate::kImageNormal);
    EXPECT_EQ(game->m_pFirst, nullptr);
}

TEST_F(PlateTest, KeptPiecesStayOutOfLaterGroupsAndARestoreHighlightsThem) {
    ASSERT_TRUE(Make({.groups = true, .keep = "keep"}));
    ClickAt(PlateAt(1));
    ClickAt(PlateAt(2));
    Leave(CPlate::kJudgingPair);
    EXPECT_TRUE(Sprite(1).visible) << "kept on the plate";
    ClickAt(PlateAt(3));
    // Taken as the second pick, piece 1 would make a pair with 3 and start the judging; the state
    // and the empty m_pSecond show that neither happened.
    ClickAt(PlateAt(1));  // highlighted: ignored as the second pick
    EXPECT_EQ(game->m_iState, CPlate::kPlaying);
    EXPECT_EQ(game->m_pSecond, nullptr);
    EXPECT_EQ(game->m_pFirst, &Sprite(3));

    // Saved with piece 3 picked but not paired. The restore brings back the counter at 2 and
    // lights group 1, while piece 3 returns to normal: a half-made pair is not kept.
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    // The game is fetched again because the pointer held from before the restore may no longer be
    // the harness's game.
    game = dynamic_cast<CPlate*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(Sprite(100).paint, 2);
    EXPECT_EQ(Sprite(1).m_nImage, CPlate::kImageSelected) << "an earlier group's piece highlighted";
    EXPECT_EQ(Sprite(2).m_nImage, CPlate::kImageSelected);
    EXPECT_EQ(Sprite(3).m_nImage, CPlate::kImageNormal);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("<Serialize"));
}

TEST_F(PlateTest, AWrongPairLightsEveryPieceThenShufflesThem) {
    struct Case {
        float steamTime;
        bool atOnce;
    } cases[] = {{1, false}, {0, true}, {-2, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Make({.groups = true, .shuffle = true, .steamTime = c.steamTime}));
        ClickAt(PlateAt(1));
        // Piece 1 is a right first pick for group 1, so the fault is found only when the pair is
        // judged.
        ClickAt(PlateAt(3));
        Leave(CPlate::kJudgingPair);
        EXPECT_EQ(CountSound(*harness, "plate_lose"), 1);
        EXPECT_EQ(game->m_iState, CPlate::kBeforeShuffle);
        for (int id = 1; id <= 4; ++id) EXPECT_EQ(Sprite(id).m_nImage, CPlate::kImageSelected) << id;
        // 0.2 s at 60 frames a second is 12 frames; 11 to 14 leaves room for rounding and the
        // frame of the change.
        const int lit = Leave(CPlate::kBeforeShuffle);
        EXPECT_GE(lit, 11) << "0.2 s lit";
        EXPECT_LE(lit, 14);
        EXPECT_EQ(game->m_iState, CPlate::kShuffling);
        harness->frame();
        EXPECT_EQ(game->m_iState == CPlate::kPlaying, c.atOnce) << "one frame of the shuffle: " << c.steamTime;
        // For times 0 and -2 the state has already left kShuffling, so this runs no frame; for
        // time 1 it plays out the slide.
        Leave(CPlate::kShuffling);
        std::vector<float> xs;
        for (int id = 1; id <= 4; ++id) xs.push_back(Sprite(id).position.x);
        // Sorting drops which piece went where, so any deal passes, but two pieces on one place or
        // one stopped short would not.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (std::vector<float>{0, 60, 120, 180})) << "the places dealt anew";
        EXPECT_EQ(Sprite(1).m_nImage, CPlate::kImageNormal);
    }
}

TEST_F(PlateTest, OnePickIsAPairInTheSinglePickGame) {
    ASSERT_TRUE(Make({.groups = true, .singlePick = true}));
    // Piece 2 alone completes group 1: the counter moves on and only the clicked piece is hidden,
    // its partner 1 staying visible.
    ClickAt(PlateAt(2));
    EXPECT_EQ(game->m_iState, CPlate::kJudgingPair);
    Leave(CPlate::kJudgingPair);
    EXPECT_EQ(Sprite(100).paint, 2);
    EXPECT_FALSE(Sprite(2).visible);
    EXPECT_TRUE(Sprite(1).visible);
}

}  // namespace
