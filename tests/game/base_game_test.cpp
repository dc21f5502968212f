// The base game mode: parameter lookup, time counters, hidden-object test, interface kind, the
// set-up from parameters, the per-frame step and the order in which a game is taken down.
#include "tests/game/BaseGameFixture.h"

#include "game/ParticleHintHooks.h"

namespace {

// Exercises the base game mode through small TestGame objects: a test sets descriptions,
// parameters or fields, calls one operation and compares the result with what the game did to the
// fixture's fake interface, world, play host and profiles. Descriptions are handed over by address
// and are often changed afterwards to switch cases. Construction and destruction are part of the
// behaviour under test, so several games live in an inner block or on the heap. Particle hint
// hooks are global: they are installed before a game is built and reset once it is gone.
TEST_F(BaseGameTest, ParameterLookupTakesTheFirstWholeKey) {
    TestGame game;
    // The entries cover the odd forms: "a:b:c" gives "b", so the value ends at the second colon;
    // "::x:y" gives "y" for "x", so leading colons are skipped; the second find_count loses to the
    // first.
    game.SetParams({"money", "money:", "find_count:12", "find_count:30", "Key:upper", "a:b:c", "::x:y", "switch"});
    struct Case {
        const char* key;
        // An empty value is also the answer for a missing key, so "switch", "money" and "find"
        // cannot be told apart by the result. "find" checks that the start of a key does not
        // match.
        std::string value;
    } cases[] = {{"find_count", "12"}, {"money", ""}, {"key", ""}, {"Key", "upper"}, {"a", "b"}, {"x", "y"},
                 {"switch", ""}, {"find", ""}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(game.GetParam(c.key), c.value) << c.key;
    // The cast fixes the argument's type as a character pointer. A null key has to be answered
    // like an unknown one.
    EXPECT_EQ(game.GetParam(static_cast<const char*>(nullptr)), "");
}

TEST_F(BaseGameTest, ParamGroupMatchesTheWholeName) {
    std::vector<TParam> groups(3);
    // "Sound" stands first to catch a match on the beginning of the name, and the two "Sounds"
    // groups have different values to show which one is taken.
    groups[0].name = "Sound";
    groups[1].name = "Sounds";
    groups[1].value = "first";
    groups[2].name = "Sounds";
    groups[2].value = "second";
    TParam out;
    ASSERT_TRUE(CBaseGame::FindParamGroup(groups, "Sounds", out));
    EXPECT_EQ(out.value, "first");
    // The trailing space and the lower-case letter must both fail: names are neither trimmed nor
    // compared without case.
    EXPECT_FALSE(CBaseGame::FindParamGroup(groups, "Sounds ", out));
    EXPECT_FALSE(CBaseGame::FindParamGroup(groups, "sounds", out));
}

TEST_F(BaseGameTest, RemainingTimeTruncatesAndStopsAtZero) {
    TestGame game;
    // Both times lose their fraction before the subtraction: 90 - 10 = 80. Subtracting first would
    // give 79.8 and then 79.
    game.floatTimeLimit = 90.7f;
    game.elapsed = 10.9f;
    EXPECT_EQ(game.GetRemainingTime(), 80);
    // With the float limit at zero the whole-number limit takes over: 60 - 75 = -15, which is
    // reported as 0.
    game.floatTimeLimit = 0.0f;
    game.timeLimit = 60;
    game.elapsed = 75.0f;
    EXPECT_EQ(game.GetRemainingTime(), 0);
    // 59.99 counts as 59 full seconds, so one second is still left although almost none remains.
    game.elapsed = 59.99f;
    EXPECT_EQ(game.GetRemainingTime(), 1);
}

TEST_F(BaseGameTest, HiddenObjectModeByTypeFlagAndLocation) {
    struct Case {
        int type;
        // The sub-game flag turns type 5 from false to true, but with the location flag set as
        // well, as in the row for 157, the answer is false. Types 0 and 43 need no flag.
        bool location, subGame, expected;
    } cases[] = {{2000, true, false, false}, {5, false, true, true},  {5, false, false, false}, {0, false, false, true},
                 {43, false, false, true},   {157, true, true, false}, {14, false, false, false}};
    for (const Case& c : cases) {
        TGame desc;
        desc.game_type = c.type;
        desc.Location = c.location;
        desc.sub_game = c.subGame;
        TestGame game;
        game.SetDescription(&desc);
        EXPECT_EQ(game.IsHiddenObjectMode(), c.expected) << c.type;
        // The free function must agree with the method for the same description, so a change to
        // the rule has to reach both.
        EXPECT_EQ(IsHiddenObjectGame(&desc), c.expected);
    }
    // A game without a description has to answer too: it is not in hidden-object mode and its
    // number is -1.
    TestGame bare;
    EXPECT_FALSE(bare.IsHiddenObjectMode());
    EXPECT_EQ(bare.GetGameNumber(), -1);
}

TEST_F(BaseGameTest, InterfaceKindFollowsTheTypeAndTheMainGame) {
    TGame desc;
    TestGame game;
    EXPECT_EQ(game.GetInterfaceKind(), 0);
    game.SetDescription(&desc);
    for (auto [type, kind] : std::vector<std::pair<int, int>>{{14, 1}, {43, 2}, {157, 2}, {0, 0}, {2000, 0}}) {
        // The game holds the address of desc, so changing the type here is enough; SetDescription
        // is not called again.
        desc.game_type = type;
        EXPECT_EQ(game.GetInterfaceKind(), kind) << type;
    }
    TGame mainDesc;
    mainDesc.game_type = 157;
    TestGame main;
    main.SetDescription(&mainDesc);
    world.mainGame = &main;
    // Type 14 alone gave kind 1 above. With a main game of type 157 the answer is 2, so the main
    // game's kind wins over the game's own.
    desc.game_type = 14;
    EXPECT_EQ(game.GetInterfaceKind(), 2);
    // Even a game without a description takes its kind from the main game; without one it was 0 at
    // the start of this test.
    TestGame bare;
    EXPECT_EQ(bare.GetInterfaceKind(), 2);
}

TEST_F(BaseGameTest, InventoryParameterShowsTheToolbarUntilTheGameEnds) {
    // "ON" is there to show that the value is compared with case: it is neither "on" nor "off", so
    // the toolbar is left alone.
    for (const char* value : {"on", "ON", "off"}) {
        std::vector<std::string> log;
        LoggedControl toolbar(log, "toolbar_panel");
        // The control lives for one pass of the loop, so it is registered anew each time; the old
        // pointer would be stale.
        gui.controls["toolbar_panel"] = &toolbar;
        TGame desc;
        {
            TestGame game;
            game.SetDescription(&desc);
            game.SetParams({std::string("inventory:") + value});
            game.Init();
            // The marker splits what Init did from what the destructor does at the end of the
            // block. Destruction applies the opposite of Init: shown is followed by hidden, and
            // hidden by shown.
            log.push_back("--");
        }
        if (std::string(value) == "on")
            EXPECT_EQ(log, (std::vector<std::string>{"toolbar_panel shown", "--", "toolbar_panel hidden"}));
        else if (std::string(value) == "off")
            EXPECT_EQ(log, (std::vector<std::string>{"toolbar_panel hidden", "--", "toolbar_panel shown"}));
        else
            EXPECT_EQ(log, (std::vector<std::string>{"--"}));
    }
}

TEST_F(BaseGameTest, InitReadsItsParametersAndLooksUpTheInterface) {
    std::vector<std::string> log;
    CBaseGui menu, remaining, timeText, toolbar, leftRotate;
    CBaseListBox list;
    remaining.name = "remaining_obj";
    timeText.name = "time_left";
    list.name = "list_game";
    // Hidden beforehand, so that its visibility after Init proves that Init showed it.
    timeText.SetVisible(false);
    // Links the children to their parent, because the game finds these two by name below the side
    // menu and not in the gui's own table.
    ControlChildren menuChildren(menu, {&remaining, &timeText});
    ControlChildren toolbarChildren(toolbar, {&list});
    gui.controls = {{"right_menu", &menu}, {"toolbar_panel", &toolbar}, {"left_rotate_btn", &leftRotate}};

    TGame desc;
    desc.level_time = 30;
    desc.no_blackout = true;
    THidingObjectDesc& lamp = Describe("lamp");
    THidingObjectDesc& key = Describe("key");
    TestGame game;
    CWorldObject* lampObject = AddObject(&game, lamp);
    CWorldObject* keyObject = AddObject(&game, key);
    game.SetDescription(&desc);
    // The value of set_invisible is a list separated by "|". This test adds no ring, so a listed
    // name without an object must not disturb the rest, and the key, which is not listed, stays
    // visible.
    game.SetParams({"find_count:7", "money:15", "block_render_back:1", "level_time_text_ctrl:time_left",
                    "set_invisible:lamp_obj|ring_obj", "trans_area_ignore_inventory:x", "block_drag:on"});
    EXPECT_TRUE(game.Init());
    EXPECT_EQ(game.findCount, 7);
    EXPECT_EQ(game.money, 15);
    EXPECT_FALSE(game.renderBack);
    EXPECT_EQ(game.sideMenu, &menu);
    EXPECT_EQ(game.remainingObjectsControl, &remaining);
    EXPECT_EQ(game.levelTimeControl, &timeText);
    EXPECT_TRUE(timeText.IsVisible());
    EXPECT_EQ(game.findListBox, &list);
    EXPECT_FALSE(leftRotate.IsVisible());
    EXPECT_FALSE(leftRotate.IsEnabled());
    // This follows from no_blackout in the description; a game built without it gets a sprite, as
    // the hint test further down shows.
    EXPECT_EQ(game.blackoutSprite, nullptr);
    EXPECT_FALSE(lampObject->IsVisible());
    EXPECT_TRUE(keyObject->IsVisible());
    // The value "x" is enough to switch this on, so it is not a matter of "on" or "1".
    EXPECT_TRUE(game.transAreaIgnoreInventory);
    EXPECT_EQ(world.events, (std::vector<std::string>{"drag blocked"}));

    TestGame plain;
    plain.SetDescription(&desc);
    plain.Init();
    EXPECT_EQ(plain.findCount, 0);  // no "find_count" entry
    EXPECT_TRUE(plain.renderBack);
}

TEST_F(BaseGameTest, UpdateCountsTimeOnlyWithAProfileAndShowsOnePromptPerFrame) {
    TGame desc;
    desc.game_cursor = "hand";
    TestGame game;
    game.SetDescription(&desc);
    game.promptKeyPrefix = "garden";
    game.promptDialogs = {{"first#1", "", "", {}}, {"second#2", "", "", {}}};
    CBaseGui dialog;
    gui.controls["promt_dialog"] = &dialog;
    game.pendingPrompts = {"first#1", "second#2"};
    // No profile is current yet: the time stands still, but the first waiting prompt is shown all
    // the same.
    game.Update(0.5f);
    EXPECT_EQ(game.elapsed, 0.0f);
    EXPECT_EQ(play.prompts, (std::vector<std::string>{"first#1"}));

    world.modal = true;
    // A modal dialog holds the queue back: "second#2" must still be waiting after this frame.
    game.Update(0.5f);
    EXPECT_EQ(game.pendingPrompts.size(), 1u);

    world.modal = false;
    profiles.current = &profile;
    // Time counts from here on: 0.5 + 0.75 = 1.25 in the game's two counters and in the profile's
    // play time, while GetElapsedSeconds cuts it to 1. The first of these frames also releases the
    // second prompt.
    game.Update(0.5f);
    game.Update(0.75f);
    EXPECT_FLOAT_EQ(game.elapsed, 1.25f);
    EXPECT_FLOAT_EQ(game.totalElapsed, 1.25f);
    EXPECT_FLOAT_EQ(profile.mainRecord.m_fPlayTime, 1.25f);
    EXPECT_EQ(game.GetElapsedSeconds(), 1);
    EXPECT_EQ(play.prompts, (std::vector<std::string>{"first#1", "second#2"}));
    // One cursor call for each of the four updates, including those without a profile or under a
    // modal dialog.
    EXPECT_EQ(world.cursors.size(), 4u);
}

TEST_F(BaseGameTest, RemainingObjectsCounterShowsForListKindsThreeAndFour) {
    CBaseGui remaining;
    TestGame game;
    game.remainingObjectsControl = &remaining;
    // Shown and hidden kinds alternate, so after the first pass each frame has to change the
    // control; a state left over from the frame before would fail.
    for (auto [kind, shown] : std::vector<std::pair<int, bool>>{{3, true}, {-1, false}, {4, true}, {0, false}}) {
        game.findListKind = kind;
        game.Update(0.1f);
        EXPECT_EQ(remaining.IsVisible(), shown) << kind;
    }
}

TEST_F(BaseGameTest, DestructionRunsInItsOrder) {
    // The fake world's own event list serves as the common log, so its entries and those of
    // controls, hints, emitters and animations fall into one sequence.
    std::vector<std::string>& log = world.events;
    struct LoggedParticles : FakeParticles {
        explicit LoggedParticles(std::vector<std::string>& log) : log(log) {}
        void DestroyEmitter(int& emitter) override {
            // The number is written down before the base call, because the emitter is passed by
            // reference and the call can change it.
            log.push_back("emitter " + std::to_string(emitter) + " destroyed");
            FakeParticles::DestroyEmitter(emitter);
        }
        std::vector<std::string>& log;
    } particles(log);
    struct LoggedAnimations : FakeAnimations {
        explicit LoggedAnimations(std::vector<std::string>& log) : log(log) {}
        void ReleaseAnimation(int& id, bool forced) override {
            // Releases with id -1 are left out, so the log only shows an animation that was really
            // held.
            if (id != -1) log.push_back("arrow animation released");
            FakeAnimations::ReleaseAnimation(id, forced);
        }
        std::vector<std::string>& log;
    } animations(log);
    animations.known = {"translate_arrow"};
    particles.known = {"Get_Hint", "sparkle", "exit_fx"};
    ParticleHintHooks& hooks = GetParticleHintHooks();
    int hintCount = 0;
    hooks.make = [&](CBaseGame*, const std::string&, const std::string*, const std::string&) {
        // The pointer is just a running number and must not be dereferenced. It lets the log name
        // each hint by the order in which it was made.
        return reinterpret_cast<CParticleHint*>(static_cast<intptr_t>(++hintCount));
    };
    hooks.destroy = [&](CParticleHint* hint) {
        log.push_back("hint " + std::to_string(reinterpret_cast<intptr_t>(hint)) + " destroyed");
    };
    LoggedControl toolbar(log, "toolbar_panel"), timeText(log, "level time");
    gui.controls["toolbar_panel"] = &toolbar;
    world.controlCentre = true;

    TGame desc;
    desc.mask_exit_fx = "exit_fx";
    // Allocated on the heap so that the test picks the moment of destruction. The emitter numbers
    // in the expected log depend on building this game before the linked one.
    auto* game = new TestGame(&log, "game");      // hints 1, 2 and emitters 1, 2
    auto* linked = new TestGame(&log, "linked");  // hints 3, 4 and emitters 3, 4
    // The two games point at each other. Deleting one takes the other down, and the log must show
    // each game deleted once, so the link back may not start a second deletion.
    game->linkedGame = linked;
    linked->linkedGame = game;
    desc.m_pGame = game;
    game->SetDescription(&desc);
    game->SetParams({"inventory:on", "block_drag:on"});
    EXPECT_EQ(game->hintEmitters[0], 1);
    EXPECT_EQ(game->hintEmitters[1], 2);
    CommonSceneLife life;
    life.name = "sparkle";
    life.content_type = "particle";
    game->SetSceneLife({life});  // emitter 5
    game->Init();
    game->levelTimeControl = &timeText;
    // Three calls may create only one exit effect: the scene life took emitter 5, the effect gets
    // 6, and no 7 appears in the expected log.
    game->SetExitHover(false);
    game->SetExitHover(false);
    game->SetExitHover(true);  // exit effect: emitter 6
    // Drops the messages of the set-up, such as the toolbar being shown, so that only the
    // destruction is compared.
    log.clear();
    delete game;
    // The description outlives its game, so its pointer back to the game has to be cleared during
    // destruction.
    EXPECT_EQ(desc.m_pGame, nullptr);
    // The derived part goes first; the linked game goes down whole inside the base's destructor.
    EXPECT_EQ(log, (std::vector<std::string>{"deleted game", "drop game", "deleted linked", "drop game",
                                             "hint 3 destroyed", "hint 4 destroyed", "close button removed",
                                             "emitter 3 destroyed", "emitter 4 destroyed", "emitter 5 destroyed",
                                             "toolbar_panel hidden", "drag allowed", "hint 1 destroyed",
                                             "hint 2 destroyed", "level time hidden", "arrow animation released",
                                             "close button removed", "emitter 6 destroyed", "emitter 1 destroyed",
                                             "emitter 2 destroyed"}));
    // The hooks refer to local variables of this test and would outlive them, so they are reset
    // before it ends.
    hooks = {};
}

TEST_F(BaseGameTest, EveryGameMakesItsHints) {
    FakeParticles particles;
    particles.known = {"Get_Hint"};
    GameParams().particle_hint_scene = "scene_hint";
    GameParams().particle_hint_inventory = "inventory_hint";
    GameParams().default_window_width = 1024;
    GameParams().default_window_height = 768;
    std::vector<std::string> made;
    ParticleHintHooks& hooks = GetParticleHintHooks();
    hooks.make = [&](CBaseGame*, const std::string& name, const std::string* second, const std::string& particle) {
        // The second name is a pointer that is null for the scene hint, which is logged as "-";
        // the inventory hint passes both names.
        made.push_back(name + "/" + (second ? *second : "-") + "/" + particle);
        // The hook may return no hint at all, and the game has to live and be destroyed with null
        // hints.
        return static_cast<CParticleHint*>(nullptr);
    };
    {
        TestGame game;
        EXPECT_EQ(made, (std::vector<std::string>{"scene_hint/-/Get_Hint", "scene_hint/inventory_hint/Get_Hint"}));
        ASSERT_NE(game.blackoutSprite, nullptr);
        // The blackout sprite takes its width from the default window set above, which therefore
        // has to be in place before the game is built.
        EXPECT_EQ(game.blackoutSprite->GetWidth(), 1024.0f);
        EXPECT_EQ(game.blackoutSprite->GetColor(2), 0u);
        EXPECT_NE(game.hintEmitters[0], -1);
    }
    hooks = {};
}

TEST_F(BaseGameTest, HintEmittersDrawWithTheGivenAlpha) {
    FakeParticles particles;
    particles.known = {"Get_Hint"};
    TestGame game;
    // The numbers are copied first because they are the keys under which the fake keeps each
    // emitter's alpha.
    const int first = game.hintEmitters[0], second = game.hintEmitters[1];
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    game.RenderHintEmitters(90);
    EXPECT_EQ(particles.rendered, (std::vector<int>{first, second}));
    EXPECT_EQ(particles.caps[first], 90);
    EXPECT_EQ(particles.caps[second], 90);
    // Values above 255 are limited: 400 arrives at the emitter as 255, while 90 passed unchanged.
    game.RenderHintEmitters(400);
    EXPECT_EQ(particles.caps[first], 255);
}

TEST_F(BaseGameTest, HintParticlesFadeTogether) {
    std::vector<std::string> faded;
    ParticleHintHooks& hooks = GetParticleHintHooks();
    int next = 0;
    hooks.make = [&](CBaseGame*, const std::string&, const std::string*, const std::string&) {
        return reinterpret_cast<CParticleHint*>(static_cast<intptr_t>(++next));
    };
    hooks.fadeOut = [&](CParticleHint* hint, float duration) {
        // Records hint and duration together, so one call with 2.0 has to produce "1@2" and "2@2":
        // both hints, in order, with the same duration.
        faded.push_back(std::to_string(reinterpret_cast<intptr_t>(hint)) + "@" + std::to_string(static_cast<int>(duration)));
    };
    {
        TestGame game;
        game.FadeOutHintParticles(2.0f);
    }
    EXPECT_EQ(faded, (std::vector<std::string>{"1@2", "2@2"}));
    hooks = {};
}

TEST_F(BaseGameTest, InterfacePassesInTheirOrder) {
    CBaseGui toolbar, splash, skip, task;
    skip.name = "button_skip";
    // Gives the button the area from 0 to 10, so the test point (5, 5) lies inside it.
    skip.bounds.right = skip.bounds.bottom = 10;
    ControlChildren splashChildren(splash, {&skip});
    gui.controls = {{"hint_splash", &splash}};
    TestGame game;
    EXPECT_TRUE(game.IsPointOverInterface({5, 5}, false));
    // Hiding the parent is enough: the skip button itself stays visible and still contains the
    // point, but no longer counts.
    splash.SetVisible(false);
    EXPECT_FALSE(game.IsPointOverInterface({5, 5}, false));
    CBaseGui close;
    close.bounds.right = close.bounds.bottom = 10;
    close.SetEnable(false);
    gui.controls["CloseMiniWindowBtn"] = &close;
    EXPECT_FALSE(game.IsPointOverInterface({5, 5}, false));  // only while enabled
    close.SetEnable(true);
    EXPECT_TRUE(game.IsPointOverInterface({5, 5}, false));
}

TEST_F(BaseGameTest, SkipButtonAndParentGame) {
    CBaseGui skip;
    gui.controls["SkipMiniWindowBtn"] = &skip;
    world.controlCentre = true;
    TestGame plain;
    plain.UpdateSkipButton();
    EXPECT_TRUE(skip.IsVisible());
    TestGame skippable;
    // With these parameters the update hides the button, while the plain game above shows it. Read
    // the expectation, not the parameter's name.
    skippable.SetParams({"enable_skip_minigame_btn:any", "parent_minigame:7"});
    skippable.UpdateSkipButton();
    EXPECT_FALSE(skip.IsVisible());
    EXPECT_FALSE(skippable.HasParentMiniGame());  // a location is no mini-game
    // The parent_minigame entry has been there all along; it counts only once the game reports
    // itself as a mini-game.
    skippable.miniGame = true;
    EXPECT_TRUE(skippable.HasParentMiniGame());
}

TEST_F(BaseGameTest, HeldObjectAnswersExceptForGame999) {
    CWorldObject held, under;
    world.held = &held;
    world.underPoint = &under;
    TGame desc;
    TestGame game;
    game.SetDescription(&desc);
    // Changed after SetDescription, so the game must read the number at the time of the query.
    desc.n = 4;
    EXPECT_EQ(game.GetObjectAtPointAny(1, 2, &game), &held);
    desc.n = 999;
    // For number 999 the object in hand is passed over and the one below the point is returned,
    // though world.held is still set.
    EXPECT_EQ(game.GetObjectAtPointAny(1, 2, &game), &under);
    // GetObjectAtPoint is asked while the held object is still set as well, and it too gives the
    // object under the point.
    EXPECT_EQ(game.GetObjectAtPoint(1, 2, nullptr, 1), &under);
}

TEST_F(BaseGameTest, HiddenInterfaceObjectDoesNotCount) {
    CBaseGui info;
    info.name = "MiniGameInfo";
    info.bounds.right = 100;
    info.bounds.bottom = 100;
    gui.controls["MiniGameInfo"] = &info;
    TestGame game;
    EXPECT_TRUE(game.IsPointOverInterface({50, 50}, false));
    // The point lies inside the bounds both times, so visibility alone changes the answer.
    info.SetVisible(false);
    EXPECT_FALSE(game.IsPointOverInterface({50, 50}, false));
}

TEST_F(BaseGameTest, GameWindowUnderTheCursor) {
    // At position (10, 20) this 100 by 50 picture covers x from 10 to 110 and y from 20 to 70. The
    // point (10, 20) is on the edge and hits only the main picture; x = 110 misses both.
    Sprite back(nullptr, 0, 0, 100, 50);
    TestGame game;
    game.x = 10;
    game.y = 20;
    struct Case {
        float x, y;
        bool picture, backPicture;
    } cases[] = {{10, 20, true, false}, {109.5f, 69.5f, true, true}, {110, 20, false, false}, {5, 30, false, false}};
    for (const Case& c : cases) {
        gui.mouseX = c.x;
        gui.mouseY = c.y;
        game.backSprite = &back;  // the main picture: half-open rectangle
        EXPECT_EQ(game.IsCursorOverGui(), c.picture) << c.x;
        // Only one of the two pictures is set at a time; otherwise a hit on one would hide a miss
        // on the other.
        game.backSprite = nullptr;
        game.backPicture = &back;  // the back picture alone: strictly inside
        EXPECT_EQ(game.IsCursorOverGui(), c.backPicture) << c.x;
        game.backPicture = nullptr;
    }
    // With neither picture set there is no window to hit.
    EXPECT_FALSE(game.IsCursorOverGui());
}

TEST_F(BaseGameTest, CloseButtonPassesOfTheAdditionalGame) {
    std::vector<std::string> log;
    LoggedControl button(log, "close");
    gui.controls["CloseMiniWindowBtn"] = &button;
    TGame desc;
    desc.n = 6;
    TestGame game;
    game.SetDescription(&desc);
    // Runs two layer ranges and both flag values as one frame would, and returns how often the
    // button was logged. The log is cleared first, so each count stands alone.
    auto passes = [&] {
        log.clear();
        game.RenderGuiLayerRange(0, 3);
        game.RenderGuiLayerRange(3, 5);
        game.RenderGuiLayer(false);
        game.RenderGuiLayer(true);
        return log.size();
    };
    // Layer 3 lies on the border of the two ranges: it belongs to the one that ends at 3 and not
    // to the one that starts there, so the button is not drawn twice.
    world.closeButtonLayers[6] = 3;
    EXPECT_EQ(passes(), 0u);  // not the additional game
    world.additionalGame = &game;
    EXPECT_EQ(passes(), 1u);  // layer 3: only in the range (0, 3]
    world.miniWindowBusy = true;
    EXPECT_EQ(passes(), 0u);
    world.miniWindowBusy = false;
    // A layer of -1 means the item exists without a layer, which moves the drawing from the ranges
    // to the flagged passes.
    world.closeButtonLayers[6] = -1;
    EXPECT_EQ(passes(), 1u);  // no layer: the flagged pass while the field is hidden
    world.fieldShown = true;
    EXPECT_EQ(passes(), 0u);  // field shown, no information dialog
    world.infoShown = true;
    EXPECT_EQ(passes(), 2u);  // not a first-family game: both passes
    world.firstFamily = true;
    EXPECT_EQ(passes(), 1u);
    // A missing entry differs from -1: the button is then drawn in no pass, even with the dialog
    // still shown.
    world.closeButtonLayers.clear();
    EXPECT_EQ(passes(), 0u);  // no item of this game
}

}  // namespace
