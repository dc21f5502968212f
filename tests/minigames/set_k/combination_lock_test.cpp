// The code lock of fading buttons (70) on the harness: the entered text and where the code may
// stand in it, the fade rate at a known frame, the empty code, the pictures' alphas while a button
// fades, the empty state text and the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_k/GameCombinationLock.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::CombinationLockButton;
using set_k_fixture::kCombinationLockPressFrames;
constexpr int kLockType = 70;

// Here the record number equals the button number: button 3 is Sprite(3), unlike in the lock of
// moving buttons, where it is one lower.
class CombinationLockTest : public SetKGameTest<CGameCombinationLock> {
protected:
    CGameCombinationLock* MakeLock(const set_k_fixture::Edit& edit = {}) {
        return Make(kLockType, set_k_fixture::CombinationLockFixture(edit));
    }
    // Covers the whole press, the fade out, the wait and the fade back. The value is entered only
    // at the end of it, so a test that reads m_strEntered sooner finds the old text.
    void Press(int button) {
        Click(CombinationLockButton(button));
        harness->frames(kCombinationLockPressFrames);
    }
    // The top bytes of the colours of the quads drawn last frame with the picture, each alpha once.
    std::set<int> AlphasOf(::Sprite* picture) {
        std::set<int> alphas;
        for (const RecordedDraw& draw : harness->lastFrameDraws()) {
            // A missing picture matches no draw, so the result is an empty set and not a crash.
            if (!picture || draw.call.handle != picture->GetTexture()) continue;
            // Four vertices make one quad; a remainder of fewer than four is left alone.
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                // Several pictures can share one texture, so the handle alone does not tell them
                // apart. A quad counts when its first or second vertex lies on the picture's left
                // edge in the texture, within 0.0001. Pictures with the same left edge would still
                // be taken for one another.
                if (std::fabs(draw.vertices[q].tx - picture->texX / picture->texWidth) > 1e-4f &&
                    std::fabs(draw.vertices[q + 1].tx - picture->texX / picture->texWidth) > 1e-4f)
                    continue;
                alphas.insert(static_cast<int>(draw.vertices[q].col >> 24));
            }
        }
        return alphas;
    }
    ::Sprite* Picture(int sprite, int index) {
        // Inside the fixture Sprite names the function that gives a record, so the picture class
        // has to be written ::Sprite. at() throws on a picture the record does not have.
        return Sprite(sprite).m_vImages[TSpriteStates::kStatesList].at(static_cast<size_t>(index));
    }
};

TEST_F(CombinationLockTest, TheCodeIsFoundAnywhereInTheEnteredText) {
    ASSERT_TRUE(MakeLock());
    struct Case {
        const char* entered;
        bool open;
    };
    // The fixture's code is "12". It stands at the end of "312", "3312" and "2112" and at the
    // start of "123". "132" holds both digits but not side by side, and "21" has them the wrong
    // way round.
    for (const Case& c : {Case{"312", true}, Case{"3312", true}, Case{"2112", true}, Case{"123", true},
                          Case{"21", false}, Case{"132", false}, Case{"1", false}, Case{"", false}}) {
        game->m_strEntered = c.entered;
        EXPECT_EQ(game->IsCodeEntered(), c.open) << c.entered;
    }
    game->words.words.clear();
    game->m_strEntered.clear();
    EXPECT_TRUE(game->IsCodeEntered()) << "an empty code is found in any text";
}

TEST_F(CombinationLockTest, PressesEnterTheirValuesAfterTheFadeAndThreeOneTwoOpens) {
    ASSERT_TRUE(MakeLock());
    Click(CombinationLockButton(3));
    EXPECT_EQ(game->m_nState, CGameCombinationLock::kFadingOut);
    EXPECT_EQ(CountSound(*harness, "lock_click"), 1);
    EXPECT_EQ(game->m_strEntered, "") << "the value waits for the fade back";
    // The second click falls into the fade of button 3. It is dropped, not queued: after the
    // frames below the entry is "3" alone.
    Click(CombinationLockButton(1));
    EXPECT_EQ(game->m_pMoveSprite, &Sprite(3)) << "a press while one fades is not taken";
    harness->frames(kCombinationLockPressFrames);
    EXPECT_EQ(game->m_nState, CGameCombinationLock::kIdle);
    EXPECT_EQ(game->m_strEntered, "3");
    EXPECT_FLOAT_EQ(Sprite(3).drawAlpha, 255.0f);
    Press(2);
    Press(1);
    EXPECT_EQ(game->m_strEntered, "321");
    EXPECT_FALSE(game->completeFlag) << "a wrong order is kept, never undone, and does not open";
    Press(2);
    EXPECT_TRUE(!harness->game() || game->completeFlag) << "\"3212\" holds \"12\"";
}

TEST_F(CombinationLockTest, AWrongOrderNeverClosesTheWindow) {
    ASSERT_TRUE(MakeLock());
    Press(2);
    Press(1);
    Press(3);
    EXPECT_EQ(FramesUntilClosed(*harness, 120), -1);
    // The entry is "213" by now and grows to "21312", which holds "12" at its end. Wrong presses
    // before the code do no harm.
    Press(1);
    Press(2);
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

TEST_F(CombinationLockTest, TheFadeMovesByTheRateTimesTheFrameTime) {
    struct Case {
        float step;
        float perFrame;
    };
    // "step" 0: one unit a second; "step" s: s x dt x 1000 handed on per frame, s x 1000 / 60 a
    // second. A step below 0 reads as 0.
    for (const Case& c : {Case{0.0f, 1.0f / 60.0f}, Case{-5.0f, 1.0f / 60.0f}, Case{3.0f, 3.0f * 1000.0f / 3600.0f}}) {
        ASSERT_TRUE(MakeLock([&](TWordsDesc& d) { d.step = c.step; }));
        Click(CombinationLockButton(1));
        ASSERT_EQ(game->m_nState, CGameCombinationLock::kFadingOut);
        // One frame passes before the first reading, so the ten measured frames all belong to a
        // fade already under way.
        harness->frame();
        const float before = Sprite(1).drawAlpha;
        harness->frames(10);
        // With step 3 the alpha falls by 3000 / 3600, about 0.83 a frame, so 8.3 over ten frames.
        // With step 0 or below it is 10 / 60, about 0.17. Both stay far from the bottom of the
        // fade, where the fall would stop and spoil the measure.
        EXPECT_NEAR(before - Sprite(1).drawAlpha, 10.0f * c.perFrame, 0.01f) << "step " << c.step;
    }
}

TEST_F(CombinationLockTest, AnEmptyCodeOpensOnTheFirstFinishedPress) {
    ASSERT_TRUE(MakeLock([](TWordsDesc& d) { d.words.clear(); }));
    harness->frames(5);
    EXPECT_FALSE(game->completeFlag) << "the flag waits for a press";
    Click(CombinationLockButton(3));
    // Long enough for the button to fade out but not to come back: the lock stands between the two
    // fades.
    harness->frames(12);
    EXPECT_EQ(game->m_nState, CGameCombinationLock::kWaiting);
    EXPECT_FALSE(game->completeFlag) << "faded out is not finished";
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(CombinationLockTest, AFadingButtonDrawsItsPicturesAtComplementaryAlphas) {
    // 459 x 1000 / 3600 = 127.5 a frame: one frame of fading shows both pictures at half alpha.
    ASSERT_TRUE(MakeLock([](TWordsDesc& d) { d.step = 459.0f; }));
    Click(CombinationLockButton(2));
    // Stops at the first frame that lowers the alpha, whether or not the click itself has already
    // run one. A second step would take it from 127.5 to 0, and the check after the loop would
    // fail.
    for (int i = 0; i < 4 && Sprite(2).drawAlpha >= 255.0f; ++i) harness->frame();
    ASSERT_NEAR(Sprite(2).drawAlpha, 127.5f, 0.05f);
    // The alpha is cut to a whole number before it is taken from 255: 127.5 gives 127 for the
    // first picture and 128 for the pressed one, so the two always add up to 255.
    const int up = static_cast<int>(Sprite(2).drawAlpha);
    EXPECT_EQ(AlphasOf(Picture(2, 0)), std::set<int>{up});
    EXPECT_EQ(AlphasOf(Picture(2, 1)), std::set<int>{255 - up}) << "the pressed picture";
    EXPECT_EQ(AlphasOf(Picture(1, 1)), std::set<int>{}) << "a button not pressed shows its first picture only";
    EXPECT_EQ(AlphasOf(Picture(1, 0)), std::set<int>{255});
    // The pressed picture stands at "need_position", 40 below the button.
    const engVector down = set_k_fixture::OnScreen(CombinationLockButton(2) + engVector{0, 40});
    // The picture is 32 wide and high around its centre, hence 16 to each side.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), down.x - 16, down.y - 16, down.x + 16, down.y + 16));
}

// Under a modal dialog the lock takes no press, but the cursor still follows the button under the
// pointer.
TEST_F(CombinationLockTest, UnderAModalDialogTheCursorFollowsTheButtonsAndNoPressIsTaken) {
    ASSERT_TRUE(MakeLock([](TWordsDesc& d) {
        for (TSpriteStates& record : d.Sprites_Desc_States) record.cursor = "spt_cursor_hand";
    }));
    // The cursor must not be the hand beforehand, or the check under the dialog would pass without
    // any change.
    ASSERT_NE(game->m_nCursorKind, FindGameCursorIndex("spt_cursor_hand"));
    harness->showModal();
    Click(CombinationLockButton(1));
    EXPECT_EQ(game->m_nCursorKind, FindGameCursorIndex("spt_cursor_hand"));
    EXPECT_EQ(game->m_nState, CGameCombinationLock::kIdle) << "no press under the dialog";
    harness->closeModal();
}

TEST_F(CombinationLockTest, TheStateIsAnEmptyListAndTheResetForgetsTheEntry) {
    ASSERT_TRUE(MakeLock());
    Press(1);
    // At the save one press is finished and another is in mid fade; neither leaves a trace in the
    // text.
    Click(CombinationLockButton(3));
    harness->frames(3);
    EXPECT_EQ(State(), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"0\"></int_array></Serialize>"));
    EXPECT_EQ(game->m_strEntered, "1") << "the restore keeps nothing";
    // The reset also drops the press under way: no button is fading, button 3 is back at full
    // alpha, and its value is not entered later.
    game->Reset();
    EXPECT_EQ(game->m_nState, CGameCombinationLock::kIdle);
    EXPECT_EQ(game->m_pMoveSprite, nullptr);
    EXPECT_EQ(game->m_strEntered, "");
    EXPECT_FLOAT_EQ(Sprite(3).drawAlpha, 255.0f);
    // Only 1 and 2 are pressed after the reset, so the lock opens on a fresh entry.
    Press(1);
    Press(2);
    EXPECT_TRUE(!harness->game() || game->completeFlag);
}

TEST_F(CombinationLockTest, SaveRestoreSaveAgrees) {
    ASSERT_TRUE(MakeLock());
    // One button that is not in the code gives the lock an entry without opening it, so there is
    // still a game to save.
    Press(3);
    ExpectRestoredStateSavesAlike();
}

}  // namespace
