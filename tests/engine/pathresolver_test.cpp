// The case-folding path resolver: spellings of one path find the same file, listings are sorted,
// and files made after a folder was listed are still found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/platform/PathResolver.h"

namespace fs = std::filesystem;
using platform::GetPathResolver;
using platform::PathResolver;

namespace {

class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/corvane-resolver-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        old_cwd_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override {
        fs::current_path(old_cwd_);
        fs::remove_all(root_);
    }
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadBack(const std::string& path) {
        std::FILE* f = platform::OpenFile(path, "rb");
        if (!f) return "<missing>";
        char buf[64] = {};
        size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        return std::string(buf, n);
    }
    fs::path root_, old_cwd_;
};

TEST(PathResolverNormalize, SeparatorsAndDotComponents) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\b//c/./d/", "a/b/c/d"}, {"/x", "/x"}, {"\\x\\y", "/x/y"},
        {"", ""},                    {"./", "."},  {"a/../b", "b"},
        {"../a/b/../c", "../a/c"},   {"/../x", "/x"}, {"a/..", "."},
    };
    for (const auto& c : cases) EXPECT_EQ(PathResolver::Normalize(c.in), c.out) << c.in;
}

TEST_F(PathResolverTest, EverySpellingFindsTheSameFile) {
    Write("Data/Scripts/x.xml", "payload");
    for (const char* spelling : {"Data/Scripts/x.xml", "DATA\\Scripts\\X.XML", "data/scripts/X.xml", "./data//SCRIPTS/x.XML"}) {
        EXPECT_EQ(GetPathResolver().Resolve(spelling), "Data/Scripts/x.xml") << spelling;
        EXPECT_EQ(ReadBack(spelling), "payload") << spelling;
    }
    std::string absolute = (root_ / "DATA/scripts/X.XML").string();
    EXPECT_EQ(GetPathResolver().Resolve(absolute), (root_ / "Data/Scripts/x.xml").string());
}

TEST_F(PathResolverTest, ExactSpellingIsPreferredAmongCaseTwins) {
    Write("a.txt", "lower");
    Write("A.TXT", "upper");
    EXPECT_EQ(ReadBack("a.txt"), "lower");
    EXPECT_EQ(ReadBack("A.TXT"), "upper");
    // Neither spelled so: the first in sorted order (ties of case sorted by bytes, 'A' < 'a').
    EXPECT_EQ(GetPathResolver().Resolve("a.TXT"), "A.TXT");
}

TEST_F(PathResolverTest, MissingTailIsKeptAsGivenForCreatingFiles) {
    fs::create_directories("Data/Save");
    EXPECT_EQ(GetPathResolver().Resolve("data/save/New/File.txt"), "Data/Save/New/File.txt");
    EXPECT_FALSE(GetPathResolver().Exists("data/save/New/File.txt"));
    std::FILE* f = platform::OpenFile("DATA/SAVE/out.txt", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(fs::exists("Data/Save/out.txt"));
}

TEST_F(PathResolverTest, FilesMadeAfterAListingAreFound) {
    Write("Data/one.txt", "1");
    EXPECT_TRUE(GetPathResolver().Exists("DATA/ONE.TXT"));  // lists and caches "Data"
    Write("Data/Late.txt", "late");
    EXPECT_EQ(ReadBack("data/LATE.TXT"), "late");
    fs::remove("Data/Late.txt");
    Write("Data/LATE.TXT", "renamed");
    EXPECT_EQ(ReadBack("data/late.txt"), "renamed");
    fs::remove("Data/LATE.TXT");
    EXPECT_FALSE(GetPathResolver().Exists("data/late.txt"));
}

// A folder listed long after its last change is listed again only when its time moves: a name it
// lacks is not looked for on disk each time.
TEST_F(PathResolverTest, AMissInAFolderListedLongAfterItsChangeReadsTheListing) {
    Write("Old/one.txt", "1");
    const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "Old", hourAgo, 0), 0);
    EXPECT_TRUE(GetPathResolver().Exists("OLD/ONE.TXT"));  // lists "Old", an hour after its change
    Write("Old/Two.txt", "2");
    ASSERT_EQ(utimensat(AT_FDCWD, "Old", hourAgo, 0), 0);  // as a coarse clock would leave it
    EXPECT_FALSE(GetPathResolver().Exists("old/TWO.TXT"));
    const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    ASSERT_EQ(utimensat(AT_FDCWD, "Old", now, 0), 0);
    EXPECT_EQ(ReadBack("old/TWO.TXT"), "2");
}

TEST_F(PathResolverTest, ListingIsSortedWithoutRegardToCase) {
    Write("dir/b.txt", "");
    Write("dir/A.txt", "");
    Write("dir/C/inner.txt", "");
    Write("dir/a10", "");
    auto entries = GetPathResolver().List("DIR");
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name + (e.is_dir ? "/" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a10", "b.txt", "C/"}));
    EXPECT_TRUE(GetPathResolver().List("no/such/folder").empty());
}

}  // namespace

namespace {

// Every letter folds, the ends of both ranges included, and nothing next to them does: '@' and
// '[' sit just outside "A".."Z", '`' and '{' just outside "a".."z", each 32 from the other.
TEST_F(PathResolverTest, FoldingCoversTheWholeAlphabetAndStopsAtItsEnds) {
    Write("Zoo/Az.txt", "zoo");
    Write("zap/aZ.txt", "zap");
    Write("Mid/@[.txt", "signs");
    const struct {
        const char* spelling;
        const char* found;  // nullptr: nothing found
    } cases[] = {
        {"ZOO/AZ.TXT", "Zoo/Az.txt"}, {"zoo/az.txt", "Zoo/Az.txt"}, {"zOO/aZ.Txt", "Zoo/Az.txt"},
        {"ZAP/AZ.TXT", "zap/aZ.txt"}, {"Zap/Az.txt", "zap/aZ.txt"}, {"mid/@[.TXT", "Mid/@[.txt"},
        {"mid/`[.txt", nullptr},      {"mid/@{.txt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spelling);
        EXPECT_EQ(GetPathResolver().Exists(c.spelling), c.found != nullptr);
        if (c.found) EXPECT_EQ(GetPathResolver().Resolve(c.spelling), c.found);
    }
}

}  // namespace
