// What the control centre draws in the location scene's layers: the main game's stage in the
// scene layer, the after-interface nodes of the games in the overlay layer, the location
// interface in the front layer (with the skip charge and the location's cursor), and the test
// whether the mouse is over a game's exit area.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/BaseObject.h"
#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "core/SpriteHitTest.h"
#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameCursor.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/LocationLookupsMovies.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/ClipButton.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/PopupController.h"

namespace {
constexpr int kRenderFadeMenu = 1;
// While either this fade or the menu fade runs, RenderMainGameStage copies the centre's alpha into
// LevelBlur(), unless m_bLevelBlurHold is set.
constexpr int kRenderFadeNextLocation = 4;
constexpr int kRenderInterfaceLayout = 1;
constexpr int kHardDifficulty = 2;
constexpr int kNormalDifficulty = 1;
constexpr int kCustomDifficulty = 3;
// Compared with GetHintButtonState() to pick which of the two hint emitters is drawn.
constexpr int kDisabledHintLook = 4;
constexpr int kCloseByClickCursor = 5;
constexpr float kFullCharge = 100.0f;
// Z-order of the expanding frame when its item gives -1 as the layer.
constexpr int kExpandingLayerDefault = 1000;
// Only the low 24 bits are used: RenderGameFrames replaces the top byte with the current alpha.
constexpr uint32_t kDuplicatesTextColour = 0xFFFF0000;

bool RenderModalOpen() {
    CGuiManager* gui = GuiManagerIfAlive();
    return gui && gui->IsModalDialogOpen();
}

engVector RenderMouse() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return mouse;
}

// A control the layout lacks counts as hidden, so callers need no null test of their own.
bool RenderVisible(const char* name) {
    CBaseGui* control = FindGuiObject(name);
    return control && control->IsVisible();
}

// A visible, non-plain control of the interface layout under the mouse.
bool RenderInterfaceControlUnderMouse() {
    CGuiManager* gui = GuiManagerIfAlive();
    CInterface* layout = gui ? gui->GetLayer(kRenderInterfaceLayout) : nullptr;
    if (!layout) return false;
    for (CBaseGui* control : layout->controls)
        if (control && control->guiType != 0 && control->IsVisible() && control->HitTest(true)) return true;
    return false;
}

// Draws a control of the right menu's family at the right menu's position plus its own.
void RenderAtRightMenu(CBaseGui* control) {
    if (!control || !g_pRightMenu) return;
    // Both positions are copied before the control moves, and its own is put back after drawing.
    // With the control at (10, 20) and the menu at (800, 0) it is drawn at (810, 20). Without the
    // restore the next frame would start from there and draw it at (1610, 20).
    const engVector own = *control->GetPosition();
    const engVector at = own + *g_pRightMenu->GetPosition();
    control->SetPosition(at.x, at.y);
    control->Render();
    control->SetPosition(own.x, own.y);
}

// A negative handle means there is no emitter. With draw false the emitter is only moved, so the
// caller can draw it later, after others.
void RenderEmitterAt(int handle, const engVector& at, bool draw) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || handle < 0) return;
    particles->SetEmitterPosition(handle, at.x, at.y);
    if (draw) particles->RenderEmitter(handle);
}

// The pointer leads into the current profile itself, not to a copy; it is null without a profile,
// and callers must test it.
const ProfileOptions* RenderProfileOptions() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->m_Options : nullptr;
}
}  // namespace

// ---- the default render context ----

void CGameControlCenter::RenderWithDefaultContext(BaseObject* object) {
    if (!object) return;
    // The context lives on the stack for this one call, so an object must not keep its address
    // after RenderWithMaterial returns.
    CRenderContext context;
    context.alpha = 255;
    context.clip = nullptr;
    context.material = GetMediaServices().appMaterial;
    object->RenderWithMaterial(&context);
}

// ---- the scene layer ----

void CGameControlCenter::RenderMainGameStage() {
    if ((g_nFadeAction == kRenderFadeMenu || g_nFadeAction == kRenderFadeNextLocation) && !m_bLevelBlurHold)
        LevelBlur() = alpha;
    if (RenderInterfaceControlUnderMouse() || ButtonHovered()) SetGameCursor(0);
    if (m_pGameStage) RenderWithDefaultContext(m_pGameStage.get());
}

// ---- the overlay layer ----

void CGameControlCenter::RenderGameFrames() {
    // An additional game holds back the main game's after-interface node unless its renderBack is
    // set.
    if (g_pMainGame && (!g_pAdditionalGame || g_pAdditionalGame->renderBack) && m_pGameStageAfterGui)
        RenderWithDefaultContext(m_pGameStageAfterGui.get());
    if (g_pMainGameDesc) {
        // The guard object lives to the end of this block, so the nodes of all the additional
        // games are drawn while it is in force.
        SceneScrollZeroed unscrolled;
        // The loop walks a copy of the list, so a change to m_AddlyGames during drawing can't
        // invalidate the iteration. The copy holds the same pointers, hence it doesn't keep the
        // entries themselves alive.
        const std::vector<TGame*> games = g_pMainGameDesc->m_AddlyGames;
        for (TGame* entry : games) {
            if (!entry || !entry->m_pGame) continue;
            if (intrusive_ptr<GameStageAfterGui> node = GetGameStageAfterGui(entry->m_pGame))
                RenderWithDefaultContext(node.get());
        }
    }
    PlayHost& host = GetPlayHost();
    host.RenderHeldInventoryItem();
    if (host.CrucibleExists()) host.RenderCrucibleOverlay();
    // The game's own parameter is tested only for being non-empty, so even the text "0" switches
    // this on; the global setting is compared as a number.
    const bool ignoreInventory = (g_pMainGame && !g_pMainGame->GetParam("trans_area_ignore_inventory").empty()) ||
                                 GameParams().trans_area_ignore_inventory != 0;
    // ChooseLocationCursor skips the main game's cursor update in a sub-game when the global
    // setting is on; the update is made here instead, in the overlay layer.
    if (ignoreInventory && g_pMainGameDesc && g_pMainGameDesc->sub_game && g_pMainGame) g_pMainGame->UpdateCursor();
    if (m_pDebugFont && m_bObjectsFlagA) {
        // Red, faded with the centre's alpha value.
        const auto alpha = static_cast<uint32_t>(std::clamp(m_fFrameAlpha, 0.0f, 255.0f));
        // The clamp comes before the shift because only eight bits fit in the top byte: 128 gives
        // 0x80FF0000, while an unclamped 300 (0x12C) would wrap to 0x2C. A negative float
        // converted to an unsigned integer would be undefined.
        m_pDebugFont->SetColor((alpha << 24) | (kDuplicatesTextColour & 0x00FFFFFFu));
        m_pDebugFont->SetScale(4.0f);
        m_pDebugFont->Render(50, 300, 0, std::string_view("!!!Check copies of objects in the LogGame.txt!!!"));
    }
}

// ---- the exit area ----

bool CGameControlCenter::IsMouseOverGameExit(CBaseGame* game, bool showPopup) {
    TGame* desc = game ? game->GetDescription() : nullptr;
    // The early returns, here and below, leave the game's fade and the popup as they were; only a
    // call that reaches the pixel test changes them.
    if (!desc || !g_pLocationResources || RenderModalOpen() || desc->mask_exit.empty()) return false;
    const engVector mouse = RenderMouse();
    // Over the interface the exit counts only in one case: an additional game of a qualifying type
    // is in state 1 and the mouse is over the toolbar.
    if (g_pMainGame && g_pMainGame->IsCursorOverInterface(false)) {
        bool addlyRuns = false;
        if (g_pMainGameDesc)
            for (TGame* entry : g_pMainGameDesc->m_AddlyGames) {
                if (!entry || !entry->m_pGame) continue;
                const int type = entry->game_type;
                // Entries of these types don't count as running, and m_bObjectsFlagB rules out
                // every entry at once.
                if (type == 0 || type == 18 || type == kMorphObjectGameType || m_bObjectsFlagB) continue;
                if (GetGameState(entry->n) == 1) addlyRuns = true;
            }
        if (!addlyRuns || !GetPlayHost().PointOverToolbar(mouse.x, mouse.y)) return false;
    }
    ResourceManager& resources = *g_pLocationResources;
    Sprite* exitMask = resources.GetSprite(desc->mask_exit.c_str());
    if (!exitMask) return false;
    Sprite* sprite = exitMask;
    // The pixel test wants a point relative to the mask's corner: the mouse at (500, 300) and a
    // mask at (420, 260) give (80, 40).
    engVector point = mouse - desc->mask_exit_pos;
    const GameFamilyTests& families = GetGameFamilyTests();
    // Both callbacks must be set before either is used; otherwise the state comes from
    // GetGameState as for other games.
    const bool conditionPuzzle =
        families.puzzleConditionPhase && families.isFirstFamilyPuzzle && families.isFirstFamilyPuzzle(game);
    const int state = conditionPuzzle ? families.puzzleConditionPhase(game) : GetGameState(desc->n);
    // States 0 and 2 have their own mask and position. When that mask is unnamed or not found, the
    // ordinary exit mask is used, but still at the position belonging to the state. Any other
    // state keeps the ordinary mask and position.
    if (state == 0) {
        Sprite* before = desc->mask_exit_before.empty() ? nullptr : resources.GetSprite(desc->mask_exit_before.c_str());
        sprite = before ? before : exitMask;
        point = mouse - desc->mask_exit_pos_before;
    } else if (state == 2) {
        Sprite* after = desc->mask_exit_after.empty() ? nullptr : resources.GetSprite(desc->mask_exit_after.c_str());
        sprite = after ? after : exitMask;
        point = mouse - desc->mask_exit_pos_after;
    }
    const bool overInterface = g_pMainGame && g_pMainGame->IsCursorOverInterface(true);
    const bool hit = TestSpritePixelHit(sprite, point, 0, 0, false, 0, 0) && !overInterface;
    std::string text;
    // The mask alone isn't enough here: the additional game must also be fully opaque, so during
    // its fade the other branch runs and the text stays empty.
    if (hit && g_pAdditionalGame && g_pAdditionalGame->EffectiveAlpha() == 255.0f) {
        game->StartFade(false);
        text = desc->text_mask_exit;
        // With the frame shown, the text survives only if the game sets "show_exit_popup" to
        // something non-empty.
        if (game->frameShown && game->GetParam("show_exit_popup").empty()) text.clear();
    } else {
        game->StartFade(true);
    }
    // The popup follows the test every time it is asked for: an empty text hides it.
    if (showPopup && !g_bReplayMode)
        if (PopupController* popups = GetPopupController()) popups->SetText("show_exit_popup", text);
    // The result is the pixel test alone; it can be true while the popup is hidden or the
    // additional game is still fading.
    return hit;
}

// ---- the front layer ----

void CGameControlCenter::RenderInterfaceLayer() {
    PlayHost& host = GetPlayHost();
    // The main game's interface and background, the outgoing game's interface and cursor.
    const bool mainInterface = g_pMainGame && (!g_pAdditionalGame || g_pAdditionalGame->keepsLocationInterface);
    if (mainInterface) g_pMainGame->RenderInterface();
    if (g_pOutgoingGame) {
        SceneScrollState& scroll = GetSceneScroll();
        // The outgoing game is drawn and updates its cursor under the scroll kept for it in
        // m_OutgoingScroll. The current offset is copied and put back, or everything drawn later
        // would use the old game's scroll.
        const engVector current = scroll.offset;
        scroll.offset = m_OutgoingScroll;
        g_pOutgoingGame->RenderInterface();
        g_pOutgoingGame->UpdateCursor();
        scroll.offset = current;
    }
    if (mainInterface) g_pMainGame->RenderBackground();

    // The mini windows.
    RenderMiniWindows();

    // Controls placed relative to the right menu.
    CBaseGui* remaining = FindGuiObject("remaining_obj");
    const bool counterShown = g_pMainGame && (g_pMainGame->findListKind == 3 || g_pMainGame->findListKind == 4);
    if (remaining && g_pRightMenu && g_pRightMenu->IsVisible() && counterShown) RenderAtRightMenu(remaining);
    const TGame* mainDesc = g_pMainGame ? g_pMainGame->GetDescription() : nullptr;
    // Unlike the counter above, these buttons don't require the right menu to be visible, only to
    // exist for its position.
    if (g_pRightMenu && mainDesc && !mainDesc->helper_game_number.empty() &&
        (g_pMainGame->IsHiddenObjectMode() || mainDesc->game_type == 43 || mainDesc->game_type == 157)) {
        for (const char* name : {"ButtonSwitchToHelperGame", "ButtonSwitchToHelperMatch3", "ButtonSwitchToHiddenGame"})
            if (CBaseGui* button = FindGuiObject(name); button && button->IsVisible()) RenderAtRightMenu(button);
    }

    // The close button and the expanding frame hang under the additional game's stage.
    CBaseGui* close = g_pCloseMiniWindowBtn ? g_pCloseMiniWindowBtn : FindGuiObject("CloseMiniWindowBtn");
    if (close && close->IsVisible() && g_pAdditionalGame) {
        // The game's item in the current sub-location decides the layers, else its partner's.
        TSubGameDesc* item = nullptr;
        // The first game with an item here wins, the additional game before its linkedGame. If
        // neither has one, item stays null and the layers are left alone, but the button is still
        // attached below.
        for (CBaseGame* game : {g_pAdditionalGame, g_pAdditionalGame->linkedGame}) {
            const TGame* desc = game ? game->GetDescription() : nullptr;
            if (desc && (item = ActivateSceneItem(desc->n, CurrentSubLocationIndex()))) break;
        }
        intrusive_ptr<GameStage> stage = GetGameStage(g_pAdditionalGame);
        if (item) {
            // A layer of -1 leaves the button's z-order as it is, whereas for the frame below it
            // selects 1000.
            if (item->sub_game_block.button_close_layer != -1)
                close->SetZOrder(static_cast<int16_t>(item->sub_game_block.button_close_layer));
            if (intrusive_ptr<ExpandingSprite> frame = g_pAdditionalGame->GetFrameSprite(); frame && stage) {
                const int layer = item->sub_game_block.expanding_sprite_layer;
                frame->SetZOrder(static_cast<int16_t>(layer == -1 ? kExpandingLayerDefault : layer));
                frame->name = "expanding";
                // This runs every frame, so the parent is compared first and the frame is added
                // only when it hangs elsewhere.
                if (frame->GetParent() != stage.get()) stage->AddChild(frame.get());
            }
        }
        // The button is hung back here on the next pass after the movie test below has removed it,
        // so it returns without further work once the movie ends.
        if (stage && close->GetParent() != stage.get()) {
            close->name = "close_btn";
            stage->AddChild(close);
        }
        close->RefreshWorldTransform();
        // A shown movie takes the button off the window (any live movie with the developer texts).
        if (close->GetParent() && HasShownMoviePlayer(GetLocationHost().DeveloperSwitches().debugText))
            close->GetParent()->RemoveChild(close);
    }

    // The main game's own skip.
    const ProfileOptions* options = RenderProfileOptions();
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    // The button is switched on only at full charge and with skipping allowed in the profile, yet
    // it is shown, and the hint disabled, even before the charge is full.
    if (g_pMainGame && g_pMainGame->IsSkipButtonEnabled() && skip) {
        if (!skip->IsEnabled() && g_fSkipChargePercent >= kFullCharge && options && options->m_bSkipEnabled)
            skip->SetEnable(true);
        skip->SetVisible(true);
        skip->SetAlpha(255);
        if (CBaseGui* hint = FindGuiObject("ButtonHint")) hint->SetEnable(false);
    }

    // The right menu and the texts drawn over everything.
    if (g_pRightMenu && g_pRightMenu->IsVisible()) {
        g_pRightMenu->Render();
        // The cast gives null for a missing control or one of another class, and such a name is
        // skipped. The texts come after the menu so that they lie on top of it.
        for (const char* name : {"SkipMiniWindowBtn", "ButtonHint"})
            if (auto* clip = dynamic_cast<CClipButton*>(FindGuiObject(name))) clip->RenderTextOverAll();
    }

    // Overlays, the hint button's, the crucible and the main game's top layer.
    if (!g_bTutorialLock && !(HasMiniWindow() && BlockingMoviePlaying())) {
        if (g_pMainGame) g_pMainGame->RenderOverlay();
        if (g_pAdditionalGame) g_pAdditionalGame->RenderOverlay();
    }
    if (CBaseGui* hint = GetHintButton()) RenderHintButtonOverlay(hint);
    if (host.CrucibleExists()) host.RenderCrucible();
    if (g_pMainGame) g_pMainGame->RenderTopLayer();

    // The interface emitters.
    const TGameParams& params = GameParams();
    IParticleService* particles = GetMediaServices().particles;
    if (!g_bTutorialLock) {
        RenderEmitterAt(m_nNotebookParticle, params.notebook_particle_pos, true);
        // The menu and hint emitters are only moved here. The menu's is drawn after both hint
        // emitters are placed, and of the hint pair just one is drawn, further down.
        RenderEmitterAt(m_nMenuParticle, params.particle_menu_pos, false);
        RenderEmitterAt(m_nHintActiveParticle, params.particle_get_hint_pos, false);
        RenderEmitterAt(m_nHintInactiveParticle, params.particle_get_hint_pos, false);
        if (particles && m_nMenuParticle >= 0) particles->RenderEmitter(m_nMenuParticle);
    }
    if (particles) {
        // This choice is outside the tutorial lock: during the lock the hint emitter keeps its
        // last position but is still drawn.
        const int hintEmitter = GetHintButtonState() == kDisabledHintLook ? m_nHintInactiveParticle : m_nHintActiveParticle;
        if (hintEmitter >= 0) particles->RenderEmitter(hintEmitter);
        RenderHintReadyEffect();
        if (!g_bTutorialLock && m_nSkipLoadingParticle >= 0 && particles->IsWorking(m_nSkipLoadingParticle))
            particles->RenderEmitter(m_nSkipLoadingParticle);
    }

    // The skip charge.
    if (skip && skip->IsVisible()) ChargeSkipButton(GetCoreEngine() ? GetCoreEngine()->Timer_GetDelta(0) : 0.0f);

    // The location's emitter, the palette and the global-object counters.
    if (particles && m_nLocationParticle >= 0) {
        // Stopping doesn't end the drawing: the emitter is still placed and rendered below while
        // its handle is valid.
        if (m_fIdleTimer <= 0 && !g_pOutgoingGame && particles->IsWorking(m_nLocationParticle))
            particles->StopEmitter(m_nLocationParticle, false);
        RenderEmitterAt(m_nLocationParticle, engVector{0, 0}, true);
    }
    if (CBaseGui* palette = FindGuiObject("main_palette")) palette->Render();
    DrawGlobalObjectFindList();

    // The cursor of the location and of the additional games.
    if (g_nFadeAction != kRenderFadeMenu) ChooseLocationCursor();

    // The developer game list.
    if (GetGuiHost().CheatMode()) DumpGameList();
}

void CGameControlCenter::ChargeSkipButton(float delta) {
    const ProfileOptions* options = RenderProfileOptions();
    // Without a profile the difficulty reads as 0, and the null options end the method further
    // down before anything is charged.
    const int difficulty = options ? options->m_nDifficulty : 0;
    const bool charging = !IsBlockingDialogShown(false) && GetPlayHost().AppActive() && difficulty != kHardDifficulty &&
                          !RenderVisible("notepad_dialog") && !g_bReplayMode;
    if (!charging) return;
    // The delay runs down even when no skip is allowed at the moment, but stands still while one
    // of the conditions above blocks charging.
    g_fSkipChargeDelay -= delta;
    const bool skipAllowed = g_pAdditionalGame || (g_pMainGame && g_pMainGame->IsSkipButtonEnabled());
    if (!skipAllowed || !options || !options->m_bSkipEnabled || g_fSkipChargeDelay > 0) return;
    // With another inventory type a full charge passes on through the sum below, and the final
    // limit brings it back to 100.
    if (g_fSkipChargePercent >= kFullCharge && GameParams().inventory_type == 0) return;
    const TGameParams& params = GameParams();
    if (difficulty == kCustomDifficulty) {
        const float seconds = options->m_fSkipRechargeTime;
        // A custom recharge time of 0 or less fills the charge at once.
        g_fSkipChargePercent = seconds > 0 ? g_fSkipChargePercent + delta * 100.0f / seconds : kFullCharge;
    } else {
        // Normal difficulty scales the base time: 60 with a coefficient of 1.5 gives 90, so a
        // delta of 0.9 adds 1 percent. A time of 0 adds nothing here, the opposite of the custom
        // case.
        const float seconds =
            difficulty == kNormalDifficulty ? params.norm_level_skip_coeff * params.procent_line_int : params.procent_line_int;
        if (seconds != 0) g_fSkipChargePercent += delta * 100.0f / seconds;
    }
    if (g_fSkipChargePercent > kFullCharge) g_fSkipChargePercent = kFullCharge;
}

void CGameControlCenter::ChooseLocationCursor() {
    const bool modal = RenderModalOpen();
    const bool overInterface = g_pMainGame && g_pMainGame->IsCursorOverInterface(false);
    if (g_pMainGame && !modal && !g_bTutorialLock && !overInterface &&
        (GameParams().trans_area_ignore_inventory == 0 || !(g_pMainGameDesc && g_pMainGameDesc->sub_game)))
        g_pMainGame->UpdateCursor();
    // From here on only the additional games matter; the main game has already had its turn, so
    // they can replace its cursor.
    if (g_bTutorialLock || overInterface || !g_pMainGameDesc) return;
    SceneScrollZeroed unscrolled;
    const std::vector<TGame*> games = g_pMainGameDesc->m_AddlyGames;
    // The walk goes from the last game in the list to the first, and the first one that settles
    // the cursor ends it.
    for (auto it = games.rbegin(); it != games.rend(); ++it) {
        CBaseGame* game = *it ? (*it)->m_pGame : nullptr;
        if (!game) continue;
        // This ends the whole search, not just this game's turn: games earlier in the list are not
        // asked.
        if (game->EffectiveAlpha() == 0 || (*it)->do_not_close_by_click) return;
        const int type = (*it)->game_type;
        if (type == 64 || type == 65 || modal) {
            game->UpdateCursor();
            return;
        }
        // Outside the close-by-click area, or over its own controls, the game sets its own cursor
        // and the close cursor isn't offered.
        if (!IsInCloseByClickArea(game) || game->IsCursorOverGui()) {
            game->UpdateCursor();
            return;
        }
        CBaseGui* splash = FindGuiObject("hint_splash");
        // The kind is read before SetGameCursor(-1) below can change it, as the splash test
        // depends on the cursor set so far.
        const int cursor = g_GameCursor.CurrentKind();
        const bool splashCovers = splash && splash->IsVisible() &&
                                  (splash->HitTest(true) || cursor == 12 || cursor == 22 || cursor == 23 || cursor == 24);
        // When the splash covers the spot or the task dialog is open, nothing is set and the loop
        // goes on to the preceding game in the list.
        if (!splashCovers && !RenderVisible("task_dialog")) {
            SetGameCursor(-1);
            GetGameWorldQueries().SetRenderCursor(kCloseByClickCursor, static_cast<float>(M_PI));
            game->UpdateCursor();
            return;
        }
    }
}
