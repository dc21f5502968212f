/*
 * Checks the item list's functions by what they leave behind: the names in order, counts, reserved
 * units, data and origin. Lists are built with ItemsNamed, changed by the function under test and
 * read back through Names or as whole Item values. Where an item can leave the list, a
 * RecordingEvents made for event 35 also shows whether its removal was announced, with the item's
 * name.
 */
#include "player/ItemList.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingEvents.h"

namespace {

using CounterEvent = RecordingEvents::Event;

ItemList ItemsNamed(std::initializer_list<const char*> names) {
    ItemList list;
    // Position -1 appends, so the list keeps the order of the names; with initial count -1 the
    // amount 1 decides, giving one unit each. A repeated name would add units to the first item
    // instead of making a second one.
    for (const char* name : names) AddItem(list, name, -1, -1, 0, -1, 1, "");
    return list;
}

std::vector<std::string> Names(const ItemList& list) {
    std::vector<std::string> names;
    for (const Item& item : list) names.push_back(item.name);
    return names;
}

TEST(ItemList, AddItemInsertsBeforeAPlaceInsideTheListElseAppends) {
    struct Case {
        int position;
        std::vector<std::string> names;
    } cases[] = {
        {0, {"new", "a", "b", "c"}},
        {2, {"a", "b", "new", "c"}},
        {3, {"a", "b", "c", "new"}},
        {-1, {"a", "b", "c", "new"}},
    };
    for (const Case& c : cases) {
        ItemList list = ItemsNamed({"a", "b", "c"});
        // Position 3 equals the size of the list, so it appends just as -1 does.
        AddItem(list, "new", c.position, -1, 0, -1, 1, "");
        EXPECT_EQ(Names(list), c.names) << c.position;
    }
}

TEST(ItemList, AddItemMakesANewItemOrAddsUnitsAndDataToTheHeldOne) {
    ItemList list;
    AddItem(list, "key", -1, -1, 2, 43, 3, "first");
    AddItem(list, "ring", -1, 6, 0, -1, 3, "");
    ASSERT_EQ(list.size(), 2u);
    Item expected;
    expected.name = "key";
    expected.firstData = "first";
    expected.dataList = {"first"};
    expected.count = 3;
    expected.originKind = 2;
    expected.originGame = 43;
    EXPECT_EQ(list[0], expected);
    EXPECT_EQ(list[1].count, 6);  // the initial count wins over the amount

    // The key is already held, so 3 + 2 units make 5 and the data joins dataList. The initial
    // count 9 and the origin 1 and 7 leave no mark, and firstData stays "first".
    AddItem(list, "key", 0, 9, 1, 7, 2, "second");
    expected.count = 5;
    expected.dataList = {"first", "second"};
    EXPECT_EQ(list[0], expected);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"key", "ring"}));
}

TEST(ItemList, RemoveItemUnitTakesReservedUnitsFirstAndRemovesAnEmptyItem) {
    RecordingEvents events({35});
    ItemList list = ItemsNamed({"a", "key", "b"});
    // One reserved unit beside a count of 1 takes two removals: the first lowers only reserved,
    // and the second takes the last unit, drops the item and raises the event.
    FindItem(list, "key")->reserved = 1;
    RemoveItemUnit(list, "key", false);
    ASSERT_NE(FindItem(list, "key"), nullptr);
    EXPECT_EQ(FindItem(list, "key")->reserved, 0);
    EXPECT_EQ(FindItem(list, "key")->count, 1);
    EXPECT_TRUE(events.events.empty());
    RemoveItemUnit(list, "key", false);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(events.events, (std::vector<CounterEvent>{{35, {"key"}}}));
}

TEST(ItemList, RemoveItemUnitKeepsAnItemWithUnitsLeftUnlessTheWholeItemGoes) {
    RecordingEvents events({35});
    ItemList list = ItemsNamed({"key"});
    list[0].count = 5;
    RemoveItemUnit(list, "key", false);
    EXPECT_EQ(list[0].count, 4);
    RemoveItemUnit(list, "absent", false);
    EXPECT_TRUE(events.events.empty());
    // The exact form drops the item although four units are left.
    RemoveItemUnitExact(list, "key");
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(events.events, (std::vector<CounterEvent>{{35, {"key"}}}));
}

TEST(ItemList, ReplaceItemPutsANewItemInThePlaceOfTheOld) {
    RecordingEvents events({35});
    ItemList list = ItemsNamed({"a", "key", "b"});
    EXPECT_FALSE(ReplaceItem(list, "absent", "new", -1, 0, -1));
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "key", "b"}));

    // The old data must not pass to the new item, which is compared below with a fresh Item.
    FindItem(list, "key")->dataList.push_back("old data");
    EXPECT_TRUE(ReplaceItem(list, "key", "door key", -1, 1, 157));
    EXPECT_EQ(events.events, (std::vector<CounterEvent>{{35, {"key"}}}));
    Item expected;
    expected.name = "door key";
    expected.originKind = 1;
    expected.originGame = 157;
    EXPECT_EQ(list[1], expected);
    EXPECT_TRUE(ReplaceItem(list, "door key", "lamp", 4, 0, -1));
    EXPECT_EQ(list[1].count, 4);
}

TEST(ItemList, MoveItemToEndMovesEveryItemOfTheNameOnlyAboveTheBound) {
    ItemList list = ItemsNamed({"a", "key", "b"});
    list.insert(list.begin(), list[1]);  // a second "key"
    // With four entries a bound of 4 changes nothing; a bound of 3 lets both keys move, and "a"
    // and "b" keep their order.
    MoveItemToEnd(list, "key", 4);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"key", "a", "key", "b"}));
    MoveItemToEnd(list, "key", 3);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "key", "key"}));
}

}  // namespace
