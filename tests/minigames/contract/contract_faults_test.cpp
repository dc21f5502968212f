// The contract suite catches what it is there for: game classes with one fault each, registered
// under class names of the type table that have no class yet and played with the first-family
// fixture, fail exactly the case that names their fault and pass the others.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "core/MediaServices.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameFactory.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/PuzzleBase.h"
#include "player/SaveRecords.h"
#include "tests/minigames/harness/ContractCases.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

// Saves a generation number and comes back one generation on: every restore changes the text.
struct RestoreChangesText : PuzzleBase {
    std::optional<std::string> SaveState() override {
        return "<Serialize><generation>" + std::to_string(generation) + "</generation></Serialize>";
    }
    bool LoadState(const std::string& text) override {
        pugi::xml_document document;
        const bool read = document.load_string(text.c_str());
        generation = (read ? document.child("Serialize").child("generation").text().as_int() : 0) + 1;
        return true;
    }
    int generation = 0;
};

// Moves a latch on every frame, modal dialog or not.
struct MovesUnderModalDialog : PuzzleBase {
    void Update(float dt) override {
        PuzzleBase::Update(dt);
        if (CWorldObject* latch = FindObject("latch_c"))
            latch->SetPosition(latch->GetPosition()->x + 1, latch->GetPosition()->y);
    }
};

// Never takes the skip: the flow's skip flag stays set.
struct EndlessSkip : PuzzleBase {
    bool Skip() override { return false; }
};

// Plays the end sound a second time on its skip.
struct FinishesTwice : PuzzleBase {
    bool Skip() override {
        const bool taken = PuzzleBase::Skip();
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Play("finish_mini", false, "finish_mini");
        return taken;
    }
};

struct SpriteFragile : PuzzleBase {};

// A game of its own state, sound: it counts the clicks it is given once its gate is open and keeps
// the count in its state text. The faults below break one thing each.
struct CountsClicks : PuzzleBase {
    std::optional<std::string> SaveState() override {
        return "<Serialize><clicks>" + std::to_string(clicks) + "</clicks></Serialize>";
    }
    bool LoadState(const std::string& text) override { return Parse(text).has_value(); }
    bool RestoreState(const std::string& text) override {
        const std::optional<int> read = Parse(text);
        if (read) clicks = *read;
        return read.has_value();
    }
    void InitGame() override { clicks = 0; }
    void UpdateGame(float dt) override {
        if (GetLocationHost().KeyWentDown(1)) ++clicks;
    }
    static std::optional<int> Parse(const std::string& text) {
        pugi::xml_document document;
        if (!document.load_string(text.c_str())) return std::nullopt;
        const pugi::xml_node count = document.child("Serialize").child("clicks");
        if (!count) return std::nullopt;
        return count.text().as_int();
    }
    int clicks = 0;
};

// Parses its state text whenever it is restored, also the empty one of a game opened with nothing
// saved, which the reader names as an XML error.
struct ReadsWhenNothingWasSaved : CountsClicks {
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override {
        pugi::xml_document document;
        ParseXmlText(document, record.m_srText3, "Serialize");
        return CountsClicks::ApplyDescriptionFields(record, flag);
    }
};

// Takes the restored text and goes on from the start.
struct RestoreNotApplied : CountsClicks {
    bool RestoreState(const std::string& text) override { return Parse(text).has_value(); }
};

// Saves again the text it was restored from, whatever it is played.
struct SaveRepeatsItsInput : CountsClicks {
    bool LoadState(const std::string& text) override {
        if (Parse(text)) given = text;
        return CountsClicks::LoadState(text);
    }
    std::optional<std::string> SaveState() override {
        return given.empty() ? CountsClicks::SaveState() : std::optional<std::string>(given);
    }
    std::string given;
};

struct ResetDoesNothing : CountsClicks {
    void Reset() override {}
};

// Hides every object it plays with, so that nothing of it shows in the window.
struct DrawsNothing : CountsClicks {
    void InitGame() override {
        CountsClicks::InitGame();
        for (const char* name : {"lid", "latch_a", "latch_b", "latch_c", "gate"})
            if (CWorldObject* object = FindObject(name)) object->SetVisible(false);
    }
};

// Takes the skip and ends nothing.
struct SkipEndsNothing : CountsClicks {
    bool Skip() override {
        skipped = false;
        return true;
    }
};

// Stops the program on its skip.
struct CrashesOnSkip : CountsClicks {
    bool Skip() override { std::abort(); }
};

// Loses a block on its skip.
struct LeaksOnSkip : CountsClicks {
    bool Skip() override {
        lost = new std::vector<int>(64, clicks);
        lost = nullptr;
        return CountsClicks::Skip();
    }
    std::vector<int>* lost = nullptr;
};

// A game that keeps nothing, sound: its state text is the empty list of points at every save, and
// its set-up closes the lid and the latches again, so that a restored game starts from its beginning.
// Each enters its first state anew (silently), so the lid waits for every latch again, not only for
// those the restored scene left closed.
struct KeepsNothing : PuzzleBase {
    std::optional<std::string> SaveState() override { return SaveEmptyState(); }
    bool LoadState(const std::string& text) override { return LoadEmptyState(text); }
    void InitGame() override {
        for (const char* name : {"lid", "latch_a", "latch_b", "latch_c"})
            if (CWorldObject* object = FindObject(name)) object->IterateState(0, true);
    }
};

// Keeps nothing by its rules, yet saves how many clicks it was given.
struct KeepsNothingSavesItsPlay : KeepsNothing {
    std::optional<std::string> SaveState() override {
        return "<Serialize><clicks>" + std::to_string(clicks) + "</clicks></Serialize>";
    }
    void InitGame() override {
        KeepsNothing::InitGame();
        clicks = 0;
    }
    void UpdateGame(float) override {
        if (GetLocationHost().KeyWentDown(1)) ++clicks;
    }
    int clicks = 0;
};

// Keeps nothing by its rules, yet a restored game stands as it was left: its set-up leaves the lid
// and the latches as the restored scene has them.
struct KeepsNothingComesBackPlayed : KeepsNothing {
    void InitGame() override {}
};

struct FaultCase {
    const char* name;
    ContractCase caughtBy;
    const char* said;  // in the failure of the case that catches it
    std::function<void(const std::string& className)> registerAs;
    // Further cases the same fault breaks (a reset restores the start's state text, a latch that
    // moves on every frame or hides is missed by the solving clicks).
    std::vector<ContractCase> alsoBreaks = {};
    // What the fixture says the game keeps.
    MiniGameFixture::Keeps keeps = MiniGameFixture::Keeps::State;
};

// The first-family fixture, saying what the game keeps.
MiniGameFixture FixtureKeeping(MiniGameFixture::Keeps keeps) {
    MiniGameFixture fixture = *FindContractFixture(300);
    fixture.keeps = keeps;
    return fixture;
}

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

template <class Game>
std::function<void(const std::string&)> Registers() {
    return [](const std::string& className) { RegisterGameClassOf<Game>(className); };
}

// The game that would crash on a missing sprite, its crash turned into no game (and no log line).
void RegisterSpriteFragile(const std::string& className) {
    RegisterGameClass(className, []() -> CBaseGame* {
        const bool missing = g_pLocationResources && !g_pLocationResources->GetSprite("spt_lid");
        return missing ? nullptr : new SpriteFragile;
    });
    RecordGameClassType(className, typeid(SpriteFragile));
}

const FaultCase kFaults[] = {
    {"RestoreChangesTheText", ContractCase::SaveRestoreSave, "saved text 3 (state) differs",
     Registers<RestoreChangesText>(), {ContractCase::Reset}},
    {"MovesUnderTheModalDialog", ContractCase::ModalDialog, "under the modal dialog: saved text 1 (scene) differs",
     Registers<MovesUnderModalDialog>(), {ContractCase::Reset, ContractCase::Solved}},
    {"SkipNeverAnswered", ContractCase::Skip, "not answered within 600 frames", Registers<EndlessSkip>()},
    {"FinishSoundTwice", ContractCase::Skip, "played \"finish_mini\" 2 times", Registers<FinishesTwice>()},
    {"NoGameWithoutSprites", ContractCase::SetUp, "without sprites the set-up failed without a log line",
     RegisterSpriteFragile},
    {"ReadsWhenNothingWasSaved", ContractCase::GarbageTexts, "nothing saved: the game logged \"XML error in Serialize",
     Registers<ReadsWhenNothingWasSaved>()},
    {"RestoreNotApplied", ContractCase::SaveRestoreSave, "saved text 3 (state) differs", Registers<RestoreNotApplied>()},
    {"SaveRepeatsItsInput", ContractCase::SaveRestoreSave, "the fixture's script left saved text 3 (state) as it was",
     Registers<SaveRepeatsItsInput>()},
    {"ResetDoesNothing", ContractCase::Reset, "after the reset saved text 1 (scene) is not the start's",
     Registers<ResetDoesNothing>()},
    {"DrawsNothing", ContractCase::Drawing, "after the set-up the game drew nothing inside its field",
     Registers<DrawsNothing>(), {ContractCase::Solved}},
    {"SkipEndsNothing", ContractCase::Skip, "after the skip the flow never closed the window",
     Registers<SkipEndsNothing>()},
    {"KeepsNothingYetSavesItsPlay", ContractCase::SaveRestoreSave,
     "after the fixture's script saved text 3 (state) is \"<Serialize><clicks>1</clicks></Serialize>\" where the "
     "game keeps nothing",
     Registers<KeepsNothingSavesItsPlay>(), {}, MiniGameFixture::Keeps::EmptyPoints},
    {"KeepsNothingYetComesBackPlayed", ContractCase::SaveRestoreSave,
     "restored from the played texts, the game that keeps nothing did not start from its beginning: saved text 1 "
     "(scene) is not the start's",
     Registers<KeepsNothingComesBackPlayed>(), {}, MiniGameFixture::Keeps::EmptyPoints},
    {"KeepsNothingWithoutTheEmptyForm", ContractCase::SaveRestoreSave,
     "at the start saved text 3 (state) is \"<?xml", Registers<KeepsNothing>(), {},
     MiniGameFixture::Keeps::EmptyIntegers},
};

class ContractFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        RegisterGameClassSets();
        row = SpareGameTypeRow();
        ASSERT_NE(row, nullptr) << "every class of the type table is registered";
        GetParam().registerAs(row->className);
    }
    void TearDown() override {
        if (row) UnregisterGameClass(row->className);
        RegisterGameClassSets();  // a lent row's own class comes back
    }
    const GameTypeRow* row = nullptr;
};

// The cases as the suite runs them (one harness, the cases that share a start on one start).
TEST_P(ContractFaults, FailOnlyTheirCase) {
    const MiniGameFixture fixture = FixtureKeeping(GetParam().keeps);
    MiniGameHarness harness;
    const std::vector<ContractFailure> failures = RunContractCases(row->type, fixture, harness);
    for (ContractCase which : kContractCases) {
        std::string said;
        for (const ContractFailure& failure : failures)
            if (failure.which == which) said += "\n  " + failure.line;
        if (which == GetParam().caughtBy)
            EXPECT_NE(said.find(GetParam().said), std::string::npos)
                << ContractCaseName(which) << " did not say \"" << GetParam().said << "\":" << said;
        else if (std::find(GetParam().alsoBreaks.begin(), GetParam().alsoBreaks.end(), which) ==
                 GetParam().alsoBreaks.end())
            EXPECT_TRUE(said.empty()) << ContractCaseName(which) << " failed as well:" << said;
    }
}

// A case asked for alone answers what it answers among the others.
TEST_P(ContractFaults, TheirCaseAloneSaysTheSame) {
    const std::vector<std::string> failures =
        RunContractCase(GetParam().caughtBy, row->type, FixtureKeeping(GetParam().keeps));
    std::string said;
    for (const std::string& line : failures) said += "\n  " + line;
    EXPECT_NE(said.find(GetParam().said), std::string::npos)
        << ContractCaseName(GetParam().caughtBy) << " did not say \"" << GetParam().said << "\":" << said;
}

INSTANTIATE_TEST_SUITE_P(Fakes, ContractFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A sound game, registered under a spare row and played with the fixture, passes every case.
template <class Game>
void ExpectEveryCaseHolds(const MiniGameFixture& fixture) {
    RegisterGameClassSets();
    const GameTypeRow* row = SpareGameTypeRow();
    ASSERT_NE(row, nullptr);
    RegisterGameClassOf<Game>(row->className);
    {
        MiniGameHarness harness;
        for (const ContractFailure& failure : RunContractCases(row->type, fixture, harness))
            ADD_FAILURE() << ContractCaseName(failure.which) << ": " << failure.line;
    }
    UnregisterGameClass(row->className);
    RegisterGameClassSets();
}

// The sound game passes every case, so that each fault above is the only thing its case sees; so
// does the game that keeps nothing, played with a fixture that says so.
TEST(ContractFaultsControl, TheSoundGamePasses) { ExpectEveryCaseHolds<CountsClicks>(*FindContractFixture(300)); }

TEST(ContractFaultsControl, TheGameThatKeepsNothingPasses) {
    ExpectEveryCaseHolds<KeepsNothing>(FixtureKeeping(MiniGameFixture::Keeps::EmptyPoints));
}

// A case that crashes ends the type's own process: its failure names the case and how the process
// ended, the cases before it are reported, and the suite's process goes on.
TEST(ContractFaultsApart, ACrashNamesItsCaseAndTheSuiteGoesOn) {
    RegisterGameClassSets();
    const GameTypeRow* row = SpareGameTypeRow();
    ASSERT_NE(row, nullptr);
    RegisterGameClassOf<CrashesOnSkip>(row->className);
    const std::vector<std::string> failures = RunContractCasesApart(row->type, *FindContractFixture(300));
    UnregisterGameClass(row->className);
    RegisterGameClassSets();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind("Case7_Skip: the process crashed", 0), 0u) << failures[0];
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONTRACT_FAULTS_FIND_LEAKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONTRACT_FAULTS_FIND_LEAKS 1
#endif

namespace {

// Types that share a process: one that crashes fails alone with its case named, the types after it
// go on in a new process, and a leak found at the process's end is put on the type that leaks.
TEST(ContractFaultsApart, TypesOfOneProcessKeepTheirOwnCrashAndLeak) {
    RegisterGameClassSets();
    const GameTypeRow* crashes = SpareGameTypeRow();
    ASSERT_NE(crashes, nullptr);
    RegisterGameClassOf<CrashesOnSkip>(crashes->className);
    const GameTypeRow* leaks = SpareGameTypeRow(1);
    ASSERT_NE(leaks, nullptr);
    RegisterGameClassOf<LeaksOnSkip>(leaks->className);
    const MiniGameFixture* fixture = FindContractFixture(300);
    std::map<int, std::vector<std::string>> failures =
        RunContractTypesApart({{crashes->type, fixture}, {300, fixture}, {leaks->type, fixture}});
    UnregisterGameClass(leaks->className);
    UnregisterGameClass(crashes->className);
    RegisterGameClassSets();
    ASSERT_EQ(failures[crashes->type].size(), 1u);
    EXPECT_EQ(failures[crashes->type][0].rfind("Case7_Skip: the process crashed", 0), 0u) << failures[crashes->type][0];
    EXPECT_TRUE(failures[300].empty()) << failures[300].front();
#ifdef CONTRACT_FAULTS_FIND_LEAKS
    EXPECT_EQ(failures[leaks->type], std::vector<std::string>{"the cases leaked memory (the report is above)"});
#else
    EXPECT_TRUE(failures[leaks->type].empty()) << failures[leaks->type].front();
#endif
}

}  // namespace
