// Two-faced tiles turned with their partners (105) on the harness: the movie of the face that is up,
// the tile and its partner hidden while it runs and turned after it, a tile that is its own
// partner, clicks during a movie, an undeclared movie, a reset during a turn, the faces in the state
// text and the faces drawn; the gate of more than 700 ms, whose frames set the hint button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/ExchangeMirror.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/ExchangeMirrorFixture.h"
#include "world/MovieManager.h"

namespace {

namespace em = exchange_mirror_fixture;
constexpr int kMirrorType = 105;

// Four registration calls run before each test, and Make builds the game on a harness of its own.
// The frame counts rest on 60 frames a second, so a movie of 1.0f is over after about 60 frames.
class ExchangeMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Starts a test over with a new game, also in the middle of a test. The old harness goes
    // before the new one is built, so two never exist together, and pointers into the old game are
    // dead afterwards. Answers null when the harness can't make the game or it is of another
    // class, so callers wrap it in ASSERT_TRUE before they touch Tile or Faces.
    CExchangeMirror* Make(const em::Layout& layout = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kMirrorType, em::Fixture(layout))) return nullptr;
        game = dynamic_cast<CExchangeMirror*>(harness->game());
        harness->move(100, 700);
        // 50 frames are about 833 ms, more than the 700 ms during which clicks are refused.
        harness->frames(50);  // past the gate
        return game;
    }
    TSpriteStates& Tile(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // Clicks tile i, takes the mouse off the tiles and runs the given frames. 30 frames are half a
    // second, enough for the fixture's usual movie; tests that set a movie of one second pass 3 to
    // stop in the middle of a turn or 70 to see it end.
    void Click(int i, int frames = 30) {
        harness->click(em::TileOnScreen(i).x, em::TileOnScreen(i).y);
        harness->move(100, 700);
        harness->frames(frames);
    }
    std::vector<int> Faces() {
        std::vector<int> faces;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) faces.push_back(sprite.m_nValue);
        return faces;
    }
    // A solved game may already be closed, and then the pointer kept here is stale. The harness is
    // asked first so that completeFlag is read only from a game that is still the current one.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    // Borrowed from the harness: valid only while harness->game() still answers the same pointer.
    CExchangeMirror* game = nullptr;
};

TEST_F(ExchangeMirrorTest, TheTileAndItsPartnerHideWhileTheMovieOfTheFaceUpRunsAndThenTurn) {
    em::Layout layout;
    layout.tiles[0].firstState = 1;
    layout.tiles[0].need = 0;  // the game goes on
    layout.movieSeconds = 1.0f;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Faces(), (std::vector<int>{1, 0, 0}));
    Click(0, 3);
    ASSERT_EQ(game->m_nGameState, CExchangeMirror::kStateTurning);
    ASSERT_TRUE(Tile(0).m_pMovie);
    EXPECT_EQ(Tile(0).m_pMovie->GetMovieName(), "em_turn1") << "face 1 plays need_states";
    EXPECT_FALSE(Tile(0).visible);
    EXPECT_FALSE(Tile(1).visible) << "the partner hides too";
    EXPECT_TRUE(Tile(2).visible);
    EXPECT_EQ(CountSound(*harness, "em_press"), 1);
    Click(2, 3);  // ignored while the movie runs
    EXPECT_EQ(Faces(), (std::vector<int>{1, 0, 0}));
    // With the frames of the two clicks this makes at least 66, past the 60 of the movie. Faces 1,
    // 0, 0 become 0, 1, 0: the tile and its partner each change to their other face.
    harness->frames(60);
    EXPECT_EQ(game->m_nGameState, CExchangeMirror::kStateIdle);
    EXPECT_EQ(Faces(), (std::vector<int>{0, 1, 0})) << "the third tile took no click";
    EXPECT_TRUE(Tile(0).visible);
    EXPECT_TRUE(Tile(1).visible);
    EXPECT_EQ(Tile(0).m_pMovie, nullptr);

    Click(0, 3);
    ASSERT_TRUE(Tile(0).m_pMovie);
    EXPECT_EQ(Tile(0).m_pMovie->GetMovieName(), "em_turn0") << "face 0 plays dialog";
}

TEST_F(ExchangeMirrorTest, AFrameBeforeTheGateOpensSetsTheHintButton) {
    ASSERT_TRUE(Make());
    // The turning state is the sign that a click got through. It lasts only as long as the movie,
    // so it has to be read before the turn ends.
    const auto taken = [&] { return game->m_nGameState == CExchangeMirror::kStateTurning; };
    ExpectGateOfMoreThan700MsThatSetsTheHintButton(*harness, *game, em::TileOnScreen(0), taken);
}

TEST_F(ExchangeMirrorTest, SolvedWhenEveryTileShowsItsFaceAndNotBefore) {
    struct Case {
        const char* what;
        std::vector<int> clicks;
        bool solved;
    };
    // From 0, 0, 0 the first tile turns itself and the second: 1, 1, 0. The third then turns
    // itself and the second back: 1, 0, 1, the solution. The first tile twice ends at 0, 0, 0
    // again, and the second alone gives 0, 1, 0.
    const std::vector<Case> cases = {
        {"the first and the third", {0, 2}, true},
        {"the first alone", {0}, false},
        {"the second: no partner", {1}, false},
        {"the first twice", {0, 0}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Make()) << c.what;
        for (int i : c.clicks) Click(i);
        EXPECT_EQ(Completed(), c.solved) << c.what;
    }
}

TEST_F(ExchangeMirrorTest, ATileThatIsItsOwnPartnerEndsOnItsOldFaceAndAnUndeclaredMovieTurnsAtOnce) {
    em::Layout own;
    own.tiles = {{1, 1}, {0, 1}};
    ASSERT_TRUE(Make(own));
    // The face ends at 0 where it began, which is what turning it twice gives: 0, 1, 0. The tile
    // must still be shown again and the state be idle, or no further click could be taken.
    Click(0);
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(Tile(0).visible);
    EXPECT_EQ(game->m_nGameState, CExchangeMirror::kStateIdle);

    em::Layout undeclared;
    undeclared.tiles[0].fromFront = "em_missing";
    ASSERT_TRUE(Make(undeclared));
    // No frames beyond those of the click itself, so a game that waited for a movie would still
    // show 0, 0, 0 here.
    Click(0, 0);
    EXPECT_EQ(Faces(), (std::vector<int>{1, 1, 0})) << "turned in the frame after the click";
    EXPECT_EQ(game->m_nGameState, CExchangeMirror::kStateIdle);
    EXPECT_TRUE(Tile(1).visible);
}

TEST_F(ExchangeMirrorTest, AResetDuringATurnShowsTheHiddenTilesAndTheFirstFacesAgain) {
    em::Layout layout;
    layout.tiles[2].firstState = 1;
    layout.movieSeconds = 1.0f;
    ASSERT_TRUE(Make(layout));
    // 70 frames outlast the movie, so this turn is complete: 0, 0, 1 becomes 0, 1, 1. The click
    // after it is stopped at 3 frames, which leaves the reset one finished turn to undo and one to
    // break off.
    Click(1, 70);
    EXPECT_EQ(Faces(), (std::vector<int>{0, 1, 1}));
    Click(0, 3);
    game->Reset();
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(Tile(0).visible);
    EXPECT_TRUE(Tile(1).visible);
    EXPECT_EQ(Tile(0).m_pMovie, nullptr);
    // Longer than the rest of the stopped movie. If its end still turned the tiles, the faces
    // would read 1, 1, 1, the same as after the real click below.
    harness->frames(70);
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0, 1})) << "the stopped turn never completes";
    Click(0, 70);
    EXPECT_EQ(Faces(), (std::vector<int>{1, 1, 1})) << "and the next click turns as usual";
}

TEST_F(ExchangeMirrorTest, AGameClosedDuringATurnLeavesItsMovieToTheLocation) {
    em::Layout layout;
    layout.movieSeconds = 1.0f;
    ASSERT_TRUE(Make(layout));
    Click(0, 3);
    ASSERT_TRUE(Tile(0).m_pMovie);
    // Counts by name in the movie manager and doesn't touch the game, so it can still be called
    // after the game is closed. The names are kept in a local so that begin and end belong to the
    // same list.
    const auto live = [] {
        const std::vector<std::string> names = GetMovieManager().LiveNames();
        return std::count(names.begin(), names.end(), "em_turn0");
    };
    ASSERT_EQ(live(), 1);
    ASSERT_GE(harness->skip(), 0);
    ASSERT_GE(FramesUntilClosed(*harness), 0) << "the skip closes the game";
    EXPECT_EQ(live(), 1) << "the closed game destroys no movie of its list";
    harness->release();
    EXPECT_EQ(live(), 0) << "the location's end frees it";
}

TEST_F(ExchangeMirrorTest, TheStateTextHoldsEveryFaceAndEveryLoadJudgesAgain) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({0, 0, 0}));
    // No frames between these steps: the solved game is not closed under the test.
    ASSERT_TRUE(game->LoadState(IntArrayText({1, 0, 1}).c_str()));
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({1, 0, 1}));
    EXPECT_EQ(Tile(0).m_nImage, CExchangeMirror::kImageNormal);
    ASSERT_TRUE(game->LoadState(IntArrayText({0}).c_str()));
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0, 1})) << "a shorter list leaves the rest";
    EXPECT_FALSE(game->completeFlag);
    // The cast gives both entries of the list one type; a bare nullptr would not compile here.
    for (const char* text : {"<Serialize><int_array", static_cast<const char*>(nullptr)}) {
        // Set by hand: the faces 0, 0, 1 are no solution, so only a fresh judgement inside
        // LoadState can clear it.
        game->completeFlag = true;
        EXPECT_FALSE(game->LoadState(text));
        EXPECT_FALSE(game->completeFlag) << "judged although nothing was read";
    }
    game->Reset();
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0, 0}));
}

TEST_F(ExchangeMirrorTest, TheShownFaceIsDrawnAndAHiddenTileIsNot) {
    em::Layout layout;
    layout.movieSeconds = 1.0f;
    ASSERT_TRUE(Make(layout));
    const std::vector<Sprite*> images = Tile(0).m_vImages[TSpriteStates::kStatesList];
    // Entry 1 is the picture of a tile on face 0 and entry 4 that of a tile on face 1. After the
    // turn the faces are 1, 1, 0, so the first two places move from one picture to the other.
    Sprite* front = images.at(1);
    Sprite* backHover = images.at(4);
    harness->frame();
    EXPECT_EQ(SpriteQuadCorners(*harness, front), (std::vector<engVector>{{300, 200}, {400, 200}, {500, 200}}));
    Click(0, 3);
    EXPECT_EQ(SpriteQuadCorners(*harness, front), (std::vector<engVector>{{500, 200}})) << "both hidden";
    harness->frames(70);
    EXPECT_EQ(SpriteQuadCorners(*harness, front), (std::vector<engVector>{{500, 200}}));
    EXPECT_EQ(SpriteQuadCorners(*harness, backHover), (std::vector<engVector>{{300, 200}, {400, 200}}));
}

}  // namespace
