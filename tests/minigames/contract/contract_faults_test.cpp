// The contract suite catches what it is there for: game classes with one fault each, registered
// under class names of the type table that have no class yet and played with the first-family
// fixture, fail exactly the case that names their fault and pass the others.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "core/MediaServices.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameFactory.h"
#include "game/minigames/PuzzleBase.h"
#include "tests/minigames/harness/ContractCases.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/WorldObject.h"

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

struct FaultCase {
    const char* name;
    ContractCase caughtBy;
    const char* said;  // in the failure of the case that catches it
    std::function<void(const std::string& className)> registerAs;
};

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
     Registers<RestoreChangesText>()},
    {"MovesUnderTheModalDialog", ContractCase::ModalDialog, "under the modal dialog: saved text 1 (scene) differs",
     Registers<MovesUnderModalDialog>()},
    {"SkipNeverAnswered", ContractCase::Skip, "not answered within 600 frames", Registers<EndlessSkip>()},
    {"FinishSoundTwice", ContractCase::Skip, "played \"finish_mini\" 2 times", Registers<FinishesTwice>()},
    {"NoGameWithoutSprites", ContractCase::SetUp, "without sprites the set-up failed without a log line",
     RegisterSpriteFragile},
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
    }
    const GameTypeRow* row = nullptr;
};

TEST_P(ContractFaults, FailOnlyTheirCase) {
    const MiniGameFixture& fixture = *FindContractFixture(300);
    for (ContractCase which : kContractCases) {
        const std::vector<std::string> failures = RunContractCase(which, row->type, fixture);
        std::string said;
        for (const std::string& line : failures) said += "\n  " + line;
        if (which == GetParam().caughtBy)
            EXPECT_NE(said.find(GetParam().said), std::string::npos)
                << ContractCaseName(which) << " did not say \"" << GetParam().said << "\":" << said;
        else
            EXPECT_TRUE(failures.empty()) << ContractCaseName(which) << " failed as well:" << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Fakes, ContractFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
