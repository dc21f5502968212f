// The program's answers to location play.
#include "app/ShellPlayHost.h"

#include "dialogs/GetObjectDialog.h"
#include "dialogs/TaskDialog.h"
#include "dialogs/TitleGame.h"
#include "engine/resources/ResourceManager.h"
#include "app/AppGlobals.h"
#include "app/ShellSteps.h"
#include "flow/SceneManager.h"
#include "flow/SceneScroll.h"
#include "game/minigames/CutSceneDialog.h"
#include "game/minigames/Tiegel.h"
#include "app/DeveloperMode.h"
#include "app/FlowErrorBox.h"
#include "hud/inventory/InventoryHooks.h"
#include "minigames/match3/Match3Game.h"
#include "hud/toolbar/ToolbarHooks.h"
#include "scenes/HidingObjectsScene.h"

// Answers location play by handing each request to the code that owns the matter: the hud hooks,
// the dialog, cut-scene and crucible functions, the scene manager or the program's global flags.
// Nothing is cached here, so an answer reflects what those owners hold at the moment of the call.
// The zoom calls share one path, a fresh lookup of the current scene through LocationScene, and
// fall back to doing nothing or to a neutral value when that scene is of another kind.
// InstallShellPlayHost registers the single instance that receives these calls.
Sprite* ShellPlayHost::CommonSprite(const std::string& name) {
    // A missing resource manager and an empty name both give null without a lookup, so callers
    // must be ready for null. The manager test has to stay ahead of the call through the pointer.
    return g_pResourceManager && !name.empty() ? g_pResourceManager->GetSprite(name.c_str()) : nullptr;
}

Sprite* ShellPlayHost::GlobalSprite(const std::string& name) { return CommonSprite(name); }

RenderTargetEntry* ShellPlayHost::FindRenderTarget(const std::string& name) { return shell::FindTarget(name.c_str()); }

RenderTargetEntry* ShellPlayHost::CreateRenderTarget(const std::string& name, int width, int height) {
    return shell::MakeTarget(name.c_str(), width, height);
}

void ShellPlayHost::ReleaseRenderTarget(RenderTargetEntry* target) { shell::RemoveTarget(target); }

CHidingObjectsScene* ShellPlayHost::LocationScene() {
    // The cast gives null both for no current scene and for a scene of another type, so one null
    // test covers both cases. Callers look the scene up on each call instead of keeping the
    // pointer, since the current scene can change between calls.
    return dynamic_cast<CHidingObjectsScene*>(GetSceneManager().GetCurrentScene());
}

bool ShellPlayHost::LocationSceneCurrent() { return LocationScene() != nullptr; }

// A zoom may start only while the scene is not already zooming in.
bool ShellPlayHost::LocationZoomAllowed() {
    CHidingObjectsScene* scene = LocationScene();
    // With no location scene the answer is false, so a zoom is refused; the null test must come
    // first because the second half uses the pointer.
    return scene && scene->IsNotZooming();
}

void ShellPlayHost::SetLocationZoomPoint(float x, float y) {
    // Outside a location scene the point is dropped, not remembered for the next one.
    if (CHidingObjectsScene* scene = LocationScene()) scene->SetZoomCentre(engVector{x, y});
}

void ShellPlayHost::SetLocationZoomMode(int mode) {
    if (CHidingObjectsScene* scene = LocationScene()) scene->SetZoomMode(mode);
}

int ShellPlayHost::LocationZoomMode() {
    CHidingObjectsScene* scene = LocationScene();
    // Zero is also the answer when there is no location scene, so a caller that must tell the two
    // apart has to ask LocationSceneCurrent as well.
    return scene ? scene->ZoomMode() : 0;
}

// The offset is replaced, not added to: (5, 5) followed by (10, 0) leaves (10, 0). Unlike the zoom
// setters, this one writes whatever the current scene is.
void ShellPlayHost::SetSceneScroll(float x, float y) { GetSceneScroll().offset = engVector{x, y}; }

bool ShellPlayHost::AppActive() { return g_bWindowFocused; }

bool ShellPlayHost::FastHint() { return g_bFastHint; }

void ShellPlayHost::ShowErrorBox(const std::string& caption, const std::string& text) {
    ShowFlowErrorBox(caption, text);
}

void ShellPlayHost::AttachDialogEmitter(CBaseGui* dialog, int emitter, float scale) {
    AttachGetObjectEmitter(dialog, emitter, scale);
}

bool ShellPlayHost::ShowTitleGameDialog(const std::string& title, const std::string& declaration) {
    // The leading :: selects the free function. Without it the name would find this member, which
    // would call itself without end.
    return ::ShowTitleGameDialog(title, declaration);
}

// ---- the inventory's element panel ----

bool ShellPlayHost::InventoryPanelExists() { return hud::InventoryPanelExists(); }
// In these forwarders the hud:: prefix does the same job as a leading ::, because most of the
// hooks share their name with the member that calls them; an unqualified call would recurse.
void ShellPlayHost::SetInventoryDragBlocked(bool blocked) { hud::SetInventoryDragBlocked(blocked); }
bool ShellPlayHost::InventoryPanelOffset(float* x, float* y) { return hud::InventoryPanelOffset(x, y); }
int ShellPlayHost::InventoryElementIndex(const std::string& item) { return hud::InventoryElementIndex(item); }
int ShellPlayHost::InventoryElementCount() { return hud::InventoryElementCount(); }
void ShellPlayHost::InventoryVisibleRange(int* first, int* visible) { hud::InventoryVisibleRange(first, visible); }
void ShellPlayHost::ScrollInventory(int steps) { hud::ScrollInventory(steps); }
bool ShellPlayHost::InventorySlotTarget(int index, const std::string& item, float* x, float* y) {
    return hud::InventorySlotTarget(index, item, x, y);
}
void ShellPlayHost::AddInventoryElement(const std::string& item, int game, int slot, int index,
                                        const std::string& object) {
    // Three neighbouring arguments are plain ints, so swapping game, slot and index would still
    // compile; keep this order in step with the hook's.
    hud::AddInventoryElement(item, game, slot, index, object);
}
// ShellLocationHost::InventoryPanelState reads the same hook, so the two hosts report the same
// mode.
int ShellPlayHost::InventoryPanelMode() { return hud::InventoryPanelMode(); }
void ShellPlayHost::ClearInventoryPending() { hud::ClearInventoryPending(); }
void ShellPlayHost::CloseInventoryPanel() { hud::CloseInventoryPanel(); }
void ShellPlayHost::CloseInventoryPanelInMode(int mode) { hud::CloseInventoryPanelInMode(mode); }
void ShellPlayHost::CloseInventoryForAddlyGame() { hud::CloseInventoryForAddlyGame(); }
bool ShellPlayHost::InventoryDraggedIcon(float* x, float* y, float* width, float* height) {
    return hud::InventoryDraggedIcon(x, y, width, height);
}
void ShellPlayHost::CloseTakenInventoryElement() { hud::CloseTakenInventoryElement(); }
void ShellPlayHost::ReturnTakenInventoryItem() { hud::ReturnTakenInventoryItem(); }
void ShellPlayHost::SetInventoryAutoCenter(bool on) { hud::SetInventoryAutoCenter(on); }
void ShellPlayHost::ClearInventoryElements() { hud::ClearInventoryElements(); }
void ShellPlayHost::SetInventoryElementIcon(const std::string& element, Sprite* sprite) {
    hud::SetInventoryElementIcon(element, sprite);
}
Sprite* ShellPlayHost::InventoryElementIcon(const std::string& element) { return hud::InventoryElementIcon(element); }
void ShellPlayHost::RemoveInventoryElement(const std::string& element) { hud::RemoveInventoryElement(element); }
void ShellPlayHost::MarkInventoryElementUsed(const std::string& item, const std::string& target) {
    hud::MarkInventoryElementUsed(item, target);
}
void ShellPlayHost::MarkInventoryElementForRemoval(const std::string& item) { hud::MarkInventoryElementForRemoval(item); }
bool ShellPlayHost::InventoryPanelHolds(const std::string& name) { return hud::InventoryPanelHolds(name); }
void ShellPlayHost::SetInventoryApplyWait(float seconds) { hud::SetInventoryApplyWait(seconds); }

// ---- the sliding inventory ----

void ShellPlayHost::RefreshInventory() { hud::RefreshInventory(); }
void ShellPlayHost::ReplaceInventoryElement(const std::string& oldName, const std::string& newName) {
    // Both names are strings, so the compiler cannot catch a swap: the old name goes first.
    hud::ReplaceInventoryElement(oldName, newName);
}
std::string ShellPlayHost::HeldInventoryItem() { return hud::HeldInventoryItem(); }
bool ShellPlayHost::InventoryItemPosition(const std::string& item, float* x, float* y) {
    return hud::InventoryItemPosition(item, x, y);
}
void ShellPlayHost::RefreshTakenInventoryElement() { hud::RefreshTakenInventoryElement(); }
void ShellPlayHost::SetInventoryCasting(bool on) { hud::SetInventoryCasting(on); }
void ShellPlayHost::SetInventoryCursorObject(bool on) { hud::SetInventoryCursorObject(on); }
void ShellPlayHost::SetInventoryPanelState(int state) { hud::SetInventoryPanelState(state); }
std::string ShellPlayHost::InventoryElementUnderPointer() { return hud::InventoryElementUnderPointer(); }
void ShellPlayHost::CombineInventoryElements(const std::string& taken, const std::string& under,
                                             const std::string& result) {
    hud::CombineInventoryElements(taken, under, result);
}
bool ShellPlayHost::StartInventoryCombinationHint(float seconds) { return hud::StartInventoryCombinationHint(seconds); }
bool ShellPlayHost::HintRunningGameElement(int game) { return hud::HintRunningGameElement(game); }
void ShellPlayHost::UpdateInventoryPanel(float dt) { hud::UpdateInventoryPanel(dt); }
void ShellPlayHost::RenderHeldInventoryItem() { hud::RenderHeldInventoryItem(); }
void ShellPlayHost::RefreshPanelsAfterMiniWindowClose(const TGame* closed) {
    // The inventory is refreshed before the toolbar hears of the closing. Only the toolbar is told
    // which game closed; the inventory's refresh takes no argument.
    hud::RefreshInventoryAfterMiniWindowClose();
    hud::ToolbarMiniGameClosed(closed);
}

bool ShellPlayHost::PointOverToolbar(float x, float y) { return hud::PointOverToolbar(x, y); }
void ShellPlayHost::AttachToolbarPanel(CBaseGui* toolbar, bool atOnce) { hud::AttachToolbarPanel(toolbar, atOnce); }
void ShellPlayHost::ToolbarNewGame(CBaseGame* game) { hud::ToolbarNewGame(game); }
void ShellPlayHost::ToolbarGameGone(CBaseGame* game) { hud::ToolbarGameGone(game); }
// An additional game and a plain refresh request reach the same toolbar hook, so a change to that
// hook affects both entry points.
void ShellPlayHost::ToolbarAdditionalGame(CBaseGame* game) { hud::ToolbarGameStateChanged(game); }
void ShellPlayHost::RefreshToolbarForGame(CBaseGame* game) { hud::ToolbarGameStateChanged(game); }
void ShellPlayHost::CloseToolbarPanels() { hud::CloseToolbarPanels(); }
void ShellPlayHost::SlideToolbarInventory(bool in) { hud::SlideToolbarInventory(in); }
void ShellPlayHost::OpenToolbarInventory(bool showOverList) { hud::OpenToolbarInventory(showOverList); }
void ShellPlayHost::ToolbarItemAdded() { hud::ToolbarItemAdded(); }
void ShellPlayHost::ReopenPinnedToolbar() { hud::ReopenPinnedToolbar(); }
void ShellPlayHost::HoldToolbarInventoryOpen() { hud::HoldToolbarInventoryOpen(); }
void ShellPlayHost::LetGoOfHeldToolbarInventory() { hud::LetGoOfHeldToolbarInventory(); }
// Shares its hook with ToolbarItemAdded, so the toolbar cannot tell an announcement after a game
// from an ordinary added item.
void ShellPlayHost::AnnounceItemsAfterGame() { hud::ToolbarItemAdded(); }
bool ShellPlayHost::InventoryOwnDialog(Sprite** picture, float* x, float* y) { return hud::InventoryOwnDialog(picture, x, y); }

bool ShellPlayHost::Match3BoardDeletesPieces(CBaseGame* board) { return Match3GameDeletesPieces(board); }

void ShellPlayHost::Match3PieceDestroyed(CBaseGame* board, CWorldObject* piece) { Match3GameForgetPiece(board, piece); }

// Asked of the class, not of a dialog object, so no cut scene has to be open.
bool ShellPlayHost::HasPhaseMovie(const std::string& name) { return CCutSceneDialog::IsMovieDeclared(name); }

CCutSceneDialog* ShellPlayHost::ShowPhaseCutScene(const std::string& movie, const std::string& endEffect,
                                                  std::function<void()> onClosed) {
    // The callback arrived by value and is moved on to spare a second copy; onClosed must not be
    // used after this line.
    return ShowPhaseCutSceneDialog(movie, endEffect, std::move(onClosed));
}

void ShellPlayHost::DropPhaseCutScene(CCutSceneDialog* dialog) { DropPhaseCutSceneDialog(dialog); }

CCutSceneDialog* ShellPlayHost::ShowCutScene(const std::string& movie) { return ShowCutSceneOfMessage(movie); }

bool ShellPlayHost::CutSceneRunning(CCutSceneDialog* dialog) { return CutSceneDialogRunning(dialog); }

// The :: is needed here too, to reach the free function of the same name instead of this member.
bool ShellPlayHost::CurrentCutSceneEndEffectNone(bool* none) { return ::CurrentCutSceneEndEffectNone(none); }

// The crucible calls pass no handle to say which crucible is meant, so they all act on the one
// that the crucible code keeps for itself.
bool ShellPlayHost::CreateCrucible() { return CreateShownCrucible(); }
bool ShellPlayHost::CrucibleExists() { return CrucibleIsMade(); }
void ShellPlayHost::SetCrucibleSkin(int skin) { SetCrucibleSkinOf(skin); }
void ShellPlayHost::DestroyCrucible() { DestroyTheCrucible(); }
bool ShellPlayHost::FindCrucible(CrucibleView* view) { return ViewCrucible(view); }
void ShellPlayHost::SetCrucibleState(int state) { SetCrucibleStateOf(state); }
void ShellPlayHost::UpdateCrucible(float dt) { UpdateTheCrucible(dt); }
void ShellPlayHost::RenderCrucible() { RenderTheCrucible(); }
void ShellPlayHost::RenderCrucibleOverlay() { RenderCrucibleDrag(); }
void ShellPlayHost::ShowCrucible(bool on) { ShowTheCrucible(on); }
CWorldObject* ShellPlayHost::CrucibleDropTarget(CBaseGame* game) { return DropCrucibleOn(game); }

// Reading the flag does not clear it, so repeated queries keep seeing true until other code resets
// it.
bool ShellPlayHost::DebugSkipKey() { return g_bDebugKeyE; }

void InstallShellPlayHost() {
    // The host is built on the first call and lives until the program exits, so the registered
    // pointer does not dangle when this function returns. A second call registers the same object
    // again.
    static ShellPlayHost host;
    SetStartupPlayHost(&host);
}
