// The pieces put on target points (109) on the harness: the pick and the drop on the first free
// target within reach, the glide back (to the start, or with "CheckButtonNeed" to the last rest),
// the win test with its uncounted pieces, "Points" and fill mode, the mechanism's turns and its
// chain, the skip that glides every piece home, the state text and the carried piece's draw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/LinkedObjects.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/LinkedObjectsFixture.h"

namespace {

namespace lo = linked_objects_fixture;
constexpr int kLinkedType = 109;

// The mechanism mode waiting `steamTime` after the win, with a turning object ("mutex" 200) of 2
// degrees a frame at (300, 0) linked to `links`.
TWordsDesc LinkedMechanismWithWheel(float steamTime, std::vector<int> links) {
    TWordsDesc description = lo::Description();
    description.type_no_demo = true;
    description.steam_time = steamTime;
    // A copy of the first piece, so the wheel starts with its pictures; the fields set below make
    // it a turning object. It goes on the end of the list, where the tests find it with back() and
    // the indexes of targets and pieces stay as they were.
    TSpriteStates wheel = description.Sprites_Desc_States[lo::kFirstPiece];
    wheel.id = 20;
    wheel.mutex = 200;
    wheel.position = {300, 0};
    wheel.need_delta_first_angle = 2;
    wheel.vector_int = std::move(links);
    description.Sprites_Desc_States.push_back(wheel);
    return description;
}

class LinkedObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // With frames at 0 the game is returned without the settling frames, for a test that writes
    // positions itself. References taken with Piece or Target point into the current game, so they
    // end with the next Make.
    CLinkedObjects* Make(const TWordsDesc& description = lo::Description(), int frames = 45) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kLinkedType, lo::FixtureFor(description))) return nullptr;
        game = dynamic_cast<CLinkedObjects*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Piece(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(lo::kFirstPiece + i)); }
    TSpriteStates& Target(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    void Click(const engVector& at) { harness->click(at.x, at.y); }
    // Picks piece i up and lets it go with the pointer at `at` (a screen point).
    void Carry(int i, const engVector& at) { CarryFrom(lo::PieceOnScreen(i), at); }
    // Two clicks, one to pick up and one to put down, with no button held in between. Carry starts
    // from the fixture's place for the piece, so a piece that has moved needs CarryFrom with the
    // point where it lies now.
    void CarryFrom(const engVector& from, const engVector& at) {
        Click(from);
        harness->move(at.x, at.y);
        Click(at);
    }
    void Settle(int frames = 120) { harness->frames(frames); }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CLinkedObjects* game = nullptr;
};

TEST_F(LinkedObjectsTest, APieceDroppedOnItsTargetStaysThereAndTheLastOneWins) {
    ASSERT_TRUE(Make());
    Click(lo::PieceOnScreen(0));
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kCarrying);
    EXPECT_EQ(Piece(0).m_nImage, CLinkedObjects::kLookCarried);
    EXPECT_EQ(CountSound(*harness, "lo_pick"), 1);
    harness->move(340, 260);  // the piece follows the pointer at the offset it was taken at
    EXPECT_EQ(Piece(0).position, (engVector{20, 40}));
    Click(lo::TargetOnScreen(0));
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kWaiting);
    EXPECT_EQ(Piece(0).position, (engVector{0, 200}));
    EXPECT_EQ(Piece(0).need_position2, (engVector{0, 200})) << "its new rest point";
    EXPECT_TRUE(Piece(0).accept_good_state) << "lying on a wanted place it keeps its highlight";
    EXPECT_EQ(CountSound(*harness, "lo_home"), 1);
    EXPECT_FALSE(Completed());
    Carry(1, lo::TargetOnScreen(1));
    EXPECT_TRUE(Completed());
}

TEST_F(LinkedObjectsTest, APieceOnAnotherTargetDoesNotWinAndWithoutATargetGlidesToItsStart) {
    ASSERT_TRUE(Make());
    // Without "CheckButtonNeed" a piece may rest on a target that is not its own: it stays at
    // (100, 200) with a different sound, but the win test does not accept it.
    Carry(0, lo::TargetOnScreen(1));
    EXPECT_EQ(Piece(0).position, (engVector{100, 200}));
    EXPECT_EQ(CountSound(*harness, "lo_other"), 1);
    EXPECT_FALSE(Completed());

    // Taken from that target and let go far from any: back to its start, not to the target it left,
    // at 333 units a second ("step" 0 is taken as 1).
    Click(lo::TargetOnScreen(1));
    harness->move(520, 420);
    Click({520, 420});
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kReturning);
    EXPECT_EQ(CountSound(*harness, "lo_back"), 1);
    const engVector from = Piece(0).position;
    harness->frames(10);
    const float moved = std::hypot(Piece(0).position.x - from.x, Piece(0).position.y - from.y);
    // Ten frames at 333 units a second are 55.5 units. The allowance of 6 is a little over one
    // frame's 5.55, so a frame more or less still passes.
    EXPECT_NEAR(moved, 333.0f * 10 / 60.0f, 6.0f);
    Settle();
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kWaiting);
    EXPECT_EQ(Piece(0).position, (engVector{0, 0}));
}

TEST_F(LinkedObjectsTest, WithCheckButtonNeedAWrongTargetSendsThePieceToItsLastRest) {
    TWordsDesc description = lo::Description();
    description.CheckButtonNeed = true;
    description.Sprites_Desc_States.push_back(description.Sprites_Desc_States[0]);  // a third target
    description.Sprites_Desc_States.back().id = 9;
    description.Sprites_Desc_States.back().position = {0, 100};
    ASSERT_TRUE(Make(description));
    Carry(0, lo::OnScreen({0, 100}));
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kReturning) << "a target other than its own sends it back";
    EXPECT_EQ(CountSound(*harness, "lo_back"), 1);
    Settle();
    EXPECT_EQ(Piece(0).position, (engVector{0, 0}));
    // Its own target accepts the piece and becomes the new rest point. That is why the next wrong
    // drop goes back to (0, 200), where a return without "CheckButtonNeed" goes to the start.
    Carry(0, lo::TargetOnScreen(0));
    EXPECT_EQ(Piece(0).position, (engVector{0, 200}));
    CarryFrom(lo::TargetOnScreen(0), lo::TargetOnScreen(1));
    Settle();
    EXPECT_EQ(Piece(0).position, (engVector{0, 200})) << "back to its last rest, the target it left";
}

TEST_F(LinkedObjectsTest, TheDropTargetIsTheFirstFreeOneStrictlyWithinReach) {
    struct Case {
        const char* what;
        float reach;
        engVector piece;
        bool ownOnly;
        bool occupyFirst;
        int want;  // target index, -1 none
    };
    // The targets lie at (0, 200) and (100, 200). From (0, 141) the first is 59 away, under 60;
    // from (0, 140) it is exactly 60, which is already out. From (100, 200) with reach 200 the
    // second is at distance 0, yet the first, 100 away, is taken because it comes earlier. From
    // (0, 199) with the first occupied, the second, about 100 away, is the answer.
    const Case cases[] = {
        {"in reach", 60, {0, 141}, false, false, 0},
        {"59.99 from the target", 60, {0, 140.01f}, false, false, 0},
        {"exactly the reach away", 60, {0, 140}, false, false, -1},
        {"reach 0 offers none", 0, {0, 200}, false, false, -1},
        {"the first target in list order, not the nearest", 200, {100, 200}, false, false, 0},
        {"a target another piece lies on is passed over", 200, {0, 199}, false, true, 1},
        {"with back_translate_4 only its own", 60, {100, 200}, true, false, -1},
        {"with back_translate_4 its own", 200, {0, 150}, true, false, 0},
    };
    for (const Case& c : cases) {
        TWordsDesc description = lo::Description({c.reach});
        if (c.ownOnly) description.back_translate_4 = "1";
        ASSERT_TRUE(Make(description, 0)) << c.what;
        // Writing the position is enough to occupy the target: FindDropTarget judges by where the
        // other pieces lie, with no drop or frame needed in between.
        if (c.occupyFirst) Piece(1).position = Target(0).position;
        Piece(0).position = c.piece;
        TSpriteStates* found = game->FindDropTarget(&Piece(0));
        EXPECT_EQ(found, c.want < 0 ? nullptr : &Target(c.want)) << c.what;
        EXPECT_EQ(game->FindDropTarget(nullptr), nullptr);
    }
    // The piece lying on a target does not block that target for itself.
    ASSERT_TRUE(Make(lo::Description({200}), 0));
    Piece(0).position = Target(0).position;
    EXPECT_EQ(game->FindDropTarget(&Piece(0)), &Target(0));
}

TEST_F(LinkedObjectsTest, TheWinTestCountsPointsAndPassesOverUncountedPieces) {
    TWordsDesc description = lo::Description();
    // A need_position of (9999, 9999) takes the piece out of the count, so one placed piece is
    // enough to win. In the second half Points puts it back in: piece 1 starts off both places and
    // blocks the win until it lies on one.
    description.Sprites_Desc_States[lo::kFirstPiece + 1].need_position = {9999, 9999};
    ASSERT_TRUE(Make(description));
    Carry(0, lo::TargetOnScreen(0));
    EXPECT_TRUE(Completed()) << "a (9999, 9999) piece never blocks";

    description = lo::Description();
    description.Sprites_Desc_States[lo::kFirstPiece + 1].need_position = {9999, 9999};
    description.Sprites_Desc_States[lo::kFirstPiece + 1].Points = {{0, 200}, {100, 200}};
    ASSERT_TRUE(Make(description));
    Carry(0, lo::TargetOnScreen(0));
    EXPECT_FALSE(Completed()) << "with Points the piece counts";
    Carry(1, lo::TargetOnScreen(1));
    EXPECT_TRUE(Completed()) << "on one of its Points";
}

TEST_F(LinkedObjectsTest, InFillModeAPlacedPieceVanishesAndAClickOnItsTargetTakesItOut) {
    TWordsDesc description = lo::Description();
    description.back_translate_2 = "1";
    ASSERT_TRUE(Make(description));
    // Fill mode shows a placed piece through its target: the piece's visible goes off while the
    // target's visible and m_bPlaced go on, and taking the piece out swaps the two visible flags
    // back.
    EXPECT_FALSE(Target(0).visible) << "an empty counted target is hidden";
    Carry(0, lo::TargetOnScreen(0));
    EXPECT_FALSE(Piece(0).visible);
    EXPECT_TRUE(Target(0).visible);
    EXPECT_TRUE(Target(0).m_bPlaced);
    EXPECT_FALSE(Completed()) << "the second target is still empty";
    harness->frame();
    EXPECT_FALSE(SpriteQuadExtents(*harness, Target(0).m_pIconSprite).empty()) << "the filled look";

    Click(lo::TargetOnScreen(0));
    EXPECT_EQ(game->m_pDragObject, &Piece(0)) << "the click on the filled target takes its piece";
    EXPECT_TRUE(Piece(0).visible);
    EXPECT_FALSE(Target(0).visible);

    // A target without "icon_spt" does not count.
    description.Sprites_Desc_States[1].icon_spt.clear();
    ASSERT_TRUE(Make(description));
    Carry(0, lo::TargetOnScreen(0));
    EXPECT_TRUE(Completed());
}

TEST_F(LinkedObjectsTest, TheMechanismTurnsLinkedPiecesAndWaitsSteamTimeAfterTheWin) {
    TWordsDesc description = LinkedMechanismWithWheel(0.5f, {1});  // the wheel turns while piece 1 turns
    description.Sprites_Desc_States[lo::kFirstPiece].need_delta_first_angle = 1;
    description.Sprites_Desc_States[lo::kFirstPiece].vector_int = {2};
    ASSERT_TRUE(Make(description));
    TSpriteStates& turning = game->words.Sprites_Desc_States.back();
    EXPECT_FLOAT_EQ(turning.m_fAngle, 0.0f) << "the wheel left the set: piece 1 is not in it";
    Carry(0, lo::TargetOnScreen(0));
    // The wheel's link is placed now, but piece 0 itself waits for number 2, which is Piece(1)
    // because links count from 1. It does not turn until the second drop.
    harness->frames(5);
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.0f) << "its link, piece 2, is not placed";
    Carry(1, lo::TargetOnScreen(1));
    // The win starts a wait instead of ending the game: a steam_time of 0.5 is 30 frames. The 10
    // frames measured below fall inside it, and the 30 after them pass its end.
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kFinished);
    EXPECT_FALSE(Completed());
    const float before = Piece(0).m_fAngle;
    harness->frames(10);
    EXPECT_NEAR(Piece(0).m_fAngle - before, 10 * 3.1415927f / 180.0f, 1e-4f) << "a whole degree a frame";
    harness->frames(30);
    EXPECT_TRUE(Completed()) << "after steam_time";
}

TEST_F(LinkedObjectsTest, AFrameThatEndsAtItsStateStepTurnsNothing) {
    // A free turning object in the mechanism mode, with "CheckButtonNeed".
    TWordsDesc description = LinkedMechanismWithWheel(10.0f, {});
    // This makes the drop on target 1 a wrong one. The wheel has no links, so it turns in a frame
    // that gets as far as the mechanism, and a frame that ends early shows as 2 degrees missing.
    description.CheckButtonNeed = true;
    constexpr float kFrameTurn = 2 * 3.1415927f / 180.0f;
    ASSERT_TRUE(Make(description));
    const TSpriteStates& turning = game->words.Sprites_Desc_States.back();

    // Piece 0 let go on target 1: sent back, and that frame ends there.
    Click(lo::PieceOnScreen(0));
    harness->move(lo::TargetOnScreen(1).x, lo::TargetOnScreen(1).y);
    // Read after the move, so the two frames of the click are what lies between. Two turns would
    // make 4 degrees; the 2 expected show that one of the frames turned nothing.
    float before = turning.m_fAngle;
    Click(lo::TargetOnScreen(1));  // the press frame turns, the release frame does not
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kReturning);
    EXPECT_NEAR(turning.m_fAngle - before, kFrameTurn, 1e-4f);
    before = turning.m_fAngle;
    harness->frame();
    EXPECT_NEAR(turning.m_fAngle - before, kFrameTurn, 1e-4f) << "the glide back turns it again";

    // A restored finished game: its first frame goes to the wait and turns nothing.
    Settle();
    // The positions of the two targets, the two pieces and the wheel, then a last point whose x of
    // 1 restores m_bFinished. The pieces are still at their starts, so the finish comes from that
    // point and not from the win test.
    const std::string finished = "<Serialize><eng_vec_array size=\"6\">" + PointXml("0", "200") +
                                 PointXml("100", "200") + PointXml("0", "0") + PointXml("100", "0") +
                                 PointXml("300", "0") + PointXml("1", "0") + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(finished.c_str()));
    ASSERT_TRUE(game->m_bFinished);
    before = turning.m_fAngle;
    harness->frame();
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kFinished);
    EXPECT_FLOAT_EQ(turning.m_fAngle, before);
    harness->frame();
    EXPECT_NEAR(turning.m_fAngle - before, kFrameTurn, 1e-4f);
}

TEST_F(LinkedObjectsTest, TheChainTurnsUpToItsFirstMissingLinkAndPicksItsSound) {
    TWordsDesc description = lo::Description();
    description.type_no_demo = true;
    // Together with the mechanism mode this chooses the chain. user_sound1 then holds names split
    // by bars, with the blanks around them dropped, and the number of working steps picks one: 0
    // is none_turn, 2 is two_turn.
    description.hide_hint = true;
    description.steam_time = 10.0f;
    description.user_sound1 = " none_turn | one_turns|two_turn ";
    TSpriteStates holder;
    holder.id = 30;
    // The object with this mutex holds the chain. Entry i of Points is the place for step i, and
    // entry i of floats is the mutex of the piece that belongs there.
    holder.mutex = 999;
    holder.Points = {{0, 200}, {100, 200}};
    holder.floats = {1.9f, 2.0f};
    holder.vector_int = {3};  // the second step turns by the object's own degrees
    description.Sprites_Desc_States.push_back(holder);
    // vector_int has one entry for two steps, so the second step takes kOwnTurn and turns its
    // piece by these 5 degrees.
    description.Sprites_Desc_States[lo::kFirstPiece + 1].need_delta_first_angle = 5;
    ASSERT_TRUE(Make(description));
    ASSERT_EQ(game->m_vecChain.size(), 2u);
    EXPECT_EQ(game->m_vecChain[0].mutex, 1) << "1.9 truncated";
    EXPECT_EQ(game->m_vecChain[1].turn, CLinkedObjects::kOwnTurn);
    EXPECT_GE(CountSound(*harness, "none_turn"), 1) << "no working step: the first name";

    ASSERT_FALSE(Completed());
    Carry(1, lo::TargetOnScreen(1));  // the second link without the first: nothing turns
    ASSERT_FALSE(Completed());
    harness->frames(3);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f);
    EXPECT_EQ(game->m_nChainSoundIndex, 0);
    Carry(0, lo::TargetOnScreen(0));
    harness->frames(3);
    EXPECT_GT(Piece(0).m_fAngle, 0.0f);
    EXPECT_GT(Piece(1).m_fAngle, 0.0f);
    EXPECT_EQ(game->m_nChainSoundIndex, 2);
    EXPECT_GE(CountSound(*harness, "two_turn"), 1);
}

TEST_F(LinkedObjectsTest, SkipWithShowSkipGlidesEveryPieceHomeAndEndsTheGame) {
    TWordsDesc description = lo::Description();
    description.show_skip = true;
    ASSERT_TRUE(Make(description));
    // The piece goes on a wrong target first, so that finding it at (0, 0) shows the skip putting
    // the pieces back before it glides them.
    Carry(0, lo::TargetOnScreen(1));
    EXPECT_FALSE(game->Skip()) << "the game plays the solution itself";
    EXPECT_EQ(game->m_nGameState, CLinkedObjects::kSolving);
    EXPECT_EQ(Piece(0).position, (engVector{0, 0})) << "the skip starts from the reset";
    // A third of 333 is 111 units a second, so 30 frames bring the piece about 55 of its 200
    // units. With the 200 frames that follow, a piece could go about 425, well past the distance
    // it needs.
    harness->frames(30);
    EXPECT_GT(Piece(0).position.y, 0.0f);
    EXPECT_LT(Piece(0).position.y, 200.0f) << "at a third of the speed, still under way";
    harness->frames(200);
    EXPECT_TRUE(Completed());
}

TEST_F(LinkedObjectsTest, TheStateTextKeepsPositionsAndACarriedPieceAtItsRest) {
    // With these values the fixture has one piece, so its drop on the right target wins at once.
    // The second Make starts over and uses the wrong target, which leaves an unfinished game to
    // save.
    ASSERT_TRUE(Make(lo::Description({60, 0, 1})));
    Carry(0, lo::TargetOnScreen(0));
    EXPECT_TRUE(Completed());
    ASSERT_TRUE(Make(lo::Description({60, 0, 1})));
    Carry(0, lo::TargetOnScreen(1));
    // After the two targets and the piece at (100, 200) comes the closing point, whose x is 0
    // while the game is not finished.
    const std::string wanted = "<Serialize><eng_vec_array size=\"4\">" + PointXml("0", "200") + PointXml("100", "200") +
                               PointXml("100", "200") + PointXml("0", "0") + "</eng_vec_array></Serialize>";
    std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), wanted);
    Click(lo::TargetOnScreen(1));
    ASSERT_EQ(game->m_pDragObject, &Piece(0));
    harness->move(700, 600);
    text = game->SaveState();
    EXPECT_EQ(RawStateText(*text), wanted) << "a carried piece is saved on the target it was taken from";

    // The save is taken with the piece still in hand. The restore hands back the game to use from
    // here on, so the pointer has to be set again before Piece or Target reads through it.
    game = dynamic_cast<CLinkedObjects*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    harness->frames(30);
    EXPECT_EQ(Piece(0).position, (engVector{100, 200}));
    EXPECT_EQ(RawStateText(*game->SaveState()), wanted);
    EXPECT_FALSE(game->LoadState("not xml"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_EQ(Piece(0).position, (engVector{100, 200})) << "a bad text changes nothing";
}

TEST_F(LinkedObjectsTest, TheCarriedPieceIsDrawnUnderThePointerOnTop) {
    ASSERT_TRUE(Make());
    Sprite* carried = Piece(0).m_vImages[TSpriteStates::kStatesList].at(3);
    harness->frame();
    EXPECT_TRUE(SpriteQuadExtents(*harness, carried).empty());
    EXPECT_TRUE(SpriteQuadExtents(*harness, Target(0).m_pDropSprite).empty()) << "no drop look while nothing is carried";
    Click(lo::PieceOnScreen(0));
    harness->move(520, 450);
    EXPECT_FALSE(SpriteQuadExtents(*harness, carried).empty()) << "the carried look";
    // The pointer went from (320, 220) to (520, 450), so the piece's 40 by 40 picture moves by the
    // same (200, 230), from (300, 200) to (500, 430).
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 500, 430, 540, 470)) << "where the pointer holds it";
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), 300, 200, 340, 240)) << "not at its start";
    EXPECT_FALSE(SpriteQuadExtents(*harness, Target(0).m_pDropSprite).empty()) << "free targets show their drop look";
}

}  // namespace
