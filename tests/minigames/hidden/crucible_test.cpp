// The crucible on a location played by the mini-game harness: made by an object's "CreateTiegel"
// (or not, with its acting object kept), picked up from its button only when fully shown, dropped
// on an object waiting for it or flown back, its sleep and fade-in, its list of objects, its
// activation emitter and its skins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "flow/GuiLookup.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/Tiegel.h"
#include "gui/BaseGui.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/CruciblePlayHost.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/support/FakeMedia.h"
#include "world/MovieManager.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using Fixture = MiniGameFixture;

// Ends the crucible a test made while the harness's services still live.
struct CrucibleCleanup {
    ~CrucibleCleanup() { CTiegel::Destroy(); }
};

const char* const kCrucibleMenuFile = "Data/Gui/Harness/right_menu.xml";
// The button's place in "right_menu" (at 900, 120 on the screen) and its size.
constexpr float kCrucibleButtonX = 10, kCrucibleButtonY = 90;
// The objects: the box that makes the crucible, the pot that takes it (64 x 64) and the stone that
// does not (60 x 60).
constexpr float kCrucibleBoxX = 100, kCrucibleBoxY = 100;
constexpr float kCruciblePotX = 600, kCruciblePotY = 200;
constexpr float kCrucibleStoneX = 200, kCrucibleStoneY = 300;

std::string CrucibleMenu(const std::string& buttonParams, bool withButton = true) {
    std::string controls =
        "<ctrl><type>Button</type><name>ButtonHint</name><id>1</id><pos x=\"0\" y=\"0\"/><size x=\"96\" y=\"28\"/></ctrl>";
    if (withButton)
        controls += "<ctrl><type>Button</type><name>TiegelButton</name><id>5</id><pos x=\"10\" y=\"90\"/><size x=\"64\" "
                    "y=\"40\"/>" +
                    buttonParams + "</ctrl>";
    return "<gui name=\"harness\"><Resources>Data/Gui/Harness/screen.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" +
           controls + "</ctrls></gui>";
}

const char* const kCrucibleFile =
    "<Tiegel><sprite_back x=\"-4\" y=\"-6\">spt_t_back</sprite_back><sprite_before x=\"2\" y=\"3\">spt_t_front"
    "</sprite_before><sprite_drag>spt_t_drag</sprite_drag><sprite_before_1>spt_t_front_1</sprite_before_1>"
    "<sprite_drag_1>spt_t_drag_1</sprite_drag_1></Tiegel>";

// The location of the contract fixture with a box whose click makes the crucible, a pot waiting
// for it in its first state (it sleeps two seconds after a drop there) and the stone.
Fixture CrucibleFixture(const std::string& buttonParams = "<iterate_objects>pot,0</iterate_objects>",
                        const char* file = kCrucibleFile, bool withButton = true) {
    Fixture f = *FindContractFixture(0);
    f.Sprite("spt_box", 48, 48, 0xFF806040)
        .Sprite("spt_pot", 64, 64, 0xFF4060A0)
        .Sprite("spt_pot_done", 64, 64, 0xFF60A040)
        .Sprite("spt_t_back", 40, 40, 0xFF202020)
        .Sprite("spt_t_front", 40, 40, 0xFFC0A060)
        .Sprite("spt_t_front_1", 40, 40, 0xFFC060A0)
        .Sprite("spt_t_drag", 32, 32, 0xFFE0C080)
        .Sprite("spt_t_drag_1", 32, 32, 0xFFE080C0);
    f.Object("box", Fixture::State("spt_box", "CreateTiegel") + Fixture::State("spt_box", "Wait"), 12);
    f.Object("pot",
             Fixture::State("spt_pot", "Wait", "<iterate_tiegel>1</iterate_tiegel>") +
                 Fixture::State("spt_pot_done", "Wait"),
             12, "<sleep_tiegel>2</sleep_tiegel>");
    f.File(f.game.path, Fixture::Scene({{"stone", kCrucibleStoneX, kCrucibleStoneY},
                                        {"pebble", 500, 400},
                                        {"box", kCrucibleBoxX, kCrucibleBoxY},
                                        {"pot", kCruciblePotX, kCruciblePotY}}));
    f.File(kCrucibleMenuFile, CrucibleMenu(buttonParams, withButton));
    if (file) f.File(CTiegel::kFile, file);
    return f;
}

CWorldObject* CrucibleObject(const std::string& name) {
    CBaseGame* game = GetGameWorldQueries().MainGame();
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(game))
        if (object->GetDescription() && object->GetDescription()->name == name) return object;
    return nullptr;
}

TSaveLocation& CrucibleSave() { return GetProfileManager().GetCurrentProfile()->GetActiveSaveLocation(); }

// A click on the box runs its "CreateTiegel".
void CrucibleMake(MiniGameHarness& harness) {
    harness.frames(2);
    harness.move(kCrucibleBoxX + 24, kCrucibleBoxY + 24);
    harness.click(kCrucibleBoxX + 24, kCrucibleBoxY + 24);
    harness.frames(2);
}

// What a click on the button does: its click message reaches the control centre's handler.
void CrucibleButtonClick() {
    CBaseGui* button = FindGuiObject("TiegelButton");
    ASSERT_NE(button, nullptr);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button));
}

// Where the last frame drew the named location sprite (the top-left of its last quad); (-1, -1)
// when it drew none.
engVector CrucibleDrawnAt(MiniGameHarness& harness, const char* sprite) {
    Sprite* picture = GetWorldObjectRegistry().GetLocationSprite(sprite);
    engVector at{-1, -1};
    if (!picture) return at;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (draw.call.handle != picture->GetTexture() || draw.vertices.size() < 4) continue;
        const size_t last = draw.vertices.size() - 4;
        at = {draw.vertices[last].x, draw.vertices[last].y};
        for (size_t k = last; k < draw.vertices.size(); ++k)
            at = {std::min(at.x, draw.vertices[k].x), std::min(at.y, draw.vertices[k].y)};
    }
    return at;
}
bool CrucibleDrew(MiniGameHarness& harness, const char* sprite) {
    return CrucibleDrawnAt(harness, sprite) != engVector{-1, -1};
}

// The mouse rests over the point for a frame (the carried picture follows it), then presses there.
void CrucibleDropAt(MiniGameHarness& harness, float x, float y) {
    harness.move(x, y);
    harness.click(x, y);
}

TEST(Crucible, CreateTiegelMakesItOnlyWithItsButtonAndItsFile) {
    struct Case {
        const char* what;
        bool button;
        const char* file;
        bool made;
    };
    for (const Case c : {Case{"made", true, kCrucibleFile, true}, Case{"no button", false, kCrucibleFile, false},
                         Case{"another root", true, "<Crucible><sprite_back>spt_t_back</sprite_back></Crucible>", false},
                         Case{"no file", true, nullptr, false}}) {
        SCOPED_TRACE(c.what);
        CruciblePlayHost host;
        MiniGameHarness harness;
        ASSERT_NE(harness.make(0, CrucibleFixture("<iterate_objects>pot,0</iterate_objects>", c.file, c.button)),
                  nullptr);
        host.Install();
        CrucibleCleanup cleanup;
        CrucibleMake(harness);
        EXPECT_EQ(CTiegel::Instance() != nullptr, c.made);
        EXPECT_EQ(CrucibleSave().m_bCrucibleActive, c.made);
        ASSERT_NE(CrucibleObject("box"), nullptr);
        EXPECT_EQ(CrucibleObject("box")->GetStateIndex(), c.made ? 1 : 0) << "the acting object moves on only then";
        if (CTiegel* tiegel = CTiegel::Instance()) {
            EXPECT_TRUE(tiegel->GetButton()->IsVisible());
            EXPECT_TRUE(tiegel->GetButton()->enabled);
            EXPECT_TRUE(tiegel->IsActive());
            EXPECT_EQ(tiegel->GetAlpha(), 255.0f);
            EXPECT_EQ(tiegel->GetBasePosition(), (engVector{900 + kCrucibleButtonX, 120 + kCrucibleButtonY}));
            // In place: the back (moved by its (-4, -6)) and the front picture (moved by (2, 3)).
            harness.frame();
            EXPECT_EQ(CrucibleDrawnAt(harness, "spt_t_back"), (tiegel->GetBasePosition() + engVector{-4, -6}));
            EXPECT_EQ(CrucibleDrawnAt(harness, "spt_t_front"), (tiegel->GetBasePosition() + engVector{2, 3}));
            EXPECT_FALSE(CrucibleDrew(harness, "spt_t_front_1"));
            // The pictures keep to the button when "right_menu" moves.
            FindGuiObject("right_menu")->position.x -= 250;
            harness.frame();
            EXPECT_EQ(tiegel->GetBasePosition(), (engVector{650 + kCrucibleButtonX, 120 + kCrucibleButtonY}));
        } else if (c.button) {
            const auto lines = harness.log();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("Tiegel.xml") != std::string::npos;
            })) << "one line names the file";
        }
    }
}

TEST(Crucible, DropOnTheWaitingObjectMovesItOnAndTheCrucibleSleepsThenFadesIn) {
    CruciblePlayHost host;
    MiniGameHarness harness;
    ASSERT_NE(harness.make(0, CrucibleFixture()), nullptr);
    host.Install();
    CrucibleCleanup cleanup;
    CrucibleMake(harness);
    CTiegel* tiegel = CTiegel::Instance();
    ASSERT_NE(tiegel, nullptr);

    CrucibleButtonClick();
    EXPECT_EQ(tiegel->GetState(), CTiegel::kDragged);
    EXPECT_TRUE(CrucibleBeingDragged());
    // Carried: the picture follows the mouse, centred on it.
    harness.move(300, 500);
    EXPECT_EQ(CrucibleDrawnAt(harness, "spt_t_drag"), (engVector{300 - 16, 500 - 16}));
    EXPECT_FALSE(CrucibleDrew(harness, "spt_t_front")) << "carried, it is not drawn in place";
    EXPECT_EQ(tiegel->GetAlpha(), 0.0f);

    CrucibleDropAt(harness, kCruciblePotX + 32, kCruciblePotY + 32);
    EXPECT_EQ(CrucibleObject("pot")->GetStateIndex(), 1);
    EXPECT_EQ(tiegel->GetState(), CTiegel::kInPlace);
    EXPECT_FALSE(CrucibleBeingDragged());
    // Asleep for "sleep_tiegel" (2 s): no alpha, and a click on the button does not pick it up.
    harness.frames(100);  // 1.67 s
    EXPECT_EQ(tiegel->GetAlpha(), 0.0f);
    CrucibleButtonClick();
    EXPECT_EQ(tiegel->GetState(), CTiegel::kInPlace);
    harness.frames(50);  // 2.5 s after the drop: half a second of fading in at 300 a second
    EXPECT_NEAR(tiegel->GetAlpha(), 150.0f, 12.0f);
    CrucibleButtonClick();
    EXPECT_EQ(tiegel->GetState(), CTiegel::kInPlace) << "no pick-up while it fades in";
    harness.frames(40);
    EXPECT_EQ(tiegel->GetAlpha(), 255.0f);
    CrucibleButtonClick();
    EXPECT_EQ(tiegel->GetState(), CTiegel::kDragged) << "fully shown, it is picked up";
}

TEST(Crucible, DropElsewhereFliesBackAtTheObjectToInventorySpeed) {
    CruciblePlayHost host;
    MiniGameHarness harness;
    ASSERT_NE(harness.make(0, CrucibleFixture()), nullptr);
    host.Install();
    CrucibleCleanup cleanup;
    GameParams().object_to_inventory_speed = 1.0f;  // 333 units a second
    CrucibleMake(harness);
    CTiegel* tiegel = CTiegel::Instance();
    ASSERT_NE(tiegel, nullptr);
    // The stone's state has no "iterate_tiegel": a drop on it misses as the grass does.
    CrucibleButtonClick();
    CrucibleDropAt(harness, kCrucibleStoneX + 30, kCrucibleStoneY + 30);
    EXPECT_EQ(CrucibleObject("stone")->GetStateIndex(), 0);
    EXPECT_EQ(CrucibleObject("pot")->GetStateIndex(), 0);
    ASSERT_EQ(tiegel->GetState(), CTiegel::kFlyingBack);
    const engVector home = tiegel->GetBasePosition() + engVector{-4, -6};
    const float before = (home - CrucibleDrawnAt(harness, "spt_t_drag")).Length();
    harness.frames(6);  // 0.1 s
    const float after = (home - CrucibleDrawnAt(harness, "spt_t_drag")).Length();
    EXPECT_NEAR(before - after, 33.3f, 1.5f);
    EXPECT_TRUE(tiegel->IsActive());
    int frames = 0;
    engVector last = CrucibleDrawnAt(harness, "spt_t_drag");
    while (tiegel->GetState() == CTiegel::kFlyingBack && frames < 600) {
        last = CrucibleDrawnAt(harness, "spt_t_drag");
        harness.frame();
        ++frames;
    }
    EXPECT_EQ(tiegel->GetState(), CTiegel::kInPlace);
    EXPECT_LE((home - last).Length(), 333.0f / 60 + 0.01f) << "the last flying frame is one step from home";
    harness.frame();
    EXPECT_EQ(CrucibleDrawnAt(harness, "spt_t_back"), home) << "landed, the back picture is drawn at home";
    EXPECT_FALSE(CrucibleDrew(harness, "spt_t_drag"));
}

TEST(Crucible, ListOfObjectsAndTheActivationEmitterTestedTenTimesASecondWhileTheButtonShows) {
    CruciblePlayHost host;
    MiniGameHarness harness;
    ASSERT_NE(harness.make(0, CrucibleFixture("<iterate_objects>pot,1 stone</iterate_objects>"
                                              "<activation_emitter>fx_ready</activation_emitter>"
                                              "<activation_emitter_stop_on_drag>1</activation_emitter_stop_on_drag>")),
              nullptr);
    host.Install();
    CrucibleCleanup cleanup;
    auto* particles = static_cast<FakeParticles*>(GetMediaServices().particles);
    particles->known.insert("fx_ready");
    CrucibleMake(harness);
    CTiegel* tiegel = CTiegel::Instance();
    ASSERT_NE(tiegel, nullptr);
    const int emitter = tiegel->GetEmitter();
    ASSERT_NE(emitter, -1);
    // The pot is in state 0, not the listed 1: nothing is ready. The lone name is dropped: the stone,
    // in its state 0, readies nothing either.
    ASSERT_EQ(CrucibleObject("stone")->GetStateIndex(), 0);
    harness.frames(12);
    EXPECT_FALSE(particles->IsWorking(emitter));
    CrucibleObject("pot")->IterateState(1, false);
    // Within 0.1 s of the change the emitter burns at the button's place moved by (-440, -172).
    harness.frames(7);
    EXPECT_TRUE(particles->IsWorking(emitter));
    EXPECT_EQ(particles->positions[emitter], (engVector{kCrucibleButtonX - 440, kCrucibleButtonY - 172}));
    EXPECT_TRUE(particles->carried[emitter]);
    // While the button is hidden the test does not run: the emitter keeps burning.
    tiegel->GetButton()->SetVisible(false);
    CrucibleObject("pot")->IterateState(0, false);
    harness.frames(30);
    EXPECT_TRUE(particles->IsWorking(emitter));
    tiegel->GetButton()->SetVisible(true);
    harness.frames(7);
    EXPECT_FALSE(particles->IsWorking(emitter)) << "shown again, the next test stops it";
    // "activation_emitter_stop_on_drag" "1": the pick-up stops a burning emitter at once.
    CrucibleObject("pot")->IterateState(1, false);
    harness.frames(7);
    ASSERT_TRUE(particles->IsWorking(emitter));
    CrucibleButtonClick();
    EXPECT_FALSE(particles->IsWorking(emitter));
}

TEST(Crucible, HoverMoviePlaysOnceWhenTheMouseEntersTheButtonOfTheCrucibleInPlace) {
    CruciblePlayHost host;
    MiniGameHarness harness;
    Fixture f = CrucibleFixture();
    f.File(CTiegel::kFile, "<Tiegel><sprite_back>spt_t_back</sprite_back><hover_anim>tiegel_glow</hover_anim></Tiegel>");
    f.movies["tiegel_glow"] = 0.5f;
    ASSERT_NE(harness.make(0, f), nullptr);
    host.Install();
    CrucibleCleanup cleanup;
    CrucibleMake(harness);
    CTiegel* tiegel = CTiegel::Instance();
    ASSERT_NE(tiegel, nullptr);
    IMoviePlayer* movie = GetMovieManager().FindMovie("tiegel_glow");
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->IsFinished()) << "it waits for the mouse";
    const auto enter = [] { GetEventManager().SendMessage(0, 5, reinterpret_cast<EventSender>(FindGuiObject("TiegelButton"))); };
    enter();
    EXPECT_FALSE(movie->IsFinished());
    harness.frames(45);
    EXPECT_TRUE(movie->IsFinished()) << "played once";
    // Not while it is faded out, nor while it is carried.
    tiegel->SetActive(false);
    enter();
    EXPECT_TRUE(movie->IsFinished());
    tiegel->SetActive(true);
    CrucibleButtonClick();
    enter();
    EXPECT_TRUE(movie->IsFinished());
}

TEST(Crucible, SkinsReplaceTheFrontAndDragPicturesAndTheEmitter) {
    CruciblePlayHost host;
    MiniGameHarness harness;
    ASSERT_NE(harness.make(0, CrucibleFixture("<activation_emitter>fx_plain</activation_emitter>"
                                              "<activation_emitter_1>fx_one</activation_emitter_1>")),
              nullptr);
    host.Install();
    CrucibleCleanup cleanup;
    auto* particles = static_cast<RecordingParticles*>(GetMediaServices().particles);
    particles->known.insert({"fx_plain", "fx_one"});
    CrucibleMake(harness);
    CTiegel* tiegel = CTiegel::Instance();
    ASSERT_NE(tiegel, nullptr);
    const auto sprite = [](const char* name) { return GetWorldObjectRegistry().GetLocationSprite(name); };
    // The pictures drawn in place: which front, and the back at its place.
    const auto front = [&] {
        harness.frame();
        EXPECT_TRUE(CrucibleDrew(harness, "spt_t_back")) << "the back never changes";
        return std::string(CrucibleDrew(harness, "spt_t_front_1") ? "spt_t_front_1"
                           : CrucibleDrew(harness, "spt_t_front") ? "spt_t_front" : "");
    };
    EXPECT_EQ(front(), "spt_t_front");
    const auto emitterName = [&] { return particles->asked.empty() ? std::string() : particles->asked.back(); };
    EXPECT_EQ(emitterName(), "fx_plain");

    // Through the hook that the control centre's "GBM_SET_TIEGEL_SKIN" calls.
    GetPlayHost().SetCrucibleSkin(1);
    EXPECT_EQ(front(), "spt_t_front_1");
    EXPECT_EQ(tiegel->GetDragSprite(), sprite("spt_t_drag_1"));
    EXPECT_EQ(emitterName(), "fx_one");
    // Skin 2 has no elements of its own and no emitter: the pictures of skin 1 stay, no emitter.
    tiegel->SetSkin(2);
    EXPECT_EQ(front(), "spt_t_front_1");
    EXPECT_EQ(tiegel->GetDragSprite(), sprite("spt_t_drag_1"));
    EXPECT_EQ(tiegel->GetEmitter(), -1);
    tiegel->SetSkin(0);
    EXPECT_EQ(front(), "spt_t_front");
    EXPECT_EQ(tiegel->GetDragSprite(), sprite("spt_t_drag"));
    EXPECT_EQ(emitterName(), "fx_plain");
    EXPECT_NE(tiegel->GetEmitter(), -1);
}

}  // namespace
