// The relief of turning pieces (90) on the harness: a click turns a piece a step at its speed and
// solves, the flag following the delay; the in-place tests (the angle just below a full turn, the
// accepted angles) and the sound only when the count grows; linked and backward pieces; triggers
// that fire once each and solve after their movies; the skip with and without "show_skip" and with
// no skip speed; the golden state text and its restore; the turned piece drawn turned and in its
// in-place look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/BasRelief2.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/BasReliefFixture.h"

namespace {

using ReliefLayout = bas_relief_fixture::Layout;
constexpr int kReliefType = 90;
constexpr float kReliefPi = 3.1415927f;

class BasRelief2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // A game past its input gate, the pointer away from every sprite.
    CBasRelief2* Make(const ReliefLayout& layout = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kReliefType, bas_relief_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CBasRelief2*>(harness->game());
        harness->move(100, 700);
        harness->frames(45);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void ClickPiece(size_t i) {
        const engVector at = bas_relief_fixture::OnScreen(Sprite(i).position);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // Frames while the game stays in the state, at most `cap`; the frames taken.
    int FramesWhile(int state, int cap = 300) {
        int frames = 0;
        while (game->m_nState == state && frames < cap) {
            harness->frame();
            ++frames;
        }
        return frames;
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CBasRelief2* game = nullptr;
};

TEST_F(BasRelief2Test, AClickTurnsThePieceAStepAtItsSpeedAndTheFlagFollowsTheDelay) {
    ASSERT_TRUE(Make());
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, kReliefPi / 2) << "\"first_angle\" 90";
    ClickPiece(0);
    ASSERT_EQ(game->m_nState, CBasRelief2::kTurning);
    EXPECT_EQ(CountSound(*harness, "relief_click"), 1);
    EXPECT_FLOAT_EQ(Sprite(0).m_fTargetAngle, kReliefPi / 2);
    // At the speed 5: 5/60 of a radian a frame.
    const float before = Sprite(0).m_fAngle;
    harness->frames(3);
    EXPECT_NEAR(Sprite(0).m_fAngle - before, 3 * 5.0f / 60.0f, 1e-4f);
    EXPECT_EQ(CountSound(*harness, "relief_turn"), 1) << "the turn's loop starts once";
    FramesWhile(CBasRelief2::kTurning);
    ASSERT_EQ(game->m_nState, CBasRelief2::kSolved);
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, kReliefPi / 2);
    EXPECT_EQ(Sprite(0).m_nImage, CBasRelief2::kLookInPlace);
    EXPECT_EQ(CountSound(*harness, "relief_more"), 1) << "two pieces in place where one was";
    // The flag 0.2 s after the solving turn: not in the first 11 frames, by the 13th.
    harness->frames(11);
    EXPECT_FALSE(game->completeFlag);
    harness->frames(2);
    EXPECT_TRUE(Completed());
}

TEST_F(BasRelief2Test, APieceIsInPlaceNearItsAngleOrAnyAcceptedAngleAndTheSoundPlaysOnlyWhenTheCountGrows) {
    ReliefLayout layout;
    layout.pieces = {{1, {100, 100}, 0, 0}, {2, {250, 100}, 0, 0, {90, 270}}};
    ASSERT_TRUE(Make(layout));
    struct Case {
        float first, second;
        bool firstIn, secondIn;
    };
    const Case cases[] = {
        {6.25f, 3 * kReliefPi / 2, true, true},   // 2 pi - 6.25 = 0.033; 270 of the accepted angles
        {0.1f, kReliefPi / 2 + 0.09f, true, true}, // exactly 0.1 off is still in place
        {0.11f, kReliefPi, false, false},         // 0.11 off; 180 is not accepted, nor its "angles" 0
        {6.1f, 0.0f, false, false},               // 2 pi - 6.1 = 0.18; the ignored "angles" 0
    };
    for (const Case& c : cases) {
        Sprite(0).m_fAngle = c.first;
        Sprite(1).m_fAngle = c.second;
        EXPECT_EQ(game->CheckAngles(), c.firstIn && c.secondIn) << c.first << " " << c.second;
        EXPECT_EQ(Sprite(0).m_nImage, c.firstIn ? CBasRelief2::kLookInPlace : CBasRelief2::kLookNormal) << c.first;
        EXPECT_EQ(Sprite(1).m_nImage, c.secondIn ? CBasRelief2::kLookInPlace : CBasRelief2::kLookNormal) << c.second;
    }
    // Counts 2, 2, 0, 1, 1, 2 after the 1 the game starts from: the sound for 1 -> 2, 0 -> 1 and
    // 1 -> 2 only, never when the count stays or falls.
    const int before = CountSound(*harness, "relief_more");
    game->m_nPiecesInPlace = 1;
    for (const Case& c : {cases[0], cases[0], cases[2], Case{0.0f, kReliefPi, true, false},
                          Case{0.0f, kReliefPi, true, false}, cases[1]}) {
        Sprite(0).m_fAngle = c.first;
        Sprite(1).m_fAngle = c.second;
        game->CheckAngles();
    }
    EXPECT_EQ(CountSound(*harness, "relief_more") - before, 3);
}

TEST_F(BasRelief2Test, LinkedPiecesTurnTogetherBackwardPiecesTurnBackAndOneCommonAngleSolves) {
    ReliefLayout layout;
    layout.pieces = {{1, {100, 100}, 0, 0, {}, "2|9|"}, {2, {250, 100}, 90, 0, {}, "", true}};
    layout.commonAngle = true;
    layout.step = 45;
    ASSERT_TRUE(Make(layout));
    // One common angle: every piece within 0.1 of the first one.
    for (const float off : {0.09f, -0.09f, 0.11f, -0.11f}) {
        Sprite(1).m_fAngle = off;
        EXPECT_EQ(game->CheckAngles(), off < 0.1f && off > -0.1f) << off;
    }
    Sprite(1).m_fAngle = kReliefPi / 2;
    ClickPiece(0);
    EXPECT_FLOAT_EQ(Sprite(0).m_fTargetAngle, kReliefPi / 4);
    EXPECT_FLOAT_EQ(Sprite(1).m_fTargetAngle, kReliefPi / 4) << "piece 2 turns backwards; piece 9 is none";
    FramesWhile(CBasRelief2::kTurning);
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, kReliefPi / 4);
    EXPECT_EQ(game->m_nState, CBasRelief2::kSolved);
}

TEST_F(BasRelief2Test, TriggersFireOnceEachWithTheirMoviesAndTheLastOneSolves) {
    ReliefLayout layout;
    layout.pieces = {{1, {100, 100}, 0, 0}};
    layout.triggersSolve = true;
    layout.triggers = {{{{1, 90}}, "relief_fx", 2}, {{{1, 180}, {7, 45}}, "relief_fx"}};
    layout.topSprite = true;
    ASSERT_TRUE(Make(layout));
    ClickPiece(0);
    FramesWhile(CBasRelief2::kTurning);
    ASSERT_EQ(game->m_nState, CBasRelief2::kTriggerMovie);
    EXPECT_TRUE(Sprite(1).active_factor);
    EXPECT_FALSE(Sprite(2).active_factor);
    EXPECT_NE(game->m_pTriggerMovie, nullptr);
    EXPECT_EQ(game->m_nTriggerLook, 2);
    EXPECT_FALSE(game->CheckTriggers()) << "a fired trigger does not fire again, the next one waits";
    FramesWhile(CBasRelief2::kTriggerMovie);
    EXPECT_EQ(game->m_nState, CBasRelief2::kIdle);
    EXPECT_EQ(game->m_pTriggerMovie, nullptr);
    EXPECT_EQ(Sprite(1).m_nImage, CBasRelief2::kLookFired);
    EXPECT_EQ(Sprite(3).m_nImage, 5) << "the top sprite shows the trigger's look + 3";
    // The second trigger names a piece 7 that does not exist: that entry holds.
    ClickPiece(0);
    FramesWhile(CBasRelief2::kTurning);
    ASSERT_EQ(game->m_nState, CBasRelief2::kTriggerMovie);
    FramesWhile(CBasRelief2::kTriggerMovie);
    EXPECT_EQ(game->m_nState, CBasRelief2::kSolved);
    EXPECT_EQ(Sprite(3).m_nImage, 2) << "every trigger fired: the top sprite's \"need_state\"";
}

TEST_F(BasRelief2Test, TheSkipTurnsEveryPieceHomeWithShowSkipEvenWithoutASkipSpeedElseItEndsAtOnce) {
    struct Case {
        bool showSkip;
        float skipSpeed;
    };
    for (const Case& c : {Case{true, 10.0f}, Case{true, 0.0f}, Case{true, -3.0f}, Case{false, 10.0f}}) {
        ReliefLayout layout;
        layout.showSkip = c.showSkip;
        layout.skipSpeed = c.skipSpeed;
        ASSERT_TRUE(Make(layout));
        const bool answer = game->Skip();
        EXPECT_EQ(answer, !c.showSkip) << c.skipSpeed;
        if (answer) continue;
        EXPECT_EQ(game->m_nState, CBasRelief2::kSkipping);
        // At 10 (or the turn speed 5 without a skip speed) a quarter turn takes 10 (or 19) frames.
        const int frames = FramesWhile(CBasRelief2::kSkipping);
        EXPECT_LE(frames, c.skipSpeed > 0 ? 11 : 20) << c.skipSpeed;
        EXPECT_EQ(game->m_nState, CBasRelief2::kSolved) << c.skipSpeed;
        EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, kReliefPi / 2);
    }
    // Through the mini window's skip button the game ends within the cap.
    ReliefLayout layout;
    layout.showSkip = true;
    ASSERT_TRUE(Make(layout));
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(BasRelief2Test, AStepOrAWantedAnglePastAWholeTurnStillEnds) {
    // A step of 450 turns a quarter; the skip turns a piece wanting 450 to its quarter.
    ReliefLayout layout;
    layout.pieces = {{1, {100, 100}, 0, 90}};
    layout.step = 450;
    ASSERT_TRUE(Make(layout));
    ClickPiece(0);
    EXPECT_LE(FramesWhile(CBasRelief2::kTurning), 20);
    EXPECT_EQ(game->m_nState, CBasRelief2::kSolved);
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, kReliefPi / 2);
    layout.pieces = {{1, {100, 100}, 0, 450}};
    layout.step = 0;
    layout.showSkip = true;
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(game->Skip());
    EXPECT_LE(FramesWhile(CBasRelief2::kSkipping), 11);
    EXPECT_EQ(game->m_nState, CBasRelief2::kSolved);
    EXPECT_NEAR(Sprite(0).m_fAngle, kReliefPi / 2, 1e-4f);
}

TEST_F(BasRelief2Test, TheStateTextIsPositionAndTargetPerSpriteAndARestoreTurnsThePieces) {
    ASSERT_TRUE(Make());
    ClickPiece(0);
    FramesWhile(CBasRelief2::kTurning);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text),
              "<Serialize><eng_vec_array size=\"4\"><eng_vector x=\"100\" y=\"100\"><x>100</x><y>100</y></eng_vector>"
              "<eng_vector x=\"1.57079637\" y=\"1.57079637\"><x>1.57079637</x><y>1.57079637</y></eng_vector>"
              "<eng_vector x=\"250\" y=\"100\"><x>250</x><y>100</y></eng_vector>"
              "<eng_vector x=\"1.57079637\" y=\"1.57079637\"><x>1.57079637</x><y>1.57079637</y></eng_vector>"
              "</eng_vec_array></Serialize>");
    // Into a fresh game: both pieces at 90, in place, solved; the next save is the same text.
    ASSERT_TRUE(Make());
    EXPECT_TRUE(game->LoadState(text->c_str()));
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, kReliefPi / 2);
    EXPECT_EQ(game->m_nState, CBasRelief2::kSolved);
    EXPECT_EQ(game->SaveState(), text);
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, kReliefPi / 2) << "an unparsable text changes nothing";
}

TEST_F(BasRelief2Test, TheTurnedPieceIsDrawnTurnedInItsInPlaceLook) {
    ASSERT_TRUE(Make());
    const float cx = bas_relief_fixture::kOriginX + 100, cy = bas_relief_fixture::kOriginY + 100;
    auto drawnWith = [&](int look, float halfWidth, float halfHeight) {
        ::Sprite* picture = Sprite(0).m_vImages[TSpriteStates::kStatesList].at(look);
        std::vector<RecordedDraw> draws;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (draw.call.handle == picture->GetTexture()) draws.push_back(draw);
        return DrawnQuadAt(draws, cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
    };
    harness->frame();
    EXPECT_TRUE(drawnWith(CBasRelief2::kLookNormal, 32, 16)) << "level at the start";
    ClickPiece(0);
    FramesWhile(CBasRelief2::kTurning);
    harness->frame();
    EXPECT_TRUE(drawnWith(CBasRelief2::kLookInPlace, 16, 32)) << "a quarter turned, in place";
    EXPECT_FALSE(drawnWith(CBasRelief2::kLookInPlace, 32, 16));
    EXPECT_FALSE(drawnWith(CBasRelief2::kLookNormal, 32, 16));
}

TEST_F(BasRelief2Test, TheTurnLoopSoundsOnThroughAResetUntilTheNextTurnEnds) {
    ASSERT_TRUE(Make());
    ISoundService& sounds = *GetMediaServices().sound;
    ClickPiece(0);
    harness->frames(2);
    ASSERT_TRUE(sounds.IsPlayingName("relief_turn"));
    harness->reset();
    EXPECT_EQ(game->m_nState, CBasRelief2::kIdle);
    harness->frames(5);
    EXPECT_TRUE(sounds.IsPlayingName("relief_turn")) << "the loop goes on until a turn ends";
    ClickPiece(0);
    FramesWhile(CBasRelief2::kTurning);
    EXPECT_FALSE(sounds.IsPlayingName("relief_turn"));
    EXPECT_EQ(CountSound(*harness, "relief_turn"), 1) << "the running loop served the second turn";
}

TEST_F(BasRelief2Test, APieceTurnedBackPastNoughtKeepsItsTargetAndIsInPlaceWhenRestored) {
    ReliefLayout layout;
    layout.pieces = {{1, {100, 100}, 0, 270, {}, "", true}};
    ASSERT_TRUE(Make(layout));
    ClickPiece(0);
    FramesWhile(CBasRelief2::kTurning);
    EXPECT_NEAR(Sprite(0).m_fAngle, 3 * kReliefPi / 2, 1e-5f) << "the angle is brought into one turn";
    ASSERT_EQ(game->m_nState, CBasRelief2::kSolved);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"2\">" + PointXml("100", "100") +
                                       PointXml("-1.57079637", "-1.57079637") + "</eng_vec_array></Serialize>")
        << "the target stays a quarter turn back from 0";
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->LoadState(text->c_str()));
    EXPECT_NEAR(Sprite(0).m_fAngle, 3 * kReliefPi / 2, 1e-5f);
    EXPECT_EQ(game->m_nState, CBasRelief2::kSolved) << "restored, the piece stands in place";
}

TEST_F(BasRelief2Test, APieceNamingItselfTurnsTwiceOverAndTheSecondMovieRunsFromItsClickOnly) {
    ReliefLayout layout;
    layout.pieces = {{1, {100, 100}, 0, 180, {}, "1"}, {2, {250, 100}, 90, 90, {}, "", false, "relief_second"}};
    ASSERT_TRUE(Make(layout));
    ClickPiece(0);
    const float before = Sprite(0).m_fAngle;
    harness->frames(3);
    EXPECT_NEAR(Sprite(0).m_fAngle - before, 2 * 3 * 5.0f / 60.0f, 1e-4f) << "turned by itself and as its own link";
    // 0.75 s after the start the second movie (0.2 s long) has not run: it waits for its click.
    ASSERT_NE(Sprite(1).m_pMovie2, nullptr);
    EXPECT_FALSE(Sprite(1).m_pMovie2->IsFinished());
    FramesWhile(CBasRelief2::kTurning);
    ClickPiece(1);
    EXPECT_TRUE(game->m_vMovie2Playing.at(1));
    harness->frames(14);
    EXPECT_FALSE(game->m_vMovie2Playing.at(1)) << "played out 0.2 s after the click";
}

}  // namespace
