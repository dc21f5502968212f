// The decoding libraries opened at their first use: a family that cannot be opened says so in one
// log line naming the library or function and the family, and stays unavailable; one that opens
// hands out its functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/util/DecoderLibraries.h"

namespace {

TEST(DecoderLibraries, AFamilyThatCannotBeOpenedLogsOnceAndStaysUnavailable) {
    struct Case {
        const char* what;
        std::vector<std::string> libraries;
        std::vector<const char*> symbols;
        const char* named;  // what the log line must name
    };
    const Case cases[] = {
        {"a missing library", {"libc.so.6", "libcorvane-missing.so.3"}, {"strlen"}, "libcorvane-missing.so.3"},
        {"a missing function", {"libc.so.6"}, {"strlen", "corvane_no_such_function"}, "corvane_no_such_function"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        int loads = 0;
        DecoderLibrarySet set(
            "test decoder", c.libraries, c.symbols, [&lines](const std::string& line) { lines.push_back(line); },
            [&loads](DecoderLibrarySet&) { ++loads; });
        EXPECT_FALSE(set.Load()) << c.what;
        EXPECT_FALSE(set.Load()) << c.what;
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("test decoder"), std::string::npos) << lines[0];
        EXPECT_EQ(loads, 0) << c.what;
        EXPECT_EQ(set.Function(0), nullptr) << c.what;
    }
}

TEST(DecoderLibraries, AFamilyThatOpensHandsOutItsFunctions) {
    std::vector<std::string> lines;
    int loads = 0;
    DecoderLibrarySet set(
        "test decoder", {"libc.so.6"}, {"strlen", "memchr"}, [&lines](const std::string& line) { lines.push_back(line); },
        [&loads](DecoderLibrarySet& loaded) {
            ++loads;
            EXPECT_NE(loaded.Function(0), nullptr);  // usable from the load hook on
        });
    EXPECT_EQ(set.Function(0), nullptr);  // nothing before the first use
    ASSERT_TRUE(set.Load());
    EXPECT_TRUE(set.Load());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(lines.empty());
    auto length = reinterpret_cast<size_t (*)(const char*)>(set.Function(0));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("corvane"), 7u);
    EXPECT_NE(set.Function(1), nullptr);
    EXPECT_EQ(set.Function(2), nullptr);
    // The program's own families, built against the libraries on this machine.
    EXPECT_TRUE(FfmpegAvailable());
}

}  // namespace
