// Row pair removal (507) on the harness: removals by matching neighbours and the close-up toward the
// right end, refused clicks at the row's ends, the hover look and sound, the stuck row (fail dialog
// or restart), the row of one and of none, hidden objects, the skip's script and the empty state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/StackDeque.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kDequeType = 507;
constexpr int kDequePastGate = 45;
constexpr int kDequeCloseUpFrames = 40;  // both waves of 250 ms, with margin
const char* const kDequeNames[] = {"deque_a", "deque_b", "deque_c", "deque_d", "deque_e"};

// The x of the row's place i (objects are 48 x 48, their places 60 px apart from x 300, y 400).
float DequePlaceX(int i) { return 300.0f + 60.0f * static_cast<float>(i); }
// A press inside the object standing at place i.
engVector DequePress(int i) { return {DequePlaceX(i) + 24.0f, 424.0f}; }

// The contract fixture's objects with a row of the given numbers (one "Point" per number, objects
// "deque_a" onward), the fail dialog or none, start states per object ("" none) and the skip script.
struct DequeBoard {
    std::vector<std::string> numbers = {"1", "2", "9", "2", "1"};
    bool dialog = true;
    std::vector<std::string> states;
    std::vector<std::string> skip = {"deque_c", "deque_c"};
    std::vector<std::string> names;  // the objects of the "Point" groups; empty: "deque_a" onward
};

MiniGameFixture DequeFixture(const DequeBoard& board) {
    MiniGameFixture f = *FindContractFixture(kDequeType);
    std::vector<ParamGroup> groups;
    for (size_t i = 0; i < board.numbers.size(); ++i) {
        ParamGroup point{"Point"};
        point.Text("value", i < board.names.size() ? board.names[i] : kDequeNames[i]).Text("value2", board.numbers[i]);
        if (i < board.states.size()) point.Text("value3", board.states[i]);
        groups.push_back(point);
    }
    ParamGroup add{"AdditionalParams"}, sounds{"Sounds"}, skip{"SkipParams"};
    if (board.dialog) add.Text("value", "harness_modal");
    sounds.Text("value", "deque_removed").Text("value2", "deque_refused").Text("value3", "deque_over");
    sounds.Text("value7", "deque_moving");
    skip.actions = board.skip;
    groups.insert(groups.end(), {add, sounds, skip});
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({kDequeNames, kDequeNames + 5}, groups));
    return f;
}

CStackDeque* Deque(MiniGameHarness& harness) { return dynamic_cast<CStackDeque*>(harness.game()); }

CStackDeque* MakeDeque(MiniGameHarness& harness, const DequeBoard& board) {
    if (!harness.make(kDequeType, DequeFixture(board))) return nullptr;
    harness.frames(kDequePastGate);
    return Deque(harness);
}

// The names of the row's objects in key order, and the keys.
std::vector<std::string> DequeRowNames(const CStackDeque& game) {
    std::vector<std::string> names;
    for (const auto& [key, entry] : game.row) names.push_back(entry.object->GetName());
    return names;
}

std::vector<int> DequeRowKeys(const CStackDeque& game) {
    std::vector<int> keys;
    for (const auto& [key, entry] : game.row) keys.push_back(key);
    return keys;
}

bool DequeLit(CStackDeque& game, const char* name) {
    auto* sprite = dynamic_cast<CSpriteWorldObject*>(game.FindObject(name));
    EXPECT_NE(sprite, nullptr) << name;
    return sprite && sprite->forcedHover;
}

bool DequeModalOpen() { return GetGameWorldQueries().ModalDialogOpen(); }

class StackDequeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(StackDequeTest, MatchingNeighboursLeaveTheRowWhichClosesUpToTheRightUntilOneIsLeft) {
    MiniGameHarness harness;
    CStackDeque* game = MakeDeque(harness, {});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(DequeRowKeys(*game), (std::vector<int>{1, 2, 3, 4, 5}));
    harness.click(DequePress(2).x, DequePress(2).y);
    EXPECT_EQ(CountSound(harness, "deque_removed"), 1);
    EXPECT_FALSE(game->FindObject("deque_b")->IsVisible());
    EXPECT_FALSE(game->FindObject("deque_d")->IsVisible());
    EXPECT_EQ(DequeRowNames(*game), (std::vector<std::string>{"deque_a", "deque_c", "deque_e"}));
    EXPECT_EQ(DequeRowKeys(*game), (std::vector<int>{0, 1, 2}));

    // While the row moves a click that would remove a pair waits, and the moving sound plays.
    harness.click(DequePress(2).x + 8, DequePress(2).y);
    EXPECT_EQ(game->row.size(), 3u);
    EXPECT_EQ(CountSound(harness, "deque_removed") + CountSound(harness, "deque_refused"), 1);
    EXPECT_GE(CountSound(harness, "deque_moving"), 1);

    // The clicked object takes the right neighbour's place, the one left of the pair moves two.
    harness.frames(kDequeCloseUpFrames);
    EXPECT_EQ(game->FindObject("deque_a")->GetPosition()->x, DequePlaceX(2));
    EXPECT_EQ(game->FindObject("deque_c")->GetPosition()->x, DequePlaceX(3));
    EXPECT_EQ(game->FindObject("deque_e")->GetPosition()->x, DequePlaceX(4));

    // Renumbered from 0, the first object still has no left neighbour.
    harness.click(DequePress(2).x, DequePress(2).y);
    EXPECT_EQ(CountSound(harness, "deque_refused"), 1);
    EXPECT_EQ(game->row.size(), 3u);

    harness.click(DequePress(3).x, DequePress(3).y);
    EXPECT_EQ(DequeRowNames(*game), std::vector<std::string>{"deque_c"});
    harness.frames(kDequeCloseUpFrames);
    EXPECT_EQ(game->FindObject("deque_c")->GetPosition()->x, DequePlaceX(4));
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    harness.frames(3);
    if (CStackDeque* still = Deque(harness)) EXPECT_EQ(still->finalObject->GetStateIndex(), 1) << "moved on once";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// A click off the row is no move at all: it is not refused either.
TEST_F(StackDequeTest, ClicksWithoutAMatchingPairAreRefused) {
    struct Case {
        const char* what;
        engVector at;
        int refused;
    };
    const Case cases[] = {{"the first object", DequePress(0), 1},
                          {"the last object", DequePress(4), 1},
                          {"neighbours 1 and 9", DequePress(1), 1},
                          {"empty space", {450, 250}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CStackDeque* game = MakeDeque(harness, {});
        ASSERT_NE(game, nullptr);
        harness.click(c.at.x, c.at.y);
        EXPECT_EQ(CountSound(harness, "deque_refused"), c.refused);
        EXPECT_EQ(CountSound(harness, "deque_removed"), 0);
        EXPECT_EQ(game->row.size(), 5u);
        for (const char* name : kDequeNames) EXPECT_TRUE(game->FindObject(name)->IsVisible()) << name;
    }
}

TEST_F(StackDequeTest, HoveringLightsThePairAClickWouldRemoveAndSoundsOncePerObject) {
    MiniGameHarness harness;
    CStackDeque* game = MakeDeque(harness, {});
    ASSERT_NE(game, nullptr);
    harness.move(DequePress(2).x, DequePress(2).y);
    harness.move(DequePress(2).x + 5, DequePress(2).y);
    EXPECT_TRUE(DequeLit(*game, "deque_b"));
    EXPECT_TRUE(DequeLit(*game, "deque_d"));
    for (const char* name : {"deque_a", "deque_c", "deque_e"}) EXPECT_FALSE(DequeLit(*game, name)) << name;
    EXPECT_EQ(CountSound(harness, "deque_over"), 1);

    // A sound still playing is not started again.
    harness.move(450, 250);
    harness.move(DequePress(0).x, DequePress(0).y);
    for (const char* name : kDequeNames) EXPECT_FALSE(DequeLit(*game, name)) << name;
    EXPECT_EQ(CountSound(harness, "deque_over"), 1);
    GetMediaServices().sound->StopName("deque_over");
    harness.move(DequePress(0).x + 5, DequePress(0).y);
    EXPECT_EQ(CountSound(harness, "deque_over"), 1) << "still on the same object";
    harness.move(DequePress(1).x, DequePress(1).y);
    EXPECT_EQ(CountSound(harness, "deque_over"), 2);
    GetMediaServices().sound->StopName("deque_over");
    harness.move(450, 250);
    harness.move(DequePress(1).x, DequePress(1).y);
    EXPECT_EQ(CountSound(harness, "deque_over"), 3) << "back onto the same object after leaving it";
    // Off the row no sound plays, even with none playing.
    GetMediaServices().sound->StopName("deque_over");
    harness.move(450, 250);
    harness.move(450, 260);
    EXPECT_EQ(CountSound(harness, "deque_over"), 3) << "hovering no object of the row";
}

// 1 2 9 2 3: the first removal leaves 1 9 3, where nothing matches.
TEST_F(StackDequeTest, AStuckRowShowsTheFailDialogWhoseCloseRestartsOrRestartsAtOnce) {
    for (const bool dialog : {true, false}) {
        SCOPED_TRACE(dialog ? "with the dialog" : "without a dialog");
        MiniGameHarness harness;
        CStackDeque* game = MakeDeque(harness, {{"1", "2", "9", "2", "3"}, dialog, {}, {}});
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(DequeModalOpen()) << "a row with a move left is not stuck";
        harness.click(DequePress(2).x, DequePress(2).y);
        harness.frame();
        if (dialog) {
            ASSERT_TRUE(DequeModalOpen());
            EXPECT_EQ(Deque(harness)->row.size(), 3u);
            dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"))->Close(1);
        }
        harness.frames(3);
        game = Deque(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(DequeModalOpen());
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(DequeRowKeys(*game), (std::vector<int>{1, 2, 3, 4, 5})) << "built again from the data";
        EXPECT_TRUE(game->FindObject("deque_b")->IsVisible());
    }
}

TEST_F(StackDequeTest, ARowOfOneSolvesOnceTheGateOpensAndAnEmptyRowNeverEnds) {
    {
        MiniGameHarness one;
        ASSERT_NE(one.make(kDequeType, DequeFixture({{"4"}, true, {}, {}})), nullptr);
        one.frames(40);  // 667 ms: the gate is still shut
        ASSERT_NE(Deque(one), nullptr);
        EXPECT_FALSE(Deque(one)->solved);
        one.frames(5);
        ASSERT_NE(Deque(one), nullptr);
        EXPECT_TRUE(Deque(one)->solved);
        EXPECT_FALSE(DequeModalOpen()) << "a row of one is not stuck";
    }
    MiniGameHarness none;
    CStackDeque* game = MakeDeque(none, {{}, true, {}, {}});
    ASSERT_NE(game, nullptr);
    none.click(DequePress(2).x, DequePress(2).y);
    none.frames(120);
    ASSERT_EQ(Deque(none), game);
    EXPECT_FALSE(game->solved);
    EXPECT_FALSE(DequeModalOpen()) << "an empty row is not stuck";
}

TEST_F(StackDequeTest, StartStatesApplyAndHiddenObjectsStayOutOfTheRow) {
    MiniGameHarness harness;
    // 1 2 9 5 2: stuck while deque_d is in the row, deque_c's neighbours match without it.
    ASSERT_NE(harness.make(kDequeType, DequeFixture({{"1", "2", "9", "5", "2"}, true, {"1", "", ""}, {}})), nullptr);
    CStackDeque* game = Deque(harness);
    ASSERT_NE(game, nullptr);
    game->FindObject("deque_d")->SetVisible(false);
    game->InitGameAgain();
    EXPECT_EQ(game->FindObject("deque_a")->GetStateIndex(), 1);
    EXPECT_EQ(game->FindObject("deque_b")->GetStateIndex(), 0);
    harness.frames(kDequePastGate);
    EXPECT_EQ(DequeRowNames(*game), (std::vector<std::string>{"deque_a", "deque_b", "deque_c", "deque_e"}));
    EXPECT_FALSE(DequeModalOpen());
    harness.click(DequePress(2).x, DequePress(2).y);
    EXPECT_EQ(CountSound(harness, "deque_removed"), 1);
    EXPECT_EQ(DequeRowNames(*game), (std::vector<std::string>{"deque_a", "deque_c"}));
}

// "deque_a" is named twice: at key 2 between two 4s, at key 5 at the row's end. A click on it
// answers by its first entry.
TEST_F(StackDequeTest, AnObjectNamedTwiceAnswersByItsFirstEntry) {
    DequeBoard board;
    board.numbers = {"4", "0", "4", "1", "0"};
    board.names = {"deque_b", "deque_a", "deque_c", "deque_d", "deque_a"};
    MiniGameHarness harness;
    CStackDeque* game = MakeDeque(harness, board);
    ASSERT_NE(game, nullptr);
    harness.click(DequePress(0).x, DequePress(0).y);
    EXPECT_EQ(CountSound(harness, "deque_removed"), 1);
    EXPECT_EQ(CountSound(harness, "deque_refused"), 0);
    EXPECT_FALSE(game->FindObject("deque_b")->IsVisible());
    EXPECT_FALSE(game->FindObject("deque_c")->IsVisible());
    EXPECT_EQ(DequeRowNames(*game), (std::vector<std::string>{"deque_a", "deque_d", "deque_a"}));
}

// The skip starts the row again and plays its script; once the script is used up the game is
// solved.
TEST_F(StackDequeTest, TheSkipPlaysItsScriptAndEndsSolved) {
    struct Case {
        const char* what;
        DequeBoard board;
        bool clickFirst;  // a removal before the skip, which the skip undoes
    };
    const Case cases[] = {{"a solving script", {}, true},
                          {"a script naming no object", {{"1", "2", "9", "2", "1"}, false, {}, {"nothing"}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CStackDeque* game = MakeDeque(harness, c.board);
        ASSERT_NE(game, nullptr);
        if (c.clickFirst) harness.click(DequePress(2).x, DequePress(2).y);
        ASSERT_GE(harness.skip(), 0);
        if ((game = Deque(harness))) {
            harness.frames(kDequeCloseUpFrames);
            if ((game = Deque(harness))) EXPECT_TRUE(game->solved);
        }
        EXPECT_FALSE(DequeModalOpen());
        EXPECT_GE(FramesUntilClosed(harness, 600), 0);
    }
}

// A row the skip's script leaves stuck is stuck as for the player: the fail dialog shows, and its
// close starts the game again without the skip.
TEST_F(StackDequeTest, ARowTheSkipLeavesStuckShowsTheFailDialog) {
    MiniGameHarness harness;
    CStackDeque* game = MakeDeque(harness, {{"1", "2", "9", "2", "3"}, true, {}, {"deque_c"}});
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    harness.frames(45 + kDequeCloseUpFrames);
    ASSERT_TRUE(DequeModalOpen());
    EXPECT_FALSE(game->solved);
    dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"))->Close(1);
    harness.frames(3);
    game = Deque(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->skipping);
    EXPECT_EQ(game->row.size(), 5u);
}

TEST_F(StackDequeTest, ASecondSkipCallSolvesAtOnce) {
    MiniGameHarness harness;
    CStackDeque* game = MakeDeque(harness, {});
    ASSERT_NE(game, nullptr);
    harness.click(DequePress(2).x, DequePress(2).y);
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->skipping);
    EXPECT_EQ(game->row.size(), 5u) << "the row starts again";
    EXPECT_FALSE(game->solved);
    EXPECT_TRUE(game->Skip());
    EXPECT_TRUE(game->solved);
}

// A save in the middle of the close-up writes the row at rest; the restored game builds its row from
// the objects still shown and the state text stays the empty one.
TEST_F(StackDequeTest, ASaveWritesTheRowAtRestAndTheEmptyState) {
    MiniGameHarness harness;
    CStackDeque* game = MakeDeque(harness, {});
    ASSERT_NE(game, nullptr);
    harness.click(DequePress(2).x, DequePress(2).y);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(game->FindObject("deque_a")->GetPosition()->x, DequePlaceX(2));
    EXPECT_EQ(game->FindObject("deque_c")->GetPosition()->x, DequePlaceX(3));
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(kDequePastGate);
    game = Deque(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(DequeRowNames(*game), (std::vector<std::string>{"deque_a", "deque_c", "deque_e"}));
    EXPECT_EQ(game->FindObject("deque_a")->GetPosition()->x, DequePlaceX(2));
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
}

}  // namespace
