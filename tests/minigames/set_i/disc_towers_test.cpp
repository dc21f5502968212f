// The disc towers (111) on the harness: the solving moves and the state text once solved, refused
// drops that cost nothing but sound and test, equal sizes, only top discs, the offset layout's full
// axis and its missing level, the empty axis's complete look, the order mode, the skip's glide, the
// move limit with its dialog and counter, the stacks laid (a later axis of one "mutex" in place of the
// earlier, a disc on one stack once) and the level images drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/BitmapFont.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_i/DiscTowers.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetITowerFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using TowersLayout = set_i_fixture::towers::Layout;
using set_i_fixture::towers::AxisPoint;
using set_i_fixture::towers::TopDiscPoint;
constexpr int kTowersType = 111;

class DiscTowersTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CHanoiTower* Make(const TowersLayout& layout = {}) {
        return play.Make(kTowersType, set_i_fixture::towers::Fixture(layout), 50);
    }
    void TowersClick(const engVector& at) { play.harness->click(at.x, at.y); }
    // Takes the top disc of the axis at `from` (a stack of `below` + 1) and lays it on the axis at `to`.
    void TowersMove(float from, int below, float to) {
        TowersClick(TopDiscPoint(from, below));
        TowersClick(AxisPoint(to));
    }
    // A release at the screen point stepped on the game alone.
    void TowersStep(const engVector& at) {
        HarnessInput& input = play.harness->input();
        input.MoveTo(at.x, at.y);
        input.Hold(set_i_test::kLeft, true);
        input.NextFrame();
        input.Hold(set_i_test::kLeft, false);
        play.game->Update(MiniGameHarness::kFrame);
        input.NextFrame();
    }
    std::string TowersState() { return RawStateText(*play.game->SaveState()); }
    set_i_test::SetIGame<CHanoiTower> play;
};

TEST_F(DiscTowersTest, TheSolvingMovesWinAndTheStacksAreTheSavedText) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(TowersState(), IntArrayText({501, 2, 2, 1, 502, 0, 503, 0}));
    // The big disc under the small one cannot be taken: the click takes the top disc only.
    TowersClick(TopDiscPoint(60, 0));
    EXPECT_EQ(play.game->m_nGameState, CHanoiTower::kWaiting);
    EXPECT_EQ(CountSound(*play.harness, "tower_take"), 0);
    TowersMove(60, 1, 340);
    EXPECT_EQ(play.game->m_nMovesLeft, -1) << "the count runs without a limit too";
    EXPECT_FALSE(play.game->GetIsComplete());
    TowersMove(60, 0, 200);
    // The last move on the game alone, so that the window stays for the checks.
    TowersStep(TopDiscPoint(340, 0));
    TowersStep(AxisPoint(200));
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(TowersState(), IntArrayText({501, 0, 502, 2, 2, 1, 503, 0}));
    EXPECT_EQ(CountSound(*play.harness, "tower_lay"), 3);
    // An axis is complete when it holds as many discs as its "vector_int" lists: the empty 503 is.
    EXPECT_EQ(play.Sprite(4).m_nValue, CHanoiTower::kLookComplete) << "an empty axis without discs";
    EXPECT_EQ(play.Sprite(3).m_nValue, CHanoiTower::kLookNormal);
    EXPECT_EQ(play.Sprite(2).m_nValue, CHanoiTower::kLookNormal);
    // Small on big on 502 (two discs): the small disc's normal look is image 2n + 2.
    EXPECT_EQ(play.Sprite(0).m_nImage, 6);
    EXPECT_EQ(play.DrawsOf("tower_disc1_on2"), 1);
    EXPECT_EQ(play.DrawsOf("tower_disc2_on1"), 1) << "a look changes on its own events only";
}

TEST_F(DiscTowersTest, AGameRestoredInMidPlayKeepsItsStacks) {
    ASSERT_TRUE(Make());
    TowersMove(60, 1, 340);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CHanoiTower*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_EQ(RawStateText(*restored->SaveState()), IntArrayText({501, 1, 2, 502, 0, 503, 1, 1}));
    EXPECT_EQ(restored->words.Sprites_Desc_States[0].position, (engVector{340 - 20, 140 - 20}));
}

TEST_F(DiscTowersTest, RefusedDropsReturnTheDiscAtNoCostButSoundAndTest) {
    struct Case {
        const char* what;
        float from, to;
        int paintOfBig;
    };
    // The small disc on its own axis, the big disc on the small one, either on a "paint" 0 disc,
    // and a drop off every axis.
    TowersLayout split;
    split.axes = {{501, 60, {1}}, {502, 200, {2}}, {503, 340, {}}};
    for (const Case& c : {Case{"own axis", 60, 60, 2}, Case{"on a smaller disc", 200, 60, 2},
                          Case{"on paint 0", 60, 200, 0}, Case{"off every axis", 60, 600, 2}}) {
        split.discs[1].paint = c.paintOfBig;
        ASSERT_TRUE(Make(split));
        const engVector home = c.from == 60 ? play.Sprite(0).position : play.Sprite(1).position;
        TowersClick(TopDiscPoint(c.from, 0));
        ASSERT_EQ(play.game->m_nGameState, CHanoiTower::kCarrying) << c.what;
        TowersClick(c.to == 600 ? engVector{450, 380} : AxisPoint(c.to));
        EXPECT_EQ(play.game->m_nGameState, CHanoiTower::kWaiting) << c.what;
        EXPECT_EQ(c.from == 60 ? play.Sprite(0).position : play.Sprite(1).position, home) << c.what;
        EXPECT_EQ(play.game->m_nMovesLeft, 0) << c.what;
        EXPECT_EQ(CountSound(*play.harness, "tower_lay"), 1) << c.what;
        EXPECT_EQ(TowersState(), IntArrayText({501, 1, 1, 502, 1, 2, 503, 0})) << c.what;
    }
    // Equal sizes stack.
    split.discs[1].paint = 1;
    ASSERT_TRUE(Make(split));
    TowersMove(200, 0, 60);
    EXPECT_EQ(TowersState(), IntArrayText({501, 2, 1, 2, 502, 0, 503, 0}));
    EXPECT_EQ(play.game->m_nMovesLeft, -1);
}

TEST_F(DiscTowersTest, TheOffsetLayoutPlacesByLevelRefusesAFullAxisAndLogsAMissingLevel) {
    TowersLayout offset;
    offset.offset = true;
    offset.axes = {{501, 60, {2}}, {502, 200, {1}}, {503, 340, {}}};
    offset.discs[0].points = {{5, 30}};            // the small disc has a place at level 0 only
    offset.discs[1].points = {{-5, 20}, {0, 40}};  // the big one at levels 0 and 1
    offset.discs[0].paint = offset.discs[1].paint = 1;
    offset.discs[0].home = 503;
    ASSERT_TRUE(Make(offset));
    EXPECT_EQ(play.Sprite(0).position, (engVector{200 - 20 + 5, 140 - 30}));
    EXPECT_EQ(play.Sprite(1).position, (engVector{60 - 40 - 5, 140 - 20}));
    // 502 holds one disc: full for the small disc (one place), not for the big one.
    TowersClick({300 + 60, 200 + 130});
    ASSERT_EQ(play.game->m_pDragObject, &play.Sprite(1));
    TowersClick(AxisPoint(200));
    EXPECT_EQ(play.Sprite(1).position, (engVector{200 - 40, 140 - 40}));
    EXPECT_EQ(TowersState(), IntArrayText({501, 0, 502, 2, 1, 2, 503, 0}));
    TowersClick({300 + 200, 200 + 110});
    ASSERT_EQ(play.game->m_pDragObject, &play.Sprite(1));
    TowersClick(AxisPoint(340));
    TowersClick({300 + 200, 200 + 120});
    ASSERT_EQ(play.game->m_pDragObject, &play.Sprite(0));
    TowersClick(AxisPoint(340));
    EXPECT_EQ(TowersState(), IntArrayText({501, 0, 502, 1, 1, 503, 1, 2})) << "503 holds one: full for the small disc";

    // A start stack that puts the small disc at a level without a place: one line, the normal place.
    offset.axes = {{501, 60, {2, 1}}, {502, 200, {}}, {503, 340, {}}};
    ASSERT_TRUE(Make(offset));
    EXPECT_EQ(play.Sprite(0).position, (engVector{60 - 20, play.Sprite(1).position.y - 20}));
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no place for level 1", "described.xml"), 1);
}

TEST_F(DiscTowersTest, TheOrderModeWantsTheListedOrder) {
    TowersLayout order;
    order.order = true;
    order.discs[0].paint = order.discs[1].paint = 1;
    order.axes = {{501, 60, {2, 1}, {}}, {502, 200, {}, {2, 1}}, {503, 340, {}, {}}};
    ASSERT_TRUE(Make(order));
    TowersMove(60, 1, 200);
    TowersMove(60, 0, 200);
    EXPECT_EQ(TowersState(), IntArrayText({501, 0, 502, 2, 1, 2, 503, 0}));
    EXPECT_FALSE(play.game->GetIsComplete()) << "2 under 1 was asked";
    EXPECT_EQ(play.Sprite(3).m_nValue, CHanoiTower::kLookNormal);
    TowersMove(200, 1, 340);
    TowersMove(200, 0, 60);
    TowersMove(340, 0, 200);
    EXPECT_FALSE(play.game->GetIsComplete()) << "one disc short";
    TowersMove(60, 0, 200);
    EXPECT_EQ(TowersState(), IntArrayText({501, 0, 502, 2, 2, 1, 503, 0}));
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(DiscTowersTest, TheOrderModeJudgesFromTheTopDown) {
    // Both discs of 501 are out of the asked order; the top one (1) belongs on 502, the bottom one
    // (2) on 503. The empty axes 502 and 503 are complete, but the top disc's axis loses its look.
    TowersLayout order;
    order.order = true;
    order.discs = {{1, 1, 502, 40}, {2, 2, 503, 80}};
    order.axes = {{501, 60, {2, 1}, {1, 2}}, {502, 200, {}, {}}, {503, 340, {}, {}}};
    ASSERT_TRUE(Make(order));
    TowersClick(TopDiscPoint(60, 1));
    TowersClick(AxisPoint(130));  // no axis there: the disc returns and the win test runs
    ASSERT_EQ(play.game->m_nGameState, CHanoiTower::kWaiting);
    EXPECT_EQ(play.game->FindSpriteByMutex(502)->m_nValue, CHanoiTower::kLookNormal);
    EXPECT_EQ(play.game->FindSpriteByMutex(503)->m_nValue, CHanoiTower::kLookComplete);
}

TEST_F(DiscTowersTest, TheSkipGlidesToTheSolutionOrClosesAtOnce) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(play.game->Skip()) << "without \"show_skip\" the game closes";
    TowersLayout glide;
    glide.showSkip = true;
    glide.discs[0].glideTo = {180, 100};
    glide.discs[1].glideTo = {160, 120};
    glide.speed = 2;  // 666 units a second
    ASSERT_TRUE(Make(glide));
    TowersMove(60, 1, 340);
    ASSERT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CHanoiTower::kSolving);
    EXPECT_EQ(TowersState(), IntArrayText({501, 2, 2, 1, 502, 0, 503, 0})) << "the start stacks";
    EXPECT_FALSE(play.game->GetIsComplete());
    const engVector start = play.Sprite(1).position;
    play.game->Update(0.1f);
    EXPECT_NEAR((play.Sprite(1).position - start).Length(), 66.6f, 0.5f) << "a known share after 0.1 s";
    EXPECT_FALSE(play.game->GetIsComplete());
    for (int i = 0; i < 10; ++i) play.game->Update(0.1f);
    EXPECT_EQ(play.Sprite(0).position, (engVector{180, 100}));
    EXPECT_EQ(play.Sprite(1).position, (engVector{160, 120}));
    EXPECT_TRUE(play.game->GetIsComplete());
    // Glides without speed land at once with one line; on the flow's skip the window closes.
    glide.speed = 0;
    ASSERT_TRUE(Make(glide));
    EXPECT_GE(play.harness->skip(), 0);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed for the solving glide", "described.xml"), 1);
}

TEST_F(DiscTowersTest, OutOfMovesShowsTheDialogWhoseCloseResetsAndARestoreHasTheFullLimit) {
    TowersLayout limit;
    limit.moves = "2";
    limit.dialog = "NoMovesDialog";
    ASSERT_TRUE(Make(limit));
    EXPECT_EQ(play.game->m_nMovesLeft, 2);
    TowersMove(60, 1, 340);
    EXPECT_EQ(play.game->m_nMovesLeft, 1);
    const MiniGameTexts oneMove = play.harness->save();
    auto* restored = dynamic_cast<CHanoiTower*>(play.harness->restore(oneMove));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    play.harness->frames(50);
    EXPECT_EQ(play.game->m_nMovesLeft, 2) << "a restored game starts with the full limit";
    EXPECT_EQ(TowersState(), IntArrayText({501, 1, 2, 502, 0, 503, 1, 1}));
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("NoMovesDialog"));
    ASSERT_NE(dialog, nullptr);
    TowersMove(60, 0, 200);
    EXPECT_FALSE(dialog->IsVisible()) << "one move left";
    TowersMove(340, 0, 60);
    play.harness->frames(2);
    EXPECT_TRUE(dialog->IsVisible());
    dialog->Close(0);
    play.harness->frames(30);
    EXPECT_EQ(TowersState(), IntArrayText({501, 1, 1, 502, 1, 2, 503, 0})) << "a close without result keeps";
    EXPECT_TRUE(dialog->IsVisible()) << "and the next waiting frame shows it again";
    dialog->Close(1);
    play.harness->frames(30);
    EXPECT_EQ(TowersState(), IntArrayText({501, 2, 2, 1, 502, 0, 503, 0}));
    EXPECT_EQ(play.game->m_nMovesLeft, 2);
    EXPECT_FALSE(dialog->IsVisible());
    // Without a dialog the game resets where it would show.
    limit.dialog.clear();
    limit.moves = "1";
    ASSERT_TRUE(Make(limit));
    TowersMove(60, 1, 340);
    play.harness->frames(2);
    EXPECT_EQ(TowersState(), IntArrayText({501, 2, 2, 1, 502, 0, 503, 0}));
}

TEST_F(DiscTowersTest, ALaterAxisOfOneMutexLaysItsListADiscOneStackAndARestoreReadsUpToItsValues) {
    struct Case {
        const char* what;
        std::vector<set_i_fixture::towers::Axis> axes;
        std::vector<int> laid;
        float discOneX;  // disc 1 (40 wide) stands centred on its stack's axis
    };
    const Case layouts[] = {
        {"the later 502 lays its own list", {{501, 60, {2}}, {502, 200, {}}, {502, 400, {1}}},
         {501, 1, 2, 502, 1, 1}, 400 - 20},
        {"and may list a disc of the earlier one", {{501, 60, {2}}, {502, 200, {1}}, {502, 400, {1}}},
         {501, 1, 2, 502, 1, 1}, 400 - 20},
        {"a disc listed again stays on its first stack",
         {{501, 60, {2, 1}}, {502, 200, {1}}, {503, 340, {}}, {503, 400, {2}}},
         {501, 2, 2, 1, 502, 0, 503, 0},
         60 - 20},
    };
    for (const Case& c : layouts) {
        TowersLayout layout;
        layout.axes = c.axes;
        ASSERT_TRUE(Make(layout)) << c.what;
        EXPECT_EQ(TowersState(), IntArrayText(c.laid)) << c.what;
        EXPECT_EQ(play.Sprite(0).position.x, c.discOneX) << c.what;
    }

    TowersLayout twice;
    twice.axes = {{501, 60, {2, 1}}, {502, 200, {1}}, {503, 340, {}}, {503, 400, {2}}};
    ASSERT_TRUE(Make(twice));
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{502, 2, 2, 1, 502, 1, 1, 503, 1, 1}, {502, 2, 2, 1, 503, 0}},  // axis and disc named twice
        {{503, 5, 1, 2}, {503, 2, 1, 2}},                                 // a count past the end
        {{501, 1, 99, 502, 1, 600}, {501, 0, 502, 0}},                    // no such discs
        {{}, {}},
    };
    for (const auto& [text, saved] : cases) {
        EXPECT_TRUE(play.game->LoadState(IntArrayText(text).c_str()));
        EXPECT_EQ(TowersState(), IntArrayText(saved));
    }
    EXPECT_FALSE(play.game->LoadState("<broken"));
    EXPECT_EQ(TowersState(), IntArrayText({501, 2, 2, 1, 502, 0, 503, 0})) << "garbage: the start layout";
}

TEST_F(DiscTowersTest, TheCarriedDiscIsDrawnAboveTheInterfaceInItsCarriedLook) {
    ASSERT_TRUE(Make());
    TowersClick(TopDiscPoint(60, 1));
    play.harness->move(700, 500);
    play.harness->frames(1);
    EXPECT_EQ(play.Sprite(0).m_nImage, CHanoiTower::kLookCarried);
    EXPECT_EQ(play.Sprite(0).position, (engVector{400, 300}));
    const std::vector<RecordedDraw> drawn = play.harness->drawn([this] { play.game->RenderInterface(); });
    ::Sprite* carried = play.game->GetResourceSprite("tower_disc1_carried");
    ASSERT_NE(carried, nullptr);
    int quads = 0;
    for (const RecordedDraw& draw : drawn)
        if (draw.call.handle == carried->GetTexture()) ++quads;
    EXPECT_EQ(quads, 1);
}

// The counter is written with no colour and no alpha of its own: in the font's draw colour as it
// stands at full alpha (not the game colour of the discs), at "steam_position", its digits unscaled.
TEST_F(DiscTowersTest, TheMoveCounterIsWrittenInTheFontsOwnColour) {
    TowersLayout limit;
    limit.moves = "3";
    limit.font = "data/Maps/harness/tower_list_digits.xml";
    MiniGameFixture f = set_i_fixture::towers::Fixture(limit);
    f.PictureFile("data/Maps/harness/tower_list_digits.png", 80, 10, 0xFFFFFFFF);
    std::string chars;
    for (int i = 0; i < 10; ++i)
        chars += "<char id=\"" + std::to_string(48 + i) + "\" x=\"" + std::to_string(8 * i) +
                 "\" y=\"0\" width=\"8\" height=\"8\" xadvance=\"9\" page=\"0\"/>";
    f.File(limit.font, "<font><common lineHeight=\"10\" base=\"8\"/><pages><page id=\"0\" "
                       "file=\"data/Maps/harness/tower_list_digits.png\"/></pages><chars>" + chars + "</chars></font>");
    FontList::Create();
    ASSERT_TRUE(play.Make(kTowersType, f, 50));
    BitmapFont* font = play.game->m_pMovesFont;
    ASSERT_NE(font, nullptr) << "the counter's font of the data";
    constexpr uint32_t kFontColour = 0xC020A040u;
    font->SetDrawColor(kFontColour);
    const std::vector<RecordedDraw> drawn = play.harness->drawn([this] { play.game->Render(); });
    std::vector<uint32_t> digitColours;
    for (const RecordedDraw& draw : drawn)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4)
            if (std::fabs(draw.vertices[q].x - 500) < 0.51f || std::fabs(draw.vertices[q + 1].x - 500) < 0.51f)
                if (std::fabs(draw.vertices[q].y - 20) < 0.51f || std::fabs(draw.vertices[q + 1].y - 20) < 0.51f)
                    digitColours.push_back(draw.vertices[q].col);
    ASSERT_EQ(digitColours.size(), 1u) << "the digit 3 at (500, 20)";
    EXPECT_EQ(digitColours[0], 0xFF000000u | (kFontColour & 0x00FFFFFFu));
    EXPECT_TRUE(DrawnQuadAt(drawn, 500, 20, 508, 28)) << "unscaled";
    EXPECT_EQ(font->GetDrawColor(), kFontColour);
    FontList::Destroy();
}

}  // namespace
