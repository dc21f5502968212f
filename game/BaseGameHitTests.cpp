// Whether the pointer is over the interface, over the game's own window or over a scene object,
// and the mini window's skip button and parent-game answers.
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"

namespace {

// Callers read the pointer once and pass the value on, so that the tests within one query all work
// with the same point.
engVector BaseGameMouse() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return mouse;
}

}  // namespace

// The control, visible, contains the point at its screen position (its own position plus its
// parents' offsets); its position is put back afterwards.
bool CBaseGame::ControlContains(CBaseGui* control, engVector point) {
    // Null and hidden controls give false here, so callers can pass on the result of a lookup
    // unchecked.
    if (!control || !control->IsVisible()) return false;
    const engVector saved = control->position;
    control->SetPositionV(control->GetScreenPosition(true));
    const bool inside = control->ContainsPoint(point);
    // The answer is taken before this line, because the test needs the moved position and the
    // control must not keep it.
    control->SetPositionV(saved);
    return inside;
}

// Some checks return at once, others set the flag and let the rest run. The menu, task dialog and
// achievement checks aren't given the point, so it should be the current mouse position, as both
// callers here pass it.
bool CBaseGame::IsPointOverInterface(engVector point, bool exitTest) {
    IGuiHost& gui = GetGuiHost();
    PlayHost& play = GetPlayHost();
    bool over = false;
    CBaseGui* toolbar = FindToolbarControl(nullptr);
    if (toolbar && toolbar->IsVisibleInTree(true) && play.PointOverToolbar(point.x, point.y))
        over = true;
    bool skipLayout = false;
    if (CBaseGui* menu = gui.FindGuiObject("right_menu")) {
        if (menu->HitTest(false)) over = true;
        if (ControlContains(menu, point)) over = skipLayout = true;
    }
    if (!over && !skipLayout) {
        if (CGuiManager* manager = GuiManagerIfAlive()) {
            // A control counts if the lookup with 0 finds one and the lookup with 2 does not. With
            // exitTest both lookups have the same arguments, so this block adds nothing and the
            // result rests on the named controls around it.
            const bool found = manager->GetControlUnderMouse(point.x, point.y, 2, exitTest ? 2 : 0, nullptr);
            if (found && !manager->GetControlUnderMouse(point.x, point.y, 2, 2, nullptr)) over = true;
        }
    }
    for (const char* name : {"MiniGameInfo", "MiniGameReset", "main_palette", "task_state_panel", "CloseMiniWindowBtn",
                             "SkipMiniWindowBtn", "ParallelGame"}) {
        CBaseGui* control = gui.FindGuiObject(name);
        // A disabled close button doesn't block the point. The other names are tested whether
        // enabled or not.
        if (control && std::string(name) == "CloseMiniWindowBtn" && !control->IsEnabled()) continue;
        if (ControlContains(control, point)) return true;
    }
    // Of a visible splash only its skip button counts, not its whole area.
    if (CBaseGui* splash = gui.FindGuiObject("hint_splash"); splash && splash->IsVisible()) {
        if (ControlContains(splash->FindChild("button_skip", true), point)) return true;
    }
    if (play.AchievementPopupUnderMouse()) over = true;
    if (CBaseGui* task = gui.FindGuiObject("task_dialog"); task && task->IsVisible() && task->HitTest(false)) return true;
    return over;
}

bool CBaseGame::IsCursorOverInterface(bool exitTest) { return IsPointOverInterface(BaseGameMouse(), exitTest); }

// Goes from the interface to the additional game and then to this game's own window, and stops at
// the first hit.
bool CBaseGame::IsCursorOverGui() {
    const engVector mouse = BaseGameMouse();
    if (IsPointOverInterface(mouse, false)) return true;
    if (GetGameWorldQueries().PointOverAdditionalGame(mouse.x, mouse.y)) return true;
    return CursorOverWindow(mouse);
}

// The game's window under the mouse: its picture (or hit mask), else its back picture; with the
// inventory in its own-dialog mode, whether the inventory picture overlaps them.
bool CBaseGame::CursorOverWindow(engVector mouse) {
    const bool alternate = GetGameWorldQueries().AlternateViewActive(this);
    Sprite* inventory = nullptr;
    float ix = 0, iy = 0;
    const bool withInventory = GetPlayHost().InventoryOwnDialog(&inventory, &ix, &iy) && inventory;
    // The alternate view falls back to the normal picture if it has none of its own.
    Sprite* picture = alternate && alternateBackSprite ? alternateBackSprite : backSprite;
    if (picture) {
        Sprite* shape = hitMask ? hitMask : picture;
        // The position marks the hot spot, so the left edge lies hotX before it: x 400 with hotX
        // 150 starts at 250. The mask, when present, supplies its own hot spot.
        const engVector origin{x - shape->hotX, y - shape->hotY};
        // With the inventory in its own dialog its picture is tested instead of the mouse, so the
        // pointer's position plays no part.
        if (withInventory) return TestSpritesOverlap(inventory, {ix, iy}, shape, origin, 20.0f, 0, 0, false);
        if (hitMask) return TestSpritePixelHit(hitMask, {mouse.x - origin.x, mouse.y - origin.y}, 0.0f, 0.1f, false, 0, 0);
        // The left and top edges are inside, the right and bottom ones outside: from 100 with
        // width 50, pixels 100 to 149 hit.
        return mouse.x >= origin.x && mouse.x < origin.x + picture->GetWidth() && mouse.y >= origin.y &&
               mouse.y < origin.y + picture->GetHeight();
    }
    Sprite* back = alternate && alternateBackPicture ? alternateBackPicture : backPicture;
    if (!back) return false;
    if (withInventory) return TestSpritesOverlap(inventory, {ix, iy}, hitMask ? hitMask : back, {x, y}, 20.0f, 0, 0, false);
    if (hitMask) return TestSpritePixelHit(hitMask, {mouse.x - x, mouse.y - y}, 0.0f, 0.1f, false, 0, 0);
    // The back picture has its top left corner at x, y with no hot spot taken off, and here all
    // four edges are outside.
    return mouse.x > x && mouse.x < x + back->GetWidth() && mouse.y > y && mouse.y < y + back->GetHeight();
}

CWorldObject* CBaseGame::GetObjectAtPoint(float px, float py, CBaseGame* game, int flag) {
    GameWorldQueries& world = GetGameWorldQueries();
    // A held object is returned wherever the point is. A null game or game number 999 skips this
    // and asks for the object really at the point.
    if (game && game->GetGameNumber() != 999) {
        if (CWorldObject* held = world.HeldObject()) return held;
    }
    return world.ObjectAtPoint(px, py, game, flag);
}

CWorldObject* CBaseGame::GetObjectAtPointAny(float px, float py, CBaseGame* game) {
    return GetObjectAtPoint(px, py, game, 0);
}

// The game's own flag is enough by itself; the global parameter counts only for a game with
// exitAreas.
bool CBaseGame::IsExitIgnoringInterface() const {
    return transAreaIgnoreInventory || (exitAreas && GameParams().trans_area_ignore_inventory != 0);
}

// The parameter works by its presence, so even the text "0" enables the button.
bool CBaseGame::IsSkipButtonEnabled() { return !GetParam("enable_skip_minigame_btn").empty(); }

// Only ever hides the button, and only if the game enables it and there is a control centre.
// Nothing here shows it again.
void CBaseGame::UpdateSkipButton() {
    if (!IsSkipButtonEnabled() || !GetGameWorldQueries().HasControlCentre()) return;
    if (CBaseGui* button = GetGuiHost().FindGuiObject("SkipMiniWindowBtn")) button->SetVisible(false);
}

bool CBaseGame::HasParentMiniGame() { return IsMiniGame() && !GetParam("parent_minigame").empty(); }

CBaseGui* CBaseGame::GetInventoryButton() { return FindToolbarControl("InventoryBtn2"); }
