// The plugs on ropes (271) on the harness: a press picks a plug up, the next drops it into the first
// free socket of its kind that its image overlaps or sends it back at 333 units a second; the
// recount gives a socket to the first overlapping plug within 50 of its drop point; counters sum
// their group; ropes join a group's plugs, drawn stretched to their length; a missing rope image
// draws none. The empty state text and the reset.
#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_f/ConnectRope5.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kRopeType = 271;
namespace f = set_f_fixture;

class RopePlugsTest : public SetFTest<CConnectRope_5> {
protected:
    // The list: socket 11, counter 21, plug 1, plug 2.
    TSpriteStates& Socket() { return Sprite(0); }
    TSpriteStates& Counter() { return Sprite(1); }
    TSpriteStates& Plug() { return Sprite(2); }
    TSpriteStates& Second() { return Sprite(3); }
    void Tap(const engVector& field) {
        Press(field);
        harness->frame();
    }
    // The plug picked at its corner's place and dropped with its corner at the field point.
    void Carry(const engVector& from, const engVector& to) {
        Tap(from);
        const engVector at = f::OnScreen(to);
        harness->move(at.x, at.y);
        Tap(to);
    }
};

TEST_F(RopePlugsTest, APlugDroppedOnTheSocketTakesItsValueAndTheCounterIsMet) {
    ASSERT_TRUE(Make(kRopeType, f::RopePlugsDescription()));
    Tap({0, 0});
    EXPECT_EQ(game->m_nPhase, CConnectRope_5::kPhaseCarry);
    EXPECT_EQ(CountSound(*harness, "f_pick"), 1);
    EXPECT_EQ(Plug().m_nImage, 3) << "the carried look";
    const engVector at = f::OnScreen({70, 10});
    harness->move(at.x, at.y);
    EXPECT_EQ(Plug().position, (engVector{70, 10}));
    Press({70, 10});
    EXPECT_EQ(Plug().position, (engVector{80, 0})) << "at the socket's drop point";
    EXPECT_EQ(Plug().m_nImage, 1);
    EXPECT_EQ(CountSound(*harness, "f_put"), 1);
    EXPECT_EQ(Plug().paint, 5);
    EXPECT_FALSE(Socket().accept_good_state) << "taken";
    harness->frame();
    EXPECT_EQ(Counter().m_nImage, 3);
    EXPECT_EQ(Plug().parent, 5) << "the running sum";
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RopePlugsTest, ADropOnNothingOrOnAnotherKindSendsThePlugBack) {
    for (int kind : {1, 2}) {
        TWordsDesc description = f::RopePlugsDescription();
        description.Sprites_Desc_States[0].brush = kind;
        ASSERT_TRUE(Make(kRopeType, description));
        const engVector to = kind == 1 ? engVector{0, 200} : engVector{80, 0};
        Carry({0, 0}, to);
        EXPECT_EQ(game->m_nPhase, CConnectRope_5::kPhaseReturn) << kind;
        // 333 units a second: 5.55 a frame, back from 200 (or 80) away.
        const engVector from = Plug().position;
        harness->frame();
        EXPECT_NEAR((Plug().position - from).Length(), 333.0f / 60.0f, 0.01f) << kind;
        harness->frames(40);
        EXPECT_EQ(Plug().position, (engVector{0, 0})) << kind;
        EXPECT_EQ(game->m_nPhase, CConnectRope_5::kPhasePlay);
        EXPECT_EQ(game->m_pDragObj, nullptr);
        EXPECT_EQ(Plug().paint, 0);
        EXPECT_FALSE(Completed());
    }
}

TEST_F(RopePlugsTest, WithoutCountersTheFirstAcceptanceSolvesAndATakenSocketRefuses) {
    TWordsDesc description = f::RopePlugsDescription();
    description.Sprites_Desc_States.erase(description.Sprites_Desc_States.begin() + 1);
    ASSERT_TRUE(Make(kRopeType, description));
    Carry({0, 100}, {80, 0});
    harness->frame();
    EXPECT_TRUE(Completed());

    // With the counter of 10: plug 2 fills the socket, plug 1 is refused there (taken).
    description = f::RopePlugsDescription();
    description.Sprites_Desc_States[1].paint = 10;
    ASSERT_TRUE(Make(kRopeType, description));
    Carry({0, 100}, {80, 0});
    harness->frame();
    EXPECT_EQ(Second().paint, 5);
    EXPECT_FALSE(Completed());
    Carry({0, 0}, {80, 0});
    EXPECT_EQ(game->m_nPhase, CConnectRope_5::kPhaseReturn) << "the socket is taken";
}

TEST_F(RopePlugsTest, TheRecountTakesTheFirstOverlappingPlugWithinFiftyAndValuesStayUntilReset) {
    // Two sockets of value 5 and 7; the plug moves from the first to the second and keeps 7; the
    // first is free again after the recount at its pick.
    TWordsDesc description = f::RopePlugsDescription();
    TSpriteStates other = description.Sprites_Desc_States[0];
    other.id = 12;
    other.position = other.need_position = {80, 200};
    other.paint = 7;
    description.Sprites_Desc_States.push_back(other);
    description.Sprites_Desc_States[1].paint = 12;
    ASSERT_TRUE(Make(kRopeType, description));
    Carry({0, 0}, {80, 0});
    harness->frame();
    Carry({80, 0}, {80, 200});
    harness->frame();
    EXPECT_EQ(Plug().paint, 7);
    EXPECT_TRUE(Socket().accept_good_state) << "left at the pick";
    Carry({0, 100}, {80, 0});
    EXPECT_EQ(Second().paint, 5);
    harness->frame();
    EXPECT_TRUE(Completed()) << "7 + 5";

    // A plug overlapping the socket 50 from its drop point gets nothing, and the socket stays free;
    // at 49 it takes the value.
    for (const auto& [dropY, value] : {std::pair{50.0f, 0}, std::pair{49.0f, 5}}) {
        description = f::RopePlugsDescription();
        description.Sprites_Desc_States[0].need_position = {80, dropY};
        description.Sprites_Desc_States[2].position = {80, 0};
        ASSERT_TRUE(Make(kRopeType, description));
        Tap({0, 100});  // the pick of plug 2 recounts
        EXPECT_EQ(Plug().paint, value) << dropY;
        EXPECT_EQ(Socket().accept_good_state, value == 0) << dropY;
    }
    game->Reset();
    EXPECT_EQ(Plug().paint, 0);
    EXPECT_EQ(Plug().position, (engVector{80, 0})) << "its start";
    EXPECT_EQ(game->m_nPhase, CConnectRope_5::kPhasePlay);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(RopePlugsTest, TheRopeIsDrawnAsLongAsThePlugsAreApartAndNoneForOnePoint) {
    ASSERT_TRUE(Make(kRopeType, f::RopePlugsDescription()));
    ASSERT_NE(game->m_pRopeImage, nullptr);
    ASSERT_EQ(game->m_vRopes.size(), 1u);
    EXPECT_EQ(game->m_vRopes[0].from, (engVector{0, 0}));
    EXPECT_EQ(game->m_vRopes[0].to, (engVector{0, 100}));
    harness->frame();
    // Drawn at the turn of each plug of group 1, straight down, 100 long and 4 wide.
    std::vector<engVector> quads = SpriteQuadExtents(*harness, game->m_pRopeImage);
    ASSERT_FALSE(quads.empty());
    for (const engVector& quad : quads) {
        EXPECT_NEAR(quad.x, 4.0f, 0.01f);
        EXPECT_NEAR(quad.y, 100.0f, 0.01f);
    }
    EXPECT_FLOAT_EQ(game->m_pRopeImage->width, 64.0f) << "its own width again";
    // Plug 2 carried to (60, 0): the rope lies along x, 60 long.
    Tap({0, 100});
    const engVector at = f::OnScreen({60, 0});
    harness->move(at.x, at.y);
    harness->frame();
    quads = SpriteQuadExtents(*harness, game->m_pRopeImage);
    ASSERT_FALSE(quads.empty());
    EXPECT_NEAR(quads[0].x, 60.0f, 0.01f);
    EXPECT_NEAR(quads[0].y, 4.0f, 0.01f);
    // On plug 1's very point: no rope.
    harness->move(f::kOriginX + 16, f::kOriginY + 16);
    harness->frame();
    EXPECT_TRUE(game->m_vRopes.empty());
    EXPECT_TRUE(SpriteQuadExtents(*harness, game->m_pRopeImage).empty());
}

TEST_F(RopePlugsTest, AGroupWithoutARopeImageDrawsNoRope) {
    struct Case {
        const char* what;
        std::vector<std::string> strings;
        std::string border;
        bool drawn;
    };
    for (const Case& c : {Case{"the group's image", {f::kLine}, "", true},
                          Case{"an image naming nothing", {"no_such_rope"}, "", false},
                          Case{"group 1 without an entry", {"", "|"}, "", false},
                          Case{"no image at all", {}, "", false},
                          Case{"a border naming nothing", {}, "no_such_rope", false}}) {
        TWordsDesc description = f::RopePlugsDescription();
        description.strings = c.strings;
        description.border_spt = c.border;
        ASSERT_TRUE(Make(kRopeType, description)) << c.what;
        EXPECT_EQ(game->m_pRopeImage, nullptr) << c.what;
        harness->frame();
        ::Sprite* rope = game->GetResourceSprite(f::kLine);
        ASSERT_NE(rope, nullptr);
        EXPECT_EQ(SpriteQuadExtents(*harness, rope).empty(), !c.drawn) << c.what;
    }
}

}  // namespace
