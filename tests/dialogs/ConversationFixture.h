// What the conversation dialog's tests share: a location layout with "dialog_dialogs" and its text
// controls and buttons, a conversation file written from scenes and lines, a resource script with
// one known sprite, recording particles, animations and movies, a player profile on demand, and
// frames that advance the game clock and timer 1 together.
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Stage.h"
#include "dialogs/DialogsDialog.h"
#include "engine/gfx/RecordingDevice.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "gui/SaveSuppressingDialogs.h"
#include "player/ProfileManager.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

// A static movie whose time to its end the test sets.
struct TimedMoviePlayer : FakeMoviePlayer {
    using FakeMoviePlayer::FakeMoviePlayer;
    float TimeLeft() override { return left; }
    bool IsSkipButtonHovered() override { return skipHovered; }
    float left = 0;
    bool skipHovered = false;
};

struct TimedMovies : IMovieService {
    TimedMovies() { GetMediaServices().movies = this; }
    ~TimedMovies() override { GetMediaServices().movies = nullptr; }
    IMoviePlayer* CreateMovie(const std::string& name) override {
        if (!known.count(name)) return nullptr;
        players.push_back(std::make_unique<TimedMoviePlayer>(name));
        live.insert(players.back().get());
        return players.back().get();
    }
    void DestroyMovie(IMoviePlayer* player) override { live.erase(player); }
    void ReleaseLater(IMoviePlayer* player) override { live.erase(player); }
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    std::set<std::string> known;
    std::vector<std::unique_ptr<TimedMoviePlayer>> players;
    std::set<IMoviePlayer*> live;
};

// Emitters that also count the steps each one was given.
struct StepCountingParticles : FakeParticles {
    void UpdateEmitter(int emitter, float) override { ++steps[emitter]; }
    std::map<int, int> steps;
};

struct ConversationFixture : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        SetPlayHost(&play);
        ClearSaveSuppressingDialogs();
        LevelBlur() = 128;
        GameParams().delay_skip = 1;
        WritePng("talk/face.png", 16, 16);
        Write("talk/talk.res", "Texture tex_face { filename = \"talk/face.png\" }\n"
                               "Sprite face { texture = tex_face rect = 0, 0, 16, 16 }\n");
        WriteLayout("talk_kids.xml",
                    Ctrl("all_text", "<type>Text</type><id>1</id><pos x=\"100\" y=\"600\"/><size x=\"400\" y=\"20\"/>", "CText") +
                        Ctrl("pers_text", "<type>Text</type><id>2</id><pos x=\"100\" y=\"640\"/><size x=\"400\" y=\"20\"/>",
                             "CText") +
                        Ctrl("button_ok", "<type>Button</type><id>3</id><pos x=\"700\" y=\"646\"/><size x=\"96\" y=\"28\"/>",
                             "CButton") +
                        Ctrl("button_skip_to_next",
                             "<type>Button</type><id>4</id><pos x=\"880\" y=\"646\"/><size x=\"96\" y=\"28\"/>", "CButton"));
        particles.known = {"spark"};
        animations.known = {"blink"};
        timedMovies.known = {"reel"};
    }
    void TearDown() override {
        LevelBlur() = 0;
        SetPlayHost(nullptr);
        GetProfileManager().Reset();
        PlayerDialogsFixture::TearDown();
    }

    // One line: its type, whole seconds, voice and media elements.
    static std::string Line(int type = 0, int seconds = 5, const std::string& voice = "", const std::string& media = "") {
        return "<Conversation><speech>token</speech><type>" + std::to_string(type) + "</type><time>" +
               std::to_string(seconds) + "</time><align>2</align><talk_pos x=\"30\" y=\"40\"/><sound>" + voice + "</sound>" +
               media + "</Conversation>";
    }
    // One scene of the lines with its own keys ("<no_black_blender>1</no_black_blender>" ...).
    static std::string Scene(const std::vector<std::string>& lines, const std::string& keys = "") {
        std::string body;
        for (const std::string& line : lines) body += line;
        return "<Dialog>" + keys + "<Conversations size=\"" + std::to_string(lines.size()) + "\">" + body +
               "</Conversations></Dialog>";
    }
    // The conversation file of the scenes with the keys of the whole conversation.
    static std::string Conversation(const std::vector<std::string>& scenes, const std::string& keys = "") {
        std::string body;
        for (const std::string& scene : scenes) body += scene;
        return "<PersDialogs><Resources>talk/talk.res</Resources>" + keys + "<Dialogs size=\"" +
               std::to_string(scenes.size()) + "\">" + body + "</Dialogs></PersDialogs>";
    }

    // "dialog_dialogs" of the location's layout, with the conversation file written as "talk/conv.xml".
    CDialogsDialog* LoadTalk(const std::string& conversation) {
        Write("talk/conv.xml", conversation);
        LoadScreen(Ctrl("dialog_dialogs",
                        "<type>Dialog</type><visible>0</visible><enable>0</enable><blackout>0</blackout>"
                        "<size x=\"1024\" y=\"768\"/><ext_path>talk_kids.xml</ext_path>",
                        "CDialogsDialog"));
        CDialogsDialog* talk = Dialog<CDialogsDialog>("dialog_dialogs");
        if (talk) talk->SetConversationName("talk/conv.xml");
        return talk;
    }
    // One frame of `seconds` on the game clock and timer 1.
    void Step(CDialogsDialog* talk, float seconds) {
        engine->Timer_SetDelta(seconds, 0);
        Timer1(seconds);
        talk->UpdateInput(seconds);
        if (talk->IsVisible()) talk->Update(seconds);
        host.pressed = false;
        engine->Timer_SetDelta(0, 0);
        Timer1(0);
    }
    void Steps(CDialogsDialog* talk, float seconds, int count) {
        for (int i = 0; i < count; ++i) Step(talk, seconds);
    }
    void SelectPlayer() {
        GetProfileManager().AddProfile(L"Ann", "Recruit");
        GetProfileManager().SelectProfile(L"Ann");
    }
    int Started(const std::string& name) const {
        return static_cast<int>(std::count(sounds.started.begin(), sounds.started.end(), name));
    }
    bool Shown(CBaseGui* control) const { return control->IsVisible() && control->IsEnabled(); }
    // A press of the left button in the next frame, at a point.
    void PressAt(float x, float y) {
        host.mouseX = x;
        host.mouseY = y;
        host.pressed = true;
    }
    // The alpha of every quad the dialog draws in one render, in order.
    std::vector<int> DrawnAlphas(CDialogsDialog* talk) {
        auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        EXPECT_TRUE(engine->Gfx_BeginScene());
        device->draws.clear();
        talk->RenderMedia();
        engine->Gfx_EndScene();
        std::vector<int> alphas;
        for (uint32_t colour : guitest::QuadColours(*device)) alphas.push_back(static_cast<int>(colour >> 24));
        return alphas;
    }

    NullPlayHost play;
    StepCountingParticles particles;  // in place of the dialog fixture's
    FakeAnimations animations;
    TimedMovies timedMovies;
};
