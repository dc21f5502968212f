// The contract suite: every game type whose class the program registers, played through the
// harness with its fixture; one test per type, named by type and class. A type's cases run in a
// process of their own on one harness, so that a case that crashes fails its type with the case
// named and the rest of the shard goes on.
#include <gtest/gtest.h>

#include <algorithm>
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

class ContractTest : public ::testing::TestWithParam<ContractParam> {};

TEST_P(ContractTest, Holds) {
    const ContractParam& p = GetParam();
    const MiniGameFixture* fixture = FindContractFixture(p.type);
    if (!fixture) {
        FAIL() << Described(p) << " has no contract fixture; add one in tests/minigames/harness/fixtures/";
    }
    std::vector<bool> shown(fixture->knownFaults.size(), false);
    for (const std::string& failure : RunContractCasesApart(p.type, *fixture)) {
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

}  // namespace
