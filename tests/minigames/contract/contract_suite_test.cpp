// The contract suite: every game type whose class the program registers, played through the
// harness with its fixture; one test per type, named by type and class. A type's cases run on one
// harness in a process of its own, which it shares with the next types the run plays (the process's
// start and its leak check serve them all), so that a case that crashes fails its type with the case
// named and the rest of the shard goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "flow/GameFactory.h"
#include "tests/minigames/harness/ContractCases.h"
#include "tests/minigames/harness/ContractFixtures.h"

namespace {

struct ContractParam {
    int type = 0;
    std::string className;
};

// The program's registrations decide the list: the suite checks exactly what the program can make.
std::vector<ContractParam> RegisteredContractParams() {
    RegisterGameClassSets();
    std::vector<ContractParam> params;
    for (int type : RegisteredGameTypes()) params.push_back({type, FindGameTypeRow(type)->className});
    return params;
}

// gtest names the parameter this way in its messages.
void PrintTo(const ContractParam& p, std::ostream* out) { *out << "type " << p.type << " (" << p.className << ")"; }

std::string Described(const ContractParam& p) { return "type " + std::to_string(p.type) + " (" + p.className + ")"; }

// The types one process plays one after the other.
constexpr size_t kContractTypesPerProcess = 8;

// What broke in the types played ahead of their own test, by type.
std::map<int, std::vector<std::string>>& ContractTypesPlayed() {
    static std::map<int, std::vector<std::string>> played;
    return played;
}

// The type of a test of the suite ("Holds/Type300_PuzzleBase").
int ContractTestType(const ::testing::TestInfo& info) {
    int type = -1;
    return std::sscanf(info.name(), "Holds/Type%d_", &type) == 1 ? type : -1;
}

// What broke in the type. The first test of a group plays its type and the next types the run plays
// (in the run's order, shuffled or not) in one process; their tests take what was found.
std::vector<std::string> ContractFailuresOf(int type, const MiniGameFixture& fixture) {
    std::map<int, std::vector<std::string>>& played = ContractTypesPlayed();
    if (const auto found = played.find(type); found == played.end()) {
        std::vector<ContractType> group = {{type, &fixture}};
        const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        bool after = false;
        for (int i = 0; suite && i < suite->total_test_count() && group.size() < kContractTypesPerProcess; ++i) {
            const ::testing::TestInfo* info = suite->GetTestInfo(i);
            const int other = info ? ContractTestType(*info) : -1;
            after = after || other == type;
            if (!after || other == type || !info->should_run() || played.count(other)) continue;
            if (const MiniGameFixture* next = FindContractFixture(other)) group.push_back({other, next});
        }
        for (auto& [each, lines] : RunContractTypesApart(group)) played[each] = std::move(lines);
    }
    // Taken once: a repeated run plays the type again.
    std::vector<std::string> failures = std::move(played[type]);
    played.erase(type);
    return failures;
}

class ContractTest : public ::testing::TestWithParam<ContractParam> {};

TEST_P(ContractTest, Holds) {
    const ContractParam& p = GetParam();
    const MiniGameFixture* fixture = FindContractFixture(p.type);
    if (!fixture) {
        FAIL() << Described(p) << " has no contract fixture; add one in tests/minigames/harness/fixtures/";
    }
    std::vector<bool> shown(fixture->knownFaults.size(), false);
    for (const std::string& failure : ContractFailuresOf(p.type, *fixture)) {
        bool known = false;
        for (size_t i = 0; i < fixture->knownFaults.size(); ++i)
            if (failure.rfind(fixture->knownFaults[i], 0) == 0) known = shown[i] = true;
        if (!known) ADD_FAILURE() << Described(p) << ", " << failure;
    }
    for (size_t i = 0; i < shown.size(); ++i)
        if (!shown[i])
            ADD_FAILURE() << Described(p) << ": the known fault \"" << fixture->knownFaults[i]
                          << "\" no longer shows; take it off the fixture's list";
}

INSTANTIATE_TEST_SUITE_P(Registered, ContractTest, ::testing::ValuesIn(RegisteredContractParams()),
                         [](const ::testing::TestParamInfo<ContractParam>& info) {
                             return "Type" + std::to_string(info.param.type) + "_" + info.param.className;
                         });

// A fixture whose type the program does not register is never played: it names a game that is
// gone or a number given by mistake.
TEST(ContractFixtures, BelongToRegisteredTypes) {
    RegisterGameClassSets();
    const std::vector<int> registered = RegisteredGameTypes();
    for (const auto& [type, fixture] : ContractFixtures())
        EXPECT_NE(std::find(registered.begin(), registered.end(), type), registered.end())
            << "the contract fixture of type " << type << " has no registered class";
}

bool SameStep(const MiniGameFixture::Step& a, const MiniGameFixture::Step& b) {
    return a.kind == b.kind && a.at == b.at && a.to == b.to && a.frames == b.frames;
}

// The script that changes a game's saved state is not the one that solves it: a script that ends the
// game ends the save case before it sees what a restore gives back.
TEST(ContractFixtures, ChangeTheirGameWithAScriptOtherThanTheSolvingOne) {
    for (const auto& [type, fixture] : ContractFixtures()) {
        const std::vector<MiniGameFixture::Step> change = fixture.ChangeScript();
        if (fixture.solve.empty()) continue;
        EXPECT_FALSE(std::equal(change.begin(), change.end(), fixture.solve.begin(), fixture.solve.end(), SameStep))
            << "the contract fixture of type " << type << " changes its game with its solving script";
    }
}

}  // namespace
