// The virtual file system over plain folders and ZIP packs made by the test: the fall-back from
// pack to plain file, name normalisation, pack order, damaged packs and refused names.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/files/GameLog.h"
#include "engine/files/Vfs.h"
#include "engine/util/Checksum.h"

namespace fs = std::filesystem;

namespace {

// One entry to pack. The name goes into the archive exactly as written, which lets tests store
// mixed case or names that lead outside.
struct ZipItem {
    std::string name;
    std::string data;
    int method = Z_DEFLATED;  // 0 = stored
};

// Writes the items in the given order and answers false if the archive or an entry cannot be
// opened or the archive cannot be closed. The target folder must exist already.
bool MakeZip(const fs::path& path, const std::vector<ZipItem>& items) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, item.method,
                                  item.method ? Z_DEFAULT_COMPRESSION : 0, 0) != ZIP_OK)
            return false;
        zipWriteInFileInZip(zip, item.data.data(), unsigned(item.data.size()));
        zipCloseFileInZip(zip);
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

// A file that cannot be opened reads as an empty string, so callers check that what they look for
// was found.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the next step reads it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test a new folder of its own and makes it the current one, because the tests name
// packs and plain files relative to it.
class VfsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, since mkdtemp replaces the X characters in place with the name it
        // created.
        char pattern[] = "/tmp/corvane-vfs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Kept before the change of folder, so that TearDown can go back.
        old_cwd_ = fs::current_path();
        fs::current_path(root_);
        fs::create_directories("Packs");
        vfs_.SetLog([this](const std::string& m) { log_.push_back(m); });
    }
    void TearDown() override {
        // Leaves the folder before it is deleted; otherwise the process would stay in a folder
        // that no longer exists.
        fs::current_path(old_cwd_);
        fs::remove_all(root_);
    }
    // Loads through slot 0 and answers the text, or "<null>".
    std::string Load(const char* name, int32_t* size_out = nullptr) {
        // size_out is written on success only, so a caller that expects "<null>" cannot learn a
        // size from it.
        int32_t size = -1;
        char* data = vfs_.LoadFile(name, &size);
        if (!data) return "<null>";
        EXPECT_EQ(data[size], 0) << "the buffer ends in a zero after its " << size << " bytes";
        std::string text(data, size_t(size));
        vfs_.FreeFile(&data);
        if (size_out) *size_out = size;
        return text;
    }
    // Looks for a part of a line, so a test need not repeat the whole message.
    bool Logged(const std::string& part) const {
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    fs::path root_, old_cwd_;
    CVfs vfs_;
    std::vector<std::string> log_;
};

TEST_F(VfsTest, PackUseIsOffInANewVfsSoPlainFilesServe) {
    WriteBytes("Data/a.txt", "plain");
    ASSERT_TRUE(MakeZip("Packs/main.zip", {{"Data/a.txt", "packed"}}));
    vfs_.Mount();
    EXPECT_FALSE(vfs_.IsEnabled());
    int32_t size = 0;
    EXPECT_EQ(Load("data/A.TXT", &size), "plain");
    EXPECT_EQ(size, 5);
    // Takes effect without another Mount: the packs were indexed while their use was still off.
    vfs_.SetEnabled(true);
    EXPECT_EQ(Load("data/A.TXT"), "packed");
}

TEST_F(VfsTest, NamesNormaliseInIndexAndLookup) {
    ASSERT_TRUE(MakeZip("Packs/main.zip", {{"Data/Scripts/Main.xml", "<main/>"}}));
    vfs_.Mount();
    vfs_.SetEnabled(true);
    // The index holds names in upper case with forward slashes, and a lookup brings the asked name
    // into the same form.
    EXPECT_EQ(vfs_.Index().EntryNames(), std::vector<std::string>{"DATA/SCRIPTS/MAIN.XML"});
    for (const char* name : {"data\\scripts\\main.xml", "DATA/SCRIPTS/MAIN.XML", "Data/Scripts/Main.xml"})
        EXPECT_EQ(Load(name), "<main/>") << name;

    // A writable array, because LoadFileDirect rewrites the caller's name in place; a string
    // literal must not be passed there.
    char caller[] = "data\\scripts\\main.xml";
    int32_t size = 0;
    char* data = vfs_.LoadFile(caller, &size);
    EXPECT_STREQ(caller, "data\\scripts\\main.xml");  // slot 0 works on a copy
    vfs_.FreeFile(&data);
    data = vfs_.LoadFileDirect(caller, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(caller, "DATA/SCRIPTS/MAIN.XML");
    EXPECT_EQ(size, 7);
    vfs_.FreeFile(&data);
    EXPECT_EQ(data, nullptr);
    vfs_.FreeFile(&data);  // freeing again frees nothing
}

TEST_F(VfsTest, PlainRoadFindsEverySpellingAfterNormalisation) {
    WriteBytes("Data/Scripts/x.xml", "<x/>");
    // The pack holds nothing that is asked for, so with packs on each lookup misses a filled index
    // and then has to find the plain file.
    ASSERT_TRUE(MakeZip("Packs/other.zip", {{"unrelated.txt", "u"}}));
    vfs_.Mount();
    for (bool enabled : {false, true}) {
        vfs_.SetEnabled(enabled);
        for (const char* name : {"Data/Scripts/x.xml", "DATA\\Scripts\\X.XML", "data/scripts/X.xml"})
            EXPECT_EQ(Load(name), "<x/>") << name << " packs " << enabled;
    }
}

TEST_F(VfsTest, FirstPackWinsAndADamagedEntryFallsThrough) {
    // Method 0 stores the bytes uncompressed, so the text can be found in the archive below. The
    // packs are named a.zip and B.zip because plain byte order would put B first; the order used
    // ignores case.
    ASSERT_TRUE(MakeZip("Packs/a.zip", {{"shared.txt", "from a", 0}, {"good.txt", "a good"}}));
    ASSERT_TRUE(MakeZip("Packs/B.zip", {{"shared.txt", "from b"}, {"good.txt", "b good"}}));
    vfs_.Mount();
    vfs_.SetEnabled(true);
    EXPECT_EQ(Load("shared.txt"), "from a");
    EXPECT_EQ(Load("good.txt"), "a good");

    // Spoil the stored bytes of a.zip's entry: its checksum no longer holds, so b.zip serves.
    std::string bytes = ReadBytes("Packs/a.zip");
    size_t at = bytes.find("from a");
    ASSERT_NE(at, std::string::npos);
    // Changing one byte in place keeps every offset in the archive valid, so only the entry's
    // checksum fails.
    bytes[at] = 'F';
    WriteBytes("Packs/a.zip", bytes);
    // No new Mount is needed: the index still points to the entry, and the damage shows when its
    // data is read.
    EXPECT_EQ(Load("shared.txt"), "from b");
    EXPECT_TRUE(Logged("damaged"));
    EXPECT_EQ(Load("good.txt"), "a good");
}

// An empty entry is treated differently from a damaged one: it ends the search through the packs,
// and the plain file is next.
TEST_F(VfsTest, EmptyEntryFallsThroughToThePlainFile) {
    ASSERT_TRUE(MakeZip("Packs/a.zip", {{"empty.txt", ""}, {"only_empty.txt", ""}}));
    ASSERT_TRUE(MakeZip("Packs/b.zip", {{"empty.txt", "b holds it"}}));
    WriteBytes("empty.txt", "plain");
    vfs_.Mount();
    vfs_.SetEnabled(true);
    EXPECT_EQ(Load("empty.txt"), "plain");  // later packs are not asked
    int32_t size = -1;
    char name[] = "only_empty.txt";
    EXPECT_EQ(vfs_.LoadFromPack(name, &size, false), nullptr);
    // The size changes from -1 to 0 though the answer is null, which tells that the call has set
    // it.
    EXPECT_EQ(size, 0);
    EXPECT_EQ(Load("only_empty.txt"), "<null>");
}

TEST_F(VfsTest, NonZipFilesAndSubFoldersOfPacksAreSkipped) {
    WriteBytes("Packs/readme.txt", "this is not a zip");
    ASSERT_TRUE(MakeZip("Packs/real.dat", {{"in_real.txt", "real"}}));
    fs::create_directories("Packs/sub");
    ASSERT_TRUE(MakeZip("Packs/sub/nested.zip", {{"nested.txt", "nested"}}));
    vfs_.Mount();
    vfs_.SetEnabled(true);
    EXPECT_TRUE(Logged("Pack 'Packs/readme.txt' skipped: not a readable ZIP archive"));
    EXPECT_EQ(Load("in_real.txt"), "real");  // any extension is tried as a ZIP
    EXPECT_EQ(Load("nested.txt"), "<null>");
}

TEST_F(VfsTest, TruncatedAndCorruptPacksAreReportedNotFatal) {
    std::vector<ZipItem> items = {{"one.txt", "1"}, {"two.txt", "2"}, {"three.txt", "3"}};
    ASSERT_TRUE(MakeZip("whole.zip", items));
    std::string whole = ReadBytes("whole.zip");

    // A ZIP keeps its directory at the end, so the first half alone cannot be opened as an
    // archive.
    WriteBytes("Packs/a_truncated.zip", whole.substr(0, whole.size() / 2));
    std::string corrupt = whole;
    // These four bytes begin each record of the central directory. The second search starts 4
    // further on, so that it does not find the first record again.
    size_t first = corrupt.find("PK\x01\x02");
    size_t second = corrupt.find("PK\x01\x02", first + 4);
    ASSERT_NE(second, std::string::npos);
    corrupt[second + 2] = 'X';  // the second central-directory record loses its signature
    WriteBytes("Packs/b_corrupt.zip", corrupt);
    WriteBytes("Packs/c_empty.zip", "");

    vfs_.Mount();
    vfs_.SetEnabled(true);
    EXPECT_TRUE(Logged("Pack 'Packs/a_truncated.zip' skipped: not a readable ZIP archive"));
    // What was read before the break stays usable: one.txt is served from this pack, while
    // two.txt, whose record is spoiled, is lost.
    EXPECT_TRUE(Logged("Pack 'Packs/b_corrupt.zip' is damaged: its directory breaks off after 1 entries"));
    EXPECT_TRUE(Logged("Pack 'Packs/c_empty.zip' skipped"));
    EXPECT_EQ(Load("one.txt"), "1");
    EXPECT_EQ(Load("two.txt"), "<null>");
}

TEST_F(VfsTest, NamesLeavingTheGameFolderAreRefused) {
    WriteBytes("inside.txt", "in");
    // Lies beside the test's folder and carries its unique name, so test runs at the same time do
    // not share it.
    WriteBytes((root_.parent_path() / (root_.filename().string() + "-outside.txt")).string(), "out");
    std::string outside = "../" + root_.filename().string() + "-outside.txt";
    ASSERT_TRUE(MakeZip("Packs/evil.zip", {{"../escape.txt", "e"}, {"/abs.txt", "a"}, {"ok/../fine.txt", "f"}}));
    vfs_.Mount();
    vfs_.SetEnabled(true);
    EXPECT_TRUE(Logged("entry '../ESCAPE.TXT' refused"));
    EXPECT_TRUE(Logged("entry '/ABS.TXT' refused"));
    // A ".." inside a name is allowed as long as the path stays within the game folder.
    EXPECT_EQ(Load("ok/../fine.txt"), "f");

    GetGameLog().SetPath(GetGameLog().Path());  // a log made anew, as a new run's
    // The order matters: the pass with packs on reports the four refused names, and the second
    // pass expects none, since they have been reported already.
    for (bool enabled : {true, false}) {
        vfs_.SetEnabled(enabled);
        log_.clear();
        EXPECT_EQ(Load(outside.c_str()), "<null>");
        EXPECT_EQ(Load((root_ / "inside.txt").c_str()), "<null>");
        EXPECT_EQ(Load("C:\\inside.txt"), "<null>");
        EXPECT_EQ(Load("..\\escape.txt"), "<null>");
        // Each refused name is reported once, however often it is asked for.
        EXPECT_EQ(log_.size(), enabled ? 4u : 0u);
        if (enabled) {
            EXPECT_TRUE(Logged("File name '" + outside + "' refused: it leaves the game folder"));
        }
        // No folder "sub" exists here, so the name must be reduced to inside.txt before the file
        // is opened.
        EXPECT_EQ(Load("sub/../inside.txt"), "in");
    }
    // TearDown removes only the test's own folder, and this file lies outside it.
    fs::remove(root_.parent_path() / (root_.filename().string() + "-outside.txt"));
}

TEST(VfsNames, InsideGameFolderTable) {
    const struct {
        const char* name;
        bool inside;
    } cases[] = {
        {"a/b.txt", true},   {"a/../b.txt", true}, {"./a", true},        {"a/./../../b", false},
        {"../b", false},     {"..", false},        {"/etc/passwd", false}, {"\\x", false},
        {"C:/x", false},     {"a\\..\\..\\b", false}, {"a..b/c", true},   {"", true},
    };
    // Read as steps, "a/./../../b" goes one down, stays, goes up to the start and then above it,
    // so it is outside. The dots in "a..b" are part of a name and no step, and a backslash
    // separates like a slash.
    for (const auto& c : cases) EXPECT_EQ(IsInsideGameFolder(c.name), c.inside) << c.name;
}

// Two distinct names whose keys are equal, found by a birthday search. The names differ across
// many bytes: a CRC never maps differences within a short window to the same value.
std::pair<std::string, std::string> CollidingNames() {
    Checksum32 sum;
    sum.Init();
    // Maps each key to the first name that gave it.
    std::unordered_map<uint32_t, std::string> seen;
    // A fixed start value makes the search find the same pair in every run.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (;;) {
        // Unsigned arithmetic wraps at 64 bits, which this generator relies on.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::string name = "DATA/";
        // 16 groups of four bits become 16 letters from A to P. The names are in upper case
        // already, so normalising them does not change their keys.
        for (int shift = 0; shift < 64; shift += 4) name += char('A' + ((state >> shift) & 15));
        // Begins each name afresh; otherwise a key would also depend on the names before it.
        sum.value = 0;
        uint32_t key = sum.Update(name.data(), name.size());
        // With 2^32 possible keys spread evenly, a first match is expected after roughly 80,000
        // names, so the search stays short.
        auto [it, added] = seen.emplace(key, name);
        if (!added && it->second != name) return {it->second, name};
    }
}

TEST_F(VfsTest, NamesSharingAKeyNeverReadEachOthersData) {
    auto [first, second] = CollidingNames();
    // Confirms that the search above computes keys the way the packs do; otherwise the rest would
    // test no collision.
    ASSERT_EQ(PackNameKey(first), PackNameKey(second));
    ASSERT_NE(first, second);
    ASSERT_TRUE(MakeZip("Packs/a.zip", {{first, "first data"}}));
    // The second name meets its key in a.zip first, under the other name, and has to be looked for
    // further on in b.zip.
    ASSERT_TRUE(MakeZip("Packs/b.zip", {{second, "second data"}, {first, "first again"}}));
    WriteBytes(second, "plain second");
    vfs_.Mount();
    vfs_.SetEnabled(true);
    EXPECT_EQ(Load(first.c_str()), "first data");
    EXPECT_EQ(Load(second.c_str()), "second data");  // a.zip holds only the other name
    fs::remove("Packs/b.zip");
    // With only a.zip left, the key still matches but the name does not, so the plain file has to
    // serve.
    vfs_.Mount();
    EXPECT_EQ(Load(second.c_str()), "plain second");
}

TEST_F(VfsTest, NullEmptyAndSkipReadAnswerNull) {
    ASSERT_TRUE(MakeZip("Packs/a.zip", {{"x.txt", "x"}}));
    // 77 is a mark: where it is still there after a call, the call did not write the size.
    int32_t size = 77;
    char empty[] = "";
    EXPECT_EQ(vfs_.LoadFromPack(empty, &size, false), nullptr);  // no pack indexed yet
    EXPECT_EQ(size, 77);
    vfs_.Mount();
    vfs_.SetEnabled(true);
    EXPECT_EQ(vfs_.LoadFile(nullptr, &size), nullptr);
    EXPECT_EQ(vfs_.LoadFile("", &size), nullptr);
    EXPECT_EQ(size, 77);
    char name[] = "x.txt";
    // The last argument asks to skip the read, so even an entry that exists gives null, and the
    // size is set to 0.
    EXPECT_EQ(vfs_.LoadFromPack(name, &size, true), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(Load("x.txt"), "x");
    // Mounting again starts a fresh index.
    fs::remove("Packs/a.zip");
    vfs_.Mount();
    EXPECT_EQ(Load("x.txt"), "<null>");
    // The caller owns the object CreateVfs returns, so it is put into a unique_ptr at once.
    std::unique_ptr<CVfs> made(CreateVfs());
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->IsEnabled());
}

}  // namespace

namespace {

// A pack's entry is found under any spelling, the letters at both ends of the alphabet included.
TEST_F(VfsTest, PackEntriesAreFoundUnderEverySpellingOfTheAlphabetsEnds) {
    // Both names hold A and Z in mixed case. A case conversion that left out either end of the
    // alphabet would miss some of the spellings below.
    ASSERT_TRUE(MakeZip("Packs/main.zip", {{"Zoo/Az.txt", "upper ends"}, {"zap/aZ.txt", "lower ends"}}));
    vfs_.Mount();
    vfs_.SetEnabled(true);
    for (const char* name : {"ZOO/AZ.TXT", "zoo/az.txt", "zOo/aZ.tXt"}) EXPECT_EQ(Load(name), "upper ends") << name;
    for (const char* name : {"ZAP/AZ.TXT", "zap/az.txt", "Zap/Az.Txt"}) EXPECT_EQ(Load(name), "lower ends") << name;
}

}  // namespace
