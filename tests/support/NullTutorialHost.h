// The tests' do-nothing tutorial host: every answer of ITutorialHost is that of a program without a
// profile or a location (nothing done, false, none, zero). Test fakes derive from it and override
// what their test watches; the test programs install one as their start-up host
// (support/play/TestStartupPlayHost.cpp). Test-only: the program's own host
// (app/GameServicesTutorial.cpp) fills every answer itself.
#pragma once
#include <string>
#include <vector>

#include "game/TutorialHost.h"

class NullTutorialHost : public ITutorialHost {
public:
    bool ReplayMode() override { return false; }
    bool HasProfile() override { return false; }
    bool TutorialSwitch() override { return true; }
    bool SpecialOnly() override { return false; }
    // The value is dropped: SpecialOnly() still answers false after SetSpecialOnly(true). A test
    // that needs the round trip must override both.
    void SetSpecialOnly(bool on) override {}
    bool RelaxMode() override { return false; }
    int Difficulty() override { return 0; }
    bool HiddenObjectSparkles() override { return true; }
    bool NewTutorialSettings() override { return false; }
    bool TutorialAnswer() override { return true; }
    // Dropped as well, so TutorialAnswer() stays true even after a call with false.
    void SetTutorialAnswer(bool on) override {}
    int Counter(const std::string& name) override { return 0; }
    void SaveTutorialPosition(int game, int position) override {}
    // Stays empty whatever AddFinishedStep() was given, so no step ever counts as finished here.
    std::vector<int> FinishedSteps(int game) override { return {}; }
    void AddFinishedStep(int game, int index) override {}
    bool HasSavedGameState(int game) override { return false; }
    bool CrucibleCreated() override { return false; }
    bool IsInInventory(const std::string& item) override { return false; }
    int InventoryCount(const std::string& item) override { return 0; }
    bool DialogExists(const std::string& name) override { return false; }
    bool DialogEnabled(const std::string& name) override { return false; }
    bool DialogVisible(const std::string& name) override { return false; }
    std::string TopmostDialog() override { return {}; }
    bool ModalDialogOpen() override { return false; }
    bool TaskPanelShown() override { return false; }
    int ControlUsable(const std::string& name) override { return -1; }
    void EnableControl(const std::string& dialog, const std::string& control) override {}
    void PlaySound(const std::string& name) override {}
    // Returns false without writing x or y; a caller may use them only after a true result.
    bool InventoryItemPosition(const std::string& item, float* x, float* y) override { return false; }
    void OpenToolbarForStep() override {}
    void ReleaseToolbarForStep() override {}
    bool MorphCast(const std::string& item) override { return false; }
    bool CrucibleDragging() override { return false; }
    bool InsideControlCentreUpdate() override { return false; }
    bool HasMainGame() override { return false; }
    int MainGameNumber() override { return -1; }
    int AdditionalGameNumber() override { return -1; }
    bool AdditionalGameIsHiddenMatch3() override { return false; }
    int UpperGameNumber() override { return -1; }
    int GameState(int game) override { return -1; }
    bool MiniWindowBusy() override { return false; }
    bool IsOnFindList(const std::string& name) override { return false; }
    bool IsNameDone(const std::string& name) override { return false; }
    bool MoviePlaying(const std::string& name) override { return false; }
    void SendGameEvent(int id) override {}
    std::vector<ObjectState> ObjectsByType(const std::string& type) override { return {}; }
    std::vector<ObjectState> ObjectsByName(const std::string& name) override { return {}; }
    int GlobalObjectRequiredCount(const std::string& type) override { return -1; }
    void FireTrigger(int kind, const std::string& name) override {}
    bool LeftButtonDown() override { return false; }
    bool LeftButtonUp() override { return false; }
    bool LeftButtonHeld() override { return false; }
    // Leaves x and y untouched and has no result to tell so, so the caller must initialise both
    // before the call.
    void MousePosition(float* x, float* y) override {}
    // With a zero frame time, a timer that adds this up never advances; a fake testing delays has
    // to override it.
    float FrameDelta() override { return 0.0f; }
};

// The start-up tutorial host of a test program.
inline NullTutorialHost& TestStartupTutorialHost() {
    // Built on the first call and the same object for every caller in the program. Sharing it
    // carries nothing from one test to the next, since the class has no fields.
    static NullTutorialHost host;
    return host;
}
