// The tutorial's saved progress and what the location play tells it; see TutorialPlayHooks.h.
#include "flow/TutorialPlayHooks.h"

#include <algorithm>
#include <string>

#include "core/TutorialEvents.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "game/TutorialManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"

namespace {
const char* const kTutorialAnswerKey = "tutorial_answer";

// Null while no profile is current; the functions below then save nothing and read their defaults.
TSaveLocation* TutorialSave() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// The saved entry of the sub-location being played (the most recently started one outside play).
GameStateRecord* TutorialSubLocationEntry() {
    TSaveLocation* save = TutorialSave();
    if (!save) return nullptr;
    // Index 0 is a real sub-location, so only a negative number falls back to the save's m_nGame.
    // The entry may be null, and callers test for it.
    return save->FindObjectEntry(m_nCurrentSubLocation >= 0 ? m_nCurrentSubLocation : save->m_nGame);
}

int TutorialGameNumber(int game) {
    // -1 stands for the game the tutorial follows now, and stays -1 when it follows none.
    if (game != -1) return game;
    const TGame* current = GetTutorialManager().CurrentGame();
    return current ? current->n : -1;
}
}  // namespace

void SaveTutorialPosition(int game, int position) {
    game = TutorialGameNumber(game);
    GameStateRecord* entry = TutorialSubLocationEntry();
    // Without an entry or a game number the position is dropped. Otherwise it replaces the one
    // stored for that game.
    if (entry && game != -1) entry->m_mapExtraInts[game] = position;
}

int StoredTutorialPosition(int game) {
    const GameStateRecord* entry = TutorialSubLocationEntry();
    if (!entry) return 0;
    // Looked up with find, because operator[] would add an entry for a game that has none. The
    // result is 0 both for a game never saved and for one saved at 0.
    auto it = entry->m_mapExtraInts.find(game);
    return it == entry->m_mapExtraInts.end() ? 0 : it->second;
}

std::vector<int> TutorialFinishedSteps(int game) {
    const GameStateRecord* entry = TutorialSubLocationEntry();
    // The list is returned as a copy, so changing it does not touch the save;
    // AddTutorialFinishedStep does that.
    if (!entry) return {};
    auto it = entry->m_mapGameIdLists.find(game);
    return it == entry->m_mapGameIdLists.end() ? std::vector<int>{} : it->second;
}

void AddTutorialFinishedStep(int game, int index) {
    GameStateRecord* entry = TutorialSubLocationEntry();
    if (!entry) return;
    std::vector<int>& done = entry->m_mapGameIdLists[game];
    // Each index is kept once, in the order first added: adding 2, 5, 2 leaves 2, 5.
    if (std::find(done.begin(), done.end(), index) == done.end()) done.push_back(index);
}

bool TutorialSavedAnswer() {
    const TSaveLocation* save = TutorialSave();
    if (!save) return true;
    auto it = save->m_mapNamedValues.find(kTutorialAnswerKey);
    // The answer counts as yes until a 0 is stored: with no profile or no saved value it is true.
    return it == save->m_mapNamedValues.end() || it->second != 0;
}

void SetTutorialSavedAnswer(bool on) {
    if (TSaveLocation* save = TutorialSave()) save->m_mapNamedValues[kTutorialAnswerKey] = on ? 1 : 0;
}

// --- what the location play tells the tutorial ---

void RecordTutorialIteratedType(const std::string& type) { GetTutorialEvents().iteratedObjectType = type; }

void RecordTutorialMoveFinished(const std::string& name) { TutorialRecordFlightEnd(name); }

void RecordTutorialDragPressed(const std::string& name) { GetTutorialEvents().pressedDragObject = name; }

void RecordTutorialDragCombined(const std::string& type) { GetTutorialEvents().combinedDragObject = type; }

int TutorialStepKind() {
    const TStepHint* step = GetTutorialManager().GetCurrentStep();
    // -1 means that no step is current.
    return step ? step->closeKind : -1;
}

void StartTutorialForGame(int game, int value) {
    GetTutorialManager().LoadForGame(FindCurrentSubLocationGame(game), value, false);
    // The started main game stays on the board until the next full pass.
    GetTutorialEvents().startedGame = game;
}

void TutorialStartMiniGame(int game) {
    // The number is recorded before and again after the extra pass, which resets the board.
    TutorialEvents& board = GetTutorialEvents();
    board.startedGame = game;
    // A pass with zero time lets the tutorial see the started game at once, without waiting for
    // the next frame's update.
    GetTutorialManager().Update(0);
    board.startedGame = game;
}

void TutorialMiniGameClosed(int game) { GetTutorialEvents().closedMiniGame = game; }

bool TutorialTakeGame(const TGame* game, int* steps) {
    CTutorialManager& tutorial = GetTutorialManager();
    // Only the game the tutorial follows can be taken. For another one, or null, steps is left
    // unwritten.
    if (!game || tutorial.CurrentGame() != game) return false;
    // Read before ForgetGame, while the tutorial still follows the game the position belongs to.
    if (steps) *steps = tutorial.GetFirstBlockPosition();
    tutorial.ForgetGame();
    return true;
}

// The null test matters: with no game followed, CurrentGame is null too and a null game would seem
// to match.
bool TutorialFollows(const TGame* game) { return game && GetTutorialManager().CurrentGame() == game; }

void TutorialFollowGame(TGame* game, int progress) { GetTutorialManager().LoadForGame(game, progress, false); }

void LoadGameHintPath(TGame* game) {
    // Resumes at the saved position, so a game stored at 3 is loaded with 3 and one without a
    // saved position with 0.
    if (game) GetTutorialManager().LoadForGame(game, StoredTutorialPosition(game->n), false);
}

// Loading a null game leaves the saved positions and finished steps in the profile as they are.
void StopTutorialOfDroppedGame() { GetTutorialManager().LoadForGame(nullptr, 0, false); }

void SetTutorialPlayedGame(int game) { GetTutorialEvents().playedGame = game; }
