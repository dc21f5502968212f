// The tutorial's seams of the program's services: the frame pass, the interface's control
// filter and the record of pressed controls.
#include <cstdlib>

#include "core/CoreEngine.h"
#include "data/LocationRecords.h"
#include "core/TutorialEvents.h"
#include "engine/shell/GameServices.h"
#include "engine/system/Engine.h"
#include "engine/system/InputEvent.h"
#include "game/TutorialHost.h"
#include "game/TutorialManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"

namespace {
constexpr int kTutorialGuiLayout = 2;

// The program's answers to the tutorial: the profile's switches, the interface's dialogs and
// controls, the input and the frame time. The saved progress, the location controller and the
// world objects keep the default answers until their owners fill them.
class GameTutorialHost : public ITutorialHost {
public:
    explicit GameTutorialHost(GameServices& services) : services_(services) {}
    bool ReplayMode() override { return services_.ReplayMode(); }
    bool HasProfile() override { return Current() != nullptr; }
    // Without a profile the tutorial counts as switched on, while SpecialOnly answers false in the
    // same case.
    bool TutorialSwitch() override { return Current() ? Current()->m_Options.m_bTutorial : true; }
    bool SpecialOnly() override { return Current() && Current()->m_Options.m_bTutorialOnlySpecial; }
    void SetSpecialOnly(bool on) override {
        if (Profile* profile = Current()) profile->m_Options.m_bTutorialOnlySpecial = on;
    }
    // Saved progress: named numbers of the current location's entry of the active saved game.
    bool TutorialAnswer() override { return SavedNumber("tutorial:answer", 0, 1) != 0; }
    // Booleans are stored as 1 or 0 under game 0, the same key TutorialAnswer reads; an absent
    // entry reads as false there.
    void SetTutorialAnswer(bool on) override { SetSavedNumber("tutorial:answer", 0, on ? 1 : 0); }
    void SaveTutorialPosition(int game, int position) override {
        // A game of -1 means the tutorial manager's current game. When there is none, the position
        // is filed under -1 itself.
        if (game == -1) game = GetTutorialManager().CurrentGame() ? GetTutorialManager().CurrentGame()->n : -1;
        SetSavedNumber("tutorial:position", game, position);
    }
    // Rebuilds the list from the named numbers that AddFinishedStep wrote. The step index is part
    // of the key's name, not its value, so the whole map is scanned. Without a saved entry the
    // list is empty.
    std::vector<int> FinishedSteps(int game) override {
        std::vector<int> steps;
        if (GameStateRecord* entry = Entry()) {
            const std::string prefix = "tutorial:done:";
            for (const auto& [key, value] : entry->m_mapNamedInts) {
                // A match needs the same game, the prefix at position 0 and a value other than
                // zero. For game 3 the key "tutorial:done:7" passes, and atoi starts after the 14
                // prefix characters and gives 7.
                if (key.second == game && key.first.rfind(prefix, 0) == 0 && value)
                    steps.push_back(std::atoi(key.first.c_str() + prefix.size()));
            }
        }
        return steps;
    }
    void AddFinishedStep(int game, int index) override {
        // The name must keep the form that FinishedSteps parses. Finishing a step twice writes 1
        // to the same key again, so no duplicate appears in that list.
        SetSavedNumber("tutorial:done:" + std::to_string(index), game, 1);
    }
    int Counter(const std::string& name) override {
        Profile* profile = Current();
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
        return top ? top->name : std::string();
    }
    bool ModalDialogOpen() override { return GetGuiManager().IsModalDialogOpen() > 0; }
    // Three answers: -1 when the layout has no such control, 0 when it exists but is disabled or
    // hidden, 1 when it can be used. Callers must not treat the result as a plain boolean, since
    // -1 would count as true.
    int ControlUsable(const std::string& name) override {
        CBaseGui* control = GetGuiManager().FindControl(kTutorialGuiLayout, name.c_str());
        if (!control) return -1;
        return control->IsEnabled() && control->IsVisibleInTree(false) ? 1 : 0;
    }
    bool LeftButtonDown() override { return Key(&Engine::Input_KeyDown); }
    bool LeftButtonUp() override { return Key(&Engine::Input_KeyUp); }
    bool LeftButtonHeld() override { return Key(&Engine::Input_GetKeyState); }
    void MousePosition(float* x, float* y) override { services_.GetMousePos(x, y); }
    float FrameDelta() override {
        Engine* engine = GetCoreEngine();
        return engine ? engine->Timer_GetDelta() : 0.0f;
    }

private:
    static Profile* Current() { return GetProfileManager().GetCurrentProfile(); }
    // Looks up the profile and its active save afresh on every call, so a profile switch takes
    // effect at once and no pointer is kept. The answer can be null, which SavedNumber turns into
    // its fallback and SetSavedNumber into a write that does nothing.
    static GameStateRecord* Entry() {
        Profile* profile = Current();
        if (!profile) return nullptr;
        TSaveLocation& save = profile->GetActiveSaveLocation();
        return save.FindObjectEntry(save.m_nGame);
    }
    static int SavedNumber(const std::string& name, int game, int fallback) {
        GameStateRecord* entry = Entry();
        if (!entry) return fallback;
        // find is used instead of the index operator so that reading an absent number does not
        // create it in the saved game.
        auto it = entry->m_mapNamedInts.find({name, game});
        return it == entry->m_mapNamedInts.end() ? fallback : it->second;
    }
    static void SetSavedNumber(const std::string& name, int game, int value) {
        if (GameStateRecord* entry = Entry()) entry->m_mapNamedInts[{name, game}] = value;
    }
    static CBaseGui* Dialog(const std::string& name) { return GetGuiManager().GetDialog(kTutorialGuiLayout, name); }
    // The member pointer selects which engine query is run for the left mouse button, so the three
    // button methods share one null test; without an engine they all answer false.
    static bool Key(bool (Engine::*test)(int)) {
        Engine* engine = GetCoreEngine();
        return engine && (engine->*test)(KEY_LBUTTON);
    }
    GameServices& services_;
};
}  // namespace

// The static pointer here owns the host, and SetTutorialHost receives only its raw address. The
// host keeps a reference to the services object, so call this with null before that object is
// destroyed.
void InstallGameTutorialHost(GameServices* services) {
    static std::unique_ptr<GameTutorialHost> host;
    if (!services) {
        // The registration is withdrawn before the host is destroyed, so the tutorial is not left
        // with a dead pointer.
        SetTutorialHost(nullptr);
        host.reset();
        return;
    }
    host = std::make_unique<GameTutorialHost>(*services);
    SetTutorialHost(host.get());
}

void GameServices::UpdateTutorial(float dt) { GetTutorialManager().Update(dt); }

bool GameServices::IsControlAllowed(CBaseGui* control) {
    // Null is passed on rather than answered here: the manager decides what input without a
    // control under it may do.
    if (!control) return GetTutorialManager().IsControlAllowed(nullptr);
    // This description lives on the stack, so the pointer given to the manager is valid only
    // during the call.
    const TutorialControl info{control->name, control->uniqueName, control->tutorialIgnore};
    return GetTutorialManager().IsControlAllowed(&info);
}

void GameServices::RecordPressedControl(const std::string& uniqueName) {
    GetTutorialEvents().pressedButtons.insert(uniqueName);
}

std::vector<std::wstring> GameServices::TutorialDebugTexts() {
    std::vector<std::wstring> texts;
    if (const TStepHint* step = GetTutorialManager().GetCurrentStep())
        texts.push_back(std::wstring(step->name_step.begin(), step->name_step.end()));
    return texts;
}
