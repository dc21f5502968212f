// The symbol wheels (187) on the harness: a click turns a wheel to its next symbol (4 to 1) with
// its images, exactly four right wheels solve and five do not, a start on the right code waits for
// a click, the golden text and restores, the reset, the skip and the wheels drawn on their symbols.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_h/EnterCode2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHCodeFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using WheelLayout = enter_code2_fixture::Layout;
constexpr int kWheelType = 187;

class EnterCode2Test : public SetHGameTest<CEnterCode_2, kWheelType> {
protected:
    CEnterCode_2* Make(const WheelLayout& layout = {}) { return MakeGame(enter_code2_fixture::Fixture(layout)); }
    void ClickWheel(size_t i) {
        const engVector at = enter_code2_fixture::OnScreen(i);
        harness->click(at.x, at.y);
    }
    ::Sprite* Image(size_t wheel, size_t place) {
        return Sprite(wheel).m_vImages[TSpriteStates::kStatesList].at(place);
    }
    ::Sprite* Shown(size_t wheel) { return Image(wheel, 0); }
};

std::string WheelText(const std::vector<int>& brushes) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(brushes.size()) + "\">";
    for (int brush : brushes) text += "<param>" + std::to_string(brush) + "</param>";
    return text + "</int_array></Serialize>";
}

TEST_F(EnterCode2Test, AClickTurnsTheWheelToItsNextSymbolAndFourGoesToOne) {
    WheelLayout layout;
    layout.wheels = {{4, 2}, {1, 1}, {1, 3}, {1, 4}, {1, 4}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Shown(0), Image(0, 7)) << "symbol 4 normal: place (4 - 1) x 2 + 1";
    const std::vector<int> expected = {1, 2, 3, 4, 1};
    for (int brush : expected) {
        ClickWheel(0);
        EXPECT_EQ(Sprite(0).brush, brush);
        EXPECT_EQ(Shown(0), Image(0, static_cast<size_t>((brush - 1) * 2 + 2))) << "clicked: k = 2 of " << brush;
        EXPECT_EQ(Sprite(0).m_nImage, CEnterCode_2::kImageHover);
    }
    EXPECT_EQ(CountSound(*harness, "cw_press"), 5) << "every click plays";
    harness->move(10, 10);
    harness->frames(1);
    EXPECT_EQ(Shown(0), Image(0, 1)) << "symbol 1 normal once the pointer left";
}

// A restored symbol below 1 counts up one a click until it reaches the symbols; one above 4 goes to
// 1 at the next click as after the fourth.
TEST_F(EnterCode2Test, ASymbolOutsideOneToFourComesBackToTheSymbols) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(game->LoadState(WheelText({-1, 7}).c_str()));
    std::vector<int> first;
    for (int click = 0; click < 2; ++click) {
        ClickWheel(0);
        first.push_back(Sprite(0).brush);
    }
    EXPECT_EQ(first, (std::vector<int>{0, 1}));
    ClickWheel(1);
    EXPECT_EQ(Sprite(1).brush, 1);
}

TEST_F(EnterCode2Test, ExactlyFourRightWheelsSolveAndFiveDoNot) {
    // Three right at the start: the first click makes four.
    ASSERT_TRUE(Make());
    ClickWheel(0);
    EXPECT_EQ(game->m_iState, CEnterCode_2::kSolved);
    harness->frames(2);
    EXPECT_TRUE(Completed());

    // Four right at the start: nothing until a click, and the fifth right wheel does not solve.
    WheelLayout four;
    four.wheels = {{2, 2}, {4, 4}, {1, 1}, {3, 3}, {1, 2}};
    ASSERT_TRUE(Make(four));
    harness->frames(30);
    EXPECT_EQ(game->m_iState, CEnterCode_2::kPlaying) << "a start on the right code waits for a click";
    EXPECT_FALSE(game->completeFlag);
    ClickWheel(4);  // five right
    EXPECT_EQ(game->m_iState, CEnterCode_2::kPlaying);
    EXPECT_FALSE(game->completeFlag);
    ClickWheel(4);  // 3: four right again
    EXPECT_EQ(game->m_iState, CEnterCode_2::kSolved);
}

TEST_F(EnterCode2Test, TheStateTextIsEveryWheelsSymbol) {
    WheelLayout layout;
    layout.wheels = {{2, 1}, {4, 1}, {1, 1}, {3, 2}};
    ASSERT_TRUE(Make(layout));
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), WheelText({2, 4, 1, 3}));

    // A restore of fewer entries leaves the rest; the code it makes right is solved only by a click.
    EXPECT_TRUE(game->LoadState(WheelText({1, 1}).c_str()));
    EXPECT_EQ(RawStateText(*game->SaveState()), WheelText({1, 1, 1, 3}));
    EXPECT_EQ(Shown(1), Image(1, 1));
    harness->frames(5);
    EXPECT_EQ(game->m_iState, CEnterCode_2::kPlaying);
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");
    EXPECT_EQ(RawStateText(*game->SaveState()), WheelText({1, 1, 1, 3})) << "a refused text changes nothing";
    // A 0 restored takes the wheel's first symbol again.
    EXPECT_TRUE(game->LoadState(WheelText({0, 0, 0, 0}).c_str()));
    EXPECT_EQ(RawStateText(*game->SaveState()), WheelText({2, 4, 1, 3}));

    ASSERT_TRUE(Make());
    ClickWheel(1);
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CEnterCode_2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(EnterCode2Test, AWheelWithoutAFirstSymbolKeepsItsImageUntilClicked) {
    WheelLayout layout;
    layout.wheels = {{0, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 1}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Sprite(0).brush, 0);
    EXPECT_EQ(Shown(0), Image(0, 1)) << "the image it was given";
    ClickWheel(0);
    EXPECT_EQ(Sprite(0).brush, 1);
    EXPECT_EQ(game->m_iState, CEnterCode_2::kSolved) << "1, 1, 1, 1 right, the fifth not";
}

TEST_F(EnterCode2Test, TheResetTurnsTheWheelsBackAndTheSkipEndsTheGame) {
    ASSERT_TRUE(Make());
    ClickWheel(1);
    ClickWheel(2);
    game->Reset();
    EXPECT_EQ(RawStateText(*game->SaveState()), WheelText({1, 4, 1, 3, 1}));
    EXPECT_EQ(Shown(2), Image(2, 1));
    EXPECT_EQ(game->m_iState, CEnterCode_2::kPlaying);

    // The wheels as drawn: each on its symbol at the field origin + its place.
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    for (size_t i = 0; i < 5; ++i) {
        bool drawn = false;
        for (const RecordedDraw& draw : draws) drawn = drawn || draw.call.handle == Shown(i)->GetTexture();
        EXPECT_TRUE(drawn) << i;
        const float left = 300 + 50.0f * static_cast<float>(i);
        EXPECT_TRUE(DrawnQuadAt(draws, left, 200, left + 40, 240)) << i;
    }
    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
