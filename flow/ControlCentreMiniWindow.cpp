// The mini window's support around an additional game: its look taken from the location's
// templates, its buttons dressed and placed for the game's progress state, the game screen
// switched to the window's interface and back, the skip-loading effect, and the three ways a close
// is asked for (the close button, a click outside the window, the game's own request), with the
// drop of the game once its window has faded out.
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/LocationLookupsMovies.h"
#include "flow/PlayHost.h"
#include "flow/TutorialPlayHooks.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/DeveloperControls.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Fills a sub-game's block once from a template of the loaded location, then lets the layout step
// combine that block with the game's progress state to set the window's picture, position and
// close button. The close button and an ordinary outside click end in RequestMiniWindowClose,
// which decides whether closing is allowed and raises request flags without removing anything.
// DropMiniWindowGame is the separate step that removes the game and hands the window to the last
// one left in the list. The methods share m_pMiniWindowGame, g_pAdditionalGame and the main
// record's m_AddlyGames, so a change to one must keep the others in step.
constexpr int kMiniWindowShownEvent = 27;
constexpr int kMiniWindowHiddenEvent = 28;
constexpr int kMiniWindowClosedEvent = 20;
// Positions and offsets whose x reaches this limit count as not given, and the layout uses the
// general value instead.
constexpr float kMiniWindowUnsetLimit = 10000.0f;
constexpr int kMiniWindowCloseState = 3;

CBaseGui* MiniCloseButton() {
    // The global pointer wins; the search by name serves when it is null. The result can still be
    // null, so callers test it.
    return g_pCloseMiniWindowBtn ? g_pCloseMiniWindowBtn : FindGuiObject("CloseMiniWindowBtn");
}

bool MiniControlVisibleAndEnabled(const char* name) {
    CBaseGui* control = FindGuiObject(name);
    // A control missing from the layout counts as not shown, so a test on an absent dialog never
    // holds the window.
    return control && control->IsVisible() && control->IsEnabled();
}

bool MiniControlActive(const char* name) {
    CBaseGui* control = FindGuiObject(name);
    return control && control->IsEnabled();
}

bool MiniIsZero(const engVector& v) { return v.x == 0 && v.y == 0; }

// The four state looks of a button (normal, hover, pressed, disabled) and its click mask; an
// empty name leaves that look without a sprite.
void DressMiniWindowButton(CBaseGui* control, const std::string& normal, const std::string& over,
                           const std::string& press, const std::string& disable, const std::string* mask) {
    if (!control) return;
    // The order must match the button's state numbers, because the current state is used as an
    // index further down. The pressed picture fills two neighbouring places.
    const std::string* looks[5] = {&normal, &over, &press, &press, &disable};  // by CButton::Look
    // Old looks go first, so dressing the same button again replaces its pictures rather than
    // adding five more.
    control->states.clear();
    for (const std::string* name : looks) {
        AnimState state;
        if (Sprite* sprite = LocationSpriteNamed(*name)) state.frames.push_back(sprite);
        // The state is added even when no sprite was found. Leaving it out would shift the later
        // looks to wrong indices.
        control->states.push_back(state);
    }
    // A button the layout gave no picture has no size of its own: it takes its normal look's, or
    // the window would draw it as nothing.
    if (control->size.x == 0 && control->size.y == 0 && !control->states[0].frames.empty())
        control->SetSize(control->states[0].frames[0]->width, control->states[0].frames[0]->height);
    auto* button = dynamic_cast<CButton*>(control);
    // A control that is not a CButton has no state to ask for and stays on its normal look, index
    // 0.
    control->stateIndex = button ? button->GetButtonState() : 0;
    control->frameIndex = 0;
    // Without a mask name the old mask is cleared, so a mask from an earlier window does not stay
    // on the button.
    if (button) button->maskSprite = mask ? LocationSpriteNamed(*mask) : nullptr;
}

GameStateRecord* MiniSubLocationRecord() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    // Null when there is no current profile; MiniStoredGameValue accepts that null.
    return profile ? profile->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation) : nullptr;
}

int MiniStoredGameValue(const GameStateRecord* record, int n) {
    if (!record) return 0;
    auto it = record->m_mapExtraInts.find(n);
    // A missing record, a missing key and a stored 0 all give 0, so callers cannot tell them
    // apart.
    return it == record->m_mapExtraInts.end() ? 0 : it->second;
}

// The game shown in the mini window: the one the window holds, else the current additional game.
CBaseGame* MiniShownGame(CBaseGame* windowGame) { return windowGame ? windowGame : g_pAdditionalGame; }

}  // namespace

// ---- the window's look ----

void CGameControlCenter::ApplyLocationItem(TSubGameDesc* desc) {
    // The flag makes this a one-time step for each description: a second call returns here and
    // does not dress the buttons either.
    if (!g_pGameControlCenter || !desc || desc->runtimeFlag) return;
    // A template number of -1 means the sub-game uses its own block as it stands. The same happens
    // when no location is loaded.
    TSubGameBlock* tpl = desc->subgame_template_number != -1 && g_pLoadedLocation
                             ? g_pLoadedLocation->GetSubGameBlock(desc->subgame_template_number)
                             : nullptr;
    if (tpl) {
        // Just the fields listed here come from the template. The background pictures and masks,
        // window_offset and the disable_frame switches stay the sub-game's own, so a new field
        // that templates should supply must be added to this list.
        TSubGameBlock& own = desc->sub_game_block;
        own.button_spt_active = tpl->button_spt_active;
        own.button_spt_over = tpl->button_spt_over;
        own.button_spt_press = tpl->button_spt_press;
        own.button_spt_disable = tpl->button_spt_disable;
        own.button_spt_mask = tpl->button_spt_mask;
        own.button_skip_spt_active = tpl->button_skip_spt_active;
        own.button_skip_spt_over = tpl->button_skip_spt_over;
        own.button_skip_spt_press = tpl->button_skip_spt_press;
        own.button_skip_spt_disable = tpl->button_skip_spt_disable;
        own.window_pos = tpl->window_pos;
        own.window_pos_before = tpl->window_pos_before;
        own.window_pos_after = tpl->window_pos_after;
        own.button_delta = tpl->button_delta;
        own.button_before_delta = tpl->button_before_delta;
        own.button_after_delta = tpl->button_after_delta;
        own.button_skip_delta = tpl->button_skip_delta;
        own.delta_expanding_sprite = tpl->delta_expanding_sprite;
        own.expanding_sprite = tpl->expanding_sprite;
        own.frame_width = tpl->frame_width;
        own.frame_height = tpl->frame_height;
        own.frame_before_width = tpl->frame_before_width;
        own.frame_before_height = tpl->frame_before_height;
        own.frame_after_width = tpl->frame_after_width;
        own.frame_after_height = tpl->frame_after_height;
    }
    // Set whether or not a template was found, so the lookup is not tried again for this
    // description.
    desc->runtimeFlag = true;
    SetMiniWindowButtonSprites(&desc->sub_game_block);
}

TSubGameDesc* CGameControlCenter::ActivateSceneItem(int game, int subLocationIndex) {
    // The negative test must come before the cast to size_t, which would turn a negative index
    // into a huge one.
    if (game == -1 || !g_pLoadedLocation || subLocationIndex < 0 ||
        static_cast<size_t>(subLocationIndex) >= g_pLoadedLocation->Location.size())
        return nullptr;
    for (TGame& owner : g_pLoadedLocation->Location[static_cast<size_t>(subLocationIndex)].Games) {
        for (TSubGameDesc& sub : owner.subgames) {
            if (sub.game != game) continue;
            ApplyLocationItem(&sub);
            // The first sub-game with this number wins. The pointer leads into the loaded
            // location's own data, so it must not be kept beyond that location.
            return &sub;
        }
    }
    return nullptr;
}

void CGameControlCenter::SetMiniWindowButtonSprites(TSubGameBlock* block) {
    if (!block) return;
    // The looks are named in the sub-game entry of the location's file.
    const NamingFile namedIn(g_pMainGameDesc ? g_pMainGameDesc->m_LocationFile : std::string());
    DressMiniWindowButton(MiniCloseButton(), block->button_spt_active, block->button_spt_over, block->button_spt_press,
                          block->button_spt_disable, &block->button_spt_mask);
    // The skip button gets no mask, and the null passed here also clears one set earlier.
    DressMiniWindowButton(FindGuiObject("SkipMiniWindowBtn"), block->button_skip_spt_active,
                          block->button_skip_spt_over, block->button_skip_spt_press, block->button_skip_spt_disable,
                          nullptr);
}

void CGameControlCenter::LayoutMiniWindowFrame(CBaseGame* game) {
    TGame* desc = game ? game->GetDescription() : nullptr;
    if (!desc || !game->subGameDesc) return;
    GameFamilyTests& families = GetGameFamilyTests();
    // The two sources must answer on the same scale, 0 for before, 1 for running and 2 for after,
    // because the switch below and frameMode use the number directly.
    const int state = families.isFirstFamilyPuzzle(game) ? families.puzzleProgressState(game) : GetGameState(desc->n);
    TSubGameBlock& block = game->subGameDesc->sub_game_block;
    bool hidden = false;
    // The general offset is the starting value; states 0 and 2 may replace it, while state 1 keeps
    // it.
    engVector delta = block.button_delta;
    const std::string* back = nullptr;
    const std::string* mask = nullptr;
    engVector position;
    // Returns a pointer to one of the block's strings, not a copy, so both arguments must outlive
    // the lambda call. The block's members do.
    auto pick = [](const std::string& own, const std::string& fallback) { return own.empty() ? &fallback : &own; };
    // Only x is tested. With window_pos_before at (10000, 0) and window_pos at (120, 80) the
    // result is (120, 80); with x at 300 the state's own point is used whole, y included.
    auto before = [](const engVector& own, const engVector& fallback) {
        return own.x < kMiniWindowUnsetLimit ? own : fallback;
    };
    switch (state) {
        case 0:
            hidden = block.disable_frame_before;
            back = pick(block.back_spt_before, block.back_spt);
            mask = pick(block.back_spt_mask_before, block.back_spt_mask);
            position = before(block.window_pos_before, block.window_pos);
            delta = before(block.button_before_delta, block.button_delta);
            break;
        case 1:
            hidden = block.disable_frame;
            back = &block.back_spt;
            mask = &block.back_spt_mask;
            position = block.window_pos;
            break;
        case 2:
            hidden = block.disable_frame_after;
            back = pick(block.back_spt_after, block.back_spt);
            mask = pick(block.back_spt_mask_after, block.back_spt_mask);
            position = before(block.window_pos_after, block.window_pos);
            delta = before(block.button_after_delta, block.button_delta);
            break;
        default:
            break;
    }
    // A state outside 0 to 2 leaves back null, and the game keeps the picture, mask and position
    // of its last layout.
    if (back) {
        game->windowBack = LocationSpriteNamed(*back);
        game->windowMask = LocationSpriteNamed(*mask);
        game->windowPosition = {position.x + block.window_offset.x, position.y + block.window_offset.y};
    }
    // Without a loaded texture frameShown and frameMode keep their former values, and the close
    // button's visibility below follows that kept value.
    if (game->windowBack && game->windowBack->GetTexture()) {
        game->frameShown = !hidden;
        game->frameMode = state;
    }
    CBaseGui* close = MiniCloseButton();
    if (!close) return;
    // A movie that plays holds the window; the location's looping movie objects never end, so they
    // do not count.
    const bool free = !m_pBlockingObject && !IsInterruptingMoviePlaying() && !MiniControlVisibleAndEnabled("task_dialog");
    close->SetEnable(!hidden && free);
    close->SetVisible(game->frameShown && free);
    // The developer tool moves the window with its close button.
    if (g_pDebugControl == close) {
        const engVector nudge = DebugControlNudge();
        for (engVector* point : {&block.window_pos, &block.window_pos_before, &block.window_pos_after}) {
            point->x += nudge.x;
            point->y += nudge.y;
        }
    }
    // The window position holds "window_offset" already; the button adds only its own offset.
    close->SetPosition(game->windowPosition.x + delta.x, game->windowPosition.y + delta.y);
}

void CGameControlCenter::ShowMiniWindowInterface(bool show) {
    GetEventManager().SendMessage(0, show ? kMiniWindowShownEvent : kMiniWindowHiddenEvent,
                                  reinterpret_cast<EventSender>(this));
    g_bMiniInterfaceShown = show;
    CBaseGui* menu = g_pRightMenu;
    // A second offset other than zero marks a menu that can slide away. One without it is switched
    // off and hidden instead.
    const bool menuSlides = menu && !MiniIsZero(menu->secondOffset);
    if (menu) {
        if (!menuSlides) {
            menu->SetEnable(!show);
            menu->SetVisible(!show);
        } else {
            menu->SwitchPosition(show, false);
        }
    }
    PlayHost& host = GetPlayHost();
    // The hint override is set before the movie test, so it changes even while a movie holds the
    // interface.
    SetHintButtonOverride(show ? kHintOverrideLockedHidden : kHintOverrideNone);
    const bool movieHolds = IsInterfaceHeldByMovie();
    if (show && !movieHolds) {
        if (CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn")) {
            // Opening starts with the skip button off and hidden, so one left over from an earlier
            // window does not show at once.
            skip->SetEnable(false);
            skip->SetVisible(false);
        }
    }
    // While a movie holds the interface, the lock button, the crucible and the inventory are left
    // as they are.
    if (!movieHolds) {
        CBaseGui* lock = GetLockButton();
        if (lock) lock->SetVisible(!show);
        host.ShowCrucible(!show);
        if (!show && menuSlides && lock) {
            auto* box = dynamic_cast<CCheckBox*>(lock);
            // A checked lock box passes false and an unchecked one true. A lock that is not a
            // check box counts as unchecked.
            host.SlideToolbarInventory(!(box && box->GetCheck()));
        }
    }
}

void CGameControlCenter::PlaceSkipLoadingEffect() {
    // -1 means there is no emitter to place.
    if (m_nSkipLoadingParticle == -1) return;
    // The configured point is an offset from the skip button: (20, 5) with the button at (400,
    // 600) gives (420, 605). Without the button it is used as a screen point.
    engVector point = GameParams().pos_fx_skipminigame_loading_end;
    if (CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn")) {
        point.x += skip->position.x;
        point.y += skip->position.y;
    }
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // Stopped, moved and started in this order, so the effect begins anew at its new place.
    particles->StopEmitter(m_nSkipLoadingParticle, false);
    particles->SetEmitterPosition(m_nSkipLoadingParticle, point.x, point.y, true);
    particles->StartEmitter(m_nSkipLoadingParticle);
}

// ---- close requests ----

bool CGameControlCenter::CanCloseMiniWindow(bool force) {
    // A forced close passes a blocking object or a movie, but not the open task dialog tested
    // below.
    if (!force && (m_pBlockingObject || IsInterruptingMoviePlaying())) return false;
    return !MiniControlVisibleAndEnabled("task_dialog");
}

bool CGameControlCenter::IsGameInterruptible(CBaseGame* game) {
    // A null game skips this test and is judged by the tutorial, movie and flight tests alone.
    if (game && game->fieldFlag && IsGameFieldShown(game)) return false;
    CBaseGui* splash = FindGuiObject("hint_splash");
    if (splash && splash->IsVisible()) {
        const int kind = TutorialStepKind();
        // While the hint splash is visible, these four kinds of tutorial step hold the game open;
        // other kinds do not.
        if (kind == 12 || kind == 22 || kind == 23 || kind == 24) return false;
    }
    // A video sprite carries no hold flags, so only the movies and the flights hold the game; a
    // movie that blocks the scene holds it even when its game plays it.
    return !m_pBlockingObject && !IsInterruptingMoviePlaying() && !BlockingMoviePlaying() && !IsMainGameFlightActive();
}

void CGameControlCenter::OnCloseMiniWindowButton(CBaseGui*) {
    // The test runs on g_pAdditionalGame, while the request itself prefers m_pMiniWindowGame.
    if (IsGameInterruptible(g_pAdditionalGame)) RequestMiniWindowClose(false, false);
}

void CGameControlCenter::RequestMiniWindowClose(bool force, bool noZoom) {
    CBaseGame* shown = MiniShownGame(m_pMiniWindowGame);
    // The object is restored before the permission test below, so it shows again even when the
    // close is then refused.
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The clicked object shows again.
    if (g_pMainGameDesc && shown && shown->subGameDesc) {
        const std::string& clicked = shown->subGameDesc->clk_object;
        CWorldObject* object = clicked.empty() ? nullptr : registry.FindObjectInGame(clicked, nullptr);
        const THidingObjectDesc* description = object ? object->GetDescription() : nullptr;
        // The name is compared again after the search, and hiddenWhileFrameOpen must be set, so an
        // object hidden for some other reason is not revealed here.
        if (object && object->GetName() == clicked && description && description->hide_in_open_frame &&
            object->hiddenWhileFrameOpen) {
            object->hiddenWhileFrameOpen = false;
            object->SetVisible(true);
        }
    }
    // Nothing closes while the window may not close.
    if (!CanCloseMiniWindow(force)) return;
    // A done game that stays open is hidden instead.
    if (g_pMainGameDesc) {
        const std::vector<TGame*>& list = g_pMainGameDesc->m_AddlyGames;
        // Walks from the newest game to the oldest and looks at the whole list, not just the shown
        // game. The first match returns before any event is sent or close flag raised.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            TGame* entry = *it;
            if (!entry || !entry->m_pGame) continue;
            if (!TVariantSet(*entry).GetFirstText().empty() && GetGameState(entry->n) == 2 && entry->m_pGame->stayOpen) {
                m_bMiniHideRequest = true;
                return;
            }
        }
    }
    // A field game is solved on its way out.
    if (shown && shown->fieldFlag && UsesHintDialog(shown)) {
        // Skipping, completing and one update step happen before the close is announced, so the
        // listeners meet a finished game.
        if (GetGameFamilyTests().isFirstFamilyPuzzle(shown)) shown->Skip();
        shown->SetComplete(true);
        shown->Update(1.0f);
    }
    // The difficulty buttons go off.
    CBaseGui* easy = FindGuiObject("MiniGameDiffEasy");
    CBaseGui* hard = FindGuiObject("MiniGameDiffHard");
    if (easy && hard) {
        easy->SetEnable(false);
        hard->SetEnable(false);
    }
    // The close is announced.
    if (shown) GetEventManager().PushMessageParam(std::to_string(shown->GetGameNumber()));
    GetEventManager().SendMessage(1, kMiniWindowClosedEvent, kAnySender);
    FireForGameAndPartner(TriggerStartCloseFrame, shown);
    // The close effect.
    if (m_nMiniOpenEffect == 1) m_nMiniEffectState = 2;
    TGame* shownDesc = shown ? shown->GetDescription() : nullptr;
    // A down_max of exactly 1 means no special scaling. Any other value replaces the ordinary
    // close effect, so this test must come after the one above.
    if (shownDesc && shownDesc->special_scale_effect.down_max != 1.0f) {
        m_nMiniOpenEffect = 2;
        shown->specialScalePhase = 3;
    }
    // The location zooms back.
    PlayHost& host = GetPlayHost();
    // The zoom back waits for the last additional game: with two in the list the size is 2 and the
    // location keeps its zoom. noZoom lets the caller prevent it.
    if (GameParams().scene_scale_effect_enabled && g_pMainGameDesc && g_pMainGameDesc->m_AddlyGames.size() == 1 &&
        host.LocationSceneCurrent() && !noZoom)
        host.SetLocationZoomMode(3);
    // The close is requested; a conversation cuts the window's delay, and a replay's last step finishes the game at once.
    m_bMiniCloseRequest = true;
    if (MiniControlActive("dialog_dialogs") || MiniControlActive("dialog_dialogs_obj")) g_fMiniWindowDelay = 0;
    if (g_bReplayMode && g_nReplayStep == 4) {
        m_bFinishMiniGame = true;
        // The finish flag takes over in this case, so the close request raised a few lines above
        // is withdrawn and the two are not left pending together.
        m_bMiniCloseRequest = false;
    }
}

void CGameControlCenter::CloseMiniWindowByClick(CBaseGame* game) {
    CBaseGame* shown = MiniShownGame(m_pMiniWindowGame);
    if (!game) game = shown;
    IGuiHost& gui = GetGuiHost();
    if (!gui.LeftButtonPressed() || !game || !game->GetDescription() || !shown) return;
    // An alpha of 255 is a fully opaque window, so clicks during a fade are ignored.
    if (game->GetGameAlpha() != 255 || !IsGameInterruptible(game)) return;
    if (game->GetDescription()->do_not_close_by_click || game->noCloseByClick) return;
    const bool overExit = IsMouseOverGameExit(game, true);
    if (game->KeepsOpenOnClick()) return;
    float mx = 0, my = 0;
    gui.GetMousePos(&mx, &my);
    const TGameParams& params = GameParams();
    // The 1024 by 768 size stands in when the parameters give no positive size. The test below
    // accepts the edges, so x = 1024 still counts as on the screen.
    const float screenW = params.window_width_f > 0 ? params.window_width_f : 1024.0f;
    const float screenH = params.window_height_f > 0 ? params.window_height_f : 768.0f;
    if (mx < 0 || my < 0 || mx > screenW || my > screenH) return;
    // A click on the game's own controls belongs to the game, unless it falls on the game's exit
    // area.
    if (game->IsCursorOverGui() && !overExit) return;
    if (g_bFieldBusy || GetGameWorldQueries().ModalDialogOpen()) return;
    auto* crucible = dynamic_cast<CButton*>(FindGuiObject("TiegelButton"));
    // A crucible button in its pressed state takes the click, so it does not close the window as
    // well.
    if (crucible && crucible->GetButtonState() == CButton::Pressed) return;
    if (g_bReplayMode && g_nReplayStep == 4) {
        m_bFinishMiniGame = true;
        return;
    }
    // Going through the button's handler applies its interruptible test to g_pAdditionalGame as
    // well; the earlier test was made on the game passed in.
    OnCloseMiniWindowButton(nullptr);
    g_fMiniWindowDelay = 0;
}

void CGameControlCenter::DropMiniWindowGame(TGame* mainRecord) {
    if (!mainRecord) mainRecord = g_pMainGameDesc;
    if (!mainRecord) return;
    const GameStateRecord* saved = MiniSubLocationRecord();
    std::vector<TGame*>& list = mainRecord->m_AddlyGames;
    // The entry of the mini-window game goes, with its game.
    for (auto it = list.begin(); it != list.end(); ++it) {
        TGame* entry = *it;
        if (!entry || entry->m_pGame != m_pMiniWindowGame) continue;
        if (CBaseGame* game = entry->m_pGame) {
            // The number is copied first because the calls below need it while the entry is handed
            // to the tutorial and its game is removed.
            const int n = entry->n;
            TutorialMiniGameClosed(n);
            if (g_pMainGame) {
                // The skip charge lives in the game about to go, so it is saved in the main game
                // under the game's number. The cast drops the fraction: 7.9 is kept as 7.
                g_pMainGame->chargesA[n] = static_cast<int>(game->skipCharge);
                g_pMainGame->chargesB[n] = static_cast<int>(game->skipChargeMax);
            }
            int steps = 0;
            TutorialTakeGame(entry, &steps);
            RemoveGameWithPartner(game);
        }
        // Both pointers are cleared before the entry leaves the list, so neither keeps pointing at
        // the removed game.
        entry->m_pGame = nullptr;
        m_pMiniWindowGame = nullptr;
        list.erase(it);
        // Erasing makes the iterator invalid, so the loop has to stop here; one entry goes per
        // call.
        break;
    }
    // Cleared whether or not an entry was found. Otherwise the old request would carry over to the
    // next game in the window.
    m_bMiniCloseRequest = false;
    // Back to the main game, or to the game below.
    if (list.empty()) {
        TGame* mainDesc = g_pMainGame ? g_pMainGame->GetDescription() : nullptr;
        if (mainDesc && !TutorialFollows(mainRecord))
            TutorialFollowGame(mainDesc, MiniStoredGameValue(saved, mainDesc->n));
        return;
    }
    // The last entry is the game stacked on top, and the window now belongs to it. The fields
    // below are reset together so that nothing from the dropped game, such as its finish flag or
    // delay, acts on this one.
    TGame* top = list.back();
    if (!top) return;
    g_bAddlyGameRunning = true;
    g_pAdditionalGame = top->m_pGame;
    m_pMiniWindowGame = top->m_pGame;
    m_nMiniOpenEffect = 1;
    m_bFinishMiniGame = false;
    m_bQueuedStart = false;
    m_bMiniWindowDrawn = false;
    m_fGameEndWait = GameParams().wait_time_for_game_end;
    g_fMiniWindowDelay = top->mini_game_wait_time;
    TutorialFollowGame(top, MiniStoredGameValue(saved, top->n));
    // This game was already closing when it was covered, so its request is raised again after the
    // reset above.
    if (top->m_pGame && top->m_pGame->closeState == kMiniWindowCloseState) m_bMiniCloseRequest = true;
    // This must follow the assignment of 1 above; either switch turns the opening effect off.
    if (GameParams().disable_frame_scale_from_point_effect || top->disable_activation_scale_effect) m_nMiniOpenEffect = 0;
    TSubGameDesc* sub = FindSubGameDescOf(*top);
    if (!sub) return;
    ApplyLocationItem(sub);
    if (!sub->mini_window) return;
    // Needed although ApplyLocationItem dresses the buttons too: for a description already applied
    // it returns at once, and the buttons would keep the dropped game's pictures.
    SetMiniWindowButtonSprites(&sub->sub_game_block);
    PlaceMiniWindowButtons(sub, true);
    // The skip button shows only for a mini game in state 1, so a game not yet begun or already
    // done offers no skip.
    if (CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn"))
        skip->SetVisible(GetGameState(sub->game) == 1 && top->m_pGame && top->m_pGame->IsMiniGame());
    SetHintButtonEnabled(false);
}
