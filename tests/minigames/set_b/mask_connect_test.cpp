// The chain-linking puzzle (359) on the harness: the link rules (allowed neighbours, the last
// piece, pieces and decorations, empty space), the win, a field without pieces, the decay of a
// chain and a piece linked twice, the hover looks, the fail dialog and its close, the restore and
// the reset, the drawing of pieces, links, the rubber band and the hints, the developer's sprite
// look, and data that names nothing usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "minigames/set_b/MaskConnect.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/MaskConnectFixture.h"

namespace {

using MaskLayout = mask_connect_fixture::Layout;
constexpr int kMaskType = 359;
constexpr int kMaskPastGate = 45;
// A field point no sprite covers.
const engVector kMaskEmpty{40, 160};
const engVector kMaskDecoration{120, 120};

CMaskConnect* Mask(MiniGameHarness& harness) { return dynamic_cast<CMaskConnect*>(harness.game()); }

CMaskConnect* MakeMask(MiniGameHarness& harness, const MaskLayout& layout = {}, int frames = kMaskPastGate) {
    if (!harness.make(kMaskType, mask_connect_fixture::Fixture(layout))) return nullptr;
    harness.frames(frames);
    return Mask(harness);
}

engVector MaskPieceAt(int id) { return MaskLayout{}.pieces[static_cast<size_t>(id - 1)].at; }

void MaskClick(MiniGameHarness& harness, const engVector& field) {
    const engVector at = mask_connect_fixture::OnScreen(field);
    harness.click(at.x, at.y);
}

void MaskMove(MiniGameHarness& harness, const engVector& field) {
    const engVector at = mask_connect_fixture::OnScreen(field);
    harness.move(at.x, at.y);
}

std::vector<int> MaskChain(const CMaskConnect* game) {
    std::vector<int> ids;
    for (const TSpriteStates* piece : game->m_dChain) ids.push_back(piece->id);
    return ids;
}

int MaskImage(CMaskConnect* game, int id) { return game->GetSpriteById(id)->m_nStateIndex; }

class MaskConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetB();
    }
};

TEST_F(MaskConnectTest, ClicksLinkOnlyAllowedNeighboursAndEmptySpaceRestarts) {
    struct LinkCase {
        const char* name;
        std::vector<engVector> clicks;
        std::vector<int> chain;
        int phase;
        size_t lines;
        int starts;  // chains opened (the start sound)
    };
    const engVector one = MaskPieceAt(1), two = MaskPieceAt(2), three = MaskPieceAt(3);
    const std::vector<LinkCase> cases = {
        {"a neighbour", {one, two}, {1, 2}, CMaskConnect::kLinking, 1, 1},
        {"not a neighbour", {one, three}, {1}, CMaskConnect::kLinking, 0, 1},
        {"the last piece again", {two, two}, {2}, CMaskConnect::kLinking, 0, 1},
        {"a decoration", {one, kMaskDecoration}, {1}, CMaskConnect::kLinking, 0, 1},
        // A piece already in the chain may be linked again.
        {"back again", {one, two, one}, {1, 2, 1}, CMaskConnect::kLinking, 2, 1},
        {"empty space with a chain open", {one, two, kMaskEmpty}, {}, CMaskConnect::kIdle, 0, 1},
        {"empty space while idle", {kMaskEmpty}, {}, CMaskConnect::kIdle, 0, 0},
        {"a decoration while idle", {kMaskDecoration}, {}, CMaskConnect::kIdle, 0, 0},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        CMaskConnect* game = MakeMask(harness);
        ASSERT_NE(game, nullptr);
        for (const engVector& at : c.clicks) MaskClick(harness, at);
        harness.frame();
        ASSERT_EQ(Mask(harness), game);
        EXPECT_EQ(MaskChain(game), c.chain);
        EXPECT_EQ(game->m_nPhase, c.phase);
        EXPECT_EQ(game->m_dLines.size(), c.lines);
        for (int id : {1, 2, 3}) {
            const bool linked = std::find(c.chain.begin(), c.chain.end(), id) != c.chain.end();
            EXPECT_EQ(MaskImage(game, id) == CMaskConnect::kImageLinked, linked) << id;
        }
        EXPECT_EQ(CountSound(harness, "mask_start"), c.starts);
        EXPECT_FALSE(game->IsComplete());
    }
    // A chain opened again while the start sound still plays does not play it over itself.
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness);
    ASSERT_NE(game, nullptr);
    MaskClick(harness, one);
    MaskClick(harness, kMaskEmpty);
    harness.frames(kMaskPastGate);
    MaskClick(harness, two);
    EXPECT_EQ(MaskChain(game), (std::vector<int>{2}));
    EXPECT_EQ(CountSound(harness, "mask_start"), 1);
}

TEST_F(MaskConnectTest, LinkingEveryPieceWinsWithTheWinSound) {
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness);
    ASSERT_NE(game, nullptr);
    for (int id : {1, 2, 3}) MaskClick(harness, MaskPieceAt(id));
    // The lines run from the earlier piece to the later one.
    ASSERT_EQ(game->m_dLines.size(), 2u);
    EXPECT_EQ(game->m_dLines[1].first, MaskPieceAt(2));
    EXPECT_EQ(game->m_dLines[1].second, MaskPieceAt(3));
    harness.frame();
    if (CMaskConnect* still = Mask(harness)) EXPECT_EQ(still->m_nPhase, CMaskConnect::kSolved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    EXPECT_EQ(CountSound(harness, "mask_win"), 1) << "not again while it still plays";
    EXPECT_EQ(CountSound(harness, "mask_start"), 1);
}

TEST_F(MaskConnectTest, AFieldWithoutPiecesIsSolvedOnceTheGateHasPassed) {
    MaskLayout empty;
    empty.pieces.clear();
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness, empty, 0);
    ASSERT_NE(game, nullptr);
    bool solved = false;
    for (int frame = 0; frame < 60 && !solved; ++frame) {
        const uint32_t waited = harness.milliseconds() - game->m_nInitTime;
        harness.frame();
        game = Mask(harness);
        ASSERT_NE(game, nullptr);
        solved = game->m_nPhase == CMaskConnect::kSolved;
        // The frame that ran at `waited` + one frame's time: before 700 ms nothing happens.
        if (waited + 17 < CMaskConnect::kInputGateMs) EXPECT_FALSE(solved) << waited;
    }
    EXPECT_TRUE(solved);
    EXPECT_TRUE(game->IsComplete());
}

TEST_F(MaskConnectTest, AChainOfTwoOrMoreLetsItsOldestPieceGoEachInterval) {
    MaskLayout layout;
    layout.decay = 0.5f;
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness, layout);
    ASSERT_NE(game, nullptr);
    // A chain of one waits for ever.
    MaskClick(harness, MaskPieceAt(1));
    harness.frames(120);
    EXPECT_EQ(MaskChain(game), (std::vector<int>{1}));
    EXPECT_EQ(MaskImage(game, 1), CMaskConnect::kImageLinked);
    // Two: piece 1 goes back after the interval, not before; then the chain of one stays.
    MaskClick(harness, MaskPieceAt(2));
    harness.frames(25);
    EXPECT_EQ(MaskChain(game), (std::vector<int>{1, 2}));
    harness.frames(10);
    EXPECT_EQ(MaskChain(game), (std::vector<int>{2}));
    EXPECT_TRUE(game->m_dLines.empty());
    EXPECT_EQ(MaskImage(game, 1), CMaskConnect::kImageNormal);
    harness.frames(120);
    EXPECT_EQ(MaskChain(game), (std::vector<int>{2}));
    EXPECT_EQ(game->m_nPhase, CMaskConnect::kLinking);
}

TEST_F(MaskConnectTest, APieceLinkedAgainShowsItsPlainLookWhenItsFirstLinkGoes) {
    MaskLayout layout;
    layout.decay = 0.5f;
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness, layout);
    ASSERT_NE(game, nullptr);
    for (int id : {1, 2, 1}) MaskClick(harness, MaskPieceAt(id));
    // Away from the pieces, so no hover look stands in the way.
    MaskMove(harness, kMaskEmpty);
    harness.frames(28);
    // The chain's first entry goes back to its plain look although the piece is also its last.
    ASSERT_EQ(MaskChain(game), (std::vector<int>{2, 1}));
    EXPECT_EQ(MaskImage(game, 1), CMaskConnect::kImageNormal);
    EXPECT_EQ(MaskImage(game, 2), CMaskConnect::kImageLinked);
    EXPECT_EQ(game->m_dLines.size(), 1u);
    EXPECT_EQ(game->m_dLines.front().first, MaskPieceAt(2));
    harness.frames(32);
    EXPECT_EQ(MaskChain(game), (std::vector<int>{1}));
    EXPECT_EQ(MaskImage(game, 2), CMaskConnect::kImageNormal);
    EXPECT_TRUE(game->m_dLines.empty());
    // So a field is not won on a piece that let go: it must be clicked again.
    EXPECT_NE(game->m_nPhase, CMaskConnect::kSolved);
}

TEST_F(MaskConnectTest, HoverShowsTheHoverLookButLeavesLinkedPiecesAndDecorations) {
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness);
    ASSERT_NE(game, nullptr);
    MaskMove(harness, MaskPieceAt(2));
    EXPECT_EQ(MaskImage(game, 2), CMaskConnect::kImageHover);
    MaskMove(harness, kMaskEmpty);
    EXPECT_EQ(MaskImage(game, 2), CMaskConnect::kImageNormal);
    MaskClick(harness, MaskPieceAt(1));
    MaskMove(harness, MaskPieceAt(1));
    EXPECT_EQ(MaskImage(game, 1), CMaskConnect::kImageLinked);
    MaskMove(harness, kMaskDecoration);
    EXPECT_EQ(MaskImage(game, 1), CMaskConnect::kImageLinked);
    EXPECT_EQ(game->m_pHover, game->GetSpriteById(mask_connect_fixture::kDecorationId));
    EXPECT_EQ(game->GetSpriteById(mask_connect_fixture::kDecorationId)->m_nStateIndex, 0);
    // The pointer sprite follows the pointer and is never what the pointer is over.
    MaskMove(harness, MaskPieceAt(3));
    EXPECT_EQ(game->m_pHover, game->GetSpriteById(3));
    EXPECT_EQ(game->m_pPointer->position, MaskPieceAt(3));
}

TEST_F(MaskConnectTest, TheFailDialogRestartsOnItsCloseAndAMissingOneRestartsAtOnce) {
    {
        MaskLayout layout;
        layout.failDialog = "harness_modal";
        MiniGameHarness harness;
        CMaskConnect* game = MakeMask(harness, layout);
        ASSERT_NE(game, nullptr);
        // A restore makes the game anew and reads its description twice: the close still reaches it.
        game = dynamic_cast<CMaskConnect*>(harness.restore(harness.save()));
        ASSERT_NE(game, nullptr);
        harness.frames(kMaskPastGate);
        MaskClick(harness, MaskPieceAt(1));
        MaskClick(harness, MaskPieceAt(2));
        MaskClick(harness, kMaskEmpty);
        ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
        EXPECT_EQ(MaskChain(game), (std::vector<int>{1, 2})) << "the chain stands until the dialog closes";
        dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"))->Close(1);
        harness.frames(2);
        EXPECT_TRUE(MaskChain(game).empty());
        EXPECT_EQ(game->m_nPhase, CMaskConnect::kIdle);
        EXPECT_EQ(MaskImage(game, 1), CMaskConnect::kImageNormal);
        EXPECT_EQ(MaskImage(game, 2), CMaskConnect::kImageNormal);
    }
    MaskLayout missing;
    missing.failDialog = "no_such_dialog";
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness, missing);
    ASSERT_NE(game, nullptr);
    const std::vector<std::string> log = harness.log();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("mask_connect.xml") != std::string::npos &&
                                       line.find("no_such_dialog") != std::string::npos;
                            }),
              1);
    MaskClick(harness, MaskPieceAt(1));
    MaskClick(harness, kMaskEmpty);
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_TRUE(MaskChain(game).empty());
    EXPECT_EQ(game->m_nPhase, CMaskConnect::kIdle);
}

TEST_F(MaskConnectTest, SaveRestoreSaveKeepsNoStateAndTheBoardStartsOver) {
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness);
    ASSERT_NE(game, nullptr);
    MaskClick(harness, MaskPieceAt(1));
    MaskClick(harness, MaskPieceAt(2));
    const MiniGameTexts saved = harness.save();
    // No state text of its own: a game in play stores the template's word for it.
    EXPECT_FALSE(game->SaveState().has_value());
    EXPECT_EQ(saved.texts[0], "fake");
    game = dynamic_cast<CMaskConnect*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    EXPECT_TRUE(MaskChain(game).empty());
    EXPECT_EQ(game->m_nPhase, CMaskConnect::kIdle);
    EXPECT_EQ(harness.save(), saved);
}

TEST_F(MaskConnectTest, ResetUnlinksEveryPieceAndStartsTheGateAgain) {
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness);
    ASSERT_NE(game, nullptr);
    MaskClick(harness, MaskPieceAt(1));
    MaskClick(harness, MaskPieceAt(2));
    game->Reset();
    EXPECT_EQ(game->m_nPhase, CMaskConnect::kIdle);
    EXPECT_TRUE(MaskChain(game).empty());
    EXPECT_TRUE(game->m_dLines.empty());
    for (int id : {1, 2, 3}) EXPECT_EQ(MaskImage(game, id), CMaskConnect::kImageNormal) << id;
    // The gate runs again from the reset: a click at once does nothing.
    MaskClick(harness, MaskPieceAt(1));
    EXPECT_TRUE(MaskChain(game).empty());
}

// The extents of the picture's quads in one drawing of the game, each rounded, sorted.
std::vector<std::pair<int, int>> MaskQuads(MiniGameHarness& harness, CMaskConnect* game, const char* picture) {
    Sprite* sprite = game->GetResourceSprite(picture);
    std::vector<std::pair<int, int>> out;
    for (const RecordedDraw& draw : harness.drawn([game] { game->Render(); })) {
        if (!sprite || draw.call.handle != sprite->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (size_t i = q; i < q + 4; ++i) {
                x0 = std::min(x0, draw.vertices[i].x), x1 = std::max(x1, draw.vertices[i].x);
                y0 = std::min(y0, draw.vertices[i].y), y1 = std::max(y1, draw.vertices[i].y);
            }
            out.emplace_back(static_cast<int>(x1 - x0 + 0.5f), static_cast<int>(y1 - y0 + 0.5f));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(MaskConnectTest, DrawsPiecesLinksTheRubberBandAndTheHintsOfAHoveredPiece) {
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness);
    ASSERT_NE(game, nullptr);
    // Hovering piece 2 hints its links to 1 and 3, both 80 long and level.
    MaskMove(harness, MaskPieceAt(2));
    EXPECT_EQ(MaskQuads(harness, game, "spt_mask_line"), (std::vector<std::pair<int, int>>{{80, 4}, {80, 4}}));
    // A link (80 level) and the band from piece 2 down to the pointer 40 below it; no hint off the
    // pieces, and the pointer sprite is not drawn.
    MaskClick(harness, MaskPieceAt(1));
    MaskClick(harness, MaskPieceAt(2));
    MaskMove(harness, MaskPieceAt(2) + engVector{0, 40});
    EXPECT_EQ(MaskQuads(harness, game, "spt_mask_line"), (std::vector<std::pair<int, int>>{{4, 40}, {80, 4}}));
    const std::vector<RecordedDraw> draws = harness.drawn([game] { game->Render(); });
    for (int id : {1, 2, 3}) {
        const engVector at = mask_connect_fixture::OnScreen(MaskPieceAt(id));
        EXPECT_TRUE(DrawnQuadAt(draws, at.x - 18, at.y - 18, at.x + 18, at.y + 18)) << id;
    }
    EXPECT_TRUE(MaskQuads(harness, game, "spt_mask_pointer").empty());
    EXPECT_EQ(MaskQuads(harness, game, "spt_mask_linked").size(), 2u);
    EXPECT_EQ(MaskQuads(harness, game, "spt_mask_piece").size(), 1u);
    // A piece hidden from view is not drawn.
    game->GetSpriteById(3)->visible = false;
    const engVector three = mask_connect_fixture::OnScreen(MaskPieceAt(3));
    EXPECT_FALSE(DrawnQuadAt(harness.drawn([game] { game->Render(); }), three.x - 18, three.y - 18, three.x + 18,
                             three.y + 18));
    EXPECT_TRUE(MaskQuads(harness, game, "spt_mask_piece").empty());
}

TEST_F(MaskConnectTest, TheHintsOfTheHoveredPieceReachExactlyFiftyFromItsCentre) {
    struct ReachCase {
        float off;  // the pointer's distance right of piece 2's centre
        size_t hints;
    };
    for (const ReachCase& c : {ReachCase{50.0f, 2}, ReachCase{50.5f, 0}}) {
        SCOPED_TRACE(c.off);
        MiniGameHarness harness;
        CMaskConnect* game = MakeMask(harness);
        ASSERT_NE(game, nullptr);
        MaskMove(harness, MaskPieceAt(2));
        ASSERT_EQ(game->m_pHover, game->GetSpriteById(2));
        // The pointer as the frame read it; the hovered piece is the one of that frame.
        game->m_vPointer = mask_connect_fixture::OnScreen(MaskPieceAt(2) + engVector{c.off, 0});
        EXPECT_EQ(MaskQuads(harness, game, "spt_mask_line").size(), c.hints);
    }
}

TEST_F(MaskConnectTest, TabInCheatModeDrawsEverySpriteWithItsDeveloperLook) {
    MiniGameHarness harness;
    CMaskConnect* game = MakeMask(harness);
    ASSERT_NE(game, nullptr);
    harness.key(CMaskConnect::kTabKey);
    EXPECT_FALSE(game->m_bSpriteDebug) << "Tab does nothing outside cheat mode";
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    gui.cheat = true;
    harness.key(CMaskConnect::kTabKey);
    MaskMove(harness, {100, 300});
    gui.cheat = false;
    ASSERT_TRUE(game->m_bSpriteDebug);
    // Three pieces and the pointer sprite (moved by its icon offset); the decoration has no such look.
    EXPECT_EQ(MaskQuads(harness, game, "spt_mask_debug").size(), 4u);
    const engVector pointer = mask_connect_fixture::OnScreen({100, 300}) + engVector{5, 5};
    EXPECT_TRUE(DrawnQuadAt(harness.drawn([game] { game->Render(); }), pointer.x - 5, pointer.y - 5, pointer.x + 5,
                            pointer.y + 5));
    EXPECT_TRUE(MaskQuads(harness, game, "spt_mask_piece").empty());
}

TEST_F(MaskConnectTest, DataThatNamesNothingPlaysWithoutFault) {
    struct DataCase {
        const char* name;
        MaskLayout layout;
        const char* logged;  // a word of the one log line expected (none when null)
        bool solves;         // every piece ends linked
    };
    MaskLayout noLine, badLine, noPointer, strangers, hidden;
    noLine.line = "";
    badLine.line = "spt_no_line";
    noPointer.pointer = false;
    // Neighbours naming no sprite, the piece itself, and a decoration.
    strangers.pieces = {{1, {40, 40}, {99, 1, 70, 2}}, {2, {120, 40}, {}}};
    // A hidden piece is not drawn, but it is a piece: it is linked as any other.
    hidden.pieces = {{1, {40, 40}, {2}}, {2, {120, 40}, {1}, false}};
    const std::vector<DataCase> cases = {{"no line picture", noLine, nullptr, false},
                                         {"a line picture that is none", badLine, "spt_no_line", false},
                                         {"no pointer sprite", noPointer, nullptr, false},
                                         {"neighbours that are no pieces", strangers, nullptr, true},
                                         {"a hidden piece", hidden, nullptr, true}};
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        CMaskConnect* game = MakeMask(harness, c.layout);
        ASSERT_NE(game, nullptr);
        for (const engVector& at : {MaskPieceAt(1), MaskPieceAt(2), kMaskDecoration, MaskPieceAt(1)})
            MaskClick(harness, at);
        MaskMove(harness, MaskPieceAt(1));
        game = Mask(harness);
        if (game) EXPECT_EQ(game->m_nPhase == CMaskConnect::kSolved, c.solves);
        const std::vector<std::string> log = harness.log();
        const auto lines = std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.find("mask_connect.xml") != std::string::npos;
        });
        EXPECT_EQ(lines, c.logged ? 1 : 0);
        if (c.logged)
            EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
                return line.find(c.logged) != std::string::npos;
            }));
        if (!c.solves) EXPECT_GE(harness.skip(), 0);
    }
}

}  // namespace
