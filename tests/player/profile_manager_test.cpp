// The profile manager: start-up over the folder tree, the current profile, names that become
// folders, moves to a new name with the twin, removal and lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "ProfileFixture.h"
#include "engine/text/Utf8.h"
#include "player/ProfileFile.h"
#include "player/SaveGameFile.h"

namespace {

using ProfileManagerTest = ProfileFixture;

// Twins are listed as well. The names come in the map's order, so the expected lists must be
// written in name order.
std::vector<std::wstring> Names(const ProfileManager& m) {
    std::vector<std::wstring> names;
    for (const auto& [name, profile] : m.m_mapProfiles) names.push_back(name);
    return names;
}

// Each case arranges the folder tree, restarts the manager and then compares everything start-up
// decides: the profiles, the current one, "options.cfg", the two default-profile switches, the
// damaged profiles and both logs.
TEST_F(ProfileManagerTest, StartUpCases) {
    struct Case {
        const char* what;
        std::function<void(ProfileManagerTest&)> arrange;
        std::vector<std::wstring> profiles;  // afterwards
        std::wstring current;
        std::wstring optionsName;  // "-" when "options.cfg" must not exist
        bool drop, replace;
        // The name of each damaged profile with its status number. A twin moved along with its
        // main profile gets no entry of its own.
        std::map<std::wstring, int> damaged;
        std::vector<std::string> prof;  // "PROF:n" lines
        std::vector<std::string> logged;  // the game log's lines, each by its start
    };
    // Only the start of a log line is compared, so the varying end of the moved folder's name can
    // be left out.
    const std::string moved = " moved to {base}/Damaged/";
    // These lines are expected when a default profile is made, and those below when at least one
    // profile is loaded from disk.
    const std::vector<std::string> made = {"PROF:1", "PROF:4", "PROF:5", "PROF:6"};
    const std::vector<std::string> loaded = {"PROF:7", "PROF:8", "PROF:9", "PROF:10", "PROF:11"};
    const std::vector<Case> cases = {
        // A first start's missing files are expected and say nothing.
        {"first start", [](auto&) {}, {L"Player"}, L"Player", L"Player", true, false, {}, made, {}},
        {"first start of an advertiser build",
         [](auto&) { GameParams().advertiser_type = 1; }, {}, L"", L"-", true, false, {},
         {"PROF:1", "PROF:2", "PROF:6"}, {}},
        {"an options file but no profile",
         [](auto& t) { t.Write(t.Profiles() / "options.cfg", WriteOptionsFileBytes(L"Gone")); },
         {L"Player"}, L"Player", L"Player", false, true, {}, made, {}},
        // The old options file is longer than the new one: replaced without a word.
        {"options.cfg naming a deleted profile: the first name, a twin too",
         [](auto& t) {
             // Carl is not on disk, so the first name in order becomes current. "Anna.extra"
             // stands before "Bob", and being a twin doesn't rule it out.
             t.MakeOnDisk({L"Bob", L"Anna.extra"});
             t.Write(t.Profiles() / "options.cfg", WriteOptionsFileBytes(L"Carl, whose name was long"));
         },
         {L"Anna.extra", L"Bob"}, L"Anna.extra", L"Anna.extra", false, false, {}, loaded, {}},
        {"options.cfg naming a profile",
         [](auto& t) {
             // Bob is chosen because the options file names him, although Anna comes first in
             // order.
             t.MakeOnDisk({L"Anna", L"Bob"});
             t.Write(t.Profiles() / "options.cfg", WriteOptionsFileBytes(L"Bob"));
         },
         {L"Anna", L"Bob"}, L"Bob", L"Bob", false, false, {}, loaded, {}},
        {"another version moves the profile and its twin aside",
         [](auto& t) {
             // Byte 7 is the last character of the version text, after its four length bytes, so
             // "14.4" becomes "14.3". The checksum is made right again so that the version alone
             // is at fault.
             t.MakeOnDisk({L"Anna", L"Anna.extra", L"Bob"});
             std::string bytes = t.Read(t.Prf("Anna"));
             bytes[7] = '3';
             t.FixChecksum(bytes);
             t.Write(t.Prf("Anna"), bytes);
         },
         {L"Bob"}, L"Bob", L"Bob", false, false, {{L"Anna", 2}}, loaded,
         {"Profile file {base}/Profiles/Anna/Anna.prf: another version",
          "Profile folder {base}/Profiles/Anna:" + moved + "Anna-",
          "Profile folder {base}/Profiles/Anna.extra:" + moved + "Anna.extra-"}},
        {"a damaged twin goes alone",
         [](auto& t) {
             // One changed bit with the checksum left as it was gives status 3. Damage runs only
             // from main profile to twin: Anna stays.
             t.MakeOnDisk({L"Anna", L"Anna.extra"});
             std::string bytes = t.Read(t.Prf("Anna.extra"));
             bytes.back() ^= 1;
             t.Write(t.Prf("Anna.extra"), bytes);
         },
         {L"Anna"}, L"Anna", L"Anna", false, false, {{L"Anna.extra", 3}}, loaded,
         {"Profile file {base}/Profiles/Anna.extra/Anna.extra.prf: checksum mismatch",
          "Profile folder {base}/Profiles/Anna.extra:" + moved + "Anna.extra-"}},
        // A file far larger than any profile file is not taken in at all: status 5.
        {"a profile file of 2 MB",
         [](auto& t) {
             // The bytes at the front are still a whole profile file; it is the size that has the
             // file refused.
             t.MakeOnDisk({L"Anna", L"Bob"});
             t.Write(t.Prf("Bob"), t.Read(t.Prf("Bob")) + std::string(2u << 20, '\0'));
         },
         {L"Anna"}, L"Anna", L"Anna", false, false, {{L"Bob", 5}}, loaded,
         {"Profile file {base}/Profiles/Bob/Bob.prf: larger than a profile file can be; not read",
          "Profile folder {base}/Profiles/Bob:" + moved + "Bob-"}},
        {"a damaged saved game",
         [](auto& t) {
             // Bob's profile file is intact, yet one wrong bit in his saved game sends his whole
             // folder aside.
             t.MakeOnDisk({L"Anna", L"Bob"});
             std::string bytes = t.Read(t.Save("Bob"));
             bytes.back() ^= 1;
             t.Write(t.Save("Bob"), bytes);
         },
         {L"Anna"}, L"Anna", L"Anna", false, false, {{L"Bob", 5}}, loaded,
         {"Saved game {base}/Profiles/Bob/Bob.save: checksum mismatch",
          "Profile folder {base}/Profiles/Bob:" + moved + "Bob-"}},
        {"a saved game whose active player is 2",
         [](auto& t) {
             // The file is written by the normal writer, so its form is right and only the value 2
             // is out of range. That gives status 1 rather than the 5 of a damaged file.
             t.MakeOnDisk({L"Anna", L"Bob"});
             TSaveLocation record;
             record.m_nActivePart = 2;
             t.Write(t.Save("Bob"), WriteSavedGameBytes(record));
         },
         {L"Anna"}, L"Anna", L"Anna", false, false, {{L"Bob", 1}}, loaded,
         {"Saved game {base}/Profiles/Bob/Bob.save: the active player 2 is neither 0 nor 1",
          "Profile folder {base}/Profiles/Bob:" + moved + "Bob-"}},
        {"only {folder}.prf counts: a backup beside it and a folder holding only a backup",
         [](auto& t) {
             // Zed's file now exists only as a backup in Anna's folder, and "x" holds nothing but
             // a backup, so neither may appear as a profile.
             t.MakeOnDisk({L"Anna", L"Zed"});
             fs::copy_file(t.Prf("Zed"), t.Folder("Anna") / "Anna.prf.bak");
             fs::create_directories(t.Folder("x"));
             fs::copy_file(t.Prf("Anna"), t.Folder("x") / "x.prf.bak");
             fs::remove_all(t.Folder("Zed"));
         },
         {L"Anna"}, L"Anna", L"Anna", false, false, {}, loaded, {}},
        // A profile is kept under the name its file gives, wherever the file stands.
        {"a file whose name is not its folder's",
         [](auto& t) {
             // The rename leaves the folder "Robert" without a profile file, so the profile can
             // come only from the folder "Bob".
             t.MakeOnDisk({L"Robert"});
             fs::create_directories(t.Folder("Bob"));
             fs::rename(t.Prf("Robert"), t.Prf("Bob"));
         },
         {L"Robert"}, L"Robert", L"Robert", false, false, {}, loaded, {}},
        {"a copy in another folder leaves the profile of its own folder",
         [](auto& t) {
             // Both files name Anna. The one whose folder has that name wins; the other is logged
             // but stays where it is and doesn't count as damaged.
             t.MakeOnDisk({L"Anna"});
             fs::create_directories(t.Folder("Bob"));
             fs::copy_file(t.Prf("Anna"), t.Prf("Bob"));
         },
         {L"Anna"}, L"Anna", L"Anna", false, false, {}, loaded,
         {"Profile file {base}/Profiles/Bob/Bob.prf: profile Anna is kept from its own folder"}},
        {"a file naming a name that leaves the profiles folder",
         [](auto& t) {
             // The file is whole, but as a folder its name would lead out of the profiles folder.
             // The damaged entry therefore uses the folder's name, Bob, and not the name in the
             // file.
             t.MakeOnDisk({L"Anna"});
             ProfileFileContent content;
             content.name = L"../Anna";
             content.rank = "Recruit";
             fs::create_directories(t.Folder("Bob"));
             t.Write(t.Prf("Bob"), WriteProfileFileBytes(content));
         },
         {L"Anna"}, L"Anna", L"Anna", false, false, {{L"Bob", 1}}, loaded,
         {"Profile file {base}/Profiles/Bob/Bob.prf: the name it holds cannot be a folder name",
          "Profile folder {base}/Profiles/Bob:" + moved + "Bob-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty tree and fresh switches, as the cases change shared parameters
        // and files.
        TearDown();
        SetUp();
        c.arrange(*this);
        Restart();
        EXPECT_EQ(Names(M()), c.profiles);
        Profile* current = M().GetCurrentProfile();
        EXPECT_EQ(current ? current->m_wsName : L"", c.current);
        std::wstring written;
        if (c.optionsName == L"-") {
            EXPECT_FALSE(fs::exists(Profiles() / "options.cfg"));
        } else {
            // An unreadable file ends the whole test here, since the name in "written" would mean
            // nothing.
            ASSERT_TRUE(ReadOptionsFileBytes(Read(Profiles() / "options.cfg"), written));
            EXPECT_EQ(written, c.optionsName);
        }
        EXPECT_EQ(DropDefaultProfileOnCreate, c.drop);
        EXPECT_EQ(ReplaceDefaultProfileOnCreate, c.replace);
        EXPECT_EQ(M().m_mapDamagedProfiles, c.damaged);
        EXPECT_EQ(log, c.prof);
        // A damaged profile's folder must be gone from its old place, whatever the reason it was
        // refused.
        for (const auto& [name, status] : c.damaged) EXPECT_FALSE(fs::exists(Folder(ToNarrowName(name))));
        const std::vector<std::string> lines = GameLogLines();
        EXPECT_EQ(lines.size(), c.logged.size()) << ::testing::PrintToString(lines);
        // The count check above doesn't stop the test, so the loop keeps within the shorter list.
        for (size_t i = 0; i < std::min(lines.size(), c.logged.size()); ++i)
            EXPECT_EQ(lines[i].substr(0, c.logged[i].size()), c.logged[i]);
    }
}

TEST_F(ProfileManagerTest, DamagedFoldersAreMovedAsideNotDeleted) {
    MakeOnDisk({L"Anna", L"Anna.extra"});
    // Too short to be a profile file. Only Anna's file is spoiled, but her twin must go aside with
    // her.
    Write(Prf("Anna"), "broken");
    Restart();
    std::vector<std::string> aside = DamagedFolders();
    ASSERT_EQ(aside.size(), 2u);
    // A hyphen sorts before a full stop, so Anna's folder is listed before her twin's.
    EXPECT_EQ(aside[0].rfind("Anna-", 0), 0u);
    EXPECT_EQ(aside[1].rfind("Anna.extra-", 0), 0u);
    // The broken bytes are kept as they were found, and the twin's undamaged saved game is kept
    // too.
    EXPECT_EQ(Read(Base() / "Damaged" / aside[0] / "Anna.prf"), "broken");
    EXPECT_TRUE(fs::exists(Base() / "Damaged" / aside[1] / "Anna.extra.save"));
    // No profile was loaded, so a default one is made; the next start finds it.
    EXPECT_EQ(Names(M()), std::vector<std::wstring>{L"Player"});
}

// The moved folder's name keeps up to 200 bytes of the profile's, cut between characters.
TEST_F(ProfileManagerTest, ADamagedFoldersNameIsCutPast200BytesAtACharacterBoundary) {
    // Exactly 200 bytes, so nothing is cut and the hyphen follows as byte 201.
    const std::wstring whole(200, L'n');
    const std::wstring over = std::wstring(199, L'm') + L"\u00e9";  // 201 bytes: the last character goes
    MakeOnDisk({whole.c_str(), over.c_str()});
    Write(Prf(ToNarrowName(whole)), "broken");
    Write(Prf(ToNarrow(over)), "broken");
    Restart();
    const std::vector<std::string> aside = DamagedFolders();
    ASSERT_EQ(aside.size(), 2u);
    // The é takes bytes 200 and 201. A cut at 200 would split it, so all of it goes: 199 letters
    // are left and the hyphen is byte 200.
    EXPECT_EQ(aside[0].substr(0, 200), std::string(199, 'm') + "-");
    EXPECT_EQ(aside[1].substr(0, 201), std::string(200, 'n') + "-");
}

TEST_F(ProfileManagerTest, NamesThatCannotBeFoldersAreRefused) {
    // The limit counts UTF-8 bytes, not characters: 121 é and a "!" are only 122 characters but
    // 243 bytes. The name with a zero character is built with its length, since a plain literal
    // would end at "a".
    const std::wstring refused[] = {L"", L".", L"..", L"a/b", L"..\\x", L"a\x01", std::wstring(L"a\0b", 3),
                                    L"tab\there", std::wstring(242, L'a'), std::wstring(121, L'é') + L"!"};
    for (const std::wstring& name : refused) {
        EXPECT_EQ(M().AddProfile(name, "Recruit"), nullptr) << ToNarrowName(name);
    }
    EXPECT_TRUE(M().m_mapProfiles.empty());
    // A refused name must not leave part of its path behind, such as the "a" of "a/b" or an "x"
    // one level up.
    EXPECT_FALSE(fs::exists(Profiles() / "a"));
    EXPECT_FALSE(fs::exists(Base() / "x"));
    // The longest accepted names: 241 bytes, and its twin.
    const std::wstring longest(241, L'n');
    ASSERT_NE(M().AddProfile(longest, "Recruit"), nullptr);
    // The twin's name has 247 bytes, so the six of ".extra" are allowed on top of the 241 a main
    // name may have.
    ASSERT_NE(M().AddProfile(longest + L".extra", "Recruit"), nullptr);
    EXPECT_TRUE(fs::exists(Prf(ToNarrowName(longest) + ".extra")));
    M().AddProfile(L"Anna", "Recruit");
    // A move checks the new name as AddProfile does, and after a refusal the old files are still
    // there.
    EXPECT_FALSE(Profile::CopyToNewName(L"Anna", L"../Anna"));
    EXPECT_FALSE(Profile::CopyToNewName(L"Anna", L""));
    EXPECT_TRUE(fs::exists(Prf("Anna")));

    // Folder names of the game parameters likewise; never the data root itself.
    EXPECT_EQ(ProfileGamePath("/d", "..", "a/b", ""), "/d/corvane");
    // With all names empty a fixed folder name is used, and the root's closing slash is not
    // doubled. An empty name between others is simply left out, as the next line shows.
    EXPECT_EQ(ProfileGamePath("/d/", "", "", ""), "/d/corvane");
    EXPECT_EQ(ProfileGamePath("/d", "P", "", "G"), "/d/P/G");
}

TEST_F(ProfileManagerTest, CurrentProfileAndLookups) {
    EXPECT_EQ(M().GetCurrentProfile(), nullptr);
    // With no profiles there is nothing to choose, and the stored name is left as it is.
    M().m_wsCurrentName = L"kept";
    EXPECT_EQ(M().GetCurrentProfile(), nullptr);
    EXPECT_EQ(M().m_wsCurrentName, L"kept");

    M().AddProfile(L"Bob", "Recruit");
    M().AddProfile(L"Bob.extra", "Recruit");
    M().AddProfile(L"a.b.extra", "Recruit");
    M().AddProfile(L"a.b", "Recruit");
    // A name that matches no profile exactly clears the current name and writes no options file.
    M().SelectProfile(L"bob");  // exact only
    EXPECT_EQ(M().m_wsCurrentName, L"");
    EXPECT_FALSE(fs::exists(Profiles() / "options.cfg"));
    // Capitals sort before small letters, so "Bob" comes before "a.b".
    EXPECT_EQ(M().GetCurrentProfile()->m_wsName, L"Bob");  // the smallest name
    EXPECT_EQ(M().FindProfile(L"BOB")->m_wsName, L"Bob");
    EXPECT_EQ(M().FindExtraProfile(L"bob")->m_wsName, L"Bob.extra");
    // Only the last extension is taken off, so the twin "a.b.extra" leads to "a.b" and not to "a".
    EXPECT_EQ(M().FindPairedProfile(M().FindProfile(L"a.b.extra"))->m_wsName, L"a.b");
    EXPECT_EQ(M().FindPairedProfile(M().FindProfile(L"Bob"))->m_wsName, L"Bob.extra");
    EXPECT_EQ(M().FindPairedProfile(nullptr), nullptr);
    // There are four profiles, two of them twins, which are not counted.
    EXPECT_EQ(M().CountProfiles(), 2);

    M().SelectProfile(L"a.b");
    EXPECT_EQ(M().m_wsCurrentName, L"a.b");
    std::wstring written;
    ASSERT_TRUE(ReadOptionsFileBytes(Read(Profiles() / "options.cfg"), written));
    EXPECT_EQ(written, L"a.b");
    EXPECT_EQ(cheatTests.back(), "a.b");

    // Anna and anna are two profiles with two folders; the lookup ignores letter case and takes
    // the first in name order, the exact name included.
    M().AddProfile(L"Anna", "Recruit");
    M().AddProfile(L"anna", "Recruit");
    EXPECT_EQ(M().FindProfile(L"anna")->m_wsName, L"Anna");
    EXPECT_EQ(M().FindProfile(L"ANNA")->m_wsName, L"Anna");
    EXPECT_TRUE(fs::exists(Prf("Anna")) && fs::exists(Prf("anna")));

    // The removed profile was the current one, so the choice falls to the smallest name left, now
    // Anna.
    M().RemoveProfile(L"a.b");
    EXPECT_FALSE(fs::exists(Folder("a.b")));
    EXPECT_EQ(M().GetCurrentProfile()->m_wsName, L"Anna");
    M().ValidateCurrentProfile();
    EXPECT_EQ(M().m_wsCurrentName, L"Anna");
}

TEST_F(ProfileManagerTest, NamesAndExtensions) {
    // The suffix is compared with its letter case and its dot, and it counts even with nothing
    // before it.
    const std::pair<std::wstring, bool> extra[] = {{L".extra", true}, {L"Bob.extra", true}, {L"Bob.EXTRA", false},
                                                   {L"extra", false}, {L"a.b", false}};
    for (const auto& [name, is] : extra) EXPECT_EQ(IsExtraProfileName(name), is) << ToNarrowName(name);
    // A name without an extension gives an empty text and not the name itself, so a caller can't
    // take the result for the name unchecked.
    const std::pair<std::wstring, std::wstring> strip[] = {{L"Bob.extra", L"Bob"}, {L"a.b.extra", L"a.b"},
                                                           {L"Bob", L""}, {L"", L""}};
    for (const auto& [name, base] : strip) EXPECT_EQ(StripExtensionW(name), base) << ToNarrowName(name);
}

// A profile lives by its file: when the file cannot be written, no profile is made and one of that
// name stays as it was. "options.cfg" is the options file's name, so it never gets a folder.
TEST_F(ProfileManagerTest, AProfileWhoseFileCannotBeWrittenIsNotMade) {
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    ASSERT_NE(anna, nullptr);
    anna->GetActiveSaveLocation().m_srLevel = "forest";
    M().SelectProfile(L"Anna");
    ASSERT_TRUE(fs::is_regular_file(Profiles() / "options.cfg"));
    // Selecting Anna has already put a regular file at this path, so no folder of that name can be
    // made there.
    EXPECT_EQ(M().AddProfile(L"options.cfg", "Recruit"), nullptr);
    EXPECT_EQ(M().m_mapProfiles.count(L"options.cfg"), 0u);

    fs::remove(Prf("Anna"));
    // A folder that is not empty now stands where the profile file belongs, so a file can't be put
    // in its place.
    fs::create_directories(Prf("Anna") / "in the way");
    EXPECT_EQ(M().AddProfile(L"Anna", "Master"), nullptr);
    // The old profile keeps its level and rank, which shows that the new one takes over only after
    // its file is written.
    EXPECT_EQ(M().FindProfile(L"Anna")->GetActiveSaveLocation().m_srLevel, "forest");
    EXPECT_EQ(M().FindProfile(L"Anna")->m_srRank, "Recruit");
    EXPECT_FALSE(GameLogLines().empty());
}

TEST_F(ProfileManagerTest, AddingTakesSharedOptionsDefaultResourcesAndOverwrites) {
    GameParams().default_settings.music_volume = 40;
    GameParams().default_settings.wide_screen = true;
    // "coins:3" gives three units, "gems" without a number gives one, and the empty entry is
    // passed over.
    GameParams().default_resources = {"coins:3", "", "gems"};
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    EXPECT_EQ(anna->m_Options.m_nMusicVolume, 40);
    EXPECT_TRUE(anna->m_Options.m_bWideScreen);
    EXPECT_EQ(anna->m_Options.m_fHintRechargeTime, 30.0f);
    EXPECT_EQ(anna->GetActiveSaveLocation().GetCounter("coins", false), 3);
    EXPECT_EQ(anna->GetActiveSaveLocation().GetCounter("gems", false), 1);
    // Adding writes the profile file alone; the saved game appears with the first save.
    EXPECT_FALSE(fs::exists(Save("Anna")));

    // Anna is the only profile and so the current one. Bob takes over her sound volume, but relax
    // mode and difficulty start anew for each profile.
    anna->m_Options.m_nSoundVolume = 77;
    anna->m_Options.m_bRelaxMode = true;
    anna->m_Options.m_nDifficulty = 2;
    Profile* bob = M().AddProfile(L"Bob", "Recruit");
    EXPECT_EQ(bob->m_Options.m_nSoundVolume, 77);  // from the current profile
    EXPECT_FALSE(bob->m_Options.m_bRelaxMode);
    EXPECT_EQ(bob->m_Options.m_nDifficulty, 0);

    // The map's extras switch is not in the file: a profile read at start-up has it on.
    anna->m_Options.m_bMapExtras = false;
    anna->Save();
    Restart();
    EXPECT_TRUE(M().FindProfile(L"Anna")->m_Options.m_bMapExtras);
    EXPECT_EQ(M().FindProfile(L"Anna")->m_Options.m_nSoundVolume, 77);

    // Looked up again, since the pointer from before the restart belongs to a profile that is
    // gone.
    anna = M().FindProfile(L"Anna");
    anna->GetActiveSaveLocation().m_srLevel = "somewhere";
    // Adding a name that exists starts it over: the level is empty and the rank is the new one.
    anna = M().AddProfile(L"Anna", "Captain");
    EXPECT_EQ(anna->GetActiveSaveLocation().m_srLevel, "");
    EXPECT_EQ(anna->m_srRank, "Captain");
}

TEST_F(ProfileManagerTest, MovingAProfileTakesItsTwinAndFiles) {
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    anna->GetActiveSaveLocation().m_srLevel = "forest";
    anna->SaveGame();
    // These two files don't carry the profile's name, so they must arrive unchanged under their
    // old names.
    Write(Folder("Anna") / "screen", "picture");
    Write(Folder("Anna") / "level_cellar.kept", "kept cellar");
    Profile* twin = M().AddProfile(L"Anna.extra", "Recruit");
    twin->SaveGame();
    Write(Folder("Anna.extra") / "data.record", Read(Save("Anna.extra")));

    ASSERT_TRUE(Profile::CopyToNewName(L"Anna", L"Bob"));
    // One call moves both profiles: the twin follows and is named after the new main profile.
    EXPECT_EQ(Names(M()), (std::vector<std::wstring>{L"Bob", L"Bob.extra"}));
    EXPECT_FALSE(fs::exists(Folder("Anna")));
    EXPECT_FALSE(fs::exists(Folder("Anna.extra")));
    EXPECT_EQ(Read(Folder("Bob") / "screen"), "picture");
    EXPECT_EQ(Read(Folder("Bob") / "level_cellar.kept"), "kept cellar");
    EXPECT_TRUE(fs::exists(Folder("Bob.extra") / "data.record"));
    // A file that does carry the profile's name gets the new one.
    EXPECT_TRUE(fs::exists(Folder("Bob") / "Bob.actions"));
    EXPECT_EQ(cheatTests.back(), "Bob.extra");

    // The restart reads only the folders, so it shows that the files inside hold the new names as
    // well.
    Restart();
    EXPECT_EQ(Names(M()), (std::vector<std::wstring>{L"Bob", L"Bob.extra"}));
    EXPECT_EQ(M().FindProfile(L"Bob")->GetActiveSaveLocation().m_srLevel, "forest");

    // A change of letter case is a real move here.
    ASSERT_TRUE(Profile::CopyToNewName(L"Bob", L"bob"));
    // This needs a file system that tells "Bob" from "bob"; elsewhere both would be the same
    // folder.
    EXPECT_FALSE(fs::exists(Folder("Bob")));
    EXPECT_TRUE(fs::exists(Prf("bob")) && fs::exists(Save("bob")));
    EXPECT_TRUE(fs::exists(Prf("bob.extra")));

    // Onto an existing name, or from a missing one: false, nothing changes.
    M().AddProfile(L"Carl", "Recruit");
    // The target is never overwritten: Carl exists, so the move is refused and the files of "bob"
    // stay.
    EXPECT_FALSE(Profile::CopyToNewName(L"bob", L"Carl"));
    EXPECT_FALSE(Profile::CopyToNewName(L"Nobody", L"Dora"));
    EXPECT_TRUE(fs::exists(Save("bob")));
    EXPECT_FALSE(fs::exists(Folder("Dora")));
}

TEST_F(ProfileManagerTest, AMoveKeepsTheSavedGameWhenSavingIsOffOrInReplay) {
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode == 0 ? "saving disabled" : "replay mode");
        TearDown();
        SetUp();
        Profile* anna = M().AddProfile(L"Anna", "Recruit");
        anna->GetActiveSaveLocation().m_srLevel = "cave";
        anna->SaveGame();
        // The bytes are compared, so the move has to carry the saved game itself over; saving it
        // anew is not possible in either mode.
        const std::string saved = Read(Save("Anna"));
        if (mode == 0) SavingEnabled = false; else ReplayMode = true;
        ASSERT_TRUE(Profile::CopyToNewName(L"Anna", L"Bob"));
        EXPECT_EQ(Read(Save("Bob")), saved);
        EXPECT_FALSE(fs::exists(Folder("Anna")));
        // Both switches go back before the restart: in replay mode the active record below would
        // be the replay one and not the one loaded from the file.
        SavingEnabled = true;
        ReplayMode = false;
        Restart();
        EXPECT_EQ(M().FindProfile(L"Bob")->GetActiveSaveLocation().m_srLevel, "cave");
    }
}

TEST_F(ProfileManagerTest, AReplacedProfileHasItsNewFilesAndNoOldScreen) {
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    anna->GetActiveSaveLocation().m_srLevel = "old";
    anna->SaveGame();
    Write(Folder("Anna") / "screen", "old picture");
    // Built by hand and not through AddProfile, so it holds nothing but the values set here until
    // ReplaceProfile takes it.
    Profile fresh;
    fresh.m_wsName = L"Anna";
    fresh.m_srRank = "Recruit";
    fresh.m_Options.m_nDifficulty = 2;
    fresh.GetActiveSaveLocation().m_srLevel = "new";
    ASSERT_TRUE(M().ReplaceProfile(fresh));
    EXPECT_EQ(M().FindProfile(L"Anna")->m_Options.m_nDifficulty, 2);
    // The old picture belongs to the replaced game, so it must not stay beside the new one.
    EXPECT_FALSE(fs::exists(Folder("Anna") / "screen"));
    // The checks are repeated after a restart because the first ones could be met from memory
    // alone.
    Restart();
    EXPECT_EQ(M().FindProfile(L"Anna")->GetActiveSaveLocation().m_srLevel, "new");
    EXPECT_EQ(M().FindProfile(L"Anna")->m_Options.m_nDifficulty, 2);
}

}  // namespace
