// The keypad (144) on the harness: keys wait 500 ms while the movie already runs, a release anywhere
// lifts a key, the entry compared once as long as the code's text (a wrong code resets and blanks
// the digits, shows the dialog and plays the lose sound; the right one wins once), the digit of the
// n-th key on the record of "id" n, a code token whose text differs from it in length, the angles
// a restore checks, the empty state text, and a missing movie asked for in every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "data/MovieRecords.h"
#include "engine/text/Localization.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_i/KeypadCode.h"
#include "world/MovieManager.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetILockFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using KeypadLayout = set_i_fixture::keypad::Layout;
constexpr int kKeypadType = 144;
const engVector kKey1{0, 0}, kKey2{60, 0}, kKey3{120, 0};

class KeypadCodeTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    void TearDown() override { GetLocalization().LoadFromMemory("", 0, "none"); }
    CEnterCode* Make(const KeypadLayout& layout = {}, int frames = 50) {
        return play.Make(kKeypadType, set_i_fixture::keypad::Fixture(layout), frames);
    }
    void Press(const engVector& key) { play.StepWithButton(key, true); }
    TSpriteStates& Key(int n) { return play.Sprite(static_cast<size_t>(n - 1)); }
    TSpriteStates& Digit(int n) { return play.Sprite(static_cast<size_t>(3 + n)); }
    set_i_test::SetIGame<CEnterCode> play;
};

TEST_F(KeypadCodeTest, KeysWait500MsWhileTheMovieAlreadyRuns) {
    ASSERT_TRUE(Make({}, 1));
    ASSERT_NE(play.game->m_pLoopMovie, nullptr);
    play.ExpectTakenOnlyAfter500Ms(
        kKey3, [this] { return static_cast<int>(play.game->m_srEntered.size()); }, 0, 1);
    EXPECT_EQ(play.game->m_srEntered, L"3");
}

TEST_F(KeypadCodeTest, AWrongCodeResetsAndTheRightOneWinsOnce) {
    ASSERT_TRUE(Make());
    Press(kKey1);
    EXPECT_EQ(Key(1).m_nImage, CEnterCode::kImageDown);
    EXPECT_EQ(Digit(1).m_nImage, 1 + 2) << "\"1\" is image 3";
    EXPECT_EQ(CountSound(*play.harness, "key_press"), 1);
    // A release far from the key lifts it.
    play.StepWithButton({600, 400}, false);
    EXPECT_EQ(Key(1).m_nImage, CEnterCode::kImageUp);
    Press(kKey2);
    EXPECT_EQ(play.game->m_srEntered, L"") << "\"12\" is compared and wrong";
    EXPECT_EQ(Digit(1).m_nImage, 1) << "blanked by the reset";
    EXPECT_EQ(Digit(2).m_nImage, 1);
    EXPECT_EQ(CountSound(*play.harness, "keypad_lose"), 1);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("KeypadWrong"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    dialog->Close(0);
    play.harness->frames(20);

    Press(kKey3);
    Press(kKey1);
    EXPECT_EQ(play.game->m_nGameState, CEnterCode::kSolved);
    play.harness->frames(2);
    EXPECT_TRUE(play.Completed());
    EXPECT_EQ(CountSound(*play.harness, "keypad_win"), 1);

    // "CheckButtonNeed": no dialog, the reset all the same.
    KeypadLayout quiet;
    quiet.quiet = true;
    ASSERT_TRUE(Make(quiet));
    Press(kKey1);
    Press(kKey1);
    EXPECT_EQ(play.game->m_srEntered, L"");
    EXPECT_FALSE(dynamic_cast<CXDialog*>(FindGuiObject("KeypadWrong"))->IsVisible());
}

TEST_F(KeypadCodeTest, TheThirdKeyShowsItsDigitOnTheRecordOfId3) {
    KeypadLayout layout;
    layout.code = "231";
    layout.digits = 3;
    ASSERT_TRUE(Make(layout));
    Press(kKey2);
    Press(kKey3);
    Press(kKey1);
    EXPECT_EQ(Digit(3).m_nImage, 3) << "\"1\" on id 3";
    EXPECT_EQ(Digit(2).m_nImage, 5) << "\"3\" on id 2";
    EXPECT_EQ(Digit(1).m_nImage, 4) << "\"2\" on id 1";
    EXPECT_EQ(play.game->m_nGameState, CEnterCode::kSolved);
}

TEST_F(KeypadCodeTest, TheEntryIsComparedAtTheLengthOfTheCodesTextNotOfItsToken) {
    static constexpr const char* kKeypadStrings =
        "<Localization><Element><Token>code_a</Token><Text>31</Text></Element>"
        "<Element><Token>key_twelve</Token><Text>12</Text></Element></Localization>";
    GetLocalization().LoadFromMemory(kKeypadStrings, std::strlen(kKeypadStrings), "strings.xml");
    KeypadLayout layout;
    layout.code = "code_a";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.game->WantedCode(), L"31");
    Press(kKey3);
    Press(kKey1);
    EXPECT_EQ(play.game->m_nGameState, CEnterCode::kSolved) << "two keys for a six-letter token";

    // A key whose text runs past the code's length still has the entry compared.
    layout.keys[1].token = "key_twelve";
    ASSERT_TRUE(Make(layout));
    Press(kKey3);
    Press(kKey2);
    EXPECT_EQ(play.game->m_srEntered, L"") << "\"312\" is compared and wrong";
    EXPECT_EQ(CountSound(*play.harness, "keypad_lose"), 1);
}

TEST_F(KeypadCodeTest, ARestoreChecksTheListedAnglesAndSavesTheEmptyState) {
    TWordsDesc description = set_i_fixture::keypad::Description({});
    description.Sprites_Desc_States[0].vector_int = {90, 450};
    description.Sprites_Desc_States[0].first_angle = 90;
    description.Sprites_Desc_States[1].vector_int = {180};
    description.Sprites_Desc_States[1].first_angle = 169;  // 0.19 rad off 180
    description.Sprites_Desc_States[2].vector_int = {0};
    description.Sprites_Desc_States[2].first_angle = 348;  // -0.21 rad off 0
    MiniGameFixture f = template_fixture::Describe(description);
    f.movies["keypad_steam"] = 1.0f;
    ASSERT_TRUE(play.Make(kKeypadType, f));
    play.game->Reset();
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::IntsText({}));
    EXPECT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(Key(1).m_nImage, CEnterCode::kImageRight);
    EXPECT_EQ(Key(2).m_nImage, CEnterCode::kImageRight);
    EXPECT_EQ(Key(3).m_nImage, CEnterCode::kImageUp);
    EXPECT_FALSE(play.game->CheckAngles());
    EXPECT_FALSE(play.game->GetIsComplete()) << "a restore does not solve";
    EXPECT_FALSE(play.game->LoadState(nullptr));
    EXPECT_FALSE(play.game->LoadState("garbage"));
}

TEST_F(KeypadCodeTest, AMissingMovieIsAskedForInEveryFrameAndTheKeysStillWork) {
    KeypadLayout layout;
    layout.movie = "keypad_nowhere";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.game->m_pLoopMovie, nullptr);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "keypad_nowhere", "not declared"), 1);
    Press(kKey3);
    Press(kKey1);
    EXPECT_EQ(play.game->m_nGameState, CEnterCode::kSolved);
    // Declared later, the movie is made in the next frame and loops from there.
    TTarvexMovie movie;
    movie.life_time = 1.0f;
    GetMovieManager().DeclareMovie("keypad_nowhere", movie);
    play.harness->frames(1);
    EXPECT_NE(play.game->m_pLoopMovie, nullptr);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "keypad_nowhere", "not declared"), 1) << "logged once";
}

}  // namespace
