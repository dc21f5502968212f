// The useful-item control: its switch and texts, the resource check every 0.3 s over the games,
// the pictures, particle, sounds and dependent controls of the open and closed states, the counter
// text and tooltip with the count, and its behaviour without a profile or a resource manager.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "gui/UsefullCtrl.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGameScreenHost.h"

namespace {

// The sound log is not cleared here, so the result covers whatever was logged before the test as
// well: callers take a count first and compare against it. Entries logged but not played add
// nothing.
int UsefulSoundPlays(const std::string& sound) {
    int n = 0;
    for (const SoundLogEntry& e : GetSoundManager().LogEntries()) n += e.name == sound && e.played;
    return n;
}

// Knows two names and answers null for others. The sprites are members handed out by address, so
// the source has to outlive the control that uses it; their sizes differ, and the tests tell them
// apart by pointer.
struct UsefulSprites : ISpriteSource {
    Sprite* GetSprite(const std::string& n) override {
        return n == "on" ? &on : n == "off" ? &off : nullptr;
    }
    Sprite on{nullptr, 0, 0, 10, 10};
    Sprite off{nullptr, 0, 0, 12, 12};
};

// A parent holding controls by name in its child interface (owned by the test).
struct UsefulParent {
    // Hooks the given controls into the interface under ids from 100 up, and the interface under
    // the parent as its child, so that a control can find them by name through the parent.
    explicit UsefulParent(std::vector<CBaseGui*> kids) {
        int id = 100;
        for (CBaseGui* kid : kids) {
            kid->id = id++;
            children.controls.push_back(kid);
        }
        parent.childInterfaceId = 1;
        parent.childInterface = &children;
    }
    // Unhooks the borrowed controls and the member interface before the members are destroyed, so
    // that their own destructors find nothing of the test's to give back.
    ~UsefulParent() {
        children.controls.clear();
        parent.childInterface = nullptr;
        parent.childInterfaceId = -1;
    }
    CBaseGui parent;
    CInterface children;
};

struct UsefulFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        screen.profile = true;
        // Far from the small pictures used here, so nothing is hovered until a test moves the
        // mouse.
        screen.mouseX = screen.mouseY = 500;
    }
    static void Make(CUsefullCtrl& c, std::map<std::string, std::string> params) {
        // The two defaults go in first, so a test may override them through its map; LoadParams
        // comes last because it reads what was set. The tests also fill the resource source, the
        // parent and the particle list before calling this.
        c.SetParamValue("check_resource", "gem");
        c.SetParamValue("enabled_particle", "sparkle");
        for (const auto& [k, v] : params) c.SetParamValue(k.c_str(), v.c_str());
        c.LoadParams();
    }
    FakeGameScreenHost screen;
};

TEST_F(UsefulFixture, SwitchAndTexts) {
    // The switch is on for the lower-case word or for the number one, with leading zeros allowed.
    // "True" and "2" leave it off, so neither letter case nor a merely nonzero number is forgiven.
    const struct {
        const char* checkOnlyOpen;
        bool on;
    } switches[] = {{"True", false}, {"1", true}, {"true", true}, {"01", true}, {"2", false}, {"", false}};
    for (const auto& c : switches) {
        CUsefullCtrl u;
        Make(u, {{"check_only_open", c.checkOnlyOpen}});
        EXPECT_EQ(u.checkOnlyOpen, c.on) << c.checkOnlyOpen;
    }
    CUsefullCtrl single;
    // Only one piece is left once the empty one after the bar is dropped, and the value needs two,
    // so both names stay empty.
    Make(single, {{"tooltip_str", "tip|"}, {"text_count_str", "count"}});
    EXPECT_TRUE(single.tooltipName.empty());
    EXPECT_TRUE(single.counterName.empty());
    CUsefullCtrl pair;
    // Empty pieces between bars are skipped, leaving name and token. In depend_gui spaces and tabs
    // vanish even inside a name, so "b o w|wa\tter" reads as bow and water, while "alone" has no
    // bar and makes no entry.
    Make(pair, {{"tooltip_str", "|tip||tip_tok|"}, {"text_count_str", "count|count_tok"},
                {"depend_gui", "lamp | oil x b o w|wa\tter x alone"}});
    EXPECT_EQ(pair.tooltipName, "tip");
    EXPECT_EQ(pair.tooltipText, L"tip_tok");  // an unknown token is its own text
    EXPECT_EQ(pair.counterName, "count");
    EXPECT_EQ(pair.dependents, (std::map<std::string, std::string>{{"lamp", "oil"}, {"bow", "water"}}));
}

TEST_F(UsefulFixture, OpenAndClosedStates) {
    UsefulSprites sprites;
    RecordingParticles particles;
    CBaseGui lamp, oilLess;
    lamp.name = "lamp";
    oilLess.name = "wick";
    UsefulParent holder({&lamp, &oilLess});
    screen.counters = {{"oil", 2}, {"cotton", 0}};
    CUsefullCtrl u;
    // The source, the parent and the particle are in place before Make, since loading already
    // picks the closed picture checked right after it.
    u.resources = &sprites;
    u.parentControl = &holder.parent;
    CParticleRef sparkle;
    sparkle.emitterName = "sparkle";
    u.particlesManual.push_back(sparkle);
    Make(u, {{"disabled_spt", "off"}, {"enabled_spt", "on"}, {"sound_closed", "useful_closed_snd"},
             {"depend_gui", "lamp|oil x wick|cotton"}});
    EXPECT_EQ(u.GetCurrentFrameSprite(), &sprites.off);

    screen.mainObjects = {{"chest", "gem", "", ""}};
    // One step of 0.3 s reaches the check period, so this single update already looks for the gem
    // and opens the control.
    u.Update(0.3f);
    EXPECT_TRUE(u.open);
    EXPECT_EQ(u.GetCurrentFrameSprite(), &sprites.on);
    EXPECT_EQ(particles.started.size(), 1u);
    EXPECT_TRUE(lamp.IsVisible());
    EXPECT_FALSE(oilLess.IsVisible());  // its resource count is 0

    // The count is taken after the opening, so the one sound expected below can come only from the
    // change to closed.
    const int closed = UsefulSoundPlays("useful_closed_snd");
    screen.mainObjects.clear();
    u.Update(0.3f);
    EXPECT_FALSE(u.open);
    EXPECT_EQ(u.GetCurrentFrameSprite(), &sprites.off);
    EXPECT_FALSE(lamp.IsVisible());
    EXPECT_EQ(UsefulSoundPlays("useful_closed_snd"), closed + 1);
    u.Update(0.3f);  // closed again: no second sound
    EXPECT_EQ(UsefulSoundPlays("useful_closed_snd"), closed + 1);
}

TEST_F(UsefulFixture, WhichGamesAreChecked) {
    const struct {
        bool checkOnlyOpen, additionalRuns, inAdditional, inMain, open;
    } cases[] = {
        {false, true, false, true, true},   // the main game after the additional one
        {false, false, false, true, true},
        {true, true, false, true, false},   // only the open (additional) game
        {true, false, false, true, true},   // none open: the main game
        {true, true, true, false, true},
        {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The screen is shared by all rows and has to be emptied each time; the control is new in
        // each row, so no open state carries over.
        screen.additionalGame = c.additionalRuns;
        screen.additionalObjects.clear();
        screen.mainObjects.clear();
        if (c.inAdditional) screen.additionalObjects = {{"x", "gem", "", ""}};
        if (c.inMain) screen.mainObjects = {{"y", "gem", "", ""}};
        CUsefullCtrl u;
        Make(u, {{"check_only_open", c.checkOnlyOpen ? "1" : "0"}});
        u.Update(0.3f);
        EXPECT_EQ(u.open, c.open) << c.checkOnlyOpen << c.additionalRuns << c.inAdditional << c.inMain;
    }
}

TEST_F(UsefulFixture, CountSoundTooltipAndCounterText) {
    CBaseGui counter;
    counter.name = "gem_count";
    UsefulParent holder({&counter});
    holder.parent.name = "right_menu";
    screen.rightMenu = &holder.parent;
    // The control's starting count is read while loading, which is why the screen's numbers are
    // set before Make. Starting from 3, the first step with a total of 3 is no rise and plays
    // nothing.
    screen.counters["gem"] = 3;
    screen.counterTotals["gem"] = 3;
    CUsefullCtrl u;
    Make(u, {{"sound_found", "useful_found_snd"}, {"tooltip_str", "gem_tip|RES_COUNT gems"},
             {"text_count_str", "gem_count|x RES_COUNT"}});
    EXPECT_EQ(u.lastCount, 3);
    const int found = UsefulSoundPlays("useful_found_snd");
    // Traced: 3 to 3 and 3 to 2 are silent, 2 to 3 plays once, 3 to 5 plays once more although it
    // rises by two, and 5 to 5 is silent.
    const struct {
        int total, sounds;
    } steps[] = {{3, 0}, {2, 0}, {3, 1}, {5, 2}, {5, 2}};  // a fall is silent, the rise from it is not
    for (const auto& s : steps) {
        screen.counterTotals["gem"] = s.total;
        // The five steps add up to 0.05 s, well below the 0.3 s check, so the count is followed on
        // every update and not on that period.
        u.Update(0.01f);
        EXPECT_EQ(UsefulSoundPlays("useful_found_snd"), found + s.sounds) << s.total;
    }
    EXPECT_EQ(counter.GetText(), L"x 5");
    EXPECT_EQ(u.tooltipShown, L"5 gems");
    EXPECT_TRUE(screen.popupTexts.empty());  // the mouse is not over it
}

TEST_F(UsefulFixture, TheTooltipShowsTheCountWhileHovered) {
    HTEXTURE tex = engine->Texture_Create(16, 16);
    uint32_t* px = engine->Texture_Lock(tex, false);
    // Every pixel gets full alpha, so the point the mouse takes later lies on an opaque part of
    // the picture.
    std::fill(px, px + 16 * 16, 0xFF000000u);
    engine->Texture_Unlock(tex);
    struct : ISpriteSource {
        Sprite* GetSprite(const std::string& n) override { return n == "off" ? picture : nullptr; }
        Sprite* picture = nullptr;
    } source;
    Sprite picture(tex, 0, 0, 16, 16);
    source.picture = &picture;
    screen.counterTotals["gem"] = 4;
    CUsefullCtrl u;
    u.resources = &source;
    Make(u, {{"disabled_spt", "off"}, {"tooltip_str", "gem_tip|RES_COUNT gems"}});
    u.Update(0.01f);
    EXPECT_TRUE(screen.popupTexts.empty());
    // Inside the 16 x 16 picture. The tooltip is requested on the very next update, with RES_COUNT
    // replaced by the total of 4.
    screen.mouseX = screen.mouseY = 8;
    u.Update(0.01f);
    ASSERT_EQ(screen.popupTexts.size(), 1u);
    EXPECT_EQ(screen.popupTexts[0], (std::pair<std::string, std::wstring>{"gem_tip", L"4 gems"}));
    engine->Texture_Free(tex);
}

TEST_F(UsefulFixture, WithoutProfileOrResourceManager) {
    RecordingParticles particles;
    screen.profile = false;
    CUsefullCtrl u;
    CParticleRef sparkle;
    sparkle.emitterName = "sparkle";
    u.particlesManual.push_back(sparkle);
    // Both pictures are named but no resource source was given, so they must stay null without
    // stopping the rest of the loading.
    Make(u, {{"disabled_spt", "off"}, {"enabled_spt", "on"}, {"sound_found", "useful_nf_snd"}});
    EXPECT_EQ(u.disabledPicture, nullptr);
    EXPECT_EQ(u.enabledPicture, nullptr);
    screen.mainObjects = {{"chest", "gem", "", ""}};
    u.Update(0.3f);
    EXPECT_TRUE(u.open);  // the state still switches the particle
    EXPECT_EQ(particles.started.size(), 1u);
    EXPECT_EQ(u.GetCurrentFrameSprite(), nullptr);
    // Without a profile there is nothing to count, although the gem object was found and opened
    // the control.
    EXPECT_EQ(u.lastCount, 0);
}

}  // namespace
