// The interface host's answers about the games the location plays: the main game, the additional
// game of the open mini window, their numbers, progress states, puzzles and saved scenes, the mini
// window, the location's right-hand menu and a world object's reaction to an item used on it.
#include "app/GameServices.h"

#include "app/DeveloperMode.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/LocationLookupsMovies.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/HintSearch.h"
#include "world/WorldObject.h"

namespace {
// The additional game when one runs in the mini window, else the main game.
CBaseGame* RunningGameNow() { return g_pAdditionalGame ? g_pAdditionalGame : g_pMainGame; }
}  // namespace

CBaseGame* GameServices::MainGame() { return g_pMainGame; }

CBaseGame* GameServices::AdditionalGame() { return g_pAdditionalGame; }

const TGame* GameServices::MainGameDesc() { return g_pMainGameDesc; }

const TGame* GameServices::RunningGameDesc() { return FindCurrentSubLocationGame(m_nCurrentGame); }

int GameServices::GameNumber(CBaseGame* game) { return game && game->GetDescription() ? game->GetGameNumber() : -1; }

bool GameServices::RunningGame(int* gameNumber, bool* puzzleActive) {
    CBaseGame* game = RunningGameNow();
    if (!game) return false;
    *gameNumber = GameNumber(game);
    *puzzleActive = game->IsPuzzleActive();
    return true;
}

int GameServices::GameState(int gameNumber) { return GetGameState(gameNumber); }

bool GameServices::MainGameSkipButtonEnabled() { return g_pMainGame && g_pMainGame->IsSkipButtonEnabled(); }

bool GameServices::MainGameHasHintOrAction(int gameNumber) {
    auto* finder = dynamic_cast<CFindObject*>(g_pMainGame);
    return finder && finder->HasHintInGame(gameNumber);
}

bool GameServices::AdditionalGameRunning() { return g_bAddlyGameRunning && g_pAdditionalGame; }

bool GameServices::AdditionalGameNumber(int* gameNumber) {
    if (!g_pAdditionalGame) return false;
    *gameNumber = GameNumber(g_pAdditionalGame);
    return true;
}

bool GameServices::LocationHasMiniWindow() { return g_pGameControlCenter && g_pGameControlCenter->HasMiniWindow(); }

bool GameServices::LocationMoviePlaying() { return g_pGameControlCenter && IsAnyMoviePlaying(); }

bool GameServices::MiniWindowInterfaceShown() { return g_bMiniInterfaceShown; }

// The open mini window's fade: the additional game's alpha the control centre keeps each frame.
float GameServices::MiniWindowAlpha() {
    return g_pGameControlCenter && g_pAdditionalGame ? g_pGameControlCenter->m_fAddlyAlpha : 0.0f;
}

// The main game's "palette_on", or that of a game running over it in a mini window.
bool GameServices::GamePaletteOn() {
    if (!g_pMainGameDesc) return false;
    if (g_pMainGameDesc->palette_on) return true;
    if (!g_pGameControlCenter) return false;
    for (const AddlyStageEntry& entry : g_pGameControlCenter->m_AddlyStages)
        if (entry.game && entry.game->GetDescription() && entry.game->GetDescription()->palette_on) return true;
    return false;
}

bool GameServices::DebugClearMovies() { return g_bCheatMode && g_bDebugKeyE; }

// The current profile keeps no record of the world editor's fields: the mini-game dialog's
// entries stay empty.
bool GameServices::EditorFieldRecord(std::vector<EditorField>*) { return false; }

bool GameServices::LoadSavedGameScenes(int gameNumber, std::vector<GuiSavedSceneObject>* objects) {
    SavedSceneList scenes;
    const bool read = ::LoadSavedGameScenes(gameNumber, scenes);
    for (const std::vector<SavedSceneObject>& scene : scenes)
        for (const SavedSceneObject& object : scene) objects->push_back({object.name, object.state});
    return read;
}

bool GameServices::ShowSpecificDialog(CWorldObject* object, const std::string& itemName, std::string* hidingMovie) {
    if (!object) return false;
    SpecificDialog* reaction = object->FindSpecificDialog(itemName);
    const bool movieBefore = reaction && object->SpecificDialogPlayer(reaction);
    object->OpenWrongObjectDialog(itemName);
    if (reaction && reaction->movie_hide_nameObject && !movieBefore && object->SpecificDialogPlayer(reaction))
        *hidingMovie = reaction->movie;
    return reaction != nullptr;
}

CBaseGui* GameServices::RightMenu() { return g_pRightMenu; }

void GameServices::AddToNeedIterate(CBaseGame* game, int gameNumber, const std::string& objectName, int special,
                                    bool skip, bool processNow) {
    if (game) CBaseGame::AddToNeedIterate(gameNumber, objectName, special, skip, processNow);
}

void GameServices::ActionForObjects(CBaseGame* game, CWorldObject* object) {
    if (game && object) game->ActionForObjects(object);
}
