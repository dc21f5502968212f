// The world object's frame update (emitter cycles with their sounds, the mouse-following state, a
// chain of "Scaling" states) and the sprite object's crossfade, sprite-state swap and visibility
// fades, over recording media fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Action.h"
#include "core/CoreEngine.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine_Impl.h"
#include "flow/FlowGlobals.h"
#include "flow/GameCursor.h"
#include "flow/GameScreenLookups.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "engine/gfx/Sprite.h"
#include "tests/support/FakeGuiHost.h"
#include "tests/support/FakeMedia.h"
#include "tests/world/registry_test_support.h"
#include "world/SpriteWorldObject.h"

namespace {

struct FrameTestMouse : IActionServices {
    FrameTestMouse() { SetActionServices(this); }
    ~FrameTestMouse() override { SetActionServices(nullptr); }
    bool HasGameControlCenter() override { return false; }
    void SwitchParallelGame(bool) override {}
    void StartGameByNumber(int) override {}
    void RequestMovieStop(const std::string&) override {}
    void GetGameMousePos(float* x, float* y) override {
        *x = mouse.x;
        *y = mouse.y;
    }
    engVector mouse{300, 200};
};

TStateHidingObjDesc FrameState(const std::string& mode = "Click") {
    TStateHidingObjDesc st;
    st.mode = mode;
    return st;
}

// A state emitter cycling with fixed limits and both sounds.
TStateHidingObjDesc EmitterState(float wait, float fire) {
    TStateHidingObjDesc st = FrameState();
    st.particle = "spark";
    st.particle_wait_min_limit = st.particle_wait_max_limit = wait;
    st.particle_fire_min_limit = st.particle_fire_max_limit = fire;
    st.particle_fx_sound = "hum";
    st.particle_fx_sound_end = "hum_end";
    return st;
}

struct WorldObjectFrameTest : RegistryFixture {
    FakeSoundService sound;
    FakeParticles particles;
    FakeMovieService movies;
    FrameTestMouse mouse;
    std::vector<std::unique_ptr<THidingObjectDesc>> descriptions;
    Sprite first{nullptr, 0, 0, 8, 8}, second{nullptr, 0, 0, 8, 8}, third{nullptr, 0, 0, 8, 8};

    void SetUp() override {
        RegistryFixture::SetUp();
        particles.known = {"spark", "dust"};
    }

    template <class T = CWorldObject>
    intrusive_ptr<T> MakeObject(std::vector<TStateHidingObjDesc> states) {
        descriptions.push_back(std::make_unique<THidingObjectDesc>());
        THidingObjectDesc* desc = descriptions.back().get();
        desc->name = desc->type = "thing";
        desc->states = std::move(states);
        intrusive_ptr<T> object(new T(nullptr));
        object->InitFromDescription(desc);
        return object;
    }
    int StateEmitter(CWorldObject& o) { return o.GetCurrentStateRuntime()->emitter; }
};

TEST_F(WorldObjectFrameTest, EmitterWithoutWaitKeepsWorkingAndItsLoopSoundEndsAfterTheFirstFirePhase) {
    auto o = MakeObject({EmitterState(0, 0.5f)});
    std::vector<std::string> heard;  // per frame: loop playing, end sound count
    for (int frame = 0; frame < 8; ++frame) {
        o->Update(0.125f);
        const int e = StateEmitter(*o);
        ASSERT_NE(e, -1);
        EXPECT_TRUE(particles.IsWorking(e)) << "frame " << frame;
        heard.push_back(std::to_string(sound.Playing("hum")) + "/" +
                        std::to_string(std::count_if(sound.channels.begin(), sound.channels.end(),
                                                     [](auto& c) { return c->name == "hum_end"; })));
    }
    // Fire time seen by the sound step: 0.5, 0.375, 0.25, 0.125 (end sound), 0 (loop stops).
    EXPECT_EQ(heard, (std::vector<std::string>{"1/0", "1/0", "1/0", "1/1", "0/1", "0/1", "0/1", "0/1"}));
    EXPECT_EQ(particles.starts[StateEmitter(*o)], 1);
}

TEST_F(WorldObjectFrameTest, EmitterWithWaitIsInterruptedAndRestartsAfterTheWait) {
    auto o = MakeObject({EmitterState(0.25f, 0.25f)});
    std::vector<bool> working;
    for (int frame = 0; frame < 8; ++frame) {
        o->Update(0.125f);
        working.push_back(particles.IsWorking(StateEmitter(*o)));
    }
    // The first wait of 0.25 s runs out after two frames; the fire time of 0.25 s ends with the
    // following frame (interrupted); a new wait of 0.25 s counts from that frame on.
    EXPECT_EQ(working, (std::vector<bool>{false, false, true, false, false, false, true, false}));
}

// Entering a state starts its emitter at once only when its first wait is 0; a wait leaves the start
// to the frame update.
TEST_F(WorldObjectFrameTest, EnteringAStateStartsItsEmitterOnlyWithoutAWait) {
    auto waiting = MakeObject({FrameState(), EmitterState(0.25f, 1)});
    waiting->SetState(1, true);
    waiting->ApplyState();
    EXPECT_EQ(particles.starts.size(), 0u);
    auto at_once = MakeObject({FrameState(), EmitterState(0, 1)});
    at_once->SetState(1, true);
    at_once->ApplyState();
    ASSERT_NE(StateEmitter(*at_once), -1);
    EXPECT_TRUE(particles.IsWorking(StateEmitter(*at_once)));
}

// The mouse particle follows the location's choice of object under the cursor: made while chosen
// and kept at "particle_om_pos" from the object in the object's own terms (or at the mouse, given
// off the object, with "particle_go"), stopped and dropped after.
TEST_F(WorldObjectFrameTest, MouseParticleLivesWhileTheObjectIsUnderTheCursor) {
    TStateHidingObjDesc st = FrameState();
    st.particle_on_mouse = "dust";
    st.particle_om_pos = {5, 6};
    auto o = MakeObject<CSpriteWorldObject>({st, FrameState()});
    o->SetPosition(100, 50);
    o->Update(0.1f);
    EXPECT_EQ(o->mouseEmitter, -1) << "not chosen yet";

    CSpriteWorldObject::HoveredObject() = o.get();
    o->Update(0.1f);
    ASSERT_NE(o->mouseEmitter, -1);
    const int emitter = o->mouseEmitter;
    EXPECT_TRUE(particles.IsWorking(emitter));
    EXPECT_FLOAT_EQ(particles.positions[emitter].x, 5);
    EXPECT_FLOAT_EQ(particles.positions[emitter].y, 6);
    descriptions.back()->states[0].particle_go = true;
    o->Update(0.1f);
    EXPECT_FLOAT_EQ(particles.positions[emitter].x, 205) << "at the mouse (300, 200) from the object";
    EXPECT_FLOAT_EQ(particles.positions[emitter].y, 156);
    EXPECT_EQ(o->mouseEmitter, emitter) << "one emitter for the whole stay";

    CSpriteWorldObject::HoveredObject() = nullptr;
    o->Update(0.1f);
    EXPECT_EQ(o->mouseEmitter, -1) << "stopped, and gone once its particles are";
    EXPECT_EQ(particles.working.count(emitter), 0u);

    CSpriteWorldObject::HoveredObject() = o.get();
    o->Update(0.1f);
    ASSERT_NE(o->mouseEmitter, -1);
    o->IterateState(1, true);
    o->Update(0.1f);
    EXPECT_EQ(o->mouseEmitter, -1) << "a state without the particle keeps none";
    CSpriteWorldObject::HoveredObject() = nullptr;
}

// Linked to the inventory panel, the mouse particle is placed off the object by the panel's
// second position offset (how far the panel stands from its second position); with "particle_go"
// it follows the mouse alone.
TEST_F(WorldObjectFrameTest, AMouseParticleLinkedToTheInventoryPanelKeepsWithThePanel) {
    CBaseGui panel;
    panel.name = "inventory";
    panel.basePosition = {0, 0};
    panel.secondOffset = {0, -40};
    panel.position = {10, 0};  // 10 right of and 40 below its second position
    GetGuiManager().GetLayer(2)->controls.push_back(&panel);
    SetInventoryDialogMode(true);
    TStateHidingObjDesc st = FrameState();
    st.particle_on_mouse = "dust";
    st.particle_om_pos = {5, 6};
    struct Case {
        bool linked, go;
        engVector at;
    };
    for (const Case& c : {Case{false, false, {5, 6}}, Case{true, false, {15, 46}}, Case{true, true, {205, 156}}}) {
        st.particle_link_inventory_panel = c.linked;
        st.particle_go = c.go;
        auto o = MakeObject<CSpriteWorldObject>({st});
        o->SetPosition(100, 50);
        CSpriteWorldObject::HoveredObject() = o.get();
        o->Update(0.1f);
        ASSERT_NE(o->mouseEmitter, -1);
        EXPECT_FLOAT_EQ(particles.positions[o->mouseEmitter].x, c.at.x) << c.linked << c.go;
        EXPECT_FLOAT_EQ(particles.positions[o->mouseEmitter].y, c.at.y) << c.linked << c.go;
        CSpriteWorldObject::HoveredObject() = nullptr;
    }
    SetInventoryDialogMode(false);
    auto& controls = GetGuiManager().GetLayer(2)->controls;
    controls.erase(std::remove(controls.begin(), controls.end(), &panel), controls.end());
}

TEST_F(WorldObjectFrameTest, InactiveObjectBurstsAndItsParticleArrayStaysOff) {
    TStateHidingObjDesc st = EmitterState(0, 10);
    st.particles_array.resize(1);
    st.particles_array[0].particle = "dust";
    auto o = MakeObject({st});
    o->active = false;
    int& arrayEmitter = o->GetCurrentStateRuntime()->particles[0].emitter;
    arrayEmitter = particles.CreateEmitter("dust");
    std::vector<bool> working;
    for (int frame = 0; frame < 6; ++frame) {
        o->Update(0.1f);
        working.push_back(particles.IsWorking(StateEmitter(*o)));
    }
    EXPECT_EQ(working, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(particles.starts[arrayEmitter], 0);
}

TEST_F(WorldObjectFrameTest, AutoMouseFollowsTheMouseLessTheDragDelta) {
    TStateHidingObjDesc st = FrameState();
    st.auto_mouse = true;
    auto o = MakeObject({st});
    descriptions.back()->drag_delta = {10, 20};
    for (engVector at : {engVector{300, 200}, engVector{5, 7}}) {
        mouse.mouse = at;
        o->Update(0.016f);
        EXPECT_EQ(*o->GetPosition(), (engVector{at.x - 10, at.y - 20}));
    }
}

// A "Scaling" state is processed by the main game, hands the object on and updates it again for
// the new state: a chain of them runs through in one frame. Past the last state (shown again) and
// around a loop of "jump_to_state" the chain stops, one step a frame resp. one pass through the list.
TEST_F(WorldObjectFrameTest, ScalingChainRunsThroughInOneFrameProcessedByTheMainGame) {
    RegistryTestGame mainGame, miniGame;
    g_pMainGame = &mainGame;
    g_pAdditionalGame = &miniGame;
    auto chain = MakeObject({FrameState("Scaling"), FrameState("Scaling"), FrameState("Scaling"), FrameState()});
    chain->Update(0.016f);
    EXPECT_EQ(chain->stateIndex, 3);
    EXPECT_EQ(mainGame.actions, (std::vector<CWorldObject*>(3, chain.get())));
    EXPECT_TRUE(miniGame.actions.empty()) << "the running mini-game does not process a Scaling state";
    chain->Update(0.016f);
    EXPECT_EQ(chain->stateIndex, 3) << "the state after the chain stays";
    g_pAdditionalGame = nullptr;
    g_pMainGame = nullptr;

    auto last = MakeObject({FrameState("Scaling")});
    for (int frame = 0; frame < 3; ++frame) last->Update(0.016f);
    EXPECT_EQ(last->stateIndex, 3) << "a last Scaling state hands on once a frame";
    EXPECT_EQ(last->scalingDepth, 0);

    TStateHidingObjDesc back = FrameState("Scaling");
    back.jump_to_state = 0;
    auto loop = MakeObject({FrameState("Scaling"), back});
    loop->Update(0.016f);
    EXPECT_EQ(loop->stateIndex, 1) << "0 -> 1 -> 0 -> 1, then the next frame";
}

// A child node that counts its frame updates.
struct CountedChild : BaseObject {
    void Update(float) override { ++updates; }
    int updates = 0;
};

// The frame update lets an object with nothing to do go at one test. Each case sets one input of
// that test on an otherwise quiet object: the step it guards still runs.
TEST_F(WorldObjectFrameTest, EachInputOfAQuietObjectStillRunsItsStep) {
    movies.known = {"clip"};
    particles.known.insert("trail");
    struct Case {
        const char* name;
        std::function<void(TStateHidingObjDesc&)> state;  // before the object is made
        std::function<void(CWorldObject&)> set;
        std::function<bool(CWorldObject&)> ran;
    };
    auto player = [this] { return movies.CreateMovie("clip"); };
    auto updates = [](IMoviePlayer* p) { return p ? static_cast<FakeMoviePlayer*>(p)->updates : 0; };
    auto none = [](TStateHidingObjDesc&) {};
    auto nothing = [](CWorldObject&) {};
    auto rt = [](CWorldObject& o) { return o.GetCurrentStateRuntime(); };
    CountedChild* child = nullptr;
    const Case cases[] = {
        {"mouse-following state", [](TStateHidingObjDesc& st) { st.auto_mouse = true; }, nothing,
         [](CWorldObject& o) { return *o.GetPosition() == engVector{300, 200}; }},
        {"child", none, [&](CWorldObject& o) { o.AddChild(child = new CountedChild); },
         [&](CWorldObject&) { return child->updates == 1; }},
        {"click-animation fade", none,
         [](CWorldObject& o) {
             o.clickAnimAlpha = 100.0f;
             o.clickAnimFadeMode = 0;
         },
         [](CWorldObject& o) { return o.clickAnimAlpha > 100.0f; }},
        {"object movie", none, [&](CWorldObject& o) { o.movie = player(); },
         [&](CWorldObject& o) { return updates(o.movie) == 1; }},
        {"state movie", none, [&](CWorldObject& o) { rt(o)->movie = player(); },
         [&](CWorldObject& o) { return updates(rt(o)->movie) == 1; }},
        {"mode movie", none, [&](CWorldObject& o) { rt(o)->modeParamMovie = player(); },
         [&](CWorldObject& o) { return updates(rt(o)->modeParamMovie) == 1; }},
        {"click animation", none, [&](CWorldObject& o) { rt(o)->clickAnim = player(); },
         [&](CWorldObject& o) { return updates(rt(o)->clickAnim) == 1; }},
        {"cross animation", none, [&](CWorldObject& o) { rt(o)->crossAnim = player(); },
         [&](CWorldObject& o) { return updates(rt(o)->crossAnim) == 1; }},
        {"specific dialog movie", none,
         [&](CWorldObject& o) { o.specificDialogMovies.push_back({&o.GetCurrentState()->specific_dlg, player()}); },
         [&](CWorldObject& o) { return updates(o.specificDialogMovies.front().player) == 1; }},
        {"state particle", [](TStateHidingObjDesc& st) { st.particle = "spark"; }, nothing,
         [&](CWorldObject& o) { return rt(o)->emitter != -1; }},
        {"state emitter", none, [&](CWorldObject& o) { rt(o)->emitter = particles.CreateEmitter("spark"); },
         [&](CWorldObject& o) { return particles.starts[rt(o)->emitter] == 1; }},
        {"second-state particle", [](TStateHidingObjDesc& st) { st.particle_second_state = "dust"; }, nothing,
         [&](CWorldObject& o) { return rt(o)->secondEmitter != -1; }},
        {"particle array",
         [](TStateHidingObjDesc& st) {
             st.particles_array.resize(1);
             st.particles_array[0].particle = "dust";
         },
         [&](CWorldObject& o) { rt(o)->particles[0].emitter = particles.CreateEmitter("dust"); },
         [&](CWorldObject& o) { return particles.starts[rt(o)->particles[0].emitter] == 1; }},
        {"dying emitter", none, [&](CWorldObject& o) { o.dyingEmitters.push_back({particles.CreateEmitter("trail")}); },
         [](CWorldObject& o) { return o.dyingEmitters.empty(); }},
        {"translate emitter", none, [&](CWorldObject& o) { o.translateEmitter = particles.CreateEmitter("trail"); },
         [](CWorldObject& o) { return o.translateEmitter == -1; }},
        {"Scaling state", [](TStateHidingObjDesc& st) { st.mode = "Scaling"; }, nothing,
         [](CWorldObject& o) { return o.stateIndex == 1; }},
        {"move", none,
         [](CWorldObject& o) {
             o.moving = true;
             o.moveTarget = {100, 0};
         },
         [](CWorldObject& o) { return o.GetPosition()->x > 0.0f; }},
    };
    auto quiet = MakeObject({FrameState(), FrameState()});
    EXPECT_TRUE(quiet->IsQuietFrame(quiet->LookUpState()));
    for (const Case& c : cases) {
        TStateHidingObjDesc st = FrameState();
        c.state(st);
        auto o = MakeObject({st, FrameState()});
        c.set(*o);
        EXPECT_FALSE(o->IsQuietFrame(o->LookUpState())) << c.name;
        o->Update(0.1f);
        EXPECT_TRUE(c.ran(*o)) << c.name;
    }
}

// ---- the sprite object ----

TEST_F(WorldObjectFrameTest, CrossfadeEndsAtOnceForSpeedsOfZeroOrLess) {
    struct Case {
        int speedIterate;
        float offsetSpeed;
        bool pendingAfterOneFrame;
    };
    for (const Case& c : {Case{300, 300, true}, Case{0, 300, false}, Case{-5, 0, false}, Case{300, -1, true}}) {
        TStateHidingObjDesc a = FrameState(), b = FrameState();
        a.speed_iterate = c.speedIterate;
        a.swap_sprite_pos_offset_speed = c.offsetSpeed;
        b.speed_iterate = c.speedIterate;
        b.swap_sprite_pos_offset_speed = c.offsetSpeed;
        auto o = MakeObject<CSpriteWorldObject>({a, b});
        o->GetDescRuntime()->states[0].sprite = &first;
        o->GetDescRuntime()->states[1].sprite = &second;
        o->IterateState(1, false);
        ASSERT_TRUE(o->HasPendingSwap());
        EXPECT_EQ(o->swapFrom, &first);
        EXPECT_EQ(o->swapTo, &second);
        o->Update(0.1f);
        EXPECT_EQ(o->HasPendingSwap(), c.pendingAfterOneFrame) << c.speedIterate << " " << c.offsetSpeed;
        for (int frame = 0; frame < 20; ++frame) o->Update(0.1f);
        EXPECT_FALSE(o->HasPendingSwap());
    }
}

TEST_F(WorldObjectFrameTest, StateSwapDuringACrossfadeDoesNothing) {
    TStateHidingObjDesc st = FrameState("SwapSpriteStates");
    st.sound_swap_states = "click";
    st.second_sound_swap_states = "clack";
    auto o = MakeObject<CSpriteWorldObject>({st});
    o->GetDescRuntime()->states[0].sprite = &first;
    o->GetDescRuntime()->states[0].secondSprite = &second;
    o->OnStateSwap(true);
    EXPECT_FALSE(o->m_bGeneralState);
    EXPECT_EQ(o->swapFrom, &first);
    EXPECT_EQ(o->swapTo, &second);
    o->OnStateSwap(true);
    EXPECT_FALSE(o->m_bGeneralState);
    ASSERT_EQ(sound.channels.size(), 1u);
    EXPECT_EQ(sound.channels[0]->name, "click");
    for (int frame = 0; frame < 10; ++frame) o->Update(0.1f);
    EXPECT_FALSE(o->HasPendingSwap());
    o->OnStateSwap(true);
    EXPECT_TRUE(o->m_bGeneralState);
    EXPECT_EQ(sound.channels.back()->name, "clack");
}

TEST_F(WorldObjectFrameTest, SwapFastIterateEndsOnTheFirstFrameAfterTheDelay) {
    TStateHidingObjDesc st = FrameState("SwapSpriteStates");
    st.swap_fast_iterate = true;
    auto o = MakeObject<CSpriteWorldObject>({st});
    o->GetDescRuntime()->states[0].sprite = &first;
    o->GetDescRuntime()->states[0].secondSprite = &second;
    o->swapDelay = 0.15f;
    o->OnStateSwap(false);
    o->Update(0.1f);
    EXPECT_TRUE(o->HasPendingSwap()) << "still waiting for the delay";
    o->Update(0.1f);
    EXPECT_FALSE(o->HasPendingSwap());
}

TEST_F(WorldObjectFrameTest, VisibilityFadesEndInvisibleAtZeroAndVisibleAtFull) {
    auto o = MakeObject<CSpriteWorldObject>({FrameState()});
    o->visibilityFade = 1;
    for (int frame = 0; frame < 20; ++frame) o->Update(0.1f);
    EXPECT_FALSE(o->IsVisible());
    EXPECT_EQ(o->GetAlpha(), 0);
    EXPECT_EQ(o->visibilityFade, 0);
    o->visibilityFade = 2;
    for (int frame = 0; frame < 20; ++frame) o->Update(0.1f);
    EXPECT_TRUE(o->IsVisible());
    EXPECT_EQ(o->GetAlpha(), 255);
}

// An object with no crossfade, movie or fade left still slides to its second look's offset when
// that offset is not reached yet (it moved, or the object was put back), and then stays there.
TEST_F(WorldObjectFrameTest, QuietObjectInItsSecondLookStillSlidesToTheOffset) {
    TStateHidingObjDesc st = FrameState("SwapSpriteStates");
    st.swap_sprite_pos_offset = {30, -12};
    st.swap_sprite_pos_offset_speed = 0.1f;  // 33.3 units a second
    auto o = MakeObject<CSpriteWorldObject>({st});
    o->m_bGeneralState = false;
    o->swapAlpha = 0.0f;
    ASSERT_FALSE(o->HasPendingSwap());
    o->Update(0.1f);
    EXPECT_GT(o->swapOffset.x, 0.0f) << "the slide starts although nothing else is pending";
    EXPECT_LT(o->swapOffset.x, 30.0f);
    for (int frame = 0; frame < 20; ++frame) o->Update(0.1f);
    EXPECT_EQ(o->swapOffset.x, 30.0f);
    EXPECT_EQ(o->swapOffset.y, -12.0f);
    o->m_bGeneralState = true;
    o->Update(0.1f);
    EXPECT_LT(o->swapOffset.x, 30.0f) << "back in the first look it slides home";
}

// The swap slide goes straight toward the second look's offset at its speed times 333 units a
// second, and back the same way: both axes arrive together.
TEST_F(WorldObjectFrameTest, SwapSlideGoesStraightAtItsSpeedTimes333) {
    TStateHidingObjDesc st = FrameState("SwapSpriteStates");
    st.swap_sprite_pos_offset = {300, 400};    // 500 units away
    st.swap_sprite_pos_offset_speed = 1.5f;    // 499.5 units a second
    st.swap_fast_iterate = true;
    auto o = MakeObject<CSpriteWorldObject>({st});
    o->GetDescRuntime()->states[0].sprite = &first;
    o->GetDescRuntime()->states[0].secondSprite = &second;
    o->OnStateSwap(false);
    ASSERT_FALSE(o->m_bGeneralState);
    for (int frame = 0; frame < 5; ++frame) o->Update(0.1f);
    EXPECT_NEAR(o->swapOffset.x, 149.85f, 0.05f) << "half a second: 249.75 units along the line";
    EXPECT_NEAR(o->swapOffset.y, 199.8f, 0.05f);
    EXPECT_TRUE(o->HasPendingSwap()) << "the crossfade waits for the slide";
    for (int frame = 0; frame < 6; ++frame) o->Update(0.1f);
    EXPECT_EQ(o->swapOffset.x, 300.0f);
    EXPECT_EQ(o->swapOffset.y, 400.0f);
    EXPECT_FALSE(o->HasPendingSwap());
    o->OnStateSwap(false);
    ASSERT_TRUE(o->m_bGeneralState);
    EXPECT_EQ(o->swapOffset.x, 300.0f) << "the way back starts at the offset";
    for (int frame = 0; frame < 2; ++frame) o->Update(0.1f);
    EXPECT_NEAR(o->swapOffset.x, 240.06f, 0.05f);
    EXPECT_NEAR(o->swapOffset.y, 320.08f, 0.05f);
}

// The state a frame works with is the current one clamped to the last, none before the first or
// without states, and its run-time side grows with a description that gained states.
TEST_F(WorldObjectFrameTest, FrameStateLookUpAgreesWithTheCurrentStateQueries) {
    auto o = MakeObject<CSpriteWorldObject>({FrameState(), FrameState(), FrameState()});
    THidingObjectDesc* desc = o->GetDescription();
    struct Case {
        int index;
        int expected;  // -1: none
    };
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{7, 2}, Case{-1, -1}}) {
        o->stateIndex = c.index;
        const CWorldObject::StateView view = o->LookUpState();
        EXPECT_EQ(view.st, o->GetCurrentState()) << c.index;
        EXPECT_EQ(view.rt, o->GetCurrentStateRuntime()) << c.index;
        EXPECT_EQ(view.st, c.expected < 0 ? nullptr : &desc->states[static_cast<size_t>(c.expected)]) << c.index;
    }
    desc->states.push_back(FrameState("Scaling"));
    o->stateIndex = 3;
    const CWorldObject::StateView grown = o->LookUpState();
    ASSERT_NE(grown.rt, nullptr);
    EXPECT_EQ(o->GetDescRuntime()->states.size(), 4u);
    EXPECT_EQ(grown.rt, &o->GetDescRuntime()->states[3]);
    EXPECT_EQ(grown.st, &desc->states[3]);
    // The answer follows every input it depends on, also when the index stays: the state list moved
    // to new storage of the same length, another description with its own companion, and a state
    // list shortened below the index.
    desc->states = std::vector<TStateHidingObjDesc>(desc->states);
    EXPECT_EQ(o->LookUpState().st, &desc->states[3]);
    EXPECT_EQ(o->LookUpState().rt, &o->GetDescRuntime()->states[3]);
    THidingObjectDesc other;
    other.states = {FrameState(), FrameState(), FrameState(), FrameState()};
    o->SetDescription(&other);
    EXPECT_EQ(o->LookUpState().st, &other.states[3]);
    EXPECT_EQ(o->LookUpState().rt, o->GetCurrentStateRuntime());
    other.states.resize(2);
    EXPECT_EQ(o->LookUpState().st, &other.states[1]);
    EXPECT_EQ(o->LookUpState().rt, &o->GetDescRuntime()->states[1]);
    o->SetDescription(desc);
    desc->states.clear();
    EXPECT_EQ(o->LookUpState().st, nullptr);
    EXPECT_EQ(o->LookUpState().rt, nullptr);
}

TEST_F(WorldObjectFrameTest, SwapGroupIteratesTogetherButNeverAlone) {
    RegistryTestGame game;
    GameEntry* entry = Register(&game);
    TStateHidingObjDesc swap = FrameState("SwapSpriteStates");
    swap.mode_param2 = "1";
    std::vector<intrusive_ptr<CSpriteWorldObject>> pair;
    for (int i = 0; i < 2; ++i) {
        descriptions.push_back(std::make_unique<THidingObjectDesc>());
        THidingObjectDesc* desc = descriptions.back().get();
        desc->name = "tile" + std::to_string(i);
        desc->type = "tile";
        desc->states = {swap, FrameState()};
        pair.emplace_back(new CSpriteWorldObject(&game));
        pair.back()->InitFromDescription(desc);
        pair.back()->GetDescRuntime()->states[0].sprite = &first;
        pair.back()->GetDescRuntime()->states[0].secondSprite = &second;
        entry->objects.push_back(WorldObjectRef(pair.back().get()));
    }
    pair[0]->OnStateSwap(false);
    for (int frame = 0; frame < 10; ++frame) pair[0]->Update(0.1f);
    EXPECT_EQ(pair[0]->stateIndex, 0) << "one tile showing its second look stays";
    pair[1]->OnStateSwap(false);
    for (int frame = 0; frame < 10; ++frame) pair[1]->Update(0.1f);
    EXPECT_EQ(pair[0]->stateIndex, 1);
    EXPECT_EQ(pair[1]->stateIndex, 1);
}

}  // namespace

namespace {

// A found effect that counts its advances.
struct CountingFoundEffect : CScaleFadeEffect {
    void Update(float) override { ++updates; }
    bool IsFinished() override { return false; }
    int updates = 0;
};

TEST_F(WorldObjectFrameTest, FoundEffectAdvancesTwicePerFrameAndTheScaleEffectEndsItsMode) {
    auto o = MakeObject<CSpriteWorldObject>({FrameState()});
    auto* effect = new CountingFoundEffect;
    o->ownedEffect = effect;
    o->effectMode = 1;
    o->Update(0.1f);
    EXPECT_EQ(effect->updates, 2);
    o->effectMode = 0;
    o->Update(0.1f);
    EXPECT_EQ(effect->updates, 3) << "outside the found mode only the extra advance runs";
    o->StartScaleEffect();
    EXPECT_EQ(o->effectMode, 2);
    o->Update(0.1f);
    EXPECT_EQ(o->effectMode, 0);
}

}  // namespace

#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

namespace {

// A movie player that counts its advances and the starts of its next timed layer. Its layers
// run (kind 1) whether or not its current part may be skipped.
struct FrameTestMovie : IMoviePlayer {
    void Reset(bool) override {}
    void Update(float) override { ++updates; }
    void RenderWithContext(const CRenderContext*) override {}
    bool IsFinished() override { return false; }
    void SetInUse(bool) override {}
    int CurrentLayerKind() override { return 1; }
    bool CanSkipCurrentPart() override { return skippable; }
    void StartNextTimedLayer() override { ++skips; }
    int updates = 0, skips = 0;
    bool skippable = true;
};

TEST_F(WorldObjectFrameTest, MenuDialogOnTopHoldsTheObjectMovie) {
    auto o = MakeObject({FrameState()});
    FrameTestMovie player;
    o->movie = &player;
    CBaseGui menuDialog;
    CBaseGui* menu = &menuDialog;
    menu->name = "menu_dialog";
    GetGuiManager().AddModalDialog(menu);
    o->Update(0.1f);
    EXPECT_EQ(player.updates, 0);
    GetGuiManager().RemoveModalDialog(menu);
    o->Update(0.1f);
    EXPECT_EQ(player.updates, 1);
    EXPECT_EQ(player.skips, 0) << "no button held, no skip";
    o->movie = nullptr;
}

// While the left button is held, a click beside the shown continue button moves the object's movie
// on, but only when the movie says its current part may be skipped.
TEST_F(WorldObjectFrameTest, AHeldButtonSkipsOnlyAPartTheMovieSaysMayBeSkipped) {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    SetCoreEngine(engine);
    engine->Input_SetKeyState(KEY_LBUTTON, 1);
    CBaseGui button;
    button.SetPosition(500, 500);
    button.bounds = {0, 0, 40, 20};
    struct Case {
        const char* what;
        bool skippable, shown;
        engVector mouse;
        int skips;
    } cases[] = {
        {"a part that may be skipped, the click beside the button", true, true, {300, 200}, 1},
        {"the part may not be skipped", false, true, {300, 200}, 0},
        {"the click on the continue button itself", true, true, {510, 510}, 0},
        {"the continue button hidden", true, false, {300, 200}, 0},
    };
    for (const Case& c : cases) {
        auto o = MakeObject({FrameState()});
        FrameTestMovie player;
        player.skippable = c.skippable;
        button.SetVisible(c.shown);
        o->movie = &player;
        o->continueButton = &button;
        mouse.mouse = c.mouse;
        o->Update(0.1f);
        EXPECT_EQ(player.skips, c.skips) << c.what;
        EXPECT_EQ(player.updates, 1) << c.what;
        o->movie = nullptr;
        o->continueButton = nullptr;
    }
    SetCoreEngine(nullptr);
    engine->Release();
}

// An object following the mouse over the additional game's window takes the game cursor's place:
// the cursor is cleared while the mouse is inside the game's clip rectangle (left and top edges
// inside, right and bottom ones outside), and only then.
TEST_F(WorldObjectFrameTest, AMouseFollowingObjectClearsTheCursorInsideTheAdditionalGamesClip) {
    TGame record;
    record.clip_params = {100, 50, 200, 100};  // x, y, width, height
    RegistryTestGame additional;
    additional.SetDescription(&record);
    struct Case {
        const char* what;
        engVector mouse;
        bool autoMouse, withGame, cleared;
    } cases[] = {
        {"the top-left corner", {100, 50}, true, true, true},
        {"just inside the far corner", {299.5f, 149.5f}, true, true, true},
        {"on the right edge", {300, 100}, true, true, false},
        {"on the bottom edge", {200, 150}, true, true, false},
        {"left of the rectangle", {99.5f, 100}, true, true, false},
        {"without an additional game", {150, 100}, true, false, false},
        {"a state that does not follow the mouse", {150, 100}, false, true, false},
    };
    for (const Case& c : cases) {
        TStateHidingObjDesc st = FrameState();
        st.auto_mouse = c.autoMouse;
        auto o = MakeObject({st});
        g_pAdditionalGame = c.withGame ? &additional : nullptr;
        g_GameCursor.SetGameCursor(3);
        mouse.mouse = c.mouse;
        o->Update(0.016f);
        EXPECT_EQ(g_GameCursor.CurrentKind(), c.cleared ? -1 : 3) << c.what;
    }
    g_pAdditionalGame = nullptr;
    g_GameCursor.SetGameCursor(0);
}

// The developer key that ends object movies ends the movie an object holds, in the frame it is
// held, and nothing while it is not.
TEST_F(WorldObjectFrameTest, TheDeveloperSwitchEndsTheObjectsMovie) {
    FakeGuiHost gui;
    auto o = MakeObject({FrameState()});
    FrameTestMovie player;
    o->movie = &player;
    o->Update(0.1f);
    EXPECT_EQ(o->movie, &player) << "the switch is off";
    gui.endObjectMovies = true;
    o->Update(0.1f);
    EXPECT_EQ(o->movie, nullptr) << "ended and handed back to the movie manager";
}

}  // namespace
