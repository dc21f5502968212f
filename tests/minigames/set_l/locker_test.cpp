// The locker buttons (33) on the harness: the patterns tested on the last movie's end, a wrong one
// bringing every button back, a press during a movie ignored, the cursor hidden while it plays, the
// reset button's used look and its 700 ms wait, the count of presses left in its font's own colour,
// the pressed button's draw, a game without a movie counting at once, the saved visibility and a
// restore that takes a press off for every hidden button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/Font.h"
#include "gui/ButtonFrameFlags.h"
#include "minigames/set_l/Locker.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kLockerType = 33;
constexpr int kLockerMovieFrames = 20;  // the movie of 0.2 s and some frames to spare
constexpr int kLockerReset = 4;         // the reset button's place in the list
const engVector kLockerResetAt{200, 140}, kLockerInertAt{300, 140};

engVector ButtonAt(int b) { return {100.0f + 100.0f * static_cast<float>(b), 40}; }
}  // namespace

class LockerTest : public SetLGameTest<CLocker> {
protected:
    // The left texture coordinate of the glyph drawn at "steam_position" (600, 150) last frame, on
    // the screen without the field origin: the digits' picture holds 0 to 9 in tenths; -1 for none.
    float CountGlyphDrawn() const {
        const Vertex* glyph = CountGlyph();
        return glyph ? GlyphLeft(glyph) : -1;
    }
    // The colour of that glyph; 0 for none.
    uint32_t CountGlyphColour() const {
        const Vertex* glyph = CountGlyph();
        return glyph ? glyph->col : 0;
    }
    // The first vertex of the glyph's quad, or null.
    const Vertex* CountGlyph() const {
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                float x = 0, y = 0;
                for (size_t i = q; i < q + 4; ++i) {
                    x += draw.vertices[i].x / 4;
                    y += draw.vertices[i].y / 4;
                }
                if (x > 590 && x < 615 && y > 145 && y < 165) return &draw.vertices[q];
            }
        return nullptr;
    }
    static float GlyphLeft(const Vertex* quad) {
        float u = 1e9f;
        for (int i = 0; i < 4; ++i) u = std::min(u, quad[i].tx);
        return u;
    }
    bool MakeLocker(const TWordsDesc& description) {
        return MakeFrom(kLockerType, set_l_fixture::LockerFixture(description)) != nullptr;
    }
    void PressAndWait(int b) {
        Click(ButtonAt(b));
        harness->frames(kLockerMovieFrames);
    }
};

TEST_F(LockerTest, ThePatternsAreTestedOnTheLastMoviesEndAndAMissBringsTheButtonsBack) {
    struct Run {
        std::vector<int> buttons;
        bool wins;
    };
    for (const Run& run : {Run{{1, 2, 3}, true}, Run{{0, 1, 2}, true}, Run{{0, 1, 3}, false}}) {
        ASSERT_TRUE(MakeLocker(set_l_fixture::LockerDescription()));
        EXPECT_EQ(game->m_nMovesLeft, 3);
        for (size_t i = 0; i < run.buttons.size(); ++i) {
            Click(ButtonAt(run.buttons[i]));
            EXPECT_FALSE(Piece(run.buttons[i]).visible) << "hidden by the press";
            EXPECT_TRUE(game->MoviePlaying());
            EXPECT_EQ(game->m_nMovesLeft, 3 - static_cast<int>(i)) << "counted once the movie ends";
            EXPECT_FALSE(game->completeFlag);
            if (i + 1 < run.buttons.size()) {
                harness->frames(kLockerMovieFrames);
                EXPECT_FALSE(game->MoviePlaying());
            }
        }
        EXPECT_EQ(Count("setl_press"), 3);
        // The movie's end: solved (the window then closes) or every button back.
        EXPECT_EQ(SolvedWithin(kLockerMovieFrames), run.wins);
        if (run.wins) {
            EXPECT_GE(FramesUntilClosed(*harness), 0);
            continue;
        }
        EXPECT_EQ(game->m_nMovesLeft, 3) << "no presses left: every button back";
        for (int b = 0; b < 4; ++b) EXPECT_TRUE(Piece(b).visible) << "button " << b;
    }
}

TEST_F(LockerTest, APressDuringTheMovieIsIgnoredAndTheCursorIsHiddenWhileItPlays) {
    ASSERT_TRUE(MakeLocker(set_l_fixture::LockerDescription()));
    Click(ButtonAt(0));
    harness->frame();
    EXPECT_FALSE(FrameCursorShown()) << "hidden while the movie plays";
    Click(ButtonAt(1));
    EXPECT_TRUE(Piece(1).visible) << "the movie of the first press still plays";
    harness->frames(kLockerMovieFrames);
    EXPECT_TRUE(FrameCursorShown());
    EXPECT_EQ(game->m_nMovesLeft, 2);
    EXPECT_EQ(Count("setl_press"), 1);
    Click(kLockerInertAt);
    Click(ButtonAt(2));  // a released pointer over an inert sprite did nothing; this press counts
    EXPECT_FALSE(Piece(2).visible);
}

TEST_F(LockerTest, TheResetButtonShowsItsUsedLookAndTheInputWaits700Ms) {
    ASSERT_TRUE(MakeLocker(set_l_fixture::LockerDescription()));
    ASSERT_NE(game->m_pCounterFont, nullptr);
    EXPECT_NEAR(CountGlyphDrawn(), 0.3f, 1e-3f) << "3 presses left";
    PressAndWait(0);
    harness->frame();
    EXPECT_NEAR(CountGlyphDrawn(), 0.2f, 1e-3f) << "2 presses left";
    EXPECT_FALSE(DrawnNear(Image(Piece(1), TSpriteStates::kStatesList), ButtonAt(0))) << "a pressed button is not drawn";
    EXPECT_TRUE(ShownNear(Image(Piece(1), TSpriteStates::kStatesList), ButtonAt(1)));
    Click(kLockerResetAt);
    EXPECT_EQ(Count("setl_reset"), 1);
    EXPECT_TRUE(Piece(0).visible);
    EXPECT_EQ(game->m_nMovesLeft, 3);
    EXPECT_EQ(Piece(kLockerReset).m_nImage, CLocker::kLookUsed);
    harness->frame();
    EXPECT_TRUE(ShownNear(Image(Piece(kLockerReset), TSpriteStates::kStatesList), kLockerResetAt));
    EXPECT_EQ(Image(Piece(kLockerReset), TSpriteStates::kStatesList),
              Piece(kLockerReset).m_vImages[TSpriteStates::kStatesList].at(3))
        << "its used picture drawn";
    harness->frames(20);
    Click(ButtonAt(1));
    EXPECT_TRUE(Piece(1).visible) << "within 700 ms of the restore";
    harness->frames(30);
    Click(ButtonAt(1));
    EXPECT_FALSE(Piece(1).visible);
    // The mini window's reset restores the same way.
    harness->frames(kLockerMovieFrames);
    harness->reset();
    harness->frame();
    EXPECT_TRUE(Piece(1).visible);
    EXPECT_EQ(game->m_nMovesLeft, 3);
}

TEST_F(LockerTest, TheCountIsWrittenInItsFontsOwnColour) {
    ASSERT_TRUE(MakeLocker(set_l_fixture::LockerDescription()));
    ASSERT_NE(game->m_pCounterFont, nullptr);
    // The font's colour as the font holds it (another text may have set it): neither white nor the
    // game's alpha in its place.
    for (const uint32_t colour : {0xFF30C060u, 0x80FFFFFFu}) {
        game->m_pCounterFont->SetColor(colour);
        harness->frame();
        EXPECT_NEAR(CountGlyphDrawn(), 0.3f, 1e-3f);
        EXPECT_EQ(CountGlyphColour(), colour);
    }
}

TEST_F(LockerTest, WithoutAMovieAPressCountsAtOnce) {
    TWordsDesc description = set_l_fixture::LockerDescription();
    description.fire_anim.clear();
    ASSERT_TRUE(Make(kLockerType, description));
    for (int b : {1, 2}) Click(ButtonAt(b));
    EXPECT_EQ(game->m_nMovesLeft, 1);
    EXPECT_FALSE(game->completeFlag);
    Press(ButtonAt(3), true);
    Press(ButtonAt(3), false);
    EXPECT_TRUE(!harness->game() || game->completeFlag) << "solved at the release";
    // With "step" 0 no pattern is allowed.
    description.step = 0;
    ASSERT_TRUE(Make(kLockerType, description));
    for (int b : {1, 2, 3}) Click(ButtonAt(b));
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(LockerTest, TheVisibilityIsSavedAndARestoreTakesAPressForEachHiddenButton) {
    ASSERT_TRUE(MakeLocker(set_l_fixture::LockerDescription()));
    PressAndWait(2);
    EXPECT_EQ(*game->SaveState(),
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"6\">\n\t\t<param>1</param>\n"
              "\t\t<param>1</param>\n\t\t<param>0</param>\n\t\t<param>1</param>\n\t\t<param>1</param>\n"
              "\t\t<param>1</param>\n\t</int_array>\n</Serialize>\n");
    MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CLocker*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_nMovesLeft, 2);
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"2\"><param>0</param><param>0</param></int_array>"
                                "</Serialize>"));
    EXPECT_EQ(game->m_nMovesLeft, 0) << "\"max_count\" 3 less the one of the save and these two";
    EXPECT_FALSE(Piece(0).visible);
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(Piece(0).visible);
}
