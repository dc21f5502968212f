// The find list with a fake registry and a real list box: the configured text, trimming to the
// find count, optional and missing types, counts and their text, random choices, and the queries
// of the location logic.
#include "tests/game/BaseGameFixture.h"

#include "engine/system/Random.h"
#include "gui/ListBoxItem.h"

namespace {

// Builds each test around a game whose list box is a plain member of the fixture, so a test can
// read the box's rows directly next to the game's own lists. Objects have to be added before
// SetFindList, because that call compares the text with the objects that exist.
struct FindListTest : BaseGameTest {
    void SetUp() override {
        BaseGameTest::SetUp();
        // Turned off so that trimming is predictable; the test of random choices switches it back
        // on.
        GameParams().random_list = false;
        GameParams().vertical_toolbar = false;
        GameParams().remove_findobject_list = true;
        game.SetDescription(&desc);
        // The game holds only a pointer; the box belongs to the fixture.
        game.findListBox = &box;
    }
    // `count` objects of the type in the game.
    void Hide(const std::string& type, int count, int states = 2) {
        // A type that is already described is reused, so `states` counts only on the first call
        // for that type.
        THidingObjectDesc& d = world.descriptions.count(type) ? *world.descriptions[type] : Describe(type, states);
        for (int i = 0; i < count; ++i) AddObject(&game, d);
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        for (const auto& element : box.items) texts.push_back(element->text);
        return texts;
    }
    TGame desc;
    TestGame game;
    CBaseListBox box;
};

TEST_F(FindListTest, EmptyTextLeavesEverythingEmpty) {
    game.SetFindList("");
    EXPECT_TRUE(game.findItems.empty());
    EXPECT_TRUE(game.optionalFindItems.empty());
    EXPECT_TRUE(game.toFindList.empty());
    EXPECT_EQ(box.GetItemCount(), 0);
}

TEST_F(FindListTest, TextMakesFindAndOptionalItems) {
    // Entries are split at "|", the number follows "#", and a closing "*" makes the entry
    // optional. "junk" has no "#" and is dropped, "#2" stays with an empty name, and "ring#x"
    // stays with count 0. The list size is 3 because the optional coin is not counted.
    game.SetFindList("key#3|coin#5*|junk|#2|ring#x");
    EXPECT_EQ(game.findItems, (std::vector<FindListEntry>{{"key", 3}, {"", 2}, {"ring", 0}}));
    EXPECT_EQ(game.optionalFindItems, (std::vector<FindListEntry>{{"coin", 5}}));
    EXPECT_EQ(game.GetFindListSize(), 3);
}

TEST_F(FindListTest, FindCountDropsTheFirstWhenNotRandom) {
    for (const char* type : {"cup", "key", "ring", "vase"}) Hide(type, 1);
    // Four types against a find count of 3: one type has to go, and without random choice it is
    // the cup at the front.
    game.findCount = 3;
    game.SetFindList("cup#1|key#1|ring#1|vase#1");
    EXPECT_EQ(game.toFindList, (std::vector<FindListEntry>{{"key", 1}, {"ring", 1}, {"vase", 1}}));
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"key_desc", L"ring_desc", L"vase_desc"}));
    EXPECT_EQ(game.itemsShown, 3);
    EXPECT_EQ(box.maxVisible, 20);  // the list rows for a box without its own
}

// The coin is described but has no object, so its entry gets count 0 instead of the 2 in the text.
// Its row is still shown, half transparent and inactive, with -1 as the row's count.
TEST_F(FindListTest, OptionalItemWithoutObjectsIsGreyedAtTheEnd) {
    Hide("key", 1);
    Describe("coin");
    game.SetFindList("key#1|coin#2*");
    EXPECT_EQ(game.toFindList, (std::vector<FindListEntry>{{"key", 1}, {"coin", 0}}));
    ASSERT_EQ(box.GetItemCount(), 2);
    const CListBoxBaseElement& coin = *box.items[1];
    EXPECT_EQ(coin.text, L"coin_desc");
    EXPECT_FLOAT_EQ(coin.alpha, 128.0f);
    EXPECT_FALSE(coin.active);
    EXPECT_EQ(coin.count, -1);
    EXPECT_TRUE(coin.animationOver);  // done
    EXPECT_FLOAT_EQ(box.items[0]->alpha, 255.0f);
    EXPECT_TRUE(box.items[0]->active);
}

TEST_F(FindListTest, CountTextShowsTheObjectsThatAreThere) {
    Hide("key", 3);
    // The text asks for five keys but only three exist, so the row, its "$3" suffix and the shown
    // total all use 3.
    game.SetFindList("key#5");
    ASSERT_EQ(box.GetItemCount(), 1);
    EXPECT_EQ(box.items[0]->text, L"key_desc $3");
    EXPECT_EQ(box.items[0]->count, 3);
    EXPECT_EQ(game.itemsShown, 3);
}

TEST_F(FindListTest, FoundCountsCoveringTheFindCountLeaveOnlyMissingTypes) {
    Hide("cup", 1);
    Hide("key", 1);
    Describe("ring");
    game.findCount = 2;
    // One cup and one key found make 2, which equals the find count, so neither is listed again.
    // The ring stays in the list with count 0 but gets no row.
    game.foundCounts = {{"cup", 1}, {"key", 1}};
    game.SetFindList("cup#1|key#1|ring#1");
    EXPECT_EQ(game.toFindList, (std::vector<FindListEntry>{{"ring", 0}}));
    EXPECT_EQ(box.GetItemCount(), 0);  // found-of-listed reached the find count
    EXPECT_EQ(game.foundOfListed, 2);
}

TEST_F(FindListTest, ExcessUnitsLeaveFromTheBack) {
    Hide("cup", 2);
    Hide("key", 2);
    game.findCount = 3;
    // Two types fit a find count of 3, but their 2 + 2 units are one too many, so the last type
    // loses one. With a find count of 1 there are too many types as well: the cup goes whole and
    // one key is left.
    game.SetFindList("cup#2|key#2");
    EXPECT_EQ(game.toFindList, (std::vector<FindListEntry>{{"cup", 2}, {"key", 1}}));
    game.findCount = 1;
    game.RefreshFindList();
    EXPECT_EQ(game.toFindList, (std::vector<FindListEntry>{{"key", 1}}));
}

TEST_F(FindListTest, RandomChoicesComeFromTheEngineGenerator) {
    const std::vector<std::string> types = {"a", "b", "c", "d", "e"};
    for (const std::string& type : types) Hide(type, 1);
    GameParams().random_list = true;
    game.findCount = 3;
    for (uint32_t seed : {1u, 7u, 12345u}) {
        // Seeding comes right before SetFindList because the draws happen inside it. The second
        // generator must repeat the same draws in the same order, two removals (five types down to
        // three) and one swap; an extra draw in the game would shift the results.
        GetRandom().Seed(seed);
        game.SetFindList("a#1|b#1|c#1|d#1|e#1");
        RandomGenerator expected;
        expected.Seed(seed);
        std::vector<std::string> left = types;
        while (left.size() > 3) left.erase(left.begin() + expected.Int(0, static_cast<int>(left.size()) - 1));
        // The last draw swaps the first entry with one of the three; drawing 0 leaves the order as
        // it is.
        std::swap(left[0], left[static_cast<size_t>(expected.Int(0, 2))]);
        std::vector<std::string> got;
        for (const FindListEntry& entry : game.toFindList) got.push_back(entry.name);
        EXPECT_EQ(got, left) << seed;
    }
}

TEST_F(FindListTest, ReplayModeCountsEveryNonDecorObject) {
    profiles.replay = true;
    Hide("cup", 2);
    Hide("key", 1);
    Hide("leaf", 3);
    world.descriptions["cup"]->decor = false;
    world.descriptions["key"]->decor = false;
    // With a limit of 1, the two cups and three leaves are too many and only the single key is
    // listed. The configured text plays no part here.
    GameParams().free_game_max_count_objs = 1;
    game.SetFindList("ignored#1");
    EXPECT_EQ(game.findItems, (std::vector<FindListEntry>{{"key", 1}}));
    EXPECT_EQ(game.findCount, 10000);
    // With this switch the configured text counts again even in a replay, so the cup returns.
    GameParams().free_play_hiddens_like_normals = true;
    game.SetFindList("cup#1");
    EXPECT_EQ(game.findItems, (std::vector<FindListEntry>{{"cup", 1}}));
}

TEST_F(FindListTest, QueriesOfTheLocation) {
    Hide("cup", 1);
    // Three states make index 2 the last one, which the "finds_last_state" check below depends on.
    Hide("key", 2, 3);
    Describe("ring");
    game.SetFindList("cup#1|key#2|ring#1");
    EXPECT_TRUE(game.IsOnFindList(world.descriptions["key"]));
    EXPECT_FALSE(game.IsOnFindList(nullptr));
    game.SetParams({"finds_last_state:key"});
    EXPECT_FALSE(game.IsOnFindList(world.descriptions["key"]));  // its object is not in its last state
    // One of the two keys in its last state is enough for the type to count as listed.
    world.objects[&game][1]->stateIndex = 2;
    EXPECT_TRUE(game.IsOnFindList(world.descriptions["key"]));

    game.foundCounts = {{"key", 2}};
    EXPECT_EQ(game.CountDoneFinds(), 1 + 2);  // ring (count 0) and the two keys
    EXPECT_TRUE(game.IsNameDone("key"));
    EXPECT_TRUE(game.IsNameDone("ring"));
    EXPECT_FALSE(game.IsNameDone("cup"));
    EXPECT_EQ(game.GetFoundCount(world.descriptions["key"]), 2);

    game.CompleteFindList();
    EXPECT_EQ(world.deleted.size(), 3u);  // the cup and both keys, each once
    EXPECT_TRUE(game.toFindList.empty());
}

TEST_F(FindListTest, PruneDropsFinishedEntriesAndDoneFlagsRoundTrip) {
    Hide("cup", 1);
    Describe("ring");
    // The ring has no objects, so its row is done from the start; the saved flags hold one value
    // per row, in list order.
    game.SetFindList("cup#1|ring#1");
    ASSERT_EQ(game.toFindList.size(), 2u);
    std::vector<bool> flags;
    game.SaveListDoneFlags(flags);
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    game.RestoreListDoneFlags({true});  // wrong length: nothing
    EXPECT_FALSE(box.items[0]->animationOver);
    // A restored flag only marks the row as done. Pruning goes by the objects that remain, so the
    // cup's entry outlives its flag.
    game.RestoreListDoneFlags({true, true});
    EXPECT_TRUE(box.items[0]->animationOver);

    game.PruneFinishedEntries();
    EXPECT_EQ(game.toFindList, (std::vector<FindListEntry>{{"cup", 1}}));  // the cup still has its object
    EXPECT_EQ(box.GetItemCount(), 1);
}

TEST_F(FindListTest, ListLayoutIsAppliedAndTakenBack) {
    game.SetParams({"list_game_pos_x:40", "list_game_max_in_column:4"});
    // Read before the layout is applied, since RestoreListLayout has to bring back the value the
    // box had until then.
    const int column = box.maxInColumn;
    game.ApplyListLayout();
    EXPECT_EQ(box.maxInColumn, 4);
    game.RestoreListLayout();
    EXPECT_EQ(box.maxInColumn, column);
}

}  // namespace
