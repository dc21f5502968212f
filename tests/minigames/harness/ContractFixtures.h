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

// The mini window the fixtures open their games in: its back "spt_window" (480 x 480) at (262, 134)
// and where its close and skip buttons stand.
TSubGameBlock HarnessMiniWindow();

// ---- the sets ----
// The location (type 0) and the mini-game framework's own types (18, 300, 536).
void AddFrameworkFixtures(ContractFixtureTable& table);
// The field games: picture and sliding-tile puzzles, word search, letter swap (5, 10, 11, 12).
void AddFieldGameFixtures(ContractFixtureTable& table);
// The scene editor (555).
void AddEditorFixtures(ContractFixtureTable& table);
