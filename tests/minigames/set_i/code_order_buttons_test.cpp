// Buttons pressed in a code order (147) on the harness: the code "3|1|2" solved by 3, 1, 2 with the
// win sound once; a press off the code releases every button and its companion; a pressed button
// takes no hover; the hover fade at a known time, and away from its target below 0; the 700 ms
// gate; the code read with empty parts; an empty code logged once; "first_state"; the drawing of
// each button's image and its over image; the state text of one 0 per sprite; the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/set_i/CodeOrderButtons.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using CodeLayout = set_i_fixture::code_order::Layout;
constexpr int kCodeType = 147;
// Button n of the default layout is sprite n - 1, and these are its field positions; the code and
// m_Entered hold button numbers, not sprite indexes.
const engVector kCodeButton1{0, 0}, kCodeButton2{60, 0}, kCodeButton3{120, 0};

class CodeOrderButtonsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CGameCombinationLock_5* Make(const CodeLayout& layout = {}) {
        return play.Make(kCodeType, set_i_fixture::code_order::Fixture(layout));
    }
    std::vector<int> Images() {
        std::vector<int> images;
        for (const TSpriteStates& sprite : play.game->words.Sprites_Desc_States) images.push_back(sprite.m_nImage);
        return images;
    }
    set_i_test::SetIGame<CGameCombinationLock_5> play;
};

TEST_F(CodeOrderButtonsTest, TheCodeThreeOneTwoIsSolvedByPressingThreeOneTwo) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.game->m_Code, (std::vector<int>{3, 1, 2}));
    play.ClickOn(kCodeButton3);
    play.ClickOn(kCodeButton1);
    // m_Entered grows by one number for each press that fits and so matches the start of m_Code
    // until the last press.
    EXPECT_EQ(play.game->m_Entered, (std::vector<int>{3, 1}));
    EXPECT_FALSE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "code_press"), 2);
    play.ClickOn(kCodeButton2);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock_5::kSolved);
    EXPECT_TRUE(play.Completed());
    play.harness->frames(3);
    EXPECT_EQ(CountSound(*play.harness, "code_win"), 1);
}

TEST_F(CodeOrderButtonsTest, APressOffTheCodeReleasesEveryButtonAndItsCompanion) {
    CodeLayout layout;
    // Button 3 names record 500 as its companion. The lamp becomes sprite 3 and gets a sound of
    // its own, so its press can be told from the button's.
    layout.buttons[2].companion = 500;
    layout.buttons.push_back({500, {200, 0}});  // a lamp: "mutex" beyond the buttons
    layout.buttons.back().sound = "lamp_press";
    ASSERT_TRUE(Make(layout));
    play.ClickOn(kCodeButton3);
    EXPECT_EQ(play.Sprite(2).m_nImage, CGameCombinationLock_5::kImagePressed);
    EXPECT_EQ(play.Sprite(3).m_nImage, CGameCombinationLock_5::kImagePressed) << "the companion goes down with it";
    EXPECT_EQ(CountSound(*play.harness, "lamp_press"), 1);
    play.Sprite(0).drawAlpha = 40;  // a highlight alpha the release puts back
    // After 3 the code wants 1, so button 2 breaks it. The wrong number is dropped too, not kept
    // as the start of a new entry.
    play.ClickOn(kCodeButton2);
    EXPECT_TRUE(play.game->m_Entered.empty());
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1, 1}));
    // Sprite 1 is left out because it was just clicked and the hover highlight may have changed
    // its alpha.
    for (size_t i : {0u, 2u, 3u}) EXPECT_EQ(play.Sprite(i).drawAlpha, 255.0f) << i;
    EXPECT_FALSE(play.Completed());
    // The entry starts again from its first number.
    play.ClickOn(kCodeButton3);
    play.ClickOn(kCodeButton1);
    play.ClickOn(kCodeButton2);
    EXPECT_TRUE(play.Completed());
}

TEST_F(CodeOrderButtonsTest, AButtonThatIsItsOwnCompanionPlaysItsPressSoundAsBoth) {
    CodeLayout layout;
    layout.buttons[2].companion = 3;  // button 3's "sequence" names button 3
    ASSERT_TRUE(Make(layout));
    play.ClickOn(kCodeButton3);
    EXPECT_EQ(play.Sprite(2).m_nImage, CGameCombinationLock_5::kImagePressed);
    EXPECT_EQ(CountSound(*play.harness, "code_press"), 2) << "once as the button, once as its companion";
    // The companion's press adds no number. A second 3 in the entry would be off the code, which
    // wants 1 next.
    EXPECT_EQ(play.game->m_Entered, (std::vector<int>{3}));
}

TEST_F(CodeOrderButtonsTest, APressedButtonTakesNoHoverAndNoSecondPress) {
    CodeLayout layout;
    layout.buttons[2].speed = 600;
    ASSERT_TRUE(Make(layout));
    // Unpressed under the pointer: image 2, the alpha 600 a second toward 128.
    play.harness->move(set_i_fixture::OnScreen(kCodeButton3).x, set_i_fixture::OnScreen(kCodeButton3).y);
    play.harness->frames(6);  // with the move's own frame, seven frames under the pointer
    EXPECT_EQ(play.Sprite(2).m_nImage, CGameCombinationLock_5::kImageHover);
    // At 60 frames a second the speed of 600 takes 10 off in each frame, so seven frames give 255
    // - 70 = 185. The tolerance is one such step plus a half.
    EXPECT_NEAR(play.Sprite(2).drawAlpha, 255.0f - 600.0f * 7 / 60.0f, 600.0f / 60.0f + 0.5f);
    play.harness->frames(20);
    // From 255 to 128 is 127, or 13 frames; the 27 frames so far would reach -15 if the fade did
    // not stop at its target.
    EXPECT_EQ(play.Sprite(2).drawAlpha, 128.0f);
    play.ClickOn(kCodeButton3);
    play.ClickOn(kCodeButton1);  // leaving button 3 behind: it keeps image 3
    EXPECT_EQ(play.Sprite(2).m_nImage, CGameCombinationLock_5::kImagePressed);
    EXPECT_EQ(play.Sprite(2).drawAlpha, 128.0f) << "a pressed button keeps its alpha when the pointer leaves";
    // Put back to 255 because at 128 the alpha is already on the fade's target, and a fade still
    // running on a pressed button would not show.
    play.Sprite(2).drawAlpha = 255;
    play.harness->move(set_i_fixture::OnScreen(kCodeButton3).x, set_i_fixture::OnScreen(kCodeButton3).y);
    play.harness->frames(10);
    EXPECT_EQ(play.Sprite(2).m_nImage, CGameCombinationLock_5::kImagePressed);
    EXPECT_EQ(play.Sprite(2).drawAlpha, 255.0f) << "no hover fade on a pressed button";
    play.ClickOn(kCodeButton3);
    // The code wants 2 here, so a second 3 taken as a press would have emptied the entry.
    EXPECT_EQ(play.game->m_Entered, (std::vector<int>{3, 1})) << "a second press of button 3 is not taken";
    EXPECT_EQ(CountSound(*play.harness, "code_press"), 2);
}

TEST_F(CodeOrderButtonsTest, AHoverFadeOfSpeedBelow0MovesTheAlphaAwayFromMinLength) {
    CodeLayout layout;
    layout.buttons[2].speed = -600;  // "min_length" 128
    ASSERT_TRUE(Make(layout));
    play.harness->move(set_i_fixture::OnScreen(kCodeButton3).x, set_i_fixture::OnScreen(kCodeButton3).y);
    play.harness->frames(6);  // with the move's own frame, seven frames under the pointer
    EXPECT_EQ(play.Sprite(2).m_nImage, CGameCombinationLock_5::kImageHover);
    EXPECT_NEAR(play.Sprite(2).drawAlpha, 255.0f + 600.0f * 7 / 60.0f, 600.0f / 60.0f + 0.5f);
    play.harness->frames(20);
    // 255 + 270 = 525: the alpha has no upper stop at 255 in the record, which is a float.
    EXPECT_NEAR(play.Sprite(2).drawAlpha, 255.0f + 600.0f * 27 / 60.0f, 600.0f / 60.0f + 0.5f)
        << "it goes on fading away while the pointer rests on it";
}

TEST_F(CodeOrderButtonsTest, AMinLengthAbove255IsTheFadesOwnTarget) {
    // Above 255 with a speed below 0 the highlight fades down, away from its target, where the
    // player sees it; at 600 a second it reaches its "min_length" of 300 and stays.
    struct Case {
        // The first is the alpha kept in the sprite record, the second what reaches the renderer,
        // which is held to the game's alpha of 255.
        float speed, alphaAfterSevenFrames;
        uint32_t drawn;
    };
    // At 600 a second the 45 from 255 to 300 takes five frames, so after seven the record rests on
    // 300 and 255 is drawn. At -600 the alpha falls by 70 to 185, which is drawn as it is.
    for (const Case& c : {Case{-600, 255.0f - 70.0f, 185}, Case{600, 300.0f, 255}}) {
        CodeLayout layout;
        layout.buttons[2].hoverAlpha = 300;
        layout.buttons[2].speed = c.speed;
        ASSERT_TRUE(Make(layout));
        play.harness->move(set_i_fixture::OnScreen(kCodeButton3).x, set_i_fixture::OnScreen(kCodeButton3).y);
        play.harness->frames(6);
        EXPECT_NEAR(play.Sprite(2).drawAlpha, c.alphaAfterSevenFrames, 600.0f / 60.0f + 0.5f) << c.speed;
        const std::vector<uint32_t> drawn = play.AlphasOf("code_glow_2");
        ASSERT_EQ(drawn.size(), 1u) << c.speed;
        EXPECT_NEAR(static_cast<float>(drawn[0]), static_cast<float>(c.drawn), 600.0f / 60.0f + 0.5f) << c.speed;
    }
}

TEST_F(CodeOrderButtonsTest, InputWaits700MillisecondsAndUnderAModalDialog) {
    ASSERT_TRUE(Make());
    struct Case {
        uint32_t since;
        bool takes;
    };
    for (const Case& c : {Case{0, false}, Case{699, false}, Case{700, true}}) {
        play.game->Reset();
        play.game->gateStart = play.harness->milliseconds() - c.since;
        // A single step, because one more frame of about 17 ms would carry the 699 case past the
        // gate.
        play.StepWithButton(kCodeButton3, false);
        EXPECT_EQ(play.game->m_Entered.size(), c.takes ? 1u : 0u) << c.since << " ms";
    }
    play.game->Reset();
    play.harness->showModal();
    play.ClickOn(kCodeButton3);
    EXPECT_TRUE(play.game->m_Entered.empty()) << "under the modal dialog";
    play.harness->closeModal();
    play.ClickOn(kCodeButton3);
    EXPECT_EQ(play.game->m_Entered, (std::vector<int>{3}));
}

TEST_F(CodeOrderButtonsTest, TheCodeIsCutAtEveryBarAndAnEmptyOneIsLoggedOnceAndNeverSolves) {
    struct Case {
        std::string words;
        std::vector<int> code;
    };
    // An empty part and one that is not a number both read as 0, and a bar at the end adds one
    // more part: "2|" gives 2 and 0.
    for (const Case& c : {Case{"3||1", {3, 0, 1}}, Case{"2|", {2, 0}}, Case{"7", {7}}, Case{"x|2", {0, 2}}}) {
        CodeLayout layout;
        layout.code = c.words;
        ASSERT_TRUE(Make(layout));
        EXPECT_EQ(play.game->m_Code, c.code) << c.words;
    }
    CodeLayout empty;
    empty.code = "";
    ASSERT_TRUE(Make(empty));
    EXPECT_TRUE(play.game->m_Code.empty());
    play.ClickOn(kCodeButton1);
    play.ClickOn(kCodeButton2);
    play.ClickOn(kCodeButton3);
    // The entry and the code are both empty before the first press, so their being equal must not
    // count as a win.
    EXPECT_FALSE(play.Completed());
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "\"words\") is empty", "described.xml"), 1);
}

TEST_F(CodeOrderButtonsTest, FirstStatePutsARecordOnItsNeedPositionAndTheResetBringsItHome) {
    CodeLayout layout;
    layout.buttons[0].firstState = 1;
    layout.buttons[0].needPosition = {0, 100};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.Sprite(0).position, (engVector{0, 100}));
    play.ClickOn(kCodeButton3);
    play.game->Reset();
    // Home is the record's own position (0, 0), not the (0, 100) where the game started it.
    EXPECT_EQ(play.Sprite(0).position, (engVector{0, 0}));
    EXPECT_TRUE(play.game->m_Entered.empty());
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock_5::kPlaying);
}

TEST_F(CodeOrderButtonsTest, EachButtonIsDrawnWithItsImageAndItsOverImageAtItsAlpha) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.DrawsOf("code_glow_0"), 3) << "the over image of the image index shown (0 before any look)";
    play.ClickOn(kCodeButton3);
    play.harness->move(100, 700);
    play.harness->frames(2);
    EXPECT_EQ(play.DrawsOf("code_pressed"), 1);
    // The number in the over image's name follows the sprite's image index, so the pressed button
    // draws 3 while the two untouched ones still draw 0.
    EXPECT_EQ(play.DrawsOf("code_glow_3"), 1);
    EXPECT_EQ(play.DrawsOf("code_plain"), 2);
    EXPECT_EQ(play.DrawsOf("code_glow_0"), 2);
    // The over image takes the smaller of the record's alpha and the game's.
    play.Sprite(0).drawAlpha = 100.7f;
    // The fraction is cut, not rounded: 100.7 is drawn as 100. The second value belongs to the
    // other unpressed button, still at 255.
    EXPECT_EQ(play.AlphasOf("code_glow_0"), (std::vector<uint32_t>{100, 255}));
    EXPECT_EQ(play.AlphasOf("code_plain"), (std::vector<uint32_t>{255, 255})) << "the image itself at the game's alpha";
    play.Sprite(1).visible = false;
    EXPECT_EQ(play.DrawsOf("code_plain"), 1) << "an invisible record is not drawn";
}

TEST_F(CodeOrderButtonsTest, TheStateIsOneZeroPerSpriteAndARestoreKeepsNothing) {
    ASSERT_TRUE(Make());
    play.ClickOn(kCodeButton3);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    // Button 3 is down at this point, yet its entry is 0 like the others: the text carries no
    // progress.
    EXPECT_EQ(RawStateText(*text), set_i_test::IntsText({0, 0, 0}));
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CGameCombinationLock_5*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    // Fifty frames are about 830 ms, long enough to pass the 700 ms gate.
    play.harness->frames(50);
    EXPECT_TRUE(restored->m_Entered.empty()) << "a restored game starts with no button pressed";
    EXPECT_EQ(restored->m_Code, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(play.harness->save(), saved);
    // An empty list is accepted though there are three sprites; text that cannot be read and a
    // null pointer are refused.
    EXPECT_TRUE(restored->LoadState(set_i_test::IntsText({}).c_str()));
    EXPECT_FALSE(restored->LoadState("garbage"));
    EXPECT_FALSE(restored->LoadState(nullptr));
}

}  // namespace
