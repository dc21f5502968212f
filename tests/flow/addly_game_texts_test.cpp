// A running mini-game's texts kept in the saved record and given back when it starts again: the
// record's eight texts (m_srText1 to m_srText8) go through the progress writer and the close into
// the sub-location's text maps and come back, each to its own place, on the demo garden's game 1.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "flow/ControlCentreProgress.h"
#include "flow/GameControlCenter.h"
#include "game/minigames/PuzzleBase.h"
#include "player/PlayerHost.h"
#include "player/SaveRecords.h"
#include "player/StoreGameRecord.h"
#include "tests/flow/DemoGardenPlay.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"

namespace {

// A first-family game whose state is the number of its frames so far.
struct CountingPuzzle : PuzzleBase {
    static std::string State(int frames) { return "<Serialize>" + std::to_string(frames) + "</Serialize>"; }
    std::optional<std::string> SaveState() override { return State(frames); }
    void UpdateGame(float) override { ++frames; }
    int frames = 0;
};

// A game that describes itself with the texts the test gives it and keeps the record it is
// restored from.
struct TextsGame : FakeGame {
    TextsGame() : FakeGame(nullptr, true) {}
    bool SetDescriptionFields(GameStateRecord& r) override {
        for (const auto& [place, text] : Written()) *Text(r, place) = text;
        return true;
    }
    bool ApplyDescriptionFields(GameStateRecord& r, bool) override {
        Restored() = r;
        return true;
    }
    static std::string* Text(GameStateRecord& r, int place) {
        std::string* texts[] = {&r.m_srText1, &r.m_srText2, &r.m_srText3, &r.m_srText4,
                                &r.m_srText5, &r.m_srText6, &r.m_srText7, &r.m_srText8};
        return texts[place - 1];
    }
    static std::map<int, std::string>& Written() {
        static std::map<int, std::string> written;
        return written;
    }
    static GameStateRecord& Restored() {
        static GameStateRecord restored;
        return restored;
    }
};

struct AddlyGameTextsTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        play.Begin(centre);
        InstallProgressPlayerHooks();
        ASSERT_NO_FATAL_FAILURE(play.Enter());
        entry = centre.ActivateSceneItem(1, 0);
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override {
        play.End(centre);
        ResetPlayerHost();
        GuiFixture::TearDown();
    }
    // Stores the running game 1 through the progress writer, closes its window and opens it again.
    CBaseGame* StoreCloseAndReopen() {
        TLocation& garden = play.garden;
        StoreGameRecord(&play.owner, &garden, &garden.Location[0], garden.Location[0].FindGame(1), true);
        centre.CloseMiniWindow(false, false);
        EXPECT_EQ(g_pAdditionalGame, nullptr);
        centre.PlayAddlyGame(1, entry, false, false);
        return g_pAdditionalGame;
    }

    CGameControlCenter centre;
    DemoGardenPlay play;
    TSubGameDesc* entry = nullptr;
};

TEST_F(AddlyGameTextsTest, AFirstFamilyGameGetsItsStateSnapshotAndStartStateBack) {
    RegisterGameClassOf<CountingPuzzle>("PuzzleBase");
    centre.PlayAddlyGame(1, entry, false, false);
    auto* first = dynamic_cast<CountingPuzzle*>(g_pAdditionalGame);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) first->Update(0.1f);
    const std::string snapshot = first->startSnapshot;
    ASSERT_FALSE(snapshot.empty());
    EXPECT_EQ(first->startStateText, CountingPuzzle::State(0));

    auto* again = dynamic_cast<CountingPuzzle*>(StoreCloseAndReopen());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->savedStateText, CountingPuzzle::State(3)) << "text 4, the game's state";
    EXPECT_EQ(again->startSnapshot, snapshot) << "text 5, the start snapshot";
    EXPECT_EQ(again->startStateText, CountingPuzzle::State(0)) << "text 6, the start state";
    again->Update(0.1f);
    EXPECT_EQ(again->startSnapshot, snapshot) << "no new snapshot is taken";
}

TEST_F(AddlyGameTextsTest, ALocationGamesSceneAndAGameOfOnlyTextThreeComeBackInTheirPlaces) {
    RegisterGameClassOf<TextsGame>("PuzzleBase");
    const struct {
        std::map<int, std::string> written;
        std::string sceneBack;  // what texts 1, 2, 3 and 7 hold on the way back
        const char* what;
    } cases[] = {
        {{{1, "<Scene>one</Scene>"}, {2, "<Scene>one</Scene>"}}, "<Scene>one</Scene>", "a location game's scene"},
        {{{3, "only three"}}, "only three", "a game that writes only text 3"},
    };
    for (const auto& c : cases) {
        TextsGame::Written() = c.written;
        TextsGame::Restored() = GameStateRecord();
        centre.PlayAddlyGame(1, entry, false, false);
        ASSERT_NE(StoreCloseAndReopen(), nullptr) << c.what;
        GameStateRecord back = TextsGame::Restored();
        for (int place : {1, 2, 3, 7}) EXPECT_EQ(*TextsGame::Text(back, place), c.sceneBack) << c.what << ", text " << place;
        for (int place : {4, 5, 6}) EXPECT_EQ(*TextsGame::Text(back, place), "") << c.what << ", text " << place;
        EXPECT_EQ(back.m_srText0, "") << c.what;
        centre.CloseMiniWindow(false, false);
    }
}

}  // namespace
