// What the interface tests share: recording test controls and dialogs that the layout reader makes
// in place of the real classes, a fake movie service, and a fixture with a fresh folder, the
// engine's log and game log captured, the fake host installed and the GUI manager emptied after.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "gui/BackGround.h"
#include "gui/BaseGui.h"
#include "gui/GuiFactory.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/XDialog.h"
#include "engine/gfx/RecordingDevice.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/FakeGuiHost.h"

namespace guitest {

// The colour of each quad the device recorded (its first corner's), in drawing order.
inline std::vector<uint32_t> QuadColours(const RecordingDevice& device) {
    std::vector<uint32_t> colours;
    for (const RecordedDraw& d : device.draws)
        for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) colours.push_back(d.vertices[q].col);
    return colours;
}

// Every call the test controls see, as "name:operation".
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

template <class Base>
class Recording : public Base {
public:
    CBaseGui* Clone() override {
        auto* copy = new Recording<Base>();
        copy->CopyFrom(*this);
        copy->hit = hit;
        this->CopyChildrenTo(copy);
        return copy;
    }
    bool LoadParams() override {
        Calls().push_back(this->name + ":params");
        return Base::LoadParams();
    }
    void Update(float dt) override {
        Calls().push_back(this->name + ":update");
        lastDt = dt;
        Base::Update(dt);
    }
    void UpdateInput(float dt) override {
        Calls().push_back(this->name + ":input");
        Base::UpdateInput(dt);
    }
    void Render() override {
        Calls().push_back(this->name + ":render");
        Base::Render();
    }
    void OnChar(int c) override {
        Calls().push_back(this->name + ":char");
        Base::OnChar(c);
    }
    void OnKeyDown(int k) override {
        Calls().push_back(this->name + ":key");
        Base::OnKeyDown(k);
    }
    bool HitTest(bool byRect) override {
        Calls().push_back(this->name + ":hit");
        return hit;
    }
    bool IsMouseOver() override { return mouseOver; }
    int IsHighlighted() override { return highlight; }

    bool hit = false;
    bool mouseOver = false;
    int highlight = 0;
    float lastDt = -1;
};
using TestControl = Recording<CBaseGui>;
using TestDialog = Recording<CXDialog>;

// The reader's maker in tests: "TestControl" and "TestDialog" by class name, then the real factory;
// by type, Dialog makes a test dialog and every other known type a test control.
inline CBaseGui* MakeTestByClass(const char* className) {
    if (className && std::string(className) == "TestControl") return new TestControl();
    if (className && std::string(className) == "TestDialog") return new TestDialog();
    return CreateGuiByClassName(className);
}
inline CBaseGui* MakeTestByType(const char* typeName) {
    const int type = GetGuiTypeIndex(typeName);
    if (type < 0) return nullptr;
    CBaseGui* c = type == 2 ? static_cast<CBaseGui*>(new TestDialog()) : new TestControl();
    c->guiType = type;
    return c;
}

// Players and a movie service that knows the names it is given.
struct FakePlayer : IMoviePlayer {
    explicit FakePlayer(std::string n) : movieName(std::move(n)) {}
    void Reset(bool) override {}
    void Update(float) override {}
    void RenderWithContext(const CRenderContext*) override { ++drawn; }
    bool IsFinished() override { return false; }
    void SetInUse(bool) override {}
    const std::string& GetMovieName() override { return movieName; }
    bool IsEnabled() override { return enabled; }
    void SetEnabled(bool e) override { enabled = e; }
    int GetPlayType() override { return playType; }
    void SetPlayType(int t) override { playType = t; }
    std::string movieName;
    int drawn = 0;
    bool enabled = false;
    int playType = 0;
};

struct FakeMovies : IMovieService {
    FakeMovies() { GetMediaServices().movies = this; }
    ~FakeMovies() override {
        GetMediaServices().movies = nullptr;
    }
    IMoviePlayer* CreateMovie(const std::string& n) override {
        if (!known.count(n)) return nullptr;
        players.push_back(std::make_unique<FakePlayer>(n));
        ++live;
        return players.back().get();
    }
    void DestroyMovie(IMoviePlayer*) override { --live; }
    void ReleaseLater(IMoviePlayer*) override { --live; }
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    std::map<std::string, int> known;
    std::vector<std::unique_ptr<FakePlayer>> players;
    int live = 0;
};

// A sound service whose channels play until the test stops them.
struct FakeSounds : ISoundService {
    struct Channel : ref_counter {
        std::string name;
        bool playing = true;
        bool paused = false;
    };
    FakeSounds() { GetMediaServices().sound = this; }
    ~FakeSounds() override { GetMediaServices().sound = nullptr; }
    SoundChannelHandle Play(const std::string& n, bool, const char*) override {
        auto* c = new Channel;
        c->name = n;
        channels.push_back(c);
        started.push_back(n);
        return SoundChannelHandle(c);
    }
    void SetChannelVolume(ref_counter*, int) override {}
    void Stop(ref_counter* c) override { static_cast<Channel*>(c)->playing = false; }
    void FadeOutAndStop(ref_counter* c) override { Stop(c); }
    bool IsPlaying(ref_counter* c) override {
        auto* channel = static_cast<Channel*>(c);
        return channel->playing && !channel->paused;
    }
    bool IsPaused(ref_counter* c) override { return static_cast<Channel*>(c)->paused; }
    void Pause(ref_counter* c) override { static_cast<Channel*>(c)->paused = true; }
    void Resume(ref_counter* c) override { static_cast<Channel*>(c)->paused = false; }
    void FinishAll() {
        for (auto& c : channels) c->playing = false;
    }
    // By name: pauses and resumes, and the back music, as "pause:a", "resume:a", "music:a".
    void PauseAll() override { ++pausedAll; }
    void ResumeAll(bool) override { ++resumedAll; }
    void PauseName(const std::string& n) override { byName.push_back("pause:" + n); }
    void ResumeName(const std::string& n) override { byName.push_back("resume:" + n); }
    void PlayBackMusic(const std::string& n) override {
        byName.push_back("music:" + n);
        backMusic = n;
    }
    std::string BackMusicName() override { return backMusic; }
    std::vector<intrusive_ptr<Channel>> channels;
    std::vector<std::string> started;
    std::vector<std::string> byName;
    int pausedAll = 0, resumedAll = 0;
    std::string backMusic;
};

// The game parameters' default window ("default_window_width", "default_window_height") for the
// length of a test; the previous values come back after it.
struct DefaultWindow {
    DefaultWindow(int width, int height) : savedWidth(GameParams().default_window_width), savedHeight(GameParams().default_window_height) {
        GameParams().default_window_width = width;
        GameParams().default_window_height = height;
    }
    ~DefaultWindow() {
        GameParams().default_window_width = savedWidth;
        GameParams().default_window_height = savedHeight;
    }
    int savedWidth, savedHeight;
};

}  // namespace guitest

// Empties every layer, the modal list and the focus, and puts the real factory back.
inline void ResetGuiManagerForTest() {
    CGuiManager& m = GetGuiManager();
    for (int layer = 0; layer < kGuiLayerCount; ++layer) {
        m.currentLayer = layer;
        m.ResetLayout();
    }
    m.currentLayer = -1;
    m.modal.clear();
    m.focused = nullptr;
    m.tweenPools.clear();
    m.reportedLayoutLines.clear();
    m.ResetControlMaker();
}

struct GuiFixture : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        gameLogPath = (root / "game.log").string();
        GetGameLog().SetPath(gameLogPath);
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
        guitest::Calls().clear();
        Write("gui.res", "; nothing declared\n");
    }
    void TearDown() override {
        ResetGuiManagerForTest();
        GetGameLog().SetPath({});
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }

    // A layout file holding the given controls (the "ctrls" body) at the path.
    void WriteLayout(const std::string& path, const std::string& ctrls, const std::string& extra = "") {
        Write(path, "<gui name=\"t\"><Resources>gui.res</Resources><pos x=\"0\" y=\"0\"/>" + extra + "<ctrls>" + ctrls +
                        "</ctrls></gui>");
    }
    // Reads a layout into the layer and makes it current.
    bool Load(int layer, const std::string& path) {
        GetGuiManager().currentLayer = layer;
        return GetGuiManager().LoadInterfaceFile(layer, path.c_str());
    }
    // The game log's lines since the last call.
    std::vector<std::string> TakeGameLog() {
        std::vector<std::string> lines;
        {
            std::ifstream in(gameLogPath);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        std::ofstream(gameLogPath, std::ios::trunc);
        return lines;
    }
    CInterface* Layer(int n) { return GetGuiManager().GetLayer(n); }
    CBaseGui* Top(int layer, const char* n) { return GetGuiManager().GetDialog(layer, n); }

    FakeGuiHost host;
    std::string gameLogPath;
};

// A "ctrl" element of a test control with the given name and further children.
inline std::string Ctrl(const std::string& name, const std::string& body = "", const std::string& cls = "TestControl") {
    return "<ctrl><class_name>" + cls + "</class_name><name>" + name + "</name>" + body + "</ctrl>";
}

// The demo menu's layout names dialog classes that the dialog and meta-game libraries register at
// start-up; the interface's own tests read that layout with plain dialogs standing in for them.
inline void StandInForMenuDialogClasses() {
    for (const char* cls : {"CProfileDialog", "CNewProfileDialog", "CEditProfileDialog", "CSettingDialog",
                            "CAchievementDialog", "CAchievementsDialog", "CExtraDialog", "CExtraContentOpenedDialog",
                            "CPetsDialog", "CBuyPetsDialog", "CMoreGamesDialog", "MoreGamesDetailInfoDialog",
                            "CCollectionDialog", "CGameShopDialog", "Quiz"})
        RegisterGuiClass(cls, []() -> CBaseGui* { return new CXDialog(); });
    // The extras gallery's controls.
    for (const char* cls : {"CExtraWallpapersCtrl", "CExtraMusicCtrl", "CExtraMinigamesCtrl", "CExtraCutscenesCtrl"})
        RegisterGuiClass(cls, []() -> CBaseGui* { return new guitest::TestControl(); });
    RegisterGuiClass("CExtraUnlockableMinigameCtrl", []() -> CBaseGui* { return new CBackGround(); });
}
