/*
 * Answers the game screen's questions from the running games, the scene scroll and the object
 * registry, and keeps no state of its own. The forwarders test g_pMainGame on each call, so they
 * may be called while no main game exists. The move-location button builds on the side-of-view
 * test, whose short form fills in the current scroll, view and screen widths for the long one.
 */
#include "flow/LocationLookups.h"

#include "core/CoreEngine.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kLookupsDefaultViewWidth = 1024.0f;
constexpr float kAddlyWindowMinX = 10.0f;

// A width of zero or less falls back to the default, so the view never has an empty range.
float LookupsViewWidth() {
    const float width = GameParams().window_width_f;
    return width > 0 ? width : kLookupsDefaultViewWidth;
}

// Without an engine or a known screen width the view width is returned, which makes the screen
// count as wide enough and the view is not halved.
float LookupsScreenWidth(float viewWidth) {
    Engine* engine = GetCoreEngine();
    const int width = engine ? engine->System_GetStateInt(StateScreenWidth) : 0;
    return width > 0 ? static_cast<float>(width) : viewWidth;
}

// The sub-game entry leads to a location game whose click object is in the entry's state and in
// view.
bool SubGameLeadsToVisibleLocation(const TSubGameDesc& entry) {
    const TGame* target = FindCurrentSubLocationGame(entry.game);
    if (!target || !target->Location || entry.clk_object.empty()) return false;
    // The click object is looked up in the main game, not in the target game: it is what the
    // player clicks to get there.
    CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(entry.clk_object, g_pMainGame);
    if (!object || !entry.IsInStateList(object->stateIndex)) return false;
    return GetSideOfView(object->GetX()) == ViewSide::Inside;
}
}  // namespace

bool ForwardInventoryDialogTest() { return g_pMainGame && g_pMainGame->UsesInventoryDialog(); }

void ForwardRenderSceneLayer() {
    if (g_pMainGame) g_pMainGame->RenderSceneLayer();
}

bool ForwardInventoryInput() { return g_pMainGame && g_pMainGame->TakesInventoryInput(); }

bool ForwardScrollSnap(engVector& point) { return g_pMainGame && g_pMainGame->GetScrollSnap(point); }

void OnRestartSplashClosed() {
    if (g_pMainGame) g_pMainGame->RestartBoard();
}

void OnShowMoveLocation() {
    if (g_pMainGame) g_pMainGame->RefreshSceneItems();
}

ViewSide GetSideOfView(float x, float scrollX, float viewWidth, float screenWidth) {
    // With a view of 1024 and a screen of 800 the visible width is 512. At scroll 100, x from 100
    // to 612 is inside, both edges included.
    const float visible = screenWidth < viewWidth ? viewWidth / 2 : viewWidth;
    if (x < scrollX) return ViewSide::Left;
    if (x > scrollX + visible) return ViewSide::Right;
    return ViewSide::Inside;
}

ViewSide GetSideOfView(float x) {
    const float view = LookupsViewWidth();
    return GetSideOfView(x, GetSceneScroll().offset.x, view, LookupsScreenWidth(view));
}

bool IsOverAdditionalGameObject(const engVector& point) {
    CBaseGame* game = g_pAdditionalGame;
    // The tests run in this order because each pointer is needed by the next.
    if (!game || !game->subGameDesc || game->subGameDesc->sub_game_block.window_pos.x < kAddlyWindowMinX) return false;
    GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(game);
    if (!entry) return false;
    engVector probe = point;
    return entry->objects.find_if([&](const WorldObjectRef& object) { return object->ContainsPoint(probe); }) !=
           nullptr;
}

void UpdateMoveLocationButton() {
    CBaseGui* button = FindGuiObject("ShowMoveLocation");
    if (!button) return;
    // Starts as false, so each unmet condition disables the button instead of leaving its earlier
    // state.
    bool enabled = false;
    if (!g_bAddlyGameRunning && g_pMainGame && !g_pMainGame->IsHiddenObjectMode())
        for (const TSubGameDesc& entry : g_pMainGame->subGames)
            if (SubGameLeadsToVisibleLocation(entry)) {
                enabled = true;
                break;
            }
    button->SetEnable(enabled);
}
