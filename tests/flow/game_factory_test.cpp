// The game factory: the type table against the list of used numbers, classes built through their
// registered creators, unbuilt classes logged once per type.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/support/FakeGame.h"

#include "core/CoreLog.h"
#include "flow/GameFactory.h"

namespace {

// Keeps the process-wide log sink and class registry from leaking between tests: whatever a test
// registers is noted by name and removed in TearDown.
struct GameFactoryFixture : ::testing::Test {
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to remove it before the log vector dies.
        SetCoreLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // A name may be listed twice, or already be unregistered by the test itself, so removal
        // has to accept a class without a creator.
        for (const std::string& name : registered) UnregisterGameClass(name);
        SetCoreLogSink(nullptr);
    }
    // Registers FakeGame under a class name; the creator counts what it made.
    void RegisterFake(const std::string& className) {
        registered.push_back(className);
        // The creator captures the fixture for its counter and must not stay registered after the
        // test. The object it returns is a raw pointer that the caller has to own.
        RegisterGameClass(className, [this] {
            ++made;
            return static_cast<CBaseGame*>(new FakeGame);
        });
    }
    std::vector<std::string> log;
    std::vector<std::string> registered;
    int made = 0;
};

TEST(GameTypeTable, HoldsExactlyTheUsedNumbersWithOneClassEachButTheHelperPuzzle) {
    // These seven single numbers and the five ranges below add up to 7 + 11 + 64 + 251 + 37 + 50 =
    // 420, the row count checked further down. A new game type has to change both places.
    std::set<int> expected = {0, 555, 641, 1000, 2000, 2010, 3000};
    for (int n = 2; n <= 12; ++n) expected.insert(n);
    for (int n = 14; n <= 77; ++n) expected.insert(n);
    for (int n = 79; n <= 329; ++n) expected.insert(n);
    for (int n = 331; n <= 367; ++n) expected.insert(n);
    for (int n = 501; n <= 550; ++n) expected.insert(n);

    std::set<int> numbers;
    std::map<std::string, std::vector<int>> byClass;
    // Starts below the smallest type, 0, so that the first row passes the strictly rising check as
    // well.
    int previous = -1;
    for (const GameTypeRow& row : GameTypeTable()) {
        EXPECT_GT(row.type, previous) << "the table is sorted and without repeats";
        previous = row.type;
        numbers.insert(row.type);
        byClass[row.className].push_back(row.type);
        EXPECT_TRUE(row.subsystem == 7 || row.subsystem == 10 || row.subsystem == 11 ||
                    (row.subsystem >= 16 && row.subsystem <= 28))
            << row.type;
    }
    EXPECT_EQ(GameTypeTable().size(), 420u);
    EXPECT_EQ(numbers, expected);
    // One less than the 420 rows, because a single class owns two numbers. This is checked before
    // the lookup by name below, since operator[] would add an entry for an absent class and change
    // the size.
    EXPECT_EQ(byClass.size(), 419u);
    EXPECT_EQ(byClass["CHelperPuzzle"], (std::vector<int>{64, 641}));
    for (const auto& [name, types] : byClass) {
        if (name != "CHelperPuzzle") {
            EXPECT_EQ(types.size(), 1u) << name;
        }
    }
}

TEST(GameTypeTable, RowsOfTellingNumbers) {
    struct Case {
        int type;
        const char* className;
        int subsystem;
    };
    const Case cases[] = {{0, "CFindObject", 10},       {5, "CPuzzleGame", 11},     {18, "CObjectActionGame", 11},
                          {300, "PuzzleBase", 11},      {536, "CCheckYourStep", 7}, {555, "CEditor", 11},
                          {1000, "CMorphObjectGame", 25}, {2000, "CHiddenObject", 11}, {3000, "CObjectGame", 11},
                          {367, "CLinkedObjects_02", 19}, {550, "CPuzzleDragonScale", 20}};
    for (const Case& c : cases) {
        const GameTypeRow* row = FindGameTypeRow(c.type);
        // Ends the test on a missing row, because the lines below dereference it.
        ASSERT_NE(row, nullptr) << c.type;
        EXPECT_STREQ(row->className, c.className) << c.type;
        EXPECT_EQ(row->subsystem, c.subsystem) << c.type;
    }
    // Numbers in the gaps and right beside the used ones: 368 follows the range ending at 367, 554
    // and 556 enclose 555, and 640 precedes 641. The value -64 shows that the sign is not dropped
    // on the way to row 64.
    for (int type : {1, 13, 78, 330, 368, 400, 500, 551, 554, 556, 640, 3001, -1, -64})
        EXPECT_EQ(FindGameTypeRow(type), nullptr) << type;
}

TEST_F(GameFactoryFixture, NumbersOutsideTheTableMakeNothingAndLogNothing) {
    // With a creator present for type 0, a lookup that fell back to the first row would raise the
    // counter instead of passing unnoticed.
    RegisterFake("CFindObject");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would not be an int constant either.
    for (int type : {1, 13, 78, 330, 400, -1, -2147483647 - 1, 2147483647})
        EXPECT_EQ(CreateGameByType(type), nullptr) << type;
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(GameFactoryFixture, RegisteredClassIsBuiltForItsNumbersAndTheHelperPuzzleForBoth) {
    RegisterFake("CFindObject");
    RegisterFake("CHelperPuzzle");
    std::unique_ptr<CBaseGame> location(CreateGameByType(0));
    ASSERT_NE(location, nullptr);
    EXPECT_NE(dynamic_cast<FakeGame*>(location.get()), nullptr);
    std::unique_ptr<CBaseGame> a(CreateGameByType(64));
    std::unique_ptr<CBaseGame> b(CreateGameByType(641));
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    // One object for type 0 and one each for 64 and 641: the two numbers share a creator, not an
    // instance.
    EXPECT_EQ(made, 3);
    // Nothing is given to the new object.
    EXPECT_EQ(a->GetDescription(), nullptr);
    EXPECT_TRUE(a->parameters.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(GameFactoryFixture, UnbuiltClassGivesNullAndOneLogLinePerType) {
    // Both classes are removed first, so the result does not depend on creators registered
    // elsewhere in the test program.
    UnregisterGameClass("CGameSprings");
    UnregisterGameClass("CMemoryGame");
    EXPECT_EQ(CreateGameByType(77), nullptr);
    EXPECT_EQ(CreateGameByType(77), nullptr);
    EXPECT_EQ(CreateGameByType(16), nullptr);
    // Three calls give two lines: the second request for 77 is silent, and 16 gets its own line.
    // The assertion also guards the indexing below.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("CGameSprings"), std::string::npos);
    EXPECT_NE(log[0].find("77"), std::string::npos);
    EXPECT_NE(log[1].find("CMemoryGame"), std::string::npos);
    // Once the class is built, its number makes it.
    RegisterFake("CGameSprings");
    // Type 77 has already been logged as unbuilt, which must not keep a creator registered later
    // from being used.
    std::unique_ptr<CBaseGame> game(CreateGameByType(77));
    EXPECT_NE(game, nullptr);
}

// The registered types are the table's numbers whose class has a creator, in table order (the
// helper puzzle with both its numbers); the class type is known only through RegisterGameClassOf
// and goes with a plain registration or the creator's removal.
TEST_F(GameFactoryFixture, RegisteredTypesFollowTheCreatorsAndTheClassTypeTheTemplateRegistration) {
    // Taken as a baseline because other classes may already have creators; the checks below
    // compare against it rather than against a fixed list.
    const std::vector<int> before = RegisteredGameTypes();
    for (int type : {64, 641}) EXPECT_EQ(std::count(before.begin(), before.end(), type), 0) << type;
    // The template registration bypasses RegisterFake, so the name is noted by hand for TearDown.
    registered.push_back("CHelperPuzzle");
    RegisterGameClassOf<FakeGame>("CHelperPuzzle");
    std::vector<int> now = RegisteredGameTypes();
    EXPECT_TRUE(std::is_sorted(now.begin(), now.end()));
    // One registration adds two types, since the class stands in two rows.
    EXPECT_EQ(now.size(), before.size() + 2);
    for (int type : {64, 641}) EXPECT_EQ(std::count(now.begin(), now.end(), type), 1) << type;
    ASSERT_NE(RegisteredGameClassType("CHelperPuzzle"), nullptr);
    EXPECT_EQ(*RegisteredGameClassType("CHelperPuzzle"), typeid(FakeGame));
    std::unique_ptr<CBaseGame> made(CreateGameByType(64));
    ASSERT_NE(made, nullptr);
    // typeid gives the dynamic type only for an expression of polymorphic class type, so the
    // object is named through a reference; applied to the smart pointer it would describe the
    // pointer.
    const CBaseGame& game = *made;
    EXPECT_EQ(typeid(game), *RegisteredGameClassType("CHelperPuzzle"));

    // Replaces the creator under the same name, and the class type recorded by the template
    // registration must go with it.
    RegisterFake("CHelperPuzzle");
    EXPECT_EQ(RegisteredGameClassType("CHelperPuzzle"), nullptr) << "a plain creator says nothing of its class";
    RecordGameClassType("CMemoryGame", typeid(FakeGame));
    EXPECT_EQ(RegisteredGameClassType("CMemoryGame"), nullptr) << "no type without a creator";
    RegisterGameClassOf<FakeGame>("CHelperPuzzle");
    UnregisterGameClass("CHelperPuzzle");
    EXPECT_EQ(RegisteredGameClassType("CHelperPuzzle"), nullptr);
    // Equal to the baseline again: neither the replaced creators nor the type recorded for a class
    // without one leave a row behind.
    EXPECT_EQ(RegisteredGameTypes(), before);
}

}  // namespace
