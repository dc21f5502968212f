// The game-state queries over a filled location and saved game, as one table, and the record
// lookups they stand on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/NullPlayHost.h"

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "player/PlayerHost.h"

namespace {

TGame MakeGame(int n, int type = 0) {
    TGame g;
    g.n = n;
    g.game_type = type;
    return g;
}

// Sub-location 0 with its games, the saved state of sub-locations 0 and -1, and running games.
struct QueryWorld {
    QueryWorld() {
        ResetFlowGlobals();
        ResetGameFamilyTests();
        location.Location.resize(2);
        location.Location[0].n = 0;
        location.Location[1].n = 3;
        std::vector<TGame>& games = location.Location[0].Games;
        games = {MakeGame(1), MakeGame(2, 300), MakeGame(3), MakeGame(4, 401), MakeGame(5, 402),
                 MakeGame(6, 14), MakeGame(7, 403), MakeGame(8), MakeGame(9), MakeGame(10, 1000), MakeGame(11), MakeGame(13, 404)};
        games[2].free_play_game = true;
        games[3].path = "field.xml";
        games[3].path_top = "before.xml";
        games[4].path_inside = "after.xml";
        LevelPhase phase;  // the difficulty phase's paths stand for the game's own
        phase.path = "field.xml";
        phase.path_top = "before.xml";
        games[11].diffuculty_phases = {phase};
        games[6].easy_game = 8;
        games[6].hard_game = 9;
        location.Location[1].Games = {MakeGame(1)};
        g_pLoadedLocation = &location;
        profiles.current = &owner;
        TSaveLocation& save = owner.mainRecord;
        save.m_mapGames[0].m_mapGameInts = {{1, 2}, {2, 2}, {3, 2}, {4, 0}, {5, 2}, {6, 0}, {7, 1}, {9, 4}, {12, 3}, {13, 0}};
        save.m_mapGames[-1].m_mapGameInts = {{1, 5}};
        for (int n : {2, 4, 5, 6, 10, 11, 13}) {
            TGame* desc = location.Location[0].FindGame(n);
            running.push_back(std::make_unique<FakeGame>(desc, n != 4));
            desc->m_pGame = running.back().get();
        }
        GetGameFamilyTests().isFirstFamilyPuzzle = [this](CBaseGame* g) { return g == Running(2); };
        // The difficulty phase is chosen for the sub-location being played.
        ResetPlayerHost();
        InstallControlCentrePlayerHooks();
        g_pCurrentSubLocation = &location.Location[0];
    }
    ~QueryWorld() {
        ResetPlayerHost();
        ResetGameFamilyTests();
        ResetFlowGlobals();
        g_pLoadedLocation = nullptr;
    }
    FakeGame* Running(int n) { return static_cast<FakeGame*>(location.Location[0].FindGame(n)->m_pGame); }
    int State(int sub, int n) {
        const GameStateRecord* record = owner.mainRecord.FindObjectEntry(sub);
        auto it = record ? record->m_mapGameInts.find(n) : std::map<int, int>::const_iterator();
        return record && it != record->m_mapGameInts.end() ? it->second : -99;
    }

    TLocation location;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    std::vector<std::unique_ptr<FakeGame>> running;
};

TEST(GameStateQueriesTest, AnswersOverTheLocationAndTheSavedGame) {
    QueryWorld w;
    struct Row {
        const char* what;
        int subLocation;
        std::function<int()> query;
        int expected;
    };
    const std::vector<Row> rows = {
        {"stored state", 0, [] { return GetGameState(1); }, 2},
        {"-1 searches records in 0, the saved state under -1", -1, [] { return GetGameState(1); }, 5},
        {"-1 finds the record of 0", -1, [] { return FindCurrentSubLocationGame(3) != nullptr; }, 1},
        {"-1: the saved state under -1 lacks the game", -1, [] { return GetGameState(4); }, -1},
        {"first-family puzzle answers 1 although 2 is stored", 0, [] { return GetGameState(2); }, 1},
        {"free_play_game answers 1", 0, [] { return GetGameState(3); }, 1},
        {"a game without a stored state", 0, [] { return GetGameState(8); }, -1},
        {"a game neither in the location nor stored", 0, [] { return GetGameState(77); }, -1},
        {"a game the location lacks answers its stored state", 0, [] { return GetGameState(12); }, 3},
        {"a sub-location without a saved record", 3, [] { return GetGameState(1); }, -1},
        {"subgames of a missing game", 0, [] { return GetCurrentSubGames(42) != nullptr; }, 0},
        {"subgames of a game", 0, [] { return GetCurrentSubGames(1) != nullptr; }, 1},
        // Field and hint dialog by state and phase paths.
        {"state 0 with path and path_top hides the field", 0, [&] { return IsGameFieldShown(w.Running(4)); }, 0},
        {"state 0 with path_top: the game hints itself", 0, [&] { return UsesHintDialog(w.Running(4)); }, 0},
        {"state 2 with path_inside hides the field", 0, [&] { return IsGameFieldShown(w.Running(5)); }, 0},
        {"state 2 with path_inside: the game hints itself", 0, [&] { return UsesHintDialog(w.Running(5)); }, 0},
        {"match-3 mini-game without paths uses the dialog", 0, [&] { return UsesHintDialog(w.Running(6)); }, 1},
        {"so its field is not shown", 0, [&] { return IsGameFieldShown(w.Running(6)); }, 0},
        {"a mini-game without paths shows its field", 0, [&] { return IsGameFieldShown(w.Running(11)); }, 1},
        {"no game: no hint dialog", 0, [] { return UsesHintDialog(nullptr); }, 0},
        {"the difficulty phase's path_top hides the field", 0, [&] { return IsGameFieldShown(w.Running(13)); }, 0},
        {"first-family puzzle: its conditions decide", 0, [&] { return IsGameFieldShown(w.Running(2)); }, 1},
        // Active game and morphing game.
        {"no main game", 0, [] { return GetActiveGameNumber(); }, -1},
        {"no main game description", 0, [] { return HasMorphObjectGame(); }, 0},
    };
    for (const Row& row : rows) {
        m_nCurrentSubLocation = row.subLocation;
        EXPECT_EQ(row.query(), row.expected) << row.what;
    }

    // States 0 and 2 with the phase paths swapped round: the picture of the other state does not
    // hide the field, and the game then asks its hint dialog.
    m_nCurrentSubLocation = 0;
    {
        w.owner.mainRecord.m_mapGames[0].m_mapGameInts[4] = 2;
        w.owner.mainRecord.m_mapGames[0].m_mapGameInts[5] = 0;
        EXPECT_TRUE(IsGameFieldShown(w.Running(4)));
        EXPECT_TRUE(UsesHintDialog(w.Running(4)));
        EXPECT_TRUE(IsGameFieldShown(w.Running(5)));
        EXPECT_TRUE(UsesHintDialog(w.Running(5)));
    }
    GetGameFamilyTests().puzzleConditionsMet = [](CBaseGame*) { return false; };
    EXPECT_FALSE(IsGameFieldShown(w.Running(2)));

    // Without a profile every stored state is gone.
    w.profiles.current = nullptr;
    EXPECT_EQ(GetGameState(1), -1);
    EXPECT_EQ(GetGameState(3), 1);  // the record still says free play
}

TEST(GameStateQueriesTest, IncrementGameStateOnlyGrowsStoredStates) {
    QueryWorld w;
    m_nCurrentSubLocation = 0;
    IncrementGameState(7, false);  // easy game 8 has no state: only 7 and hard game 9 grow
    EXPECT_EQ(w.State(0, 7), 2);
    EXPECT_EQ(w.State(0, 8), -99);
    EXPECT_EQ(w.State(0, 9), 5);
    IncrementGameState(7, true);
    EXPECT_EQ(w.State(0, 7), 3);
    EXPECT_EQ(w.State(0, 9), 5);
    IncrementGameState(8, false);  // no stored state: nothing
    IncrementGameState(-1, false);
    EXPECT_EQ(w.State(0, 8), -99);
    m_nCurrentSubLocation = 3;  // no saved record
    IncrementGameState(1, false);
    w.profiles.current = nullptr;
    m_nCurrentSubLocation = 0;
    IncrementGameState(1, false);
    EXPECT_EQ(w.State(0, 1), 2);
}

// The play host that records the games whose toolbar line it is asked to refresh.
struct QueryToolbarHost : NullPlayHost {
    void RefreshToolbarForGame(CBaseGame* game) override { refreshed.push_back(game); }
    std::vector<CBaseGame*> refreshed;
};

TEST(GameStateQueriesTest, AGrownStateRefreshesTheToolbarsLineForTheAdditionalGameOfAnyKind) {
    QueryWorld w;
    m_nCurrentSubLocation = 0;
    QueryToolbarHost host;
    SetPlayHost(&host);
    CGameControlCenter centre;
    FakeGame mini;  // an additional game that is no puzzle
    g_pAdditionalGame = &mini;
    IncrementGameState(7, true);
    EXPECT_TRUE(host.refreshed.empty()) << "no toolbar panel";
    centre.m_pToolbarPanel = reinterpret_cast<CToolbarPanel*>(&host);  // only tested for presence
    IncrementGameState(7, true);
    EXPECT_EQ(host.refreshed, std::vector<CBaseGame*>{&mini});
    IncrementGameState(8, true);  // no stored state: nothing changes, nothing refreshes
    EXPECT_EQ(host.refreshed.size(), 1u);
    IncrementGameState(7, false);  // with its hard variant 9: one refresh for the whole step
    EXPECT_EQ(w.State(0, 9), 5);
    EXPECT_EQ(host.refreshed.size(), 2u);
    centre.m_pToolbarPanel = nullptr;
    g_pAdditionalGame = nullptr;
    SetPlayHost(nullptr);
}

TEST(GameStateQueriesTest, ActiveGameAndMorphingGameFollowTheAdditionalGames) {
    QueryWorld w;
    m_nCurrentSubLocation = 0;
    TGame* main = w.location.Location[0].FindGame(1);
    FakeGame mainGame(main);
    g_pMainGame = &mainGame;
    g_pMainGameDesc = main;
    EXPECT_EQ(GetActiveGameNumber(), 1);
    main->m_AddlyGames = {w.location.Location[0].FindGame(11), w.location.Location[0].FindGame(6)};
    EXPECT_EQ(GetActiveGameNumber(), 6);
    main->m_AddlyGames.push_back(nullptr);
    EXPECT_EQ(GetActiveGameNumber(), 1);  // the last entry is not set

    TGame* eleven = w.location.Location[0].FindGame(11);
    main->m_AddlyGames = {eleven};
    eleven->game_params = {"morph_object:true"};
    EXPECT_FALSE(HasMorphObjectGame());
    eleven->game_params = {"morph_object:1"};
    EXPECT_TRUE(HasMorphObjectGame());
    main->m_AddlyGames = {w.location.Location[0].FindGame(10)};
    EXPECT_TRUE(HasMorphObjectGame());  // game type 1000
    w.location.Location[0].FindGame(10)->m_pGame = nullptr;
    EXPECT_FALSE(HasMorphObjectGame());  // only entries with a running game count

    int type = -1;
    EXPECT_TRUE(GetPlayedGameType(&type));  // the game being played is the main game's record
    EXPECT_EQ(type, 0);
    g_pMainGameDesc = nullptr;
    EXPECT_FALSE(GetPlayedGameType(&type));
}

TEST(LocationLookupsTest, FindRecordsByNumberAndBlocksByIndex) {
    TLocation location;
    location.Location.resize(2);
    location.Location[0].n = 4;
    location.Location[1].n = 2;
    location.Location[1].Games = {MakeGame(1, 7), MakeGame(3, 2), MakeGame(1, 0), MakeGame(5, 1)};
    location.Subgame_Desc_Blocks.resize(2);

    EXPECT_EQ(location.FindSubLocation(2), &location.Location[1]);
    EXPECT_EQ(location.FindSubLocation(-1), nullptr);
    TSubLocation& sub = location.Location[1];
    EXPECT_EQ(sub.FindGame(1), &sub.Games[0]);  // the first of two records with one number
    EXPECT_EQ(sub.FindGame(9), nullptr);
    EXPECT_EQ(sub.FindFirstSceneGame(), &sub.Games[1]);
    EXPECT_EQ(location.Location[0].FindFirstSceneGame(), nullptr);
    const std::vector<std::pair<int, TSubGameBlock*>> blocks = {
        {-1, nullptr}, {-5, nullptr}, {0, &location.Subgame_Desc_Blocks[0]}, {1, &location.Subgame_Desc_Blocks[1]},
        {2, nullptr}};
    for (const auto& [index, expected] : blocks) EXPECT_EQ(location.GetSubGameBlock(index), expected) << index;
}

}  // namespace
