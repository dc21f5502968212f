// The stop routine's outside jobs: which advertisement addresses are opened, and which folders the
// profile deletion may remove.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/files/FolderDelete.h"
#include "app/StopHelpers.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own fresh directory, and the destructor also runs when an assertion ends the
// test early, so no files carry over from one test to the next.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/corvane-stop-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() {
        // Both calls report through ec because an exception leaving a destructor would end the
        // process; a failed cleanup is ignored.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Missing parent folders are made first, so a test can name a nested file in one call. An existing
// file is truncated, and the temporary stream closes at the end of its statement, so the text is
// on disk before the tested function reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(OpenUrlFromFile, OpensOnlyTrimmedWebAddresses) {
    TempDir dir;
    struct Case {
        std::string content;
        std::string opened;  // empty: nothing opened
    } cases[] = {
        {"https://example.org/more\n", "https://example.org/more"},
        {"  http://example.org\r\n", "http://example.org"},
        {"HTTPS://EXAMPLE.ORG", "HTTPS://EXAMPLE.ORG"},
        {"file:///etc/passwd", ""},
        {"; rm -rf ~", ""},
        {"https://a.org/$(reboot) x", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const fs::path file = dir.path() / "ad.txt";
        Write(file, c.content);
        std::string opened;
        const bool result = OpenUrlFromFile(file.string(), [&](const std::string& a) {
            opened = a;
            return true;
        });
        EXPECT_EQ(opened, c.opened) << c.content;
        EXPECT_EQ(result, !c.opened.empty()) << c.content;
    }
    // The callback would return true here, so false shows that a missing file or an empty file
    // name ends the call first.
    EXPECT_FALSE(OpenUrlFromFile((dir.path() / "missing.txt").string(), [](const std::string&) { return true; }));
    EXPECT_FALSE(OpenUrlFromFile("", [](const std::string&) { return true; }));
}

TEST(DeleteFolderRecursive, DeletesAFolderBelowTheRootWithReadOnlyContent) {
    TempDir dir;
    const fs::path root = dir.path() / "share";
    const fs::path game = root / "Publisher" / "Company" / "Game";
    Write(game / "Profiles" / "a.prf", "x");
    fs::permissions(game / "Profiles" / "a.prf", fs::perms::owner_read, fs::perm_options::replace);
    // Without write permission on Profiles an ordinary user cannot unlink a.prf, so the deletion
    // has to restore permissions on its way down.
    fs::permissions(game / "Profiles", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    EXPECT_TRUE(DeleteFolderRecursive(game.string(), root.string()));
    EXPECT_FALSE(fs::exists(game));
    EXPECT_TRUE(fs::exists(root / "Publisher"));
}

TEST(DeleteFolderRecursive, RefusesTheRootItselfAndEverythingOutsideIt) {
    TempDir dir;
    const fs::path root = dir.path() / "share";
    const fs::path outside = dir.path() / "precious";
    Write(outside / "keep.txt", "keep");
    Write(root / "Game" / "Profiles" / "a.prf", "x");
    // The link's own path lies below the root while its target does not, so comparing path text
    // alone would accept it.
    fs::create_directory_symlink(outside, root / "Linked");

    const std::string cases[] = {
        "",                                    // empty names
        root.string(),                         // the root itself
        root.string() + "/",                   // the root with a separator
        root.string() + "/Game/..",            // back up to the root
        (root / ".." / "precious").string(),   // climbing out
        outside.string(),                      // a folder outside
        (root / "Linked").string(),            // a link below the root that leads outside
        "/",
    };
    // Returning false is not enough: the two files checked after the loop show that no refused
    // call removed anything first.
    for (const std::string& path : cases) EXPECT_FALSE(DeleteFolderRecursive(path, root.string())) << path;
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(root / "Game" / "Profiles" / "a.prf"));
}

TEST(DeleteFolderRecursive, RemovesLinksInsideWithoutFollowingThem) {
    TempDir dir;
    const fs::path root = dir.path() / "share";
    const fs::path outside = dir.path() / "precious";
    Write(outside / "keep.txt", "keep");
    Write(root / "Game" / "x.txt", "x");
    fs::create_directory_symlink(outside, root / "Game" / "link");
    EXPECT_TRUE(DeleteFolderRecursive((root / "Game").string(), root.string()));
    EXPECT_FALSE(fs::exists(root / "Game"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

// If only the folder's path were resolved, it would lie under real-share while the root still read
// share, and a valid deletion would be refused.
TEST(DeleteFolderRecursive, WorksWhenTheRootIsReachedThroughALink) {
    TempDir dir;
    const fs::path real_root = dir.path() / "real-share";
    Write(real_root / "Game" / "x.txt", "x");
    fs::create_directory_symlink(real_root, dir.path() / "share");
    const fs::path root = dir.path() / "share";
    EXPECT_TRUE(DeleteFolderRecursive((root / "Game").string(), root.string()));
    EXPECT_FALSE(fs::exists(real_root / "Game"));
    EXPECT_TRUE(fs::exists(real_root));
}

}  // namespace
