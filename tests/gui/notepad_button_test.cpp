// The notepad button: the qualifying-object check every 0.3 s over the additional and the main
// game, the open-look swap and the manual particle, flights counted by game events 36 and 37 with
// their sounds, and the half-open sprite fading over the button.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "gui/NotepadButton.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGameScreenHost.h"

namespace {

int NotepadSoundPlays(const std::string& sound) {
    int n = 0;
    for (const SoundLogEntry& e : GetSoundManager().LogEntries()) n += e.name == sound && e.played;
    return n;
}

struct NotepadSprites : ISpriteSource {
    Sprite* GetSprite(const std::string& n) override { return n == "half_open" ? &halfOpen : nullptr; }
    Sprite halfOpen{nullptr, 0, 0, 10, 10};
};

struct NotepadFixture : GuiFixture {
    void TearDown() override {
        GetEventManager().Update(0);
        GuiFixture::TearDown();
    }
    // A notepad button named "notepad" with stateCount states (frame times 0, 1, 2 ... tell them apart).
    void Make(CNotepadButton& b, int stateCount, std::map<std::string, std::string> params) {
        b.name = "notepad";
        for (int s = 0; s < stateCount; ++s) b.states.push_back({{}, static_cast<float>(s), nullptr});
        CParticleRef glow;
        glow.emitterName = "glow";
        b.particlesManual.push_back(glow);
        b.SetParamValue("ext_notepage_indication_check", "journal");
        b.SetParamValue("ext_notepage_indication_particle", "glow");
        b.SetParamValue("sound_fly_begin", "np_fly_begin");
        b.SetParamValue("sound_fly_end", "np_fly_end");
        for (const auto& [k, v] : params) b.SetParamValue(k.c_str(), v.c_str());
        b.LoadParams();
    }
    static std::vector<float> StateOrder(const CNotepadButton& b) {
        std::vector<float> order;
        for (const AnimState& s : b.states) order.push_back(s.frameTime);
        return order;
    }
    static void SendEvent(int event, const std::string& objectName) {
        GetEventManager().PushMessageParam(objectName);
        GetEventManager().SendMessage(1, event, kAnySender);
    }
    FakeGameScreenHost screen;
    RecordingParticles particles;
};

TEST_F(NotepadFixture, IndicationSwapsTheOpenLookAndDrivesTheParticle) {
    const struct {
        int states;
        const char* openLook;
        std::vector<float> indicated;
    } cases[] = {
        {4, "1", {2, 3, 0, 1}},
        {4, "0", {0, 1, 2, 3}},
        {3, "1", {0, 1, 2}},  // fewer than four states: no swap, the particle still plays
        {5, "", {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        particles.started.clear();
        particles.stopped.clear();
        screen.mainObjects = {{"letter", "journal", "", ""}};
        CNotepadButton b;
        Make(b, c.states, {{"open_state_spt", c.openLook}});
        std::vector<float> rest = StateOrder(b);
        b.Update(0.15f);
        EXPECT_TRUE(particles.started.empty()) << "not yet 0.3 s";
        b.Update(0.2f);
        EXPECT_TRUE(b.indicating);
        EXPECT_EQ(StateOrder(b), c.indicated) << c.states << c.openLook;
        EXPECT_EQ(particles.started.size(), 1u);
        b.Update(0.3f);  // still indicating: neither a second swap nor a second start
        EXPECT_EQ(StateOrder(b), c.indicated);
        EXPECT_EQ(particles.started.size(), 1u);
        screen.mainObjects.clear();
        b.Update(0.3f);
        EXPECT_FALSE(b.indicating);
        EXPECT_EQ(StateOrder(b), rest);
        EXPECT_EQ(particles.stopped.size(), 1u);
    }
}

TEST_F(NotepadFixture, QualifyingObjects) {
    CNotepadButton b;
    Make(b, 0, {});
    const struct {
        IGuiHost::ObjectState state;
        bool qualifies;
    } cases[] = {
        {{"a", "journal", "", ""}, true},
        {{"a", "Journal", "", ""}, false},
        {{"a", "", "FlyToGUI", "notepad"}, true},
        {{"a", "", "FlyToGUI", "inventory"}, false},
        {{"a", "", "Pickup", "notepad"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(b.Qualifies(c.state), c.qualifies) << c.state.reviewText << c.state.modeParam;
    // Without "ext_notepage_indication_check" the check name is empty, and an object without a
    // review text qualifies: the comparison is exact, empty texts included.
    CNotepadButton unnamed;
    unnamed.LoadParams();
    EXPECT_TRUE(unnamed.Qualifies({"a", "", "", ""}));
    EXPECT_FALSE(unnamed.Qualifies({"a", "journal", "", ""}));
    EXPECT_TRUE(unnamed.Qualifies({"a", "journal", "FlyToGUI", ""})) << "an empty mode_param names the unnamed button";

    screen.additionalGame = true;  // the additional game's objects count as well
    screen.additionalObjects = {{"b", "journal", "", ""}};
    b.Update(0.3f);
    EXPECT_TRUE(b.indicating);
}

TEST_F(NotepadFixture, FlightsAreCountedPerStartAndEnd) {
    NotepadSprites sprites;
    CNotepadButton b;
    b.resources = &sprites;
    Make(b, 0, {{"ext_semi_open_sprite", "half_open"}});
    ASSERT_EQ(b.semiOpenSprite, &sprites.halfOpen);
    screen.mainObjects = {{"letter", "", "FlyToGUI", "notepad"}, {"stone", "", "", ""}};
    const int begins = NotepadSoundPlays("np_fly_begin"), ends = NotepadSoundPlays("np_fly_end");
    SendEvent(36, "letter");
    SendEvent(36, "letter");
    SendEvent(36, "stone");  // does not fly here
    EXPECT_EQ(b.inFlight, (std::vector<std::string>{"letter", "letter"}));
    EXPECT_EQ(NotepadSoundPlays("np_fly_begin"), begins + 3);
    b.Update(0.1f);
    EXPECT_FLOAT_EQ(b.semiOpenAlpha, 80);  // 800 per second
    EXPECT_EQ(b.alpha, 175);
    SendEvent(37, "letter");
    EXPECT_EQ(b.inFlight.size(), 1u);
    SendEvent(37, "unknown");  // changes nothing but still sounds
    EXPECT_EQ(b.inFlight.size(), 1u);
    EXPECT_EQ(NotepadSoundPlays("np_fly_end"), ends + 2);
    SendEvent(37, "letter");
    for (int frame = 0; frame < 10; ++frame) b.Update(0.1f);
    EXPECT_FLOAT_EQ(b.semiOpenAlpha, 0);
    EXPECT_EQ(b.alpha, 255);
}

TEST_F(NotepadFixture, WithoutTheHalfOpenSpriteFlightsLeaveTheAlpha) {
    CNotepadButton b;
    Make(b, 0, {{"ext_semi_open_sprite", "half_open"}});  // no resource manager: no sprite
    screen.mainObjects = {{"letter", "journal", "", ""}};
    b.alpha = 200;
    SendEvent(36, "letter");
    EXPECT_EQ(b.inFlight.size(), 1u);
    b.Update(0.5f);
    EXPECT_EQ(b.alpha, 200);
    EXPECT_FLOAT_EQ(b.semiOpenAlpha, 0);
}

}  // namespace
