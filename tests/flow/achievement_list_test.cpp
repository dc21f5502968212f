// The achievement list: its file (fields, override, refusals), the counts kept from the award
// table, the lookups by exact name, and the tracker's listeners dropped at the program's stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/EventManager.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "flow/AchievementList.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/FakeProfiles.h"

namespace {

// Follows an AchievementList from loading to release: LoadFile and Load fill the entries from XML,
// Increment and AwardAll work with the current profile's award table, and the Find methods search
// by name. The file tests write small lists and read the game log back to see what was reported.
// The others fill Entries() by hand and need no list file. The last test leaves the list aside and
// checks DropAchievementListeners on the shared event hub.
struct AchievementListFileTest : ResFixture {
    // The Resources element is written even for an empty argument, so a list that lacks the
    // element has to be written by hand.
    void WriteList(const std::string& path, const std::string& body, const std::string& resources = "ach.res") {
        Write(path, "<Achievements><Resources>" + resources + "</Resources>" + body + "</Achievements>");
    }
    std::vector<std::string> GameLogLines() {
        std::vector<std::string> lines;
        // A log that does not exist gives no lines, the same as an empty one.
        std::ifstream in(gameLogPath);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    AchievementList list;
};

TEST_F(AchievementListFileTest, EveryFieldIsReadAndNothingElse) {
    WritePng("pic.png", 8, 8);
    Write("ach.res", "Texture tex_pic\n{\n  filename = \"pic.png\"\n}\n\nSprite spt_star\n{\n  texture = tex_pic\n"
                     "  rect = 0, 0, 8, 8\n}\n");
    // The first entry fills the fields, with three traps: an undeclared icon sprite, an offset
    // without y, and a count that must be ignored. The second has only empty elements, and the
    // third element is not an achievement at all.
    WriteList("list.xml",
              "<achievement><name>star</name><sprite>spt_star</sprite><sprite_icon>spt_missing</sprite_icon>"
              "<panel_show_delay>2.5</panel_show_delay><group>3</group><degree>2</degree><hide_ctrl>lid</hide_ctrl>"
              "<desc>DescToken</desc><desc_name>TitleToken</desc_name><position><x>10.5</x><y>20</y></position>"
              "<position_offset><x>4</x></position_offset><icon_offset><x>-3</x><y>7</y></icon_offset>"
              "<text_parts>Parts</text_parts><delta_h>6</delta_h><show_in_scene_type>3</show_in_scene_type>"
              "<desc_text_unlocked_font>fnt_b</desc_text_unlocked_font><count>9</count></achievement>"
              "<achievement><group></group><degree/><panel_show_delay></panel_show_delay></achievement>"
              "<other><name>ignored</name></other>");
    ASSERT_TRUE(list.LoadFile("list.xml"));
    // Two, because the "other" element is passed over while the nameless achievement is kept.
    ASSERT_EQ(list.Entries().size(), 2u);
    const AchievementEntry& star = list.Entries()[0];
    EXPECT_EQ(star.name, "star");
    EXPECT_NE(star.sprite, nullptr);
    EXPECT_EQ(star.sprite, list.Resources()->GetSprite("spt_star")) << "from the list's own resources";
    EXPECT_EQ(star.sprite_icon, nullptr) << "undeclared";
    EXPECT_FLOAT_EQ(star.panel_show_delay, 2) << "whole seconds: 2.5 reads as 2";
    EXPECT_EQ(star.group, 3);
    EXPECT_EQ(star.degree, 2);
    EXPECT_EQ(star.hide_ctrl, "lid");
    EXPECT_EQ(star.desc, L"DescToken") << "a token without a text answers itself";
    EXPECT_EQ(star.desc_name, L"TitleToken");
    EXPECT_FLOAT_EQ(star.position.x, 10.5f);
    EXPECT_FLOAT_EQ(star.position.y, 20);
    EXPECT_FLOAT_EQ(star.position_offset.x, 0) << "a point needs both x and y";
    EXPECT_FLOAT_EQ(star.icon_offset.x, -3);
    EXPECT_FLOAT_EQ(star.icon_offset.y, 7);
    // Follows from the text_parts given above; the second entry has none and is not repeatable.
    EXPECT_TRUE(star.IsRepeatable());
    EXPECT_EQ(star.delta_h, 6);
    EXPECT_EQ(star.show_in_scene_type, 3);
    EXPECT_EQ(star.desc_text_unlocked_font, "fnt_b");
    EXPECT_EQ(star.count, 0) << "never read from the file";

    const AchievementEntry& plain = list.Entries()[1];
    EXPECT_EQ(plain.name, "") << "kept, but never awarded";
    // The default of -1 differs from 0, so an empty text read as the number 0 would show here.
    EXPECT_EQ(plain.group, -1) << "empty texts keep the defaults";
    EXPECT_EQ(plain.degree, 0);
    EXPECT_FLOAT_EQ(plain.panel_show_delay, 0);
    EXPECT_FALSE(plain.IsRepeatable());
}

TEST_F(AchievementListFileTest, ARefusedFileLeavesNoEntriesAndSaysWhy) {
    WriteList("good.xml", "<achievement><name>a</name></achievement>");
    const struct {
        const char* text;
        bool logged;
    } cases[] = {{nullptr, false},  // missing: the game has no achievements
                 {"<Achievements><achievement><name>a</name></achievement></Achievements>", true},
                 {"<List><Resources>ach.res</Resources></List>", true},
                 {"<Achievements><Resources>ach.res", true}};
    // The four cases are no file, no Resources element, a wrong root element, and XML that breaks
    // off inside an element.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "missing");
        // Gives the list an entry that the refused load must remove; on a list already empty, the
        // check below would prove nothing.
        ASSERT_TRUE(list.LoadFile("good.xml"));
        ASSERT_EQ(list.Entries().size(), 1u);
        // Clears away a file from an earlier round; removing one that is not there is no error.
        std::filesystem::remove(root / "bad.xml");
        if (c.text) Write("bad.xml", c.text);
        // Emptied after the good load, so the lines counted below come from the refused one alone.
        std::ofstream(gameLogPath, std::ios::trunc);
        EXPECT_FALSE(list.LoadFile("bad.xml"));
        EXPECT_TRUE(list.Entries().empty());
        const std::vector<std::string> lines = GameLogLines();
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
        // EXPECT lets the test run on after a wrong count, so the check for lines keeps lines[0]
        // from reading an empty vector.
        if (c.logged && !lines.empty()) EXPECT_NE(lines[0].find("bad.xml"), std::string::npos) << lines[0];
    }
}

// The element is there but its text is empty, and the file is accepted, unlike a list without the
// element, which is refused above.
TEST_F(AchievementListFileTest, AnEmptyResourceScriptGivesEntriesWithoutPicturesAndOneLine) {
    WriteList("list.xml", "<achievement><name>a</name><sprite>spt_star</sprite></achievement>", "");
    std::ofstream(gameLogPath, std::ios::trunc);
    ASSERT_TRUE(list.LoadFile("list.xml"));
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].sprite, nullptr);
    EXPECT_EQ(list.Resources(), nullptr);
    EXPECT_EQ(GameLogLines().size(), 1u);
}

TEST_F(AchievementListFileTest, TheLooseOverrideHidesThePackedList) {
    WriteList("Data/Scripts/Game/Achievements/main.xml", "<achievement><name>packed</name></achievement>");
    list.Load();
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].name, "packed");
    // Taken after the first load, so the comparison at the end sees the second load alone.
    const unsigned before = list.Generation();
    // The packed list stays in place, so the next Load finds both files. One entry afterwards
    // shows that the loose list replaces the packed one and is not merged with it.
    WriteList("data/scripts/extra/achievements.xml", "<achievement><name>loose</name></achievement>");
    list.Load();
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].name, "loose");
    EXPECT_NE(list.Generation(), before) << "holders of entries learn of the reload";
}

// Counts follow the profile's award table; a repeatable entry counts up each time, another once.
TEST(AchievementListCounts, IncrementAnswersWhetherTheAwardIsNew) {
    AchievementList list;
    list.Entries() = {{"", nullptr}, {"once"}, {"again"}};
    // A text here is what makes the third entry repeatable.
    list.Entries()[2].text_parts = L"%d";
    FakeProfileQueries profiles;
    EXPECT_FALSE(list.Increment("once")) << "no profile";
    EXPECT_EQ(list.FindByName("once")->count, 1) << "the count rises all the same";

    FakeSaveLocationOwner player;
    profiles.current = &player;
    auto& table = player.mainRecord.m_mapAchievements;
    // The entry's own count is 1 at this point, so the two differ and the refresh from the table
    // can be seen.
    table["once"] = 5;
    EXPECT_FALSE(list.Increment("")) << "a nameless entry is never awarded";
    EXPECT_FALSE(list.Increment("none"));
    EXPECT_FALSE(list.Increment("once")) << "already in the table";
    // The entry goes from 1 to the table's 5 and then up to 6. The table itself keeps 5, as
    // Increment only counts in the entry.
    EXPECT_EQ(list.FindByName("once")->count, 6) << "refreshed from the table first";
    EXPECT_TRUE(list.Increment("again"));
    // Written by hand, because Increment left the table without this name.
    table["again"] = 1;
    EXPECT_TRUE(list.Increment("again")) << "repeatable";
    // The second Increment had raised the entry to 2, so the answer 1 can only come from the
    // table.
    EXPECT_EQ(list.FindEntry("again")->count, 1) << "FindEntry reads the table";
    EXPECT_EQ(list.FindByName("once")->count, 5) << "for every entry";

    table.clear();
    // A name missing from the table keeps the entry's count, so clearing it resets nothing: "once"
    // goes from 5 to 6 and "again" from 1 to 2. AwardAll, unlike Increment, writes the results to
    // the table.
    list.AwardAll();
    EXPECT_EQ(table, (std::map<std::string, int>{{"again", 2}, {"once", 6}})) << "no nameless entry";
    list.AwardAll();
    EXPECT_EQ(table.at("once"), 6) << "the second round adds only the repeatable one";
    EXPECT_EQ(table.at("again"), 3);

    list.Release();
    EXPECT_TRUE(list.Entries().empty());
}

}  // namespace

TEST(AchievementList, LookupsMatchWholeNamesOnlyAndMissingNamesAreLoggedOnce) {
    const std::string log = (std::filesystem::path(::testing::TempDir()) / "achievements_log.txt").string();
    // A log left by an earlier run would spoil the line counts at the end.
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    AchievementList list;
    EXPECT_EQ(list.FindByName("a"), nullptr);
    // "first_find" stands before "first", so a search by prefix would stop at the wrong entry.
    // "first" is there twice with counts 7 and 9, and the earlier one must win.
    list.Entries() = {{"first_find"}, {"first"}, {"first"}, {"master"}};
    list.Entries()[1].count = 7;
    list.Entries()[2].count = 9;
    list.Entries()[3].count = 3;
    const struct {
        const char* name;
        int id;
        bool found;
    } cases[] = {{"first", 7, true}, {"first_find", 0, true}, {"firs", 0, false}, {"first_", 0, false},
                 {"Master", 0, false}, {"", 0, false}, {"master", 3, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.FindByName(c.name) != nullptr, c.found) << c.name;
        // The id is the entry's count, and a missing name gives 0. The count of "first_find" is 0
        // as well, so only FindByName tells those two apart.
        EXPECT_EQ(list.FindIdByName(c.name), c.id) << c.name;
    }
    list.FindIdByName("firs");
    // The log is shared by the whole program, so it is pointed away from this file before the file
    // is read and before later tests run.
    GetGameLog().SetPath({});
    std::ifstream in(log);
    int lines = 0, firs = 0;
    // The space after the name matters: "first_" also contains "firs", but not "firs " with the
    // space.
    for (std::string line; std::getline(in, line); ++lines) firs += line.find("firs ") != std::string::npos;
    EXPECT_EQ(firs, 1) << "asked twice, logged once";
    // The four are "firs", "first_", "Master" and the empty name. That leaves no line for the
    // FindByName("a") on the empty list.
    EXPECT_EQ(lines, 4) << "one line per missing name";
}

namespace {
struct AchievementTrackerStub {
    std::vector<int> heard;
    static void OnEvent(EventSender, uintptr_t data) { reinterpret_cast<AchievementTrackerStub*>(data)->heard.push_back(1); }
};
struct DroppingListener {
    AchievementTrackerStub* tracker = nullptr;
    // Runs in the middle of a delivery, so the hub's listeners change while it is going through
    // them.
    static void OnEvent(EventSender, uintptr_t data) { DropAchievementListeners(reinterpret_cast<DroppingListener*>(data)->tracker); }
};
}  // namespace

// Every registration of the tracker goes at once, whatever its type, id and sender, also while a
// message is being delivered; other listeners keep theirs.
TEST(AchievementList, DroppingTheTrackersListenersTakesEffectWithinTheFrame) {
    CEventManager& hub = GetEventManager();
    AchievementTrackerStub tracker, other;
    DroppingListener dropper{&tracker};
    // The address is the listener's identity in the hub, and the callbacks cast it back to the
    // object.
    const auto data = [](auto* p) { return reinterpret_cast<uintptr_t>(p); };
    // Registered first, as the check after the message relies on this listener being called before
    // the tracker's.
    hub.AddListener(1, 14, kAnySender, data(&dropper), &DroppingListener::OnEvent);
    hub.AddListener(1, 14, kAnySender, data(&tracker), &AchievementTrackerStub::OnEvent);
    hub.AddListener(1, 14, kAnySender, data(&other), &AchievementTrackerStub::OnEvent);
    // Differs from the others in type, id and sender, so it goes only if the drop looks at the
    // listener's address alone.
    hub.AddListener(3, 7, 42, data(&tracker), &AchievementTrackerStub::OnEvent);
    hub.SendMessage(1, 14, 5);
    EXPECT_TRUE(tracker.heard.empty()) << "dropped by an earlier listener of the same message";
    EXPECT_EQ(other.heard.size(), 1u);
    hub.SendMessage(3, 7, 42);
    EXPECT_TRUE(tracker.heard.empty());
    // Shows that the registration itself is gone, not merely that it stayed silent.
    EXPECT_FALSE(hub.HasListener(3, 7, 42));
    // The hub outlives these local objects, so their addresses must not stay in it.
    hub.RemoveListenersOf(data(&dropper));
    hub.RemoveListenersOf(data(&other));
}
