// The pins and holes (272) on the harness: a press picks up a pin and clears its own bit, a press on
// a hole of its group seats it at the hole plus half the hole's image, any other press sends it home
// at 1665 units a second; the check waits for every pin off its start, plays the newly filled
// holes' movies and one sound, accepts what is filled and solves with every sign's bit; the pins it
// did not accept fly home. Numbers outside the holes touch nothing; the drawing, the empty state
// text and the reset.
#include <string>

#include "minigames/set_f/VooDooDoll.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kPinsType = 272;
namespace f = set_f_fixture;

class PinsTest : public SetFTest<CVooDooDoll> {
protected:
    // The list: hole 11, hole 12, sign 40, check 30, pin 1.
    TSpriteStates& Hole() { return Sprite(0); }
    TSpriteStates& OtherHole() { return Sprite(1); }
    TSpriteStates& Sign() { return Sprite(2); }
    TSpriteStates& Pin() { return Sprite(4); }
    // A press and a frame without it.
    void Tap(const engVector& field) {
        Press(field);
        harness->frame();
    }
    static constexpr engVector kHole{0, 60}, kOtherHole{60, 60}, kCheck{120, 0}, kNowhere{200, 0};
};

TEST_F(PinsTest, APinSeatedInItsHoleAndTheCheckSolve) {
    ASSERT_TRUE(Make(kPinsType, f::PinsDescription()));
    Tap({0, 0});
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhaseCarry);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    EXPECT_EQ(harness->input().X(), f::kOriginX) << "the pointer put onto the pin";
    EXPECT_EQ(harness->input().Y(), f::kOriginY);
    EXPECT_EQ(Pin().position, (engVector{0, 0})) << "the pin stays while the pointer has not moved";
    harness->move(f::kOriginX + 10, f::kOriginY + 70);
    EXPECT_EQ(Pin().position, (engVector{10, 70})) << "the pin follows the pointer";
    Tap(kHole);
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhasePlay);
    EXPECT_EQ(Pin().position, (engVector{16, 76})) << "the hole's place plus half its image";
    EXPECT_EQ(CountSound(*harness, "f_drop"), 1);
    EXPECT_TRUE(game->m_vFilled[0]);
    Tap(kCheck);
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhaseCheck);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
    ASSERT_EQ(game->m_vMovies.size(), 2u);
    ASSERT_NE(game->m_vMovies[0], nullptr) << "the hole's movie plays";
    EXPECT_FALSE(Completed()) << "the movie has not ended";
    harness->frames(10);
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhaseCheck) << "the movie of 0.25 s still plays";
    for (int i = 0; i < 10 && !game->completeFlag; ++i) harness->frame();
    ASSERT_FALSE(Closed());
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(Pin().m_nImage, 4);
    EXPECT_EQ(Hole().m_nImage, 4);
    EXPECT_EQ(Sign().m_nImage, 4);
    EXPECT_NE(OtherHole().m_nImage, 4);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1) << "once per check";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(PinsTest, PressesAwayOrOnAnotherGroupsHoleSendThePinHome) {
    for (const engVector& at : {kNowhere, kOtherHole}) {
        ASSERT_TRUE(Make(kPinsType, f::PinsDescription()));
        Tap({0, 0});
        harness->move(f::kOriginX + at.x, f::kOriginY + at.y);
        Press(at);
        EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhaseReturnOne) << at.x;
        EXPECT_EQ(CountSound(*harness, "f_back"), 1);
        EXPECT_FALSE(game->m_vFilled[1]) << "the other group's hole took nothing";
        // Speed 5: 1665 units a second, 27.75 a frame.
        const engVector from = Pin().position;
        harness->frame();
        EXPECT_NEAR((from - Pin().position).Length(), 1665.0f / 60.0f, 0.05f) << at.x;
        harness->frames(10);
        EXPECT_EQ(Pin().position, (engVector{0, 0}));
        EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhasePlay);
        EXPECT_EQ(game->m_pDragObj, nullptr);
    }
}

TEST_F(PinsTest, TheCheckWaitsForEveryPinAndAFailedOneSendsThePinsHome) {
    ASSERT_TRUE(Make(kPinsType, f::PinsDescription()));
    Tap(kCheck);
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhasePlay) << "a pin at home: no check";
    EXPECT_EQ(CountSound(*harness, "f_lose"), 0);
    // The pin put down on a hole of its group numbered 2 (of the sign's 1): the second hole's group
    // made the pin's.
    Pin().paint = 2;
    Tap({0, 0});
    Tap(kOtherHole);
    ASSERT_EQ(Pin().position, (engVector{76, 76}));
    Tap(kCheck);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1) << "hole 2 is newly filled";
    harness->frames(2);
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhaseReturnAll) << "sign 1 unfilled";
    EXPECT_EQ(OtherHole().m_nImage, 4) << "the filled hole accepted";
    EXPECT_NE(Pin().m_nImage, 4) << "the pin's own number is 1";
    harness->frames(10);
    EXPECT_EQ(Pin().position, (engVector{0, 0}));
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhasePlay);
    // Hole 2 is still no one's accepted number (no pin or sign has it): a second check finds it new
    // again.
    Tap({0, 0});
    Tap(kOtherHole);
    Tap(kCheck);
    EXPECT_EQ(CountSound(*harness, "f_win"), 2);
    harness->frames(12);
    EXPECT_EQ(Pin().position, (engVector{0, 0}));

    // A hole numbered 0 sets no bit: the check finds nothing new, plays the lose sound and sends the
    // pin home.
    TWordsDesc description = f::PinsDescription();
    description.Sprites_Desc_States[1].need_state = 0;
    description.Sprites_Desc_States[4].paint = 2;
    ASSERT_TRUE(Make(kPinsType, description));
    Tap({0, 0});
    Tap(kOtherHole);
    Tap(kCheck);
    EXPECT_EQ(CountSound(*harness, "f_lose"), 1);
    EXPECT_EQ(CountSound(*harness, "f_win"), 0);
    harness->frames(2);
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhaseReturnAll);
    harness->frames(10);
    EXPECT_EQ(Pin().position, (engVector{0, 0}));
    EXPECT_FALSE(Completed());
}

TEST_F(PinsTest, APickClearsThePinsOwnBitAndTwoPinsInOneHoleCountOnce) {
    TWordsDesc description = f::PinsDescription();
    TSpriteStates second = description.Sprites_Desc_States[4];
    second.id = 2;
    second.position = {40, 0};
    second.need_state = 2;
    description.Sprites_Desc_States.push_back(second);
    ASSERT_TRUE(Make(kPinsType, description));
    Tap({0, 0});
    Tap(kHole);
    ASSERT_TRUE(game->m_vFilled[0]);
    // The second pin (number 2) picked: bit 2 cleared, bit 1 of the hole it goes to untouched.
    game->m_vFilled[1] = true;
    Tap({40, 0});
    EXPECT_FALSE(game->m_vFilled[1]);
    EXPECT_TRUE(game->m_vFilled[0]);
    Tap(kHole);
    EXPECT_EQ(Sprite(5).position, (engVector{16, 76}));
    EXPECT_TRUE(game->m_vFilled[0]);
    EXPECT_FALSE(game->m_vFilled[1]) << "one hole, one bit";
    // The top pin picked off the hole clears its own bit 2, not the hole's bit 1.
    game->m_vFilled[1] = true;
    Tap({16, 76});
    ASSERT_EQ(game->m_pDragObj, &Sprite(5));
    EXPECT_FALSE(game->m_vFilled[1]);
    EXPECT_TRUE(game->m_vFilled[0]);
}

TEST_F(PinsTest, NumbersOutsideTheHolesTouchNoBitAndNoMoviePlace) {
    struct Case {
        const char* what;
        int pinNumber, holeNumber, height;
        bool solves;  // hole 1 filled: the sign's bit
    };
    for (const Case& c : {Case{"pin and hole 0", 0, 0, 2, false}, Case{"pin 3 of 2 holes", 3, 1, 2, true},
                          Case{"hole 3 of 2", 1, 3, 2, false}, Case{"a hole number below 0", 1, -4, 2, false},
                          Case{"no holes", 1, 1, 0, false}}) {
        TWordsDesc description = f::PinsDescription();
        description.height = c.height;
        description.Sprites_Desc_States[4].need_state = c.pinNumber;
        description.Sprites_Desc_States[0].need_state = c.holeNumber;
        ASSERT_TRUE(Make(kPinsType, description)) << c.what;
        Tap({0, 0});
        Tap(kHole);
        EXPECT_EQ(Pin().position, (engVector{16, 76})) << c.what;
        EXPECT_EQ(game->m_vFilled.size(), static_cast<size_t>(c.height)) << c.what;
        Tap(kCheck);
        for (int i = 0; i < 30 && !Closed() && !game->completeFlag; ++i) harness->frame();
        ASSERT_FALSE(Closed()) << c.what;
        EXPECT_EQ(game->completeFlag, c.solves) << c.what;
        EXPECT_NE(Pin().m_nImage, 4) << c.what << ": the pin is not accepted";
        EXPECT_EQ(CountSound(*harness, c.solves ? "f_win" : "f_lose"), 1) << c.what;
    }
}

TEST_F(PinsTest, TheCarriedPinIsDrawnOverTheHolesAndPinsAndTheStateIsEmpty) {
    TWordsDesc description = f::PinsDescription();
    description.Sprites_Desc_States[4].States = {f::kTwo, f::kTwo, f::kTwo, f::kTwo, f::kHome};
    ASSERT_TRUE(Make(kPinsType, description));
    harness->frame();
    EXPECT_TRUE(DrawnAt(Pin(), 0, {0, 0}));
    EXPECT_TRUE(DrawnAt(Hole(), 0, kHole));
    Tap({0, 0});
    harness->move(f::kOriginX + 60, f::kOriginY + 60);
    const std::vector<RecordedDraw> draws = harness->lastFrameDraws();
    const auto pinTexture = Pin().m_vImages[TSpriteStates::kStatesList][0]->GetTexture();
    const auto holeTexture = OtherHole().m_vImages[TSpriteStates::kStatesList][0]->GetTexture();
    int pinAt = -1, holeAt = -1;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].call.handle == pinTexture) pinAt = static_cast<int>(i);
        if (draws[i].call.handle == holeTexture && holeAt < 0) holeAt = static_cast<int>(i);
    }
    EXPECT_TRUE(DrawnAt(Pin(), 0, {60, 60}));
    ASSERT_GE(holeAt, 0);
    EXPECT_GT(pinAt, holeAt) << "the carried pin over the hole it is held above";
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    Tap(kHole);
    game->Reset();
    EXPECT_EQ(Pin().position, (engVector{0, 0}));
    EXPECT_FALSE(game->m_vFilled[0]);
    EXPECT_EQ(game->m_nPhase, CVooDooDoll::kPhasePlay);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
