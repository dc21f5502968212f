// Particle switches (329) on the harness: a click turns a switch over with its links and the
// game completes a frame after the last switch goes off; links set or turn over; the input waits
// strictly past 500 ms and under a modal dialog; hover images and the kept image 3; the effects
// made, warmed up, drawn only while on and destroyed with the game; the drawing without the field;
// the flags saved and read back; the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/ParticlesSwitch.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/ParticlesSwitchFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/support/FakeMedia.h"

namespace {

using SwitchLayout = particles_switch_fixture::Layout;
using SwitchPiece = particles_switch_fixture::Piece;
constexpr int kSwitchType = 329;
constexpr int kSwitchLeftButton = 1;

// The tests give places in the field's own coordinates, while the pointer and the effects use
// screen coordinates. The field's origin is drawn at (300, 200), so the sprite at {60, 0} has its
// left edge at x = 360.
engVector SwitchOnScreen(const engVector& field) { return particles_switch_fixture::OnScreen(field); }

// Parsing the text and printing it again without formatting makes two texts equal when they differ
// only in indentation. Text that doesn't parse gives a word that no flags text can equal, so a
// comparison with one fails.
std::string SwitchRaw(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return "unparsable";
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

// The state text of the flags given.
std::string SwitchFlagsText(const std::vector<int>& flags) {
    // The size written is the number of flags given, so a list shorter than the game's sprites
    // still makes a well-formed text. The test of reading back relies on that.
    std::string text = "<Serialize><int_array size=\"" + std::to_string(flags.size()) + "\">";
    for (int flag : flags) text += "<param>" + std::to_string(flag) + "</param>";
    return text + "</int_array></Serialize>";
}

// A particle service of the test's own that also records how far each emitter was advanced.
struct SwitchParticles : FakeParticles {
    // Only records the step and leaves out the base class's version. The steps are kept in call
    // order for each emitter, so the warm-up comes first and the latest frame is at the back.
    void UpdateEmitter(int emitter, float dt) override { advanced[emitter].push_back(dt); }
    std::map<int, std::vector<float>> advanced;
};

class ParticlesSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetC();
    }

    // A game in a harness of its own, past its input wait, the pointer away from every sprite.
    CParticlesSwitch* Make(const SwitchLayout& layout = {}, int frames = 40) {
        game = nullptr;
        // The old harness must be gone before the next one is built. Assigning the new one
        // directly would construct it first and destroy the old one afterwards, with both alive in
        // between.
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kSwitchType, particles_switch_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CParticlesSwitch*>(harness->game());
        harness->move(100, 700);
        // A game that gets solved during these frames may be closed by the flow, which would leave
        // the pointer stale. Layouts that solve themselves therefore pass a small count and are
        // stepped by hand.
        harness->frames(frames);
        return game;
    }
    // The index counts sprites from 0 in the order of the layout and is not the number that links
    // use: with sprites numbered 1 and 7, Piece(1) is number 7. An index out of range throws.
    TSpriteStates& Piece(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // One flag for each sprite, scenery included; true means on.
    std::vector<bool> Flags() {
        std::vector<bool> flags;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) flags.push_back(sprite.accept_good_state);
        return flags;
    }
    void Click(const engVector& field) {
        const engVector at = SwitchOnScreen(field);
        harness->click(at.x, at.y);
    }
    // Used instead of Click where the state in the frame of the press itself matters, as with the
    // completion flag that follows one frame later.
    void PressOn(const engVector& field) {
        const engVector at = SwitchOnScreen(field);
        PressFrame(*harness, at.x, at.y);
    }
    FakeParticles& Particles() { return *dynamic_cast<FakeParticles*>(GetMediaServices().particles); }
    // The flow may already have closed the finished game. The pointers are compared first, so
    // completeFlag is read only while the game is still the harness's current one.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    CParticlesSwitch* game = nullptr;
};

TEST_F(ParticlesSwitchTest, AClickTurnsItsSwitchAndLinksOffAndTheGameCompletesOneFrameAfterTheLastGoesOff) {
    ASSERT_TRUE(Make());
    // Switch 2 turns only itself off. Switch 1 is then pressed, and its link (3, 0) takes switch 3
    // along, so two presses are enough for three switches.
    Click({60, 0});
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(CountSound(*harness, "switch_press"), 1);
    const std::vector<std::string> labels = harness->soundLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "pSpriteTest->m_srPressSound.c_str()");
    EXPECT_EQ(game->m_iState, CParticlesSwitch::kPlaying);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(SwitchRaw(*text), SwitchFlagsText({1, 0, 1}));

    PressOn({0, 0});
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false})) << "switch 1 and its link (3, 0)";
    EXPECT_EQ(game->m_iState, CParticlesSwitch::kSolved);
    EXPECT_FALSE(game->completeFlag) << "the completion flag follows a frame later";
    harness->frame();
    EXPECT_TRUE(Completed());
    EXPECT_EQ(CountSound(*harness, "switch_press"), 2);
}

TEST_F(ParticlesSwitchTest, AWrongClickLeavesTheGameOpen) {
    ASSERT_TRUE(Make());
    Click({120, 0});
    Click({0, 0});  // switch 1 turns itself off and switch 3, already off, stays off
    Click({0, 0});  // on again
    // The flags go from on, on, off to off, on, off and back to on, on, off. The link (3, 0) keeps
    // switch 3 off even when switch 1 itself comes on, and switch 2 stays on throughout, so the
    // board is never solved.
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false}));
    harness->frames(5);
    EXPECT_EQ(game->m_iState, CParticlesSwitch::kPlaying);
    EXPECT_FALSE(Completed());
}

TEST_F(ParticlesSwitchTest, ASwitchWithoutASoundTurnsOverSilently) {
    SwitchLayout layout;
    layout.pieces[1].sound = "";
    ASSERT_TRUE(Make(layout));
    const size_t before = harness->sounds().size();
    Click({60, 0});
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(harness->sounds().size(), before);
}

TEST_F(ParticlesSwitchTest, ALinkSetsOrTurnsOverByTheFlagAndPassesOverWhatNamesNoSprite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A link's x names the target sprite by its number. When links set, y gives the new state: 0
    // is off and 2 is on. When links turn over, y doesn't matter, so (7, 5) works like (7, 0). NaN
    // and 3e9, which is beyond a 32-bit int's 2147483647, must be ruled out before any conversion
    // to int, because C++ leaves that conversion undefined.
    struct Case {
        bool turnOver;
        bool sevenWasOn;
        engVector link;
        bool sevenIsOn;
    };
    const Case cases[] = {
        {false, true, {7, 0}, false},   {false, false, {7, 0}, false}, {false, false, {7, 2}, true},
        {false, true, {7.9f, -1}, true}, {true, true, {7, 0}, false},  {true, false, {7, 0}, true},
        {true, false, {7, 5}, true},    {false, true, {9, 0}, true},   {true, true, {nan, 0}, true},
        {true, true, {3e9f, 0}, true},
    };
    for (const Case& c : cases) {
        SwitchLayout layout;
        layout.turnOverLinks = c.turnOver;
        layout.pieces = {{1, 50, {0, 0}}, {7, 50, {60, 0}}};
        ASSERT_TRUE(Make(layout));
        Piece(1).accept_good_state = c.sevenWasOn;
        // Called directly, without a click, so switch 1 doesn't turn over and any change comes
        // from the link alone.
        game->ApplyLinks({c.link});
        EXPECT_EQ(Piece(1).accept_good_state, c.sevenIsOn)
            << c.turnOver << " " << c.sevenWasOn << " (" << c.link.x << ", " << c.link.y << ")";
        EXPECT_TRUE(Piece(0).accept_good_state);
    }
    // Through a click: the switch itself turns over, then its links in order.
    SwitchLayout layout;
    layout.turnOverLinks = true;
    // For switches 1 and 7 the flags run: both on; 1 off by the click; 7 off; 7 on; 1 on by the
    // link to itself. Both are off for a moment between the links, yet the click ends with both
    // on.
    layout.pieces = {{1, 50, {0, 0}, {{7, 0}, {7, 0}, {1, 0}}}, {7, 50, {60, 0}}};
    ASSERT_TRUE(Make(layout));
    Click({0, 0});
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true})) << "7 twice over, 1 over and back";
}

TEST_F(ParticlesSwitchTest, InputWaitsStrictlyPast500MillisecondsAndUnderAModalDialog) {
    ASSERT_TRUE(Make());
    const engVector at = SwitchOnScreen({60, 0});
    harness->input().MoveTo(at.x, at.y);
    struct Case {
        uint32_t since;
        bool takes;
    };
    // Updated here, without the clock moving: the game's time since its set-up is exact.
    for (const Case& c : {Case{0, false}, Case{499, false}, Case{500, false}, Case{501, true}}) {
        game->Reset();
        // Set after Reset, so the wait measured is exactly the case's value whatever Reset does.
        // The clock stands still because Update is called directly.
        game->gateStart = harness->milliseconds() - c.since;
        harness->input().Hold(kSwitchLeftButton, true);
        game->Update(MiniGameHarness::kFrame);
        harness->input().Hold(kSwitchLeftButton, false);
        // The button is released and the input moved on one frame, so the next case gets a new
        // press and not a button still held.
        harness->input().NextFrame();
        EXPECT_EQ(Piece(1).accept_good_state, !c.takes) << c.since << " ms";
        EXPECT_EQ(Piece(1).m_nImage, c.takes ? CParticlesSwitch::kImageHover : CParticlesSwitch::kImageNormal)
            << "no hover either while waiting, " << c.since << " ms";
    }

    game->Reset();
    harness->showModal();
    Click({60, 0});
    EXPECT_TRUE(Piece(1).accept_good_state) << "under the modal dialog";
    harness->closeModal();
    // The same click at the same place now works, so it was the dialog that blocked it and not the
    // wait.
    Click({60, 0});
    EXPECT_FALSE(Piece(1).accept_good_state);
}

TEST_F(ParticlesSwitchTest, WithoutSwitchesTheGameIsSolvedOnTheFirstFrameAfterTheWait) {
    SwitchLayout layout;
    // The second number of a piece decides how it reacts: 50 is a switch, 30 only shows a hover
    // image, and 0 is scenery. Neither sprite here is a switch, so nothing is left to turn off.
    layout.pieces = {{1, 30, {0, 0}}, {2, 0, {60, 0}}};
    // Stepped here from within the wait: through the flow the solved game would close.
    ASSERT_TRUE(Make(layout, 2));
    ASSERT_EQ(game->m_iState, CParticlesSwitch::kPlaying);
    game->gateStart = harness->milliseconds() - 500;
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_iState, CParticlesSwitch::kPlaying);
    game->gateStart = harness->milliseconds() - 501;
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_iState, CParticlesSwitch::kSolved);
    EXPECT_FALSE(game->completeFlag);
    // The first Update past the wait only changes the state; it takes another one to raise the
    // completion flag.
    game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(game->completeFlag);
}

TEST_F(ParticlesSwitchTest, HoverShowsImageTwoOnAnyReactingSpriteAndLeavingKeepsImageThreeAndAbove) {
    SwitchLayout layout;
    layout.pieces = {{1, 50, {0, 0}}, {2, 30, {60, 0}}, {3, 0, {120, 0}}, {4, 50, {180, 0}}};
    ASSERT_TRUE(Make(layout));
    const size_t soundsBefore = harness->sounds().size();
    // "mutex" 30 shows its hover image but a click on it, or on scenery, changes nothing.
    Click({60, 0});
    EXPECT_EQ(Piece(1).m_nImage, CParticlesSwitch::kImageHover);
    Click({120, 0});
    EXPECT_EQ(Piece(1).m_nImage, CParticlesSwitch::kImageNormal) << "left";
    EXPECT_EQ(Piece(2).m_nImage, CParticlesSwitch::kImageNormal) << "scenery is never hovered";
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(harness->sounds().size(), soundsBefore);
    EXPECT_EQ(game->m_pHoverSprite, nullptr);

    // Image 3 stays whether the pointer comes or goes; image 2 goes back to 1.
    game->SetSpriteImage(&Piece(3), CParticlesSwitch::kImageKept);
    const engVector on = SwitchOnScreen({180, 0}), off = SwitchOnScreen({0, 200});
    harness->move(on.x, on.y);
    EXPECT_EQ(Piece(3).m_nImage, CParticlesSwitch::kImageKept);
    EXPECT_EQ(game->m_pHoverSprite, &Piece(3));
    harness->move(off.x, off.y);
    EXPECT_EQ(Piece(3).m_nImage, CParticlesSwitch::kImageKept);
    // The counterpart to the kept image: sprite 0 gets image 2 from the hover itself and must fall
    // back to image 1 when the pointer goes to another sprite.
    harness->move(SwitchOnScreen({0, 0}).x, SwitchOnScreen({0, 0}).y);
    EXPECT_EQ(Piece(0).m_nImage, CParticlesSwitch::kImageHover);
    harness->move(on.x, on.y);
    EXPECT_EQ(Piece(0).m_nImage, CParticlesSwitch::kImageNormal);
}

TEST_F(ParticlesSwitchTest, EffectsAreStartedAtTheirPlaceWarmedUpForFiveSecondsAndDestroyedWithTheGame) {
    ASSERT_TRUE(Make());
    FakeParticles& harnessParticles = Particles();
    ASSERT_NE(GetHintButton(), nullptr);
    // A failed ASSERT returns from the test at once, so the global charge is put back by a
    // destructor and not by a line at the end.
    struct SwitchChargeKept {
        float was = g_fHintCharge;
        ~SwitchChargeKept() { g_fHintCharge = was; }
    } kept;
    g_fHintCharge = 1.0e6f;  // the hint charged: a state of 0 shows as 0
    {
        // A game of its own on the same description, with a particle service that records the advances.
        SwitchParticles particles;
        particles.known = {"fx_switch"};
        std::vector<int> made;
        {
            // Declared in a scope inside that of the service, so the game is destroyed first and
            // the service can still be asked which emitters it destroyed.
            CParticlesSwitch own;
            ASSERT_TRUE(own.InitFromDescription(template_fixture::kDescribedPath));
            for (const TSpriteStates& sprite : own.words.Sprites_Desc_States) {
                const int emitter = sprite.particleFxEmitter;
                ASSERT_GE(emitter, 0);
                made.push_back(emitter);
                EXPECT_EQ(particles.starts[emitter], 1);
                EXPECT_EQ(particles.positions[emitter], SwitchOnScreen(sprite.position));
                EXPECT_TRUE(particles.carried[emitter]) << "the live particles move along";
                // The list holds a single step of 5 seconds, so the warm-up is one call made
                // during set-up, before any Update. The steps 5 and 0.25 are exact in binary,
                // which allows comparing them for equality.
                EXPECT_EQ(particles.advanced[emitter], (std::vector<float>{5.0f}));
            }
            own.Update(0.25f);
            for (int emitter : made) EXPECT_EQ(particles.advanced[emitter].back(), 0.25f) << "every frame, by dt";
            // Moved away from 0 beforehand, so the 0 found after the scope must have been set
            // while the game was destroyed.
            SetHintButtonState(4);
            ASSERT_EQ(GetHintButtonState(), 4);
            EXPECT_TRUE(particles.destroyed.empty());
        }
        std::vector<int> destroyed = particles.destroyed;
        // The order of destruction doesn't matter, so the list is sorted. Comparing it with the
        // unsorted list of those made relies on emitter numbers rising as they are handed out.
        std::sort(destroyed.begin(), destroyed.end());
        EXPECT_EQ(destroyed, made);
        EXPECT_EQ(GetHintButtonState(), 0) << "the game sets the hint button to 0 as it goes";
    }
    // The test's own service ended with its scope, so the global pointer goes back to the
    // harness's service before another game is made.
    GetMediaServices().particles = &harnessParticles;

    // An effect whose name is empty or unknown makes no emitter.
    SwitchLayout layout;
    layout.pieces[0].effect = "";
    layout.pieces[1].effect = "fx_unknown";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Piece(0).particleFxEmitter, -1);
    EXPECT_EQ(Piece(1).particleFxEmitter, -1);
    EXPECT_GE(Piece(2).particleFxEmitter, 0);
}

TEST_F(ParticlesSwitchTest, DrawsEverySpriteInWhiteAtTheGameAlphaAndTheEffectsOfSwitchesOnWithoutTheField) {
    ASSERT_TRUE(Make());
    Click({60, 0});
    // With the pointer on no sprite, all three show the plain image, and its texture is what the
    // count below looks for.
    harness->move(100, 700);
    FakeParticles& particles = Particles();
    // Earlier frames have drawn effects too; clearing the record leaves only those of the one
    // Render below.
    particles.rendered.clear();
    game->SetGameAlpha(128);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_EQ(particles.rendered, (std::vector<int>{Piece(0).particleFxEmitter, Piece(2).particleFxEmitter}))
        << "switch 2 is off";
    Sprite* plain = game->GetResourceSprite("switch_plain");
    Sprite* field = game->GetResourceSprite("switch_field");
    ASSERT_TRUE(plain && field);
    int quads = 0;
    for (const RecordedDraw& draw : draws) {
        EXPECT_NE(draw.call.handle, field->GetTexture()) << "the field's back is not drawn";
        if (draw.call.handle != plain->GetTexture()) continue;
        // The alpha of 128 is 0x80 in the colour's top byte, and the remaining bytes stay at full
        // white.
        for (const Vertex& v : draw.vertices) EXPECT_EQ(v.col, 0x80FFFFFFu) << "white at the game's alpha";
        // Several sprites may share one draw call, so quads are counted by their four vertices:
        // one call with 12 vertices counts as three.
        quads += static_cast<int>(draw.vertices.size() / 4);
    }
    EXPECT_EQ(quads, 3);
    for (float x : {0.0f, 60.0f, 120.0f})
        EXPECT_TRUE(DrawnQuadAt(draws, 300 + x, 200, 332 + x, 232)) << "at the field origin plus " << x;
    // The same in the flow's frame: nothing of the field's texture.
    for (const RecordedDraw& draw : harness->lastFrameDraws()) EXPECT_NE(draw.call.handle, field->GetTexture());
}

TEST_F(ParticlesSwitchTest, TheFlagsAreSavedAndReadBackOnePerSprite) {
    ASSERT_TRUE(Make());
    Click({60, 0});
    const MiniGameTexts saved = harness->save();
    // A template game's record keeps its state text first.
    EXPECT_EQ(SwitchRaw(saved.texts[0]), SwitchFlagsText({1, 0, 1}));
    auto* restored = dynamic_cast<CParticlesSwitch*>(harness->restore(saved));
    ASSERT_TRUE(restored);
    // Restoring gives another game object, and the helpers read the member, so it must be moved
    // over before Flags is called.
    game = restored;
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(harness->save(), saved);

    // A short text fills the first sprites; a bad one changes nothing.
    game->Reset();
    EXPECT_TRUE(game->LoadState(SwitchFlagsText({0}).c_str()));
    // The single flag turns the first sprite off, and the other two keep the on state that Reset
    // gave them.
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, true}));
    for (const char* bad : {static_cast<const char*>(nullptr), "garbage", "<Serialize><int_array size=\"1\">"})
        EXPECT_FALSE(game->LoadState(bad));
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, true}));

    // Every switch restored off: solved once the wait is over.
    MiniGameTexts off = saved;
    off.texts[0] = SwitchFlagsText({0, 0, 0});
    auto* solved = dynamic_cast<CParticlesSwitch*>(harness->restoreRaw(off));
    ASSERT_TRUE(solved);
    game = solved;
    // Read before the frames below run, since the solved game closes during them and the pointer
    // is no longer valid afterwards.
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(ParticlesSwitchTest, ResetTurnsEverySwitchOnWithImageOne) {
    ASSERT_TRUE(Make());
    Click({60, 0});
    // The kept image and the solved state are set by hand to show that Reset overrides both,
    // although a pointer leaving the sprite would not change that image.
    game->SetSpriteImage(&Piece(0), CParticlesSwitch::kImageKept);
    game->m_iState = CParticlesSwitch::kSolved;
    game->Reset();
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Piece(i).m_nImage, CParticlesSwitch::kImageNormal) << i;
    EXPECT_EQ(game->m_iState, CParticlesSwitch::kPlaying);
}

}  // namespace
