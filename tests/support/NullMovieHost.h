// The tests' do-nothing movie host: the control centre, the interface, the profile, the tutorial
// and the left button answer as the engine does (world/MovieHostAnswers.h), while no other movie
// hides the interface, no menu dialog shows, no sprites are named and the inventory panel, the
// hint dialogs and the cursor are left alone. Test fakes derive from it and override what their
// test watches; the test programs install one as their start-up host
// (support/play/TestStartupPlayHost.cpp). Test-only: the program fills every answer itself.
#pragma once
#include <string>

#include "gui/GuiHostAnswers.h"
#include "world/MovieHost.h"
#include "world/MovieHostAnswers.h"

class NullMovieHost : public IMovieHost {
public:
    bool HasControlCentre() override { return MovieControlCentreExists(); }
    void ShowMiniWindowInterface(bool on) override { MovieShowMiniWindowInterface(on); }
    bool OtherMovieHidesInterface(const CMoviePlayer*) override { return false; }
    void CloseInventoryPanel(float) override {}
    void RestoreLocationFrame() override { MovieRestoreLocationFrame(); }
    void SetHintDialogsState(int) override {}
    void OpenHintDialogByName(const std::string& name) override { MovieOpenHintDialog(name); }
    void FireTrigger(int kind, const std::string& name, const std::string& text) override {
        MovieFireTrigger(kind, name, text);
    }
    void SetLastStoppedMovie(const std::string& name) override { MovieRecordStopped(name); }
    void StartProfileSound(const std::string& entry) override { MovieStartProfileSound(entry); }
    void StopProfileSound(const std::string& entry) override { MovieStopProfileSound(entry); }
    bool ProfileMusicVolume(int* volume) override { return MovieProfileMusicVolume(volume); }
    bool ProfileSoundVolume(int* volume) override { return MovieProfileSoundVolume(volume); }
    bool MenuDialogVisible() override { return false; }
    bool LocationReplay() override { return false; }
    void SetGameCursor(int index) override { MovieSetGameCursor(index); }
    ISpriteSource* Sprites() override { return nullptr; }
    bool LeftButtonReleased() override { return EngineLeftButtonReleased(); }
    void ShowCursor(bool) override {}
};

// The start-up host of a test program, the fuzz program and the benchmarks.
inline NullMovieHost& TestStartupMovieHost() {
    static NullMovieHost host;
    return host;
}
