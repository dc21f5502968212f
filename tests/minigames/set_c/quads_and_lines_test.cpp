// Quads and lines (349) on the harness: the solving clicks draw two lines stretched between the
// quads and above them the quads again, the click rules (full quads, dropping a selection, a quad
// outside the links), the side offsets of repeated lines, the decay of the newest line, and a board
// without a way on opening the restart dialog or starting again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/QuadsAndLines.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kQuadsType = 349;
constexpr int kQuadsPastGate = 45;
using QuadRecord = CQuadsAndLines::QuadEntry;

// The fixture with one text of its behaviour replaced.
MiniGameFixture QuadsWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = *FindContractFixture(kQuadsType);
    EXPECT_TRUE(LeaveOutOfBehavior(f, from, to)) << from;
    return f;
}
MiniGameFixture QuadsWithDialog(const std::string& from = {}, const std::string& to = {}) {
    MiniGameFixture f = from.empty() ? *FindContractFixture(kQuadsType) : QuadsWith(from, to);
    std::string& behavior = f.files[f.game.path_behavior];
    const std::string add = "<name>AddParams</name>";
    behavior.insert(behavior.find(add) + add.size(), "<value3>harness_modal</value3>");
    return f;
}

class QuadsAndLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CQuadsAndLines* Make(const MiniGameFixture& fixture, int frames = kQuadsPastGate) {
        if (!harness.make(kQuadsType, fixture)) return nullptr;
        harness.frames(frames);
        return dynamic_cast<CQuadsAndLines*>(harness.game());
    }
    static QuadRecord& QuadOf(CQuadsAndLines& game, const char* name) { return *game.QuadNamed(name); }
    static int StateOf(CQuadsAndLines& game, const char* name) { return QuadOf(game, name).object->GetStateIndex(); }
    void Click(float x, float y) {
        harness.click(x, y);
        harness.frames(2);
    }
    MiniGameHarness harness;
};

TEST_F(QuadsAndLinesTest, TheSolvingClicksDrawTwoLinesBetweenTheQuadsAndWin) {
    CQuadsAndLines* game = Make(*FindContractFixture(kQuadsType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->quads.size(), 3u);
    for (const char* name : {"quad_a", "quad_b", "quad_c"}) EXPECT_EQ(StateOf(*game, name), 1);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    Click(320, 320);
    EXPECT_EQ(game->selectedQuad, &QuadOf(*game, "quad_a"));
    EXPECT_TRUE(QuadOf(*game, "quad_b").candidate);
    EXPECT_FALSE(QuadOf(*game, "quad_c").candidate) << "not among a's links";
    EXPECT_EQ(CountSound(harness, "quad_select"), 1);
    // The candidate highlight is drawn on b, the selection highlight on a.
    CWorldObject* pick = game->selectionHighlight;
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->IsVisible());
    EXPECT_EQ(pick->GetPosition()->x, 300.0f);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 450, 300, 490, 340));
    Click(470, 320);
    ASSERT_EQ(game->lines.size(), 1u);
    EXPECT_EQ(game->selectedQuad, nullptr);
    EXPECT_EQ(CountSound(harness, "quad_link"), 1);
    EXPECT_EQ(CountSound(harness, "quad_select"), 1) << "a link leaves nothing selected";
    EXPECT_EQ(StateOf(*game, "quad_a"), 2);
    EXPECT_EQ(StateOf(*game, "quad_b"), 2);
    EXPECT_FALSE(game->solved);
    // The line is stretched to the 150 px between the quads, and the quads are drawn above it.
    Sprite* lineSprite = GetWorldObjectRegistry().GetLocationSprite("spt_quad_line");
    ASSERT_NE(lineSprite, nullptr);
    std::vector<engVector> extents = SpriteQuadExtents(harness, lineSprite);
    ASSERT_EQ(extents.size(), 1u);
    EXPECT_NEAR(extents[0].x, 150.0f, 0.6f);
    EXPECT_NEAR(extents[0].y, 4.0f, 0.6f);
    const std::vector<RecordedDraw>& draws = harness.lastFrameDraws();
    const auto lineAt = std::find_if(draws.begin(), draws.end(),
                                     [&](const RecordedDraw& d) { return d.call.handle == lineSprite->GetTexture(); });
    ASSERT_NE(lineAt, draws.end());
    EXPECT_TRUE(DrawnQuadAt(std::vector<RecordedDraw>(lineAt + 1, draws.end()), 300, 300, 340, 340))
        << "quad a drawn again after the line";
    Click(470, 320);
    Click(620, 320);
    EXPECT_EQ(game->lines.size(), 2u);
    EXPECT_EQ(StateOf(*game, "quad_b"), 3);
    EXPECT_EQ(StateOf(*game, "quad_c"), 2);
    harness.frames(2);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CQuadsAndLines::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    harness.frames(5);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "the final object moved on once";
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
}

TEST_F(QuadsAndLinesTest, WithoutQuadsTheBoardIsSolvedOnceTheGateOpens) {
    MiniGameFixture f = *FindContractFixture(kQuadsType);
    std::string& behavior = f.files[f.game.path_behavior];
    for (size_t at; (at = behavior.find("<name>Quad</name>")) != std::string::npos;)
        behavior.replace(at, 17, "<name>Other</name>");
    CQuadsAndLines* game = Make(f, 10);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->quads.empty());
    EXPECT_FALSE(game->solved) << "still behind the input gate";
    harness.frames(kQuadsPastGate);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CQuadsAndLines::kSolved);
}

TEST_F(QuadsAndLinesTest, ClickRulesFullQuadsDroppedSelectionAndQuadsOutsideTheLinks) {
    // A quad that needs no line is satisfied and full from the start: never clickable.
    CQuadsAndLines* game = Make(QuadsWith("<value>quad_a</value><value2>1</value2>", "<value>quad_a</value><value2>0</value2>"));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(QuadOf(*game, "quad_a").Satisfied());
    EXPECT_TRUE(QuadOf(*game, "quad_a").Full());
    Click(320, 320);
    EXPECT_EQ(game->selectedQuad, nullptr);
    EXPECT_EQ(CountSound(harness, "quad_select"), 0);
    EXPECT_FALSE(game->hoverHighlight->IsVisible()) << "a full quad is no hover";
    // b, then b again: the selection is dropped.
    Click(470, 320);
    EXPECT_EQ(game->selectedQuad, &QuadOf(*game, "quad_b"));
    EXPECT_FALSE(QuadOf(*game, "quad_a").candidate) << "a full partner is no candidate";
    EXPECT_TRUE(QuadOf(*game, "quad_c").candidate);
    EXPECT_TRUE(game->hoverHighlight->IsVisible());
    Click(470, 320);
    EXPECT_EQ(game->selectedQuad, nullptr);
    EXPECT_FALSE(QuadOf(*game, "quad_b").selected);
    EXPECT_FALSE(QuadOf(*game, "quad_c").candidate);
    EXPECT_FALSE(game->selectionHighlight->IsVisible());
    EXPECT_TRUE(game->lines.empty());

    // On the plain board: c selected, then a (not among c's links) is selected in its place.
    harness.startOver();
    game = Make(*FindContractFixture(kQuadsType));
    ASSERT_NE(game, nullptr);
    Click(620, 320);
    Click(320, 320);
    EXPECT_EQ(game->selectedQuad, &QuadOf(*game, "quad_a"));
    EXPECT_FALSE(QuadOf(*game, "quad_c").selected);
    EXPECT_TRUE(game->lines.empty());
    EXPECT_EQ(game->selectionHighlight->GetPosition()->x, 300.0f);
}

TEST_F(QuadsAndLinesTest, RepeatedLinesLieSideBySideAndOneLineQuadsWithoutPointsTakeNoOffset) {
    CQuadsAndLines* game = Make(*FindContractFixture(kQuadsType));
    ASSERT_NE(game, nullptr);
    QuadRecord& a = QuadOf(*game, "quad_a");
    QuadRecord& b = QuadOf(*game, "quad_b");
    a.required = 3;
    b.required = 3;
    // From a to b (angle 2 pi): the offsets stand as given, from a's centre.
    game->ConnectQuads(a, b);
    game->ConnectQuads(a, b);
    ASSERT_EQ(game->lines.size(), 2u);
    EXPECT_NEAR(game->lines[0]->x, 320.0f, 1e-3f);
    EXPECT_NEAR(game->lines[0]->y, 312.0f, 1e-3f) << "points[0]";
    EXPECT_NEAR(game->lines[1]->y, 324.0f, 1e-3f) << "points[1]";
    EXPECT_NEAR(game->lines[0]->length, 150.0f, 1e-3f);
    EXPECT_NEAR(game->lines[0]->angle, 2.0f * 3.1415927f, 1e-5f);
    // A first line from b's side: points[0], turned by pi onto the other side.
    game->lines.pop_back();
    game->ConnectQuads(b, a);
    ASSERT_EQ(game->lines.size(), 2u);
    EXPECT_NEAR(game->lines[1]->x, 470.0f, 1e-3f);
    EXPECT_NEAR(game->lines[1]->y, 324.0f, 1e-3f);
    EXPECT_NEAR(game->lines[1]->angle, 3.1415927f, 1e-5f);
    EXPECT_EQ(game->lines[1]->first, "quad_b");
    // A quad needing one line takes the last offset; without "points" that is none, not the entry
    // before the list.
    QuadRecord& c = QuadOf(*game, "quad_c");
    game->ConnectQuads(b, c);
    EXPECT_NEAR(game->lines.back()->y, 312.0f, 1e-3f) << "the last of two points is 1, and the first line b to c takes 0";
    game->ConnectQuads(b, c);
    EXPECT_NEAR(game->lines.back()->y, 324.0f, 1e-3f) << "then points[1]";
    game->addParams.points.clear();
    game->ConnectQuads(b, c);
    EXPECT_NEAR(game->lines.back()->x, 470.0f, 1e-3f);
    EXPECT_NEAR(game->lines.back()->y, 318.0f, 1e-3f);
    // No line sprite: nothing drawn, no state changed.
    const int cState = c.object->GetStateIndex();
    game->addParams.value = "spt_none";
    game->ConnectQuads(b, c);
    EXPECT_EQ(game->lines.size(), 5u);
    EXPECT_EQ(c.object->GetStateIndex(), cState);
}

TEST_F(QuadsAndLinesTest, TheNewestLineDecaysEveryPeriodUntilTheBoardIsSolved) {
    const std::string line = "<value>spt_quad_line</value>", decaying = line + "<value2>5</value2>";
    // b needs three lines and c two here, so the board stays open and has a way on.
    MiniGameFixture open = QuadsWith(line, decaying);
    EXPECT_TRUE(LeaveOutOfBehavior(open, "<value>quad_c</value><value2>1</value2>", "<value>quad_c</value><value2>2</value2>"));
    EXPECT_TRUE(LeaveOutOfBehavior(open, "<value>quad_b</value><value2>2</value2>", "<value>quad_b</value><value2>3</value2>"));
    CQuadsAndLines* game = Make(open);
    ASSERT_NE(game, nullptr);
    Click(320, 320);
    Click(470, 320);
    Click(470, 320);
    Click(620, 320);
    ASSERT_EQ(game->lines.size(), 2u);
    EXPECT_GT(game->decayTimer, 0.0f) << "drawing does not restart the timer";
    game->decayTimer = 0.0f;
    harness.frames(10, 0.5f);
    EXPECT_EQ(game->lines.size(), 2u) << "exactly 5 s is not past the period";
    harness.frame(0.5f);
    ASSERT_EQ(game->lines.size(), 1u);
    EXPECT_EQ(game->lines[0]->second, "quad_b") << "the newest (b to c) went";
    EXPECT_EQ(StateOf(*game, "quad_b"), 2);
    EXPECT_EQ(StateOf(*game, "quad_c"), 1);
    harness.frames(11, 0.5f);
    EXPECT_TRUE(game->lines.empty());
    EXPECT_EQ(StateOf(*game, "quad_a"), 1);

    // A solved board keeps its lines.
    harness.startOver();
    game = Make(QuadsWith(line, decaying));
    ASSERT_NE(game, nullptr);
    for (const auto& [x, y] : {std::pair{320, 320}, std::pair{470, 320}, std::pair{470, 320}, std::pair{620, 320}})
        Click(x, y);
    ASSERT_TRUE(game->solved);
    game->decayTimer = 4.9f;
    harness.frame(0.6f);
    ASSERT_EQ(harness.game(), game);
    EXPECT_EQ(game->lines.size(), 2u) << "past the period, but solved";
}

TEST_F(QuadsAndLinesTest, ABoardWithoutAWayOnOpensTheRestartDialogOrStartsAgain) {
    // b needs one line: after a to b, c's only partner is full.
    const std::string b2 = "<value>quad_b</value><value2>2</value2>", b1 = "<value>quad_b</value><value2>1</value2>";
    CQuadsAndLines* game = Make(QuadsWithDialog(b2, b1));
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->IsStuck());
    Click(320, 320);
    Click(470, 320);
    EXPECT_TRUE(game->IsStuck());
    ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_EQ(game->lines.size(), 1u) << "the board waits for the dialog";
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(2);
    EXPECT_TRUE(game->lines.empty());
    EXPECT_EQ(game->phase, CQuadsAndLines::kPlaying);
    EXPECT_EQ(StateOf(*game, "quad_a"), 1);

    // Without a dialog the board is rebuilt at once; a quad without links is a dead end from the start.
    harness.startOver();
    game = Make(QuadsWith(b2, b1));
    ASSERT_NE(game, nullptr);
    Click(320, 320);
    Click(470, 320);
    EXPECT_TRUE(game->lines.empty());
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_EQ(StateOf(*game, "quad_b"), 1);
    harness.startOver();
    game = Make(QuadsWithDialog("<value>quad_c</value><value2>1</value2><actions size=\"1\"><action>quad_b</action></actions>",
                                "<value>quad_c</value><value2>1</value2>"));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsStuck());
    EXPECT_TRUE(GetGameWorldQueries().ModalDialogOpen());
}

}  // namespace
