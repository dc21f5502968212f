// The number discs with target sums (86) on the harness: the number a disc shows in a direction;
// the combinations parsed (short texts ignored) and held; the set-up's shuffle, bounded when every
// arrangement holds; a disc without numbers; the indicators following the count up and down; the
// wait before completion; the state text of (mutex, target angle) and its restore; the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/CircleCombinationGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CircleCombinationFixture.h"

namespace {

using ComboLayout = circle_combination_fixture::Layout;
constexpr int kComboType = 86;
constexpr float kComboPi = 3.1415927f;

// Make builds a running game from a layout, Play and Settle bring a disc to a stop, and the tests
// then read or set the game's own members. Those members are reached through the raw pointer game,
// which the harness owns, so it is good only while harness->game() still returns it. SetUp
// registers the games first because Make asks the harness for one by its type number.
class CircleCombinationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // The old pointer is cleared and the old harness destroyed before the new one is built, so two
    // harnesses never exist together and a failed build leaves game null. A game of another class
    // also gives null, through the dynamic_cast. Callers therefore wrap Make in ASSERT_TRUE before
    // touching any member. References taken through Sprite do not outlast the next Make.
    CCircleCombinationGame* Make(const ComboLayout& layout = {}, int frames = 5) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kComboType, circle_combination_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CCircleCombinationGame*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    // Indices count from 0 with the discs first and the indicators after them, while the
    // combination texts number the discs from 1: disc 1 is Sprite(0).
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void Play(const MiniGameFixture::Step& drag) { harness->drag(drag.at, drag.to, drag.frames); }
    // A released disc goes on turning by itself for some frames. The loop ends when the state
    // leaves kSettling, when the harness no longer holds this game, or after 200 frames. Reaching
    // that bound reports nothing, so the expectations after the call have to catch a disc that
    // never settles.
    void Settle() {
        for (int i = 0; i < 200 && harness->game() == game && game->m_nState == CCircleCombinationGame::kSettling; ++i)
            harness->frame();
    }
    // The pointers are compared first, so completeFlag is not read through game once the harness
    // has let it go. A game that was closed counts as completed.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CCircleCombinationGame* game = nullptr;
};

// The index is the direction less the disc's angle, brought into one turn and divided by the size
// of a sector, to the nearest whole sector. Eight numbers give sectors of pi / 4: direction 0 on a
// disc turned by pi / 4 is 7 pi / 4, index 7, and direction pi / 2 on an unturned disc is index 2.
TEST(CircleCombinationSectors, TheNumberShownInADirection) {
    TSpriteStates disc;
    disc.m_vInts = {0, 1, 2, 3, 4, 5, 6, 7};
    disc.m_fAngle = kComboPi / 4;
    EXPECT_EQ(CCircleCombinationGame::GetSectorValue(disc, 0.0f), 7) << "x = 2 pi - pi / 4";
    disc.m_fAngle = 0.0f;
    EXPECT_EQ(CCircleCombinationGame::GetSectorValue(disc, kComboPi / 2), 2);
    EXPECT_EQ(CCircleCombinationGame::GetSectorValue(disc, 2 * kComboPi - 0.0005f), 0) << "a hair below a turn is 0";
    // (2 pi - 0.2) / (pi / 4) is about 7.75, which rounds to 8, one past the last number, and so
    // has to wrap to the first.
    EXPECT_EQ(CCircleCombinationGame::GetSectorValue(disc, 2 * kComboPi - 0.2f), 0) << "index 8 counts as 0";
    disc.m_vInts.clear();
    EXPECT_FALSE(CCircleCombinationGame::GetSectorValue(disc, 0.0f)) << "a disc without numbers shows none";
}

TEST_F(CircleCombinationTest, CombinationsParseHoldAndTheShuffleLeavesNoneHolding) {
    ComboLayout layout;
    layout.discs = {{{100, 100}, " 1 | 2 | 3 | 4 "}, {{250, 100}, "5|6|7|8"}, {{400, 100}, "9 | | 4|"}};
    // The pieces are disc, direction in degrees, disc, direction, sum. The second text has three
    // pieces and is dropped; the third has six and is kept, so a surplus piece does no harm.
    layout.combinations = {"1|0|2|90|10", "1|0|2", "1 | 180 | 2 | 270 | 11 | 99"};
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_Combinations.size(), 2u) << "a text of fewer than five pieces is ignored";
    EXPECT_EQ(Sprite(0).m_vInts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Sprite(0).angles, 4);
    EXPECT_EQ(Sprite(2).m_vInts, (std::vector<int>{9, 0, 4, 0})) << "a blank piece and a trailing bar read 0";
    EXPECT_EQ(Sprite(2).angles, 4);
    EXPECT_FLOAT_EQ(game->m_Combinations[0].secondDirection, kComboPi / 2);
    EXPECT_EQ(game->m_nSolvedCount, 0);
    // Disc 1 at 0 shows 1 to the right; disc 2 at 0 shows 6 downward (direction pi / 2)... 7 with
    // disc 2 a quarter back: 1 + 7 is not 10; disc 1 showing 3 (a half turn back) and disc 2 7 is.
    Sprite(0).m_fAngle = kComboPi;
    // With four numbers a sector is a quarter turn. Disc 1 at pi shows index 2, a 3, to the right,
    // and disc 2 at 0 shows index 1, a 6, downward. The other combination reads 1 + 8, not its 11.
    Sprite(1).m_fAngle = 0.0f;
    game->CountSolved();
    EXPECT_EQ(game->m_nSolvedCount, 0);  // 3 + 6
    // Turning disc 2 back a quarter moves its downward index from 1 to 2, so it shows 7. The
    // angles are set by hand, so CountSolved must be called to bring the count up to date.
    Sprite(1).m_fAngle = -kComboPi / 2;
    game->CountSolved();
    EXPECT_EQ(game->m_nSolvedCount, 1);  // 3 + 7: "1|0|2|90|10"
}

TEST_F(CircleCombinationTest, TheShuffleStopsAfterItsTriesAndADiscWithoutNumbersHoldsNothing) {
    ComboLayout always;
    always.discs = {{{100, 100}, "5"}, {{250, 100}, "5"}};
    // Each disc has a single number, so the sum is 5 + 5 at any angle and no shuffle can break it.
    // Without a limit on its tries the set-up would never return.
    always.combinations = {"1|0|2|0|10"};  // every arrangement holds it
    ASSERT_TRUE(Make(always));
    EXPECT_EQ(game->m_nSolvedCount, 1) << "the set-up gave up and the game goes on";

    ComboLayout empty;
    empty.discs = {{{100, 100}, ""}, {{250, 100}, "0|1"}};
    // Both sums are 0, so a disc that shows nothing must not be added in as a 0. The second text
    // names disc 9, though the layout lists two discs.
    empty.combinations = {"1|0|2|0|0", "1|0|9|0|0"};
    ASSERT_TRUE(Make(empty));
    EXPECT_EQ(Sprite(0).angles, 0);
    // At angle 0 disc 2 shows 0, the case where a missing number taken as 0 would reach the sum;
    // at a half turn it shows 1.
    for (float angle : {0.0f, kComboPi}) {
        Sprite(1).m_fAngle = angle;
        game->CountSolved();
        EXPECT_EQ(game->m_nSolvedCount, 0);
    }
}

TEST_F(CircleCombinationTest, TheIndicatorsFollowTheCountUpAndDownAndTheWaitEndsTheGame) {
    ComboLayout layout;
    // The second sum is out of reach, so the count stops at 1 of 2 and the game stays open for the
    // drag that undoes the first.
    layout.combinations = {"1|0|2|0|5", "1|0|2|0|99"};
    ASSERT_TRUE(Make(layout));
    const size_t lamp6 = 2, lamp7 = 3;
    EXPECT_EQ(Sprite(lamp6).m_nImage, CCircleCombinationGame::kIndicatorOff);
    Play(circle_combination_fixture::TurnBy({100, 100}, 108));
    Settle();
    EXPECT_EQ(game->m_nSolvedCount, 1);
    EXPECT_EQ(Sprite(lamp6).m_nImage, CCircleCombinationGame::kIndicatorOn);
    EXPECT_EQ(Sprite(lamp7).m_nImage, CCircleCombinationGame::kIndicatorOff);
    EXPECT_EQ(CountSound(*harness, "combo_more"), 1);
    EXPECT_EQ(CountSound(*harness, "combo_settled"), 1);
    Play(circle_combination_fixture::TurnBy({100, 100}, 108));
    Settle();
    EXPECT_EQ(game->m_nSolvedCount, 0);
    EXPECT_EQ(Sprite(lamp6).m_nImage, CCircleCombinationGame::kIndicatorOff) << "the count fell";
    // The sound belongs to a rise of the count; the fall from 1 to 0 must not add another.
    EXPECT_EQ(CountSound(*harness, "combo_more"), 1);

    // All hold: the completion waits "wait_demo_step".
    ComboLayout wait;
    wait.finishDelay = 0.5f;
    ASSERT_TRUE(Make(wait));
    Play(circle_combination_fixture::TurnBy({100, 100}, 108));
    Settle();
    ASSERT_EQ(game->m_nState, CCircleCombinationGame::kSolved);
    harness->frames(20);  // a third of a second
    EXPECT_FALSE(game->completeFlag);
    // Settle returned as soon as the state became kSolved, so the wait is measured from there: 20
    // frames are 0.33 s, under the 0.5 s, and up to 30 more reach 0.83 s. The loop checks the
    // harness first because completion may close the game.
    for (int i = 0; i < 30 && harness->game() == game && !game->completeFlag; ++i) harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(CircleCombinationTest, TheStateTextKeepsEachDiscsMutexAndTargetAndARestoreRecounts) {
    ASSERT_TRUE(Make());
    // In these points x is the disc's mutex and y its angle in radians. No frame runs between the
    // load and the checks, so the angle must be in place at once.
    ASSERT_TRUE(game->LoadState(("<Serialize><eng_vec_array size=\"2\">" + PointXml("1", "0.7853982") +
                                 PointXml("2", "0") + "</eng_vec_array></Serialize>")
                                    .c_str()));
    // The same two vectors, the angle written to the float's full precision.
    EXPECT_EQ(RawStateText(*game->SaveState()), "<Serialize><eng_vec_array size=\"2\">" + PointXml("1", "0.785398185") +
                                                    PointXml("2", "0") + "</eng_vec_array></Serialize>");
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, kComboPi / 4);
    // A restore of the solving angle recounts and the game waits to complete.
    EXPECT_TRUE(game->LoadState(("<Serialize><eng_vec_array size=\"1\">" + PointXml("1", "3.1415927") +
                                 "</eng_vec_array></Serialize>")
                                    .c_str()));
    // The text listed disc 1 alone; disc 2 relies on the 0 loaded before.
    EXPECT_EQ(game->m_nSolvedCount, 1);
    EXPECT_EQ(game->m_nState, CCircleCombinationGame::kSolved);
    // A "mutex" no sprite has stops the restore with false; the entries before it stay.
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->LoadState(("<Serialize><eng_vec_array size=\"2\">" + PointXml("2", "1.5") + PointXml("5", "0") +
                                  "</eng_vec_array></Serialize>")
                                     .c_str()));
    // A failed restore is not rolled back: disc 2 was read before the unknown mutex 5 and keeps
    // its 1.5.
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, 1.5f);
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec"));
    EXPECT_FALSE(game->LoadState(nullptr));
}

TEST_F(CircleCombinationTest, TheDiscsAreDrawnTurnedThenTheIndicatorsAndNothingElse) {
    ComboLayout layout;
    layout.discs = {{{100, 100}, "0|5"}};
    layout.combinations = {};
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->LoadState(("<Serialize><eng_vec_array size=\"1\">" + PointXml("1", "0.7853982") +
                                 "</eng_vec_array></Serialize>")
                                    .c_str()));
    harness->frame();
    const engVector centre = circle_combination_fixture::OnScreen({100, 100});
    bool corner = false;
    // The disc is a square of side 100 turned about its centre, so at pi / 4 its corners lie 50 *
    // sqrt(2) = 70.71 from the centre, straight above and below. Finding either one is enough.
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        for (const Vertex& v : draw.vertices)
            corner = corner || (std::fabs(v.x - centre.x) < 0.6f && std::fabs(v.y - (centre.y - 70.71f)) < 0.6f) ||
                     (std::fabs(v.x - centre.x) < 0.6f && std::fabs(v.y - (centre.y + 70.71f)) < 0.6f);
    EXPECT_TRUE(corner) << "an eighth of a turn puts the square's corners on its axes";
    // The same square unturned must be absent, which rules out a second, upright drawing of the
    // disc.
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), centre.x - 50, centre.y - 50, centre.x + 50, centre.y + 50));
    const engVector lamp = circle_combination_fixture::OnScreen({100, 220});
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), lamp.x, lamp.y, lamp.x + 20, lamp.y + 20));
}

}  // namespace
