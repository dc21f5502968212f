// The scene switcher; see SceneManager.h.
#include "flow/SceneManager.h"

#include "core/EventManager.h"
#include "core/Motion.h"
#include "engine/files/GameLog.h"
#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "engine/system/InputEvent.h"
#include "flow/PlayHost.h"
#include "gui/BaseGui.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/DeveloperControls.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "player/SavePoint.h"
#include "scenes/BaseScene.h"

namespace {

// CreateScene sends this once a scene is in place, after pushing the scene's kind as text.
constexpr int kSceneChangedEvent = 27;

// Rows are found by kind minus one, so their order must follow the kind numbers: kind 3 reads the
// third row.
const SceneKindFiles kSceneKindTable[] = {
    {"Data/Scripts/Scenes/AuthorizeScene.res", "Data/Scripts/Scenes/AuthorizeAnim.xml",
     "Data/Scripts/Scenes/AuthorizeParticles.xml", "Data/Scripts/Scenes/AuthorizeMovies.xml"},
    {"Data/Scripts/Scenes/BaseGameScene.res", "", "", ""},
    {"Data/Scripts/Scenes/HidingObjectsScene.res", "Data/Scripts/Scenes/HidingAnim.xml", "", ""},
    {"Data/Scripts/Scenes/SplashScene.res", "", "", ""},
};

bool SceneKeyDown(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyDown(key);
}

// While the player names or renames a profile, the letters typed give nothing away.
bool SceneProfileDialogShown() {
    // Both dialogs are looked up in the GUI's current layer only, and a hidden one does not count.
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui) return false;
    for (const char* name : {"new_profile_dialog", "edit_profile_dialog"})
        if (CBaseGui* dialog = gui->GetDialog(gui->currentLayer, name); dialog && dialog->IsVisible()) return true;
    return false;
}

}  // namespace

const SceneKindFiles* FindSceneKindFiles(int kind) {
    // The range is tested before the table is indexed: kind 4 reads row 3, while 0 and 5 give
    // null.
    return kind >= 1 && kind <= 4 ? &kSceneKindTable[kind - 1] : nullptr;
}

CSceneManager::CSceneManager() = default;

// At program exit the scene was released by the stop routine already.
CSceneManager::~CSceneManager() = default;

void CSceneManager::SetCreator(int kind, Creator creator) {
    if (creator)
        creators_[kind] = std::move(creator);
    else
        creators_.erase(kind);
}

CBaseScene* CSceneManager::RequestScene(int kind, bool immediate) {
    ClickedButtonNames().clear();
    g_pDebugControl = nullptr;
    requestedKind_ = kind;
    if (immediate) {
        CreateScene();
        // Null after a failed create, when AfterFailedCreate may already have queued the main
        // menu.
        return current_.get();
    }
    // Only the number is kept, so a second request before the create replaces the first. The
    // create comes on the second Update from here: one moves the value from 0 to 0.5, the next
    // calls CreateScene.
    switchState_ = kSwitchWaiting;
    switchValue_ = 0;
    return nullptr;
}

void CSceneManager::DropCurrentScene() {
    if (!current_) return;
    // Release runs while current_ still holds the scene, so code it calls can still reach the
    // scene through the manager.
    current_->Release();
    current_.reset();
}

void CSceneManager::CreateScene() {
    // Copied because requestedKind_ can change below: a request made during Create, or by
    // AfterFailedCreate, overwrites it, while currentKind_ and the event must name the kind built
    // here.
    const int kind = requestedKind_;
    const SceneKindFiles* files = FindSceneKindFiles(kind);
    if (files) {
        auto creator = creators_.find(kind);
        // The creator runs while the old scene still exists. A kind with no creator gives null and
        // ends in AfterFailedCreate, with the old scene dropped all the same.
        std::unique_ptr<CBaseScene> scene = creator != creators_.end() ? creator->second() : nullptr;
        // The old scene goes before the new one loads: two scenes' resources never live together.
        DropCurrentScene();
        currentKind_ = 0;
        // Done before the load, since a purge after Create could also take listeners the new scene
        // registered there.
        GetEventManager().PurgeSceneListeners();
        bool created = false;
        if (scene) {
            scene->LoadSceneAnimations(files->animations);
            scene->LoadSceneParticles(files->particles);
            scene->LoadSceneMovies(files->movies);
            created = scene->Create(files->script.c_str());
            // Cleared whatever the result: the pointer does not own the scene, and a failed one is
            // destroyed when this function ends.
            creating_ = nullptr;
            if (!created) {
                // AdoptCreatingScene may have set the kind during Create, so a failure takes it
                // back.
                currentKind_ = 0;
                scene->Release();
            }
        }
        if (created) {
            current_ = std::move(scene);
            currentKind_ = kind;
        } else {
            // The failed scene is released but not yet destroyed, so its reason can still be read.
            AfterFailedCreate(kind, files->script, scene ? scene->CreateProblem() : std::string());
        }
    }
    if (current_) {
        GetEventManager().PushMessageParam(std::to_string(kind));
        GetEventManager().SendMessage(1, kSceneChangedEvent, kAnySender);
    }
}

void CSceneManager::AfterFailedCreate(int kind, const std::string& script, const std::string& problem) {
    createProblem_ = problem.empty() ? "it could not be made from " + script : problem;
    // A scene that says why has named the file at fault in the game log itself (its script, or
    // what it loads): a second line, with the scene's inner number, would name it again.
    if (problem.empty()) LogGame("Scene %d could not be made: %s", kind, createProblem_.c_str());
    // The fallback is deferred, so CreateScene is not entered again from inside itself. The main
    // menu cannot be its own fallback, or each failure would request it again; the program is
    // stopped instead.
    if (kind != kMainMenuSceneKind) {
        RequestScene(kMainMenuSceneKind, false);
    } else if (hooks_.stopProgram) {
        hooks_.stopProgram();
    }
}

void CSceneManager::Update(float dt) {
    if (switchState_ == kSwitchCreate) {
        g_pDebugControl = nullptr;
        // Cleared first: a request made while the new scene is created stays pending.
        switchState_ = kSwitchIdle;
        CreateScene();
        return;
    }
    if (switchState_ == kSwitchWaiting) {
        // The value is within the snapping distance of its target: reached on this first update.
        const float target = 0.5f;
        ApproachValue(switchValue_, target, 1.0f, &dt);
        // The exact comparison counts on ApproachValue storing the target itself when it snaps.
        if (switchValue_ == target) switchState_ = kSwitchCreate;
        // While a switch is pending, neither the developer keys nor the old scene's update run.
        return;
    }
    if (GetGuiHost().CheatMode()) HandleDeveloperKeys();
    if (current_) current_->Update(dt);
}

void CSceneManager::HandleDeveloperKeys() {
    PlayHost& host = GetPlayHost();
    // Function keys are counted from KEY_F1: + 11 is F12, + 9 below is F10.
    if (SceneKeyDown(KEY_F1 + 11)) host.DeveloperGiveResources();
    if (SceneKeyDown('Y') && !SceneProfileDialogShown()) host.DeveloperGivePets();
    if (SceneKeyDown('U') && !SceneProfileDialogShown()) host.DeveloperOpenExtras();
    // The save points, from the main menu with no modal dialog open: Z the previous one, X the next.
    if (currentKind_ == kMainMenuSceneKind && (SceneKeyDown('Z') || SceneKeyDown('X'))) {
        CGuiManager* gui = GuiManagerIfAlive();
        // A missing GUI manager counts as no modal dialog. With both keys down, Z wins.
        if (!gui || !gui->IsModalDialogOpen()) {
            if (SceneKeyDown('Z'))
                SavePointList::ApplyPrevious();
            else
                SavePointList::ApplyNext();
        }
    }
    if (SceneKeyDown(KEY_F1 + 9) && hooks_.toggleDebugInfo) hooks_.toggleDebugInfo();
}

CGameControlCenter* CSceneManager::GetGameControlCenter() {
    // GetCurrentScene also answers an adopted scene, so the control centre can be reached while
    // the location's Create still runs.
    CBaseScene* scene = GetCurrentScene();
    return scene && currentKind_ == kHidingObjectsSceneKind ? scene->GameControlCenter() : nullptr;
}

void CSceneManager::AdoptCreatingScene(CBaseScene* scene, int kind) {
    // CreateScene empties current_ before Create runs, so adoption takes effect there and is
    // ignored while an owned scene is current.
    if (current_) return;
    creating_ = scene;
    currentKind_ = kind;
}

void CSceneManager::RenderBackgroundLayer() {
    // This and the forwards below test current_, not creating_, so a scene still inside its Create
    // is not drawn.
    if (current_) current_->RenderBackgroundLayer();
}
void CSceneManager::RenderSceneLayer() {
    if (current_) current_->RenderSceneLayer();
}
void CSceneManager::RenderFadeLayer() {
    if (current_) current_->RenderFadeLayer();
}
void CSceneManager::RenderOverlayLayer() {
    if (current_) current_->RenderOverlayLayer();
}
void CSceneManager::RenderFrontLayer() {
    if (current_) current_->RenderFrontLayer();
}
void CSceneManager::RenderGameLayer() {
    if (current_) current_->RenderGameLayer();
}
void CSceneManager::ReleaseScene() {
    // A deferred switch is left pending, and later updates will still make its scene.
    DropCurrentScene();
    currentKind_ = 0;
}
float CSceneManager::UpdateBeforeStart(float dt) { return current_ ? current_->UpdateBeforeStart(dt) : 0; }
void CSceneManager::RenderBeforeStart() {
    if (current_) current_->RenderBeforeStart();
}
void CSceneManager::OnDeviceLost() {
    if (current_) current_->OnDeviceLost();
}
void CSceneManager::OnDeviceRestored() {
    if (current_) current_->OnDeviceRestored();
}
bool CSceneManager::HasParallelGames() { return current_ && current_->HasParallelGames(); }
bool CSceneManager::IsHintReady() { return current_ && current_->IsHintReady(); }

CSceneManager& GetSceneManager() {
    static CSceneManager manager;
    return manager;
}
