// The contract suite's fixture of every game type, by type number: the smallest data that plays the
// type. Each set of game classes adds the fixtures of its types in a function of its own
// (tests/minigames/harness/fixtures/), listed once in ContractFixtures.cpp.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/minigames/harness/MiniGameFixture.h"

using ContractFixtureTable = std::map<int, MiniGameFixture>;

// Every fixture; built on first use.
const ContractFixtureTable& ContractFixtures();
// The fixture of a type; null when it has none.
const MiniGameFixture* FindContractFixture(int type);

// The mini window the fixtures open their games in: its back "spt_window" (480 x 480) at (262, 134)
// and where its close and skip buttons stand.
TSubGameBlock HarnessMiniWindow();
// The type a fuzz input's first line names: the number itself when it is one of `types`, else the
// type at its remainder by the list's length. `types` must not be empty.
int PickFixtureType(const std::vector<int>& types, const std::string& line);

// ---- the sets ----
// The location (type 0) and the mini-game framework's own types (18, 300, 536).
void AddFrameworkFixtures(ContractFixtureTable& table);
// The field games: picture and sliding-tile puzzles, word search, letter swap (5, 10, 11, 12).
void AddFieldGameFixtures(ContractFixtureTable& table);
// The template family: the object game (3000).
void AddTemplateGameFixtures(ContractFixtureTable& table);
// The scene editor (555).
void AddEditorFixtures(ContractFixtureTable& table);
// The match-3 game (14).
void AddMatch3Fixtures(ContractFixtureTable& table);
// The match-3 fixture's parts: its board description of side x side plain cells, a cell's
// centre on screen, and the fixture with those game parameters.
namespace match3_fixture {
std::string Match3Description(int side);
engVector Match3CellCentre(int column, int row);
MiniGameFixture Match3Board(const std::vector<std::string>& params);
}  // namespace match3_fixture
// Mini-game set A (minigames/set_a/).
void AddSetAFixtures(ContractFixtureTable& table);
// Mini-game set B (minigames/set_b/).
void AddSetBFixtures(ContractFixtureTable& table);
// Mini-game set C (minigames/set_c/).
void AddSetCFixtures(ContractFixtureTable& table);
// Mini-game set D (minigames/set_d/).
void AddSetDFixtures(ContractFixtureTable& table);
// Mini-game set H (minigames/set_h/).
void AddSetHFixtures(ContractFixtureTable& table);
// Mini-game set I (minigames/set_i/).
void AddSetIFixtures(ContractFixtureTable& table);
// Mini-game set J (minigames/set_j/).
void AddSetJFixtures(ContractFixtureTable& table);
// Mini-game set E (minigames/set_e/).
void AddSetEFixtures(ContractFixtureTable& table);
// Mini-game set F (minigames/set_f/).
void AddSetFFixtures(ContractFixtureTable& table);
// Mini-game set G (minigames/set_g/).
void AddSetGFixtures(ContractFixtureTable& table);
// Mini-game set L (minigames/set_l/).
void AddSetLFixtures(ContractFixtureTable& table);
// Mini-game set K (minigames/set_k/).
void AddSetKFixtures(ContractFixtureTable& table);
// The game classes other sets' games derive from (minigames/bases/).
void AddBaseFixtures(ContractFixtureTable& table);
// The give-back location (43) as the main game with those game parameters.
MiniGameFixture RevertXOFixture(const std::vector<std::string>& params = {"find_count:3", "finds:pebble#1|pebble#1|shell#1",
                                                                          "inventory_title:revert_title"});
// The staged, slider and pair searches (2000, 2010, 7).
void AddHiddenObjectFixtures(ContractFixtureTable& table);
// What the games that keep nothing of their play save (see MiniGameFixture::keeps), by type.
// Called after every set.
void AddGamesThatKeepNothing(ContractFixtureTable& table);
// What the suite still finds in the games of the sets, by type, until each game is mended: the
// starts of the failure lines (see MiniGameFixture::knownFaults). Called after every set.
void AddKnownContractFaults(ContractFixtureTable& table);
