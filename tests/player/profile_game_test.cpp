// A profile's game: saving and loading under the replay and saving switches, the trace, the
// bonus-chapter twin's reset, and every write surviving a failure at any step.
#include <gtest/gtest.h>

#include <errno.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include "ProfileFixture.h"
#include "player/ProfileQueries.h"
#include "player/SaveGameFile.h"

namespace {

using ProfileGameTest = ProfileFixture;

TEST_F(ProfileGameTest, ReplayModeAndTheSavingSwitch) {
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    anna->GetActiveSaveLocation().m_nGlobalObjectPoints = 12;
    // The file's bytes from before the difficulty changes; the comparisons below use them to tell
    // whether the file was written again.
    const std::string prf = Read(Prf("Anna"));

    // Replay mode turns GetActiveSaveLocation to the replay record, so the medal set below lands
    // there and the real record stays empty.
    ReplayMode = true;
    EXPECT_EQ(&anna->GetActiveSaveLocation(), &anna->m_ReplaySaveLocation);
    anna->SetSaveValue("medal", 3);
    EXPECT_EQ(anna->m_ReplaySaveLocation.m_mapAchievements.at("medal"), 3);
    EXPECT_TRUE(anna->m_SaveLocation.m_mapAchievements.empty());
    // Without a changed option a rewritten profile file would hold the same bytes, and the
    // comparison below would prove nothing.
    anna->m_Options.m_nDifficulty = 2;
    EXPECT_FALSE(anna->SaveOrLoadGame(false));
    anna->SaveGame();
    EXPECT_FALSE(fs::exists(Save("Anna")));
    EXPECT_EQ(Read(Prf("Anna")), prf);  // not even the profile file
    ReplayMode = false;

    SavingEnabled = false;
    EXPECT_FALSE(anna->SaveOrLoadGame(false));
    EXPECT_FALSE(fs::exists(Save("Anna")));
    SavingEnabled = true;
    ASSERT_TRUE(anna->SaveOrLoadGame(false));
    // A successful save also copies the record's points up to the profile itself.
    EXPECT_EQ(anna->m_nGlobalObjectPoints, 12);
    EXPECT_NE(Read(Prf("Anna")), prf);  // written again with the new difficulty

    SavingEnabled = false;
    // Cleared in memory, so the 12 expected below can come only from the file.
    anna->GetActiveSaveLocation().m_nGlobalObjectPoints = 0;
    EXPECT_TRUE(anna->LoadGame());  // loads are not held back
    EXPECT_EQ(anna->GetActiveSaveLocation().m_nGlobalObjectPoints, 12);
    SavingEnabled = true;

    // A load makes the profile's folder when it is gone, and then finds no saved game.
    fs::remove_all(Folder("Anna"));
    EXPECT_FALSE(anna->LoadGame());
    EXPECT_EQ(M().m_nStatus, static_cast<int>(SaveFileStatus::kNoFile));
    EXPECT_TRUE(fs::is_directory(Folder("Anna")));
}

TEST_F(ProfileGameTest, ASaveOfAnotherProfileSetsTheCurrentProfilesPoints) {
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    Profile* bob = M().AddProfile(L"Bob", "Recruit");
    M().SelectProfile(L"Anna");
    bob->GetActiveSaveLocation().m_nGlobalObjectPoints = 40;
    // Saving Bob writes his 40 points to his own profile and also to the selected one, so Anna
    // shows 40 although her record was not touched.
    bob->SaveGame();
    EXPECT_EQ(bob->m_nGlobalObjectPoints, 40);
    EXPECT_EQ(anna->m_nGlobalObjectPoints, 40);
    // A failed load leaves the points 0.
    fs::remove(Save("Bob"));
    EXPECT_FALSE(bob->LoadGame());
    EXPECT_EQ(bob->m_nGlobalObjectPoints, 0);
    EXPECT_EQ(M().m_nStatus, 6);
}

TEST_F(ProfileGameTest, TheTraceHasDateTextAndHashWithoutLineBreaks) {
    WriteSaveTrace("nobody");  // no profile: nothing happens
    M().AddProfile(L"Anna", "Recruit");
    WriteSaveTrace("A");
    GetProfileQueries().WriteSaveTrace("B");
    const std::string trace = M().GetCurrentProfile()->GetActiveSaveLocation().m_srTrace;
    // The whole trace has to match, so a line break, a separator between entries or an entry from
    // the call with no profile would fail the test.
    const std::regex entry(R"(\d{4}-\d\d-\d\d\.\d\d:\d\d:\d\d A#\d{4}-\d\d-\d\d\.\d\d:\d\d:\d\d B#)");
    EXPECT_TRUE(std::regex_match(trace, entry)) << trace;
}

TEST_F(ProfileGameTest, TheManagerAnswersTheSavedGameStatesQuestions) {
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    Profile* twin = M().AddProfile(L"Anna.extra", "Recruit");
    anna->m_Options.m_nDifficulty = 2;
    ProfileQueries& q = GetProfileQueries();
    EXPECT_EQ(q.CurrentProfile(), anna);
    EXPECT_EQ(q.Difficulty(*anna), 2);
    EXPECT_EQ(q.PairedRecordOf(anna->GetActiveSaveLocation()), &twin->GetActiveSaveLocation());
    EXPECT_EQ(q.PairedRecordOf(twin->GetActiveSaveLocation()), &anna->GetActiveSaveLocation()) << "the profile the twin belongs to";
    // With true, GetCounter adds the paired record's units to its own: 1 in Anna's record and 4 in
    // the twin's make 5.
    twin->GetActiveSaveLocation().AddCounters("coins:4", false);
    anna->GetActiveSaveLocation().AddCounters("coins:1", false);
    EXPECT_EQ(anna->GetActiveSaveLocation().GetCounter("coins", true), 5);
    ReplayMode = true;
    EXPECT_TRUE(q.ReplayMode());
}

TEST_F(ProfileGameTest, ResettingTheTwinStartsItFromItsRecordAndKeepsTheRecord) {
    // A newly added profile gets these resources. The reset twin must start from its record
    // instead, so its "starter" counter is expected to be 0 below.
    GameParams().default_resources = {"starter:9"};
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    anna->GetActiveSaveLocation().m_mapAchievements = {{"gold", 1}};
    anna->GetActiveSaveLocation().m_vecExtras = {"extra_a"};
    anna->m_Options.m_nMusicVolume = 33;

    // The record the bonus chapter starts from.
    TSaveLocation start;
    // The level and game number differ from those the twin gets below, so the result shows which
    // source each value came from.
    start.m_srLevel = "bonus_start";
    start.m_nGame = 7;
    start.AddCounters("key", false);
    Profile* twin = M().AddProfile(L"Anna.extra", "Recruit");
    twin->GetActiveSaveLocation().m_srLevel = "bonus_level_3";
    twin->GetActiveSaveLocation().m_nGame = 99;
    twin->SaveGame();
    SaveFileStatus status;
    ASSERT_TRUE(SaveLoadTSaveLocation((Folder("Anna.extra") / "data.record").string(), start, false, status));
    const std::string record = Read(Folder("Anna.extra") / "data.record");
    // What the earlier run of the chapter left in the twin's folder goes with the folder.
    const char* earlierRun[] = {"level_cellar.kept", "screen", "Anna.extra.actions"};
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the reset.
    for (const char* file : earlierRun) std::ofstream(Folder("Anna.extra") / file) << "earlier run";

    // The reset draws on three sources: the game number and counters come from "data.record", the
    // level name from the twin as it was, and the achievements, extras and options from Anna.
    M().ResetExtraProfile(anna);
    for (const char* file : earlierRun) EXPECT_FALSE(fs::exists(Folder("Anna.extra") / file)) << file;
    EXPECT_TRUE(fs::exists(Folder("Anna.extra") / "Anna.extra.save"));
    // The twin is looked up again because a pointer taken before the reset need not point to the
    // new profile.
    Profile* reset = M().FindProfile(L"Anna.extra");
    TSaveLocation& r = reset->GetActiveSaveLocation();
    EXPECT_EQ(r.m_srLevel, "bonus_level_3");
    EXPECT_EQ(r.m_nGame, 7);
    EXPECT_EQ(r.GetCounter("key", false), 1);
    EXPECT_EQ(r.GetCounter("starter", false), 0);
    EXPECT_EQ(r.m_mapAchievements, (std::map<std::string, int>{{"gold", 1}}));
    EXPECT_EQ(r.m_vecExtras, std::vector<std::string>{"extra_a"});
    EXPECT_EQ(reset->m_Options.m_nMusicVolume, 33);
    // The record survives the clearing of the folder byte for byte, so the chapter can be started
    // from it again.
    EXPECT_EQ(Read(Folder("Anna.extra") / "data.record"), record);

    // After a restart the value can come only from the files, which shows that the reset was saved
    // and not just made in memory.
    Restart();
    EXPECT_EQ(M().FindProfile(L"Anna.extra")->GetActiveSaveLocation().m_nGame, 7);

    // A missing record, or replay mode, changes nothing.
    fs::remove(Folder("Anna.extra") / "data.record");
    // The 55 is in memory only, so a reset that did anything would change it.
    M().FindProfile(L"Anna.extra")->GetActiveSaveLocation().m_nGame = 55;
    M().ResetExtraProfile(M().FindProfile(L"Anna"));
    EXPECT_EQ(M().FindProfile(L"Anna.extra")->GetActiveSaveLocation().m_nGame, 55);
    // A null profile must be accepted without effect.
    M().ResetExtraProfile(nullptr);
}

// Fails the step-th call of the file table (opens, writes, syncs, closes, renames).
void FailFileStep(int failAt, int& step, bool& failed) {
    FileOperations& ops = GetFileOperations();
    // The lambdas below hold a copy of this table, since it is a local that is gone when they run.
    FileOperations system = SystemFileOperations();
    // The count and the flag are the caller's variables, held by reference, so they must live as
    // long as these operations are installed. Just one call fails; those after it work again, as
    // with a passing disk error.
    auto fails = [&step, &failed, failAt] {
        if (++step != failAt) return false;
        failed = true;
        return true;
    };
    // The comma expression sets errno first and then yields -1, as the system call does on
    // failure.
    ops.open = [=](const char* p, int f, mode_t m) { return fails() ? (errno = EIO, -1) : system.open(p, f, m); };
    ops.write = [=](int fd, const void* b, size_t n) -> ssize_t { return fails() ? (errno = ENOSPC, -1) : system.write(fd, b, n); };
    // A sync counts as a step but never reaches the disk.
    ops.fsync = [=](int) { return fails() ? (errno = EIO, -1) : 0; };
    // The descriptor is really closed before a failure is reported; otherwise each simulated
    // failure would leak one.
    ops.close = [=](int fd) {
        int r = system.close(fd);
        return fails() ? (errno = EIO, -1) : r;
    };
    ops.rename = [=](const char* a, const char* b) { return fails() ? (errno = EIO, -1) : system.rename(a, b); };
}

TEST_F(ProfileGameTest, AFailureAtAnyStepOfAnyWriteLosesNoProfile) {
    struct Operation {
        const char* what;
        std::function<void(ProfileFixture&)> run;
    };
    const Operation operations[] = {
        {"Profile::Save", [](auto& t) { t.M().FindProfile(L"Anna")->Save(); }},
        {"SaveOptions", [](auto& t) { t.M().SaveOptions(); }},
        {"SaveGame", [](auto& t) { t.M().FindProfile(L"Anna")->SaveGame(); }},
        {"CopyToNewName", [](auto&) { Profile::CopyToNewName(L"Anna", L"Bob"); }},
        {"ReplaceProfile",
         [](auto& t) {
             // The change is made to a copy, so until ReplaceProfile succeeds the manager's own
             // profile still says "forest".
             Profile fresh = *t.M().FindProfile(L"Anna");
             fresh.GetActiveSaveLocation().m_srLevel = "replaced";
             t.M().ReplaceProfile(fresh);
         }},
        {"ResetExtraProfile", [](auto& t) { t.M().ResetExtraProfile(t.M().FindProfile(L"Anna")); }},
    };
    for (const Operation& op : operations) {
        // The number of steps need not be known: failAt grows until an operation ends before
        // reaching it, which shows that each of its steps has failed once.
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE(std::string(op.what) + " failing at step " + std::to_string(failAt));
            // Called by hand to give each round a fresh folder tree; the framework's own SetUp and
            // TearDown still enclose the whole test.
            TearDown();
            SetUp();
            Profile* anna = M().AddProfile(L"Anna", "Recruit");
            anna->GetActiveSaveLocation().m_srLevel = "forest";
            anna->SaveGame();
            Profile* twin = M().AddProfile(L"Anna.extra", "Recruit");
            twin->SaveGame();
            SaveFileStatus status;
            TSaveLocation start;
            start.m_srLevel = "bonus";
            // ResetExtraProfile does nothing without this record, so there would be no steps to
            // fail.
            ASSERT_TRUE(SaveLoadTSaveLocation((Folder("Anna.extra") / "data.record").string(), start, false, status));
            M().SelectProfile(L"Anna");

            int step = 0;
            bool failed = false;
            // Installed only now, so that the steps counted are those of the operation and not of
            // the preparation.
            FailFileStep(failAt, step, failed);
            op.run(*this);
            ResetFileOperations();
            // The restart runs with working operations, again without real syncs.
            GetFileOperations().fsync = [](int) { return 0; };

            Restart();
            EXPECT_TRUE(M().m_mapDamagedProfiles.empty());
            // Bob exists only if the move got through; otherwise Anna must still be there.
            const bool moved = M().FindProfile(L"Bob") != nullptr;
            // The twin is not counted, so one main profile with its twin gives 1.
            EXPECT_EQ(M().CountProfiles(), 1);
            Profile* main = M().FindProfile(moved ? L"Bob" : L"Anna");
            ASSERT_NE(main, nullptr);
            // Either the old game or the replacing one is accepted, but not an empty or mixed one.
            EXPECT_TRUE(main->GetActiveSaveLocation().m_srLevel == "forest" ||
                        main->GetActiveSaveLocation().m_srLevel == "replaced");
            EXPECT_NE(M().FindPairedProfile(main), nullptr);
            // Tested last, so the run without a failure passes through the same checks.
            if (!failed) break;
        }
    }
}

// A kill at any step of removing or moving a profile leaves every profile folder whole or gone:
// the next start finds each profile with its own saved game or not at all, and clears what the
// removal left aside.
TEST_F(ProfileGameTest, AKillAtAnyStepOfARemovalOrMoveLeavesEveryProfileWholeOrGone) {
    struct Operation {
        const char* what;
        std::function<void(ProfileFixture&)> run;
        std::vector<std::string> gone;   // after a run that was not killed
        std::vector<std::string> oneOf;  // at least one of them is there after any kill
    };
    const Operation operations[] = {
        {"RemoveProfile", [](auto& t) { t.M().RemoveProfile(L"Anna"); }, {"Anna"}, {"Zoe"}},
        {"RemoveProfile of the twin, then of its main profile",
         [](auto& t) {
             t.M().RemoveProfile(L"Anna.extra");
             t.M().RemoveProfile(L"Anna");
         },
         {"Anna", "Anna.extra"},
         {"Zoe"}},
        {"CopyToNewName", [](auto&) { Profile::CopyToNewName(L"Anna", L"Bob"); }, {"Anna", "Anna.extra"},
         {"Anna", "Bob"}},
    };
    // The level that identifies each profile's saved game. Bob must carry Anna's "forest" and his
    // twin "bonus", so a moved profile with an empty or foreign game is noticed.
    const std::map<std::string, std::string> levels = {
        {"Anna", "forest"}, {"Anna.extra", "bonus"}, {"Bob", "forest"}, {"Bob.extra", "bonus"}, {"Zoe", "zoe"}};
    for (const Operation& op : operations) {
        for (int killAt = 1;; ++killAt) {
            SCOPED_TRACE(std::string(op.what) + " killed at step " + std::to_string(killAt));
            TearDown();
            SetUp();
            // Zoe takes part in no operation; she shows that the other profiles are left alone.
            for (const auto& name : {"Anna", "Anna.extra", "Zoe"}) {
                Profile* p = M().AddProfile(ToWideName(name), "Recruit");
                ASSERT_NE(p, nullptr);
                p->GetActiveSaveLocation().m_srLevel = levels.at(name);
                p->SaveGame();
            }
            // A file beside the profile and its saved game, so the folder holds more than those
            // two.
            Write(Folder("Anna") / "screen", "picture");
            M().SelectProfile(L"Anna");

            int step = 0;
            bool killed = false;
            KillAtFileStep(killAt, step);
            // The exception stands for the end of the process: the operation stops in the middle,
            // and what it had in memory is dropped by the restart below.
            try {
                op.run(*this);
            } catch (const KilledAtFileStep&) {
                killed = true;
            }
            ResetFileOperations();
            GetFileOperations().fsync = [](int) { return 0; };

            Restart();
            for (const auto& [name, level] : levels) {
                // The map is searched for the exact name, since FindProfile ignores letter case.
                auto found = M().m_mapProfiles.find(ToWideName(name));
                const bool present = found != M().m_mapProfiles.end();
                // Folder and profile must agree both ways: no folder left without a profile, and
                // no profile without its folder.
                EXPECT_EQ(fs::exists(Folder(name)), present) << name << ": a folder that is no profile";
                if (present) EXPECT_EQ(found->second.GetActiveSaveLocation().m_srLevel, level) << name;
            }
            // For the move this means that Anna or Bob is there after any kill, so the profile
            // can't vanish between the two names.
            EXPECT_TRUE(std::any_of(op.oneOf.begin(), op.oneOf.end(), [&](const std::string& name) {
                return M().m_mapProfiles.count(ToWideName(name)) > 0;
            }));
            EXPECT_TRUE(M().m_mapDamagedProfiles.empty());
            // The restart must have cleared the folder in which a removal sets things aside.
            EXPECT_FALSE(fs::exists(Base() / "Removing"));
            // A killed run may leave the old names in place, so their absence is required only
            // once the operation has run to its end.
            if (!killed) {
                for (const std::string& name : op.gone) EXPECT_FALSE(fs::exists(Folder(name))) << name;
                break;
            }
        }
    }
}

}  // namespace
