// The contract suite's fixture of every game type, by type number: the smallest data that plays the
// type. Each set of game classes adds the fixtures of its types in a function of its own
// (tests/minigames/harness/fixtures/), listed once in ContractFixtures.cpp.
#pragma once
#include <map>

#include "tests/minigames/harness/MiniGameFixture.h"

using ContractFixtureTable = std::map<int, MiniGameFixture>;

// Every fixture; built on first use.
const ContractFixtureTable& ContractFixtures();
// The fixture of a type; null when it has none.
const MiniGameFixture* FindContractFixture(int type);

// ---- the sets ----
// The location (type 0) and the mini-game framework's own types (18, 300, 536).
void AddFrameworkFixtures(ContractFixtureTable& table);
// The staged, slider and pair searches (2000, 2010, 7).
void AddHiddenObjectFixtures(ContractFixtureTable& table);
