// The base game mode: construction, set-up, the per-frame steps, parameters and timers, the
// destruction order and the base answers of the operation table.
#include "game/BaseGame.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/ParamRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "game/GameWorldQueries.h"
#include "game/ParticleHintHooks.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/GuiMessages.h"
#include "gui/Interface.h"
#include "gui/ListBox.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"

// Built on the first call and shared by all callers. A hook may be unset, so the code below tests
// each one before calling it.
ParticleHintHooks& GetParticleHintHooks() {
    static ParticleHintHooks hooks;
    return hooks;
}

bool IsHiddenObjectGame(const TGame* description) { return IsHiddenObjectGameDesc(description); }

namespace {

// The pieces of `text` between separators (any character of `separators`), empty ones dropped.
std::vector<std::string> SplitBaseGameText(const std::string& text, const char* separators) {
    // Runs of separators yield nothing: "a;;b;" split at ";" gives "a" and "b". A zero character
    // inside the text also separates, because strchr finds the terminator of the separator string.
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (std::strchr(separators, c)) {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

// The child `name` of `control`'s subtree; null for a null control.
CBaseGui* BaseGameChild(CBaseGui* control, const char* name) {
    return control ? control->FindChild(name, true) : nullptr;
}

void SendBaseGameMessage(CBaseGui* control, const char* messageName) {
    if (!control) return;
    SendGuiMessage(control, Msg::InitWithCode(GetGuiMessageCode(messageName)));
}

}  // namespace

// Text without a leading number gives 0, and "12abc" gives 12. Values beyond the int range are
// clamped: "3000000000" gives INT_MAX. strtoll itself stops at the limits of long long, so longer
// digit strings clamp too.
int CBaseGame::ParamNumber(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::vector<std::string> CBaseGame::SplitText(const std::string& text, const char* separators) {
    return SplitBaseGameText(text, separators);
}

// The toolbar is looked up by its own name first and then inside "right_menu". A null childName
// asks for the toolbar itself; the answer is null when the toolbar or the child is missing.
CBaseGui* CBaseGame::FindToolbarControl(const char* childName) {
    IGuiHost& gui = GetGuiHost();
    CBaseGui* toolbar = gui.FindGuiObject("toolbar_panel");
    if (!toolbar) toolbar = BaseGameChild(gui.FindGuiObject("right_menu"), "toolbar_panel");
    if (!childName) return toolbar;
    return BaseGameChild(toolbar, childName);
}

CBaseGame::CBaseGame() {
    skipLineWait = GameParams().wait_time_skip_line;
    CreateHints();
}

// A hint is made only while its pointer is null. Without a make hook both stay null, which the
// destructor and FadeOutHintParticles allow for. Player 0 takes the first set of parameters, any
// other player the second.
void CBaseGame::CreateHints() {
    const TGameParams& params = GameParams();
    const bool first = GetGameWorldQueries().CurrentPlayer() == 0;
    const std::string sceneName = first ? params.particle_hint_scene : params.particle_hint_scene_2nd_player;
    const std::string particle = sceneName.empty() ? "" : "Get_Hint";
    ParticleHintHooks& hooks = GetParticleHintHooks();
    if (hooks.make) {
        if (!sceneHint) sceneHint = hooks.make(this, sceneName, nullptr, particle);
        if (!inventoryHint) {
            const std::string second =
                first ? params.particle_hint_inventory : params.particle_hint_inventory_2nd_player;
            inventoryHint = hooks.make(this, sceneName, &second, particle);
        }
    }
    if (IParticleService* particles = GetMediaServices().particles) {
        for (int& emitter : hintEmitters) emitter = particles->CreateEmitter("Get_Hint");
    }
    // Over the design area, as the layers it darkens are laid out (the game parameters' window
    // size is the fitted window's, in window pixels).
    float designW = 1024, designH = 768;
    GetGuiHost().GetDesignSize(&designW, &designH);
    // Owned by the game through a raw pointer: Init deletes it early for a description with
    // no_blackout, otherwise ReleaseAll does.
    blackoutSprite = new Sprite(nullptr, 0, 0, designW, designH);
    blackoutSprite->SetColor(0);
}

CBaseGame::~CBaseGame() {
    GameWorldQueries& world = GetGameWorldQueries();
    if (world.HasControlCentre()) world.DropGame(this);
    // A game the flow still names as running would be reached after its end (its world objects'
    // release asks for the main game).
    ForgetRunningGameSlots(this);
    // Linked games are destroyed together. Both links are cut before the delete, otherwise the
    // other game's destructor would find this one still linked and delete it a second time.
    if (linkedGame) {
        CBaseGame* other = linkedGame;
        linkedGame = nullptr;
        if (other->linkedGame == this) other->linkedGame = nullptr;
        delete other;
    }
    ClearSceneLife();
    // The description may already name another game, so its pointer is cleared only if it still
    // names this one.
    if (description && description->m_pGame == this) description->m_pGame = nullptr;
    // From here the effects of Init are undone: sounds resume, the toolbar switches the other way
    // and dragging is released. The parameters are read again for this, so they must still hold
    // what Init saw.
    PauseNamedSounds(false);
    ApplyInventoryParam(false);
    if (GetParam("block_drag") == "on") GetPlayHost().SetInventoryDragBlocked(false);
    ParticleHintHooks& hooks = GetParticleHintHooks();
    for (CParticleHint** hint : {&sceneHint, &inventoryHint}) {
        if (*hint && hooks.destroy) hooks.destroy(*hint);
        *hint = nullptr;
    }
    if (levelTimeControl) levelTimeControl->SetVisible(false);
    ReleaseAll();
}

void CBaseGame::ReleaseAll() {
    backSprite = hitMask = backPicture = alternateBackPicture = alternateBackSprite = nullptr;
    layerSprites.clear();
    if (IAnimationService* animations = GetMediaServices().animations) animations->ReleaseAnimation(exitArrowAnimation, true);
    exitArrowAnimation = -1;
    // Every flight ends with the game: an item on its way into the inventory arrives.
    FinishInventoryFlights();
    // Flights are finished before the flying objects are deleted and the inventory flights cleared
    // further down; the other way round, there would be nothing left to finish.
    FinishAllFlights();
    // Deleting null is harmless, so this also holds when Init has already removed the sprite.
    delete blackoutSprite;
    blackoutSprite = nullptr;
    // The frames are only detached from their parents here; the references themselves are dropped
    // at the end of this method.
    for (intrusive_ptr<ExpandingSprite>& frame : frames)
        if (frame) frame->RemoveFromParent();
    GetGameWorldQueries().RemoveCloseButtonFromParent();
    IParticleService* particles = GetMediaServices().particles;
    if (particles && exitEffect != -1) particles->DestroyEmitter(exitEffect);
    exitEffect = -1;
    if (particles)
        for (int& emitter : hintEmitters)
            if (emitter != -1) particles->DestroyEmitter(emitter);
    for (CFlyingObject* flying : flyingObjects) GetGameWorldQueries().DeleteFlyingObject(flying);
    flyingObjects.clear();
    ClearInventoryFlights();
    for (intrusive_ptr<ExpandingSprite>& frame : frames) frame = nullptr;
}

bool CBaseGame::Init() {
    IAnimationService* animations = GetMediaServices().animations;
    if (animations && description) {
        // An id of -1 means no animation yet, so a repeated Init restarts the existing arrow
        // instead of creating another.
        if (exitArrowAnimation == -1) exitArrowAnimation = animations->CreateAnimation(description->anim_translate_arrow);
        animations->PlayAnimation(exitArrowAnimation, true);
    }
    PauseNamedSounds(true);
    findCount = ParamNumber(GetParam("find_count"));
    money = ParamNumber(GetParam("money"));
    // A missing parameter reads as 0, so the background is drawn unless "block_render_back" holds
    // a nonzero number.
    renderBack = ParamNumber(GetParam("block_render_back")) == 0;
    ReadPromptTable(GetParam("promts"));
    ReadAchievementTable(GetParam("achievements"));
    LookUpInterface();
    if (description && description->no_blackout) {
        delete blackoutSprite;
        blackoutSprite = nullptr;
    }
    ApplyInventoryParam(true);
    if (GetParam("block_drag") == "on") GetPlayHost().SetInventoryDragBlocked(true);
    MakeInvisibleByParam();
    if (!GetParam("trans_area_ignore_inventory").empty()) transAreaIgnoreInventory = true;
    return true;
}

// Every control may be missing. A null side menu passes through BaseGameChild as null, and the
// cast leaves findListBox null if "list_game" is absent or is no list box.
void CBaseGame::LookUpInterface() {
    IGuiHost& gui = GetGuiHost();
    sideMenu = gui.FindGuiObject("right_menu");
    if (sideMenu) remainingObjectsControl = BaseGameChild(sideMenu, "remaining_obj");
    if (description && description->level_time > 0) {
        levelTimeControl = BaseGameChild(sideMenu, GetParam("level_time_text_ctrl").c_str());
        if (levelTimeControl) levelTimeControl->SetVisible(true);
    }
    findListBox = dynamic_cast<CBaseListBox*>(FindToolbarControl("list_game"));
    for (const char* name : {"left_rotate_btn", "right_rotate_btn"}) {
        if (CBaseGui* button = gui.FindGuiObject(name)) {
            button->SetVisible(false);
            button->SetEnable(false);
        }
    }
}

// "inventory" "on" shows the toolbar when the game starts and hides it when it ends; "off" the
// reverse. Values compare exactly.
void CBaseGame::ApplyInventoryParam(bool entering) {
    const std::string value = GetParam("inventory");
    if (value != "on" && value != "off") return;
    // Entering with "on" compares true with true and shows; leaving with "off" compares false with
    // false and shows as well. The two mixed cases hide.
    const bool show = (value == "on") == entering;
    SendBaseGameMessage(GetGuiHost().FindGuiObject("toolbar_panel"), show ? "GBM_VISIBLE" : "GBM_HIDE");
}

// Names are parted by ";", so "pause_sounds:rain;wind" covers rain and wind. Init calls this with
// true and the destructor with false.
void CBaseGame::PauseNamedSounds(bool pause) {
    for (const std::string& name : SplitBaseGameText(GetParam("pause_sounds"), ";")) {
        if (pause)
            GetSoundManager().PauseByName(name);
        else
            GetSoundManager().ResumeByName(name);
    }
}

// Names are parted by "|" and must equal the description's name exactly. Objects without a
// description are passed over.
void CBaseGame::MakeInvisibleByParam() {
    const std::vector<std::string> names = SplitBaseGameText(GetParam("set_invisible"), "|");
    if (names.empty()) return;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (!desc) continue;
        for (const std::string& name : names)
            if (desc->name == name) object->SetVisible(false);
    }
}

// Play time, both the game's and the save's, advances only while a profile is current; the rest of
// the step runs without one.
void CBaseGame::Update(float dt) {
    if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile()) {
        elapsed += dt;
        totalElapsed += dt;
        profile->GetActiveSaveLocation().m_fPlayTime += dt;
    }
    if (!GetGameWorldQueries().ModalDialogOpen() && !pendingPrompts.empty()) {
        // One prompt is shown per step, and none under a modal dialog. The name is copied and the
        // queue tested again after the call, so that a ShowPrompt that changes the queue leaves
        // neither a dangling name nor an erase on an empty list.
        const std::string name = pendingPrompts.front();
        ShowPrompt(name);
        if (!pendingPrompts.empty()) pendingPrompts.erase(pendingPrompts.begin());
    }
    if (remainingObjectsControl) remainingObjectsControl->SetVisible(findListKind == 3 || findListKind == 4);
    if (description && !description->game_cursor.empty()) GetGameWorldQueries().SelectCursor(description->game_cursor);
}

void CBaseGame::UpdateEffects(float dt) {
    StepFlights(dt);
    UpdateSceneLife(dt);
    IParticleService* particles = GetMediaServices().particles;
    if (particles)
        for (int emitter : hintEmitters)
            if (emitter != -1) particles->UpdateEmitter(emitter, dt);
    if (IAnimationService* animations = GetMediaServices().animations)
        if (exitArrowAnimation != -1) animations->UpdateAnimation(exitArrowAnimation, dt);
    StepExitEffect(dt);
    UpdateFlyingObjects(dt);
    UpdateFrame();
    UpdatePulse(dt);
}

// The exit effect advances while SetExitHover keeps renewing its flag; one step without it
// destroys the effect.
void CBaseGame::StepExitEffect(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || exitEffect == -1) return;
    if (exitEffectRunning) {
        particles->UpdateEmitter(exitEffect, dt);
        exitEffectRunning = false;
    } else {
        particles->DestroyEmitter(exitEffect);
        exitEffect = -1;
    }
}

void CBaseGame::StepFlights(float dt) { UpdateInventoryFlights(dt); }

std::string CBaseGame::GetFirstBackgroundName() {
    if (!description || description->Backgrounds.empty()) return "";
    return description->Backgrounds.front();
}

// A positive floatTimeLimit takes precedence over timeLimit. Both it and the elapsed time lose
// their fractions before subtracting: a limit of 30.7 with 12.9 spent gives 30 - 12 = 18. An
// overrun answers 0.
int CBaseGame::GetRemainingTime() {
    const int spent = static_cast<int>(elapsed);
    const int remaining = floatTimeLimit > 0.0f ? static_cast<int>(floatTimeLimit) - spent : timeLimit - spent;
    return remaining < 0 ? 0 : remaining;
}

// The main game's type is asked first, so a game of type 14 answers 2, not 1, while the main game
// is of type 43 or 157.
int CBaseGame::GetInterfaceKind() {
    if (CBaseGame* main = GetGameWorldQueries().MainGame()) {
        const TGame* mainDesc = main->description;
        if (mainDesc && (mainDesc->game_type == 43 || mainDesc->game_type == 157)) return 2;
    }
    if (!description) return 0;
    if (description->game_type == 14) return 1;
    if (description->game_type == 43 || description->game_type == 157) return 2;
    return 0;
}

void CBaseGame::FadeOutHintParticles(float duration) {
    ParticleHintHooks& hooks = GetParticleHintHooks();
    if (!hooks.fadeOut) return;
    if (sceneHint) hooks.fadeOut(sceneHint, duration);
    if (inventoryHint) hooks.fadeOut(inventoryHint, duration);
}

bool CBaseGame::IsLocationGame() const { return description && description->Location; }

// The first usable "name:value" entry wins. Empty pieces are dropped, so "money:" has one piece
// and is skipped, and a value ends at its next colon: "a:b:c" gives "b". A missing parameter and
// an empty one both answer "", so callers can't tell them apart.
std::string CBaseGame::GetParam(const char* name) const {
    if (!name) return "";
    for (const std::string& entry : parameters) {
        const std::vector<std::string> pieces = SplitBaseGameText(entry, ":");
        if (pieces.size() >= 2 && pieces[0] == name) return pieces[1];
    }
    return "";
}

// Copies the first group of that name into out; when none matches, out keeps its former content.
bool CBaseGame::FindParamGroup(const std::vector<TParam>& groups, const char* name, TParam& out) {
    if (!name) return false;
    for (const TParam& group : groups) {
        if (group.name == name) {
            out = group;
            return true;
        }
    }
    return false;
}

int CBaseGame::GetGameNumber() const { return description ? description->n : -1; }

// Calls UpdateFrame at once instead of leaving it to the next UpdateEffects step.
void CBaseGame::SetGameAlpha(float value) {
    alpha = value;
    UpdateFrame();
}
