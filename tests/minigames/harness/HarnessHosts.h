// The surroundings the mini-game harness installs while it lives: the pointer, buttons and keys of
// the location (frame by frame, with their edges), the interface host the games and the flow ask
// (the same pointer, the game screen's controls, the registry's triggers, the messages controls
// send to the control centre), and media services
// that record what was asked of them.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "game/PlayLocationHost.h"
#include "gui/GuiHost.h"
#include "tests/support/NullGuiHost.h"
#include "tests/support/FakeMedia.h"

class Font;

// Input of one frame at a time. Keys are the game's virtual keys (1 the left button, 2 the right).
// A key goes down or up when its held state differs from the previous frame's; NextFrame makes the
// current state the previous one. Everything else is the play tier's own answer, with no interface
// panels.
class HarnessInput : public PanelFreeLocationHost {
public:
    HarnessInput();
    ~HarnessInput() override;
    HarnessInput(const HarnessInput&) = delete;
    HarnessInput& operator=(const HarnessInput&) = delete;

    void NextFrame() { before_ = held_; }
    void Hold(int key, bool on);
    void MoveTo(float x, float y) {
        x_ = x;
        y_ = y;
    }
    float X() const { return x_; }
    float Y() const { return y_; }
    bool WentDown(int key) const { return held_.count(key) && !before_.count(key); }
    bool WentUp(int key) const { return !held_.count(key) && before_.count(key); }
    bool Held(int key) const { return held_.count(key) > 0; }
    // Where the location writes its bug notes (a folder of the harness).
    void SetLogsFolder(std::string folder) { logs_ = std::move(folder); }

    void PointerPosition(float* x, float* y) override;
    // A game that puts the pointer somewhere moves the harness's pointer (window points as they are).
    void MovePointer(float x, float y, bool window) override {
        MoveTo(x, y);
        ++pointerMoves;
    }
    int pointerMoves = 0;
    bool KeyHeld(int key) override { return Held(key); }
    bool KeyWentDown(int key) override { return WentDown(key); }
    bool KeyWentUp(int key) override { return WentUp(key); }
    std::string LogsFolder() override { return logs_; }

private:
    float x_ = 0, y_ = 0;
    std::set<int> held_, before_;
    std::string logs_;
};

// The interface host of a played location: the harness's pointer and left button in design
// coordinates, the game screen's controls by name, the registry's triggers, and the messages the
// controls address to the control centre (recorded, then handed to it).
class HarnessGuiHost : public NullGuiHost {
public:
    explicit HarnessGuiHost(const HarnessInput& input);
    ~HarnessGuiHost() override;
    HarnessGuiHost(const HarnessGuiHost&) = delete;
    HarnessGuiHost& operator=(const HarnessGuiHost&) = delete;

    void GetMousePos(float* x, float* y) override;
    bool LeftButtonReleased() override { return input_.WentUp(kLeftButton); }
    bool LeftButtonPressed() override { return input_.WentDown(kLeftButton); }
    bool LeftButtonHeld() override { return input_.Held(kLeftButton); }
    CBaseGui* FindGuiObject(const std::string& name) override;
    bool LocationSceneCurrent() override { return true; }
    bool HasControlCentre() override;
    bool CurrentGameType(int* gameType) override;
    void FireWorldTrigger(int kind, const std::string& name, const std::string& text) override;
    void FireObjectTrigger(int kind, const std::string& text1, const std::string& text2) override;
    void ProcessControlCentreMessage(const Msg& message) override;
    // World objects as the image box asks for them: by name in any game, their name, state and index.
    CWorldObject* FindObjectInAnyGame(const std::string& name) override;
    std::string WorldObjectName(CWorldObject* object) override;
    const TStateHidingObjDesc* WorldObjectCurrentState(CWorldObject* object) override;
    int WorldObjectStateIndex(CWorldObject* object) override;
    bool CheatMode() override { return cheat; }
    bool ShowHitMasks() override { return hitMasks; }
    // A font the played location's resources declare (what the game's own resources hold in the
    // program); none for an empty name or one they lack.
    Font* GetResourceFont(const std::string& fontName) override;

    // "code:str1:str2" of each message addressed to the control centre, in order.
    std::vector<std::string> messages;
    // Cheat mode and the developer's hit-mask switch as a test sets them (off at start).
    bool cheat = false;
    bool hitMasks = false;

private:
    static constexpr int kLeftButton = 1;
    const HarnessInput& input_;
};

// The media services with the names asked of them recorded: sounds played, emitters, animations
// and movies made (whether or not one of that name exists: none does in the harness's data).
struct RecordingSounds : FakeSoundService {
    // The names of the sounds played, in order.
    std::vector<std::string> Names() const;
    SoundChannelHandle Play(const std::string& name, bool loop, const char* label) override {
        labels.push_back(label ? label : "");
        return FakeSoundService::Play(name, loop, label);
    }
    // The label each sound was played with, in the same order.
    std::vector<std::string> labels;
};
struct RecordingParticles : FakeParticles {
    int CreateEmitter(const std::string& name) override {
        asked.push_back(name);
        return FakeParticles::CreateEmitter(name);
    }
    // An emitter the test gave no particles counts one live particle while it works, as an effect
    // that keeps emitting does.
    int LiveParticleCount(int emitter) override {
        const int given = FakeParticles::LiveParticleCount(emitter);
        return given > 0 ? given : (IsWorking(emitter) ? 1 : 0);
    }
    std::vector<std::string> asked;
};
struct RecordingAnimations : FakeAnimations {
    int CreateAnimation(const std::string& name) override {
        asked.push_back(name);
        return FakeAnimations::CreateAnimation(name);
    }
    void RenderAnimation(int id, float x, float y, float angle, float scale, uint8_t alpha) override {
        FakeAnimations::RenderAnimation(id, x, y, angle, scale, alpha);
        if (alpha > 0) drawnAt.push_back({x, y});
    }
    std::vector<std::string> asked;
    // Where visible animations were drawn (the harness empties it at each frame's drawing).
    std::vector<engVector> drawnAt;
};
struct RecordingMovies : FakeMovieService {
    IMoviePlayer* CreateMovie(const std::string& name) override {
        asked.push_back(name);
        return FakeMovieService::CreateMovie(name);
    }
    std::vector<std::string> asked;
};
