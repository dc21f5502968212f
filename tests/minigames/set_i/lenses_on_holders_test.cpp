// The lenses on holders (140) on the harness: a swap puts each lens on the other's holder and wins;
// the same lens twice; holders compared exactly; a solved start needs a swap; a holder before its
// lens sees itself; a swap at a known time and without speed; the 500 ms gate; the state with its
// golden text, restore and reset; the drawing stretched across by the holder's value.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "minigames/set_i/LensesOnHolders.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetISwapFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using LensesLayout = set_i_fixture::lenses::Layout;
constexpr int kLensesType = 140;
const engVector kLensOne{0, 0}, kLensTwo{60, 0};

class LensesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CLenses* Make(const LensesLayout& layout = {}, int frames = 50) {
        return play.Make(kLensesType, set_i_fixture::lenses::Fixture(layout), frames);
    }
    void Choose(const engVector& at) { play.StepWithButton(at, true); }
    void Settle() {
        for (int i = 0; i < 600 && play.game->m_nGameState == CLenses::kSwapping; ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    float Scale(size_t i) { return play.Sprite(i).m_fScale; }
    set_i_test::SetIGame<CLenses> play;
};

TEST_F(LensesTest, ASwapPutsEachLensOnTheOtherHolderAndWinsWithoutSound) {
    ASSERT_TRUE(Make());
    EXPECT_FLOAT_EQ(Scale(2), 1.0f) << "holder 201 shows lens 1's strength plus its own";
    EXPECT_FLOAT_EQ(Scale(3), 2.0f);
    Choose(kLensOne);
    EXPECT_EQ(play.Sprite(0).m_nImage, CLenses::kImageChosen);
    EXPECT_EQ(CountSound(*play.harness, "lens_press"), 1);
    Choose(kLensTwo);
    EXPECT_EQ(play.game->m_nGameState, CLenses::kSwapping);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CLenses::kSolved);
    EXPECT_EQ(play.Sprite(0).position, kLensTwo);
    EXPECT_EQ(play.Sprite(1).position, kLensOne);
    EXPECT_FLOAT_EQ(Scale(2), 2.0f);
    EXPECT_FLOAT_EQ(Scale(3), 1.0f);
    EXPECT_EQ(play.Sprite(0).m_nImage, CLenses::kImageNormal);
    EXPECT_GE(CountSound(*play.harness, "lens_move"), 1);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.Completed());

    // A wrong move does not win: lens 1 swapped with lens 3, which lies on no holder.
    ASSERT_TRUE(Make());
    Choose(kLensOne);
    Choose({120, 0});
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CLenses::kChoosing);
    EXPECT_FALSE(play.Completed());
}

TEST_F(LensesTest, TheSameLensTwiceUndoesTheChoice) {
    ASSERT_TRUE(Make());
    Choose(kLensOne);
    Choose(kLensOne);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
    EXPECT_EQ(play.game->m_pSwapObject2, nullptr);
    EXPECT_EQ(play.game->m_nGameState, CLenses::kChoosing);
    EXPECT_NE(play.Sprite(0).m_nImage, CLenses::kImageChosen);
    EXPECT_EQ(play.Sprite(0).position, kLensOne);
}

TEST_F(LensesTest, HoldersAreComparedExactlyAndOnlyASwapSolves) {
    struct Case {
        const char* what;
        float lensStrength, holderStrength, wanted;
        bool solved;
    };
    // One holder (lens 2 swaps onto it from 60): 1.5 + 0.5 is 2.0 exactly in floats.
    const Case cases[] = {
        {"1.5 + 0.5 against 2", 1.5f, 0.5f, 2.0f, true},
        {"2 against the float just below it", 1.5f, 0.5f, 1.99999988f, false},
        {"a holder below its wanted value", 1.0f, 0.5f, 2.0f, false},
    };
    for (const Case& c : cases) {
        LensesLayout layout;
        layout.records = {{1, {0, 0}, 0}, {2, {60, 0}, c.lensStrength}, {201, {0, 0}, c.holderStrength, c.wanted}};
        ASSERT_TRUE(Make(layout)) << c.what;
        Choose(kLensOne);
        Choose(kLensTwo);
        Settle();
        EXPECT_EQ(play.game->m_nGameState, c.solved ? CLenses::kSolved : CLenses::kChoosing) << c.what;
    }
    // A start that already shows every wanted value is not solved until a swap ends.
    LensesLayout solvedStart;
    solvedStart.records = {{1, {0, 0}, 2}, {2, {60, 0}, 2}, {201, {0, 0}, 0, 2}};
    ASSERT_TRUE(Make(solvedStart));
    EXPECT_EQ(play.game->m_nGameState, CLenses::kChoosing);
    EXPECT_FALSE(play.Completed());
    Choose(kLensOne);
    Choose(kLensTwo);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CLenses::kSolved);
}

TEST_F(LensesTest, AHolderSeesTheFirstRecordAtItsPlaceItselfIncluded) {
    LensesLayout layout;
    // Holder 201 before lens 1 in the list: it finds itself and shows its own 0.75 twice; holder
    // 202 with nothing at its place does the same.
    layout.records = {{201, {0, 0}, 0.75f, 9}, {1, {0, 0}, 3}, {202, {200, 0}, 0.25f, 9}};
    ASSERT_TRUE(Make(layout));
    EXPECT_FLOAT_EQ(Scale(0), 1.5f);
    EXPECT_FLOAT_EQ(Scale(2), 0.5f);
    EXPECT_FLOAT_EQ(Scale(1), 1.0f) << "a lens keeps its own scale";
}

TEST_F(LensesTest, ASwapGlidesAtItsSpeedAndWithoutSpeedEndsAtOnce) {
    LensesLayout layout;
    layout.records[0].speed = layout.records[1].speed = 0.1f;  // 33.3 units a second
    ASSERT_TRUE(Make(layout));
    Choose(kLensOne);
    Choose(kLensTwo);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).position.x, 30 * MiniGameHarness::kFrame * 33.3f, 0.05f);
    EXPECT_NEAR(play.Sprite(1).position.x, 60 - 30 * MiniGameHarness::kFrame * 33.3f, 0.05f);
    EXPECT_EQ(play.game->m_nGameState, CLenses::kSwapping);

    layout.records[0].speed = 0;
    layout.records[1].speed = -1;
    ASSERT_TRUE(Make(layout));
    Choose(kLensOne);
    Choose(kLensTwo);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CLenses::kSolved);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "a lens's glide"), 1);
}

TEST_F(LensesTest, InputWaitsMoreThan500Milliseconds) {
    ASSERT_TRUE(Make({}, 0));
    play.ExpectTakenOnlyAfter500Ms(kLensOne, [&] { return play.game->m_pSwapObject1 ? 1 : 0; }, 0, 1);
    ASSERT_TRUE(Make());
    play.harness->showModal();
    Choose(kLensOne);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
}

TEST_F(LensesTest, TheStateIsEachPositionThenTheAngleAndRestoresAndResets) {
    LensesLayout layout;
    layout.records = {{1, {100, 200}, 1}, {2, {160, 200}, 2}, {201, {100, 200}, 0, 2}};
    ASSERT_TRUE(Make(layout));
    const std::optional<std::string> start = play.game->SaveState();
    ASSERT_TRUE(start);
    const std::string entries = PointXml("100", "200") + PointXml("0", "0") + PointXml("160", "200") +
                                PointXml("0", "0") + PointXml("100", "200") + PointXml("0", "0");
    EXPECT_EQ(RawStateText(*start), "<Serialize><eng_vec_array size=\"6\">" + entries + "</eng_vec_array></Serialize>");
    // A save during a swap puts both lenses on their destinations.
    Choose({100, 200});
    Choose({160, 200});
    play.game->Update(MiniGameHarness::kFrame);
    const std::optional<std::string> during = play.game->SaveState();
    ASSERT_TRUE(during);
    EXPECT_EQ(play.Sprite(0).position, (engVector{160, 200}));
    EXPECT_EQ(play.Sprite(1).position, (engVector{100, 200}));
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CLenses::kSolved);

    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(play.game->LoadState(during->c_str()));
    EXPECT_FLOAT_EQ(Scale(2), 2.0f) << "the holders follow the restored places";
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CLenses*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    EXPECT_FALSE(restored->LoadState(nullptr));
    restored->Reset();
    EXPECT_EQ(play.Sprite(0).position, (engVector{100, 200}));
    EXPECT_FLOAT_EQ(Scale(2), 1.0f);
    EXPECT_EQ(restored->m_nGameState, CLenses::kChoosing);
}

TEST_F(LensesTest, AHolderIsDrawnStretchedAcrossByItsValueAndLensesTurnedByRotate) {
    LensesLayout layout;
    layout.records = {{1, {0, 0}, 1, 0, 3, 90}, {201, {100, 0}, 1.5f, 0}};
    ASSERT_TRUE(Make(layout));
    play.Sprite(1).visible = false;
    const std::vector<RecordedDraw> drawn = play.Drawn();
    const float x = set_i_fixture::kOriginX, y = set_i_fixture::kOriginY;
    // The holder shows 1.5 + 1.5 = 3: three times as wide, as high as its picture, whatever
    // "visible" says.
    EXPECT_TRUE(DrawnQuadAt(drawn, x + 100, y, x + 100 + 96, y + 32));
    EXPECT_TRUE(DrawnQuadAt(drawn, x - 32, y, x, y + 32)) << "lens 1 turned a quarter about its corner";
}

}  // namespace
