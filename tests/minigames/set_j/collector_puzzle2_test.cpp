// The pieces of two pictures sharing one field (108) on the harness: a piece is kept on its place
// only in its own mode, else it flies home; the lever hides the placed pieces while it switches and
// then shows those of the new mode; the reach is strict; a placed piece is no longer picked; the
// state text keeps positions, a carried piece at home, and a short text moves only the first sprites.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/CollectorPuzzle2.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CollectorPuzzle2Fixture.h"

namespace {

namespace cp = collector_puzzle2_fixture;
constexpr int kCollectorType = 108;

class CollectorPuzzle2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Takes a whole description, so that a test can copy the usual one, change a record and build
    // the game from it. Null means the make or the cast failed.
    CCollectorPuzzle2* Make(const TWordsDesc& description = cp::Description()) {
        // The previous game dies with its harness; without this a failed make would leave a
        // pointer to it.
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kCollectorType, cp::FixtureFor(description))) return nullptr;
        game = dynamic_cast<CCollectorPuzzle2*>(harness->game());
        harness->move(100, 700);
        harness->frames(45);
        return game;
    }
    TSpriteStates& At(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // Takes a place on the field, like the positions in the records, and clicks the matching point
    // of the screen.
    void Click(const engVector& field) { harness->click(cp::OnScreen(field).x, cp::OnScreen(field).y); }
    // Picks the piece at `from` and lets it go with the pointer at `to` (field places).
    void Carry(const engVector& from, const engVector& to) {
        // A piece is carried between two separate clicks, the first picking it up and the second
        // letting it go, and not with the button held down.
        Click(from);
        harness->move(cp::OnScreen(to).x, cp::OnScreen(to).y);
        Click(to);
    }
    // The harness is asked first, because the old pointer may no longer be read once the game has
    // left it.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CCollectorPuzzle2* game = nullptr;
};

TEST_F(CollectorPuzzle2Test, APieceStaysOnItsPlaceOnlyInItsOwnModeAndTheLastOneSolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->Mode(), 0);
    // Piece B is let go exactly on its place, so the distance cannot be the reason for the
    // refusal; only the mode is.
    Carry({100, 0}, {100, 200});
    EXPECT_EQ(game->m_nGameState, CCollectorPuzzle2::kFlyingBack) << "mode 1 on its place under mode 0";
    EXPECT_EQ(CountSound(*harness, "cp_refused"), 1);
    // A second and a half, enough for the flight home to end before the next piece is picked.
    harness->frames(90);
    EXPECT_EQ(At(cp::kPieceB).position, (engVector{100, 0})) << "home again";

    Carry({0, 0}, {0, 200});
    EXPECT_EQ(At(cp::kPieceA).position, (engVector{0, 200}));
    EXPECT_EQ(CountSound(*harness, "cp_kept"), 1);
    // Piece B is still at home, so one kept piece out of two does not solve the game.
    EXPECT_FALSE(Completed());
    Click({400, 0});  // no movie declared: the switch comes at once
    harness->frames(2);
    EXPECT_EQ(game->Mode(), 1);
    EXPECT_FALSE(At(cp::kPieceA).visible) << "a placed piece of the other mode is hidden";
    // The very move refused above is accepted in mode 1. It also solves the game while piece A is
    // hidden: a placed piece counts whether it is shown or not.
    Carry({100, 0}, {100, 200});
    EXPECT_TRUE(Completed());
}

TEST_F(CollectorPuzzle2Test, TheLeverTradesTheIndicatorsPicturesAndBringsThePiecesOfItsModeBack) {
    ASSERT_TRUE(Make());
    Carry({0, 0}, {0, 200});
    // Kept from before the switch, to tell later which picture the indicator draws.
    Sprite* first = At(cp::kIndicatorAt).m_vImages[TSpriteStates::kStatesList].at(0);
    Click({400, 0});
    EXPECT_EQ(game->m_nGameState, CCollectorPuzzle2::kLeverMovie);
    // Already true at the click, before another frame has run.
    EXPECT_FALSE(At(cp::kPieceA).visible) << "hidden while the lever switches";
    harness->frames(2);
    EXPECT_EQ(game->m_nGameState, CCollectorPuzzle2::kIdle);
    // The picture of the current mode is the one at index 0, so a switch has to move the name and
    // the loaded picture together; the next check covers the picture.
    EXPECT_EQ(At(cp::kIndicatorAt).States[0], "cp_mode1");
    EXPECT_NE(At(cp::kIndicatorAt).m_vImages[TSpriteStates::kStatesList].at(0), first);
    EXPECT_TRUE(At(cp::kIndicatorAt).visible);
    EXPECT_TRUE(SpriteQuadExtents(*harness, first).empty()) << "the first picture is no longer drawn";
    // The second switch brings the first picture back to the front, and mode 0 with it.
    Click({400, 0});
    harness->frames(2);
    EXPECT_EQ(game->Mode(), 0);
    EXPECT_TRUE(At(cp::kPieceA).visible) << "back in its own mode";
    EXPECT_FALSE(SpriteQuadExtents(*harness, first).empty());

    // An indicator of one picture never switches.
    TWordsDesc description = cp::Description();
    // With a single picture there is nothing to trade, so the click on the lever must leave the
    // mode as it was.
    description.Sprites_Desc_States[cp::kIndicatorAt].States = {"cp_mode0"};
    ASSERT_TRUE(Make(description));
    Click({400, 0});
    harness->frames(2);
    EXPECT_EQ(game->Mode(), 0);
}

TEST_F(CollectorPuzzle2Test, ALeverWhoseSequenceNamesItselfIsItsOwnIndicator) {
    TWordsDesc description = cp::Description();
    // This is the lever's own number, so looking up the indicator leads back to the lever's
    // record.
    description.Sprites_Desc_States[cp::kLeverAt].sequence = 100;
    ASSERT_TRUE(Make(description));
    EXPECT_EQ(game->m_pIndicator, &At(cp::kLeverAt));
    EXPECT_EQ(game->Mode(), 0);
    // The lever's record now serves two purposes, and the mode read from it must still let a piece
    // of mode 0 stay.
    Carry({0, 0}, {0, 200});
    EXPECT_EQ(game->m_nGameState, CCollectorPuzzle2::kIdle) << "mode 0's piece is kept in mode 0";
    EXPECT_EQ(At(cp::kPieceA).position, (engVector{0, 200}));
    EXPECT_EQ(CountSound(*harness, "cp_kept"), 1);
}

TEST_F(CollectorPuzzle2Test, TheReachIsStrictAndAPlacedPieceIsNoLongerPicked) {
    // The piece's place is (0, 200), so the offset is the whole distance. At 19.9 the piece is
    // kept, at exactly 20 it is sent home.
    for (const auto& [offset, kept] : {std::pair{19.9f, true}, std::pair{20.0f, false}}) {
        ASSERT_TRUE(Make());
        Carry({0, 0}, {offset, 200});
        // A kept piece leaves the game idle at once, while a refused one has it flying back.
        EXPECT_EQ(game->m_nGameState == CCollectorPuzzle2::kIdle, kept) << offset;
        if (kept) EXPECT_EQ(At(cp::kPieceA).position, (engVector{0, 200})) << "set exactly on its place";
    }
    ASSERT_TRUE(Make());
    Carry({0, 0}, {0, 200});
    // The pointer now rests on the placed piece, which would show a hover look or a pick if the
    // piece still reacted.
    Click({0, 200});
    EXPECT_EQ(At(cp::kPieceA).m_nImage, CCollectorPuzzle2::kImageTaken) << "no hover look, no pick";
    EXPECT_EQ(game->m_pDragObject, nullptr);
    EXPECT_EQ(game->m_nGameState, CCollectorPuzzle2::kIdle);
}

TEST_F(CollectorPuzzle2Test, TheStateTextKeepsPositionsWithACarriedPieceAtHome) {
    ASSERT_TRUE(Make());
    Carry({0, 0}, {0, 200});
    // Picked and not let go, so the save below happens in the middle of a carry.
    Click({100, 0});
    harness->move(700, 600);
    // One point for each record, in the order of the records. Piece A is written where it was
    // placed, piece B at its home (100, 0) although the pointer has taken it elsewhere.
    const std::string wanted = "<Serialize><eng_vec_array size=\"4\">" + PointXml("0", "200") + PointXml("100", "0") +
                               PointXml("400", "0") + PointXml("400", "100") + "</eng_vec_array></Serialize>";
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), wanted);
    // The restore hands back the game to go on with, so the pointer is replaced before anything
    // else is read through it.
    game = dynamic_cast<CCollectorPuzzle2*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    // Frames run before the second save, which shows that the restored pieces stay where they were
    // put.
    harness->frames(10);
    EXPECT_EQ(RawStateText(*game->SaveState()), wanted);
    EXPECT_EQ(game->Mode(), 0);

    // A text of one vector moves only the first sprite; a bad one changes nothing.
    const std::string one = "<Serialize><eng_vec_array size=\"1\">" + PointXml("5", "6") + "</eng_vec_array></Serialize>";
    // The list may be shorter than the records: piece A takes the single point and piece B keeps
    // its own place.
    ASSERT_TRUE(game->LoadState(one.c_str()));
    EXPECT_EQ(At(cp::kPieceA).position, (engVector{5, 6}));
    EXPECT_EQ(At(cp::kPieceB).position, (engVector{100, 0}));
    EXPECT_FALSE(game->LoadState("not xml"));
    EXPECT_FALSE(game->LoadState(nullptr));
    // Still the point from the last good text, so a text that fails to parse has moved nothing.
    EXPECT_EQ(At(cp::kPieceA).position, (engVector{5, 6}));
}

}  // namespace
