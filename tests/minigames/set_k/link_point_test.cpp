// The dots joined in order (56) on the harness: the 300 ms gate, a dot continues the line only after
// its predecessor, another figure's dot leaves a stamp, a lit dot changes nothing, the next figure
// starts by itself, the flag one update after the last dot; stamps live their whole seconds and stay
// listed without a stamp record; the state text of lines and its restore; the reset keeps the lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_k/LinkPointGame.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::DotAt;
constexpr int kDotsType = 56;

// Builds the state text that a set of lines should save as. A line opens with the marker point
// (-100, -100), which counts towards the size: lines of three dots and one dot give (1 + 3) + (1 +
// 1) = 6 points. An empty set gives size 0.
std::string DotLines(const std::vector<std::vector<engVector>>& lines) {
    size_t count = 0;
    std::string items;
    // Coordinates are cut to whole numbers, so expected dots must lie on integer positions to
    // match the saved text.
    auto number = [](float v) { return std::to_string(static_cast<int>(v)); };
    for (const std::vector<engVector>& line : lines) {
        items += PointXml("-100", "-100");
        ++count;
        for (const engVector& at : line) {
            items += PointXml(number(at.x), number(at.y));
            ++count;
        }
    }
    return "<Serialize><eng_vec_array size=\"" + std::to_string(count) + "\">" + items + "</eng_vec_array></Serialize>";
}

// Whether the frame drew an engine line from one screen point to the other.
bool DotLineDrawn(const std::vector<RecordedDraw>& draws, const engVector& from, const engVector& to) {
    // Both axes must differ by less than 0.6, which absorbs a half-pixel shift of the drawn
    // vertices.
    auto near = [](const Vertex& v, const engVector& at) { return std::fabs(v.x - at.x) < 0.6f && std::fabs(v.y - at.y) < 0.6f; };
    for (const RecordedDraw& draw : draws) {
        if (draw.call.prim != PRIM_LINES) continue;
        // Vertices are read in pairs, one pair to a segment. Adding 2 to i, instead of subtracting
        // it from the unsigned size, keeps an empty draw from wrapping round. The direction
        // counts: a segment recorded from `to` to `from` is no match.
        for (size_t i = 0; i + 2 <= draw.vertices.size(); i += 2)
            if (near(draw.vertices[i], from) && near(draw.vertices[i + 1], to)) return true;
    }
    return false;
}

class LinkPointTest : public SetKGameTest<CLinkPointGame> {
protected:
    // The default 20 frames last about 333 ms, so a test can click at once without falling into
    // the 300 ms gate.
    CLinkPointGame* MakeDots(const set_k_fixture::Edit& edit = {}, int frames = 20) {
        return Make(kDotsType, set_k_fixture::LinkDotsFixture(edit), frames);
    }
    // The press frame, then one with the button up.
    void Press(int dot) {
        PressFrame(*harness, set_k_fixture::OnScreen(DotAt(dot)).x, set_k_fixture::OnScreen(DotAt(dot)).y);
        // The press can end the game, and the harness may then hold another one or none; the
        // pointers are compared before the extra frame is run.
        if (harness->game() == game) harness->frame();
    }
    // The pointer comparison must come first: it keeps completeFlag from being read through a game
    // the harness has already let go.
    bool Completed() { return harness->game() != game || game->completeFlag; }
};

TEST_F(LinkPointTest, DotsFollowTheirPredecessorsAndTheNextFigureStartsByItself) {
    ASSERT_TRUE(MakeDots());
    EXPECT_EQ(Sprite(0).m_nImage, CLinkPointGame::kImageLit) << "the first record starts lit";
    Press(2);
    EXPECT_EQ(game->m_Stamps.size(), 1u) << "dot 2 before dot 1";
    EXPECT_NE(Sprite(2).m_nImage, CLinkPointGame::kImageLit);
    Press(4);
    EXPECT_EQ(game->m_Stamps.size(), 2u) << "a dot of another figure";
    Press(1);
    EXPECT_EQ(Sprite(1).m_nImage, CLinkPointGame::kImageLit);
    Press(1);
    EXPECT_EQ(game->m_Stamps.size(), 2u) << "a lit dot changes nothing";
    // Closes the first figure (dots 0 to 2), and the same click must move the zero-based index to
    // 1 and light dot 3.
    Press(2);
    EXPECT_EQ(game->m_nFigureIndex, 1);
    EXPECT_EQ(game->m_pFigureStart, &Sprite(3));
    EXPECT_EQ(Sprite(3).m_nImage, CLinkPointGame::kImageLit) << "figure 2 starts without a click";
    EXPECT_EQ(State(), DotLines({{{0, 0}, {60, 0}, {120, 0}}, {{0, 80}}}));
    // A bare press frame, since Press would run a second frame and the flag could no longer be
    // seen unset.
    PressFrame(*harness, set_k_fixture::OnScreen(DotAt(4)).x, set_k_fixture::OnScreen(DotAt(4)).y);
    EXPECT_EQ(game->m_nState, CLinkPointGame::kFinished);
    EXPECT_FALSE(game->completeFlag) << "the flag comes one update later";
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(LinkPointTest, TheFirst300MillisecondsIgnoreThePointer) {
    // Zero frames on creation, so the gate is still closed when the test begins.
    ASSERT_TRUE(MakeDots({}, 0));
    // Five frames and the press frame make six, or 100 ms at 60 frames a second.
    harness->frames(5);
    Press(1);  // 100 ms
    EXPECT_NE(Sprite(1).m_nImage, CLinkPointGame::kImageHover);
    EXPECT_NE(Sprite(1).m_nImage, CLinkPointGame::kImageLit);
    // With the 7 frames before, this makes 22, about 367 ms: the gate is open.
    harness->frames(15);
    harness->move(set_k_fixture::OnScreen(DotAt(2)).x, set_k_fixture::OnScreen(DotAt(2)).y);
    EXPECT_EQ(Sprite(2).m_nImage, CLinkPointGame::kImageHover);
    Press(1);
    EXPECT_EQ(Sprite(1).m_nImage, CLinkPointGame::kImageLit);
}

TEST_F(LinkPointTest, StampsLiveTheirWholeSecondsAndWithoutAStampRecordStayListed) {
    ASSERT_TRUE(MakeDots());
    Press(4);
    ASSERT_EQ(game->m_Stamps.size(), 1u);
    harness->move(700, 700);
    auto stampDrawn = [&] {
        const float left = set_k_fixture::kOriginX + 60, top = set_k_fixture::kOriginY + 80;
        return DrawnQuadAt(harness->lastFrameDraws(), left, top, left + 32, top + 32);
    };
    // About 0.92 s, so the stamp must still be there.
    harness->frames(55);  // under the lifetime of 1.5 s cut to 1 s
    EXPECT_TRUE(stampDrawn()) << "over dot 4";
    // Now 65 frames, about 1.08 s: past 1 s but well short of 1.5 s, which tells the cut lifetime
    // from the full one.
    harness->frames(10);
    EXPECT_TRUE(game->m_Stamps.empty());

    // Drops the last record of the fixture, the one that describes the stamp.
    ASSERT_TRUE(MakeDots([](TWordsDesc& d) { d.Sprites_Desc_States.pop_back(); }));
    // Both clicks are wrong ones, dot 4 being of the other figure and dot 2 coming before dot 1,
    // so two stamps are listed.
    Press(4);
    Press(2);
    harness->move(700, 700);
    // About 1.17 s, longer than it took the stamp above to go.
    harness->frames(70);
    EXPECT_EQ(game->m_Stamps.size(), 2u) << "kept, never drawn nor removed";
}

TEST_F(LinkPointTest, ARestoreRedrawsTheLinesAndTheResetKeepsThemToGoOn) {
    ASSERT_TRUE(MakeDots());
    Press(1);
    Press(2);
    harness->move(700, 700);
    harness->frame();
    const std::string played = DotLines({{{0, 0}, {60, 0}, {120, 0}}, {{0, 80}}});
    ASSERT_EQ(State(), played);
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(2).m_nImage, CLinkPointGame::kImageLit);
    EXPECT_EQ(game->m_pLastPoint, &Sprite(3));
    // Draws are read from the last frame, so the restored game has to render once before its lines
    // can be looked for.
    harness->frame();
    const engVector origin{set_k_fixture::kOriginX, set_k_fixture::kOriginY};
    EXPECT_TRUE(DotLineDrawn(harness->lastFrameDraws(), origin, origin + engVector{60, 0})) << "the restored line";
    EXPECT_TRUE(DotLineDrawn(harness->lastFrameDraws(), origin + engVector{60, 0}, origin + engVector{120, 0}));
    harness->frames(20);  // past the restored game's 300 ms
    PressFrame(*harness, set_k_fixture::OnScreen(DotAt(4)).x, set_k_fixture::OnScreen(DotAt(4)).y);
    EXPECT_EQ(game->m_nState, CLinkPointGame::kFinished) << "the last figure continues from its saved dot";
    EXPECT_FALSE(game->LoadState("not xml"));
    EXPECT_FALSE(game->LoadState(nullptr));

    // A new game with one line segment and one stamp, to see what a reset leaves alone.
    ASSERT_TRUE(MakeDots());
    Press(1);
    Press(4);
    harness->move(700, 700);
    harness->reset();
    harness->frame();
    EXPECT_EQ(State(), DotLines({{{0, 0}, {60, 0}}})) << "the line stays";
    EXPECT_EQ(game->m_Stamps.size(), 1u) << "and so does the stamp";
    EXPECT_EQ(Sprite(0).m_nImage, CLinkPointGame::kImageNormal) << "every dot back to its normal look";
    EXPECT_EQ(Sprite(1).m_nImage, CLinkPointGame::kImageNormal);
    harness->frame();
    EXPECT_TRUE(DotLineDrawn(harness->lastFrameDraws(), origin, origin + engVector{60, 0})) << "still drawn";
    // No 20-frame wait here: the click is expected to count just after the reset, so the gate does
    // not close again. Dot 1 no longer looks lit either, so the order must rest on the remembered
    // last dot and not on its image.
    Press(2);
    EXPECT_EQ(game->m_nFigureIndex, 1) << "dot 2 goes on from dot 1, the last dot clicked";
    EXPECT_EQ(State(), DotLines({{{0, 0}, {60, 0}, {120, 0}}, {{0, 80}}}));
}

}  // namespace
