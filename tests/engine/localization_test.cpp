/*
 * Loads small XML tables into a Localization and checks what a lookup by token gives: the stored
 * text, one of several picked at random, or the token itself when it is unknown. The fixture gives
 * the table a seeded generator and two message sinks, so tests can predict picks and count
 * messages: duplicates arrive in traces, unknown keys and unreadable files in reports. Later tests
 * go through the virtual file system and write a table out to read it back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/NameReport.h"
#include "engine/files/Vfs.h"
#include "engine/system/Random.h"
#include "engine/text/Localization.h"
#include "engine/text/TextMacros.h"
#include "engine/text/Utf8.h"
#include "engine/util/Checksum.h"

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void Load(const std::string& xml)
    {
        // The name given here is the one the reports quote.
        table.LoadFromMemory(xml.data(), xml.size(), "test.xml");
    }

    // Wraps elements in a root; each pair is (token, texts...).
    static std::string Element(const std::string& token, const std::vector<std::string>& texts)
    {
        // Token and texts go in unescaped, so callers must pass valid XML content. An empty list
        // gives an element without any Text.
        std::string xml = "<Element><Token>" + token + "</Token>";
        for (const auto& text : texts)
            xml += "<Text>" + text + "</Text>";
        return xml + "</Element>";
    }

    void SetUp() override
    {
        // Tests that seed a second generator with 1 as well can foretell each pick, as long as
        // both draw equally often.
        random.Seed(1);
        table.SetRandom(&random);
        table.SetTrace([this](const std::string& m) { traces.push_back(m); });
        table.SetReport([this](const std::string& m) { reports.push_back(m); });
    }

    Localization table;
    RandomGenerator random;
    std::vector<std::string> traces, reports;
};

class OneProfile final : public ITextMacroSource {
public:
    bool GetCurrentProfile(TextMacroProfile& out) const override
    {
        // Of these values the tests see the name, through __PROFILE_NAME__, and 70, through
        // __MUS__.
        out = {L"Anna", 70, 55, 40, 100};
        return true;
    }
    bool HasSound(const std::string&) const override { return false; }
};

}  // namespace

TEST_F(LocalizationTest, LooksUpTokensAndAnswersUnknownTokensThemselves)
{
    Load("<?xml version=\"1.0\"?><Localization size=\"256\">" +
         Element("GameTitle", {"Caf\xC3\xA9 Mystery"}) + Element("Play", {"Play"}) + "</Localization>");
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.GetText("GameTitle"), L"Caf\u00E9 Mystery");
    EXPECT_EQ(table.GetText("Play"), L"Play");
    EXPECT_EQ(table.GetText("play"), L"play");  // tokens are case-sensitive
    // An unknown token is decoded from UTF-8 too, not widened byte by byte.
    EXPECT_EQ(table.GetText("Missing \xC3\xA9"), L"Missing \u00E9");
    EXPECT_EQ(table.GetText(nullptr), L"");
}

// A key written as a token that the table lacks is shown raw to the player: it is reported with the
// file that names it. A plain word or phrase is shown as it is on purpose, and a table that could not
// be read has said so already: neither is reported.
TEST_F(LocalizationTest, AnUnknownTokenIsReportedWithTheFileThatNamesItAndAPlainTextIsNot)
{
    Load("<Localization>" + Element("garden_coin_name", {"Coin"}) + "</Localization>");
    {
        // Lookups in this block are reported under this file name.
        const NamingFile namedIn("data/Maps/garden/Objects/coin.xml");
        EXPECT_EQ(table.GetText("garden_coni_name"), L"garden_coni_name");
        // None of these may be reported, although some contain underscores; the single report
        // expected below is for garden_coni_name.
        for (const char* plain : {"Start", "Relax Mode", "OK", "__PROFILE_NAME__", "#FF503020*Dear Player,*", "_x"})
            EXPECT_EQ(table.GetText(plain), ToWide(plain));
        EXPECT_EQ(table.GetText("garden_coin_name"), L"Coin");
    }
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "Localisation token \"garden_coni_name\" named in data/Maps/garden/Objects/coin.xml is "
                           "unknown: test.xml does not hold it; the token itself is shown"}));
    reports.clear();
    // The broken file makes a report of its own. It is cleared next, so that only the lookup could
    // add one.
    Load("<Localization");
    reports.clear();
    EXPECT_EQ(table.GetText("garden_coni_name"), L"garden_coni_name");
    EXPECT_TRUE(reports.empty());
}

TEST_F(LocalizationTest, SkipsIncompleteElementsAndEmptyLaterTexts)
{
    Load("<Any>" +
         Element("NoText", {}) + Element("EmptyFirst", {"", "second"}) + Element("", {"no token"}) +
         "<Element><Text>text before</Text><Token>Late</Token></Element>"
         "<Element><Token>Mixed</Token><Text>one</Text><Text></Text><Other>x</Other><Text>three</Text><Text/></Element>"
         "<Other><Token>Outside</Token><Text>x</Text></Other>"
         "</Any>");
    // Skipped tokens are unknown: each answers itself.
    for (const char* token : {"NoText", "EmptyFirst", "Outside"})
        EXPECT_EQ(table.GetText(token), std::wstring(token, token + std::strlen(token))) << token;
    // Only Late and Mixed are stored. An element is dropped for an empty token, for having no text
    // or for an empty first text, even if a second text follows, and children not named Element
    // are passed over.
    EXPECT_EQ(table.GetText("Late"), L"text before");  // order of Token and Text does not matter
    EXPECT_EQ(table.Size(), 2u);

    // "Mixed" keeps the first and third texts; the picks follow the generator exactly.
    RandomGenerator expected;
    // The lookups above must not have drawn a number, or the two sequences would be out of step
    // from the first pick.
    expected.Seed(1);
    for (int i = 0; i < 20; ++i) {
        const std::wstring pick = expected.Int(0, 1) == 0 ? L"one" : L"three";
        EXPECT_EQ(table.GetText("Mixed"), pick);
    }
}

TEST_F(LocalizationTest, SeveralTextsArePickedAtRandomAndOneTextDrawsNothing)
{
    Load("<L>" + Element("Hello", {"a", "b", "c"}) + Element("Single", {"only"}) + "</L>");
    RandomGenerator expected;
    expected.Seed(1);
    for (int i = 0; i < 30; ++i) {
        // Looked up before each Hello: a single draw here would shift the picks that follow.
        EXPECT_EQ(table.GetText("Single"), L"only");  // does not advance the generator
        const wchar_t* texts[] = {L"a", L"b", L"c"};
        // Both bounds of Int are included, so 0 to 2 covers the three texts.
        EXPECT_EQ(table.GetText("Hello"), texts[expected.Int(0, 2)]);
    }
}

TEST_F(LocalizationTest, LaterDuplicateWinsAndIsTraced)
{
    // The later element replaces the whole list, not one text of it: "old" and "older" are both
    // gone.
    Load("<L>" + Element("Dup", {"old", "older"}) + Element("Dup", {"new"}) + "</L>");
    EXPECT_EQ(table.GetText("Dup"), L"new");
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "Localization warning! Duplicate token: Dup");
}

// Two tokens with the same checksum once answered each other's texts.
TEST_F(LocalizationTest, TokensSharingAKeyKeepTheirOwnTexts)
{
    // The test means something only if the two tokens really collide, so it stops here if they do
    // not.
    ASSERT_EQ(ChecksumOf("Token9864"), ChecksumOf("Token1814200"));
    Load("<L>" + Element("Token9864", {"first"}) + Element("Token1814200", {"second"}) + "</L>");
    // A shared checksum is not a duplicate token, so nothing is traced and both entries stay.
    EXPECT_TRUE(traces.empty());
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.GetText("Token9864"), L"first");
    EXPECT_EQ(table.GetText("Token1814200"), L"second");

    // Loading replaces the former table. With one of the pair left, a lookup that compared
    // checksums alone would answer "first" here.
    Load("<L>" + Element("Token9864", {"first"}) + "</L>");
    EXPECT_EQ(table.GetText("Token1814200"), L"Token1814200");  // not the other token's text
}

TEST_F(LocalizationTest, ExpandsMacrosOnlyInFoundTexts)
{
    OneProfile profile;
    // The source is shared by all tables and points to a local object, so it is reset before the
    // test ends.
    SetTextMacroSource(&profile);
    Load("<L>" + Element("Greeting", {"Hello __PROFILE_NAME__ (__MUS__)"}) + "</L>");
    EXPECT_EQ(table.GetText("Greeting"), L"Hello Anna (70)");
    EXPECT_EQ(table.GetText("__MUS__"), L"__MUS__");
    SetTextMacroSource(nullptr);
    // The same loaded table now shows the macros raw, so they are expanded at lookup, not at
    // loading.
    EXPECT_EQ(table.GetText("Greeting"), L"Hello __PROFILE_NAME__ (__MUS__)");
}

TEST_F(LocalizationTest, BadFilesLeaveTheTableEmptyAndAreReportedByName)
{
    struct Case { std::string xml; std::string expectedInReport; };
    // The last case passes its length because the zero byte would otherwise end the string early.
    const std::vector<Case> cases = {
        {"<L><Element><Token>A</Token><Text>x</Text></Element>", "offset"},  // unclosed
        {"", "test.xml"},
        {"<!-- only a comment -->", "test.xml"},
        {std::string("\xFF\xFE\x00\x01", 4), "test.xml"},
    };
    for (const auto& c : cases) {
        // A good table is loaded first, so that an empty one afterwards is the work of the bad
        // file, and earlier reports are cleared to leave just its own.
        Load("<L>" + Element("A", {"x"}) + "</L>");
        ASSERT_EQ(table.Size(), 1u);
        reports.clear();
        Load(c.xml);
        EXPECT_EQ(table.Size(), 0u);
        EXPECT_EQ(table.GetText("A"), L"A");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(c.expectedInReport), std::string::npos) << reports[0];
    }
}

TEST_F(LocalizationTest, LoadsThroughTheVirtualFileSystem)
{
    // The process id keeps test runs at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("corvane_loc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Data" / "Scripts" / "System");
    std::ofstream(dir / "Data" / "Scripts" / "System" / "Localization.xml")
        << "<Localization>" << Element("GameTitle", {"Title"}) << "</Localization>";
    // Game files are named relative to the game folder.
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back before the folder is
    // removed.
    std::filesystem::current_path(dir);
    const char* path = Localization::kFileName;

    CVfs vfs;
    vfs.SetLog([this](const std::string& m) { reports.push_back(m); });
    table.Load(path, &vfs);
    EXPECT_EQ(table.GetText("GameTitle"), L"Title");

    table.Load(nullptr, &vfs);  // empties the table, reads nothing
    EXPECT_EQ(table.Size(), 0u);
    // Without a file system the table is emptied as well, and neither of these two calls reports
    // anything.
    table.Load(path, nullptr);
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_TRUE(reports.empty());

    table.Load("Data/Missing.xml", &vfs);
    ASSERT_FALSE(reports.empty());
    // The reports were empty just before, so this one comes from the missing file.
    EXPECT_NE(reports.back().find("Data/Missing.xml"), std::string::npos);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

TEST_F(LocalizationTest, SaveWritesTheExportTableAndReadsBack)
{
    const auto dir = std::filesystem::temp_directory_path() / ("corvane_locsave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Given as B then A, the entries are written A first, and the one with an empty token is left
    // out.
    table.exportTable = {{"B", L"Caf\u00E9 & <more>"}, {"A", L"first"}, {"", L"skipped"}};
    ASSERT_TRUE(table.Save(dir.string()));

    std::ifstream file(dir / "Localization.xml");
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(),
              "<?xml version=\"1.0\" ?>\n<Localization size=\"256\">\n"
              "\t<Element>\n\t\t<Token>A</Token>\n\t\t<Text>first</Text>\n\t</Element>\n"
              "\t<Element>\n\t\t<Token>B</Token>\n\t\t<Text>Caf\xC3\xA9 &amp; &lt;more&gt;</Text>\n\t</Element>\n"
              "</Localization>\n");

    // Reading back undoes the escapes: &amp; becomes & again and &lt;more&gt; becomes <more>.
    Load(content.str());
    EXPECT_EQ(table.GetText("B"), L"Caf\u00E9 & <more>");

    // Save does not create missing folders; it returns false.
    EXPECT_FALSE(table.Save((dir / "no" / "such" / "folder").string()));
    std::filesystem::remove_all(dir);
}
