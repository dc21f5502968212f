// The code lock of moving buttons (79) on the harness: a wrong button after right ones sends the
// pressed buttons back, instant buttons never move and show their wrong picture, the handle's lock
// over the buttons and a drag that misses a guide, the animated skip and the state text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/set_k/GameCombinationLock2.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::CombinationLock2Button;
using set_k_fixture::kCombinationLock2PressFrames;
using set_k_fixture::kLock2Guide1;
using set_k_fixture::kLock2Guide2;
using set_k_fixture::kLock2Handle;
using set_k_fixture::OnScreen;
constexpr int kLock2Type = 79;
// Records 0 to 2 are the buttons, and the handle and its guides follow only when the fixture is
// asked for them. Buttons are numbered from 1 in the code and in Press, so button 3 is Sprite(2).
constexpr int kLock2HandleIndex = 3, kLock2Guide1Index = 4, kLock2Guide2Index = 5;

class CombinationLock2Test : public SetKGameTest<CGameCombinationLock_2> {
protected:
    CGameCombinationLock_2* MakeLock(const set_k_fixture::Edit& edit = {}, bool handle = false) {
        return Make(kLock2Type, set_k_fixture::CombinationLock2Fixture(edit, handle));
    }
    // Waits until the press has run its course, the return after a wrong button included. Tests of
    // what shows right after the press use Click.
    void Press(int button) {
        Click(CombinationLock2Button(button));
        harness->frames(kCombinationLock2PressFrames);
    }
    void DragHandleTo(const engVector& to) {
        // The drag takes screen points while records hold field positions, hence OnScreen on both
        // ends. The 12 moves let the handle pass over what lies between, and the 40 frames give it
        // time to travel back before its position is checked.
        harness->drag(OnScreen(kLock2Handle), OnScreen(to), 12);
        harness->frames(40);
    }
};

TEST_F(CombinationLock2Test, AWrongButtonAfterTwoRightOnesEmptiesTheEntryAndSendsThemBack) {
    // The code is made three long so that a wrong button can follow two right ones: 1, 2, 1 agrees
    // with 1, 2, 3 until the third entry.
    ASSERT_TRUE(MakeLock([](TWordsDesc& d) { d.words = "1|2|3"; }));
    EXPECT_EQ(game->m_vCode, (std::vector<int>{1, 2, 3}));
    Press(1);
    Press(2);
    EXPECT_EQ(game->m_vEntered, (std::vector<int>{1, 2}));
    EXPECT_EQ(Sprite(0).position, (engVector{0, 10})) << "pressed in at its need_position";
    EXPECT_EQ(Sprite(1).position, (engVector{60, 10}));
    EXPECT_EQ(CountSound(*harness, "lock2_in"), 2);
    Press(1);
    EXPECT_TRUE(game->m_vEntered.empty());
    EXPECT_EQ(CountSound(*harness, "lock2_wrong"), 1);
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0})) << "back at its start";
    EXPECT_EQ(Sprite(1).position, (engVector{60, 0}));
    EXPECT_EQ(game->m_nState, CGameCombinationLock_2::kIdle);
    EXPECT_FALSE(game->completeFlag);
    // The full code goes in from its first button again, which shows that nothing of the failed
    // entry was kept and that the returned buttons take presses.
    Press(1);
    Press(2);
    Press(3);
    // The lock may have opened and its window closed during the frames of the last press.
    // harness->game() is therefore asked first, and completeFlag is read only while there is still
    // a game.
    EXPECT_TRUE(!harness->game() || game->completeFlag) << "the whole code";
}

TEST_F(CombinationLock2Test, ThePrefixTestComparesOnlyUpToTheCodesLength) {
    ASSERT_TRUE(MakeLock());
    struct Case {
        std::vector<int> entered;
        bool ok;
    };
    // The fixture's code is 1, 2. The entry 1, 2, 7 passes because the 7 lies beyond the code's
    // two places, 1, 3 fails at its second place, and an empty entry has nothing to compare.
    for (const Case& c : {Case{{}, true}, Case{{1}, true}, Case{{1, 2}, true}, Case{{1, 2, 7}, true},
                          Case{{2}, false}, Case{{1, 3}, false}}) {
        // The entry is written straight into the game, so no press is played and one lock serves
        // all the cases.
        game->m_vEntered = c.entered;
        EXPECT_EQ(game->IsCodePrefixOk(), c.ok) << c.entered.size();
    }
}

TEST_F(CombinationLock2Test, InstantButtonsNeverMoveAndAWrongOneShowsItsWrongPicture) {
    // type_no_demo is the switch that makes the buttons instant.
    ASSERT_TRUE(MakeLock([](TWordsDesc& d) { d.type_no_demo = true; }));
    // The code starts with 1, so button 3 is wrong as the first press. A plain Click leaves its
    // wrong picture on show for the check, before the entry is emptied.
    Click(CombinationLock2Button(3));
    EXPECT_EQ(game->m_nState, CGameCombinationLock_2::kInstantPress);
    EXPECT_EQ(Sprite(2).m_nImage, CGameCombinationLock_2::kImageWrong);
    harness->frames(kCombinationLock2PressFrames);
    EXPECT_EQ(Sprite(2).position, CombinationLock2Button(3)) << "an instant button never moves";
    EXPECT_TRUE(game->m_vEntered.empty()) << "0.2 s later the wrong entry is emptied";
    EXPECT_EQ(Sprite(2).m_nImage, CGameCombinationLock_2::kImageHover) << "normal again, and hovered";
    EXPECT_EQ(Sprite(1).m_nImage, CGameCombinationLock_2::kImageNormal);
    Click(CombinationLock2Button(1));
    EXPECT_EQ(Sprite(0).m_nImage, CGameCombinationLock_2::kImageLit);
    harness->frames(kCombinationLock2PressFrames);
    EXPECT_EQ(Sprite(0).position, CombinationLock2Button(1));
    EXPECT_FALSE(game->completeFlag);
    Click(CombinationLock2Button(2));
    // From here the window is closed, so only the harness is asked, not the game.
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
    EXPECT_EQ(CountSound(*harness, "lock2_win"), 1);
}

TEST_F(CombinationLock2Test, TheHandleUnlocksOnlyWhenEveryGuideWasLitAndAMissedGuideReturnsIt) {
    ASSERT_TRUE(MakeLock({}, true));
    EXPECT_EQ(game->m_nState, CGameCombinationLock_2::kHandleNeeded);
    Press(1);
    EXPECT_TRUE(game->m_vEntered.empty()) << "locked: the buttons take no press";
    DragHandleTo(kLock2Guide1);
    EXPECT_EQ(Sprite(kLock2Guide1Index).m_nImage, CGameCombinationLock_2::kImageLit);
    EXPECT_NE(Sprite(kLock2Guide2Index).m_nImage, CGameCombinationLock_2::kImageLit);
    EXPECT_EQ(Sprite(kLock2HandleIndex).position, kLock2Handle) << "the handle went back";
    EXPECT_EQ(game->m_nState, CGameCombinationLock_2::kHandleNeeded);
    Press(1);
    EXPECT_TRUE(game->m_vEntered.empty()) << "still locked";

    // A new lock, so that a lit first guide can only come from this drag. It goes to the second
    // guide and must light the first on its way.
    ASSERT_TRUE(MakeLock({}, true));
    DragHandleTo(kLock2Guide2);
    EXPECT_EQ(Sprite(kLock2Guide1Index).m_nImage, CGameCombinationLock_2::kImageLit) << "passed on the way";
    EXPECT_EQ(Sprite(kLock2Guide2Index).m_nImage, CGameCombinationLock_2::kImageLit);
    EXPECT_EQ(Sprite(kLock2HandleIndex).position, kLock2Handle);
    EXPECT_EQ(game->m_nState, CGameCombinationLock_2::kIdle) << "unlocked";
    Press(1);
    Press(2);
    EXPECT_TRUE(!harness->game() || game->completeFlag);
}

// A record that starts pressed in ("first_state" not 0) stands at its "need_position", the handle
// too; without the lock ("blink_mg_objects_particle") the handle locks nothing: the buttons take
// presses at once.
TEST_F(CombinationLock2Test, RecordsThatStartPressedInStandAtTheirPlaceAndWithoutTheLockTheButtonsWorkAtOnce) {
    // The edit reaches into record 3, which exists only because the last argument asks for the
    // handle.
    ASSERT_TRUE(MakeLock(
        [](TWordsDesc& d) {
            d.blink_mg_objects_particle = true;
            d.Sprites_Desc_States[kLock2HandleIndex].first_state = 1;
            // The place lies 30 away from the handle's start, so the check can tell the two apart.
            d.Sprites_Desc_States[kLock2HandleIndex].need_position = kLock2Handle + engVector{0, 30};
        },
        true));
    EXPECT_EQ(Sprite(kLock2HandleIndex).position, (kLock2Handle + engVector{0, 30}));
    EXPECT_EQ(game->m_nState, CGameCombinationLock_2::kIdle);
    Press(1);
    EXPECT_EQ(game->m_vEntered, (std::vector<int>{1}));
}

// An empty piece of "words" (a code ending in a bar) is left out of the code, named once in the log:
// the lock still opens on the code's buttons.
TEST_F(CombinationLock2Test, AnEmptyPieceOfTheCodeIsNamedAndLeftOut) {
    // Split at the bars, this text gives "1", "2" and an empty piece; the empty one must not
    // become a third number that no button could enter.
    ASSERT_TRUE(MakeLock([](TWordsDesc& d) { d.words = "1|2|"; }));
    EXPECT_EQ(game->m_vCode, (std::vector<int>{1, 2}));
    const std::vector<std::string> log = harness->log();
    // Counts the log lines, so a message repeated on each frame or button would fail as well as a
    // missing one.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("empty piece") != std::string::npos; }),
              1);
    Press(1);
    Press(2);
    EXPECT_TRUE(!harness->game() || game->completeFlag);
}

TEST_F(CombinationLock2Test, TheSkipLightsTheCodesButtonsOneByOneThenOpens) {
    ASSERT_TRUE(MakeLock());
    EXPECT_TRUE(game->Skip()) << "without show_skip the skip answers at once";
    ASSERT_TRUE(MakeLock([](TWordsDesc& d) { d.show_skip = true; }));
    // The pointer goes to the corner first, because a hovered button shows kImageHover and the
    // checks below compare pictures.
    harness->move(0, 0);
    EXPECT_FALSE(game->Skip());
    harness->frame();
    EXPECT_EQ(Sprite(0).m_nImage, CGameCombinationLock_2::kImageLit);
    EXPECT_NE(Sprite(1).m_nImage, CGameCombinationLock_2::kImageLit);
    EXPECT_EQ(game->m_nState, CGameCombinationLock_2::kSkipPause);
    // At 60 frames a second, 5 frames after the first light are about 0.083 s, still short of 0.1
    // s. The 3 frames that follow make it about 0.133 s, and the second button is lit.
    harness->frames(5);
    EXPECT_NE(Sprite(1).m_nImage, CGameCombinationLock_2::kImageLit) << "0.1 s apart";
    harness->frames(3);
    EXPECT_EQ(Sprite(1).m_nImage, CGameCombinationLock_2::kImageLit);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(CombinationLock2Test, TheStateIsOneZeroPerSpriteAndARestoreKeepsNoEntry) {
    ASSERT_TRUE(MakeLock());
    Press(1);
    // Button 1 has been pressed and entered, yet its number is 0 like the others. The text carries
    // no entry, so a restore has none to bring back.
    EXPECT_EQ(State(), "<Serialize><int_array size=\"3\"><param>0</param><param>0</param><param>0</param></int_array></Serialize>");
    ExpectRestoredStateSavesAlike();
    EXPECT_TRUE(game->m_vEntered.empty());
    // A text cut off inside its first tag is refused, and the answer says so.
    EXPECT_FALSE(game->LoadState("<Serialize"));
    game->Reset();
    EXPECT_EQ(Sprite(0).position, CombinationLock2Button(1));
    EXPECT_EQ(Sprite(0).m_nImage, CGameCombinationLock_2::kImageNormal);
}

}  // namespace
