// The tutorial's seams of the program's services: the frame pass, the interface's control
// filter and the record of pressed controls.
#include <cstdlib>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/TutorialPlayHooks.h"
#include "game/BaseGame.h"
#include "world/MovieManager.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "core/TutorialEvents.h"
#include "app/GameServices.h"
#include "game/TutorialHost.h"
#include "game/TutorialManager.h"
#include "game/minigames/Tiegel.h"
#include "gui/BaseGui.h"
#include "gui/GuiHostAnswers.h"
#include "gui/GuiManager.h"
#include "hud/inventory/InventoryHooks.h"
#include "hud/toolbar/ToolbarHooks.h"
#include "minigames/set_k/GameMatch3FromHidden.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "player/SaveRecords.h"

namespace {
// Passed to each lookup of a dialog or control by name in this host, so the dialog checks and
// ControlUsable() search the same place.
constexpr int kTutorialGuiLayout = 2;
constexpr int kTutorialGameEventChannel = 1;

// The program's answers to the tutorial: the profile's switches, the interface's dialogs and
// controls, the input and the frame time, the saved progress, the location controller and the
// world objects, the toolbar, the inventory panel and the crucible.
class GameTutorialHost : public ITutorialHost {
public:
    // Only a reference is kept, so the services must outlive the host;
    // InstallGameTutorialHost(nullptr) ends the host before they go.
    explicit GameTutorialHost(GameServices& services) : services_(services) {}
    bool ReplayMode() override { return services_.ReplayMode(); }
    bool HasProfile() override { return Current() != nullptr; }
    // With no current profile the tutorial counts as on, while SpecialOnly() below answers false,
    // so the full tutorial is the default.
    bool TutorialSwitch() override { return Current() ? Current()->m_Options.m_bTutorial : true; }
    bool SpecialOnly() override { return Current() && Current()->m_Options.m_bTutorialOnlySpecial; }
    void SetSpecialOnly(bool on) override {
        // Without a profile there is nowhere to store the switch: the call does nothing and
        // SpecialOnly() keeps answering false.
        if (Profile* profile = Current()) profile->m_Options.m_bTutorialOnlySpecial = on;
    }
    // The difficulty switches; without a profile: difficulty 0, sparkles on, no relax mode.
    int Difficulty() override { return Current() ? Current()->m_Options.m_nDifficulty : 0; }
    bool HiddenObjectSparkles() override { return Current() ? Current()->m_Options.m_bSparklesOnHiddenObjects : true; }
    bool RelaxMode() override { return Current() && Current()->m_Options.m_bRelaxMode; }
    bool NewTutorialSettings() override { return GameParams().new_tutorial_settings; }
    // Saved progress: the current sub-location's entry and the saved game (flow/TutorialPlayHooks.h).
    bool TutorialAnswer() override { return TutorialSavedAnswer(); }
    void SetTutorialAnswer(bool on) override { SetTutorialSavedAnswer(on); }
    // The leading :: selects the free function. Without it the name would resolve to this method,
    // which would call itself without end.
    void SaveTutorialPosition(int game, int position) override { ::SaveTutorialPosition(game, position); }
    std::vector<int> FinishedSteps(int game) override { return TutorialFinishedSteps(game); }
    void AddFinishedStep(int game, int index) override { AddTutorialFinishedStep(game, index); }
    // Only -1 means that nothing is saved; state 0 is a saved state like the others and gives
    // true.
    bool HasSavedGameState(int game) override { return GetGameState(game) != -1; }
    bool CrucibleCreated() override { return Current() && Current()->GetActiveSaveLocation().m_bCrucibleActive; }
    bool CrucibleDragging() override { return CrucibleBeingDragged(); }
    // Being listed is enough, whatever the count: an item held with count 0 is in the inventory
    // here, while InventoryCount() gives 0 for it, the same as for an item that is not listed.
    bool IsInInventory(const std::string& item) override { return InventoryItem(item) != nullptr; }
    int InventoryCount(const std::string& item) override {
        const Item* held = InventoryItem(item);
        return held ? held->count : 0;
    }
    int Counter(const std::string& name) override {
        Profile* profile = Current();
        // No profile reads as 0, so a caller cannot tell it from a counter that stands at 0.
        return profile ? profile->GetActiveSaveLocation().GetCounter(name, true) : 0;
    }
    bool DialogExists(const std::string& name) override { return Dialog(name) != nullptr; }
    bool DialogEnabled(const std::string& name) override {
        CBaseGui* dialog = Dialog(name);
        return dialog && dialog->IsEnabled();
    }
    bool DialogVisible(const std::string& name) override {
        CBaseGui* dialog = Dialog(name);
        return dialog && dialog->IsVisibleInTree(false);
    }
    std::string TopmostDialog() override {
        CBaseGui* top = GetGuiManager().GetTopmostDialog();
        // An empty name means that no dialog is on top.
        return top ? top->name : std::string();
    }
    bool ModalDialogOpen() override { return GetGuiManager().IsModalDialogOpen() > 0; }
    // "task_dialog" visible and enabled (asked without updating it).
    bool TaskPanelShown() override { return UpdateTaskDialog(-1); }
    // Three answers, not a yes or no: -1 when no control has the name, 0 when it exists but is
    // disabled or hidden, 1 when it can be used. Compare with 1, since -1 would also pass as true
    // in a plain condition.
    int ControlUsable(const std::string& name) override {
        CBaseGui* control = GetGuiManager().FindControl(kTutorialGuiLayout, name.c_str());
        if (!control) return -1;
        return control->IsEnabled() && control->IsVisibleInTree(false) ? 1 : 0;
    }
    bool LeftButtonDown() override { return EngineLeftButtonPressed(); }
    bool LeftButtonUp() override { return EngineLeftButtonReleased(); }
    bool LeftButtonHeld() override { return EngineLeftButtonHeld(); }
    void MousePosition(float* x, float* y) override { services_.GetMousePos(x, y); }
    float FrameDelta() override { return EngineFrameDelta(); }

    void EnableControl(const std::string& dialog, const std::string& control) override {
        CBaseGui* owner = Dialog(dialog);
        // An empty control name means the dialog itself. A name that is not found gives null and
        // enables nothing; it does not fall back to the dialog. With no dialog, the condition is
        // false and the target is the null owner, so FindChild is never called on null.
        CBaseGui* target = owner && !control.empty() ? owner->FindChild(control, true) : owner;
        if (target) target->SetEnable(true);
    }
    void PlaySound(const std::string& name) override {
        // Without a sound service the request is dropped silently.
        if (ISoundService* sound = GetMediaServices().sound) sound->Play(name, false, name.c_str());
    }
    bool InventoryItemPosition(const std::string& item, float* x, float* y) override {
        return hud::InventoryItemPosition(item, x, y);
    }
    bool MorphCast(const std::string& item) override { return hud::InventoryMorphReady(item); }
    void OpenToolbarForStep() override { hud::OpenToolbarForStep(); }
    void ReleaseToolbarForStep() override { hud::ReleaseToolbarForStep(); }

    // --- location controller ---
    bool InsideControlCentreUpdate() override { return g_pGameControlCenter && g_pGameControlCenter->IsInsideUpdate(); }
    bool HasMainGame() override { return g_pMainGame != nullptr; }
    // Read from the main game's description, a separate global from the game pointer that
    // HasMainGame() tests; -1 when there is no description.
    int MainGameNumber() override { return g_pMainGameDesc ? g_pMainGameDesc->n : -1; }
    bool AdditionalGameIsHiddenMatch3() override {
        // The cast of a null pointer gives null, so the answer is also false while no additional
        // game runs.
        return dynamic_cast<CGameMatch3FromHidden*>(g_pAdditionalGame) != nullptr;
    }
    int AdditionalGameNumber() override {
        // Both a missing game and a game without a description end as -1.
        const TGame* desc = g_pAdditionalGame ? g_pAdditionalGame->GetDescription() : nullptr;
        return desc ? desc->n : -1;
    }
    int UpperGameNumber() override {
        if (!g_pMainGameDesc) return -1;
        const std::vector<TGame*>& stack = g_pMainGameDesc->m_AddlyGames;
        // The last entry of the list is the uppermost game. With main game 0 and additional games
        // 3 and 5 the answer is 5; with an empty list, or a null last entry, it is the main game's
        // 0, even if an entry below the null one is valid.
        return !stack.empty() && stack.back() ? stack.back()->n : g_pMainGameDesc->n;
    }
    int GameState(int game) override { return GetGameState(game); }
    bool MiniWindowBusy() override { return g_pGameControlCenter && g_pGameControlCenter->IsMiniWindowBusy(); }
    bool IsOnFindList(const std::string& name) override {
        if (!g_pMainGame) return false;
        // The names must match exactly, including case.
        for (const FindListEntry& entry : g_pMainGame->toFindList)
            if (entry.name == name) return true;
        return false;
    }
    bool IsNameDone(const std::string& name) override { return g_pMainGame && g_pMainGame->IsNameDone(name); }
    bool MoviePlaying(const std::string& name) override {
        IMoviePlayer* movie = GetMovieManager().FindMovie(name);
        // An unknown movie and a finished one both count as not playing.
        return movie && !movie->IsFinished();
    }
    void SendGameEvent(int id) override {
        // The tutorial manager's address goes along as the sender. The cast turns off type
        // checking, so a change of the EventSender type would not be reported here.
        GetEventManager().SendMessage(kTutorialGameEventChannel, id, reinterpret_cast<EventSender>(&GetTutorialManager()));
    }

    // --- world objects ---
    std::vector<ObjectState> ObjectsByType(const std::string& type) override {
        std::vector<CWorldObject*> found;
        GetWorldObjectRegistry().CollectObjectsByType(type, found, nullptr);
        return States(found);
    }
    std::vector<ObjectState> ObjectsByName(const std::string& name) override {
        std::vector<CWorldObject*> found;
        GetWorldObjectRegistry().CollectObjectsByDescriptionName(name, found, nullptr);
        return States(found);
    }
    // The parts a global object needs: its description by type; -1 when no description has the type.
    int GlobalObjectRequiredCount(const std::string& type) override {
        const THidingObjectDesc* desc = GetDescriptionByType(type);
        return desc ? desc->inventory_need_cnt : -1;
    }
    void FireTrigger(int kind, const std::string& name) override { GetWorldObjectRegistry().FireTrigger(kind, name, ""); }

private:
    // Copies the present and previous state index and the effect mode of each object. Null entries
    // are skipped, so the result can be shorter than the input and its positions need not match.
    // The copies do not follow later state changes; ask again for fresh ones.
    static std::vector<ObjectState> States(const std::vector<CWorldObject*>& objects) {
        std::vector<ObjectState> states;
        for (CWorldObject* object : objects)
            if (object) states.push_back({object->GetStateIndex(), object->previousStateIndex, object->effectMode});
        return states;
    }
    // Searches the items of the active save location's state for the current player. The first
    // item of that name wins, and null means no profile or no such item. The result points at the
    // item itself, so the callers above read it at once and do not keep it.
    static const Item* InventoryItem(const std::string& name) {
        Profile* profile = Current();
        if (!profile) return nullptr;
        for (const Item& item : profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items)
            if (item.name == name) return &item;
        return nullptr;
    }
    // Looked up on each call rather than stored, so a switch of profile takes effect at the next
    // question. Null when there is no current profile, which each caller has to handle.
    static Profile* Current() { return GetProfileManager().GetCurrentProfile(); }
    static CBaseGui* Dialog(const std::string& name) { return GetGuiManager().GetDialog(kTutorialGuiLayout, name); }
    GameServices& services_;
};
}  // namespace

// Installs the tutorial's host, or removes it when given null. The static pointer owns the host
// and keeps it alive between calls, while SetTutorialHost() gets only a raw pointer to it.
void InstallGameTutorialHost(GameServices* services) {
    static std::unique_ptr<GameTutorialHost> host;
    if (!services) {
        // Unregister before the reset: in the other order the registered pointer would for a
        // moment refer to a destroyed host.
        SetTutorialHost(nullptr);
        host.reset();
        return;
    }
    host = std::make_unique<GameTutorialHost>(*services);
    SetTutorialHost(host.get());
}

void GameServices::UpdateTutorial(float dt) { GetTutorialManager().Update(dt); }

bool GameServices::IsControlAllowed(CBaseGui* control) {
    // A null control is still passed on, since the tutorial manager decides what that means.
    if (!control) return GetTutorialManager().IsControlAllowed(nullptr);
    // The record keeps the tutorial manager independent of the gui classes. It lives on the stack,
    // so the pointer to it is good only during the call below.
    const TutorialControl info{control->name, control->uniqueName, control->tutorialIgnore};
    return GetTutorialManager().IsControlAllowed(&info);
}

void GameServices::RecordPressedControl(const std::string& uniqueName) {
    // Names are only added here; this method neither checks nor clears the record.
    GetTutorialEvents().pressedButtons.insert(uniqueName);
}

std::vector<std::wstring> GameServices::TutorialDebugTexts() {
    std::vector<std::wstring> texts;
    // Each byte of the step's name becomes one wide character without decoding, which suits plain
    // ASCII names. With no current step the list stays empty.
    if (const TStepHint* step = GetTutorialManager().GetCurrentStep())
        texts.push_back(std::wstring(step->name_step.begin(), step->name_step.end()));
    return texts;
}
