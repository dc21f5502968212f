// The world object's state machine: entering and applying states, current-state queries, the
// messages it obeys, its loop sounds, moving on with the exit actions and follow-ups, the state
// tweens and the location logic's state actions, over recording media fakes and the real registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "world/SpriteEffect.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "gui/GuiHost.h"
#include "tests/support/NullGuiHost.h"
#include "gui/GuiMessages.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/Vocabulary.h"
#include "tests/support/FakeMedia.h"
#include "tests/world/registry_test_support.h"
#include "world/LocationGame.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "core/TutorialEvents.h"

namespace {

// Records, in one list, what the object asks of the subsystems above play and of the GUI host.
struct WorldObjectRecordingHosts : NullPlayHost, NullGuiHost {
    // Installs itself as both hosts for its whole lifetime, so only one instance can be in use at
    // a time. The log is borrowed and must outlive the object.
    explicit WorldObjectRecordingHosts(std::vector<std::string>& log) : log(log) {
        SetPlayHost(this);
        SetGuiHost(this);
    }
    // Clears both global pointers, since code that runs after the fixture would otherwise call
    // into a destroyed object.
    ~WorldObjectRecordingHosts() override {
        SetPlayHost(nullptr);
        SetGuiHost(nullptr);
    }
    void CountAchievementResource(const std::string& text) override { log.push_back("count " + text); }
    void OpenExtraContent(const std::string& name, int count) override {
        log.push_back("extra " + name + ":" + std::to_string(count));
    }
    void AnnounceResource(const std::string& name, int count) override {
        log.push_back("announce " + name + ":" + std::to_string(count));
    }
    // The single listed name is what makes the "medal" resource count as a collectible in the
    // look-ahead test.
    bool CollectionListsName(const std::string& name) override { return name == "medal"; }
    void OpenHintDialogByName(const std::string& text) override { log.push_back("dialog " + text); }
    std::vector<IGuiMessageWorldObject*> FindWorldObjectsByName(const std::string& name) override { return {}; }
    void ProcessControlCentreMessage(const Msg& message) override {
        log.push_back("message " + std::to_string(message.code));
    }
    // Answers with the toolbar only when a test has set one. Other names, and a toolbar left null,
    // get the answer of the null host.
    CBaseGui* FindGuiObject(const std::string& name) override {
        if (name == "toolbar_panel" && toolbar) return toolbar;
        return NullGuiHost::FindGuiObject(name);
    }
    void AttachToolbarPanel(CBaseGui* panel, bool atOnce) override {
        // A panel other than the test's toolbar is logged as a question mark, so it cannot be
        // mistaken for a correct close in the counts.
        log.push_back(panel != toolbar ? "?" : atOnce ? "toolbar closes at once" : "toolbar slides closed");
    }
    // Gives the wrong-object movie test one name the inventory holds, so it can be told from a
    // name found nowhere.
    bool InventoryPanelHolds(const std::string& name) override { return name == "coin"; }
    // std::to_string prints six decimals, so 2.5 is logged as "apply wait 2.500000", and
    // expectations must spell it that way.
    void SetInventoryApplyWait(float seconds) override { log.push_back("apply wait " + std::to_string(seconds)); }

    std::vector<std::string>& log;
    // Borrowed from the test that sets it.
    CBaseGui* toolbar = nullptr;
};

// Sounds that log their plays and stops into the shared list.
struct WorldObjectLoggingSound : FakeSoundService {
    explicit WorldObjectLoggingSound(std::vector<std::string>& log) : log(log) {}
    SoundChannelHandle Play(const std::string& name, bool loop, const char* label) override {
        // The prefix tells looped from one-shot plays, so a test can count "sound hum" without
        // counting the start of the loop.
        log.push_back(std::string(loop ? "loop " : "sound ") + name);
        return FakeSoundService::Play(name, loop, label);
    }
    void StopName(const std::string& name) override {
        log.push_back("kill " + name);
        FakeSoundService::StopName(name);
    }
    // Only logs and does not reach the base fake, so music opens no channel in these tests.
    void PlayBackMusic(const std::string& name) override { log.push_back("music " + name); }
    std::vector<std::string>& log;
};

struct WorldObjectLoggingParticles : FakeParticles {
    explicit WorldObjectLoggingParticles(std::vector<std::string>& log) : log(log) {}
    // Logs the request before passing it on, so a name the fake does not know still shows up in
    // the list.
    int CreateEmitter(const std::string& name) override {
        log.push_back("emitter " + name);
        return FakeParticles::CreateEmitter(name);
    }
    std::vector<std::string>& log;
};

struct WorldObjectLoggingMovies : FakeMovieService {
    explicit WorldObjectLoggingMovies(std::vector<std::string>& log) : log(log) {}
    // The number of "movie" lines counts creation requests, which is how tests prove that a
    // running movie is not started twice.
    IMoviePlayer* CreateMovie(const std::string& name) override {
        log.push_back("movie " + name);
        return FakeMovieService::CreateMovie(name);
    }
    std::vector<std::string>& log;
};

TStateHidingObjDesc MakeState(const std::string& mode = "Click") {
    TStateHidingObjDesc st;
    st.mode = mode;
    return st;
}

// Puts the recording sound, particle, movie and host fakes around one shared log, so the order of
// effects across different services can be compared. The log is declared before the fakes because
// they keep references to it: members are built in this order and destroyed in reverse.
struct WorldObjectTest : RegistryFixture {
    std::vector<std::string> log;
    WorldObjectLoggingSound sound{log};
    WorldObjectLoggingParticles particles{log};
    WorldObjectLoggingMovies movies{log};
    WorldObjectRecordingHosts hosts{log};
    std::vector<std::string> coreLog;

    void SetUp() override {
        RegistryFixture::SetUp();
        InitGuiMessageTable();
        SetCoreLogSink([this](const std::string& line) { coreLog.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture and its line list
        // go.
        SetCoreLogSink({});
        // Test bodies point this at games on their own stack, which have ended by now. It is
        // cleared before the base tear-down so that clean-up does not reach them.
        g_pMainGame = nullptr;
        RegistryFixture::TearDown();
    }

    // An object of its own description with the states, registered in a fresh entry.
    // Descriptions outlive the test body: the registry lets go of its objects only at tear-down.
    std::vector<std::unique_ptr<THidingObjectDesc>> descriptions;
    // Pairs an object with its description. The description pointer is borrowed from the fixture's
    // list, while the object is held by a reference: for an object made without an entry, dropping
    // it destroys the object.
    struct Made {
        THidingObjectDesc* desc = nullptr;
        intrusive_ptr<CWorldObject> object;
        CWorldObject* operator->() const { return object.get(); }
    };
    // Descriptions are allocated one by one, so their addresses stay valid when the list grows.
    // The states are moved in before InitFromDescription, which builds the run-time companions
    // from them. Without an entry the object has a null game and is not listed in the registry, so
    // lookups and triggers cannot be tested with it.
    Made MakeObject(const std::string& name, std::vector<TStateHidingObjDesc> states, GameEntry* entry = nullptr) {
        Made made;
        descriptions.push_back(std::make_unique<THidingObjectDesc>());
        made.desc = descriptions.back().get();
        made.desc->name = name;
        made.desc->type = name;
        made.desc->states = std::move(states);
        made.object = intrusive_ptr<CWorldObject>(new CWorldObject(entry ? entry->game : nullptr));
        made.object->InitFromDescription(made.desc);
        if (entry) entry->objects.push_back(WorldObjectRef(made.object.get()));
        return made;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};

// ---- current state and entering states ----

TEST_F(WorldObjectTest, QueriesClampTheIndexAndAnswerNothingWithoutStates) {
    Made none = MakeObject("empty", {});
    EXPECT_EQ(none->GetCurrentState(), nullptr);
    EXPECT_EQ(none->GetStateMode(), -1);
    EXPECT_EQ(none->GetModeParam(), "");
    std::string cursor = "keep";
    EXPECT_FALSE(none->GetCursorName(cursor));
    // Without states there is nothing to enter, yet the index is still stored as given.
    none->SetState(2, false);
    EXPECT_EQ(none->stateIndex, 2);

    std::vector<TStateHidingObjDesc> states(3, MakeState());
    states[2].mode_param = "third";
    states[2].mode = "Earthquake-like-but-unknown";
    // The first state has a position of its own, so applying it by mistake would move the object
    // from (1, 2) to (40, 50).
    states[0].position = {40, 50};
    Made three = MakeObject("three", states);
    three->SetPosition(1, 2);
    // Three states exist, so index 5 is kept as it is while queries clamp it to the last state,
    // index 2. A negative index is not clamped and gives no state.
    three->SetState(5, false);
    EXPECT_EQ(three->stateIndex, 5);
    EXPECT_EQ(three->GetCurrentState(), &three.desc->states[2]);
    EXPECT_EQ(three->GetModeParam(), "third");
    EXPECT_EQ(three->GetStateMode(), -1) << "a mode word outside the table";
    EXPECT_EQ(*three->GetPosition(), (engVector{1, 2})) << "no state effects for an index past the list";
    three->stateIndex = -1;
    EXPECT_EQ(three->GetCurrentState(), nullptr);
}

TEST_F(WorldObjectTest, PositionAngleAndLayerApplyOnlyWhenSet) {
    struct Case {
        engVector position;
        float angle;
        int layer;
        engVector expectPosition;
        float expectRotation;
        int expectLayer;
    };
    // Each row holds what the state sets, then what the object must show. A position is left out
    // only when both coordinates are 999999: the first row has one of them and is applied whole,
    // the second keeps (7, 8). An angle of 999999 and a layer of 0 leave the object's values
    // alone.
    const Case cases[] = {
        {{999999, 100}, 999999, 0, {999999, 100}, 0.5f, 3},
        {{999999, 999999}, 999999, 0, {7, 8}, 0.5f, 3},
        {{10, 20}, 1.25f, 40, {10, 20}, 1.25f, 40},
    };
    for (const Case& c : cases) {
        TStateHidingObjDesc st = MakeState();
        st.position = c.position;
        st.angle = c.angle;
        st.layer = c.layer;
        Made made = MakeObject("lamp", {MakeState(), st});
        made->SetPosition(7, 8);
        made->SetRotation(0.5f);
        made->layer = 3;
        // The layer and the drawing order start equal, because entering a state with a layer must
        // set both. The layer message tested further down changes only the first.
        made->SetZOrder(3);
        made->SetState(1, false);
        EXPECT_EQ(*made->GetPosition(), c.expectPosition);
        EXPECT_FLOAT_EQ(made->GetRotation(), c.expectRotation);
        EXPECT_EQ(made->layer, c.expectLayer);
        EXPECT_EQ(made->GetZOrder(), c.expectLayer);
        EXPECT_EQ(made->waitCountdown, CWorldObject::kUnset);
        EXPECT_EQ(made->previousStateIndex, 0);
    }
}

// Sixteen nested state changes are allowed; the seventeenth is refused with one log line and the
// object stays where the sixteenth left it.
TEST_F(WorldObjectTest, AChainOfSixteenNestedChangesEndsAndOneMoreStopsAtTheCap) {
    // Runs the chain once at the cap and once with one change more. At 16 the object ends on the
    // plain state, index 16. At 17 the last change is refused, so it also stops at index 16, which
    // is then still a shake state.
    for (const int changes : {CWorldObject::kMaxIterateDepth, CWorldObject::kMaxIterateDepth + 1}) {
        coreLog.clear();
        // Every shake state moves on to the next at once: `changes` nested changes to the plain end.
        std::vector<TStateHidingObjDesc> states(static_cast<size_t>(changes), MakeState("Earthquake"));
        states.push_back(MakeState());
        Made chain = MakeObject("chain" + std::to_string(changes), states);
        chain->SetState(0, false);
        const bool capped = changes > CWorldObject::kMaxIterateDepth;
        EXPECT_EQ(chain->stateIndex, capped ? CWorldObject::kMaxIterateDepth : changes) << changes;
        EXPECT_EQ(coreLog.size(), capped ? 1u : 0u) << changes;
        // The depth must return to 0 even after a refusal, or later state changes of the same
        // object would start with less room.
        EXPECT_EQ(chain->iterateDepth, 0);
    }
}

TEST_F(WorldObjectTest, EarthquakeMovesOnAtOnceAndAChainStopsAtTheCapWithOneLogLine) {
    Made quake = MakeObject("quake", {MakeState(), MakeState("Earthquake"), MakeState()});
    quake->SetState(1, false);
    EXPECT_EQ(quake->stateIndex, 2) << "the shake state moves on at once";

    TStateHidingObjDesc loop = MakeState("Earthquake");
    // The only state jumps back to itself and moves on at once, so nothing but the cap ends this
    // chain.
    loop.jump_to_state = 0;
    Made chain = MakeObject("chain", {loop});
    chain->SetState(0, false);
    EXPECT_EQ(chain->iterateDepth, 0);
    EXPECT_FALSE(chain->iterating);
    ASSERT_EQ(coreLog.size(), 1u);
    EXPECT_NE(coreLog[0].find("chain"), std::string::npos);
}

TEST_F(WorldObjectTest, ApplyStateDeclaresTheTriggerWithTheOverrideAndAppliesEnableAndScaling) {
    TStateHidingObjDesc st = MakeState("Scaling");
    // One number only: it becomes the first scaling factor and the second stays 1.0.
    st.mode_param = "1.5";
    st.set_enable = 0;
    st.event = "ITERATE_OBJECT";
    st.event_parameters = "lamp|1";
    st.layer = 12;
    GameEntry* entry = Register(nullptr);
    Made door = MakeObject("door", {st, MakeState()}, entry);
    door.desc->decorate = true;
    door->stateIndex = 0;
    // Conditions are declared when the state is applied, so the override has to be in place before
    // ApplyState. The trigger with 1 then finds no waiter, and the one with 7 moves the door.
    door->eventParamsOverride = "lamp|7";
    door->ApplyState();
    EXPECT_FALSE(door->active);
    EXPECT_FLOAT_EQ(door->scalingFactors[0], 1.5f);
    EXPECT_FLOAT_EQ(door->scalingFactors[1], 1.0f);
    EXPECT_EQ(door->layer, 12);
    EXPECT_TRUE(door.desc->states[0].no_hint && door.desc->states[1].no_hint);
    registry.FireTriggerInt(TriggerIterateObject, "lamp", 1);
    EXPECT_EQ(door->stateIndex, 0) << "the override replaced the state's conditions";
    registry.FireTriggerInt(TriggerIterateObject, "lamp", 7);
    EXPECT_EQ(door->stateIndex, 1);

    // A decoration marks its states from the current one on: past the list that is the last one
    // (the object went on from its last state), and without a current state none.
    const struct {
        int index;
        std::vector<bool> noHint;
    } cases[] = {{1, {false, true, true}}, {5, {false, false, true}}, {-1, {false, false, false}}};
    for (const auto& c : cases) {
        Made shelf = MakeObject("shelf", {MakeState(), MakeState(), MakeState()});
        shelf.desc->decorate = true;
        shelf->stateIndex = c.index;
        shelf->ApplyState();
        std::vector<bool> marked;
        for (const TStateHidingObjDesc& state : shelf.desc->states) marked.push_back(state.no_hint);
        EXPECT_EQ(marked, c.noHint) << "index " << c.index;
    }
}

// ---- messages ----

TEST_F(WorldObjectTest, MessagesSetFlagsLayerAndMoveWithTheGameProcessingFirstUnlessSilent) {
    RegistryTestGame game;
    g_pMainGame = &game;
    // Four states, indexes 0 to 3, give room to go back, to jump to the last one and to step past
    // it.
    Made made = MakeObject("box", std::vector<TStateHidingObjDesc>(4, MakeState("Wait")));
    made->SetZOrder(5);
    EXPECT_EQ(made->OnMessage(Msg::InitWithCode(14)), 1);
    EXPECT_FALSE(made->IsVisible());
    EXPECT_EQ(made->OnMessage(Msg::InitWithCode(16)), 1);
    EXPECT_FALSE(made->active);
    EXPECT_EQ(made->OnMessage(Msg::InitWithInts(34, 9, 0)), 1);
    EXPECT_EQ(made->layer, 9);
    EXPECT_EQ(made->GetZOrder(), 5) << "the drawing order is not touched";
    EXPECT_EQ(made->OnMessage(Msg::InitWithCode(36)), 0) << "a movie message without a name";

    // The first integer is the target state. A non-zero second one makes the change silent, which
    // moves the object but skips the game's action hook.
    EXPECT_EQ(made->OnMessage(Msg::InitWithInts(63, 2, 1)), 0);
    EXPECT_EQ(made->stateIndex, 2);
    EXPECT_TRUE(game.actions.empty()) << "a silent set is not processed by the game";
    made->OnMessage(Msg::InitWithInts(63, 1, 0));
    EXPECT_EQ(made->stateIndex, 1);
    EXPECT_EQ(game.actions.size(), 1u);

    // Counts backwards from the current state: 1 - 5 would be negative, so the object stays at 1,
    // although the game still hears of the action. A step of 1 then reaches 0.
    made->OnMessage(Msg::InitWithInts(73, 5, 0));
    EXPECT_EQ(made->stateIndex, 1) << "a previous state before the start";
    EXPECT_EQ(game.actions.size(), 2u);
    made->OnMessage(Msg::InitWithInts(73, 1, 0));
    EXPECT_EQ(made->stateIndex, 0);
    // Goes straight to the last of the four states, index 3. The next message moves one on, to 4,
    // which is past the list and accepted.
    made->OnMessage(Msg::InitWithInts(64, 0, 0));
    EXPECT_EQ(made->stateIndex, 3);
    made->OnMessage(Msg::InitWithInts(62, 0, 0));
    EXPECT_EQ(made->stateIndex, 4);

    // The integers carry the target point and the float carries the speed.
    Msg move = Msg::InitWithInts(43, 30, 40);
    move.float1 = 2.5f;
    made->OnMessage(move);
    EXPECT_TRUE(made->moving);
    EXPECT_FLOAT_EQ(made->moveSpeed, 2.5f);
    // Ends the move by placing the object on its target at once, with no frames in between.
    made->FinishMove();
    EXPECT_FALSE(made->moving);
    EXPECT_EQ(*made->GetPosition(), (engVector{30, 40}));
}

TEST_F(WorldObjectTest, AutoSwapDelayComesFromTheTextOfTheShownLook) {
    TStateHidingObjDesc st = MakeState("SwapSpriteStatesAuto");
    // The range for the general look, with blanks around the numbers that must not matter. The
    // range for the second look is in mode_param2. The delay is drawn from the range, so only its
    // bounds can be checked.
    st.mode_param3 = " 1 | 2 ";
    st.mode_param2 = "3|4";
    Made made = MakeObject("chest", {st});
    made->ApplyState();
    EXPECT_GE(made->autoSwapDelay, 1.0f);
    EXPECT_LE(made->autoSwapDelay, 2.0f);
    made->m_bGeneralState = false;
    made->ScheduleAutoSwap();
    EXPECT_GE(made->autoSwapDelay, 3.0f);
    EXPECT_LE(made->autoSwapDelay, 4.0f);
    // Text without two numbers leaves the delay from the call before, which lies between 3 and 4.
    made.desc->states[0].mode_param2 = "5";
    made->ScheduleAutoSwap();
    EXPECT_GE(made->autoSwapDelay, 3.0f) << "one number alone changes nothing";
}

TEST_F(WorldObjectTest, PlayMovieMessageKeepsAPlacedMovie) {
    movies.known = {"sparks"};
    Made made = MakeObject("box", {MakeState()});
    // The two floats are the place where the movie is shown, and its name travels in str1.
    Msg play = Msg::InitWithFloats(36, 10, 20);
    play.str1 = "sparks";
    EXPECT_EQ(made->OnMessage(play), 1);
    ASSERT_EQ(made->movieRefs.size(), 1u);
    ASSERT_EQ(movies.players.size(), 1u);
    EXPECT_EQ(movies.players[0]->updates, 1) << "advanced by 0 at once";
    // Movies started by message are held in the object's own list, so releasing the object must
    // empty it.
    made->ReleaseResources();
    EXPECT_TRUE(made->movieRefs.empty());
}

// ---- sprites ----

TEST_F(WorldObjectTest, CurrentSpriteFollowsDragAndSpriteState) {
    // Four different widths make the sprites easy to tell apart, also through
    // GetCurrentSpriteWidth.
    Sprite main(0, 0, 0, 10, 10), second(0, 0, 0, 20, 10), drag(0, 0, 0, 30, 10), own(0, 0, 0, 40, 10);
    TStateHidingObjDesc st = MakeState();
    st.sprite = "main";
    st.sprite_second_state = "second";
    st.sprite_drag = "drag";
    Made made = MakeObject("box", {st});
    made.desc->sprite = "own";
    // No media are loaded here, so the run-time pointers are filled by hand with sprites on the
    // stack.
    made->descRuntime->sprite = &own;
    TStateRuntime& rt = made->descRuntime->states[0];
    rt.sprite = &main;
    rt.secondSprite = &second;
    rt.dragSprite = &drag;
    std::string name;
    EXPECT_EQ(made->GetCurrentSprite(&name), &main);
    made->m_bGeneralState = false;
    EXPECT_EQ(made->GetCurrentSprite(&name), &second);
    EXPECT_EQ(name, "second");
    // Dragging wins over the look: the second look is still on, yet the drag sprite is returned.
    made->beingDragged = true;
    EXPECT_EQ(made->GetCurrentSprite(&name), &drag) << "no location sprite of the drag name";
    EXPECT_FLOAT_EQ(made->GetCurrentSpriteWidth(), 30);
    // Without a current state the description's own sprite is used, even though the object still
    // counts as dragged.
    made->stateIndex = -1;
    EXPECT_EQ(made->GetCurrentSprite(&name), &own);
    EXPECT_EQ(name, "own");
}

// ---- sounds ----

TEST_F(WorldObjectTest, LoopSoundsStartOnceAndRestartOnlyWhenNoneAreKept) {
    TStateHidingObjDesc st = MakeState();
    st.loop_sound = true;
    // The list is split at the bars, blanks are trimmed and the empty middle item is skipped,
    // which leaves two sounds.
    st.sound_fx = " hum | | buzz ";
    Made made = MakeObject("lamp", {MakeState(), st});
    made->SetState(1, false);
    EXPECT_EQ(sound.Playing("hum"), 1);
    EXPECT_EQ(sound.Playing("buzz"), 1);
    // Both loops still have their channels, so two more calls must not open any.
    made->RestartLoopSounds();
    made->RestartLoopSounds();
    EXPECT_EQ(sound.channels.size(), 2u);

    made->StopLoopSounds();
    EXPECT_EQ(sound.Playing("hum"), 0);
    made->RestartLoopSounds();
    made->RestartLoopSounds();
    EXPECT_EQ(sound.Playing("hum"), 1) << "a restored object plays its loops again exactly once";
    // Two channels from entering the state and two from the first restart after the stop. The
    // second restart finds them kept and adds none.
    EXPECT_EQ(sound.channels.size(), 4u);
}

// ---- iteration ----

TEST_F(WorldObjectTest, ExitActionsRunInTheirOrder) {
    TStateHidingObjDesc old = MakeState("Wait");
    old.translate_bbt = "hint.xml";
    old.kill_sounds = "rain";
    old.translate_particle = "puff";
    old.sound_fx = "creak";
    // A resource without a number counts as one, so this is announced as 5 gems and 1 coin, while
    // the counting call gets the whole text unchanged.
    old.add_resource = "gem:5|coin";
    old.extra_content_open = "art : 2";
    old.play_music = "theme";
    Msg msg;
    msg.name = "ENGINE";
    msg.msg = "GBM_VISIBLE";
    old.messages.push_back(msg);
    particles.known = {"puff"};
    Made made = MakeObject("chest", {old, MakeState()});
    // The index is set directly, so the state is not entered and its entry effects stay out of the
    // log.
    made->stateIndex = 0;
    log.clear();
    GetTutorialEvents().iteratedObjectType.clear();
    // An argument of -1 asks for the state that follows, or for the state's own jump if it has
    // one.
    made->IterateState(-1, false);
    // The full list is compared because the order is part of the contract: dialog, stopped sounds,
    // particle, sound, resources, extra content, music, then messages.
    const std::vector<std::string> expected = {
        "dialog hint.xml", "kill rain",       "emitter puff", "sound creak", "count gem:5|coin",
        "announce gem:5",  "announce coin:1", "extra art:2",  "music theme", "message 13",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GetTutorialEvents().iteratedObjectType, "chest") << "the tutorial's board has the iterated type";
    EXPECT_EQ(made->stateIndex, 1);
    EXPECT_TRUE(CWorldObject::StateChangedFlag());
}

TEST_F(WorldObjectTest, ASilentMoveDoesNoneOfItsEffectsAndIgnoresTheJump) {
    TStateHidingObjDesc old = MakeState("Wait");
    old.sound_fx = "creak";
    old.translate_movie = "cut";
    old.add_resource = "gem";
    // The jump leads back to the same state, so an index of 1 after the silent move shows that it
    // was ignored.
    old.jump_to_state = 0;
    old.messages.push_back(Msg::InitWithCode(77));
    movies.known = {"cut"};
    GameEntry* entry = Register(nullptr);
    TStateHidingObjDesc waiting = MakeState();
    waiting.event = "ITERATE_OBJECT";
    // The watcher waits for the chest to arrive in state 1. The silent move does arrive there, so
    // a trigger fired by mistake would move the watcher.
    waiting.event_parameters = "chest|1";
    Made watcher = MakeObject("watcher", {waiting, MakeState()}, entry);
    watcher->ApplyState();
    Made made = MakeObject("chest", {old, MakeState()}, entry);
    log.clear();
    GetTutorialEvents().iteratedObjectType.clear();
    made->IterateState(-1, true);
    EXPECT_EQ(made->stateIndex, 1);
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(GetTutorialEvents().iteratedObjectType, "chest");
    EXPECT_EQ(watcher->stateIndex, 0) << "no trigger fires";

    made->stateIndex = 0;
    // The same state left aloud obeys the jump and lands on 0 again, so the watcher's condition is
    // still not met.
    made->IterateState(-1, false);
    EXPECT_EQ(made->stateIndex, 0) << "jump_to_state 0";
    EXPECT_EQ(Count("movie cut"), 1);
    made->IterateState(1, false);
    EXPECT_EQ(made->stateIndex, 1) << "an explicit state wins over the jump";
    EXPECT_EQ(watcher->stateIndex, 1) << "the watcher moved on by its trigger";
}

TEST_F(WorldObjectTest, LeavingAStateEndsItsEmitterAndSoundsAsTheStateSays) {
    particles.known = {"spark"};
    TStateHidingObjDesc fast = MakeState("Wait");
    fast.particle = "spark";
    TStateHidingObjDesc slow = fast;
    slow.particle_fast_stop = false;
    TStateHidingObjDesc looping = MakeState("Wait");
    looping.loop_sound = true;
    looping.sound_fx = "hum";
    // Each step of the test leaves the next of these states: 0 with a fast-stop emitter, 1 with a
    // slow one, 2 with a looping sound, and 3 as the plain end.
    Made made = MakeObject("lamp", {fast, slow, looping, MakeState()});
    made->stateIndex = 0;
    made->ApplyState();
    const int first = made->descRuntime->states[0].emitter;
    ASSERT_NE(first, -1);
    made->IterateState(-1, false);
    EXPECT_TRUE(particles.IsWorking(first)) << "a fast-stop emitter is left alone";
    EXPECT_TRUE(made->dyingEmitters.empty());
    made->ApplyState();
    const int second = made->descRuntime->states[1].emitter;
    // An emitter that may not stop fast is told to end and moves to the dying list, where the
    // object keeps track of it while its last particles fade.
    made->IterateState(-1, false);
    EXPECT_FALSE(particles.IsWorking(second));
    ASSERT_EQ(made->dyingEmitters.size(), 1u);
    EXPECT_EQ(made->dyingEmitters[0].emitter, second);

    EXPECT_EQ(sound.Playing("hum"), 1);
    // Emptied so that the count below sees only what leaving the state plays, not the start of the
    // loop.
    log.clear();
    made->IterateState(-1, false);
    EXPECT_EQ(sound.Playing("hum"), 0);
    EXPECT_EQ(Count("sound hum"), 0) << "a looping sound_fx is not played again on leaving";
}

// "kill_sound_state": leaving that state or any later one silences the one-shot sounds; leaving an
// earlier one, or with -1, does not.
TEST_F(WorldObjectTest, OneShotSoundsStopFromTheKillStateOn) {
    // Each row gives the kill state, the state being left and whether sounds stop. With a kill
    // state of 1, leaving 0 changes nothing, while leaving 1 or 2 silences.
    struct Case {
        int killState, leaving;
        bool silenced;
    } cases[] = {{1, 0, false}, {1, 1, true}, {1, 2, true}, {0, 0, true}, {-1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kill " << c.killState << " leaving " << c.leaving);
        Made made = MakeObject("bell", {MakeState("Wait"), MakeState("Wait"), MakeState("Wait"), MakeState("Wait")});
        made.desc->kill_sound_state = c.killState;
        made->stateIndex = c.leaving;
        sound.mutedGroups.clear();
        // The move is silent, so the table also shows that the silencing does not depend on the
        // move being aloud.
        made->IterateState(-1, true);
        EXPECT_EQ(made->stateIndex, c.leaving + 1);
        EXPECT_EQ(std::count(sound.mutedGroups.begin(), sound.mutedGroups.end(), 3), c.silenced ? 1 : 0);
    }
}

// No main game is set, so there is no list of objects to find and the report goes to the registry.
// Leaving a Click state without mode_param3 is no find at all.
TEST_F(WorldObjectTest, AClickStateWithModeParam3ReportsTheFindThroughTheRegistry) {
    TStateHidingObjDesc click = MakeState("Click");
    click.mode_param3 = "1";
    GameEntry* entry = Register(nullptr);
    Made made = MakeObject("ring", {click, MakeState()}, entry);
    made->IterateState(-1, false);
    EXPECT_TRUE(registry.FoundList().contains(made.object.get()));

    Made plain = MakeObject("coin", {MakeState("Click"), MakeState()}, entry);
    plain->IterateState(-1, false);
    EXPECT_FALSE(registry.FoundList().contains(plain.object.get()));
}

// A location game: it records the found steps, drag-press effects and player-switch countdowns.
struct WorldObjectLocationGame : RegistryTestGame, ILocationGame {
    // Keeps names rather than pointers, so the records stay readable after the object has gone.
    void ProcessFound(CWorldObject* object, bool, int, int) override { found.push_back(object->GetName()); }
    void ResetFoundFlags(bool) override { ++resets; }
    void PlayDragPressEffects(CWorldObject* object) override { dragPresses.push_back(object->GetName()); }
    void SetPlayerSwitchCountdown(float seconds) override { countdowns.push_back(seconds); }
    void ResetDragPress() override { ++dragResets; }
    std::vector<std::string> found, dragPresses;
    std::vector<float> countdowns;
    int resets = 0, dragResets = 0;
};

// A movie of a wrong-object entry that hides the object used: an object of a location game is
// hidden and its game lets go of the drag press; an object of another game is only hidden; with no
// such object, an inventory element of that name keeps the panel waiting for the movie's time.
TEST_F(WorldObjectTest, AWrongObjectMovieHidesTheObjectUsedOrKeepsTheInventoryWaiting) {
    movies.known = {"oops"};
    // The movie's length is the time handed to the inventory panel, and so the number expected in
    // the log.
    movies.length = 2.5f;
    WorldObjectLocationGame location;
    RegistryTestGame other;
    // Which game the entry was registered with decides the outcome: this one is a location game
    // and has a drag press to let go of, the stone's game is not.
    Made key = MakeObject("key", {MakeState()}, Register(&location));
    Made stone = MakeObject("stone", {MakeState()}, Register(&other));
    TStateHidingObjDesc st = MakeState();
    // Four entries that differ only in the name, so whatever differs between the calls comes from
    // where that name is found.
    for (const char* used : {"key", "stone", "coin", "nothing"}) {
        SpecificDialog entry;
        entry.name_object = used;
        entry.movie = "oops";
        entry.movie_hide_nameObject = true;
        st.specific_dlg_list.push_back(entry);
    }
    Made door = MakeObject("door", {st});
    log.clear();
    door->OpenWrongObjectDialog("key");
    EXPECT_FALSE(key->IsVisible());
    EXPECT_EQ(location.dragResets, 1);
    door->OpenWrongObjectDialog("stone");
    EXPECT_FALSE(stone->IsVisible());
    EXPECT_EQ(location.dragResets, 1) << "not a location game";
    // No world object has this name, so the inventory is asked. The recording host holds only
    // "coin", and the last name therefore leads to no wait.
    door->OpenWrongObjectDialog("coin");
    door->OpenWrongObjectDialog("nothing");
    EXPECT_EQ(Count("apply wait 2.500000"), 1) << "only for the element the panel holds";
}

TEST_F(WorldObjectTest, AClickStateReportsTheFindThroughTheMainGameWhenItsListHoldsTheName) {
    WorldObjectLocationGame location;
    // Only the ring is on the location's list. The shell has the same find state but is not
    // listed, which sends it the other way.
    location.toFindList.push_back({"ring", 1});
    g_pMainGame = &location;
    GameEntry* entry = Register(&location);
    TStateHidingObjDesc click = MakeState("Click");
    click.mode_param3 = "1";
    // The ring's next state is a drag that starts by itself, which is what brings the drag-press
    // call for the ring and none for the shell.
    TStateHidingObjDesc drag = MakeState("ActiveDrag");
    drag.active_drag_auto_use = true;
    Made ring = MakeObject("ring", {click, drag}, entry);
    Made shell = MakeObject("shell", {click, MakeState()}, entry);
    ring->IterateState(-1, false);
    shell->IterateState(-1, false);
    EXPECT_EQ(location.found, std::vector<std::string>{"ring"});
    EXPECT_TRUE(registry.FoundList().contains(shell.object.get())) << "not on the list: the registry records it";
    EXPECT_EQ(location.dragPresses, std::vector<std::string>{"ring"});
    EXPECT_EQ(location.countdowns, (std::vector<float>{0.0f}))
        << "the ring's state change wakes the player switch; the found shell has left its entry";
    // The states were changed by direct calls, and these do not pass through the game's action
    // hook as the messages do.
    EXPECT_EQ(location.actions.size(), 0u);
}

// ---- tweens ----

TEST_F(WorldObjectTest, LoopTweensRunTheirGroupsForEverAndLeaveTweensOnce) {
    TweenTransform right;
    right.type = "position";
    right.param1 = "100";
    right.param2 = "0";
    right.duration = 100;
    TweenTransform back = right;
    back.param1 = "0";
    TStateHidingObjDesc bob = MakeState();
    // The inner list is one group whose steps run one after the other: out to 100, then back to 0.
    bob.tweens_loop = {{right, back}};
    Made made = MakeObject("balloon", {MakeState(), bob});
    made->SetState(1, false);
    made->ApplyStateTweens(made->GetCurrentState());
    for (int i = 0; i < 10; ++i) made->UpdateTweens(0.05f);
    EXPECT_NE(made->GetFirstTween(), nullptr) << "the loop group starts over";
    float maxX = 0;
    // When the loop stops, x may be anywhere between 0 and 100. Taking the largest value over many
    // small steps shows that the outward step really ran again.
    for (int i = 0; i < 40; ++i) {
        made->UpdateTweens(0.01f);
        maxX = std::max(maxX, made->GetX());
    }
    EXPECT_GT(maxX, 50.0f);

    TweenTransform turn;
    turn.type = "rotation";
    turn.param1 = "1.57";
    // With this parameter set the angle is added to the current one: 1.0 + 1.57 gives the 2.57
    // expected below.
    turn.param3 = "1";
    turn.duration = 10;
    TweenTransform ignored;
    ignored.type = "positionX";
    ignored.param1 = "500";
    TStateHidingObjDesc leave = MakeState();
    leave.tweens_transformations = {{turn, ignored}};
    Made door = MakeObject("door", {leave});
    door->SetRotation(1.0f);
    door->PlayLeaveTweens(door->GetCurrentState());
    for (int i = 0; i < 10; ++i) door->UpdateTweens(0.01f);
    EXPECT_NEAR(door->GetRotation(), 2.57f, 1e-3f);
    EXPECT_FLOAT_EQ(door->GetX(), 0.0f) << "positionX makes no leave step";
}

TEST_F(WorldObjectTest, AnEndlessLoopStepHoldsBackTheStepsAfterIt) {
    TweenTransform spin;
    spin.type = "rotation";
    spin.param1 = "1";
    // This makes the rotation run without end. Steps of one group wait for each other, so the fade
    // behind it never gets its turn.
    spin.param4 = "1";
    spin.duration = 10;
    TweenTransform fade;
    fade.type = "alpha";
    fade.param1 = "10";
    fade.duration = 10;
    TStateHidingObjDesc st = MakeState();
    st.tweens_loop = {{spin, fade}};
    Made made = MakeObject("fan", {st});
    made->ApplyStateTweens(made->GetCurrentState());
    for (int i = 0; i < 50; ++i) made->UpdateTweens(0.01f);
    EXPECT_EQ(made->GetAlpha(), 255) << "the fade after the endless step never runs";
}

TEST_F(WorldObjectTest, LeavingAStateWithOverTweensResetsTheObject) {
    TStateHidingObjDesc over = MakeState();
    TweenTransform grow;
    grow.type = "scale";
    grow.param1 = grow.param2 = "2";
    // Having such a tween is what matters: the growth itself is not played here, and the scale
    // must come back to 1, not to the 2 it names.
    over.tweens_over = {{grow}};
    Made made = MakeObject("box", {over, MakeState()});
    // The reset goes to the start position, so it is set apart from the current one to show which
    // of the two is used.
    made->SetStartPosition({5, 6});
    made->SetPosition(50, 60);
    made->SetScale(3, 3);
    made->SetAlpha(10);
    made->SetRotation(2);
    made->SetState(1, false);
    EXPECT_EQ(*made->GetScale(), (engVector{1, 1}));
    EXPECT_EQ(made->GetAlpha(), 255);
    EXPECT_FLOAT_EQ(made->GetRotation(), 0);
    EXPECT_EQ(*made->GetPosition(), (engVector{5, 6}));
}

// ---- state actions ----

// The click sound plays once and keeps no channel; the over sound and sprite follow the state and
// the sprite state it shows.
TEST_F(WorldObjectTest, ClickSoundOverSoundAndOverSpriteFollowTheState) {
    TStateHidingObjDesc st = MakeState();
    st.click_sprite_sound = "tick";
    st.over_sprite_sound = "hum";
    st.over_sprite_second_state = "lid_over";
    Made made = MakeObject("box", {st, MakeState()});
    made->PlayClickSound();
    EXPECT_EQ(Count("sound tick"), 1);
    std::string over;
    made->GetOverSound(over);
    EXPECT_EQ(over, "hum");
    Sprite first{nullptr, 0, 0, 4, 4}, second{nullptr, 0, 0, 4, 4};
    TStateRuntime& rt = made->descRuntime->states[0];
    // Both run-time sprites stay set for the whole test, so the choice between them depends on the
    // look and on the name in the description.
    rt.overSprite = &first;
    rt.overSecondSprite = &second;
    EXPECT_EQ(made->GetOverSprite(), &first);
    made->m_bGeneralState = false;
    EXPECT_EQ(made->GetOverSprite(), &second) << "the second sprite state shows";
    // Without the name the first over sprite is returned again, even though the second look is on
    // and the second pointer is still filled.
    made.desc->states[0].over_sprite_second_state.clear();
    EXPECT_EQ(made->GetOverSprite(), &first) << "no second over sprite named";
    made->SetState(1, false);
    made->PlayClickSound();
    EXPECT_EQ(Count("sound tick"), 1) << "the second state names no click sound";
    // The string still holds "hum" from the call above, so this also proves that a state without
    // an over sound empties the output.
    made->GetOverSound(over);
    EXPECT_TRUE(over.empty());
}

TEST_F(WorldObjectTest, ClickAnimationAndModeMovieFollowTheirState) {
    movies.known = {"flash", "loop"};
    TStateHidingObjDesc st = MakeState("MoviePlay");
    st.click_anim = "flash";
    st.mode_param = "loop";
    st.mode_param2 = "1";
    Made made = MakeObject("tv", {st});
    made->PlayClickAnimation();
    EXPECT_FLOAT_EQ(made->clickAnimAlpha, 255);
    // A second click while the animation runs must reuse it, hence a single creation in the log.
    made->PlayClickAnimation();
    EXPECT_EQ(Count("movie flash"), 1);

    made->PlayModeMovie();
    auto* player = static_cast<FakeMoviePlayer*>(made->descRuntime->states[0].modeParamMovie);
    ASSERT_NE(player, nullptr);
    // The fake does not end by itself, so the test sets the flag and then watches whether another
    // call still advances the movie.
    player->finished = true;
    const int updates = player->updates;
    made->PlayModeMovie();
    EXPECT_EQ(player->updates, updates) << "mode_param2 1 plays once";
    made.desc->states[0].mode_param2 = "0";
    made->PlayModeMovie();
    EXPECT_EQ(player->updates, updates + 1) << "any other value loops";
}

TEST_F(WorldObjectTest, WrongItemDialogsAndLookAhead) {
    GameParams().wrong_dlg_object = "wrong.xml";
    // The flag belongs to the class, not to the object, so a value left by other tests would
    // change which dialog the first wrong item opens. It is cleared again below for the same
    // reason.
    CWorldObject::WrongObjectFlag() = false;
    TStateHidingObjDesc st = MakeState();
    SpecificDialog specific;
    specific.name_object = "key";
    specific.path_dlg = "key.xml";
    st.specific_dlg_list.push_back(specific);
    Made made = MakeObject("door", {st});
    made->OpenWrongObjectDialog("stick");
    made->OpenWrongObjectDialog("stick");
    // The key has an entry of its own, so its dialog opens whatever the general wrong-item
    // handling did before.
    made->OpenWrongObjectDialog("key");
    const std::vector<std::string> dialogs = {"dialog wrong.xml", "dialog ", "dialog key.xml"};
    EXPECT_EQ(log, dialogs);
    GameParams().wrong_dlg_object.clear();
    CWorldObject::WrongObjectFlag() = false;

    std::vector<TStateHidingObjDesc> states(3, MakeState());
    states[1].mode = ActionTypeNames[29];
    states[2].add_resource = "medal";
    // Looking from state 0, the medal two states on is not reported, with state 1's mode in
    // between. Looking from state 2, the given state itself counts.
    EXPECT_FALSE(CWorldObject::HasCollectibleAhead(states, 0));
    EXPECT_TRUE(CWorldObject::HasCollectibleAhead(states, 2));
    EXPECT_FALSE(CWorldObject::TestObjectOverObject(made.object.get(), made.object.get(), 0, 0))
        << "no mask and no sprite";
}

// Each specific-dialog entry of the state runs a movie of its own: the "specific_dlg" and every
// "specific_dlg_list" entry, side by side. When one ends, what it hid comes back and its
// after-movie dialog opens; the others play on.
TEST_F(WorldObjectTest, EverySpecificDialogPlaysItsOwnMovieAndItsEndBringsBackWhatItHid) {
    movies.known = {"key_movie", "stick_movie", "rope_movie"};
    RegistryTestGame game;
    GameEntry* entry = Register(&game);
    Made key = MakeObject("key", {MakeState()}, entry);
    Made crate = MakeObject("crate", {MakeState()}, entry);
    TStateHidingObjDesc st = MakeState();
    SpecificDialog byKey;
    byKey.name_object = "key";
    byKey.movie = "key_movie";
    byKey.movie_hide_nameObject = true;
    byKey.path_dlg_after_movie = "after_key.xml";
    SpecificDialog byStick;
    byStick.name_object = "stick";
    byStick.movie = "stick_movie";
    byStick.movie_hide_this = "crate";
    // The crate is only disabled, not hidden, while the movie runs. The key's entry, by contrast,
    // makes the used object invisible, so the two ways of bringing an object back are both
    // covered.
    byStick.hide_only_sprite = true;
    st.specific_dlg_list = {byKey, byStick};
    st.specific_dlg.name_object = "rope";
    st.specific_dlg.movie = "rope_movie";
    Made door = MakeObject("door", {st}, entry);
    // Running movies are looked up by the address of their dialog entry. The entries must
    // therefore be taken from the object's own description, not from the local copies they were
    // filled from.
    TStateHidingObjDesc& state = door.desc->states[0];
    auto playerOf = [&](const SpecificDialog& dialog) {
        return static_cast<FakeMoviePlayer*>(door->SpecificDialogPlayer(&dialog));
    };

    // The stick is used twice while its movie still plays, so four uses lead to three movies.
    for (const char* used : {"key", "stick", "rope", "stick"}) door->OpenWrongObjectDialog(used);
    EXPECT_EQ(Count("movie stick_movie"), 1) << "an entry whose movie plays starts no second one";
    ASSERT_EQ(door->specificDialogMovies.size(), 3u);
    EXPECT_FALSE(key->IsVisible());
    EXPECT_FALSE(crate->IsEnabled());
    door->Update(0.1f);
    for (const SpecificDialog* dialog : {&state.specific_dlg_list[0], &state.specific_dlg_list[1], &state.specific_dlg})
        EXPECT_EQ(playerOf(*dialog)->updates, 2) << dialog->name_object << ": set up, then one frame";

    FakeMoviePlayer* keyPlayer = playerOf(state.specific_dlg_list[0]);
    // Set by hand, as the fake does not end by itself. The object notices it in its next Update.
    keyPlayer->finished = true;
    log.clear();
    door->Update(0.1f);
    EXPECT_EQ(door->SpecificDialogPlayer(&state.specific_dlg_list[0]), nullptr);
    // The pointer serves only as a key here, since the player it named has been destroyed.
    EXPECT_EQ(movies.live.count(keyPlayer), 0u) << "the ended movie is destroyed";
    EXPECT_TRUE(key->IsVisible()) << "the used object comes back";
    EXPECT_EQ(Count("dialog after_key.xml"), 1);
    // One update when it was set up and one for each of the two frames.
    EXPECT_EQ(playerOf(state.specific_dlg_list[1])->updates, 3) << "the others play on";
    EXPECT_FALSE(crate->IsEnabled());

    playerOf(state.specific_dlg_list[1])->finished = true;
    door->Update(0.1f);
    EXPECT_TRUE(crate->IsEnabled()) << "the disabled object is enabled again";
    EXPECT_TRUE(crate->IsVisible());
    // Only the rope's movie is left.
    EXPECT_EQ(door->specificDialogMovies.size(), 1u);
    EXPECT_EQ(Count("dialog after_key.xml"), 1) << "no after-movie dialog for an entry without one";
}

// A state with "auto_change_player" hands play to that player through the control centre, with a
// current profile, outside replay mode and while no switch to the other player is pending yet.
TEST_F(WorldObjectTest, AnAutomaticPlayerChangeWaitsForAProfileAndNoReplayOrPendingSwitch) {
    // Lets each case decide whether there is a current profile and whether a replay runs. It is a
    // local, so it has to be unset as the source before the test ends.
    struct Queries : ProfileQueries {
        SaveLocationOwner* CurrentProfile() override { return current; }
        bool ReplayMode() override { return replay; }
        Profile* current = nullptr;
        bool replay = false;
    } queries;
    SetProfileQueries(&queries);
    CGameControlCenter centre;
    g_pGameControlCenter = &centre;
    RegistryTestGame game;
    g_pMainGame = &game;
    struct Case {
        const char* what;
        // The first row meets all conditions, and each row below breaks exactly one of them.
        bool profile, replay, pending, changes;
    } cases[] = {
        {"a profile, no replay, nothing pending", true, false, false, true},
        {"without a profile", false, false, false, false},
        {"in replay mode", true, true, false, false},
        {"a switch already pending", true, false, true, false},
    };
    for (const Case& c : cases) {
        // A fresh profile for every case, so the active part starts at 0 and a change made by an
        // earlier row cannot carry over.
        Profile profile;
        queries.current = c.profile ? &profile : nullptr;
        queries.replay = c.replay;
        g_bPlayerSwitchPending = c.pending;
        TStateHidingObjDesc second = MakeState();
        second.auto_change_player = 1;
        Made lever = MakeObject("lever", {MakeState(), second});
        lever->IterateState(-1, false);
        // The state itself moves on in all four cases. Only the change of player is held back.
        ASSERT_EQ(lever->stateIndex, 1) << c.what;
        EXPECT_EQ(profile.GetActiveSaveLocation().m_nActivePart, c.changes ? 1 : 0) << c.what;
    }
    ResetFlowGlobals();  // the switch moved the current player too
    SetProfileQueries(nullptr);
}

TEST_F(WorldObjectTest, RefiredEventsMoveWaitersWhoseConditionIsAlreadyMet) {
    RegistryTestGame game;
    GameEntry* entry = Register(&game);
    Made lamp = MakeObject("lamp", {MakeState(), MakeState()}, entry);
    // The index is set directly, so the lamp reaches its state without firing a trigger that the
    // door could have heard.
    lamp->stateIndex = 1;
    TStateHidingObjDesc waiting = MakeState();
    waiting.event = "ITERATE_OBJECT_IN_STATES";
    waiting.event_parameters = "lamp|1";
    Made door = MakeObject("door", {waiting, MakeState()}, entry);
    door->eventParamsOverride = "lamp|1";
    // Only declares the wait. The lamp is already in the awaited state and will not announce it
    // again, so without the refire below the door would stay where it is.
    door->ApplyState();
    door->RefireStateEvents(&game);
    EXPECT_EQ(door->stateIndex, 1);
}

TEST_F(WorldObjectTest, ReleaseStopsEverythingOnceAndTheDestructorDoesNotRepeatIt) {
    particles.known = {"spark"};
    TStateHidingObjDesc st = MakeState();
    st.particle = "spark";
    st.loop_sound = true;
    st.sound_fx = "hum";
    Made made = MakeObject("lamp", {MakeState(), st});
    made->SetState(1, false);
    made->ApplyState();
    // An emitter of the object's own, beside the one belonging to the state. Releasing has to stop
    // both.
    made->CreateParticle("spark");
    // A move under way is ended by the release as if it had arrived, so the object stands on (3,
    // 4) afterwards and not somewhere along the path.
    made->moving = true;
    made->moveTarget = {3, 4};
    made->ReleaseResources();
    EXPECT_TRUE(made->released);
    EXPECT_EQ(sound.Playing("hum"), 0);
    EXPECT_EQ(made->ownEmitter, -1);
    EXPECT_EQ(made->descRuntime->states[1].emitter, -1);
    EXPECT_TRUE(particles.working.empty());
    EXPECT_FALSE(made->moving);
    EXPECT_EQ(*made->GetPosition(), (engVector{3, 4}));
}


// ---- the neighbours a change of state reaches ----

TEST_F(WorldObjectTest, LeavingAStateSetsTheBlackoutClosesTheToolbarAndMakesTheAcceptEffect) {
    CGameControlCenter centre;
    centre.alpha = 77.0f;
    CBaseGui toolbar;
    hosts.toolbar = &toolbar;
    TStateHidingObjDesc keep = MakeState("Wait");
    keep.set_game_blackout = 256;
    keep.hide_tool_bar = true;
    // Unlike the first state, this one is a Click state and sets a blackout of 0, which is a real
    // value and must overwrite the 77.
    TStateHidingObjDesc dark = MakeState("Click");
    dark.set_game_blackout = 0;
    Made made = MakeObject("lamp", {keep, dark, MakeState()});
    made.desc->type_accept_effect = 2;
    made.desc->accept_particle = "spark";
    Sprite sprite(nullptr, 0, 0, 8, 8);
    made->descRuntime->states[1].sprite = &sprite;
    made->SetPosition(30, 40);
    // Leaves the first state, which closes the toolbar. The second state does not ask for that, so
    // the count stays at one after the next move.
    made->IterateState(-1, false);
    EXPECT_EQ(centre.alpha, 77.0f) << "256 leaves the blackout alone";
    EXPECT_EQ(Count("toolbar slides closed"), 1);
    EXPECT_EQ(made->ownedEffect, nullptr) << "only a Click state makes the accept effect";
    made->IterateState(-1, false);
    EXPECT_EQ(centre.alpha, 0.0f);
    EXPECT_EQ(Count("toolbar slides closed"), 1);
    // The accept effect chosen in the description is a particle effect, placed where the object
    // stands. The object owns it, and releasing the object drops it.
    ASSERT_NE(dynamic_cast<CParticleEffect*>(made->ownedEffect), nullptr);
    EXPECT_EQ(made->ownedEffect->position, (engVector{30, 40}));
    made->ReleaseResources();
    EXPECT_EQ(made->ownedEffect, nullptr);
}

TEST_F(WorldObjectTest, DestroyedObjectLeavesTheHoveredAndHeldReferences) {
    Made kept = MakeObject("kept", {MakeState()});
    Made gone = MakeObject("gone", {MakeState()});
    CFindObject::HoveredObject() = gone.object.get();
    CFindObject::PreviousHoveredObject() = gone.object.get();
    GameWorldQueries::HeldObjectValue() = gone.object.get();
    // The object was made without an entry, so this was the last reference and its destructor runs
    // here.
    kept.object = nullptr;
    EXPECT_EQ(CFindObject::HoveredObject(), gone.object.get()) << "another object's end changes nothing";
    // These are plain pointers that keep nothing alive. The destructor has to clear those that
    // name the object, or they would point at freed memory.
    gone.object = nullptr;
    EXPECT_EQ(CFindObject::HoveredObject(), nullptr);
    EXPECT_EQ(CFindObject::PreviousHoveredObject(), nullptr);
    EXPECT_EQ(GameWorldQueries::HeldObjectValue(), nullptr);
}

TEST_F(WorldObjectTest, ReleaseFinishesTheMainGamesPendingFlightOfTheObject) {
    RegistryTestGame main, own, other;
    g_pMainGame = &main;
    auto addFlight = [&main](const std::string& name, CBaseGame* game) {
        auto flight = std::make_unique<CSpriteEffect>();
        flight->sourceName = name;
        // A flight with no item in this map belongs to no game and can match by name alone.
        if (game) main.flightGames[flight.get()] = game;
        main.inventoryFlights.push_back(std::move(flight));
        return main.inventoryFlights.back().get();
    };
    // The order of the four flights matters. The first has the right name but another game, the
    // second another name, the third matches, and the fourth would match too but must survive
    // because only one flight is finished.
    CSpriteEffect* foreign = addFlight("key", &other);
    CSpriteEffect* another = addFlight("ring", nullptr);
    CSpriteEffect* mine = addFlight("key", &own);
    CSpriteEffect* second = addFlight("key", nullptr);
    descriptions.push_back(std::make_unique<THidingObjectDesc>());
    THidingObjectDesc* desc = descriptions.back().get();
    desc->name = "key";
    desc->states = {MakeState()};
    // Built by hand, since MakeObject takes the game from an entry and this object needs a game
    // without being registered.
    intrusive_ptr<CWorldObject> key(new CWorldObject(&own));
    key->InitFromDescription(desc);
    key->ReleaseResources();
    // The remaining flights are compared by address, because three of the four share a name.
    std::vector<CSpriteEffect*> left;
    for (const auto& flight : main.inventoryFlights) left.push_back(flight.get());
    EXPECT_EQ(left, (std::vector<CSpriteEffect*>{foreign, another, second}))
        << "the first flight of the name that belongs to no game or to the object's game";
    (void)mine;
}

}  // namespace
