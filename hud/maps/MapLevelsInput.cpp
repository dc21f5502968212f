// The chapter map's page states (what each control shows after Show, an arrow or a check box) and
// its input: hovering, arrows, frames, and the click on a game that asks the game flow to play it.
#include <cstdlib>

#include "core/EventManager.h"
#include "core/CoreEngine.h"
#include "data/LocationRecords.h"
#include "engine/media/SoundManager.h"
#include "engine/system/Engine.h"
#include "engine/system/InputEvent.h"
#include "engine/util/HintDataStorage.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "gui/CheckBox.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "hud/inventory/MultiElement.h"
#include "hud/inventory/InventoryHooks.h"
#include "hud/maps/MapLevels.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "scenes/PopupController.h"
#include "world/MovieManager.h"
#include "world/ParticleHint.h"
#include "world/ParticleManager.h"

namespace {
// The game flow's message of a game started from the chapter map (the achievements count it).
constexpr int kMapGameStartType = 1;
constexpr int kMapGameStartId = 38;

// A control that is missing, or is not a check box, counts as unticked, so a layout without the
// box simply leaves that feature off.
bool MapInputTicked(CMapLevels& map, const char* boxName) {
    auto* box = dynamic_cast<CCheckBox*>(map.GetControl(boxName));
    return box && box->GetCheck();
}

void MapInputSound(const std::string& sound) {
    if (!sound.empty()) GetSoundManager().Play(sound, false, "");
}

// How many additional games have their mini window open.
int MapOpenMiniWindows() {
    // Stays 0 without a main game description, so the closing loop in ClickGame does not start
    // then.
    int open = 0;
    if (g_pMainGameDesc)
        for (TGame* entry : g_pMainGameDesc->m_AddlyGames) open += entry && entry->m_pGame ? 1 : 0;
    return open;
}
}  // namespace

// A frame that declines to open is left out of openFrames. The order of that list matters:
// HandleInput gives the pointer to the last frame in it.
void CMapLevels::OpenFrame(CFrameControl* frame) {
    if (!frame->Open()) return;
    RefreshControls(frame->children);
    openFrames.push_back(frame);
}

// Run when the page or the focus changes. With a focus game the page is searched for and
// currentPage follows it; without one currentPage stays and the frame holding the current game is
// opened instead.
void CMapLevels::RefreshCurrentPage() {
    GetHintDataStorage()->Clear();
    if (focusGame != -1 && currentPages) {
        bool found = false;
        // The first page that holds the focus game wins, either as a control of its own or inside
        // a frame. A game found inside a frame also needs that frame opened, or it would stay out
        // of sight.
        for (auto& [page, controls] : *currentPages) {
            for (intrusive_ptr<CControl>& control : controls) {
                if (control->kind == CControl::kGame && control->gameNumber == focusGame) {
                    found = true;
                } else if (auto* frame = dynamic_cast<CFrameControl*>(control.get())) {
                    for (CControl* child : frame->children)
                        if (child->kind == CControl::kGame && child->gameNumber == focusGame) found = true;
                    if (found) OpenFrame(frame);
                }
                if (found) {
                    currentPage = page;
                    break;
                }
            }
            if (found) break;
        }
    }
    const std::vector<CControl*> page = PageControls(currentPage);
    RefreshControls(page);
    // Only the first frame holding the current game counts. One that is already open is not opened
    // again, so it does not enter openFrames twice.
    if (focusGame == -1)
        for (CControl* control : page) {
            auto* frame = dynamic_cast<CFrameControl*>(control);
            if (!frame) continue;
            bool holdsCurrent = false;
            for (CControl* child : frame->children) holdsCurrent = holdsCurrent || child->gameNumber == currentGame;
            if (!holdsCurrent) continue;
            if (frame->frameState == CFrameControl::kFrameClosed) OpenFrame(frame);
            break;
        }
    // Frames that were open before this call also need their children brought up to date; those
    // opened just above are refreshed a second time.
    for (CFrameControl* frame : openFrames) RefreshControls(frame->children);
    InvalidateHintDataStorage();
}

// Later rules override earlier ones: whether the game is reached, then the saved ignore value,
// then a saved opening, then the focus. A set of -1 tells RefreshControls to skip the control; any
// state but open leaves with the set it has by then.
void CMapLevels::PrepareGameControl(CControl& control, int* state, int* set) {
    // Cleared first because the early returns below must not leave the mark of an earlier refresh.
    control.extraAvailable = false;
    *state = IsGameReached(control.gameNumber) ? CControl::kOpen : CControl::kClosed;
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    TSaveLocation* save = owner ? &owner->GetActiveSaveLocation() : nullptr;
    if (save)
        if (const auto* values = save->FindGameValues(save->m_srLevel, control.gameNumber)) {
            auto ignore = values->find("MAP_IGNORE_GAME");
            // A missing value reads as 0, and so does text that does not start with a number; both
            // mean the game is not ignored.
            const int ignored = ignore == values->end() ? 0 : std::atoi(ignore->second.c_str());
            if (ignored == 1) {
                control.ReleaseResources();
                *set = -1;
                return;
            }
            if (ignored == 2) {
                *state = CControl::kUnavailable;
                *set = 9;
            }
            // The presence of the key is enough, its value is not read. It also lifts the
            // unavailable state given just above, and the set is then chosen afresh at the end.
            if (values->count("MAP_OPEN_GAME")) *state = CControl::kOpen;
        }
    const bool focused = control.gameNumber == focusGame;
    if (focused) {
        // One refresh can pass here twice for a child of a frame, once from OpenFrame and once
        // over openFrames, so the old emitter goes before a new one is made.
        DestroyHintEmitter();
        hintEmitter = file.hintParticleName.empty() ? -1 : GetParticleManager().CreateEmitter(file.hintParticleName);
        if (hintEmitter != -1) {
            GetParticleManager().SetEmitterPosition(hintEmitter, position + control.pos, true);
            GetParticleManager().StartEmitter(hintEmitter);
        }
        *state = CControl::kOpen;
    }
    if (*state != CControl::kOpen) return;
    auto* finder = dynamic_cast<CFindObject*>(g_pMainGame);
    // The open sprite sets are 1 for a plain game and 3 for the current one, with 4 added when a
    // hint waits there: a hinted plain game gets 5, a hinted current game 7.
    const bool hinted = MapInputTicked(*this, "CB_HideHint") && finder && finder->HasHintInGame(control.gameNumber);
    *set = (hinted ? 4 : 0) + (control.gameNumber == currentGame ? 3 : 1);
    control.extraAvailable = MapInputTicked(*this, "CB_HideExtra") && g_pGameControlCenter &&
                             g_pGameControlCenter->HasExtraInGame(control.gameNumber, m_nCurrentSubLocation);
}

// Works out a state and a sprite set for each control, then applies them. Kinds without a case
// keep their state and take set 0.
void CMapLevels::RefreshControls(std::vector<CControl*> controls) {
    for (CControl* control : controls) {
        int state = control->state;
        int set = 0;
        switch (control->kind) {
        case CControl::kGame:
            PrepareGameControl(*control, &state, &set);
            if (set == -1) continue;  // ignored: released, neither drawn nor placed
            break;
        case CControl::kArrow:
            // The number of the state doubles as the number of the sprite set, here and for
            // frames.
            state = IsGameReached(control->gameNumber) ? CControl::kOpen : CControl::kClosed;
            set = state;
            break;
        case CControl::kFrame: {
            // One reached game among the children is enough to open the frame to the player.
            state = CControl::kClosed;
            if (auto* frame = dynamic_cast<CFrameControl*>(control))
                for (CControl* child : frame->children)
                    if (IsGameReached(child->gameNumber)) state = CControl::kOpen;
            set = state;
            break;
        }
        case CControl::kFrameCloseButton:
            state = CControl::kOpen;
            set = 1;
            break;
        default:
            break;
        }
        control->SelectStateSprites(file.resources.get(), set);
        // Stored before PlaceEmitters runs, since that reads control.state to decide on the closed
        // emitter.
        control->state = state;
        if (control->kind == CControl::kGame && state > CControl::kClosed && control->movie) control->movie->Reset(false);
        PlaceEmitters(*control);
    }
}

void CMapLevels::PlaceEmitters(CControl& control) {
    CParticleManager& particles = GetParticleManager();
    auto place = [&](int handle, const engVector& offset) {
        if (handle == -1) return;
        // Unbound particles take their offset as the whole position. Otherwise a map at (100, 50),
        // a control at (20, 30) and an offset of (5, 5) give (125, 85).
        const engVector at = file.particlesUnbound ? offset : position + control.pos + offset;
        particles.SetEmitterPosition(handle, at, true);
        particles.StartEmitter(handle);
    };
    place(control.particle, control.particlePos);
    place(control.disabledParticle, control.disabledParticlePos);
    if (control.state == CControl::kClosed) place(control.closedParticle, control.closedParticlePos);
}

void CMapLevels::HandleInput(float dt) {
    // Forgotten on each call, also when there is no page, so the draw pass shows no task frame for
    // a control the pointer has left.
    hovered = nullptr;
    if (!CurrentPageControls()) return;
    const bool clicked = GetGuiHost().LeftButtonReleased();
    // The hint survives clicks made while the dialog is still fading in; the first one at full
    // alpha removes it.
    if (clicked && static_cast<int>(dialogAlpha) == 255) DestroyHintEmitter();
    std::vector<CControl*> controls;
    // While a frame is open the topmost one takes all the input, and the page's own controls are
    // neither updated nor hit.
    if (!openFrames.empty()) {
        openFrames.back()->Update(dt);
        controls = openFrames.back()->children;
    } else {
        controls = PageControls(currentPage);
    }
    engVector pointer;
    GetGuiHost().GetMousePos(&pointer.x, &pointer.y);
    for (CControl* control : controls) {
        // Comes before the state check, so closed and unavailable controls are updated too
        // although they cannot be hit.
        control->Update(dt);
        if (control->state == CControl::kClosed || control->state == CControl::kUnavailable) continue;
        if (!control->HitTest(position, pointer)) continue;
        const int kind = control->kind;
        if (kind == CControl::kGame || kind == CControl::kArrow || kind == CControl::kFrame || kind == CControl::kFrameCloseButton)
            hovered = control;
        if (!control->popupDialogName.empty() && !control->popupDialogText.empty())
            if (PopupController* popups = GetPopupController()) popups->SetText(control->popupDialogName, control->popupDialogText);
        // Hovering alone opens a closed frame. Its children take over the input from the next
        // call, as the list walked here was chosen before.
        if (!clicked) {
            if (auto* frame = dynamic_cast<CFrameControl*>(control); frame && frame->frameState == CFrameControl::kFrameClosed)
                OpenFrame(frame);
            continue;
        }
        if (kind == CControl::kArrow) {
            // An arrow whose layer names no page is passed over, and the click may still reach a
            // control further on.
            if (!currentPages || !currentPages->count(control->layer)) continue;
            MapInputSound(file.pressArrowSound);
            currentPage = control->layer;
            // Without this RefreshCurrentPage would look for the focus game again and turn back to
            // its page.
            focusGame = -1;
            RefreshCurrentPage();
            return;
        }
        if (kind == CControl::kGame) {
            if (control->gameNumber == -1 || !g_pMainGame) continue;
            ClickGame(*control, dt);
            return;
        }
        if (kind == CControl::kFrameCloseButton) {
            CloseFrames(false);
            // The button comes back once no frame is left open.
            if (openFrames.empty())
                if (CBaseGui* ok = GetControl("button_ok")) ok->SetEnable(true);
            return;
        }
    }
}

void CMapLevels::ClickGame(CControl& control, float dt) {
    if (CMultiElement* inventory = hud::InventoryPanel()) {
        inventory->RefreshState(nullptr);
        inventory->OnContentChanged();  // the fixed inventory lays its slots out again
        inventory->Update(dt);
    }
    // The game already being played needs no start; the click just closes the frames.
    if (control.gameNumber == currentGame) {
        MapInputSound(file.pressArrowSound);
        CloseFrames(true);
        return;
    }
    GetMovieManager().StopAllMovies();
    if (g_pGameControlCenter)
        for (int open = MapOpenMiniWindows(); open > 0;) {
            g_pGameControlCenter->CloseMiniWindow(false, false);
            const int left = MapOpenMiniWindows();
            if (left == open) break;  // a close that closed nothing would loop for ever
            open = left;
        }
    MapInputSound(file.pressArrowSound);
    // Both values are set before the message goes out, so a listener that reacts during the send
    // already finds the number of the next game.
    if (g_pMainGame) g_pMainGame->nextGame = control.gameNumber;
    if (g_pGameControlCenter) g_pGameControlCenter->m_bSwitchFromDark = true;
    GetEventManager().SendMessage(kMapGameStartType, kMapGameStartId, 0);
}

void CMapLevels::Update(float dt) {
    CXDialog::Update(dt);
    CBlackBlender::Update(dt);
    // Input follows the updates of the base classes, so the alpha test on a click sees the value
    // of this frame.
    HandleInput(dt);
    if (hintEmitter != -1) GetParticleManager().UpdateEmitter(dt, &hintEmitter);
    Engine* engine = GetCoreEngine();
    if (GetGuiHost().CheatMode() && engine && engine->Input_KeyDown(KEY_SPACE)) {
        cheatHint = true;
        if (g_pGameControlCenter) {
            g_pGameControlCenter->m_vecDebugMessages.push_back(
                L"Please do not use cheat hint on space here, because users without cheats can not. Try use mouse to "
                L"press on hint.");
            StopGameHints();
        }
    }
    if (strategyGuideButton)
        if (CBaseGui* guide = GetGuiManager().GetDialog(2, "StrategyGuide"); guide && guide->IsVisible()) guide->Update(dt);
}
