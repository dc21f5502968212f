/*
 * Answers what state the location's games are in by combining the loaded location's records, the
 * running games and the profile's saved integers. Most state questions start from
 * FindCurrentSubLocationGame or the saved record of the current sub-location; GetGameState merges
 * the two, and the field and hint-dialog queries build on its result and on the phase paths.
 * Questions about game families go through a replaceable set of functions, which starts with
 * neutral answers. IncrementGameState is the only function here that changes saved progress.
 */
#include "flow/GameStateQueries.h"

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/VariantSet.h"

TLocation* g_pLoadedLocation = nullptr;

int CurrentSubLocationIndex() {
    if (!g_pLoadedLocation || !g_pCurrentSubLocation) return -1;
    // The match is by address, so g_pCurrentSubLocation must point into this very vector; a
    // pointer to an equal copy gives -1.
    for (size_t i = 0; i < g_pLoadedLocation->Location.size(); ++i)
        if (&g_pLoadedLocation->Location[i] == g_pCurrentSubLocation) return static_cast<int>(i);
    return -1;
}

namespace {
// puzzleConditionPhase is deliberately left empty here, so callers have to test it before calling,
// as an empty std::function throws when called.
GameFamilyTests MakeNoFamilyTests() {
    GameFamilyTests tests;
    tests.isFirstFamilyPuzzle = [](CBaseGame*) { return false; };
    tests.isTemplateMiniGame = [](CBaseGame*) { return false; };
    tests.puzzleConditionsMet = [](CBaseGame*) { return true; };
    tests.puzzleProgressState = [](CBaseGame*) { return 0; };
    tests.puzzleSceneText = [](CBaseGame*) { return std::string(); };
    tests.storePuzzleSceneText = [](CBaseGame*) {};
    tests.savedBehaviorMet = [](const TGame&) { return false; };
    return tests;
}

// The saved record of the current sub-location (the raw number, -1 included); null without a
// profile or a record.
GameStateRecord* CurrentSubLocationRecord() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return nullptr;
    // Unlike FindCurrentSubLocationGame, this does not turn -1 into 0: the record is looked up
    // under the number as it stands.
    return profile->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation);
}

// The phase paths of a game: its own, or those of its current difficulty phase.
struct GamePhasePaths {
    std::string path, inside, top;
};
GamePhasePaths PhasePathsOf(TGame& game) {
    // The variant set picks the texts, so callers see the paths that apply to the current phase
    // without choosing it themselves.
    TVariantSet variants(game);
    return {variants.GetName(), variants.GetFirstText(), variants.GetSecondText()};
}
}  // namespace

GameFamilyTests& GetGameFamilyTests() {
    static GameFamilyTests tests = MakeNoFamilyTests();
    return tests;
}
void ResetGameFamilyTests() { GetGameFamilyTests() = MakeNoFamilyTests(); }

bool IsHiddenObjectGameDesc(const TGame* game) {
    // The Location flag is tested first and overrides the type: a game of type 3 with the flag set
    // is not a hidden-object game.
    if (!game || game->Location) return false;
    switch (game->game_type) {
    case 0: case 3: case 4: case 6: case 8: case 43: case 157: case 2000:
        return true;
    default:
        // Any other type depends on its flag, so type 14 counts only with sub_game set.
        return game->sub_game;
    }
}

bool IsSolvedPuzzle(CBaseGame* game) {
    if (!game || IsHiddenObjectGameDesc(game->GetDescription())) return false;
    GameFamilyTests& families = GetGameFamilyTests();
    // The template test precedes the first-family one, so a game that passes both counts as solved
    // without its conditions being asked.
    if (families.isTemplateMiniGame && families.isTemplateMiniGame(game)) return true;
    if (families.isFirstFamilyPuzzle && families.isFirstFamilyPuzzle(game))
        return !families.puzzleConditionsMet || families.puzzleConditionsMet(game);
    return false;
}

TGame* FindCurrentSubLocationGame(int n) {
    if (!g_pLoadedLocation) return nullptr;
    TSubLocation* sub = g_pLoadedLocation->FindSubLocation(m_nCurrentSubLocation == -1 ? 0 : m_nCurrentSubLocation);
    return sub ? sub->FindGame(n) : nullptr;
}

std::vector<TSubGameDesc>* GetCurrentSubGames(int n) {
    TGame* game = FindCurrentSubLocationGame(n);
    return game ? &game->subgames : nullptr;
}

int GetGameState(int n) {
    if (TGame* game = FindCurrentSubLocationGame(n)) {
        // A running first-family puzzle and a free-play game report 1 whatever the save holds,
        // even with no profile; a stored 2 is not seen through this function.
        if (game->m_pGame && GetGameFamilyTests().isFirstFamilyPuzzle(game->m_pGame)) return 1;
        if (game->free_play_game) return 1;
    }
    GameStateRecord* record = CurrentSubLocationRecord();
    if (!record) return -1;
    // find is used rather than indexing, which would insert a 0 and turn "never recorded" into
    // "not started".
    auto it = record->m_mapGameInts.find(n);
    return it == record->m_mapGameInts.end() ? -1 : it->second;
}

namespace {
// One step of IncrementGameState: only a state that is stored grows.
void IncrementStoredGameState(GameStateRecord& record, int n) {
    auto it = record.m_mapGameInts.find(n);
    if (it != record.m_mapGameInts.end()) ++it->second;
}
}  // namespace

void IncrementGameState(int n, bool single) {
    if (n == -1) return;
    GameStateRecord* record = CurrentSubLocationRecord();
    // A game with no stored state stops everything here, so its variants don't grow and the
    // toolbar isn't refreshed.
    if (!record || !record->m_mapGameInts.count(n)) return;
    IncrementStoredGameState(*record, n);
    if (!single) {
        // The two difficulty variants grow with it, each once; the toolbar refreshes once below.
        if (TGame* game = FindCurrentSubLocationGame(n)) {
            // With stored states {5: 0, 6: 1}, incrementing game 5 with easy variant 6 and hard
            // variant 7 gives {5: 1, 6: 2}; 7 stays absent because only stored states grow.
            if (game->easy_game != -1) IncrementStoredGameState(*record, game->easy_game);
            if (game->hard_game != -1) IncrementStoredGameState(*record, game->hard_game);
        }
    }
    // The toolbar's mini-game line follows the additional game, whatever its family.
    if (g_pGameControlCenter && g_pGameControlCenter->m_pToolbarPanel) GetPlayHost().RefreshToolbarForGame(g_pAdditionalGame);
}

bool IsGameFieldShown(CBaseGame* game) {
    if (!game) return true;
    GameFamilyTests& families = GetGameFamilyTests();
    // For this family the conditions alone decide; saved state and phase paths are not consulted.
    if (families.isFirstFamilyPuzzle(game)) return families.puzzleConditionsMet(game);
    TGame* desc = game->GetDescription();
    if (!desc) return true;
    int state = GetGameState(desc->n);
    GamePhasePaths paths = PhasePathsOf(*desc);
    // Before the start both the path and the top picture are needed to hide the field; with top
    // alone the test falls through to the checks below.
    if (state == 0 && !paths.path.empty() && !paths.top.empty()) return false;
    if (state == 2 && !paths.inside.empty()) return false;
    // A match-3 game shows its field only when hints don't go through the dialog. In state 1 with
    // a top picture set, UsesHintDialog is true, so the field is hidden.
    if (desc->game_type == kMatch3GameType) return !UsesHintDialog(game);
    return true;
}

bool UsesHintDialog(CBaseGame* game) {
    if (!game) return false;
    TGame* desc = game->GetDescription();
    if (!desc) return game->IsMiniGame();
    int state = GetGameState(desc->n);
    GamePhasePaths paths = PhasePathsOf(*desc);
    // Here the top picture alone is enough at state 0, whereas IsGameFieldShown also wants a path.
    // The two conditions differ and are not interchangeable.
    if (state == 0 && !paths.top.empty()) return false;
    if (state == 2 && !paths.inside.empty()) return false;
    return !paths.inside.empty() || !paths.top.empty() || game->IsMiniGame();
}

int GetActiveGameNumber() {
    if (!g_pMainGame || !g_pMainGameDesc) return -1;
    const std::vector<TGame*>& stacked = g_pMainGameDesc->m_AddlyGames;
    // The last entry is the top of the stack; if it is null, the main game's number is used rather
    // than an entry further down.
    if (!stacked.empty() && stacked.back()) return stacked.back()->n;
    return g_pMainGameDesc->n;
}

bool HasMorphObjectGame() {
    if (!g_pMainGameDesc) return false;
    const std::vector<TGame*>& stacked = g_pMainGameDesc->m_AddlyGames;
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
        TGame* entry = *it;
        // A stacked description whose game object doesn't exist is passed over, so only created
        // games can count as morphing.
        if (!entry || !entry->m_pGame) continue;
        if (entry->game_type == kMorphObjectGameType || entry->GetGameParam("morph_object") == "1") return true;
    }
    return false;
}

bool GetPlayedGameType(int* gameType) {
    if (!g_pMainGameDesc) return false;
    if (gameType) *gameType = g_pMainGameDesc->game_type;
    return true;
}
