// The tests' do-nothing interface host: every answer of IGuiHost is that of a program without a
// scene, a game, a profile or resources (the mouse at the origin, the 1024 x 768 design space,
// cheat mode off, nothing done, false, null, zero, empty), while the left button, the wheel, the
// clocks, the controls of layer 2 and of the registry, the task panel and web pages are the
// engine's own. Test fakes derive from it and override what their test watches; the test programs
// install one as their start-up host (support/gui/TestStartupGuiHost.cpp). Test-only: the
// program's own host (app/GameServices.h) fills every answer itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/UrlLauncher.h"
#include "engine/util/engVector.h"
#include "gui/GuiHost.h"
#include "gui/GuiHostAnswers.h"
#include "gui/GuiManager.h"

// Mixes two kinds of answer: fixed neutral values for the game, profile, inventory and world, and
// calls passed to the engine for buttons, wheel, clocks and control lookups. It has no fields, so
// what varies between two calls comes from the engine or the interface manager, and a test that
// changes those must put them back itself. Queries that return false leave their output arguments
// unwritten, so callers may read them only after true. Some methods call others through the
// virtual interface, which lets a fake change several answers with one override.
class NullGuiHost : public IGuiHost {
public:
    // Both pointers are written without a null check, so callers must pass two valid addresses.
    // The answer stays at the origin even while the engine reports a button press, so a click test
    // usually needs its own override here.
    void GetMousePos(float* x, float* y) override {
        *x = 0;
        *y = 0;
    }
    void GetDesignSize(float* width, float* height) override {
        *width = 1024;
        *height = 768;
    }
    // The three button answers are read from the engine at the time of the call. A test can
    // therefore drive them through the engine's input, or override them here to be independent of
    // it.
    bool LeftButtonReleased() override { return EngineLeftButtonReleased(); }
    bool LeftButtonPressed() override { return EngineLeftButtonPressed(); }
    bool LeftButtonHeld() override { return EngineLeftButtonHeld(); }
    bool CheatMode() override { return false; }
    bool LocationSceneCurrent() override { return false; }
    // The control of that name in layer 2; null for an empty name.
    CBaseGui* FindGuiObject(const std::string& name) override {
        // The manager is asked each time and nothing is cached, so a control added or removed
        // between two calls is taken into account by the second.
        return name.empty() ? nullptr : GetGuiManager().FindControl(2, name.c_str());
    }
    bool UpdateTaskDialogIfShown(float dt) override {
        // Looks the panel up through the installed host, not through this object's own
        // FindGuiObject. If a test installs a fake that overrides the lookup, that fake decides
        // which panel is updated, even when this call was made on another host.
        return UpdateTaskPanelIfShown(GetGuiHost().FindGuiObject("task_dialog"), dt);
    }
    // The id is -1 for any name, the same value ReleaseAnimation leaves behind, so a caller's
    // handle looks the same before creation succeeds and after release.
    int CreateAnimation(const std::string& animationName) override { return -1; }
    void PlayAnimation(int animationId, bool fromStart) override {}
    void UpdateAnimation(int animationId, float dt) override {}
    void RenderAnimation(int animationId, float x, float y, float angle, uint8_t alpha) override {}
    // The id comes in by reference and is reset here, so a caller that releases twice passes -1
    // the second time. The forced flag makes no difference.
    void ReleaseAnimation(int& animationId, bool forced) override { animationId = -1; }
    bool CurrentGameType(int* gameType) override { return false; }
    int ChapterMapLevel() override { return 0; }
    void OpenHintDialogByName(const std::string& text) override {}
    void ShowPopupAt(const std::string& popupName, CBaseGui* control) override {}
    bool AdditionalGameRunning() override { return false; }
    bool DebugClearMovies() override { return false; }
    bool DebugEndObjectMovies() override { return false; }
    bool ColourResetHolds(const std::string& name) override { return false; }
    std::vector<IGuiMessageWorldObject*> FindWorldObjectsByName(const std::string& name) override { return {}; }
    void ProcessControlCentreMessage(const Msg& message) override {}
    CPropertyGuiControl* GuiStateEntry(const std::string& controlName) override { return nullptr; }
    Font* GetResourceFont(const std::string& fontName) override { return nullptr; }
    Sprite* GetResourceSprite(const std::string& spriteName) override { return nullptr; }

    // The one unconditional true in this class: a false here would make code that asks before
    // reacting ignore its controls, and tests of ordinary clicks would see nothing happen.
    bool IsControlAllowed(CBaseGui* control) override { return true; }
    void RecordPressedControl(const std::string& uniqueName) override {}
    bool LocationHasMiniWindow() override { return false; }
    bool LocationMoviePlaying() override { return false; }
    void SetGameCursor(int index, float angle, bool withAngle) override {}
    // The platform qualifier is needed, since the bare name would find this method itself and
    // recurse without end. The address really goes to the platform's launcher, so a test that
    // reaches this call should override it.
    bool OpenWebAddress(const std::string& address) override { return platform::OpenWebAddress(address); }
    bool OpenUrlFromFile(const std::string& fileName) override {
        std::string address;
        // The && stops at a failed read, so the launcher is called only with an address that was
        // read. The call is virtual: a fake that overrides OpenWebAddress alone also receives the
        // addresses that come from files.
        return ReadWebAddressFile(fileName, &address) && OpenWebAddress(address);
    }
    bool ShowHitMasks() override { return false; }

    bool HasProfile() override { return false; }
    bool HasControlCentre() override { return false; }
    float HintCharge() override { return 0; }
    float SkipCharge() override { return 0; }
    bool ProfileHintChargeTime(float* seconds) override { return false; }
    bool ProfileHintsAllowed() override { return false; }
    bool ProfileSkipAllowed() override { return false; }
    // Neither the game number nor the puzzle flag is written. A fake that answers true has to fill
    // in both itself.
    bool RunningGame(int* gameNumber, bool* puzzleActive) override { return false; }
    int GameState(int gameNumber) override { return 0; }
    bool MainGameSkipButtonEnabled() override { return false; }
    bool MainGameRunning() override { return false; }
    bool MainGameHasHintOrAction(int gameNumber) override { return false; }
    void MainGameIterate(int, const std::string&) override {}
    bool AdditionalGameNumber(int* gameNumber) override { return false; }
    std::vector<ObjectState> GameObjectStates(bool additionalGame) override { return {}; }
    std::vector<ObjectState> WorldObjectStatesNamed(const std::string& name) override { return {}; }
    void FireWorldTrigger(int kind, const std::string& name, const std::string& text) override {}
    bool InventoryHasContainer(const std::string& objectName) override { return false; }
    bool MarkInventoryObject(const std::string& objectName, int emitter) override { return false; }
    void RemoveInventoryObject(const std::string& objectName) override {}
    void TakeCaseObjectFromInventory(const std::string& objectName) override {}
    bool ProfileCounter(const std::string& name, bool total, int* value) override { return false; }
    bool GetPaletteState(PaletteState* state) override { return false; }
    void SetPaletteSeen() override {}
    bool GamePaletteOn() override { return false; }
    float MiniWindowAlpha() override { return 0; }
    void ShowGameCursor(int cursorIndex) override {}
    void ShowPopupText(const std::string& popupName, const std::wstring& text) override {}
    CBaseGui* RightMenu() override { return nullptr; }
    void RequestScene(int kind, bool deferred) override {}
    // The caller's vector is neither cleared nor filled, so entries it held before the call are
    // still there after false.
    bool EditorFieldRecord(std::vector<EditorField>* fields) override { return false; }
    uint32_t Milliseconds() override { return EngineMilliseconds(); }

    // From here down the game questions agree with each other: no main or additional game, no
    // description, number -1 and an empty object list. A fake that returns a game from MainGame
    // should also override the related answers its test reads, or they will still describe a
    // program without one.
    CBaseGame* MainGame() override { return nullptr; }
    CBaseGame* AdditionalGame() override { return nullptr; }
    const TGame* MainGameDesc() override { return nullptr; }
    const TGame* RunningGameDesc() override { return nullptr; }
    int GameNumber(CBaseGame* game) override { return -1; }
    std::vector<CWorldObject*> GameObjects(CBaseGame* game) override { return {}; }
    CWorldObject* FindObjectInAnyGame(const std::string& name) override { return nullptr; }
    // The object queries from here to IterateWorldObject do not look at the pointer they get, so a
    // test may pass null or an object that is only partly set up.
    std::string WorldObjectName(CWorldObject* object) override { return {}; }
    const THidingObjectDesc* WorldObjectDescription(CWorldObject* object) override { return nullptr; }
    const TStateHidingObjDesc* WorldObjectCurrentState(CWorldObject* object) override { return nullptr; }
    int WorldObjectStateIndex(CWorldObject* object) override { return -1; }
    Sprite* WorldObjectActiveSprite(CWorldObject* object) override { return nullptr; }
    engVector WorldObjectPosition(CWorldObject* object) override { return {}; }
    void IterateWorldObject(CWorldObject* object, int step, bool flag) override {}
    // The hidingMovie string is left as it was; false alone tells the caller that no dialog was
    // shown.
    bool ShowSpecificDialog(CWorldObject* object, const std::string& itemName, std::string* hidingMovie) override {
        return false;
    }
    void AddToNeedIterate(CBaseGame* game, int gameNumber, const std::string& objectName, int special, bool skip,
                          bool processNow) override {}
    void ActionForObjects(CBaseGame* game, CWorldObject* object) override {}
    // Reports no flight to finish and leaves out unwritten, so a caller must not go on to
    // RestartFlyingObject with that record after false.
    bool FinishInventoryFlight(CBaseGame* game, const std::string& objectName, GuiInventoryFlight* out) override {
        return false;
    }
    bool RestartFlyingObject(CBaseGame* game, const std::string& objectName, const GuiInventoryFlight& from,
                             float speed) override {
        return false;
    }
    void FireObjectTrigger(int kind, const std::string& text1, const std::string& text2) override {}
    bool LoadSavedGameScenes(int gameNumber, std::vector<GuiSavedSceneObject>* objects) override { return false; }
    const THidingObjectDesc* GlobalObjectDescription(const std::string& name) override { return nullptr; }
    int SavedCounter(const std::string& name) override { return 0; }
    void AddSavedCounter(const std::string& name) override {}
    bool SavedInventoryHasItem(const std::string& item) override { return false; }
    void SetCursorAttachment(Sprite* sprite, const engVector& offset) override {}
    Sprite* CursorAttachment() override { return nullptr; }
    void SetPopupText(const std::string& popupName, const std::string& token) override {}
    bool MiniWindowInterfaceShown() override { return false; }

    int MouseWheel() override { return EngineMouseWheel(); }
    // The engine's clock and frame step change as the engine runs. A test that compares exact
    // times should override EngineTime and FrameDelta together so that they stay in step.
    float EngineTime() override { return EngineRunningTime(); }
    float FrameDelta() override { return EngineFrameDelta(); }
    int MainGameKind() override { return -1; }
    void SetGameCursorByName(const std::string& cursorName) override {}
    Sprite* FindRegistrySprite(const std::string& spriteName) override { return nullptr; }
    // Resolved through the registry of controls, not through layer 2 as in FindGuiObject, so a
    // control can be found by one lookup and not by the other.
    CBaseGui* FindControlBySerial(int serial) override { return FindRegisteredControl(serial); }
};

// The start-up host of a test program (installed by support/gui/TestStartupGuiHost.cpp), the fuzz
// program and the benchmarks.
inline NullGuiHost& TestStartupGuiHost() {
    // One instance per program, made on first use and kept until exit. The reference stays valid
    // for a test that swaps in its own host and later puts this one back.
    static NullGuiHost host;
    return host;
}
