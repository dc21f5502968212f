// The digit keys (196) on the harness: the code 4071 entered as 1, 7, 0, 4 and judged after each
// key movie, a wrong digit that resets with the lose sound, the lit keys that hold the judging back,
// the display's movie for keys without one, the empty state text, the reset, the skip and the key
// movie drawn under the sprites.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "flow/HintButton.h"
#include "minigames/set_h/EnterCode3.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHCodeFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using CodeLayout = enter_code3_fixture::Layout;
constexpr int kCodeType = 196;
// Key places in the layout: ids 0, 1, 4, 7.
constexpr size_t kKey0 = 0, kKey1 = 1, kKey4 = 2, kKey7 = 3;
// The indicators follow the four keys in the list.
constexpr size_t kFirstLamp = 4;

class EnterCode3Test : public SetHGameTest<CEnterCode_3, kCodeType> {
protected:
    CEnterCode_3* Make(const CodeLayout& layout = {}) {
        this->layout = layout;
        return MakeGame(enter_code3_fixture::Fixture(layout));
    }
    void Press(size_t key) {
        const engVector at = enter_code3_fixture::OnScreen(layout.keys.at(key));
        harness->click(at.x, at.y);
    }
    // A press and the frames its movie takes (0.2 s) and two more.
    void PressAndWait(size_t key) {
        Press(key);
        harness->frames(15);
    }
    int Sound(const char* name) { return CountSound(*harness, name); }
    CodeLayout layout;
};

TEST_F(EnterCode3Test, TheCodeIsEnteredFromItsLastDigitAndSolvesAfterTheLastKeyMovie) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_Code, (std::vector<int>{1, 7, 0, 4}));
    PressAndWait(kKey1);
    PressAndWait(kKey7);
    PressAndWait(kKey0);
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1, 7, 0}));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Sprite(kFirstLamp + i).m_nImage, CEnterCode_3::kImageLit) << i;
    EXPECT_NE(Sprite(kFirstLamp + 3).m_nImage, CEnterCode_3::kImageLit);
    Press(kKey4);
    EXPECT_EQ(game->m_iState, CEnterCode_3::kJudging) << "judging waits for the movie";
    EXPECT_FALSE(game->m_pDisplay->visible) << "the display hides while a key movie plays";
    harness->frames(6);  // 0.1 s of the 0.2 s movie
    EXPECT_EQ(game->m_iState, CEnterCode_3::kJudging);
    EXPECT_EQ(Sound("ec3_win"), 0);
    ASSERT_TRUE(RunWhileState(CEnterCode_3::kJudging, 8));
    EXPECT_EQ(game->m_iState, CEnterCode_3::kSolved);
    EXPECT_TRUE(game->m_pDisplay->visible);
    EXPECT_EQ(Sound("ec3_win"), 1);
    EXPECT_EQ(Sound("ec3_press"), 4);
    harness->frames(2);
    EXPECT_TRUE(Completed());
}

TEST_F(EnterCode3Test, AWrongDigitAnywhereClearsTheEntryWithTheLoseSound) {
    for (size_t wrongAt = 0; wrongAt < 4; ++wrongAt) {
        SCOPED_TRACE(wrongAt);
        ASSERT_TRUE(Make());
        const size_t right[] = {kKey1, kKey7, kKey0, kKey4};
        for (size_t i = 0; i < wrongAt; ++i) PressAndWait(right[i]);
        EXPECT_EQ(Sound("ec3_lose"), 0) << "a right beginning waits";
        EXPECT_EQ(game->m_Entered.size(), wrongAt);
        PressAndWait(right[(wrongAt + 1) % 4]);
        EXPECT_EQ(Sound("ec3_lose"), 1);
        EXPECT_TRUE(game->m_Entered.empty());
        EXPECT_EQ(game->m_iState, CEnterCode_3::kEntering);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Sprite(kFirstLamp + i).m_nImage, CEnterCode_3::kImageNormal) << i;
        EXPECT_FALSE(game->completeFlag);
    }
}

TEST_F(EnterCode3Test, LitKeysHoldTheJudgingBackUntilTheLastGoesDark) {
    CodeLayout lit;
    lit.checkButtonNeed = true;
    lit.litSeconds = 0.5f;
    lit.code = 1;  // one key: 1
    lit.display = false;  // no movie to wait for
    ASSERT_TRUE(Make(lit));
    Press(kKey1);
    EXPECT_EQ(Sprite(kKey1).m_nImage, CEnterCode_3::kImageLit);
    harness->frames(26);  // 0.47 s of 0.5 s after the press
    EXPECT_EQ(game->m_iState, CEnterCode_3::kJudging);
    EXPECT_EQ(Sprite(kKey1).m_nImage, CEnterCode_3::kImageLit);
    ASSERT_TRUE(RunWhileState(CEnterCode_3::kJudging, 4));
    EXPECT_EQ(Sprite(kKey1).m_nImage, CEnterCode_3::kImageNormal);
    EXPECT_EQ(game->m_iState, CEnterCode_3::kSolved);

    // Two quick presses of a two-digit code: the judging waits for the second lit key.
    lit.code = 41;  // keys 1, 4
    ASSERT_TRUE(Make(lit));
    Press(kKey1);
    harness->frames(10);
    EXPECT_EQ(game->m_iState, CEnterCode_3::kJudging) << "key 1 is still lit";
    harness->frames(20);
    EXPECT_EQ(game->m_iState, CEnterCode_3::kEntering) << "a right beginning after key 1 goes dark";
    Press(kKey4);
    harness->frames(26);
    EXPECT_EQ(game->m_iState, CEnterCode_3::kJudging);
    ASSERT_TRUE(RunWhileState(CEnterCode_3::kJudging, 4));
    EXPECT_EQ(game->m_iState, CEnterCode_3::kSolved);
}

// While the key movie plays or a key is still lit the judging waits and nothing more happens: the
// hint button is left alone in those frames, and set again once the entry is judged.
TEST_F(EnterCode3Test, WhileTheJudgingWaitsTheHintButtonIsLeftAlone) {
    ASSERT_TRUE(Make());
    Press(kKey1);
    harness->frames(2);
    ASSERT_EQ(game->m_iState, CEnterCode_3::kJudging);
    // The game's own update alone: the location's other games set the button every frame.
    SetHintButtonState(0);
    game->Update(1 / 60.0f);
    EXPECT_EQ(GetHintButtonState(), 0) << "the key movie plays";
    ASSERT_TRUE(RunWhileState(CEnterCode_3::kJudging, 20));
    SetHintButtonState(0);
    game->Update(1 / 60.0f);
    EXPECT_EQ(GetHintButtonState(), 4) << "a right beginning: entering again";

    CodeLayout lit;
    lit.checkButtonNeed = true;
    lit.litSeconds = 0.5f;
    lit.code = 41;
    lit.display = false;
    ASSERT_TRUE(Make(lit));
    Press(kKey1);
    harness->frames(5);
    ASSERT_EQ(game->m_iState, CEnterCode_3::kJudging);
    SetHintButtonState(0);
    game->Update(1 / 60.0f);
    EXPECT_EQ(GetHintButtonState(), 0) << "key 1 is still lit";
}

TEST_F(EnterCode3Test, AKeyWithoutAMoviePlaysTheDisplaysOrTheLastKeyMovie) {
    ASSERT_TRUE(Make());
    IMoviePlayer* display = game->m_pKeyMovie;
    ASSERT_TRUE(display) << "the display's \"neighbors\" movie";
    EXPECT_EQ(game->m_KeyMoviePos, (engVector{300, 300})) << "where the display stands: the field origin + (0, 100)";
    PressAndWait(kKey1);
    EXPECT_EQ(game->m_pKeyMovie, display);
    Press(kKey7);
    ASSERT_TRUE(game->m_pKeyMovie);
    EXPECT_EQ(game->m_pKeyMovie->GetMovieName(), "ec3_key");
    EXPECT_EQ(game->m_KeyMoviePos, (engVector{0, 140})) << "at the key's \"particle_fx_delta\"";
    harness->frames(15);
    Press(kKey0);
    EXPECT_EQ(game->m_pKeyMovie->GetMovieName(), "ec3_key") << "the last key movie again";
    EXPECT_EQ(game->m_iState, CEnterCode_3::kJudging);

    // Without a display and movies a key is judged in the next frame.
    CodeLayout bare;
    bare.display = false;
    bare.keys = {{0, {0, 0}, ""}, {1, {40, 0}, ""}, {4, {80, 0}, ""}, {7, {120, 0}, ""}};
    ASSERT_TRUE(Make(bare));
    EXPECT_FALSE(game->m_pKeyMovie);
    Press(kKey1);
    EXPECT_EQ(game->m_iState, CEnterCode_3::kEntering);
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1}));
}

TEST_F(EnterCode3Test, TheStateTextIsTheEmptyListAndNoRestoreIsTaken) {
    ASSERT_TRUE(Make());
    PressAndWait(kKey1);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(text->c_str()));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1})) << "a restore changes nothing";
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CEnterCode_3*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);

    ASSERT_TRUE(Make());
    PressAndWait(kKey1);
    game->Reset();
    EXPECT_TRUE(game->m_Entered.empty());
    EXPECT_EQ(Sprite(kFirstLamp).m_nImage, CEnterCode_3::kImageNormal);
    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(EnterCode3Test, TheKeyMovieIsDrawnUnderTheSpritesWhileJudging) {
    CodeLayout layout;
    layout.ambient = false;
    ASSERT_TRUE(Make(layout));
    Press(kKey1);
    ASSERT_EQ(game->m_iState, CEnterCode_3::kJudging);
    IMoviePlayer* own = game->m_pKeyMovie;
    SetHMarkingMovie probe;
    game->m_pKeyMovie = &probe;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    game->m_pKeyMovie = own;
    ASSERT_FALSE(draws.empty());
    EXPECT_TRUE(DrawnQuadAt({draws.front()}, 300, 300, 304, 304)) << "the movie first, at the field origin + (0, 100)";
    EXPECT_TRUE(DrawnQuadAt(draws, 340, 200, 372, 232)) << "key 1 after it";
    EXPECT_FALSE(DrawnQuadAt(draws, 300, 300, 460, 330)) << "the display is hidden";
}

// A key's own movie stands at its "particle_fx_delta" and the ambient movie at sprite 666's
// "position", both on the screen as the data gives them: the field origin (300, 200) is not added.
TEST_F(EnterCode3Test, TheKeysOwnMovieAndTheAmbientMovieStandWhereTheDataPutsThem) {
    ASSERT_TRUE(Make());
    Press(kKey7);
    ASSERT_EQ(game->m_iState, CEnterCode_3::kJudging);
    ASSERT_TRUE(game->m_pKeyMovie && game->m_pAmbientMovie);
    IMoviePlayer* key = game->m_pKeyMovie;
    IMoviePlayer* ambient = game->m_pAmbientMovie;
    SetHMarkingMovie keyProbe, ambientProbe;
    game->m_pKeyMovie = &keyProbe;
    game->m_pAmbientMovie = &ambientProbe;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    game->m_pKeyMovie = key;
    game->m_pAmbientMovie = ambient;
    ASSERT_FALSE(draws.empty());
    EXPECT_TRUE(DrawnQuadAt({draws.front()}, 0, 140, 4, 144)) << "key 7's movie at (0, 140)";
    EXPECT_TRUE(DrawnQuadAt(draws, 200, 100, 204, 104)) << "the ambient movie at (200, 100)";
    EXPECT_FALSE(DrawnQuadAt(draws, 500, 300, 504, 304)) << "not one field origin away";
}

}  // namespace
