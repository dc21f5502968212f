// The hint button's ability: its movies made from the button's parameters, the state machine with
// the "OculusAbility" switch and the resume flag, the per-frame choice of scan, end and start, and
// what the button's render hook draws (the hint animation and the ability).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/HintAbility.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "world/ParticleHint.h"

namespace {

// A movie that counts what the ability does with it; it ends when the test says so.
struct AbilityMovie : IMoviePlayer {
    // A restart clears the finished flag, so a looping movie ends again only when the test sets
    // the flag once more. Update merely counts; passing time never ends a movie.
    void Reset(bool) override {
        ++resets;
        finished = false;
    }
    void Update(float) override { ++updates; }
    void RenderWithContext(const CRenderContext*) override {}
    bool IsFinished() override { return finished; }
    void SetInUse(bool) override {}
    void RenderAt(const engVector&, const float*) override { ++draws; }
    int resets = 0, updates = 0, draws = 0;
    bool finished = false;
};

// The constructor puts this service into the global media services and the destructor takes it
// out, so the ability can reach it there for as long as the fixture lives.
struct AbilityMovies : IMovieService {
    AbilityMovies() { GetMediaServices().movies = this; }
    ~AbilityMovies() override { GetMediaServices().movies = nullptr; }
    IMoviePlayer* CreateMovie(const std::string& name) override {
        // Making a name again destroys the movie made under it before, together with its counts,
        // so a pointer to the older one must not be kept.
        auto& movie = made[name];
        movie = std::make_unique<AbilityMovie>();
        return movie.get();
    }
    // Counts only. The movie stays owned by the map, so its counters can still be read after the
    // ability has let it go.
    void DestroyMovie(IMoviePlayer*) override { ++destroyed; }
    void ReleaseLater(IMoviePlayer*) override {}
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    // Gives null for a name never made; the count check keeps the map from adding an empty entry.
    // The tests dereference the result, so they may only ask for movies that were created.
    AbilityMovie* operator[](const std::string& name) { return made.count(name) ? made[name].get() : nullptr; }
    std::map<std::string, std::unique_ptr<AbilityMovie>> made;
    int destroyed = 0;
};

// A hint particle in a phase the test sets.
struct PhaseHint : CParticleHint {
    PhaseHint() : CParticleHint(nullptr, "") {}
    int GetPhase() override { return phaseNow; }
    int phaseNow = 0;
};

std::string AbilityCtrl(const std::string& name, const std::string& body = "", const std::string& cls = "TestControl") {
    return "<ctrl><class_name>" + cls + "</class_name><name>" + name + "</name>" + body + "</ctrl>";
}

std::string AbilityParams(bool withStart) {
    std::string body = "<pos x=\"5\" y=\"7\"/>";
    if (withStart) body += "<hint_start_anim>intro</hint_start_anim>";
    return body + "<hint_start_idle>idle</hint_start_idle><hint_start_select>select</hint_start_select>"
                  "<hint_start_scan>scan</hint_start_scan><hint_start_end>end</hint_start_end>"
                  "<hint_disabled>off</hint_disabled>";
}

struct HintAbilityTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        savedParams = GameParams();
        const char* old = std::getenv("XDG_DATA_HOME");
        // The pointer from getenv may go stale with the setenv below, so the text is copied first.
        // Unset and empty both become "", and TearDown unsets the variable in either case.
        oldHome = old ? old : "";
        setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
        GameParams().publisher = "Pub";
        GameParams().company = "Co";
        GameParams().game_tech_name = "Game";
        GetProfileManager().Reset();
        ResetFlowGlobals();
        ResetHintButton();
        g_pGameControlCenter = &centre;
    }
    void TearDown() override {
        centre.m_HintAbility.Release();
        mainGame.sceneHint = nullptr;  // the test's own
        g_pMainGame = nullptr;
        ResetHintButton();
        g_pRightMenu = nullptr;
        ClearGuiObjectCache();
        GetProfileManager().Reset();
        ResetFlowGlobals();
        GameParams() = savedParams;
        if (oldHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        GuiFixture::TearDown();
    }
    // The right menu with the hint button (the ability's parameters) and the switch.
    void LoadMenu(bool withStart, bool oculusVisible) {
        WriteLayout("menu.xml", AbilityCtrl("ButtonHint", AbilityParams(withStart), "CButton") +
                                    AbilityCtrl("OculusAbility") + AbilityCtrl("SkipMiniWindowBtn"));
        WriteLayout("screen.xml", AbilityCtrl("right_menu", "<ext_path>menu.xml</ext_path>"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        g_pRightMenu = Top(2, "right_menu");
        FindHintButton();
        ASSERT_NE(GetHintButton(), nullptr);
        // Must come before Setup, which reads the switch: a shown one leaves resume false, a
        // hidden one sets it, and the first Start then goes to idle without the intro.
        Oculus()->SetVisible(oculusVisible);
        // A shown skip button makes the frame end the ability, so it is hidden unless a test asks
        // for it.
        FindGuiObject("SkipMiniWindowBtn")->SetVisible(false);
        centre.m_HintAbility.Setup(GetHintButton());
    }
    CBaseGui* Oculus() { return FindOculusAbility(); }
    Profile* MakeProfile(bool hints, float recharge) {
        Profile* p = GetProfileManager().AddProfile(L"Hinter", "Recruit");
        GetProfileManager().SelectProfile(L"Hinter");
        p->m_Options.m_bHintEnabled = hints;
        p->m_Options.m_fHintRechargeTime = recharge;
        return p;
    }
    // A main game that is not a mini-game, with its hint particle.
    void RunMainGame() {
        mainGame.description = &mainDesc;
        mainGame.sceneHint = &particle;
        g_pMainGame = &mainGame;
    }

    // Members are destroyed in reverse order, so the movie service declared here outlives the
    // centre, whose ability uses its movies.
    AbilityMovies movies;
    CGameControlCenter centre;
    TGame mainDesc;
    FakeGame mainGame;
    PhaseHint particle;
    TGameParams savedParams;
    std::string oldHome;
};

TEST_F(HintAbilityTest, WithoutAStartMovieTheAbilityStaysOff) {
    LoadMenu(false, true);
    RunMainGame();
    HintAbilityState& ability = centre.m_HintAbility;
    EXPECT_EQ(ability.state, HintAbilityState::kOff);
    for (int frame = 0; frame < 3; ++frame) centre.UpdateHintAbility(0.1f);
    EXPECT_EQ(ability.state, HintAbilityState::kOff);
    // The idle and end movies exist even without an intro, or these lookups would give null. Start
    // and End would each reset a movie, so a sum of zero shows that neither ran.
    EXPECT_EQ(movies["idle"]->resets + movies["end"]->resets, 0) << "neither Start nor End ran";
    centre.RenderHintButtonOverlay(GetHintButton());
    EXPECT_EQ(movies["idle"]->draws + movies["off"]->draws, 0);
}

TEST_F(HintAbilityTest, TheMachineRunsIntroIdleScanEndAndDisabled) {
    LoadMenu(true, true);
    HintAbilityState& ability = centre.m_HintAbility;
    ASSERT_EQ(ability.state, HintAbilityState::kDisabled);
    EXPECT_FALSE(ability.resume);
    // From here a finished movie moves intro to idle and ending to disabled, while Start, Scan and
    // End are called by hand. An Update whose movie has not finished keeps the state.
    ability.Start();
    EXPECT_EQ(ability.state, HintAbilityState::kIntro);
    ability.Update(0.1f);
    EXPECT_EQ(ability.state, HintAbilityState::kIntro);
    movies["intro"]->finished = true;
    ability.Update(0.1f);
    EXPECT_EQ(ability.state, HintAbilityState::kIdle);
    movies["idle"]->finished = true;
    // Entering the idle state may itself reset the movie, so the count is taken now and only the
    // reset caused by the loop is measured.
    const int idleResets = movies["idle"]->resets;
    ability.Update(0.1f);
    EXPECT_EQ(movies["idle"]->resets, idleResets + 1) << "the idle movie loops";
    ability.Start();
    EXPECT_EQ(ability.state, HintAbilityState::kIdle) << "a start while idle does nothing";
    ability.Scan();
    EXPECT_EQ(ability.state, HintAbilityState::kScanning);
    ability.End();
    EXPECT_EQ(ability.state, HintAbilityState::kEnding);
    movies["end"]->finished = true;
    ability.Update(0.1f);
    EXPECT_EQ(ability.state, HintAbilityState::kDisabled);
    ability.Render(engVector{0, 0});
    EXPECT_EQ(movies["off"]->draws, 1);
}

TEST_F(HintAbilityTest, AStartWithTheResumeFlagEntersTheIdleLoopAtOnce) {
    LoadMenu(true, false);
    HintAbilityState& ability = centre.m_HintAbility;
    EXPECT_TRUE(ability.resume) << "the switch was hidden at set-up";
    // The flag keeps the value taken at set-up, so showing the switch now does not clear it. The
    // Start that uses it does, and a later Start from the disabled state would play the intro.
    Oculus()->SetVisible(true);
    ability.Start();
    EXPECT_EQ(ability.state, HintAbilityState::kIdle);
    EXPECT_FALSE(ability.resume);
}

TEST_F(HintAbilityTest, AHiddenSwitchForcesTheDisabledStateAndDrawsNothing) {
    LoadMenu(true, true);
    RunMainGame();
    HintAbilityState& ability = centre.m_HintAbility;
    ability.Start();
    movies["intro"]->finished = true;
    centre.UpdateHintAbility(0.1f);
    ASSERT_EQ(ability.state, HintAbilityState::kIdle);
    Oculus()->SetVisible(false);
    // Several frames are run because the main game is still running and a frame could start the
    // ability again; the hidden switch has to win in each of them.
    for (int frame = 0; frame < 3; ++frame) {
        centre.UpdateHintAbility(0.1f);
        EXPECT_EQ(ability.state, HintAbilityState::kDisabled);
        EXPECT_TRUE(ability.abilityOff);
    }
    EXPECT_EQ(Oculus()->GetAlpha(), 0) << "the switch itself is never drawn";
    // The disabled state draws the "off" movie in the machine test above; with the switch hidden
    // even that is left out.
    centre.RenderHintButtonOverlay(GetHintButton());
    EXPECT_EQ(movies["off"]->draws, 0);
}

TEST_F(HintAbilityTest, TheFrameScansWhileTheHintSearchesAndEndsWhileItCharges) {
    LoadMenu(true, true);
    RunMainGame();
    HintAbilityState& ability = centre.m_HintAbility;
    struct Case {
        int particlePhase;
        float charge;
        bool skipShown;
        int state;
    } cases[] = {
        {2, 100, false, HintAbilityState::kScanning},
        {3, 0, false, HintAbilityState::kScanning},
        {0, 100, false, HintAbilityState::kIntro},    // ready: the ability starts
        {0, 0, false, HintAbilityState::kEnding},     // charging: it ends
        {0, 10, false, HintAbilityState::kIntro},     // exactly the recharge time: charged
        {0, 9.9f, false, HintAbilityState::kEnding},  // a hair below: still charging
        {1, 100, false, HintAbilityState::kIntro},    // the phases next to searching do not scan
        {4, 100, false, HintAbilityState::kIntro},
        {0, 100, true, HintAbilityState::kEnding},    // a skip button over it: it ends
    };
    // The recharge time of 10 sets the boundary in the table: a charge of 10 counts as ready, 9.9
    // does not. Searching comes before the charge, as phase 3 scans even at charge 0.
    MakeProfile(true, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.particlePhase << " charge " << c.charge);
        // Each case starts from the disabled state, so its result does not depend on the case
        // before; a start while idle, for one, would do nothing.
        ability.state = HintAbilityState::kDisabled;
        particle.phaseNow = c.particlePhase;
        g_fHintCharge = c.charge;
        FindGuiObject("SkipMiniWindowBtn")->SetVisible(c.skipShown);
        centre.UpdateHintAbility(0.1f);
        // kEnding in the table means that the frame calls End, which shows only from a running
        // state. The same inputs therefore run twice: phase 0 with charge 9.9 leaves disabled as
        // it is, then turns idle into ending.
        if (c.state == HintAbilityState::kEnding) {
            // From the disabled state End does nothing; from the idle loop it ends.
            EXPECT_EQ(ability.state, HintAbilityState::kDisabled);
            ability.state = HintAbilityState::kIdle;
            centre.UpdateHintAbility(0.1f);
        }
        EXPECT_EQ(ability.state, c.state);
    }
}

TEST_F(HintAbilityTest, TheRenderHookDrawsTheAnimationAndTheAbilityAsTheProfileAndPhaseAllow) {
    LoadMenu(true, true);
    RunMainGame();
    Sprite gray(nullptr, 0, 0, 1, 1), green(nullptr, 0, 0, 1, 1);
    centre.m_pSptHintGray = &gray;
    centre.m_pSptHintGreen = &green;
    g_nHintAnim = 4;
    centre.m_HintRecord.flag = false;  // the hint animation runs
    HintAbilityState& ability = centre.m_HintAbility;
    // Scanning is set by hand so that the ability's drawing can be counted on one movie, "scan".
    // The loop runs no frame update that would choose another state.
    ability.state = HintAbilityState::kScanning;
    struct Case {
        bool profile, hints;
        int phase;
        bool animation, abilityDrawn;
    } cases[] = {
        {false, true, 2, true, true},
        {true, true, 2, true, true},
        {true, false, 2, false, false},  // hints off: neither
        {true, true, 3, false, true},    // the global map phase: the ability only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hints " << c.hints << " phase " << c.phase);
        // Dropping the profiles each time gives the first case its missing profile and the others
        // fresh options. Without a profile the hints count as on, which is why the first row
        // expects both drawings.
        GetProfileManager().Reset();
        if (c.profile) MakeProfile(c.hints, 10);
        centre.m_nPhase = c.phase;
        host.drawnAnimations.clear();
        movies["scan"]->draws = 0;
        centre.RenderHintButtonOverlay(GetHintButton());
        EXPECT_EQ(host.drawnAnimations.size(), c.animation ? 1u : 0u);
        EXPECT_EQ(movies["scan"]->draws, c.abilityDrawn ? 1 : 0);
        if (c.animation) EXPECT_FLOAT_EQ(host.drawnAnimations[0][1], GetHintButton()->position.x);
    }
    // The sprites are locals, while the centre is a fixture member that lives past the test body,
    // so the pointers are cleared before they dangle.
    centre.m_pSptHintGray = centre.m_pSptHintGreen = nullptr;
}

}  // namespace
