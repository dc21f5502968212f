// The abacus (133) on the harness: presses wait 500 ms and act on the button going down, a bead
// with a free place after it slides with the beads beyond it toward the last place (at its speed,
// running on with distance to spare), a full rod slides nothing, the beads packed at the last place
// win, surplus beads lie in no place, "need_state" 0 needs a free last place, a rod without speed,
// the state with its golden text and its restore (a place given twice takes the later bead), and
// reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_i/AbacusRods.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetILockFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using AbacusLayout = set_i_fixture::abacus::Layout;
constexpr int kAbacusType = 133;

class AbacusRodsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CAbacus* Make(const AbacusLayout& layout = {}, int frames = 50) {
        return play.Make(kAbacusType, set_i_fixture::abacus::Fixture(layout), frames);
    }
    void Press(const engVector& at) { play.StepWithButton(at, true); }
    // Runs the slide to its end and the evaluation after it.
    void Settle() {
        for (int i = 0; i < 200 && play.game->m_nGameState != CAbacus::kIdle && play.game->m_nGameState != CAbacus::kSolved; ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    const AbacusRod& Rod() { return play.game->m_mapRods.begin()->second; }
    TSpriteStates* Bead(size_t i) { return &play.Sprite(1 + i); }
    set_i_test::SetIGame<CAbacus> play;
};

TEST_F(AbacusRodsTest, ABeadSlidesOnToTheLastFreePlaceAndTwoPackedThereWin) {
    ASSERT_TRUE(Make({}, 1));
    play.ExpectTakenOnlyAfter500Ms({40, 0}, [this] { return play.game->m_nGameState; }, CAbacus::kIdle, CAbacus::kSliding);
    EXPECT_TRUE(Rod().towardLast);
    EXPECT_EQ(Rod().clicked, 1u);
    EXPECT_EQ(Bead(1)->m_nImage, CAbacus::kImagePressed);
    EXPECT_EQ(CountSound(*play.harness, "abacus_click"), 1);
    // Speed 1: 200 units a second; 0.05 s takes it into place 2 and 10 units toward it.
    play.game->Update(0.05f);
    EXPECT_EQ(Rod().beads[2], Bead(1));
    EXPECT_EQ(Bead(1)->position, (engVector{50, 0}));
    Settle();
    EXPECT_EQ(Rod().beads[3], Bead(1)) << "on to the last place";
    EXPECT_EQ(Bead(1)->position, (engVector{120, 0}));
    EXPECT_EQ(Rod().beads[0], Bead(0)) << "the bead before it stays";
    EXPECT_EQ(play.game->m_nGameState, CAbacus::kIdle) << "one bead at the end is not two";

    Press({0, 0});
    Settle();
    EXPECT_EQ(Rod().beads[2], Bead(0));
    EXPECT_EQ(play.game->m_nGameState, CAbacus::kSolved);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(AbacusRodsTest, ABeadArrivingWithDistanceToSpareRunsOnInTheSameFrame) {
    AbacusLayout layout;
    layout.speed = 10;  // 2000 units a second: 100 in 0.05 s, a full step again at each place
    ASSERT_TRUE(Make(layout));
    Press({40, 0});
    play.game->Update(0.05f);
    EXPECT_EQ(Rod().beads[3], Bead(1));
    EXPECT_EQ(Bead(1)->position, (engVector{120, 0}));
    // Without a speed the beads arrive at once.
    layout.speed = 0;
    ASSERT_TRUE(Make(layout));
    Press({40, 0});
    play.game->Update(0.001f);
    EXPECT_EQ(Bead(1)->position, (engVector{120, 0}));
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "speed", "at once"), 1);
}

TEST_F(AbacusRodsTest, AFullRodSlidesNothingAndSurplusBeadsLieInNoPlace) {
    AbacusLayout layout;
    layout.beads = {{{0, 0}, 101}, {{40, 0}, 101}, {{80, 0}, 101}, {{120, 0}, 101}, {{200, 0}, 101}};
    layout.rods[0].wanted = 4;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(std::count(Rod().beads.begin(), Rod().beads.end(), Bead(4)), 0) << "five beads, four places";
    Press({40, 0});
    EXPECT_FALSE(Rod().towardLast) << "no free place after it";
    Settle();
    EXPECT_EQ(Bead(1)->position, (engVector{40, 0}));
    EXPECT_EQ(play.game->m_nGameState, CAbacus::kSolved) << "four packed at the end";
    Press({200, 0});
    EXPECT_EQ(Bead(4)->position, (engVector{200, 0}));
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, -1}}));
}

TEST_F(AbacusRodsTest, ARodWantingNoBeadIsSatisfiedOnlyWhileItsLastPlaceIsFree) {
    AbacusLayout layout;
    layout.rods[0].wanted = 0;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(play.game->IsWon());
    Press({40, 0});
    Settle();
    EXPECT_FALSE(play.game->IsWon());
    EXPECT_EQ(play.game->m_nGameState, CAbacus::kIdle);
}

TEST_F(AbacusRodsTest, TheStateIsEachBeadsRodAndPlaceAndARestoreLaysThem) {
    ASSERT_TRUE(Make());
    Press({40, 0});
    Press({600, 600});
    const std::optional<std::string> mid = play.game->SaveState();  // the slide is finished first
    ASSERT_TRUE(mid);
    EXPECT_EQ(RawStateText(*mid), set_i_test::VectorsText({{0, 0}, {0, 3}}));
    Settle();
    Press({0, 0});
    Settle();
    const std::optional<std::string> packed = play.game->SaveState();
    ASSERT_TRUE(packed);
    EXPECT_EQ(RawStateText(*packed), set_i_test::VectorsText({{0, 2}, {0, 3}}));

    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(packed->c_str()));
    EXPECT_EQ(Bead(0)->position, (engVector{80, 0}));
    EXPECT_EQ(play.game->m_nGameState, CAbacus::kEvaluate);
    EXPECT_EQ(play.game->SaveState(), packed);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CAbacus::kSolved);
    // A place given twice receives the later bead; the earlier one then lies in no place.
    ASSERT_TRUE(play.game->LoadState(set_i_test::VectorsText({{0, 1}, {0, 1}}).c_str()));
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::VectorsText({{1, -1}, {0, 1}}));
    // Rods and places that do not exist leave the bead in no place.
    ASSERT_TRUE(play.game->LoadState(set_i_test::VectorsText({{3, 0}, {0, 9}}).c_str()));
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::VectorsText({{1, -1}, {1, -1}}));
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng"));
    EXPECT_FALSE(play.game->LoadState(nullptr));

    play.game->Reset();
    EXPECT_EQ(Bead(0)->position, (engVector{0, 0}));
    EXPECT_EQ(Rod().beads[1], Bead(1));
    EXPECT_EQ(play.game->m_nGameState, CAbacus::kIdle);
}

}  // namespace
