// Taking, applying and returning an element with fake input and clock: the click is the release,
// what may not be taken, the modal dialog, the developer keys, the scene's judgement of an applied
// element with and without a translate movie, the put back with and without the flight home, the
// cancel from every state, and game event 5 at every return to the idle state.
#include <gtest/gtest.h>

#include <functional>

#include "gui/ButtonFrameFlags.h"
#include "gui/GuiManager.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/FakeWorldObject.h"
#include "tests/support/RecordingEvents.h"
#include "world/MovieManager.h"

namespace {

constexpr int kPageUp = 0x21;

struct PanelTakeTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ASSERT_NE(LoadPanel(), nullptr);
        for (const char* item : {"key", "coin", "lamp"}) AddOwned(item);
    }
    void TearDown() override {
        GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(&notified));
        GetGuiManager().modal.clear();
        HudFixture::TearDown();
    }
    // Takes the element at visible slot n.
    void Take(int n) {
        ClickSlot(n);
        ASSERT_EQ(panel->GetTakeState(), CMultiElement::Taken);
    }
    // A world object of the current game whose description is named so, in state `state`.
    FakeWorldObject* PlaceTarget(const std::string& descName, int state = 0) {
        if (!entry) entry = registry.RegisterGame(0, 0, 1024, 768, &game);
        auto* object = new FakeWorldObject(descName, descName, &game);
        object->AddState();
        object->AddState();
        object->EnterState(state);
        entry->objects.push_back(WorldObjectRef(object));
        return object;
    }
    // A target in state `state` whose state `left` (the one it left) has a translate movie of that
    // length.
    FakeWorldObject* PlaceTargetWithMovie(const std::string& descName, int state, int left, const std::string& movie,
                                          float lifeTime) {
        TTarvexMovie record;
        record.life_time = lifeTime;
        GetMovieManager().DeclareMovie(movie, record);
        FakeWorldObject* object = PlaceTarget(descName, state);
        object->desc.states[static_cast<size_t>(left)].translate_movie = movie;
        object->SetDescription(&object->desc);
        return object;
    }
    // The screen read again with one more control beside the toolbar; its new panel holds the
    // three items.
    void ReloadWith(const std::string& control) {
        WriteLayout("screen.xml", Ctrl("toolbar_panel", "<id>9</id><ext_path>toolbar.xml</ext_path>") + control);
        ASSERT_TRUE(Load(2, "screen.xml"));
        panel = dynamic_cast<CMultiElement*>(GetInventoryPanel());
        ASSERT_NE(panel, nullptr);
        for (const char* item : {"key", "coin", "lamp"}) panel->AddInventoryObject(item, 0, -1, 0, false, -1, item);
    }
    // The panel's take notifications (GUI notification 24) count in `notified`.
    void CountNotifications() {
        GetEventManager().AddListener(0, CMultiElement::kTakeNotification, reinterpret_cast<EventSender>(panel),
                                      reinterpret_cast<uintptr_t>(&notified),
                                      [](EventSender, uintptr_t count) { ++*reinterpret_cast<int*>(count); });
    }
    // The location uses the taken element on that object.
    void Apply(const std::string& target) {
        panel->m_strApplyTarget = target;
        panel->ApplyTaken(true);
    }

    RecordingEvents done{{CMultiElement::kTakenElementDone}};
    GameEntry* entry = nullptr;
    int notified = 0;
};

TEST_F(PanelTakeTest, TheReleaseTakesTheElementUnderTheCursor) {
    guitest::FakeSounds sounds;
    panel->m_strTakeSound = "pick";
    GetDescriptionByName("coin")->inventory_combi = "purse";
    PointAtSlot(0);
    Frame(true);  // pressed over the key
    PointAtSlot(1);
    Frame(true);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << "a press takes nothing";
    Frame(false);  // released over the coin
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Taken);
    EXPECT_EQ(panel->GetTakenIndex(), 1);
    EXPECT_EQ(GetTutorialEvents().givenInventoryItem, "coin");
    EXPECT_EQ(panel->m_strHighlight, "purse");
    EXPECT_EQ(sounds.started, std::vector<std::string>{"pick"});
    // The grab offset is from the slot's centre.
    EXPECT_EQ(panel->m_vGrabOffset, (engVector{kIcon / 2 - kSegment / 2, kIcon / 2 - 25}));
    // Drawn at the cursor, less half its drag picture.
    EXPECT_EQ(panel->GetTakenElementPosition(), (engVector{host.mouseX - kIcon / 2, host.mouseY - kIcon / 2}));
    EXPECT_NE(panel->GetTakenSprite(), nullptr);
    // Outside the slots nothing is taken.
    panel->CancelTake();
    Frame(false);
    host.mouseX = 20;
    Frame(true);
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
}

// A group element, an incomplete one, a blocked panel and a tutorial-free refusal take nothing;
// the tooltip still shows.
TEST_F(PanelTakeTest, WhatMayNotBeTakenStillShowsItsTooltip) {
    for (const char* item : {"key", "coin", "lamp"}) GetDescriptionByName(item)->text_inv_bbt = std::string("tip_") + item;
    ASSERT_NO_FATAL_FAILURE(ReloadWith(Ctrl("BBTDialog", "<visible>0</visible>")));
    panel->GetElement(0)->m_strGroup = "vase";
    panel->GetElement(1)->m_bTakeable = false;
    panel->GetElement(2)->m_bDraggable = false;
    for (int slot : {0, 1, 2}) {
        host.hints.clear();
        ClickSlot(slot);
        EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << slot;
        EXPECT_FALSE(host.hints.empty()) << slot;
    }
    EXPECT_EQ(host.hints.back(), "tip_lamp");
    // "block_drag": a plain element waits until the block is lifted.
    panel->GetElement(2)->m_bDraggable = true;
    panel->SetTakeBlocked(true);
    ClickSlot(2);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    panel->SetTakeBlocked(false);
    ClickSlot(2);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Taken);
}

TEST_F(PanelTakeTest, AModalDialogSkipsTheWholeUpdate) {
    CBaseGui modal;
    GetGuiManager().modal.push_back(&modal);
    panel->m_strHighlight = "key";
    panel->Scroll(1);
    ClickSlot(0);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(panel->m_vScroll, (engVector{kSegment, 0})) << "no slide";
    EXPECT_EQ(panel->GetElement(0)->m_vIcons.front().glowAlpha, 0) << "no glow";
    GetGuiManager().modal.clear();
    Frame(false, 0.1f);
    EXPECT_LT(panel->m_vScroll.x, kSegment);
}

TEST_F(PanelTakeTest, TheDevelopersRemovalKeyWorksOnlyInCheatMode) {
    PointAtSlot(0);
    keys.Hold(kPageUp, true);
    Frame(false);
    EXPECT_EQ(panel->GetElementCount(), 3) << "no cheat mode";
    keys.NextFrame();
    keys.Hold(kPageUp, false);
    Frame(false);
    host.cheat = true;
    keys.NextFrame();
    keys.Hold(kPageUp, true);
    Frame(false);
    EXPECT_EQ(panel->FindElementIndex("key"), -1);
    EXPECT_EQ(FindItem(Items(), "key"), nullptr);
    EXPECT_NE(FindItem(Items(), "coin"), nullptr);
}

// Used up: the element is gone, the panel puts it back (state 3) and then idles; game event 5
// comes at both steps.
TEST_F(PanelTakeTest, AnElementUsedUpEndsThroughThePutBack) {
    MakeCurrentGame(0);
    PlaceTarget("door");
    Take(1);
    Apply("door");
    panel->RemoveElement("coin");
    EXPECT_EQ(panel->GetTakenIndex(), -1);
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::PutBack);
    EXPECT_EQ(done.Ids().size(), 1u);
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(done.Ids().size(), 2u);
    EXPECT_EQ(panel->GetElementName(1), "lamp") << "the next element was not popped back";
    EXPECT_TRUE(panel->m_strApplyTarget.empty());
}

// Used up on an object with "inv_onmouse_aftercast" still ends through the put back.
TEST_F(PanelTakeTest, AnElementUsedUpOnAnAftercastObjectIsPutBackToo) {
    MakeCurrentGame(0);
    PlaceTarget("door")->desc.inv_onmouse_aftercast = true;
    Take(1);
    Apply("door");
    panel->RemoveElement("coin");
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::PutBack);
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(done.Ids().size(), 2u);
}

// Still there: the element pops back and the panel idles; on an aftercast object it stays taken.
TEST_F(PanelTakeTest, AnElementThatStaysPopsBackOrStaysOnTheCursor) {
    MakeCurrentGame(0);
    PlaceTarget("door");
    PlaceTarget("well")->desc.inv_onmouse_aftercast = true;
    Take(1);
    Apply("door");
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(panel->GetTakenIndex(), -1);
    EXPECT_EQ(done.Ids().size(), 1u);

    Take(1);
    Apply("well");
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Taken);
    EXPECT_EQ(panel->GetTakenIndex(), 1);
    EXPECT_EQ(done.Ids().size(), 1u) << "no return to idle";
}

// The judgement waits for the translate movie of the state the object left; without a known
// movie it judges at once.
TEST_F(PanelTakeTest, TheJudgementWaitsForTheTranslateMovie) {
    MakeCurrentGame(0);
    PlaceTargetWithMovie("door", 1, 0, "hud_test_open_door", 0.5f);
    Take(1);
    Apply("door");
    Frame(false, 0.1f);
    EXPECT_NEAR(panel->m_fApplyWait, 0.4f, 1e-5) << "looked up in the first frame, which counts";
    EXPECT_FALSE(panel->m_bApplyPending);
    for (int i = 0; i < 3; ++i) Frame(false, 0.1f);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Applied) << "0.4 s of 0.5";
    for (int i = 0; i < 3; ++i) Frame(false, 0.1f);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << "judged once the wait is over";

    // A state without a movie, and a target no game has.
    FakeWorldObject* gate = PlaceTarget("gate", 1);
    (void)gate;
    for (const char* target : {"gate", "nowhere"}) {
        Take(1);
        Apply(target);
        Frame(false);
        EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << target;
    }
}

TEST_F(PanelTakeTest, APutBackElementJumpsOrFliesHome) {
    // Without a flight: idle at the next frame.
    Take(2);
    panel->ReturnTaken(true);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::PutBack);
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(done.Ids().size(), 1u);

    // With it: the element flies from where it was drawn to its slot, then idles.
    particles.known = {"trail"};
    Take(2);
    panel->m_hReturnFx = particles.CreateEmitter("trail");
    panel->m_vDragScale = {0.5f, 0.5f};
    panel->ReturnTaken(true);
    panel->m_bReturnWanted = true;
    panel->m_vReturnPos = {700, 300};
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Returning);
    EXPECT_EQ(panel->m_vDragScale, (engVector{1, 1})) << "it flies home at full size";
    EXPECT_TRUE(particles.IsWorking(panel->m_hReturnFx));
    const engVector slot = panel->GetSlotPosition(2, true);
    for (int i = 0; i < 200 && panel->GetTakeState() == CMultiElement::Returning; ++i) Frame(false, 0.02f);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    EXPECT_EQ(panel->m_vReturnPos, slot) << "the flight ends on its slot";
    EXPECT_EQ(panel->GetTakenIndex(), -1);
    EXPECT_FALSE(particles.IsWorking(panel->m_hReturnFx));
    EXPECT_EQ(done.Ids().size(), 2u);

    // A flight asked to end at once ends at the next frame.
    Take(2);
    panel->ReturnTaken(true);
    panel->m_bReturnWanted = true;
    panel->m_vReturnPos = {700, 300};
    Frame(false);
    panel->m_bReturnAtOnce = true;
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    EXPECT_FALSE(panel->m_bReturnAtOnce);
}

TEST_F(PanelTakeTest, CancelFromEveryState) {
    struct Case {
        int state;
        int after;
    };
    const Case cases[] = {{0, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 4}};
    for (const Case& c : cases) {
        panel->m_nTakeState = c.state;
        panel->m_fApplyWait = 2;
        EXPECT_EQ(panel->CancelTake(), c.state);
        EXPECT_EQ(panel->GetTakeState(), c.after) << c.state;
        EXPECT_EQ(panel->m_fApplyWait, 0);
    }
}

// A loud apply or return tells the panel's listeners (GUI notification 24); a quiet one does not.
TEST_F(PanelTakeTest, LoudAppliesAndReturnsNotify) {
    CountNotifications();
    Take(0);
    EXPECT_EQ(notified, 0);
    panel->ApplyTaken(true);
    panel->ReturnTaken(true);
    EXPECT_EQ(notified, 0);
    panel->ApplyTaken(false);
    panel->ReturnTaken(false);
    EXPECT_EQ(notified, 2);
    Frame(false);
    // A release while taken notifies; on the match-3 board it also puts the element back.
    Take(0);
    MakeCurrentGame(14);
    game.match3 = true;
    Frame(true);
    Frame(false);
    EXPECT_EQ(notified, 3 + 1);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::PutBack);
}

}  // namespace

namespace {

// Releasing the panel mid-flight or while a kill effect plays gives every emitter back once and
// leaves nothing behind (the sanitizer build watches the rest).
TEST_F(PanelTakeTest, APanelReleasedMidFlightOrWhileAnElementDiesLeavesNothing) {
    particles.known = {"trail", "puff", "sparkle"};
    GetDescriptionByName("lamp")->particle_inventory_kill.name = "puff";
    GetDescriptionByName("key")->particle_to_inventory = "sparkle";
    panel->Clear();
    for (const char* item : {"key", "coin", "lamp"}) panel->AddInventoryObject(item, 0, -1, 0, true, -1, item);
    panel->m_hReturnFx = particles.CreateEmitter("trail");
    Take(1);
    panel->ReturnTaken(true);
    panel->m_bReturnWanted = true;
    panel->m_vReturnPos = {700, 300};
    Frame(false);
    ASSERT_EQ(panel->GetTakeState(), CMultiElement::Returning);
    panel->RemoveElement("lamp");
    ASSERT_TRUE(panel->GetElement(2)->m_bRemoving);
    const int killFx = panel->GetElement(2)->m_KillFx.emitter;
    ResetGuiManagerForTest();
    panel = nullptr;
    std::map<int, int> destroyed;
    for (int handle : particles.destroyed) ++destroyed[handle];
    for (auto& [handle, times] : destroyed) EXPECT_EQ(times, 1) << handle;
    EXPECT_EQ(particles.working.count(killFx), 0u) << "the kill effect went with its element";
    EXPECT_TRUE(particles.working.empty()) << "every emitter was given back";
}

}  // namespace

namespace {

// The glow of the taken item's partner moves at 400 per second; the carried element hides the
// cursor with "drug_no_cursor"; a morph element starts its game instead of being taken; a game
// that holds the mouse for itself lets no release through.
TEST_F(PanelTakeTest, GlowCursorMorphAndCapturedInput) {
    GetDescriptionByName("key")->inventory_combi = "lamp";
    Take(0);
    Frame(false, 0.25f);
    EXPECT_FLOAT_EQ(panel->GetElement(2)->m_vIcons.front().glowAlpha, 120.0f) << "400 per second, from the taking frame on";
    Frame(false, 1.0f);
    EXPECT_FLOAT_EQ(panel->GetElement(2)->m_vIcons.front().glowAlpha, 255.0f);
    EXPECT_FLOAT_EQ(panel->GetElement(1)->m_vIcons.front().glowAlpha, 0.0f);

    GameParams().drug_no_cursor = true;
    FrameCursorShown() = true;
    Frame(false);
    EXPECT_FALSE(FrameCursorShown()) << "hidden while carried";
    panel->ReturnTaken(true);
    Frame(false);
    FrameCursorShown() = true;
    Frame(false);
    EXPECT_TRUE(FrameCursorShown());

    panel->GetElement(1)->m_nStartGame = 7;
    ClickSlot(1);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << "a morph element is not carried";

    MakeCurrentGame(0);
    g_pMainGame = &game;  // the inventory asks the running main game
    game.captured = true;
    ClickSlot(2);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << "the press was the game's";
    game.captured = false;
    ClickSlot(2);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Taken);
    g_pMainGame = nullptr;
}

}  // namespace

namespace {

// Each guard of the take refuses on its own: a release over an element that every other rule lets
// through takes nothing while the guard holds, and takes it once the guard is lifted.
TEST_F(PanelTakeTest, EachGuardOfTheTakeRefusesOnItsOwn) {
    ASSERT_NO_FATAL_FAILURE(ReloadWith(Ctrl("task_dialog", "<visible>0</visible>")));
    CBaseGui* task = GetGuiHost().FindGuiObject("task_dialog");
    ASSERT_NE(task, nullptr);
    struct Case {
        const char* guard;
        std::function<void(bool)> hold;
    };
    const Case cases[] = {
        {"the panel is not draggable", [&](bool on) { panel->m_bDraggable = !on; }},
        {"the panel is hidden", [&](bool on) { panel->SetVisible(!on); }},
        // The clip ends after the first slot; slot 1 lies past it.
        {"the cursor is outside the clip", [&](bool on) { panel->m_vClipSize = {on ? kSegment : 320.0f, 64}; }},
        {"the task dialog is open", [&](bool on) { task->SetVisible(on); }},
    };
    for (const Case& c : cases) {
        c.hold(true);
        ClickSlot(1);
        EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << c.guard;
        c.hold(false);
        ClickSlot(1);
        EXPECT_EQ(panel->GetTakeState(), CMultiElement::Taken) << c.guard << " lifted";
        panel->ReturnTaken(true);
        Frame(false);
        ASSERT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    }
    // A task dialog that shows but is disabled lets the element through.
    task->SetVisible(true);
    task->SetEnable(false);
    EXPECT_TRUE(panel->IsElementAllowed(1));
    task->SetEnable(true);
    EXPECT_FALSE(panel->IsElementAllowed(1));
}

// Only the visible slots answer the cursor: the element before the first visible one and the one
// after the last stay out of reach, though both lie where the row would draw them.
TEST_F(PanelTakeTest, OnlyTheVisibleSlotsAnswerTheCursor) {
    for (const char* item : {"a", "b", "c"}) AddOwned(item);  // six elements, four visible
    panel->SelectElement(1);
    struct Case {
        int slot;  // visible slot under the cursor, -1 the one before the first
        int element;
    };
    const Case cases[] = {{-1, -1}, {0, 1}, {3, 4}, {4, -1}};
    for (const Case& c : cases) {
        PointAtSlot(c.slot);
        EXPECT_EQ(panel->GetElementUnderCursor(), c.element) << "slot " << c.slot;
    }
    PointAtSlot(0);
    panel->SetVisible(false);
    EXPECT_EQ(panel->GetElementUnderCursor(), -1) << "a hidden panel has nothing under the cursor";
}

// With "selectable" a press selects the element under the cursor; a held button or a release does
// not, and without "selectable" nothing is ever selected.
TEST_F(PanelTakeTest, APressSelectsOnlyOnASelectablePanel) {
    panel->m_bDraggable = false;  // the release would take the element otherwise
    PointAtSlot(1);
    Frame(true);
    Frame(false);
    EXPECT_EQ(panel->m_nSelected, -1) << "not selectable";
    panel->m_bSelectable = true;
    Frame(true);
    EXPECT_EQ(panel->m_nSelected, 1) << "the press";
    PointAtSlot(2);
    Frame(true);
    EXPECT_EQ(panel->m_nSelected, 1) << "still held: no new press";
    Frame(false);
    EXPECT_EQ(panel->m_nSelected, 1) << "the release";
    Frame(true);
    EXPECT_EQ(panel->m_nSelected, 2);
}

}  // namespace

namespace {

struct PanelCarryTest : PanelTakeTest {
    Sprite* DeclareSized(const std::string& name, float width, float height) {
        DeclareSprite(name, width, height);
        return registry.locationResources->GetSprite(name.c_str());
    }
    void PutBack() {
        panel->ReturnTaken(true);
        Frame(false);
        ASSERT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    }
};

// The carried element shows its drag picture, not its icon, centred on the cursor while it is
// taken and at its return position once applied; an element without a drag picture has no place.
TEST_F(PanelCarryTest, TheCarriedPictureIsTheDragSpriteWhereTheStateSays) {
    Sprite* drag = DeclareSized("gem_drag", 20, 10);
    Describe("gem").drag_spt = "gem_drag";
    AddOwned("gem");
    Take(3);
    EXPECT_EQ(panel->GetTakenSprite(), drag);
    EXPECT_NE(panel->GetElement(3)->m_vIcons.front().sprite, drag);
    EXPECT_EQ(panel->GetTakenElementPosition(), (engVector{host.mouseX - 10, host.mouseY - 5}));
    panel->m_vReturnPos = {700, 300};
    panel->ApplyTaken(true);
    EXPECT_EQ(panel->GetTakenElementPosition(), (engVector{700, 300})) << "applied: no longer at the cursor";
    Frame(false);
    ASSERT_EQ(panel->GetTakeState(), CMultiElement::Idle);

    panel->GetElement(0)->m_pDragSprite = nullptr;
    Take(0);
    EXPECT_EQ(panel->GetTakenSprite(), panel->GetElement(0)->m_vIcons.front().sprite) << "the icon stands in";
    EXPECT_EQ(panel->GetTakenElementPosition(), engVector{}) << "no drag picture, no place";
}

// With "smooth_increase_invobject" the drag picture starts at the icon's size, but never larger
// than itself on either axis; the put back restores the full size.
TEST_F(PanelCarryTest, TheDragScaleStartsAtTheIconsSizeAndNeverGrows) {
    GameParams().smooth_increase_invobject = true;
    struct Case {
        float width, height;  // of the drag picture; the icon is 40 x 40
        engVector scale;
    };
    const Case cases[] = {
        {80, 80, {0.5f, 0.5f}},
        {40, 40, {1, 1}},
        {80, 20, {1, 1}},  // one axis would grow: none is scaled
        {20, 80, {1, 1}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "gem" + std::to_string(n++);
        DeclareSized(name + "_drag", c.width, c.height);
        Describe(name).drag_spt = name + "_drag";
        panel->Clear();
        AddOwned(name);
        Take(0);
        EXPECT_EQ(panel->m_vDragScale, c.scale) << c.width << " x " << c.height;
        PutBack();
        EXPECT_EQ(panel->m_vDragScale, (engVector{1, 1}));
    }
}

}  // namespace

namespace {

// The translate movie is looked up for every state up to the last one, and a movie of no length
// lets the scene judge in the same frame.
TEST_F(PanelTakeTest, TheLastStatesMovieIsWaitedForAndAZeroWaitJudgesAtOnce) {
    MakeCurrentGame(0);
    // Past the second of its two states: the movie of the last state it left.
    PlaceTargetWithMovie("door", 2, 1, "hud_test_slow", 0.5f);
    PlaceTargetWithMovie("gate", 1, 0, "hud_test_instant", 0);

    Take(1);
    Apply("door");
    Frame(false, 0.1f);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Applied) << "the last state's movie runs";
    EXPECT_NEAR(panel->m_fApplyWait, 0.4f, 1e-5);
    for (int i = 0; i < 6; ++i) Frame(false, 0.1f);
    ASSERT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    // A second use looks the movie up again.
    Take(1);
    Apply("door");
    Frame(false, 0.1f);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Applied) << "the second use waits too";
    for (int i = 0; i < 6; ++i) Frame(false, 0.1f);
    ASSERT_EQ(panel->GetTakeState(), CMultiElement::Idle);

    Take(1);
    Apply("gate");
    Frame(false);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle) << "a wait of 0 is over";
}

}  // namespace

namespace {

// A taken element that disappears (its index became -1) is put back loudly at the next frame,
// even while the button is held.
TEST_F(PanelTakeTest, ATakenElementThatVanishesIsPutBack) {
    CountNotifications();
    Take(1);
    panel->RemoveElement("coin");
    ASSERT_EQ(panel->GetTakenIndex(), -1);
    Frame(true);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::PutBack);
    EXPECT_EQ(notified, 1);
    Frame(true);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
}

// Back in the idle state the partner's glow fades out again.
TEST_F(PanelTakeTest, ThePartnersGlowFadesOnceTheElementIsBack) {
    GetDescriptionByName("key")->inventory_combi = "lamp";
    Take(0);
    Frame(false, 1.0f);
    ASSERT_FLOAT_EQ(panel->GetElement(2)->m_vIcons.front().glowAlpha, 255.0f);
    panel->ReturnTaken(true);
    Frame(false);
    ASSERT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    Frame(false, 0.25f);
    EXPECT_TRUE(panel->m_strHighlight.empty());
    EXPECT_LT(panel->GetElement(2)->m_vIcons.front().glowAlpha, 255.0f);
}

}  // namespace

namespace {

// A visible inventory button of the game screen over an element takes the click for itself, except
// in the inventory kind without such buttons (0).
TEST_F(PanelTakeTest, AnInventoryButtonOverAnElementTakesTheClick) {
    const std::string button = "<pos x=\"180\" y=\"600\"/><standart>1</standart><subtype>box</subtype><client_width>80</client_width>"
                               "<client_height>50</client_height>";
    ASSERT_NO_FATAL_FAILURE(ReloadWith(Ctrl("SearchListBtn", button, "CButton")));
    CBaseGui* over = GetGuiManager().FindControl(2, "SearchListBtn");
    ASSERT_NE(over, nullptr);
    struct Case {
        int inventoryType;
        bool buttonShown;
        int slot;
        bool taken;
    };
    const Case cases[] = {
        {1, true, 1, false}, {1, true, 0, true},  // beside the button
        {1, false, 1, true}, {0, true, 1, true},
    };
    for (const Case& c : cases) {
        GameParams().inventory_type = c.inventoryType;
        over->SetVisible(c.buttonShown);
        ClickSlot(c.slot);
        EXPECT_EQ(panel->GetTakeState() == CMultiElement::Taken, c.taken)
            << "kind " << c.inventoryType << ", shown " << c.buttonShown << ", slot " << c.slot;
        panel->ReturnTaken(true);
        Frame(false);
    }
}

}  // namespace

namespace {

// An idle movie that can be stopped and restarts from its beginning.
struct IdleMovie : FakeMoviePlayer {
    IdleMovie() : FakeMoviePlayer("idle") {}
    void SetFinished(bool on) override { finished = on; }
    void Reset(bool) override {
        finished = false;
        ++resets;
    }
    int resets = 0;
};

// While an element is carried only its own idle movie stops; the others play on. Back in the
// idle state the stopped movie starts again.
TEST_F(PanelTakeTest, OnlyTheCarriedElementsIdleMovieStops) {
    IdleMovie carried, other;
    panel->GetElement(0)->m_vIcons.front().idleMovie = &carried;
    panel->GetElement(1)->m_vIcons.front().idleMovie = &other;
    Take(0);
    Frame(false);
    EXPECT_TRUE(carried.finished);
    EXPECT_FALSE(other.finished) << "not carried";
    EXPECT_GT(other.updates, 0);
    panel->ReturnTaken(true);
    Frame(false);
    Frame(false);
    EXPECT_FALSE(carried.finished) << "restarted";
    EXPECT_GE(carried.resets, 1);
    EXPECT_EQ(other.resets, 0);
    panel->GetElement(0)->m_vIcons.front().idleMovie = nullptr;
    panel->GetElement(1)->m_vIcons.front().idleMovie = nullptr;
}

}  // namespace

namespace {

// The put-back flight's speed: 4.1 times 333 pixels per second of frame time, straight at the slot,
// whatever the frame's length.
TEST_F(PanelTakeTest, ThePutBackFlightCoversItsSpeedTimesTheFramesTime) {
    for (float dt : {0.02f, 0.005f}) {
        SCOPED_TRACE(dt);
        Take(2);
        panel->ReturnTaken(true);
        panel->m_bReturnWanted = true;
        panel->m_vReturnPos = {700, 300};
        Frame(false);
        ASSERT_EQ(panel->GetTakeState(), CMultiElement::Returning);
        const engVector from = panel->m_vReturnPos;
        const engVector slot = panel->GetSlotPosition(2, true);
        ASSERT_GT((slot - from).Length(), 100.0f);
        Frame(false, dt);
        ASSERT_EQ(panel->GetTakeState(), CMultiElement::Returning);
        const engVector moved = panel->m_vReturnPos - from;
        EXPECT_NEAR(moved.Length(), 4.1f * 333.0f * dt, 0.01f);
        const engVector way = slot - from;
        EXPECT_NEAR(moved.x * way.y - moved.y * way.x, 0.0f, 0.05f * way.Length()) << "straight at the slot";
        panel->m_bReturnAtOnce = true;
        Frame(false);
        ASSERT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    }
}

}  // namespace
