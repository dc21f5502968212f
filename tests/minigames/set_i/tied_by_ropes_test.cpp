// The rope pieces on sockets (152) and the untangled ropes (142) on the harness: the drag onto a
// socket that wins, and one that does not; the 500 ms gate; an occupied socket passes to the next
// (the dragged piece let go exactly on one holds it itself);
// the drop measured from the position plus the rope picture's hot spot; exact places and the pair
// mode; one rope for two pieces tied to each other, stretched to their distance; the crossing test;
// the play rectangle; hidden pieces; the state with a dragged piece at its pick-up place; reset.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_i/TiedByRopes.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPlacingFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using RopeLayout = set_i_fixture::ropes::Layout;
constexpr int kRopeSocketsType = 152, kRopeUntangleType = 142;

class TiedByRopesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CGameConnectRope_3* Make(const RopeLayout& layout = {}, int frames = 50,
                             const std::map<std::string, MiniGameFixture::Picture>& pictures = {}) {
        MiniGameFixture fixture = set_i_fixture::ropes::Fixture(layout);
        if (!pictures.empty()) {
            fixture = template_fixture::Describe(set_i_fixture::ropes::Description(layout), pictures);
        }
        return sockets.Make(kRopeSocketsType, fixture, frames);
    }
    CGameConnectRope_2* MakeTangled(const RopeLayout& layout = set_i_fixture::ropes::TangledLayout()) {
        return tangled.Make(kRopeUntangleType, set_i_fixture::ropes::TangledFixture(layout));
    }
    // A drag of the piece at the field point: down, eight moves, up at the other.
    static void Drag(MiniGameHarness& harness, const engVector& from, const engVector& to) {
        harness.drag(set_i_fixture::OnScreen(from), set_i_fixture::OnScreen(to), 8);
    }
    set_i_test::SetIGame<CGameConnectRope_3> sockets;
    set_i_test::SetIGame<CGameConnectRope_2> tangled;
};

TEST_F(TiedByRopesTest, APieceDroppedOnItsOwnPlaceWinsAndOneDroppedElsewhereDoesNot) {
    ASSERT_TRUE(Make());
    Drag(*sockets.harness, {0, 0}, {302, 1});
    EXPECT_EQ(sockets.Sprite(1).position, (engVector{300, 0})) << "a free socket takes it";
    EXPECT_EQ(sockets.game->m_nGameState, CGameConnectRope_3::kIdle) << "not its own place";
    EXPECT_EQ(CountSound(*sockets.harness, "rope_press"), 1);
    EXPECT_EQ(CountSound(*sockets.harness, "rope_drop"), 1);
    Drag(*sockets.harness, {300, 0}, {201, -2});
    EXPECT_EQ(sockets.Sprite(1).position, (engVector{200, 0}));
    sockets.harness->frames(2);
    EXPECT_TRUE(sockets.Completed());
    EXPECT_EQ(CountSound(*sockets.harness, "rope_win"), 1);
}

TEST_F(TiedByRopesTest, ADropTakesTheFirstFreeSocketWithinTheCaptureElseGoesBack) {
    struct Case {
        const char* what;
        engVector to;
        engVector lands;
    };
    const Case cases[] = {
        {"29.9 from a socket", {229.9f, 0}, {200, 0}},
        {"30 from every socket", {230, 0}, {0, 0}},
        {"on the occupied socket of piece 2, none other near", {100, 0}, {0, 0}},
        {"let go exactly on a free socket: the piece holds it itself", {200, 0}, {0, 0}},
        {"far from every socket", {150, 150}, {0, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Make()) << c.what;
        Drag(*sockets.harness, {0, 0}, c.to);
        EXPECT_EQ(sockets.Sprite(1).position, c.lands) << c.what;
        EXPECT_EQ(sockets.Sprite(1).m_nImage, CGameConnectRope_3::kImageNormal) << c.what;
    }
    // Two sockets within reach of a drop: the earlier of the list unless occupied, then the next.
    RopeLayout layout;
    layout.records[0].points = {{100, 0}, {110, 0}, {0, 0}};
    layout.capture = 50;
    ASSERT_TRUE(Make(layout));
    Drag(*sockets.harness, {0, 0}, {105, 0});
    EXPECT_EQ(sockets.Sprite(1).position, (engVector{110, 0})) << "(100, 0) holds piece 2";
    // Without a board every drop goes back.
    layout.records.erase(layout.records.begin());
    ASSERT_TRUE(Make(layout));
    Drag(*sockets.harness, {0, 0}, {200, 0});
    EXPECT_EQ(sockets.Sprite(0).position, (engVector{0, 0}));
}

TEST_F(TiedByRopesTest, TheDropIsMeasuredFromThePositionPlusTheRopePicturesHotSpot) {
    // A rope picture of 64 x 8 with its hot spot at its centre, (32, 4): a drop at (180, -4) measures
    // from (212, 0), 12 from (200, 0); at (240, 0) it measures from (272, 4), 28.3 from (300, 0).
    MiniGameFixture::Picture rope;
    rope.width = 64;
    rope.height = 8;
    rope.centred = true;
    ASSERT_TRUE(Make({}, 50, {{"rope_line", rope}}));
    Drag(*sockets.harness, {0, 0}, {180, -4});
    EXPECT_EQ(sockets.Sprite(1).position, (engVector{200, 0}));
    ASSERT_TRUE(Make({}, 50, {{"rope_line", rope}}));
    Drag(*sockets.harness, {0, 0}, {240, 0});
    EXPECT_EQ(sockets.Sprite(1).position, (engVector{300, 0}));
}

TEST_F(TiedByRopesTest, PlacesCompareExactlyAndThePairModeWantsThePartnerAtTheOtherEnd) {
    RopeLayout layout;
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(sockets.game->IsConnected());
    sockets.Sprite(1).position = {200, 0.5f};
    EXPECT_FALSE(sockets.game->IsConnected()) << "half a unit off its place";
    sockets.Sprite(1).position = {200, 0};
    EXPECT_TRUE(sockets.game->IsConnected());
    sockets.Sprite(2).Points.clear();
    EXPECT_FALSE(sockets.game->IsConnected()) << "a visible piece without places never finishes";
    sockets.Sprite(2).visible = false;
    EXPECT_TRUE(sockets.game->IsConnected()) << "a hidden one is not asked";

    // Pair mode: piece 1's partner is 2; its segment from (0, 0) to (100, 0), in either direction.
    struct Case {
        const char* what;
        engVector one, two;
        bool connected;
    };
    const Case cases[] = {
        {"at the ends", {0, 0}, {100, 0}, true},
        {"the other way round", {100, 0}, {0, 0}, true},
        {"1.9 off an end", {1.9f, 0}, {100, 0}, true},
        {"2 off an end", {2, 0}, {100, 0}, false},
    };
    layout.pairs = true;
    layout.records[1].points = {{0, 0}, {100, 0}};
    layout.records[2].tied = {1};
    layout.records[2].points = {{0, 0}, {100, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Make(layout)) << c.what;
        sockets.Sprite(1).position = c.one;
        sockets.Sprite(2).position = c.two;
        EXPECT_EQ(sockets.game->IsConnected(), c.connected) << c.what;
        EXPECT_EQ(sockets.Sprite(1).m_nImage, c.connected ? CGameConnectRope_3::kImageConnected
                                                          : CGameConnectRope_3::kImageNormal)
            << c.what;
    }
    // A piece without a partner fails at once.
    layout.records[2].tied = {};
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(sockets.game->IsConnected());
}

TEST_F(TiedByRopesTest, PiecesTiedToEachOtherDrawOneRopeStretchedToTheirDistance) {
    RopeLayout layout;
    layout.records[2].tied = {1};
    MiniGameFixture::Picture rope;
    rope.width = 10;
    rope.height = 4;
    ASSERT_TRUE(Make(layout, 50, {{"rope_line", rope}}));
    EXPECT_EQ(sockets.DrawsOf("rope_line"), 1);
    const std::vector<RecordedDraw> drawn = sockets.Drawn();
    const float x = set_i_fixture::kOriginX, y = set_i_fixture::kOriginY;
    EXPECT_TRUE(DrawnQuadAt(drawn, x, y, x + 100, y + 4)) << "from piece 1 to piece 2, 100 long";
    EXPECT_EQ(sockets.game->GetResourceSprite("rope_line")->width, 10.0f) << "the picture keeps its size";
}

TEST_F(TiedByRopesTest, InputWaitsMoreThan500Milliseconds) {
    ASSERT_TRUE(Make({}, 0));
    sockets.ExpectTakenOnlyAfter500Ms({0, 0}, [&] { return sockets.game->m_nGameState; }, CGameConnectRope_3::kIdle,
                                      CGameConnectRope_3::kDragging);
}

TEST_F(TiedByRopesTest, TheStateIsEveryPositionWithADraggedPieceAtItsPickUpPlace) {
    ASSERT_TRUE(Make());
    HarnessInput& input = sockets.harness->input();
    const engVector from = set_i_fixture::OnScreen({0, 0}), over = set_i_fixture::OnScreen({150, 50});
    input.MoveTo(from.x, from.y);
    input.Hold(1, true);
    sockets.harness->frame();
    input.MoveTo(over.x, over.y);
    sockets.harness->frame();
    ASSERT_EQ(sockets.game->m_nGameState, CGameConnectRope_3::kDragging);
    const std::optional<std::string> text = sockets.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{0, 300}, {0, 0}, {100, 0}}));
    input.Hold(1, false);
    sockets.harness->frame();

    ASSERT_TRUE(Make());
    ASSERT_TRUE(sockets.game->LoadState(set_i_test::VectorsText({{0, 300}, {200, 0}}).c_str()));
    EXPECT_EQ(sockets.Sprite(1).position, (engVector{200, 0}));
    EXPECT_EQ(sockets.Sprite(2).position, (engVector{100, 0})) << "past the vectors a record keeps its place";
    EXPECT_FALSE(sockets.game->LoadState("<Serialize><eng_vec"));
    EXPECT_FALSE(sockets.game->LoadState(nullptr));
    sockets.game->Reset();
    EXPECT_EQ(sockets.Sprite(1).position, (engVector{0, 0}));
    EXPECT_EQ(sockets.game->m_nGameState, CGameConnectRope_3::kIdle);
}

TEST(RopeSegmentsCrossTest, CrossingsCountOnlyAwayFromTheEndsAndTheMiddlesAndParallelRopesAlwaysCross) {
    struct Case {
        const char* what;
        engVector a1, a2, b1, b2;
        bool cross;
    };
    const Case cases[] = {
        {"two ropes of one piece at an angle", {0, 0}, {100, 0}, {0, 0}, {0, 100}, false},
        {"two ropes of one piece on one line", {0, 0}, {100, 0}, {0, 0}, {-50, 0}, true},
        {"parallel ropes far apart", {0, 0}, {100, 0}, {0, 500}, {100, 500}, true},
        {"a crossing away from both middles", {0, 0}, {160, 100}, {100, 0}, {0, 100}, true},
        {"a crossing at both middles", {0, 0}, {100, 100}, {100, 0}, {0, 100}, false},
        {"a crossing 0.8 from one middle", {0, 0}, {100, 0}, {50.8f, -50}, {50.8f, 30}, false},
        {"a crossing 1 from one middle", {0, 0}, {100, 0}, {51, -50}, {51, 30}, true},
        {"lines that meet beyond the ropes", {0, 0}, {100, 0}, {200, -50}, {200, 50}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SegmentsCross(c.a1, c.a2, c.b1, c.b2), c.cross) << c.what;
}

TEST_F(TiedByRopesTest, TangledRopesAreUntangledByADragAndTheRectangleLetsAPieceGo) {
    ASSERT_TRUE(MakeTangled());
    EXPECT_FALSE(tangled.game->IsUntangled());
    Drag(*tangled.harness, {0, 100}, {60, 200});
    EXPECT_EQ(tangled.Sprite(3).position, (engVector{0, 100})) << "let go exactly on the socket: it holds it itself";
    Drag(*tangled.harness, {0, 100}, {62, 201});
    EXPECT_EQ(tangled.Sprite(3).position, (engVector{60, 200}));
    EXPECT_EQ(tangled.game->m_nGameState, CGameConnectRope_2::kIdle) << "still crossing";
    Drag(*tangled.harness, {60, 200}, {302, 101});
    EXPECT_EQ(tangled.Sprite(3).position, (engVector{300, 100}));
    tangled.harness->frames(2);
    EXPECT_TRUE(tangled.Completed());

    // Leaving the rectangle while the button is held drops the piece back at once.
    ASSERT_TRUE(MakeTangled());
    HarnessInput& input = tangled.harness->input();
    const engVector from = set_i_fixture::OnScreen({0, 100});
    input.MoveTo(from.x, from.y);
    input.Hold(1, true);
    tangled.harness->frame();
    ASSERT_EQ(tangled.game->m_nGameState, CGameConnectRope_2::kDragging);
    // The rectangle's right edge is at 300 + 450 = 750 on the screen: exactly there is outside.
    input.MoveTo(750, from.y);
    tangled.harness->frame();
    EXPECT_EQ(tangled.game->m_nGameState, CGameConnectRope_2::kIdle);
    EXPECT_EQ(tangled.Sprite(3).position, (engVector{0, 100}));
    input.MoveTo(from.x, from.y);
    tangled.harness->frame();
    EXPECT_EQ(tangled.game->m_nGameState, CGameConnectRope_2::kIdle) << "a new press is needed";
    input.Hold(1, false);
    tangled.harness->frame();
    EXPECT_TRUE(tangled.game->IsInPlayRect(749.9f, 300));
    EXPECT_FALSE(tangled.game->IsInPlayRect(250, 300)) << "the left edge";

    // Hidden pieces are left out: without piece 2 nothing crosses.
    ASSERT_TRUE(MakeTangled());
    tangled.Sprite(2).visible = false;
    EXPECT_TRUE(tangled.game->IsUntangled());
}

}  // namespace
