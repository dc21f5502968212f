// Loading records from files and texts, writing documents, and the translation table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/files/GameLog.h"
#include "engine/files/Vfs.h"
#include "tests/xml/TestRecords.h"
#include "xml/TranslateTable.h"
#include "xml/XmlFiles.h"

using namespace xmltest;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder and its own log file. The game log and the pack reader are shared
// by the whole process, so whatever a test changes there has to be undone in TearDown.
class XmlFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("corvane_xml_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        log_ = (dir_ / "LogGame.txt").string();
        // Read before the path is changed, since TearDown puts this value back.
        savedLog_ = GetGameLog().Path();
        GetGameLog().SetPath(log_);
    }
    void TearDown() override {
        // The log is pointed away first because its file lies in the folder removed below.
        GetGameLog().SetPath(savedLog_);
        // A test's reader may hold references to that test's locals, so it must not outlive the
        // test.
        SetXmlPackReader(nullptr);
        fs::remove_all(dir_);
    }
    // Binary mode keeps the newlines as written, so the positions expected in error messages hold
    // on any platform. The temporary stream closes at the end of its statement, so the text is on
    // disk before the path is returned.
    std::string File(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Gives an empty string when the log file does not exist, which is how a test sees that
    // nothing was logged.
    std::string Log() {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    std::string log_;
    std::string savedLog_;
};

// Without a root name the first element is taken, past the declaration and the comment. With a
// name the case must match: "cond" does not find Cond, and the record keeps its old value.
TEST_F(XmlFilesTest, LoadsTheNamedRootOrTheFirstElement) {
    std::string path = File("cond.xml", "<?xml version=\"1.0\"?>\n<!-- c -->\n<Cond><object>a</object></Cond>");
    Condition c;
    EXPECT_TRUE(LoadXmlRecord(c, path.c_str(), "Cond"));
    EXPECT_EQ(c.object, "a");
    Condition first;
    EXPECT_TRUE(LoadXmlRecord(first, path.c_str()));
    EXPECT_EQ(first.object, "a");
    Condition wrong{"keep"};
    EXPECT_FALSE(LoadXmlRecord(wrong, path.c_str(), "cond"));
    EXPECT_EQ(wrong.object, "keep");
    EXPECT_NE(Log().find("no root element cond"), std::string::npos) << Log();
}

// The size attribute says 1 but both items must arrive, so the count comes from the elements and
// not from the attribute.
TEST_F(XmlFilesTest, LoadsWholeFileLists) {
    std::string path = File("items.xml", "<Items size='1'><item id='a' count='2'><weight>1.5</weight>"
                                         "<at x='1'/></item><item id='b'/></Items>");
    std::vector<Item> items;
    ASSERT_TRUE(LoadXmlRecord(items, path.c_str(), "Items"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(items[0].weight, 1.5f);
    // The y attribute is absent in the text and comes out as 0.
    EXPECT_EQ(items[0].at, (engVector{1, 0}));
    EXPECT_EQ(items[1].id, "b");
}

TEST_F(XmlFilesTest, ReportsMissingAndMalformedFilesWithNameAndPosition) {
    Condition c{"keep"};
    std::string missing = (dir_ / "nope.xml").string();
    EXPECT_FALSE(LoadXmlRecord(c, missing.c_str()));
    std::string bad = File("bad.xml", "<a>\n  <b>\n</a>");
    EXPECT_FALSE(LoadXmlRecord(c, bad.c_str()));
    EXPECT_EQ(c.object, "keep");
    EXPECT_FALSE(LoadXmlRecord(c, nullptr));

    std::string log = Log();
    EXPECT_NE(log.find("XML file " + missing + " not found"), std::string::npos) << log;
    // Position 3:3 is the a in the closing tag, just after its two opening characters: the
    // mismatch is reported at the name, not at the start of the tag.
    EXPECT_NE(log.find("XML error in " + bad + " at 3:3"), std::string::npos) << log;
}

// A failure is named once a run for each file and each text: the same file read again, or the same
// text parsed again, says nothing more, while another text that fails in the same place (a second
// game's damaged saved state) is named in its turn. The reader hands back the line it names the
// failure with, also when it was written before.
TEST_F(XmlFilesTest, EachFailingFileOrTextIsNamedOnceAndTheLineIsHandedBack) {
    Condition c;
    const std::string bad = File("bad.xml", "<c>\n<object>");
    std::string first, again;
    EXPECT_FALSE(LoadXmlRecord(c, bad.c_str(), "c", &first));
    EXPECT_FALSE(LoadXmlRecord(c, bad.c_str(), "c", &again));
    EXPECT_NE(first.find("XML error in " + bad + " at 2:8"), std::string::npos) << first;
    // The second failure is not logged again, yet the caller still gets the same line.
    EXPECT_EQ(again, first);
    std::string missing;
    EXPECT_FALSE(LoadXmlRecord(c, (dir_ / "nope.xml").string().c_str(), "c", &missing));
    EXPECT_NE(missing.find("nope.xml not found"), std::string::npos) << missing;
    std::string rootless;
    EXPECT_FALSE(LoadXmlRecord(c, File("d.xml", "<d/>").c_str(), "c", &rootless));
    EXPECT_NE(rootless.find("d.xml has no root element c"), std::string::npos) << rootless;

    // Two different saved texts that break at 1:2, each parsed twice.
    for (const char* text : {"<a", "<a", "<b", "<b"}) EXPECT_FALSE(LoadObjectFromXmlString(c, text, "Serialize"));
    const std::string log = Log();
    size_t named = 0;
    for (size_t at = log.find("XML error in Serialize at 1:2"); at != std::string::npos;
         at = log.find("XML error in Serialize at 1:2", at + 1))
        ++named;
    EXPECT_EQ(named, 2u) << log;
    // When the first and the last match are at the same place, the line was not written a second
    // time.
    EXPECT_EQ(log.find("XML error in " + bad), log.rfind("XML error in " + bad)) << log;
}

// A file the game may leave out: missing says nothing, but one that is there and broken, or a
// folder in its place, is still reported with its name.
TEST_F(XmlFilesTest, AnOptionalFileIsQuietOnlyWhenItIsNotThere) {
    Condition c{"keep"};
    const std::string missing = (dir_ / "nope.xml").string();
    EXPECT_FALSE(LoadOptionalXmlRecord(c, missing.c_str(), "c"));
    // Has to be checked before the broken files below are read, as they write to the same log.
    EXPECT_EQ(Log(), "");

    const std::string bad = File("bad.xml", "<c>\n<object>");
    const std::string rootless = File("rootless.xml", "<d/>");
    // A folder exists but has no text to read, so it must not pass for a missing file and stay
    // quiet.
    const std::string folder = (dir_ / "folder.xml").string();
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(LoadOptionalXmlRecord(c, bad.c_str(), "c"));
    EXPECT_FALSE(LoadOptionalXmlRecord(c, rootless.c_str(), "c"));
    EXPECT_FALSE(LoadOptionalXmlRecord(c, folder.c_str(), "c"));
    EXPECT_EQ(c.object, "keep");
    const std::string log = Log();
    EXPECT_NE(log.find("XML error in " + bad), std::string::npos) << log;
    EXPECT_NE(log.find("XML file " + rootless + " has no root element c"), std::string::npos) << log;
    EXPECT_NE(log.find("XML file " + folder + " can't be read"), std::string::npos) << log;

    const std::string good = File("good.xml", "<c><object>read</object></c>");
    EXPECT_TRUE(LoadOptionalXmlRecord(c, good.c_str(), "c"));
    EXPECT_EQ(c.object, "read");
}

TEST(XmlTextPosition, CountsLinesAndColumnsFromOne) {
    const struct {
        std::ptrdiff_t offset;
        int line, column;
    } cases[] = {{0, 1, 1}, {2, 1, 3}, {3, 2, 1}, {5, 3, 1}, {6, 3, 2}, {99, 3, 2}, {-1, 1, 1}};
    for (const auto& c : cases) {
        XmlTextPosition at = XmlOffsetToPosition("ab\nc\nd", c.offset);
        EXPECT_EQ(at.line, c.line) << c.offset;
        EXPECT_EQ(at.column, c.column) << c.offset;
    }
}

TEST_F(XmlFilesTest, FallsBackOnThePackReaderAndPrefersThePlainFile) {
    int packReads = 0;
    SetXmlPackReader([&](const char* path, std::size_t* size) -> std::unique_ptr<char[]> {
        ++packReads;
        std::string text = std::string("<c><object>pack:") + path + "</object></c>";
        // The buffer holds exactly the text with no zero byte after it, so the loader has to go by
        // the size it is given.
        auto data = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), data.get());
        *size = text.size();
        return data;
    });
    Condition c;
    EXPECT_TRUE(LoadXmlRecord(c, "Data/only_in_pack.xml"));
    EXPECT_EQ(c.object, "pack:Data/only_in_pack.xml");
    EXPECT_EQ(packReads, 1);

    std::string disk = File("disk.xml", "<c><object>disk</object></c>");
    EXPECT_TRUE(LoadXmlRecord(c, disk.c_str()));
    EXPECT_EQ(c.object, "disk");
    // Still 1: the file on disk was found first and the pack was not asked.
    EXPECT_EQ(packReads, 1);
}

// Serves one file from memory and counts what it hands out and gets back.
class MemoryVfs final : public IVfs {
public:
    // An unknown name returns null and is not counted, so only buffers really handed out have to
    // come back.
    char* LoadFile(const char* name, int32_t* size) override {
        if (std::string(name) != "Packs/only.xml") return nullptr;
        const std::string text = "<c><object>vfs</object></c>";
        // One byte more than the text, zeroed by the empty parentheses, while the reported size
        // leaves that byte out.
        char* data = new char[text.size() + 1]();
        std::copy(text.begin(), text.end(), data);
        *size = static_cast<int32_t>(text.size());
        ++loaned;
        return data;
    }
    char* LoadFileDirect(char* name, int32_t* size) override { return LoadFile(name, size); }
    // Takes the address of the caller's pointer so that it can be cleared along with the release.
    // The array delete matches the array new in LoadFile.
    void FreeFile(char** buffer) override {
        delete[] *buffer;
        *buffer = nullptr;
        ++returned;
    }
    // The remaining overrides only make the class complete enough to create.
    void Mount() override {}
    char* LoadFromPack(char*, int32_t*, bool) override { return nullptr; }
    bool IsEnabled() override { return true; }
    void SetEnabled(bool) override {}
    bool Reserved8(void*) override { return false; }

    int loaned = 0;
    int returned = 0;
};

TEST_F(XmlFilesTest, ReadsThroughTheVirtualFileSystemAndGivesItsBufferBack) {
    MemoryVfs vfs;
    // The file system is a local of this test and TearDown does not unset it, so the test must do
    // so itself before returning. The checks in between are EXPECTs, which do not leave the
    // function early.
    SetXmlVfs(&vfs);
    Condition c;
    EXPECT_TRUE(LoadXmlRecord(c, "Packs/only.xml"));
    EXPECT_EQ(c.object, "vfs");
    EXPECT_FALSE(LoadXmlRecord(c, "Packs/other.xml"));
    EXPECT_EQ(vfs.loaned, 1);
    // One buffer went out and one came back, although two loads were tried: the second name was
    // not found and lent nothing.
    EXPECT_EQ(vfs.returned, 1);
    SetXmlVfs(nullptr);
    EXPECT_FALSE(LoadXmlRecord(c, "Packs/only.xml"));
}

TEST_F(XmlFilesTest, StateTextRoundTripLeavesTheCallersTextAlone) {
    Game g;
    g.ints = {3, 1, 2};
    g.name = "state";
    // A third has no exact decimal form, so the equality below holds only if enough digits are
    // written to read back the same float.
    g.floats = {1.0f / 3.0f};
    std::string text = SaveObjectToXmlString(g, "save");
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<save>\n\t<actions size=\"0\" />", 0), 0u) << text;

    const std::string copy = text;
    Game back;
    EXPECT_TRUE(LoadObjectFromXmlString(back, text.c_str(), "save"));
    // A parser that works in place would write into the text it is given, so the caller's text is
    // compared with a copy taken before.
    EXPECT_EQ(text, copy);
    EXPECT_EQ(back.ints, g.ints);
    EXPECT_EQ(back.name, "state");
    EXPECT_EQ(back.floats, g.floats);

    std::vector<int> list;
    // A bare list can be the root too, and without a root name the first element is used.
    EXPECT_TRUE(LoadObjectFromXmlString(list, SaveObjectToXmlString(g.ints, "ints").c_str()));
    EXPECT_EQ(list, g.ints);

    EXPECT_EQ(SaveObjectToXmlString(g, ""), "");
    EXPECT_EQ(SaveObjectToXmlString(g, nullptr), "");
    Game untouched;
    EXPECT_FALSE(LoadObjectFromXmlString(untouched, nullptr, "save"));
    // The n element is complete here but its parent is never closed. The record must stay at 5, so
    // nothing may be stored from a text that fails to parse.
    EXPECT_FALSE(LoadObjectFromXmlString(untouched, "<save><n>1</n>", "save"));
    EXPECT_FALSE(LoadObjectFromXmlString(untouched, "<other><n>1</n></other>", "save"));
    EXPECT_EQ(untouched.n, 5);

    // A text with its length is read up to there and no further.
    const std::string longer = "<save><n>7</n></save><save><n>8</n></save>";
    // The first save element is 21 characters long and the next one follows at once without a zero
    // byte, so a reader that ignored the length would run on into it. Cutting at 18 below ends
    // inside the closing tag, which makes the text malformed.
    EXPECT_TRUE(LoadObjectFromXmlString(back, std::string_view(longer).substr(0, 21), "save"));
    EXPECT_EQ(back.n, 7);
    EXPECT_FALSE(LoadObjectFromXmlString(untouched, std::string_view(longer).substr(0, 18), "save"));
    EXPECT_EQ(untouched.n, 5);
}

// An element without content is written in the short closed form, and the text ends with a
// newline.
TEST(XmlSaveText, DeclarationAndOneTabOfIndentPerLevel) {
    pugi::xml_document doc;
    doc.append_child("a").append_child("b");
    EXPECT_EQ(SaveXmlToString(doc), "<?xml version=\"1.0\"?>\n<a>\n\t<b />\n</a>\n");
}

TEST_F(XmlFilesTest, TranslateTableMapsTitlesToWideValues) {
    std::string path = File("Translate.xml",
                            "<Translates>"
                            "<Word><title>hello</title><value>\xD0\x9F\xD1\x80\xD0\xB8</value></Word>"
                            "<Word><title>only_title</title></Word>"
                            "<Word><title>empty</title><value/></Word>"
                            "<Word><title>twice</title><value>1</value></Word>"
                            "<Word><title>twice</title><value>2</value></Word>"
                            "<Other><title>x</title><value>y</value></Other>"
                            "</Translates>");
    TranslateTable table;
    // Asking an empty table is allowed and gives the same empty text as an unknown title.
    EXPECT_EQ(table.Translate("hello"), L"");
    EXPECT_FALSE(table.Load(nullptr));
    EXPECT_FALSE(table.Load(File("wrong.xml", "<Words/>").c_str()));
    // Neither a null path nor a file with another root element may mark the table as loaded.
    EXPECT_FALSE(table.IsLoaded());
    ASSERT_TRUE(table.Load(path.c_str()));
    EXPECT_TRUE(table.IsLoaded());
    EXPECT_EQ(table.Translate("hello"), L"\u041F\u0440\u0438");
    EXPECT_EQ(table.Translate("Hello"), L"");
    // A title without a value, or with an empty one, can't be told from an unknown title by the
    // result.
    EXPECT_EQ(table.Translate("only_title"), L"");
    EXPECT_EQ(table.Translate("empty"), L"");
    // Of two entries with the same title, the later one counts.
    EXPECT_EQ(table.Translate("twice"), L"2");
    EXPECT_EQ(table.Translate("x"), L"");
}

}  // namespace
