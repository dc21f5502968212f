/*
 * Checks the save-point list by applying points to real profile files while the game data comes
 * from an in-memory file system. A test first puts point folders and a list file into MemoryVfs,
 * then loads the list, makes the profile "Ann" and applies a point; the result is read from the
 * profile's live game, its saved file and its screen picture. The list, its file system pointer
 * and the log sink outlive a test, so set-up and tear-down must both run around each one. A second
 * fixture reads a generated demo folder instead and has to change the working directory for it.
 */
#include "player/SavePoint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "core/CoreLog.h"
#include "engine/files/Vfs.h"
#include "player/SaveGameFile.h"
#include "tests/player/ProfileFixture.h"

namespace {

// Game data held in memory, read as the virtual file system reads it.
class MemoryVfs : public IVfs {
public:
    // Gives the caller its own heap copy, which must come back through FreeFile. One zero byte
    // follows the data and is not counted in size, so text can also be read as a C string. An
    // unknown name gives null and leaves loads and size as they were.
    char* LoadFile(const char* name, int32_t* size) override {
        // A null name is looked up as the empty string, because a std::string key cannot be built
        // from a null pointer.
        auto it = files.find(name ? name : "");
        if (it == files.end()) return nullptr;
        char* buffer = new char[it->second.size() + 1];
        std::memcpy(buffer, it->second.data(), it->second.size());
        buffer[it->second.size()] = 0;
        if (size) *size = static_cast<int32_t>(it->second.size());
        ++loads;
        return buffer;
    }
    char* LoadFileDirect(char* name, int32_t* size) override { return LoadFile(name, size); }
    void FreeFile(char** buffer) override {
        // The buffer came from new[], so delete[] is the matching release; the caller's pointer is
        // then nulled.
        delete[] *buffer;
        *buffer = nullptr;
        ++frees;
    }
    void Mount() override {}
    char* LoadFromPack(char*, int32_t*, bool) override { return nullptr; }
    bool IsEnabled() override { return false; }
    void SetEnabled(bool) override {}
    bool Reserved8(void*) override { return false; }

    std::map<std::string, std::string> files;
    // Loads counts the buffers handed out and frees those returned, so equal values mean that none
    // was kept.
    int loads = 0, frees = 0;
};

class SavePointTest : public ProfileFixture {
public:
    void SetUp() override {
        ProfileFixture::SetUp();
        SavePointList::Clear();
        // The list holds a plain pointer to this fixture's member, which is why TearDown sets it
        // back to null before the fixture is destroyed.
        SavePointList::SetVfs(&vfs);
        SetCoreLogSink([this](const std::string& line) { coreLog.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it must be gone before coreLog is destroyed.
        SetCoreLogSink({});
        SavePointList::SetVfs(nullptr);
        SavePointList::Clear();
        ProfileFixture::TearDown();
    }

    // A point folder "points/{tag}/" whose saved game is at level "{tag}" and carries the counters.
    void AddPoint(const std::string& tag, std::initializer_list<const char*> counters = {}, bool withScreen = true) {
        TSaveLocation record;
        record.m_srLevel = tag;
        // Each counter goes into the point's own saved game, so it arrives in the profile together
        // with that game.
        for (const char* counter : counters) record.AddCounters(counter, false);
        vfs.files["points/" + tag + "/point.save"] = WriteSavedGameBytes(record);
        if (withScreen) vfs.files["points/" + tag + "/screen"] = "picture of " + tag;
    }
    void LoadList(const std::string& elements) {
        vfs.files[SavePointList::kDefaultFile] = "<SavePoints>" + elements + "</SavePoints>";
        // A fatal assertion in a helper leaves the helper but not the test that called it.
        ASSERT_TRUE(SavePointList::LoadDefault());
    }
    // Three points p0, p1, p2 and a profile "Ann" with a game of its own.
    void ThreePoints() {
        for (const char* tag : {"p0", "p1", "p2"}) AddPoint(tag);
        LoadList(R"(<SavePoint name="p0" path="points/p0/"/><SavePoint name="p1" path="points/p1/"/>)"
                 R"(<SavePoint name="p2" path="points/p2/"/>)");
        MakeAnn();
    }
    void MakeAnn() {
        Profile* ann = M().AddProfile(L"Ann", "Recruit");
        ASSERT_NE(ann, nullptr);
        // The level "own" and the picture "own picture" mark Ann's untouched state; tests look for
        // them to show that a point was not applied.
        ann->GetActiveSaveLocation().m_srLevel = "own";
        ann->SaveGame();
        Write(Folder("Ann") / "screen", "own picture");
    }
    // Works because the profile just added is the current one.
    Profile* Ann() { return M().GetCurrentProfile(); }
    std::string Level() { return Ann()->GetActiveSaveLocation().m_srLevel; }

    MemoryVfs vfs;
    std::vector<std::string> coreLog;
};

TEST_F(SavePointTest, TheListKeepsFileOrderAndEmptyFieldsForMissingAttributes) {
    // The Other element is passed over, so three points remain: one complete, one without a name
    // and one without a path.
    LoadList(R"(<SavePoint name="p0" path="a/"/><Other name="x"/><SavePoint path="b/"/><SavePoint name="p2"/>)");
    const auto& points = SavePointList::Points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].name, "p0");
    EXPECT_EQ(points[0].text, L"p0");  // a token missing from the table stands for itself
    EXPECT_EQ(points[0].path, "a/");
    EXPECT_EQ(points[1].name, "");
    EXPECT_EQ(points[1].text, L"");
    EXPECT_EQ(points[2].path, "");
}

TEST_F(SavePointTest, AMissingOrRootlessListLeavesItEmpty) {
    EXPECT_FALSE(SavePointList::LoadDefault());
    EXPECT_FALSE(SavePointList::Load(nullptr));
    // The file is there and holds a SavePoint, but under another root element, so nothing is taken
    // from it.
    vfs.files[SavePointList::kDefaultFile] = "<Points><SavePoint name=\"p0\"/></Points>";
    EXPECT_FALSE(SavePointList::LoadDefault());
    EXPECT_TRUE(SavePointList::Points().empty());
    MakeAnn();
    // Stepping through an empty list has no point to choose and must leave the game alone.
    SavePointList::ApplyNext();
    EXPECT_EQ(Level(), "own");
}

// A step starts from the active point and wraps at both ends of the list. With three points, next
// from 2 gives 0 and previous from 0 gives 2. With none active, both directions start at 0.
TEST_F(SavePointTest, StepsChooseThePointFromTheActiveOne) {
    struct Case {
        const char* what;
        const char* activeBefore;  // the counter the profile's game carries, or null
        bool next;
        int applied;
    };
    const Case cases[] = {
        {"next with none active", nullptr, true, 0},
        {"previous with none active", nullptr, false, 0},
        {"next from the middle", "p1", true, 2},
        {"previous from the first wraps to the last", "p0", false, 2},
        {"next from the last wraps to the first", "p2", true, 0},
        {"previous from the last", "p2", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ending and restarting the fixture by hand gives each case new profile files. The calls
        // stay paired, since the framework has run SetUp before the loop and runs TearDown after
        // it. The vfs member survives, and ThreePoints overwrites its files.
        TearDown();
        SetUp();
        ThreePoints();
        if (c.activeBefore) {
            // A counter named like a point is what makes that point the active one.
            Ann()->GetActiveSaveLocation().AddCounters(c.activeBefore, false);
            Ann()->SaveGame();
        }
        if (c.next)
            SavePointList::ApplyNext();
        else
            SavePointList::ApplyPrevious();
        const std::string tag = "p" + std::to_string(c.applied);
        EXPECT_EQ(Level(), tag);
        // The point's game replaces the old one, counters included. After next from p1 the p1
        // counter is gone and p2 is found; had it stayed, the search would stop at index 1.
        EXPECT_EQ(SavePointList::FindActive(Ann()), c.applied);
        EXPECT_EQ(Read(Folder("Ann") / "screen"), "picture of " + tag);
        // The file on disk is the point's game with the point's counter raised.
        TSaveLocation onDisk;
        ASSERT_EQ(ReadSavedGameBytes(Read(Save("Ann")), onDisk), SaveFileStatus::kDone);
        EXPECT_EQ(onDisk.m_srLevel, tag);
        EXPECT_EQ(onDisk.GetCounter(tag, false), 1);
    }
}

TEST_F(SavePointTest, TheEarliestPointWithACounterIsActiveAfterAnApply) {
    AddPoint("p0");
    AddPoint("p1");
    // The saved game of p2 already carries a counter for p1. After applying index 2 both counters
    // are present, and the search in list order stops at index 1.
    AddPoint("p2", {"p1"});
    LoadList(R"(<SavePoint name="p0" path="points/p0/"/><SavePoint name="p1" path="points/p1/"/>)"
             R"(<SavePoint name="p2" path="points/p2/"/>)");
    MakeAnn();
    ASSERT_TRUE(SavePointList::Apply(2));
    EXPECT_EQ(SavePointList::FindActive(Ann()), 1);
    EXPECT_EQ(SavePointList::FindActive(nullptr), -1);
}

TEST_F(SavePointTest, APointWithoutNameAddsNoCounter) {
    // The text "gems:3" is stored under the key "gems". The point has no name, so that stays the
    // single counter after the apply.
    AddPoint("p0", {"gems:3"});
    LoadList(R"(<SavePoint path="points/p0/"/>)");
    MakeAnn();
    ASSERT_TRUE(SavePointList::Apply(0));
    EXPECT_EQ(Level(), "p0");
    const auto& counters = Ann()->GetActiveSaveLocation().m_mapCounters;
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters.begin()->first, "gems");
}

// A point's game is checked in full before the profile is touched: a failed apply leaves the saved
// file, the profile file, the picture and the live game as they were, and logs one line naming the
// file.
TEST_F(SavePointTest, ADamagedOrMissingGameChangesNothing) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*spoil)(std::string& bytes);  // null: the file is missing
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"flipped byte", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
        {"other version", [](std::string& b) { b[4] = '9'; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ThreePoints();
        // This reference dies with the erase below, so bytes is not used after that branch.
        std::string& bytes = vfs.files["points/p1/point.save"];
        if (c.spoil)
            c.spoil(bytes);
        else
            vfs.files.erase("points/p1/point.save");
        const std::string save = Read(Save("Ann")), prf = Read(Prf("Ann"));
        // Drops lines logged while the case was being set up, so the count below covers the apply
        // alone.
        coreLog.clear();
        EXPECT_FALSE(SavePointList::Apply(1));
        EXPECT_EQ(Read(Save("Ann")), save);
        EXPECT_EQ(Read(Prf("Ann")), prf);
        EXPECT_EQ(Read(Folder("Ann") / "screen"), "own picture");
        EXPECT_EQ(Level(), "own");
        ASSERT_EQ(coreLog.size(), 1u);
        EXPECT_NE(coreLog[0].find("points/p1/point.save"), std::string::npos) << coreLog[0];
    }
    // The counters run on across the four cases, so this also covers the buffers of games that
    // were refused.
    EXPECT_EQ(vfs.loads, vfs.frees);
}

TEST_F(SavePointTest, AMissingScreenKeepsTheOldPicture) {
    // False leaves the screen file out; the apply still succeeds, because the picture is optional
    // and the game is not.
    AddPoint("p0", {}, false);
    LoadList(R"(<SavePoint name="p0" path="points/p0/"/>)");
    MakeAnn();
    ASSERT_TRUE(SavePointList::Apply(0));
    EXPECT_EQ(Level(), "p0");
    EXPECT_EQ(Read(Folder("Ann") / "screen"), "own picture");
}

TEST_F(SavePointTest, NothingHappensWithoutAProfileOrForAnIndexOutside) {
    AddPoint("p0");
    LoadList(R"(<SavePoint name="p0" path="points/p0/"/>)");
    // Index 0 exists in the list, but there is no profile yet to receive the game.
    EXPECT_FALSE(SavePointList::Apply(0));
    SavePointList::ApplyNext();
    EXPECT_EQ(M().CountProfiles(), 0);
    MakeAnn();
    EXPECT_FALSE(SavePointList::Apply(1));
    EXPECT_FALSE(SavePointList::Apply(-1));
    EXPECT_EQ(Level(), "own");
}

}  // namespace

namespace {

// The demo game's save point, read from the generated game folder through the plain files of the
// virtual file system, applied to the demo's first profile.
class DemoSavePointTest : public ProfileFixture {
public:
    void SetUp() override {
        ProfileFixture::SetUp();
        demo_ = fs::path(std::getenv("CORVANE_BINARY_DIR")) / "demo" / "game";
        // With a null buffer getcwd allocates the result itself, so it is released with free after
        // being copied.
        char* cwd = getcwd(nullptr, 0);
        oldCwd_ = cwd ? cwd : ".";
        std::free(cwd);
        SavePointList::Clear();
        SavePointList::SetVfs(nullptr);
    }
    void TearDown() override {
        SavePointList::Clear();
        // Later tests may use relative paths, so the directory must be restored. A failure is
        // recorded without returning, which lets the base tear-down still run.
        if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << oldCwd_;
        ProfileFixture::TearDown();
    }

    fs::path demo_;
    std::string oldCwd_;
};

TEST_F(DemoSavePointTest, TheDemoPointReplacesThePlayersGame) {
    if (!fs::exists(demo_ / "Data" / "Scripts" / "Game" / "SavePoints")) GTEST_SKIP() << "the demo is not generated";
    // The list and its points are opened by relative paths, so the game folder has to be the
    // working directory before LoadDefault.
    ASSERT_EQ(chdir(demo_.c_str()), 0);
    ASSERT_TRUE(SavePointList::LoadDefault());
    ASSERT_EQ(SavePointList::Points().size(), 1u);
    Profile* player = M().AddProfile(L"Player", "Recruit");
    ASSERT_NE(player, nullptr);
    player->SaveGame();

    SavePointList::ApplyNext();
    EXPECT_EQ(player->GetActiveSaveLocation().m_srLevel, "garden");
    EXPECT_EQ(SavePointList::FindActive(player), 0);
    const std::string screen = Read(Folder("Player") / "screen");
    EXPECT_EQ(screen, Read(demo_ / "Data" / "Scripts" / "Game" / "SavePoints" / "garden" / "screen"));
    EXPECT_EQ(screen.substr(0, 2), "\xFF\xD8") << "a JPEG picture";
    TSaveLocation onDisk;
    ASSERT_EQ(ReadSavedGameBytes(Read(Save("Player")), onDisk), SaveFileStatus::kDone);
    // The counter's name differs from the level name "garden", unlike in the tests above, where
    // both share one tag.
    EXPECT_EQ(onDisk.GetCounter("demo_point_garden", false), 1);
}

}  // namespace
