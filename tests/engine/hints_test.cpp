/*
 * Checks a set of numbers that carries a valid flag, first as a local object, then as the shared
 * instance. The second test deletes that instance at its start and end, so no state passes in or
 * out.
 */
#include <gtest/gtest.h>

#include "engine/util/HintDataStorage.h"

TEST(HintDataStorage, SearchBookkeeping)
{
    HintDataStorage storage;
    EXPECT_FALSE(storage.valid);
    for (int n : {-1, 0, 7, 1000})
        EXPECT_FALSE(storage.Contains(n));
    storage.Add(7);
    storage.Add(7);
    EXPECT_TRUE(storage.Contains(7));
    EXPECT_FALSE(storage.Contains(8));
    EXPECT_EQ(storage.numbers.size(), 1u);

    storage.Add(-3);
    // Clear empties the numbers and sets valid; invalidating drops valid and keeps the numbers.
    storage.Clear();
    EXPECT_TRUE(storage.valid);
    EXPECT_TRUE(storage.numbers.empty());
}

TEST(HintDataStorage, SharedInstanceIsMadeOnFirstUseAndInvalidatedKeepingNumbers)
{
    DeleteHintDataStorage();
    HintDataStorage* storage = GetHintDataStorage();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(GetHintDataStorage(), storage);

    storage->Clear();
    storage->Add(3);
    storage->Add(5);
    EXPECT_EQ(InvalidateHintDataStorage(), storage);
    EXPECT_FALSE(storage->valid);
    EXPECT_TRUE(storage->Contains(3) && storage->Contains(5));

    // The old pointer dangles from here on, so only fresh is used below.
    DeleteHintDataStorage();
    HintDataStorage* fresh = InvalidateHintDataStorage();  // makes one when there is none
    EXPECT_FALSE(fresh->valid);
    EXPECT_TRUE(fresh->numbers.empty());
    DeleteHintDataStorage();
}
