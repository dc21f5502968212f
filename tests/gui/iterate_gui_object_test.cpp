// The iterate-state button: its parameters, the drag states frame by frame with the fake mouse,
// accepted and refused drops (single item, lists, the fall-back reaction by layer), the way home,
// the animations by skin, the activation emitter, the activity test with saved scenes, the clone
// and an item destroyed while carried.
#include <gtest/gtest.h>

#include "gui/ButtonFrameFlags.h"
#include "gui/IterateGuiObject.h"
#include "tests/gui/GameItemsFixture.h"

namespace {

// The helpers share one pairing: Item() gives the control the unique name "key", and Lock() makes
// an object wait for that same name. Without Lock(), or a wish list the test writes itself, no
// object waits for the item.
struct IterateTest : GameItemsFixture {
    // The 16 x 16 item "key" at (500, 500).
    CIterateGuiObject* Item(const std::string& extra = "") {
        auto* item = dynamic_cast<CIterateGuiObject*>(LoadControls(TypedCtrl(
            "IterateGuiObject", "key_item",
            "<unique_name>key</unique_name><pos x=\"500\" y=\"500\"/><sprites><spt>spt_item</spt></sprites>" + extra)));
        // EXPECT is used because GoogleTest's fatal ASSERT macros need a void function and this
        // one returns a value. A control of another class therefore records a failure and still
        // comes back as null.
        EXPECT_NE(item, nullptr);
        return item;
    }
    // A lock at (100, 100) whose first state waits for the key.
    GuiFakeObject& Lock(const std::string& objectName = "lock") {
        GuiFakeObject& o = Target(world.mainGame, objectName, {100, 100});
        // The wait sits in state 0, so moving the object on to state 1, by an accepted drop or by
        // hand, ends it.
        o.desc.states[0].iterate_gui_item = "key";
        o.desc.type = "door";
        return o;
    }
    void Frame(CIterateGuiObject* item, float x, float y, bool down = false, bool up = false) {
        // Both flags are reached through global accessors and outlive a frame. They are cleared
        // first, or a press taken in the previous frame could still count as taken in this one.
        ButtonPressTaken() = false;
        ButtonHovered() = false;
        Mouse(x, y, down, up);
        // Input comes before Update, so a click and what follows from it fall within one call.
        // Each call stands for 0.1 s, which is what the frame counts in the tests rest on.
        item->UpdateInput(0.1f);
        item->Update(0.1f);
    }
    // Picks the item up and carries it so that its corner lands at (x, y), then clicks there.
    void CarryAndDrop(CIterateGuiObject* item, float x, float y) {
        // The grab point is 5 pixels inside the corner at (500, 500), and that distance is kept
        // while carrying. This is why the final click goes to (x + 5, y + 5) to bring the corner
        // to (x, y).
        Frame(item, 505, 505, true);
        ASSERT_EQ(item->dragState, CIterateGuiObject::Carried);
        // The button is up in this frame and the item must stay Carried: one click picks up and a
        // second click drops, with no need to hold the button.
        Frame(item, 300, 300);
        ASSERT_EQ(item->dragState, CIterateGuiObject::Carried);
        Frame(item, x + 5, y + 5, true);
    }
    void FlyHome(CIterateGuiObject* item) {
        // The limit of 50 frames, 5 s in all, turns an item that never lands into a failed check
        // in the caller instead of an endless loop. The mouse waits at (0, 0), away from the
        // item's home.
        for (int i = 0; i < 50 && item->dragState != CIterateGuiObject::Idle; ++i) Frame(item, 0, 0);
    }
};

TEST_F(IterateTest, Parameters) {
    media.knownMovies = {"m_act0", "m_idle1"};
    media.knownEmitters = {"fx_want"};
    struct Case {
        const char* under;
        bool expected;
    };
    // Just the exact text "1" switches the flag on; "true" and "01" both read as false.
    for (const Case& c : {Case{"1", true}, Case{"true", false}, Case{"01", false}, Case{"", false}}) {
        CIterateGuiObject* item = Item(std::string("<activation_emitter_render_under>") + c.under +
                                       "</activation_emitter_render_under>");
        EXPECT_EQ(item->renderEmitterUnder, c.expected) << c.under;
    }
    CIterateGuiObject* item = Item(
        "<coef_fly>2.5</coef_fly><idle_anim_deley>3</idle_anim_deley><min_check>x</min_check>"
        "<activation_emitter>fx_want</activation_emitter><activation_emitter_offset_x>7.9</activation_emitter_offset_x>"
        "<drag_spt>spt_target</drag_spt><disabled_cursor>spt_cursor_no</disabled_cursor>"
        "<activation_anim_0>m_act0</activation_anim_0><activation_anim_offset_0>3|4</activation_anim_offset_0>"
        "<idle_anim_1>m_idle1</idle_anim_1><intersect_anim_0>m_unknown</intersect_anim_0>"
        "<skins><skin id=\"1\"><sprites><spt>spt_item</spt></sprites></skin></skins>");
    EXPECT_FLOAT_EQ(item->coefFly, 2.5f);
    EXPECT_FLOAT_EQ(item->idleCountdown, 3);
    // The text "x" is enough to switch the saved-scene check off; "min_check" need not be "1".
    EXPECT_FALSE(item->checkSavedScenes);
    EXPECT_NE(item->activationEmitter, -1);
    // The offset is cut to its whole part, 7.9 to 7, not rounded to 8.
    EXPECT_FLOAT_EQ(item->emitterOffsetX, 7);
    EXPECT_EQ(item->homePosition, (engVector{500, 500}));
    EXPECT_EQ(item->GetDragSprite(), SpriteNamed("spt_target"));
    EXPECT_EQ(item->disabledCursor, "spt_cursor_no");
    ASSERT_EQ(item->activationAnims.count(0), 1u);
    // The text "3|4" is split at the bar into x = 3 and y = 4.
    EXPECT_EQ(item->activationAnims[0].offset, (engVector{3, 4}));
    EXPECT_NE(item->activationAnims[0].player, nullptr);
    EXPECT_EQ(item->idleAnims.count(1), 1u);  // skins 0 up to the skin count are read
    // The entry for skin 0 exists although its movie is unknown, so code walking these maps has to
    // expect a null player.
    ASSERT_EQ(item->hoverAnims.count(0), 1u);
    EXPECT_EQ(item->hoverAnims[0].player, nullptr);  // an unknown movie leaves no player
}

TEST_F(IterateTest, AnAcceptedDropIteratesTheObjectOnceAndTheItemFliesHome) {
    GuiFakeObject& lock = Lock();
    CIterateGuiObject* item = Item();
    Frame(item, 505, 505, true);
    EXPECT_EQ(item->dragState, CIterateGuiObject::Carried);
    EXPECT_EQ(DraggedIterateItem(), item);
    EXPECT_EQ(world.attachment, SpriteNamed("spt_item"));
    // The offset is the item's corner minus the mouse: 500 - 505 = -5 on both axes. The sprite
    // thus stays where it was gripped and does not jump to the cursor.
    EXPECT_EQ(world.attachmentOffset, (engVector{-5, -5}));
    Frame(item, 300, 300);
    EXPECT_EQ(item->dragState, CIterateGuiObject::Carried);
    item->Render();
    EXPECT_EQ(world.cursorKinds.back(), -1);  // carried: the cursor draws the sprite
    Frame(item, 115, 115, true);
    EXPECT_EQ(item->dragState, CIterateGuiObject::Dropped);
    // The mouse at 115 plus the offset of -5 puts the dropped corner at 110.
    EXPECT_EQ(item->dropPosition, (engVector{110, 110}));
    EXPECT_EQ(world.iterated, (std::vector<std::string>{"lock"}));
    EXPECT_EQ(world.actions, (std::vector<std::string>{"0:lock"}));
    EXPECT_EQ(lock.state, 1);
    EXPECT_EQ(world.attachment, nullptr);
    EXPECT_EQ(DraggedIterateItem(), nullptr);
    // The item is disabled from the drop until it lands, so it cannot be picked up in flight.
    EXPECT_FALSE(item->IsEnabled());
    // One frame of 0.1 s does not cover the way from (110, 110) back to (500, 500), so the state
    // must still be Dropped.
    Frame(item, 0, 0);
    EXPECT_EQ(item->dragState, CIterateGuiObject::Dropped);  // flying at "coef_fly"
    EXPECT_TRUE(item->IsDragActive());
    FlyHome(item);
    EXPECT_EQ(item->dragState, CIterateGuiObject::Idle);
    EXPECT_EQ(item->position, (engVector{500, 500}));
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_EQ(item->GetButtonState(), CButton::Normal);
    // The trigger carries the control's name "key_item", while objects wait for its unique name
    // "key"; the two must not be mixed up.
    EXPECT_EQ(world.triggers, (std::vector<std::string>{"4:key_item"}));
    EXPECT_EQ(world.iterated.size(), 1u);  // once
}

TEST_F(IterateTest, ADropBesideTheObjectIsRefusedWithTheFakeAnimation) {
    media.knownMovies = {"m_fake"};
    GuiFakeObject& lock = Lock();
    CIterateGuiObject* item = Item("<fake_animation>m_fake</fake_animation><fake_animation_x>40</fake_animation_x>"
                                   "<fake_animation_y>50</fake_animation_y><bbt_fake_text>TXT_NO</bbt_fake_text>");
    // The item then covers 140 to 156 and the mouse stands at 145, both clear of the lock's last
    // pixel at 131.
    CarryAndDrop(item, 140, 140);  // the lock covers 100..131
    EXPECT_EQ(item->dragState, CIterateGuiObject::Dropped);
    EXPECT_EQ(lock.state, 0);
    ASSERT_NE(item->fakeAnimation, nullptr);
    EXPECT_EQ(item->fakePosition, (engVector{40, 50}));
    item->Render();
    // The movie is drawn at the two parameters as they stand, not relative to the item or to the
    // place of the drop.
    EXPECT_EQ(media.Last("m_fake")->drawnAt.back(), (engVector{40, 50}));
    const size_t hintsBefore = world.hints.size();  // the frame of the drop gave the first
    Frame(item, 0, 0);
    EXPECT_EQ(world.hints.size(), hintsBefore + 1);  // every frame while it plays
    EXPECT_EQ(world.hints.back(), "TXT_NO");
    media.Last("m_fake")->finished = true;
    FlyHome(item);
    // Once the movie has finished and the item is home, its player must have been freed, not
    // merely forgotten; the empty list of living players proves it.
    EXPECT_EQ(item->fakeAnimation, nullptr);
    EXPECT_TRUE(media.alivePlayers.empty());
    EXPECT_EQ(item->position, (engVector{500, 500}));
}

TEST_F(IterateTest, OnlyTheFirstMatchingListEntryDecidesAndEveryMatchRecordsItsObject) {
    struct Case {
        engVector drop;
        bool accepted;
    };
    for (const Case& c : {Case{{110, 110}, true}, Case{{300, 300}, false}}) {
        SCOPED_TRACE(c.accepted);
        // Records and objects of the first case would otherwise leak into the second, whose check
        // is that nothing was recorded.
        world.store.clear();
        world.mainGame.objects.clear();
        world.needIterate.clear();
        CIterateGuiObject* item = Item();  // first: a new layout frees the sprites of the last one
        GuiFakeObject& chest = Target(world.mainGame, "chest", {100, 100});
        chest.desc.states[0].iterate_gui_item_list = {
            {"other", "x", 1}, {"key", "lid", 3}, {"key", "", 4}, {"key", "lamp", 5}};
        CarryAndDrop(item, c.drop.x, c.drop.y);
        if (c.accepted) {
            // The entries numbered 3 and 5 match the key and record their objects in list order.
            // The "other" entry does not match, and the entry numbered 4 leaves no record. The
            // state still moves by a single step, to 1.
            EXPECT_EQ(world.needIterate, (std::vector<std::tuple<int, int, std::string>>{{0, 3, "lid"}, {0, 5, "lamp"}}));
            EXPECT_EQ(chest.state, 1);
        } else {
            EXPECT_TRUE(world.needIterate.empty());
            EXPECT_EQ(chest.state, 0);
        }
    }
}

TEST_F(IterateTest, HintTextsOfAHiddenOrDisabledItemAndTheEndOfTheFlightByMessage) {
    CIterateGuiObject* item = Item("<bbt_wrong_text>TXT_HIDDEN</bbt_wrong_text><disabled_bbt>TXT_DISABLED</disabled_bbt>");
    item->SetVisible(false);
    // The button is released over the item in this frame. Both hints hang on the release, not on
    // hovering or on the press.
    Frame(item, 505, 505, false, true);
    item->SetVisible(true);
    item->SetEnable(false);
    EXPECT_EQ(item->GetButtonState(), CButton::Disabled);
    Frame(item, 505, 505, false, true);
    Frame(item, 50, 50, false, true);  // released away from the item: nothing
    // The third is the base control's own "bbt_wrong_text" rule for a visible control released upon.
    EXPECT_EQ(world.hints, (std::vector<std::string>{"TXT_HIDDEN", "TXT_DISABLED", "TXT_HIDDEN"}));
    item->SetEnable(true);
    EXPECT_EQ(item->GetButtonState(), CButton::Normal);

    EXPECT_FALSE(item->OnMessage(Msg::InitWithCode(42)));  // "GBM_ENDFLY" while idle: not handled
    // No object is in the scene, so this drop is refused; a refused item goes through Dropped on
    // its way home just as an accepted one does.
    CarryAndDrop(item, 300, 300);
    ASSERT_EQ(item->dragState, CIterateGuiObject::Dropped);
    EXPECT_TRUE(item->OnMessage(Msg::InitWithCode(42)));
    // The message moves the item home at once, but the state changes to Idle in the next frame's
    // update, hence the extra Frame() before the second check.
    EXPECT_EQ(item->position, (engVector{500, 500}));
    Frame(item, 0, 0);
    EXPECT_EQ(item->dragState, CIterateGuiObject::Idle);
}

TEST_F(IterateTest, AnInstantReturnLandsHomeInTheFrameOfTheDrop) {
    Lock();
    CIterateGuiObject* item = Item("<return_type>instant</return_type>");
    CarryAndDrop(item, 110, 110);
    // The last Frame() inside CarryAndDrop() runs both the drop and the update after it, so the
    // item is already Idle here without any FlyHome().
    EXPECT_EQ(item->dragState, CIterateGuiObject::Idle);
    EXPECT_EQ(item->position, (engVector{500, 500}));
    EXPECT_TRUE(item->IsEnabled());
}

TEST_F(IterateTest, AnUnwantedItemMeetsTheTopmostObjectsReaction) {
    // Three objects share one place and none of them waits for the key, so the layer alone can
    // decide which one reacts.
    GuiFakeObject& low = Target(world.mainGame, "low", {100, 100});
    GuiFakeObject& high = Target(world.mainGame, "high", {100, 100});
    GuiFakeObject& later = Target(world.mainGame, "later", {100, 100});
    low.desc.layer = 1;
    high.desc.layer = 5;
    later.desc.layer = 1;
    high.specificMovie = "m_react";
    CIterateGuiObject* item = Item();
    CarryAndDrop(item, 110, 110);
    EXPECT_EQ(world.specificDialogs, (std::vector<std::string>{"high:key"}));
    EXPECT_FALSE(item->IsVisible());
    EXPECT_EQ(item->hiddenUntilMovie, "m_react");
    // The movie's name travels as a pushed parameter, so it must be pushed before the message is
    // sent. The end of another movie, "m_other", must leave the item hidden.
    GetEventManager().PushMessageParam("m_other");
    GetEventManager().SendMessage(1, 25, 0);
    EXPECT_FALSE(item->IsVisible());
    GetEventManager().PushMessageParam("m_react");
    GetEventManager().SendMessage(1, 25, 0);
    EXPECT_TRUE(item->IsVisible());
    EXPECT_TRUE(item->hiddenUntilMovie.empty());

    // Among equal layers the later object of the list reacts.
    high.desc.layer = 1;
    world.specificDialogs.clear();
    // The item can be picked up again at (505, 505) only after it has landed, so the flight must
    // end before the second carry.
    FlyHome(item);
    CarryAndDrop(item, 110, 110);
    EXPECT_EQ(world.specificDialogs, (std::vector<std::string>{"later:key"}));
}

TEST_F(IterateTest, ActivityDrivesTheEmitterAndTheSkinsAnimations) {
    media.knownMovies = {"m_act0", "m_act1", "m_idle0"};
    media.knownEmitters = {"fx_want"};
    CIterateGuiObject* item = Item(
        "<activation_emitter>fx_want</activation_emitter><activation_emitter_offset_x>2</activation_emitter_offset_x>"
        "<activation_emitter_render_under>1</activation_emitter_render_under>"
        "<activation_anim_0>m_act0</activation_anim_0><activation_anim_1>m_act1</activation_anim_1>"
        "<skins><skin id=\"1\"><sprites><spt>spt_item</spt></sprites></skin></skins>");
    EXPECT_FALSE(item->active);
    GuiFakeObject& lock = Lock();
    for (int i = 0; i < 6; ++i) Frame(item, 0, 0);  // the 0.5 s check falls due
    EXPECT_TRUE(item->active);
    EXPECT_TRUE(media.emitters[0].working);
    // The emitter stands at the item's position plus its offset: 500 + 2 = 502, with y left at
    // 500.
    EXPECT_EQ(media.emitters[0].at, (engVector{502, 500}));
    EXPECT_TRUE(media.emitters[0].carried) << "moved there with its particles";
    ASSERT_NE(item->playingActivation, nullptr);
    EXPECT_EQ(item->playingActivation->movieName, "m_act0");
    item->Render();
    EXPECT_EQ(media.emitters[0].renders, 1);  // once, under the item
    EXPECT_EQ(media.Last("m_act0")->drawnAt.size(), 1u);

    // A skin change stops the animations; the next check starts the new skin's.
    EXPECT_TRUE(item->OnMessage(Msg::InitWithInts(29, 1, 0)));
    EXPECT_EQ(item->playingActivation, nullptr);
    EXPECT_EQ(media.Last("m_act0")->pauses, 1);
    // A single 0.1 s frame is enough here; the new skin's animation does not wait for another half
    // second.
    Frame(item, 0, 0);
    ASSERT_NE(item->playingActivation, nullptr);
    EXPECT_EQ(item->playingActivation->movieName, "m_act1");

    // Nobody waits any more: the emitter stops and the animation leaves at the next check.
    lock.state = 1;
    // Six frames make 0.6 s, so the 0.5 s check surely falls due once more and sees that the lock
    // has moved on.
    for (int i = 0; i < 6; ++i) Frame(item, 0, 0);
    EXPECT_FALSE(item->active);
    EXPECT_FALSE(media.emitters[0].working);
    EXPECT_EQ(item->playingActivation, nullptr);
}

TEST_F(IterateTest, TheMaskSwapFollowsActivityWithoutAnyAnimation) {
    CIterateGuiObject* item = Item("<alternative_mask_sprite>spt_target</alternative_mask_sprite>");
    ASSERT_EQ(item->alternativeMaskSprite, SpriteNamed("spt_target"));
    Sprite* before = item->maskSprite;
    Lock();
    for (int i = 0; i < 6; ++i) Frame(item, 0, 0);
    EXPECT_TRUE(item->active);
    EXPECT_EQ(item->maskSprite, SpriteNamed("spt_target"));
    // The two pointers trade places, so the first mask is kept in the alternative's field and not
    // lost.
    EXPECT_EQ(item->alternativeMaskSprite, before);
}

TEST_F(IterateTest, SavedScenesOfClosedMiniWindowGamesCountUnlessMinCheck) {
    TSubGameDesc window;
    window.game = 7;
    window.mini_window = true;
    TSubGameDesc beside = window;
    beside.game = 8;
    beside.mini_window = false;
    // Game 8 is no mini window and comes first, so the search must pass over it and go on to game
    // 7.
    world.mainDesc.subgames = {beside, window};
    THidingObjectDesc safe;
    safe.states.resize(3);
    // Only state 2 of the safe wants the key, so a saved scene counts just when it holds the safe
    // in that state.
    safe.states[2].iterate_gui_item_list = {{"key", "", -1}};
    world.globalObjects["safe"] = safe;
    // The first entry has state 9 where the safe has 3 states, and the second names an object
    // nobody declared. Both must be skipped without ending the search, because the last entry is
    // the one that decides.
    world.savedScenes[7] = {{"safe", 9}, {"nobody", 2}, {"safe", 2}};
    world.savedScenes[8] = {{"safe", 2}};
    struct Case {
        const char* extra;
        int savedState;
        bool active;
    };
    // In the third case game 7 saved state 1, while game 8 still holds the safe in state 2. The
    // expected false therefore also shows that a game which is not a mini window is left out.
    const Case cases[] = {{"", 2, true}, {"<min_check>1</min_check>", 2, false}, {"", 1, false}};
    for (const Case& c : cases) {
        world.savedScenes[7].back().state = c.savedState;
        EXPECT_EQ(Item(c.extra)->IsActive(), c.active) << c.extra << " " << c.savedState;
    }
    world.savedScenes[7].back().state = 2;
    world.additionalOpen = true;
    world.additionalGame.number = 7;  // that game is open: its objects answer, not its save
    EXPECT_FALSE(Item()->IsActive());
    world.mainRunning = false;
    EXPECT_FALSE(Item()->IsActive());
}

TEST_F(IterateTest, AnItemDestroyedWhileCarriedTakesItsSpriteOffTheCursor) {
    CIterateGuiObject* item = Item();
    Frame(item, 505, 505, true);
    ASSERT_EQ(world.attachment, SpriteNamed("spt_item"));
    ResetGuiManagerForTest();  // the layout and its resources go
    // The dragged item is held in a global pointer. Unless the item clears it while being
    // destroyed, it would go on pointing at freed memory.
    EXPECT_EQ(DraggedIterateItem(), nullptr);
    EXPECT_EQ(world.attachment, nullptr);
}

TEST_F(IterateTest, ACloneOwnsItsPlayersAndEmitter) {
    media.knownMovies = {"m_act0", "m_hover0"};
    media.knownEmitters = {"fx_want"};
    CIterateGuiObject* item = Item("<activation_emitter>fx_want</activation_emitter>"
                                   "<activation_anim_0>m_act0</activation_anim_0><intersect_anim_0>m_hover0</intersect_anim_0>");
    // A value set by hand after loading tells a true copy of the fields from a control that was
    // merely set up afresh.
    item->checkTimer = 0.3f;
    auto* clone = dynamic_cast<CIterateGuiObject*>(item->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->checkTimer, 0.3f) << "every field copied";
    EXPECT_NE(clone->activationAnims[0].player, item->activationAnims[0].player);
    EXPECT_EQ(clone->activationAnims[0].movieName, "m_act0");
    EXPECT_NE(clone->activationEmitter, item->activationEmitter);
    EXPECT_NE(clone->activationEmitter, -1);
    // Two animations for each of two controls make four players; a shared player would give a
    // lower count.
    EXPECT_EQ(media.alivePlayers.size(), 4u);
    clone->Release();
    CBaseGui::DeleteControl(clone);
    // Deleting the clone takes its two players and its emitter and leaves the original's alone.
    // Had they been shared, the original would now hold freed ones.
    EXPECT_EQ(media.alivePlayers.size(), 2u);
    EXPECT_EQ(media.AliveEmitters(), 1);
    ResetGuiManagerForTest();
    EXPECT_TRUE(media.alivePlayers.empty());
    EXPECT_EQ(media.AliveEmitters(), 0);
}

}  // namespace
