// The rings and swaps (229) on the harness: the instant swap solves and a turn first spoils it; a
// quarter turn at a known time; the own steps (a backward token jumps, a small one snaps,
// neighbours turn along); a button under a token; the swap's 10-degree reach and its later
// candidate; what the final check asks; the flight through the button's place, from the button or
// from a token, at "step" / 10 x 333 units a second; no speed; the state text, its restore and the
// reset; the board drawn first, the turned quad and the debug overlay with the flight's line in
// red.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/BitmapFont.h"
#include "minigames/set_g/CollectSprites.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kRingsType = 229;
constexpr float kRingsQuarter = 1.5707964f;
const engVector kRingsButtonAt = collect_sprites_fixture::kButtonAt[0];
const engVector kRingsSwapAt = collect_sprites_fixture::kSwapAt;
const engVector kRingsFirstAt = collect_sprites_fixture::kTokenAt[0];
const engVector kRingsSecondAt = collect_sprites_fixture::kTokenAt[1];

// A token of the ring appended to the description.
TSpriteStates& RingsAddToken(TWordsDesc& description, int id, int mutex, int ring, engVector at, int angle) {
    TSpriteStates token;
    token.id = id;
    token.mutex = mutex;
    token.paint = ring;
    token.position = at;
    token.first_angle = angle;
    token.need_position = {-500, -500};
    token.States = {"ring_token", "ring_token", "ring_token_hover", "ring_token_right"};
    description.Sprites_Desc_States.push_back(token);
    return description.Sprites_Desc_States.back();
}

class CollectSpritesTest : public SetGGameTest<CCollectSprites> {
protected:
    CCollectSprites* Make(const collect_sprites_fixture::Layout& layout = {}) {
        return MakeGame(kRingsType, collect_sprites_fixture::Fixture(layout));
    }
    CCollectSprites* Make(const TWordsDesc& description) {
        return MakeGame(kRingsType, collect_sprites_fixture::FixtureOf(description));
    }
    // The press alone (a frame): a swap that solves is looked at before the flow closes the game.
    void PressAt(const engVector& field) {
        const engVector at = set_g_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
    }
    void Settle() {
        for (int frames = 0; frames < 120 && game->m_nPhase != CCollectSprites::kWaiting &&
                             game->m_nPhase != CCollectSprites::kSolved;
             ++frames)
            harness->frame();
    }
};

TEST_F(CollectSpritesTest, TheInstantSwapSolvesAndATurnFirstSpoilsIt) {
    ASSERT_TRUE(Make());
    PressAt(kRingsSwapAt);
    EXPECT_EQ(game->m_nPhase, CCollectSprites::kSolved);
    EXPECT_EQ(Sprite(11).position, kRingsSecondAt);
    EXPECT_EQ(Sprite(11).paint, 2);
    EXPECT_FLOAT_EQ(Sprite(11).m_fAngle, kRingsQuarter);
    EXPECT_EQ(Sprite(12).position, kRingsFirstAt);
    EXPECT_EQ(Sprite(12).paint, 1);
    EXPECT_EQ(Sprite(11).m_nImage, CCollectSprites::kImageRight);
    EXPECT_EQ(CountSound(*harness, "ring_done"), 1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);

    ASSERT_TRUE(Make());
    ClickAt(kRingsButtonAt);
    // The press starts the turn, the release and the move away turn it: 30 degrees at 15 a frame.
    EXPECT_NEAR(Sprite(11).m_fAngle, 0.5236f, 0.03f);
    EXPECT_EQ(game->m_nPhase, CCollectSprites::kTurning);
    EXPECT_EQ(CountSound(*harness, "ring_press"), 1);
    Settle();
    EXPECT_NEAR(Sprite(11).m_fAngle, kRingsQuarter, 1e-5f);
    EXPECT_FLOAT_EQ(Sprite(12).m_fAngle, kRingsQuarter) << "ring 2 did not turn";
    ClickAt(kRingsSwapAt);
    EXPECT_EQ(game->m_nPhase, CCollectSprites::kWaiting) << "ring 1 has no token at the swap's angle";
    EXPECT_EQ(Sprite(11).position, kRingsFirstAt);
}

TEST_F(CollectSpritesTest, OwnStepsJumpBackwardSnapWhenSmallAndTurnTheirNeighbours) {
    struct Case {
        int step, brush;
        const char* neighbors;
        float afterClick;  // token 11's angle, degrees, once the click is done
        float end;
        float neighbourEnd;  // token 12's, degrees
    } cases[] = {
        {45, 1, "", 315, 315, 90},       // backward: at once, wrapped at the end
        {4, 0, "", 4, 4, 90},            // within 5 degrees: at once
        {45, 0, "12", 30, 45, 135},      // forward, 15 a frame, token 12 carried along
    };
    for (const Case& c : cases) {
        collect_sprites_fixture::Layout layout;
        layout.ownSteps = true;
        TWordsDesc description = collect_sprites_fixture::Description(layout);
        TSpriteStates& token = description.Sprites_Desc_States[2];
        token.need_delta_first_angle = c.step;
        token.brush = c.brush;
        token.neighbors = c.neighbors;
        ASSERT_TRUE(Make(description));
        ClickAt(kRingsButtonAt);
        EXPECT_NEAR(Sprite(11).m_fAngle * 57.29578f, c.afterClick, 1.5f) << c.step << " " << c.brush;
        // A frame of no time turns nothing further.
        harness->frame(0.0f);
        EXPECT_NEAR(Sprite(11).m_fAngle * 57.29578f, c.afterClick, 1.5f) << c.step << " " << c.brush;
        Settle();
        EXPECT_NEAR(Sprite(11).m_fAngle * 57.29578f, c.end, 1e-3f) << c.step << " " << c.brush;
        EXPECT_NEAR(Sprite(12).m_fAngle * 57.29578f, c.neighbourEnd, 1e-3f) << c.neighbors;
        EXPECT_EQ(game->m_nPhase, CCollectSprites::kWaiting);
    }
}

TEST_F(CollectSpritesTest, AButtonUnderATokenStillTurnsItsGroup) {
    TWordsDesc description = collect_sprites_fixture::Description({});
    RingsAddToken(description, 13, 202, 3, kRingsButtonAt, 0);  // over button 101, of no ring of it
    ASSERT_TRUE(Make(description));
    ClickAt(kRingsButtonAt);
    Settle();
    EXPECT_NEAR(Sprite(11).m_fAngle, kRingsQuarter, 1e-5f);
    EXPECT_FLOAT_EQ(Sprite(13).m_fAngle, 0.0f);
}

TEST_F(CollectSpritesTest, TheSwapReachesTenDegreesAndTakesTheLaterCandidate) {
    struct Case {
        int angle;
        bool later;
    } cases[] = {{9, true}, {-9, true}, {11, false}};
    for (const Case& c : cases) {
        TWordsDesc description = collect_sprites_fixture::Description({});
        RingsAddToken(description, 14, 201, 1, {300, 0}, c.angle);  // after token 11 in the list
        ASSERT_TRUE(Make(description));
        PressAt(kRingsSwapAt);
        const int taken = c.later ? 14 : 11;
        EXPECT_EQ(Sprite(taken).position, kRingsSecondAt) << c.angle;
        const engVector home = c.later ? engVector{300, 0} : kRingsFirstAt;
        EXPECT_EQ(Sprite(12).position, home) << c.angle;
        EXPECT_EQ(Sprite(c.later ? 11 : 14).paint, 1) << "the other candidate stays";
    }
}

TEST_F(CollectSpritesTest, TheFinalCheckCountsOnlyItsTokensAndNoCheckAnglesSparesTheGroupSound) {
    // Tokens of 201 and 202 far from their goals never block.
    TWordsDesc loose = collect_sprites_fixture::Description({});
    RingsAddToken(loose, 15, 201, 3, {300, 0}, 45);
    RingsAddToken(loose, 16, 202, 3, {300, 60}, 45);
    ASSERT_TRUE(Make(loose));
    PressAt(kRingsSwapAt);
    EXPECT_EQ(game->m_nPhase, CCollectSprites::kSolved);

    // Both goals at 45 degrees: the swap leaves them at 90 and 0.
    collect_sprites_fixture::Layout layout;
    for (const bool angles : {true, false}) {
        layout.font = angles ? "" : "nocheckangles";
        TWordsDesc description = collect_sprites_fixture::Description(layout);
        description.Sprites_Desc_States[2].need_angle = 45;
        description.Sprites_Desc_States[3].need_angle = 45;
        ASSERT_TRUE(Make(description));
        PressAt(kRingsSwapAt);
        EXPECT_EQ(game->m_nPhase == CCollectSprites::kSolved, !angles) << angles;
        EXPECT_EQ(CountSound(*harness, "ring_done"), 0) << "no group is done at its angles";
    }
}

TEST_F(CollectSpritesTest, AFlightMeetsAtTheButtonFromTheButtonOrFromAToken) {
    for (const bool fromToken : {false, true}) {
        collect_sprites_fixture::Layout layout;
        layout.flight = true;
        layout.clickTokens = fromToken;
        ASSERT_TRUE(Make(layout));
        const engVector at = set_g_fixture::OnScreen(fromToken ? kRingsFirstAt : kRingsSwapAt);
        harness->click(at.x, at.y);
        EXPECT_EQ(game->m_nPhase, CCollectSprites::kSwapping) << fromToken;
        harness->move(100, 700);
        bool met = false;
        for (int frames = 0; frames < 60 && game->m_nPhase == CCollectSprites::kSwapping; ++frames) {
            met = met || (Sprite(11).position == kRingsSwapAt && Sprite(12).position == kRingsSwapAt);
            harness->frame();
        }
        EXPECT_TRUE(met) << fromToken;
        EXPECT_EQ(Sprite(11).position, kRingsSecondAt);
        EXPECT_EQ(Sprite(12).position, kRingsFirstAt);
        EXPECT_EQ(game->m_nPhase, CCollectSprites::kSolved) << fromToken;
    }
}

TEST_F(CollectSpritesTest, AFlightMovesAtStepOverTenTimes333UnitsASecond) {
    collect_sprites_fixture::Layout layout;
    layout.flight = true;
    layout.step = 3;  // MoveTowards at 3 / 10: 99.9 units a second
    ASSERT_TRUE(Make(layout));
    PressAt(kRingsSwapAt);
    ASSERT_EQ(game->m_nPhase, CCollectSprites::kSwapping);
    const float from = (kRingsSwapAt - Sprite(11).position).Length();
    ASSERT_GT(from, 4.0f);
    harness->frames(2);
    EXPECT_NEAR(from - (kRingsSwapAt - Sprite(11).position).Length(), 2 * 99.9f / 60, 0.01f) << "two frames of 1/60 s";
}

TEST_F(CollectSpritesTest, WithoutAStepTurnsAndFlightsEndAtOnce) {
    collect_sprites_fixture::Layout layout;
    layout.step = 0;
    layout.flight = true;
    ASSERT_TRUE(Make(layout));
    ClickAt(kRingsButtonAt);
    EXPECT_EQ(game->m_nPhase, CCollectSprites::kWaiting);
    EXPECT_NEAR(Sprite(11).m_fAngle, kRingsQuarter, 1e-5f);
    ClickAt(kRingsButtonAt);  // back to 180, then the swap is at its angles again after two more
    ClickAt(kRingsButtonAt);
    ClickAt(kRingsButtonAt);
    PressAt(kRingsSwapAt);
    for (int frames = 0; frames < 3 && game->m_nPhase == CCollectSprites::kSwapping; ++frames)
        harness->frame();  // to the meeting point, home, and the end
    EXPECT_EQ(game->m_nPhase, CCollectSprites::kSolved);
}

TEST_F(CollectSpritesTest, TheStateKeepsPositionsThenPaintAndAngleAndTheResetGoesBack) {
    ASSERT_TRUE(Make());
    const MiniGameTexts start = harness->save();
    game->m_pSwapFirst = &Sprite(11);
    game->m_pSwapSecond = &Sprite(12);
    game->SwapAtOnce();  // stays open, unlike a swap by play
    game->m_nPhase = CCollectSprites::kWaiting;
    const MiniGameTexts saved = harness->save();
    std::string expected = "<Serialize>" +
                           SetGPoints("eng_vec_array", {{0, 0}, {0, 0}, {0, 60}, {0, 0}, {200, 0}, {2, kRingsQuarter},
                                                        {100, 0}, {1, 0}, {150, 60}, {0, 0}, {400, 100}, {0, 0}}) +
                           "</Serialize>";
    for (size_t at = expected.find("1.5708"); at != std::string::npos; at = expected.find("1.5708", at + 10))
        expected.replace(at, 6, "1.57079637");  // the saved text's nine digits
    EXPECT_EQ(RawStateText(saved.texts[0]), expected);
    ASSERT_TRUE(harness->restore(saved));
    game = dynamic_cast<CCollectSprites*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(Sprite(11).paint, 2);
    EXPECT_EQ(Sprite(11).parent, 2) << "the restored group is the reset's";
    harness->frame();
    EXPECT_EQ(harness->save().texts[0], saved.texts[0]);
    harness->reset();
    EXPECT_EQ(Sprite(11).position, kRingsFirstAt);
    EXPECT_EQ(Sprite(11).paint, 2) << "the reset keeps the restored groups";

    ASSERT_TRUE(Make());
    ClickAt(kRingsButtonAt);
    Settle();
    harness->reset();
    EXPECT_EQ(harness->save().texts[0], start.texts[0]);
    EXPECT_FALSE(game->LoadState("not a text"));
}

TEST_F(CollectSpritesTest, TheBoardIsDrawnFirstTheTokensAtTheirAngleAndTheOverlayInRedForTheFlight) {
    collect_sprites_fixture::Layout layout;
    layout.flight = true;
    layout.debugInfo = true;
    const std::string fontFile = "data/Maps/harness/ring_font.xml";
    MiniGameFixture f = collect_sprites_fixture::Fixture(layout);
    std::string chars;
    for (int code = 32; code < 127; ++code)
        chars += "<char id=\"" + std::to_string(code) + "\" x=\"0\" y=\"0\" width=\"6\" height=\"10\" xadvance=\"7\" page=\"0\"/>";
    f.PictureFile("data/Maps/harness/ring_glyphs.png", 8, 16, 0xFFFFFFFF);
    f.File(fontFile, "<font><common lineHeight=\"12\" base=\"10\"/><pages><page id=\"0\" file=\"data/Maps/harness/ring_glyphs.png\"/></pages><chars>" +
                            chars + "</chars></font>");
    ASSERT_TRUE(MakeGame(kRingsType, f));
    auto font = std::make_unique<BitmapFont>(fontFile.c_str());  // what "bonus_matrix" names
    ASSERT_NE(font->GetGlyph('p'), nullptr);
    game->m_pDebugFont = font.get();
    ::Sprite* board = game->GetSpriteImage(&Sprite(1));
    ::Sprite* button = game->GetSpriteImage(&Sprite(101));
    ::Sprite* token = game->GetSpriteImage(&Sprite(11));
    ASSERT_TRUE(board && button && token);
    harness->frame();
    int boardAt = -1, buttonAt = -1, index = 0;
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (draw.call.handle == board->GetTexture() && boardAt < 0) boardAt = index;
        if (draw.call.handle == button->GetTexture() && buttonAt < 0) buttonAt = index;
        ++index;
    }
    ASSERT_GE(boardAt, 0);
    EXPECT_LT(boardAt, buttonAt) << "the board, listed last, is drawn first";
    // Token 11 at 0 degrees, token 12 at 90: one picture, drawn across and upright.
    int across = 0, upright = 0;
    for (const engVector& extent : SpriteQuadExtents(*harness, token)) {
        across += std::fabs(extent.x - 64) < 0.5f && std::fabs(extent.y - 32) < 0.5f;
        upright += std::fabs(extent.x - 32) < 0.5f && std::fabs(extent.y - 64) < 0.5f;
    }
    EXPECT_GT(across, 0);
    EXPECT_EQ(upright, across);
    // Lines 1.6 x 12 apart: two of the buttons, then the swap button's, white until the flight.
    auto swapLineColours = [&] {
        std::vector<uint32_t> colours;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            for (const Vertex& v : draw.vertices)
                if (v.y >= 38.3f && v.y <= 48.5f && v.x < 400) colours.push_back(v.col);
        return colours;
    };
    std::vector<uint32_t> colours = swapLineColours();
    ASSERT_FALSE(colours.empty());
    for (uint32_t colour : colours) EXPECT_NE(colour, 0xFFFF0000u);
    const engVector at = set_g_fixture::OnScreen(kRingsSwapAt);
    harness->click(at.x, at.y);
    colours = swapLineColours();
    ASSERT_FALSE(colours.empty());
    for (uint32_t colour : colours) EXPECT_EQ(colour, 0xFFFF0000u);
    game->m_pDebugFont = nullptr;
}

}  // namespace
