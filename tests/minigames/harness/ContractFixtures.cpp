#include "tests/minigames/harness/ContractFixtures.h"

const ContractFixtureTable& ContractFixtures() {
    static const ContractFixtureTable table = [] {
        ContractFixtureTable fixtures;
        AddFrameworkFixtures(fixtures);
        AddHiddenObjectFixtures(fixtures);
        return fixtures;
    }();
    return table;
}

const MiniGameFixture* FindContractFixture(int type) {
    auto found = ContractFixtures().find(type);
    return found == ContractFixtures().end() ? nullptr : &found->second;
}
