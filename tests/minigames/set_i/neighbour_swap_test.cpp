// The neighbour swap puzzle (134) on the harness: a swap at a known time that wins through the
// delay, and a wrong one that does not; the refusals (the same piece, the reach, the code, an empty
// code, "step" 0); the turns of a swap and of a button at a known time, with "angles" 1 and
// "pause_time" 0 (the pieces listed with a turned one at "pause_time" as it is), a whole turn down,
// a piece listed with itself; the selection kept by a skip; a reset that leaves the win delay;
// pairs swapped along; the hard mode's last slot; counters and the progress sound; the paint
// button; the 300 ms gate; Skip; the state, its golden text and its restore; reset; and the looks:
// pages, images beyond the list, toggles, matrix mode and the drawing of a paged piece.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_i/NeighbourSwap.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetISwapFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using NeighbourLayout = set_i_fixture::neighbour_swap::Layout;
constexpr int kNeighbourType = 134;
const engVector kNeighbourOne{0, 0}, kNeighbourTwo{60, 0}, kNeighbourThree{120, 0}, kNeighbourButton{0, 200};
constexpr float kNeighbourQuarter = 1.5707964f;

class NeighbourSwapTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CSwapObject_4* Make(const TWordsDesc& description, int frames = 50,
                        const std::map<std::string, float>& movies = {}) {
        MiniGameFixture fixture = set_i_fixture::neighbour_swap::FixtureOf(description);
        for (const auto& [name, seconds] : movies) fixture.movies[name] = seconds;
        return play.Make(kNeighbourType, fixture, frames);
    }
    CSwapObject_4* Make(const NeighbourLayout& layout = {}, int frames = 50) {
        return Make(set_i_fixture::neighbour_swap::Description(layout), frames);
    }
    static TWordsDesc Described(const NeighbourLayout& layout = {}) {
        return set_i_fixture::neighbour_swap::Description(layout);
    }
    // A release of the left button over the field point, on the game alone.
    void Release(const engVector& at) { play.StepWithButton(at, false); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    void Settle() {
        for (int i = 0; i < 1200 && play.game->m_nGameState != CSwapObject_4::kIdle &&
                        play.game->m_nGameState != CSwapObject_4::kSolved;
             ++i)
            Step();
    }
    // The fake sounds play until stopped.
    static void StopSound(const std::string& name) {
        if (ISoundService* sounds = GetMediaServices().sound) sounds->StopName(name);
    }
    set_i_test::SetIGame<CSwapObject_4> play;
};

TEST_F(NeighbourSwapTest, TwoNeighboursGlideToEachOthersPlacesAndTheSolvedPuzzleCompletesAfterItsDelay) {
    TWordsDesc description = Described();
    description.prompt_time_max_limit = 0.5f;
    ASSERT_TRUE(Make(description));
    Release(kNeighbourOne);
    EXPECT_EQ(play.game->m_pSwapObject1, &play.Sprite(0));
    EXPECT_EQ(play.Sprite(0).m_nImage, CSwapObject_4::kImageSelected);
    StopSound("nswap_progress");
    const int progressBefore = CountSound(*play.harness, "nswap_progress");
    Release(kNeighbourTwo);
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_4::kSwapping);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
    EXPECT_EQ(CountSound(*play.harness, "nswap_move"), 2);
    // Speed 3: 999 units a second; one frame later piece 1 stands 16.65 along, piece 2 as far back.
    Step();
    EXPECT_NEAR(play.Sprite(0).position.x, 999.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(play.Sprite(1).position.x, 60.0f - 999.0f / 60.0f, 1e-3f);
    Settle();
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_4::kSolved);
    EXPECT_EQ(play.Sprite(0).position, kNeighbourTwo);
    EXPECT_EQ(play.Sprite(1).position, kNeighbourOne);
    EXPECT_EQ(play.Sprite(0).m_nImage, CSwapObject_4::kImageHome);
    EXPECT_EQ(CountSound(*play.harness, "nswap_progress"), progressBefore + 1) << "three placed where one was";
    // The delay of half a second runs out before the flag: 29 frames are not enough, 31 are.
    Step(29);
    EXPECT_FALSE(play.game->GetIsComplete());
    Step(2);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "nswap_win"), 1);
    Step(40);
    EXPECT_EQ(CountSound(*play.harness, "nswap_win"), 1) << "the win sound plays once";

    // The fixture's solving clicks on the harness; a wrong swap (2 with 3) does not win.
    ASSERT_TRUE(Make());
    for (const engVector& at : {kNeighbourTwo, kNeighbourThree}) play.ClickOn(at);
    play.harness->frames(60);
    EXPECT_EQ(play.Sprite(1).position, kNeighbourThree);
    EXPECT_FALSE(play.Completed());
    ASSERT_TRUE(Make());
    for (const engVector& at : {kNeighbourOne, kNeighbourTwo}) play.ClickOn(at);
    for (int i = 0; i < 60 && !play.Completed(); ++i) play.harness->frame();
    EXPECT_TRUE(play.Completed());
}

TEST_F(NeighbourSwapTest, PiecesSwapOnlyWithinTheReachAndWithACodeCharacterAtTheSamePlace) {
    struct Case {
        const char* what;
        std::string first, second;  // "neighbors"
        float step;
        bool samePiece, swaps;
    };
    const Case cases[] = {
        {"shared code, 60 apart, step 100", "a", "a", 100, false, true},
        {"exactly the reach", "a", "a", 60, false, true},
        {"one short of the reach", "a", "a", 59.9f, false, false},
        {"step 0 reads as 1", "a", "a", 0, false, false},
        {"the same character at the second place", "xb", "yb", 100, false, true},
        {"shared characters at other places only", "ab", "ba", 100, false, false},
        {"the second text shorter than the match", "xb", "y", 100, false, false},
        {"an empty code on the first piece", "", "a", 100, false, false},
        {"the same piece twice", "a", "a", 100, true, false},
    };
    for (const Case& c : cases) {
        NeighbourLayout layout;
        layout.step = c.step;
        layout.records[0].neighbors = c.first;
        layout.records[1].neighbors = c.second;
        ASSERT_TRUE(Make(layout)) << c.what;
        if (c.step == 0) EXPECT_EQ(play.game->words.step, 1.0f);
        Release(kNeighbourOne);
        Release(c.samePiece ? kNeighbourOne : kNeighbourTwo);
        EXPECT_EQ(play.game->m_nGameState, c.swaps ? CSwapObject_4::kSwapping : CSwapObject_4::kIdle) << c.what;
        EXPECT_EQ(play.game->m_pSwapObject1, nullptr) << c.what;
        EXPECT_EQ(play.game->m_pSwapObject2, nullptr) << c.what;
        if (!c.swaps) {
            EXPECT_EQ(play.Sprite(0).m_nImage, CSwapObject_4::kImageNormal) << c.what;
            EXPECT_EQ(play.Sprite(0).position, kNeighbourOne) << c.what;
        }
    }
    // A refused pair at home goes back to image 4: pieces 3 (home) and 1, 120 apart.
    ASSERT_TRUE(Make());
    Release(kNeighbourThree);
    Release(kNeighbourOne);
    EXPECT_EQ(play.Sprite(2).m_nImage, CSwapObject_4::kImageHome);
    EXPECT_EQ(play.Sprite(0).m_nImage, CSwapObject_4::kImageNormal);
}

TEST_F(NeighbourSwapTest, ASwapTurnsByAnglesAfterItsGlideAtPauseTimeAndPauseTimeZeroReadsAsOne) {
    struct Case {
        const char* what;
        int angles;
        float pauseTime;
        float turnSpeed;  // radians a second
    };
    const Case cases[] = {
        {"90 degrees at pause_time 0 (read as 1 a second)", 90, 0, 1},
        {"90 degrees at pause_time 2", 90, 2, 2},
        {"angles 1 reads as 0: no turn", 1, 0, 0},
    };
    for (const Case& c : cases) {
        NeighbourLayout layout;
        layout.records[0].angles = c.angles;
        TWordsDesc description = Described(layout);
        description.pause_time = c.pauseTime;
        ASSERT_TRUE(Make(description)) << c.what;
        Release(kNeighbourOne);
        Release(kNeighbourTwo);
        // The glide of 60 at 1000 a second ends in the fourth frame, whose turning pass takes the
        // first step of the turn; 30 frames later it has turned 31 steps.
        Step(3);
        EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f) << "no turn before the glide ends: " << c.what;
        Step(1);
        ASSERT_EQ(play.Sprite(0).position, kNeighbourTwo) << c.what;
        Step(30);
        EXPECT_NEAR(play.Sprite(0).m_fAngle, c.turnSpeed * 31.0f / 60.0f, 1e-3f) << c.what;
        Settle();
        EXPECT_EQ(play.game->m_nGameState, c.angles == 90 ? CSwapObject_4::kIdle : CSwapObject_4::kSolved) << c.what;
        EXPECT_NEAR(play.Sprite(0).m_fAngle, c.angles == 90 ? kNeighbourQuarter : 0.0f, 1e-4f) << c.what;
        EXPECT_TRUE(play.game->m_lstMoving.empty()) << c.what;
    }
    // "pause_time" below 0 has no speed: the turn ends at once, with one log line.
    NeighbourLayout layout;
    layout.records[0].angles = 90;
    TWordsDesc description = Described(layout);
    description.pause_time = -1;
    ASSERT_TRUE(Make(description));
    Release(kNeighbourOne);
    Release(kNeighbourTwo);
    Step(5);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, kNeighbourQuarter, 1e-4f);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "a piece's turn"), 1);
}

TEST_F(NeighbourSwapTest, TheButtonTurnsTheSelectedPieceAndThePiecesListedWithIt) {
    TWordsDesc description = Described();
    description.Sprites_Desc_States[0].need_states = "3";
    ASSERT_TRUE(Make(description));
    Release(kNeighbourButton);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle) << "without a selected piece the button does nothing";
    Release(kNeighbourOne);
    Release(kNeighbourButton);
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_4::kTurning);
    EXPECT_EQ(CountSound(*play.harness, "nswap_turn"), 1);
    Step(30);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 0.5f, 1e-3f) << "pause_time 0 turns the piece at 1 a second";
    // The listed piece takes "pause_time" as it is: at 0 it stands, and nothing waits for it.
    EXPECT_NEAR(play.Sprite(2).m_fAngle, 0.0f, 1e-4f);
    EXPECT_NEAR(play.Sprite(2).m_fTargetAngle, kNeighbourQuarter, 1e-4f);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, kNeighbourQuarter, 1e-4f);
    EXPECT_NEAR(play.Sprite(2).m_fAngle, 0.0f, 1e-4f);
    EXPECT_EQ(play.game->m_pSwapObject1, &play.Sprite(0)) << "a piece not at home stays selected";
    EXPECT_EQ(play.Sprite(0).m_nImage, CSwapObject_4::kImageSelected);

    // At "pause_time" 2 the listed piece turns at 2 a second beside the piece.
    description.pause_time = 2;
    ASSERT_TRUE(Make(description));
    Release(kNeighbourOne);
    Release(kNeighbourButton);
    Step(15);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 0.5f, 1e-3f);
    EXPECT_NEAR(play.Sprite(2).m_fAngle, 0.5f, 1e-3f);
    Settle();
    EXPECT_NEAR(play.Sprite(2).m_fAngle, kNeighbourQuarter, 1e-4f);
    EXPECT_EQ(play.Sprite(2).m_nImage, CSwapObject_4::kImageNormal) << "piece 3 was turned off its goal";

    // Four quarter turns bring the angle back into [0, 2 pi): the last ends at 0, not 2 pi.
    ASSERT_TRUE(Make(Described()));
    Release(kNeighbourOne);
    for (int turn = 0; turn < 4; ++turn) {
        Release(kNeighbourButton);
        Settle();
    }
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 0.0f, 1e-4f);
}

TEST_F(NeighbourSwapTest, AWholeTurnDownEndsAndAPieceListedWithItselfTurnsTwice) {
    // A button of a whole circle down glides at 1 a second (the angle approach would bring the angle
    // back by a turn in every step and never end the turn); the ended angle is wrapped into [0, 2 pi).
    NeighbourLayout layout;
    layout.records[3].angles = -360;
    ASSERT_TRUE(Make(layout));
    Release(kNeighbourOne);
    Release(kNeighbourButton);
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_4::kTurning);
    Step(30);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, -0.5f, 1e-4f);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 0.0f, 1e-4f);

    // A button of 2 degrees at 1 a second: two steps leave less than a hundredth, and the angle
    // approach ends the turn in the second frame.
    layout.records[3].angles = 2;
    ASSERT_TRUE(Make(layout));
    Release(kNeighbourOne);
    Release(kNeighbourButton);
    Step(2);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 2 * kNeighbourQuarter / 90, 1e-6f);

    // A piece listed in its own "need_states" takes the listed turn too: two steps a frame.
    TWordsDesc description = Described();
    description.Sprites_Desc_States[0].need_states = "1";
    description.pause_time = 1;
    ASSERT_TRUE(Make(description));
    Release(kNeighbourOne);
    Release(kNeighbourButton);
    Step(30);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 1.0f, 1e-3f);
}

TEST_F(NeighbourSwapTest, AResetLeavesTheWinDelayWhereItStood) {
    TWordsDesc description = Described();
    description.prompt_time_max_limit = 0.5f;
    ASSERT_TRUE(Make(description));
    for (const engVector& at : {kNeighbourOne, kNeighbourTwo}) Release(at);
    Settle();
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_4::kSolved);
    Step(15);  // a quarter of a second of the delay
    play.game->Reset();
    for (const engVector& at : {kNeighbourOne, kNeighbourTwo}) Release(at);
    Settle();
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_4::kSolved);
    // The quarter second left runs out: 18 frames complete the game, not the 31 of a whole delay.
    Step(18);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(NeighbourSwapTest, PairsOfTheFirstPieceSwapAlongAndThoseOfTheSecondOnlyWhileFewerThanFourMove) {
    struct Case {
        const char* what;
        std::vector<engVector> firstPairs, secondPairs;
        bool fourAndFiveSwapped, sixAndSevenSwapped;
    };
    const Case cases[] = {
        {"the first piece's pair swaps along", {{4, 5}}, {}, true, false},
        {"the second's pair while two move", {}, {{6, 7}}, false, true},
        {"the second's pair not once four move", {{4, 5}}, {{6, 7}}, true, false},
        {"a pair naming a chosen piece is passed over", {{1, 4}}, {}, false, false},
        {"a pair of a missing piece is passed over", {{4, 55}}, {}, false, false},
    };
    for (const Case& c : cases) {
        NeighbourLayout layout;
        layout.records.push_back({4, {0, 100}, {}});
        layout.records.push_back({5, {60, 100}, {}});
        layout.records.push_back({6, {0, 300}, {}});
        layout.records.push_back({7, {60, 300}, {}});
        layout.records[0].points = c.firstPairs;
        layout.records[1].points = c.secondPairs;
        ASSERT_TRUE(Make(layout)) << c.what;
        Release(kNeighbourOne);
        Release(kNeighbourTwo);
        Settle();
        EXPECT_EQ(play.Sprite(4).position == (engVector{60, 100}), c.fourAndFiveSwapped) << c.what;
        EXPECT_EQ(play.Sprite(6).position == (engVector{60, 300}), c.sixAndSevenSwapped) << c.what;
        EXPECT_EQ(play.Sprite(0).position, kNeighbourTwo) << c.what;
    }
}

TEST_F(NeighbourSwapTest, HardModeSendsTheClickedPieceToTheLastSlotAndLeavesTheOthersInOrder) {
    for (const int height : {3, 10000000}) {
        TWordsDesc description = Described();
        description.bonus_matrix = "hard";
        description.height = height;
        ASSERT_TRUE(Make(description)) << height;
        Release(kNeighbourOne);
        EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle) << height;
        EXPECT_EQ(play.Sprite(0).position, kNeighbourThree) << "the clicked piece goes last: " << height;
        EXPECT_EQ(play.Sprite(1).position, kNeighbourOne) << height;
        EXPECT_EQ(play.Sprite(2).position, kNeighbourTwo) << height;
        EXPECT_EQ(play.Sprite(0).id, 3) << height;
        EXPECT_EQ(play.Sprite(1).id, 1) << height;
        EXPECT_EQ(play.Sprite(2).id, 2) << height;
        EXPECT_EQ(play.Sprite(3).position, kNeighbourButton) << "the button's slot 777 lies past the walk";
    }
    // A click on the piece in slot "height" changes nothing.
    TWordsDesc description = Described();
    description.bonus_matrix = "hard";
    description.height = 3;
    ASSERT_TRUE(Make(description));
    Release(kNeighbourThree);
    EXPECT_EQ(play.Sprite(2).position, kNeighbourThree);
    EXPECT_EQ(play.Sprite(0).position, kNeighbourOne);
    EXPECT_EQ(play.Sprite(1).position, kNeighbourTwo);
    // Without "hard" (or with "height" 0) the click selects as usual.
    description.height = 0;
    ASSERT_TRUE(Make(description));
    Release(kNeighbourOne);
    EXPECT_EQ(play.game->m_pSwapObject1, &play.Sprite(0));
}

TEST_F(NeighbourSwapTest, HardModeMoviesHideThePieceUntilItHasLeftAndArrived) {
    TWordsDesc description = Described();
    description.bonus_matrix = "hard";
    description.height = 3;
    description.Sprites_Desc_States[0].Animations = {"nswap_leave", "nswap_arrive"};
    ASSERT_TRUE(Make(description, 50, {{"nswap_leave", 0.25f}, {"nswap_arrive", 0.25f}}));
    Release(kNeighbourOne);
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_4::kShifting);
    EXPECT_FALSE(play.Sprite(0).visible);
    Step(10);
    EXPECT_EQ(play.Sprite(0).position, kNeighbourOne) << "still leaving";
    Step(10);
    EXPECT_EQ(play.Sprite(0).position, kNeighbourThree) << "left: shifted, arriving";
    EXPECT_FALSE(play.Sprite(0).visible);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kShifting);
    Step(20);
    EXPECT_TRUE(play.Sprite(0).visible);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    EXPECT_TRUE(play.game->m_mapAnimMovies.empty());
}

TEST_F(NeighbourSwapTest, CountersAndTheProgressSoundFollowWhatTheSwapChanged) {
    NeighbourLayout layout;
    layout.records.push_back({505, {0, 300}, {}, "", 1, {}, {}});
    layout.records.push_back({505, {60, 300}, {}, "", 1, {}, {1}});
    ASSERT_TRUE(Make(layout));
    // Pieces 2 and 3 swap: none is placed; the empty counter is satisfied, the one watching 1 is not.
    StopSound("nswap_progress");
    const int start = CountSound(*play.harness, "nswap_progress");
    Release(kNeighbourTwo);
    Release(kNeighbourThree);
    Settle();
    EXPECT_EQ(play.Sprite(4).m_nImage, CSwapObject_4::kImageSelected) << "an empty counter is satisfied";
    EXPECT_EQ(play.Sprite(5).m_nImage, CSwapObject_4::kImageNormal);
    EXPECT_EQ(CountSound(*play.harness, "nswap_progress"), start + 1) << "one counter satisfied where none was";
    StopSound("nswap_progress");
    // They swap back: piece 3 is home again, but the count is of the counters, still one: no sound.
    Release(kNeighbourThree);
    Release(kNeighbourTwo);
    Settle();
    EXPECT_EQ(play.Sprite(2).position, kNeighbourThree);
    EXPECT_EQ(CountSound(*play.harness, "nswap_progress"), start + 1);

    // Without counters the count is of the placed pieces: it falls (no sound), then rises.
    ASSERT_TRUE(Make());
    StopSound("nswap_progress");
    const int before = CountSound(*play.harness, "nswap_progress");
    Release(kNeighbourTwo);
    Release(kNeighbourThree);
    Settle();
    EXPECT_EQ(CountSound(*play.harness, "nswap_progress"), before) << "one placed, now none";
    Release(kNeighbourTwo);
    Release(kNeighbourThree);
    Settle();
    EXPECT_EQ(CountSound(*play.harness, "nswap_progress"), before + 1) << "none placed, now one";
}

TEST_F(NeighbourSwapTest, ThePaintButtonPaintsOnlyWithBackTranslate4AndLeastZeroPaintsOnePiece) {
    struct Case {
        const char* what;
        std::string enable;  // "back_translate_4"
        engVector range;     // "need_position2"
        int painted;
    };
    const Case cases[] = {
        {"without back_translate_4 the button only sounds", "", {0, 0}, 0},
        {"0 to 0 paints one piece", "on", {0, 0}, 1},
        {"more than there are paints them all", "on", {5, 9}, 3},
    };
    const engVector button{200, 200};
    for (const Case& c : cases) {
        NeighbourLayout layout;
        layout.records.push_back({999, button, {}, ""});
        TWordsDesc description = Described(layout);
        description.back_translate_4 = c.enable;
        description.Sprites_Desc_States[4].need_position2 = c.range;
        for (TSpriteStates& sprite : description.Sprites_Desc_States)
            sprite.States_Over = {"nswap_paint", "nswap_paint"};
        ASSERT_TRUE(Make(description)) << c.what;
        const int presses = CountSound(*play.harness, "nswap_press");
        Release(button);
        EXPECT_EQ(CountSound(*play.harness, "nswap_press"), presses + 1) << c.what;
        EXPECT_EQ(play.Sprite(4).paint, 1) << c.what;
        int painted = 0;
        for (size_t i = 0; i < 3; ++i)
            if (play.Sprite(i).paint == 1) {
                ++painted;
                EXPECT_EQ(play.Sprite(i).States.front(), "nswap_paint") << "its two lists exchanged: " << c.what;
            }
        EXPECT_EQ(painted, c.painted) << c.what;
        // The second press clears them.
        Release(button);
        EXPECT_EQ(play.Sprite(4).paint, 0) << c.what;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(play.Sprite(i).paint, 0) << c.what;
            EXPECT_EQ(play.Sprite(i).States.front(), "nswap_plain") << c.what;
        }
    }
}

TEST_F(NeighbourSwapTest, InputWaitsMoreThan300MillisecondsAndStopsUnderADialog) {
    for (const uint32_t since : {300u, 301u}) {
        ASSERT_TRUE(Make(Described(), 0));
        play.game->gateStart = play.harness->milliseconds() - since;
        Release(kNeighbourOne);
        EXPECT_EQ(play.game->m_pSwapObject1 != nullptr, since > 300) << since << " ms";
        EXPECT_EQ(play.game->m_bInputReady, since > 300) << since << " ms";
    }
    ASSERT_TRUE(Make());
    play.harness->showModal();
    Release(kNeighbourOne);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
    play.harness->closeModal();
}

TEST_F(NeighbourSwapTest, ASkipKeepsTheSelectedPieceDrawnOnTopWhileThePiecesGlideHome) {
    ASSERT_TRUE(Make());
    Release(kNeighbourOne);
    ASSERT_EQ(play.game->m_pSwapObject1, &play.Sprite(0));
    EXPECT_FALSE(play.game->Skip());
    Step(2);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kSolving);
    EXPECT_EQ(play.DrawsOf("nswap_selected"), 2) << "in its place in the list and once more on top";
}

TEST_F(NeighbourSwapTest, SkipGlidesThePiecesHomeOnlyWithShowSkip) {
    NeighbourLayout layout;
    layout.showSkip = false;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    Step(60);
    EXPECT_EQ(play.Sprite(0).position, kNeighbourOne) << "nothing moved";
    EXPECT_FALSE(play.game->GetIsComplete());

    ASSERT_TRUE(Make());
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kSolving);
    // Speed 3: 999 a second; after 2 frames piece 1 stands 33.3 along its way.
    Step(2);
    EXPECT_NEAR(play.Sprite(0).position.x, 2 * 999.0f / 60.0f, 1e-2f);
    int frames = 2;
    for (; frames < 600 && !play.game->GetIsComplete(); ++frames) Step();
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_LT(frames, 20);
    EXPECT_EQ(play.Sprite(0).position, kNeighbourTwo);
    EXPECT_EQ(play.Sprite(1).position, kNeighbourOne);
    EXPECT_EQ(CountSound(*play.harness, "nswap_win"), 1);
}

TEST_F(NeighbourSwapTest, TheStateIsEachPositionThenAngleAndPageAndARestoredSolutionEntersTheSolvedState) {
    // The golden text: a piece at (100, 100), angle 0, page 0.
    NeighbourLayout one;
    one.records = {{1, {100, 100}, {0, 0}}};
    ASSERT_TRUE(Make(one));
    std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{100, 100}, {0, 0}}));

    // A save during a swap (under an open dialog) ends it first.
    ASSERT_TRUE(Make());
    Release(kNeighbourTwo);
    Release(kNeighbourThree);
    Step();
    play.harness->showModal();
    text = play.game->SaveState();
    play.harness->closeModal();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{0, 0}, {0, 0}, {120, 0}, {0, 0}, {60, 0}, {0, 0},
                                                            {0, 200}, {0, 0}}));
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    EXPECT_TRUE(play.game->m_lstMoving.empty());

    // Restored in a fresh game the arrangement is the start of a reset, and saves the same.
    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(play.Sprite(1).position, kNeighbourThree);
    EXPECT_EQ(play.game->SaveState(), text);
    Release(kNeighbourOne);
    Release(kNeighbourTwo);
    Settle();
    play.game->Reset();
    EXPECT_EQ(play.Sprite(1).position, kNeighbourThree) << "reset returns to the loaded arrangement";
    EXPECT_EQ(play.Sprite(2).position, kNeighbourTwo);

    // A solved arrangement restored enters the solved state and completes; a text that does not parse
    // changes nothing; a short one restores the leading sprites.
    ASSERT_TRUE(Make());
    const std::string solved =
        set_i_test::VectorsText({{60, 0}, {0, 0}, {0, 0}, {0, 0}, {120, 0}, {0, 0}, {0, 200}, {0, 0}});
    ASSERT_TRUE(play.game->LoadState(solved.c_str()));
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kSolved);
    Step(2);
    EXPECT_TRUE(play.game->GetIsComplete());
    ASSERT_TRUE(Make());
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng_vec_array"));
    EXPECT_FALSE(play.game->LoadState(nullptr));
    EXPECT_EQ(play.Sprite(0).position, kNeighbourOne);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    ASSERT_TRUE(play.game->LoadState(set_i_test::VectorsText({{5, 5}, {0, 0}, {7, 7}}).c_str()));
    EXPECT_EQ(play.Sprite(0).position, (engVector{5, 5}));
    EXPECT_EQ(play.Sprite(1).position, (engVector{7, 7}));
    EXPECT_EQ(play.Sprite(2).position, kNeighbourThree);
}

TEST_F(NeighbourSwapTest, ResetPutsEveryPieceBackUnselectedAndUnturned) {
    NeighbourLayout layout;
    layout.records[0].angles = 90;
    ASSERT_TRUE(Make(layout));
    Release(kNeighbourOne);
    Release(kNeighbourTwo);
    Step(10);
    play.game->Reset();
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_4::kIdle);
    EXPECT_TRUE(play.game->m_lstMoving.empty());
    EXPECT_EQ(play.Sprite(0).position, kNeighbourOne);
    EXPECT_EQ(play.Sprite(1).position, kNeighbourTwo);
    EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f);
    EXPECT_EQ(play.Sprite(0).m_nImage, CSwapObject_4::kImageNormal);
    EXPECT_EQ(play.Sprite(2).m_nImage, CSwapObject_4::kImageHome);
    Step(30);
    EXPECT_EQ(play.Sprite(0).position, kNeighbourOne) << "the cut swap does not go on";
}

std::vector<std::string> NeighbourPageNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("nswap_p" + std::to_string(i));
    return names;
}

TEST_F(NeighbourSwapTest, PagesCopyWholeSixesInsideEachListAndNeverPageACounter) {
    NeighbourLayout layout;
    layout.records.push_back({505, {0, 300}, {}, ""});
    TWordsDesc description = Described(layout);
    description.Sprites_Desc_States[0].States = NeighbourPageNames(12);
    description.Sprites_Desc_States[0].States_Over = NeighbourPageNames(8);
    description.Sprites_Desc_States[4].States = NeighbourPageNames(12);
    ASSERT_TRUE(Make(description));
    const auto picture = [this](int i) { return play.game->GetResourceSprite("nswap_p" + std::to_string(i)); };
    TSpriteStates& piece = play.Sprite(0);
    const std::vector<Sprite*> states = piece.m_vImages[TSpriteStates::kStatesList];
    const std::vector<Sprite*> over = piece.m_vImages[TSpriteStates::kOverList];
    play.game->SetImagePage(piece, 0);
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kStatesList], states) << "page 0 leaves the first six as they are";
    play.game->SetImagePage(piece, 1);
    EXPECT_EQ(piece.sequence, 1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(piece.m_vImages[TSpriteStates::kStatesList][k], picture(6 + k)) << k;
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kOverList][1], picture(7)) << "over images 6 and 7 exist";
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kOverList][2], over[2]) << "nothing copied past the list's end";
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kOverList].size(), 8u);
    const std::vector<Sprite*> paged = piece.m_vImages[TSpriteStates::kStatesList];
    play.game->SetImagePage(piece, 2);
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kStatesList], paged) << "page 2 lies past 12 images";
    EXPECT_EQ(piece.sequence, 2);
    TSpriteStates& counter = play.Sprite(4);
    const std::vector<Sprite*> counted = counter.m_vImages[TSpriteStates::kStatesList];
    play.game->SetImagePage(counter, 1);
    EXPECT_EQ(counter.m_vImages[TSpriteStates::kStatesList], counted);
    EXPECT_EQ(counter.sequence, 0);

    // An image index beyond "States" changes no picture but is recorded; one inside sets both lists.
    Sprite* const shown = piece.m_vImages[TSpriteStates::kStatesList][0];
    play.game->SetSpriteImage(&piece, 20);
    EXPECT_EQ(piece.m_nImage, 20);
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kStatesList][0], shown);
    play.game->SetSpriteImage(&piece, 7);
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kStatesList][0], picture(7));
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kOverList][0], picture(7));
}

TEST_F(NeighbourSwapTest, APagedPieceIsDrawnWithItsPagesImageAndFadesTowardTheSwapsMiddle) {
    TWordsDesc description = Described();
    description.back_counter_check_spt1 = "on";
    description.Sprites_Desc_States[0].States = NeighbourPageNames(12);
    description.Sprites_Desc_States[0].sequence = 1;
    ASSERT_TRUE(Make(description));
    EXPECT_EQ(play.Sprite(0).sequence, 1);
    // Image 1 of page 1 is drawn as entry 1 + 6 + 1 of the paged list: the name of place 8.
    EXPECT_EQ(play.DrawsOf("nswap_p8"), 1);
    EXPECT_EQ(play.AlphasOf("nswap_p8"), std::vector<uint32_t>({255}));
    Release(kNeighbourOne);
    Release(kNeighbourTwo);
    // One frame in, piece 1 stands 13.35 short of the middle (30 away at the start): alpha 113.
    Step();
    EXPECT_NEAR(play.Sprite(0).drawAlpha, (30.0f - 999.0f / 60.0f) / 30.0f * 255.0f, 0.05f);
    EXPECT_EQ(play.Sprite(0).sequence, 0) << "the pages are exchanged at the swap's start";
    Settle();
    EXPECT_EQ(play.Sprite(1).sequence, 1);
    EXPECT_EQ(play.Sprite(0).drawAlpha, 255.0f) << "back to full at the far end";
}

TEST_F(NeighbourSwapTest, AToggleWithoutPointsExchangesEveryLookAndOnlyTheNewPaintKeepsAMovie) {
    NeighbourLayout layout;
    const engVector toggleAt{200, 200};
    layout.records.push_back({888, toggleAt, {}, ""});
    TWordsDesc description = Described(layout);
    for (TSpriteStates& sprite : description.Sprites_Desc_States) sprite.States_Over = {"nswap_paint", "nswap_paint"};
    TSpriteStates& toggle = description.Sprites_Desc_States[4];
    toggle.first_state = 0;
    toggle.need_state = 1;
    description.Sprites_Desc_States[0].paint = 1;
    description.Sprites_Desc_States[0].movie = "nswap_glow";
    description.Sprites_Desc_States[1].movie = "nswap_glow";
    ASSERT_TRUE(Make(description, 50, {{"nswap_glow", 5.0f}}));
    // At the start the toggle's paint (0) is shown: the sprites of paint 0 wear their other looks.
    EXPECT_EQ(play.Sprite(0).States.front(), "nswap_plain");
    EXPECT_EQ(play.Sprite(1).States.front(), "nswap_paint");
    EXPECT_EQ(play.Sprite(1).m_pMovie != nullptr, true);
    Release(toggleAt);
    EXPECT_EQ(play.Sprite(4).paint, 1);
    EXPECT_EQ(play.Sprite(0).States.front(), "nswap_paint");
    EXPECT_NE(play.Sprite(0).m_pMovie, nullptr) << "paint 1 keeps a movie";
    EXPECT_EQ(play.Sprite(1).States.front(), "nswap_plain");
    EXPECT_EQ(play.Sprite(1).m_pMovie, nullptr) << "the other paints lose theirs";
    Release(toggleAt);
    EXPECT_EQ(play.Sprite(4).paint, 0);
    EXPECT_EQ(play.Sprite(0).m_pMovie, nullptr);
    EXPECT_NE(play.Sprite(1).m_pMovie, nullptr);
}

TEST_F(NeighbourSwapTest, MatrixModeDrawsOnlySpritesWithBothListsAndAToggleHighlightsThePiecesAtItsPoints) {
    NeighbourLayout layout;
    const engVector toggleAt{200, 200};
    layout.records.push_back({888, toggleAt, {}, ""});
    layout.records.back().points = {{0, 0}};
    TWordsDesc description = Described(layout);
    description.matrix_fill = "on";
    description.Sprites_Desc_States[0].States_Over = {"nswap_lit", "nswap_lit"};
    // The toggle's paint (5) is its own: the start exchanges only its looks.
    description.Sprites_Desc_States[4].paint = 5;
    description.Sprites_Desc_States[4].States = {"nswap_toggle", "nswap_toggle"};
    description.Sprites_Desc_States[4].States_Over = {"nswap_lit_toggle", "nswap_lit_toggle"};
    ASSERT_TRUE(Make(description));
    EXPECT_TRUE(play.Sprite(4).accept_good_state) << "toggles start highlighted in matrix mode";
    EXPECT_EQ(play.DrawsOf("nswap_plain"), 1) << "only piece 1 of the three has over images";
    EXPECT_EQ(play.DrawsOf("nswap_home"), 0);
    EXPECT_EQ(play.DrawsOf("nswap_lit"), 0);
    Release(toggleAt);
    EXPECT_TRUE(play.Sprite(0).accept_good_state) << "the piece at the toggle's point";
    EXPECT_FALSE(play.Sprite(4).accept_good_state) << "the clicked toggle";
    EXPECT_FALSE(play.Sprite(1).accept_good_state);
    play.harness->move(100, 700);
    EXPECT_EQ(play.DrawsOf("nswap_lit"), 1);
    EXPECT_EQ(play.DrawsOf("nswap_plain"), 0);
}

TEST_F(NeighbourSwapTest, AlternativeGoalsAndFreePiecesCountAsPlaced) {
    struct Case {
        const char* what;
        std::vector<std::string> strings;
        std::vector<float> floats;
        std::string freeSwitch;  // "back_translate_5"
        bool solvedAtStart;
    };
    // Piece 1 stands at (0, 0), turned 0; its "need_position" is (60, 0); piece 2 is made free or home.
    const Case cases[] = {
        {"no alternative", {}, {}, "", false},
        {"an alternative at its place", {"0|0"}, {}, "", true},
        {"an alternative 2 away is not", {"2|0"}, {}, "", false},
        {"an alternative with its own angle 0", {"60|0", "0|0"}, {90, 0}, "", true},
        {"an alternative whose angle is not given", {"60|0", "0|0"}, {90}, "", false},
        {"an alternative whose angle differs", {"0|0"}, {90}, "", false},
    };
    for (const Case& c : cases) {
        TWordsDesc description = Described();
        description.Sprites_Desc_States[0].strings = c.strings;
        description.Sprites_Desc_States[0].floats = c.floats;
        description.Sprites_Desc_States[1].need_position = {60, 0};
        description.Sprites_Desc_States[1].strings = {"60|0"};
        ASSERT_TRUE(Make(description)) << c.what;
        EXPECT_EQ(play.game->Evaluate(), c.solvedAtStart) << c.what;
        EXPECT_EQ(play.Sprite(0).m_nImage == CSwapObject_4::kImageHome, c.solvedAtStart) << c.what;
    }
    // With "back_translate_5" a piece wanting (0, 0) is free: it neither counts nor blocks.
    TWordsDesc description = Described();
    description.back_translate_5 = "on";
    description.Sprites_Desc_States[0].need_position = {};
    description.Sprites_Desc_States[1].need_position = {60, 0};
    ASSERT_TRUE(Make(description));
    EXPECT_TRUE(play.game->Evaluate());
    EXPECT_EQ(play.game->m_nLastCount, 2) << "pieces 2 and 3";
}

TEST_F(NeighbourSwapTest, PlacedPiecesCannotBePickedAndAGroupsMovieHoldsTheGameUntilItEnds) {
    NeighbourLayout layout;
    layout.records.push_back({500, {0, 300}, {}, "", 1, {}, {1, 2}});
    TWordsDesc description = Described(layout);
    description.CheckButtonNeed = true;
    ASSERT_TRUE(Make(description));
    Release(kNeighbourThree);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr) << "piece 3 stands home";
    EXPECT_EQ(play.Sprite(4).m_nImage, CSwapObject_4::kImageNormal);
    Release(kNeighbourOne);
    Release(kNeighbourTwo);
    Settle();
    EXPECT_EQ(play.Sprite(4).m_nImage, CSwapObject_4::kImageSelected) << "the group is home";
    EXPECT_EQ(play.Sprite(0).m_nImage, CSwapObject_4::kImageGroupDone);
    EXPECT_EQ(play.Sprite(1).m_nImage, CSwapObject_4::kImageGroupDone);
    EXPECT_EQ(play.Sprite(2).m_nImage, CSwapObject_4::kImageHome) << "piece 3 is in no group";

    // Group mode: the finished group's movie (0.2 s, advanced twice a frame) plays first.
    description = Described(layout);
    description.type_no_demo = true;
    description.Sprites_Desc_States[4].movie = "nswap_group_movie";
    ASSERT_TRUE(Make(description, 50, {{"nswap_group_movie", 0.2f}}));
    Release(kNeighbourOne);
    Release(kNeighbourTwo);
    Settle();
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_4::kSolved);
    EXPECT_TRUE(play.Sprite(4).accept_good_state);
    EXPECT_TRUE(play.Sprite(0).accept_good_state) << "its pieces are locked";
    Step(3);
    EXPECT_FALSE(play.game->GetIsComplete()) << "the movie still plays";
    EXPECT_EQ(play.Sprite(4).m_nImage, CSwapObject_4::kImageSelected);
    Step(6);
    EXPECT_EQ(play.Sprite(4).m_nImage, CSwapObject_4::kImageHome) << "the movie has ended";
    EXPECT_TRUE(play.game->GetIsComplete());
}

}  // namespace
