/*
 * Collects the fixtures of the sets into one map, built the first time it is asked for and
 * constant afterwards, so the pointers handed out by the look-up stay good for the rest of the
 * run. Picking a type works on the caller's list alone.
 */
#include "tests/minigames/harness/ContractFixtures.h"

#include <cstdlib>

const ContractFixtureTable& ContractFixtures() {
    static const ContractFixtureTable table = [] {
        ContractFixtureTable fixtures;
        AddFrameworkFixtures(fixtures);
        AddFieldGameFixtures(fixtures);
        AddTemplateGameFixtures(fixtures);
        AddEditorFixtures(fixtures);
        AddMatch3Fixtures(fixtures);
        AddSetAFixtures(fixtures);
        AddSetBFixtures(fixtures);
        AddSetCFixtures(fixtures);
        AddSetDFixtures(fixtures);
        AddSetEFixtures(fixtures);
        AddSetFFixtures(fixtures);
        AddSetGFixtures(fixtures);
        AddSetHFixtures(fixtures);
        AddSetIFixtures(fixtures);
        AddSetJFixtures(fixtures);
        AddSetKFixtures(fixtures);
        AddSetLFixtures(fixtures);
        AddBaseFixtures(fixtures);
        AddHiddenObjectFixtures(fixtures);
        AddGamesThatKeepNothing(fixtures);
        AddKnownContractFaults(fixtures);
        return fixtures;
    }();
    return table;
}

const MiniGameFixture* FindContractFixture(int type) {
    auto found = ContractFixtures().find(type);
    return found == ContractFixtures().end() ? nullptr : &found->second;
}

int PickFixtureType(const std::vector<int>& types, const std::string& line) {
    // A line that does not start with a number reads as 0, which picks type 0 if listed and
    // otherwise the first type.
    const long number = std::strtol(line.c_str(), nullptr, 10);
    for (int type : types)
        if (type == number) return type;
    const long count = static_cast<long>(types.size());
    // The second remainder keeps negative numbers in range: with 5 types, -7 gives -2, then 3, so
    // the fourth type.
    return types[static_cast<size_t>(((number % count) + count) % count)];
}
