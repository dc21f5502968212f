// The engine's file services: resource paths, wildcard folder walks, whole-file reads and the
// per-user folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/files/DataPath.h"
#include "engine/files/FileOps.h"
#include "engine/platform/UserDirs.h"
#include "engine/system/Engine_Impl.h"

namespace fs = std::filesystem;

namespace {

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/corvane-fileops-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) {
        fs::path path = root_ / rel;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST(MakeResourcePath, RelativeAbsoluteAndDriveNames) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"data/a.png", "/game/data/a.png"}, {"data\\b.png", "/game/data/b.png"},
        {"C:/x/y.png", "C:/x/y.png"},       {"/x", "/x"},
        {"\\x", "/x"},                      {"", "/game/"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeResourcePath("/game/", c.name), c.path) << c.name;
    EXPECT_EQ(MakeResourcePath("/game/", nullptr), "/game/");
}

TEST(WildcardMatch, StarsQuestionMarksAndCase) {
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"shot???.jpg", "shot001.jpg", true}, {"shot???.jpg", "SHOT002.JPG", true},
        {"shot???.jpg", "shot10.jpg", false}, {"shot???.jpg", "shot1000.jpg", false},
        {"*.*", "README", true},              {"*.*", "a.b.c", true},
        {"*.xml", "x.xml.bak", false},        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},           {"*", "", true},
        {"?", "", false},                     {"**x", "abx", true},
        // Folding reaches both ends of the alphabet and nothing beside them.
        {"AZ*.txt", "az1.TXT", true},         {"az*.TXT", "AZ1.txt", true},
        {"@x", "`x", false},                  {"[x", "{x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// A data path's key: one spelling for every case of its letters, the alphabet's ends included.
TEST(DataPathKey, FoldsEveryLetterAndNothingBesideThem) {
    EXPECT_EQ(DataPathKey("DATA\\Zoo/AZ.PNG"), "data/zoo/az.png");
    EXPECT_EQ(DataPathKey("data/zoo/az.png"), "data/zoo/az.png");
    EXPECT_EQ(DataPathKey("@[`{.png"), "@[`{.png");
}

TEST_F(TempFolder, SearchListsEachMatchOnceInOrderAndSkipsFolders) {
    for (const char* name : {"shot002.JPG", "shot001.jpg", "shot10.jpg", "other.png"}) Write(std::string("shots/") + name, "x");
    fs::create_directories(root_ / "shots/shot003.jpg");

    FileSearch search;
    ASSERT_TRUE(search.Start((root_ / "SHOTS/shot???.jpg").string()));
    std::vector<std::string> files;
    while (const char* name = search.Next(false)) files.push_back(name);
    EXPECT_EQ(files, (std::vector<std::string>{"shot001.jpg", "shot002.JPG"}));
    EXPECT_FALSE(search.IsOpen());
    EXPECT_EQ(search.Next(false), nullptr);

    ASSERT_TRUE(search.Start((root_ / "shots/shot???.jpg").string()));
    const char* folder = search.Next(true);
    ASSERT_NE(folder, nullptr);
    EXPECT_STREQ(folder, "shot003.jpg");
    EXPECT_EQ(search.Next(true), nullptr);

    EXPECT_FALSE(search.Start((root_ / "shots/*.bmp").string()));
    EXPECT_FALSE(search.Start((root_ / "missing/*.*").string()));
}

TEST_F(TempFolder, WholeFileReadsAreZeroTerminated) {
    Write("a.bin", std::string("ab\0c", 4));
    Write("empty.txt", "");
    int32_t size = -1;
    char* data = LoadWholeFile((root_ / "A.BIN").string(), &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(std::string(data, 5), std::string("ab\0c\0", 5));
    delete[] data;

    data = LoadWholeFile((root_ / "empty.txt").string(), &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(data[0], 0);
    delete[] data;

    size = 7;
    EXPECT_EQ(LoadWholeFile((root_ / "missing.txt").string(), &size), nullptr);
    EXPECT_EQ(LoadWholeFile(root_.string(), &size), nullptr);  // a folder is no file
    EXPECT_EQ(size, 7);
}

TEST(ReadExactly, AShortReadIsAFailureNotZeroPadding) {
    char text[] = "abc";
    std::FILE* stream = fmemopen(text, 3, "rb");
    ASSERT_NE(stream, nullptr);
    int32_t size = -1;
    EXPECT_EQ(ReadExactly(stream, 10, &size), nullptr);
    EXPECT_EQ(size, -1);
    std::rewind(stream);
    char* data = ReadExactly(stream, 3, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 3);
    EXPECT_STREQ(data, "abc");
    delete[] data;
    std::fclose(stream);
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST_F(TempFolder, UserFoldersFollowTheXdgVariables) {
    std::string data = (root_ / "data").string(), state = (root_ / "state").string();
    {
        ScopedEnv d("XDG_DATA_HOME", data.c_str());
        ScopedEnv s("XDG_STATE_HOME", state.c_str());
        EXPECT_EQ(platform::UserDataDir(), data);
        EXPECT_EQ(platform::LogsDir(), state + "/corvane/");
        EXPECT_TRUE(fs::is_directory(state + "/corvane"));
    }
    ScopedEnv d("XDG_DATA_HOME", nullptr);
    ScopedEnv s("XDG_STATE_HOME", "relative/is/ignored");
    ScopedEnv h("HOME", root_.c_str());
    EXPECT_EQ(platform::UserDataDir(), root_.string() + "/.local/share");
    EXPECT_EQ(platform::LogsDir(), root_.string() + "/.local/state/corvane/");
}

// A logs folder that cannot be made or written is named once on standard error, and the program
// goes on without logs. (A folder under a plain file cannot be made even by a privileged user.)
TEST_F(TempFolder, UnwritableLogsFolderIsNamedOnceOnStandardError) {
    std::ofstream(root_ / "plain") << "x";
    std::string state = (root_ / "plain" / "state").string();
    ScopedEnv s("XDG_STATE_HOME", state.c_str());
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::LogsDir(), "");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "corvane: the logs folder " + state + "/corvane/ cannot be written (Not a directory); running "
                   "without logs\n");
}

}  // namespace

namespace {

// The engine's file and ini operations forward to the services above.
class EngineResourceOps : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        engine_ = Engine_Impl::Instance();
    }
    void TearDown() override {
        engine_->System_SetStateLoadFunc(nullptr);
        engine_->System_SetStateFreeFunc(nullptr);
        engine_->System_SetStateString(StateIniFile, nullptr);
        engine_->Release();
        TempFolder::TearDown();
    }
    Engine_Impl* engine_ = nullptr;
};

TEST_F(EngineResourceOps, PathsAreMadeIntoOneSharedBuffer) {
    std::string app = engine_->Resource_MakePath(nullptr);
    ASSERT_FALSE(app.empty());
    EXPECT_EQ(app.back(), '/');
    char* first = engine_->Resource_MakePath("data\\a.png");
    EXPECT_EQ(std::string(first), app + "data/a.png");
    char* second = engine_->Resource_MakePath("/x");
    EXPECT_EQ(first, second);  // the second result overwrites the first
    EXPECT_STREQ(second, "/x");
}

TEST_F(EngineResourceOps, WalksAndIniGoThroughTheFileServices) {
    for (const char* name : {"shot001.jpg", "shot002.jpg", "note.txt"}) Write(std::string("s/") + name, "x");
    fs::create_directories(root_ / "s/shot003.jpg");
    std::string pattern = (root_ / "S/shot???.jpg").string();
    std::vector<std::string> files;
    for (char* name = engine_->Resource_EnumFiles(pattern.c_str()); name; name = engine_->Resource_EnumFiles())
        files.push_back(name);
    EXPECT_EQ(files, (std::vector<std::string>{"shot001.jpg", "shot002.jpg"}));
    EXPECT_STREQ(engine_->Resource_EnumFolders(pattern.c_str()), "shot003.jpg");
    EXPECT_EQ(engine_->Resource_EnumFolders(), nullptr);

    EXPECT_STREQ(engine_->Ini_GetString("a", "b", "default"), "default");  // no ini path
    EXPECT_EQ(engine_->Ini_GetInt("a", "b", 9), 9);
    engine_->Ini_SetInt("a", "b", 1);
    std::string ini = (root_ / "game.ini").string();
    engine_->System_SetStateString(StateIniFile, ini.c_str());
    engine_->Ini_SetString("Player", "level", "12abc");
    engine_->Ini_SetFloat("Player", "speed", 0.25f);
    EXPECT_EQ(engine_->Ini_GetInt("player", "LEVEL", 0), 12);
    EXPECT_FLOAT_EQ(engine_->Ini_GetFloat("Player", "speed", 0), 0.25f);
    EXPECT_STREQ(engine_->Ini_GetString("Player", "none", "d"), "d");
}

void* CountingLoad(const char* name, uint32_t* size) {
    static char data[] = "hooked";
    if (size) *size = 6;
    return std::strcmp(name, "x") == 0 ? data : nullptr;
}
int g_freed = 0;
void CountingFree(void*) { ++g_freed; }

TEST_F(EngineResourceOps, LoadsGoThroughTheHooks) {
    EXPECT_EQ(engine_->Resource_Load("no/such/file.txt"), nullptr);
    EXPECT_NE(std::string(engine_->System_GetErrorMessage()).find("Can't load resource: no/such/file.txt"),
              std::string::npos);
    engine_->System_SetStateLoadFunc(CountingLoad);
    engine_->System_SetStateFreeFunc(CountingFree);
    uint32_t size = 0;
    void* data = engine_->Resource_Load("x", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 6u);
    engine_->Resource_Free(data);
    EXPECT_EQ(g_freed, 1);
}

}  // namespace
