// The achievement lookups by exact name, and the one log line for a missing name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files/GameLog.h"
#include "flow/AchievementList.h"

TEST(AchievementList, LookupsMatchWholeNamesOnlyAndMissingNamesAreLoggedOnce) {
    const std::string log = (std::filesystem::path(::testing::TempDir()) / "achievements_log.txt").string();
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    AchievementList list;
    EXPECT_EQ(list.FindByName("a"), nullptr);
    list.Entries() = {{"first_find", 0}, {"first", 7}, {"first", 9}, {"master", 3}};
    const struct {
        const char* name;
        int id;
        bool found;
    } cases[] = {{"first", 7, true}, {"first_find", 0, true}, {"firs", 0, false}, {"first_", 0, false},
                 {"Master", 0, false}, {"", 0, false}, {"master", 3, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.FindByName(c.name) != nullptr, c.found) << c.name;
        EXPECT_EQ(list.FindIdByName(c.name), c.id) << c.name;
    }
    list.FindIdByName("firs");
    GetGameLog().SetPath({});
    std::ifstream in(log);
    int lines = 0, firs = 0;
    for (std::string line; std::getline(in, line); ++lines) firs += line.find("firs ") != std::string::npos;
    EXPECT_EQ(firs, 1) << "asked twice, logged once";
    EXPECT_EQ(lines, 4) << "one line per missing name";
}
