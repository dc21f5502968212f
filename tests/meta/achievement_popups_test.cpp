// The achievement popups: the queue's stacks, limits and gaps, delays, retries, movies and the main
// menu's scene; the popup's content, life time and press test; slides out and back; and the
// list loaded again while popups wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "flow/AchievementList.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/SceneManager.h"
#include "gui/Button.h"
#include "gui/Text.h"
#include "meta/MetaClasses.h"
#include "meta/achievements/AchievementDialog.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/achievements/AwardAchievement.h"
#include "scenes/BaseScene.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/meta/PopupQueueSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// The program's play host hands the popups' hiding to the popup manager, as the shell does.
struct PopupQueuePlayHost : NullPlayHost {
    void HideAchievementPopups() override { GetAchievementPopupManager().HideAll(); }
};

// Every test starts with four entries, a to d, an empty queue and fixed popup parameters. The
// queue, the achievement list, the event manager and the parameters are global, so whatever a test
// changes in them has to be undone in TearDown or it reaches the next test.
struct PopupQueueTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        SetPlayHost(&playHost);
        RegisterMetaClasses();
        savedParams = GameParams();
        // With popups 50 high and a gap of 5, the slots start at y 20, 75 and 130. The positions
        // expected in the tests below come from these numbers.
        GameParams().achiev_dlg_pos = {10, 20};
        GameParams().achiev_dlg_y_offset = 5;
        GameParams().achiev_dlg_life_time = 3;
        // Zero does not mean unlimited: the queue then shows two popups at a time, which most
        // tests here rely on.
        GameParams().achiev_max_visible_on_screen = 0;
        profiles.current = &player;
        ResetQueue();
        std::vector<AchievementEntry>& entries = GetAchievementList().Entries();
        entries = {{"a"}, {"b"}, {"c"}, {"d"}};
        // The name is widened character by character, which is enough for these plain ASCII names;
        // entry a gets "title a".
        for (AchievementEntry& e : entries) e.desc_name = L"title " + std::wstring(e.name.begin(), e.name.end());
    }
    void TearDown() override {
        // The queue is emptied first, while the layer that holds the popup controls still exists;
        // the base fixture goes last.
        ResetQueue();
        GetEventManager().Clear();
        GetAchievementList().Release();
        ClearGuiObjectCache();
        GameParams() = savedParams;
        // The host is a member of this fixture, so the global pointer has to be cleared before the
        // fixture is destroyed.
        SetPlayHost(nullptr);
        GuiFixture::TearDown();
    }
    static void ResetQueue() { ResetPopupQueue(); }
    static AchievementPopupManager& Queue() { return GetAchievementPopupManager(); }
    // The popup template (with a second position when `slide`), the screen it opens and the resource
    // popup's template; then the queue's limits.
    void LoadPopupLayer(const std::string& extra = "", bool slide = false, const std::string& popupExtra = "") {
        // The popup's inner layout is written first because the dialog in screen.xml names it as
        // its ext_path. The default text "keep" lets a test see that an entry without progress
        // leaves that field alone.
        WriteLayout("popup.xml", popupExtra +
                    Ctrl("rich_text_name", "<type>Text</type><id>1</id>", "CText") +
                        Ctrl("rich_text_desc", "<type>Text</type><id>2</id>", "CText") +
                        Ctrl("rich_text_extra", "<type>Text</type><id>3</id><default_text>keep</default_text>", "CText") +
                        Ctrl("ShowAchievementsDialogBtn",
                             "<type>Button</type><id>7</id><pos x=\"150\" y=\"0\"/><size x=\"20\" y=\"20\"/>", "CButton"));
        const std::string second = slide ? "<delta_second x=\"0\" y=\"100\"/>" : "";
        // At position 10, 20 a popup of this size covers x 10 to 210 and y 20 to 70. Its button,
        // at 150 inside the popup, then covers x 160 to 180. The pointer positions in the tests
        // are chosen against these ranges.
        WriteLayout("screen.xml",
                    Ctrl("achiev_dialog",
                         "<type>Dialog</type><visible>0</visible><size x=\"200\" y=\"50\"/><ext_path>popup.xml</ext_path>" + second,
                         "CAchievementDialog") +
                        Ctrl("achievements_dialog", "<type>Dialog</type><visible>0</visible>", "TestDialog") + extra);
        // A fatal assertion in a helper leaves only the helper: on a failed load the calling test
        // still goes on, but without Init.
        ASSERT_TRUE(Load(2, "screen.xml"));
        // Init follows the load and the parameters. A test that wants another limit sets
        // achiev_max_visible_on_screen before calling this helper, or writes maxVisible of the
        // stack after it.
        Queue().Init();
    }
    // The name must be in the list, since the result is dereferenced unchecked. The reference
    // points into the list's own entries, so it must not be kept across a new load of the list.
    AchievementEntry& Entry(const char* name) { return *GetAchievementList().FindByName(name); }
    // This is the live vector, not a copy: closing a popup removes its element and moves the later
    // ones down an index. Tests that follow one popup through a close keep its pointer instead.
    std::vector<CXDialog*>& Shown(int stack = 0) { return Queue().stacks[stack].shown; }
    // The names are those of the controls, numbered in order of creation and not by slot or
    // achievement. The third popup made is achiev_dialog_2 even when it takes the second slot.
    std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        for (CXDialog* popup : Shown()) names.push_back(popup->name);
        return names;
    }
    std::vector<std::string> QueuedNames() {
        std::vector<std::string> names;
        for (const auto& element : Queue().queue) names.push_back(element.name);
        return names;
    }
    CAchievementDialog* Popup(size_t i) { return dynamic_cast<CAchievementDialog*>(Shown()[i]); }

    TGameParams savedParams;
    PopupQueuePlayHost playHost;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
};

TEST_F(PopupQueueTest, TheStackShowsItsLimitDownwardsWithTheGapAndQueuesTheRest) {
    for (int limit : {0, 3}) {
        SCOPED_TRACE(limit);
        // Both rounds expect names from achiev_dialog_0 on, so the second has to begin with no
        // popup left from the first.
        ResetQueue();
        GameParams().achiev_max_visible_on_screen = limit;
        LoadPopupLayer();
        for (const char* name : {"a", "b", "c", "d"}) Queue().PostAchievement(&Entry(name));
        // With four posts, limit 0 shows two and queues two; limit 3 shows three, at y 20, 75 and
        // 130, and queues one.
        const size_t shown = limit == 0 ? 2 : 3;
        ASSERT_EQ(Shown().size(), shown);
        for (size_t k = 0; k < shown; ++k) {
            EXPECT_EQ(Shown()[k]->name, "achiev_dialog_" + std::to_string(k));
            EXPECT_FLOAT_EQ(Shown()[k]->position.x, 10);
            EXPECT_FLOAT_EQ(Shown()[k]->position.y, 20 + static_cast<float>(k) * 55) << "height 50 and the gap 5";
            EXPECT_TRUE(Shown()[k]->IsVisible());
            EXPECT_EQ(Layer(2)->controls.back()->name, "achiev_dialog_" + std::to_string(shown - 1));
        }
        EXPECT_EQ(QueuedNames().size(), 4 - shown);
        EXPECT_FALSE(Top(2, "achiev_dialog")->IsVisible()) << "the template stays hidden";
        ResetQueue();
    }
}

TEST_F(PopupQueueTest, AFreedSlotIsTakenByTheNextPopupSlidingUpAndTheQueueRetriesEachSecond) {
    LoadPopupLayer();
    // a and b fill the two slots, so c is the one that waits.
    for (const char* name : {"a", "b", "c"}) Queue().PostAchievement(&Entry(name));
    Queue().Update(0.1f);  // the frame of the posts holds the queue
    Queue().Update(0.1f);
    ASSERT_EQ(QueuedNames(), std::vector<std::string>{"c"});
    EXPECT_FLOAT_EQ(Queue().queue[0].delay, 1) << "refused: the next attempt in a second";

    // Taken before the close, because this popup becomes element 0 of the vector afterwards.
    CXDialog* second = Shown()[1];
    // The popup leaves the stack at once, but its control stays in the layer until the next
    // Update.
    Queue().ClosePopup(Shown()[0]);
    EXPECT_EQ(Shown().size(), 1u);
    // 0.01 s at 800 units a second is a step of 8, from 75 to 67.
    Queue().Update(0.01f);
    EXPECT_FLOAT_EQ(second->position.y, 75 - 8) << "800 units a second toward the free slot";
    EXPECT_EQ(Layer(2)->FindControl("achiev_dialog_0"), nullptr) << "deleted at the next frame";
    // The remaining 47 units take six steps of 8, the last one cut short at the slot. The other
    // frames show that the popup stops at 20 and does not overshoot.
    for (int i = 0; i < 20; ++i) Queue().Update(0.01f);
    EXPECT_FLOAT_EQ(second->position.y, 20);
    EXPECT_FALSE(Queue().stacks[0].sliding);
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"c"}) << "0.79 s of the second went";
    // 21 frames of 0.01 s have run since the refusal, so a hundred more carry the wait of one
    // second past its end.
    for (int i = 0; i < 100; ++i) Queue().Update(0.01f);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"achiev_dialog_1", "achiev_dialog_2"}));
    EXPECT_TRUE(QueuedNames().empty());
    EXPECT_FLOAT_EQ(Shown()[1]->position.y, 75);
}

// The end of a game sends every control of the screen home: a placed popup's home is its slot.
TEST_F(PopupQueueTest, APlacedPopupStaysInItsSlotWhenTheScreenSendsItsControlsHome) {
    LoadPopupLayer();
    Queue().PostAchievement(&Entry("a"));
    Queue().PostAchievement(&Entry("b"));
    CXDialog* second = Shown()[1];
    // Sending the popup home must leave it at 75. If its home were still the template's position,
    // it would jump onto the first popup.
    second->SwitchPosition(false, true);
    EXPECT_FLOAT_EQ(second->position.y, 75);
    Queue().ClosePopup(Shown()[0]);
    for (int i = 0; i < 20; ++i) Queue().Update(0.01f);
    second->SwitchPosition(false, true);
    EXPECT_FLOAT_EQ(second->position.y, 20) << "its new slot once it slid up";
}

TEST_F(PopupQueueTest, ADelayedAchievementWaitsTwoSecondsOfFrameTimeOnAFreeScreen) {
    LoadPopupLayer();
    Entry("a").panel_show_delay = 2;
    Queue().PostAchievement(&Entry("a"));
    EXPECT_TRUE(Shown().empty());
    // The held frame leaves the delay at 2 and the next two bring it to 0. The popup appears only
    // in the frame after that, however short it is.
    for (int i = 0; i < 3; ++i) Queue().Update(1);  // the first frame is held
    EXPECT_TRUE(Shown().empty());
    Queue().Update(0.016f);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"achiev_dialog_0"});
}

TEST_F(PopupQueueTest, AScriptedMovieHoldsTheQueueAndRetiresShownPopups) {
    LoadPopupLayer();
    Queue().PostAchievement(&Entry("a"));
    ASSERT_EQ(Shown().size(), 1u);
    // The pointer stays usable after the popup is dismissed below, because the control is deleted
    // only at the next Update.
    CAchievementDialog* shown = Popup(0);
    Queue().movieActive = true;
    Queue().PostAchievement(&Entry("b"));
    for (int i = 0; i < 5; ++i) Queue().Update(1);
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"b"});
    EXPECT_FLOAT_EQ(Queue().queue[0].delay, 0) << "no attempt while the movie plays";
    // The life of a popup runs in its own UpdateTransition, which the tests call directly. The
    // five queue updates above did not retire it.
    shown->UpdateTransition(0.01f);
    EXPECT_TRUE(shown->dismissed) << "a popup goes while a movie plays";
    EXPECT_TRUE(Shown().empty());
    Queue().movieActive = false;
    // One frame is enough: b's delay is still 0 and the slot is free.
    Queue().Update(0.1f);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"achiev_dialog_1"});
}

TEST_F(PopupQueueTest, TheMainMenuSceneDropsEverythingButAchievementsBoundToASceneKind) {
    LoadPopupLayer(Ctrl("ResourceObtainDialog", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
    // Kind 3 is a location scene. This binding is what lets b outlive the main menu's message
    // below.
    Entry("b").show_in_scene_type = 3;
    // The movie keeps all the posts waiting, so the test can look at the queues before anything is
    // shown.
    Queue().movieActive = true;
    Queue().PostAchievement(&Entry("a"));
    Queue().PostAchievement(&Entry("b"));
    Queue().PostPetObtained("ladybird");
    Queue().PostUniversalAchievement("shell", 5);
    // Two posts under one name stay two elements; the queue does not merge them.
    Queue().PostUniversalAchievement("shell", 12);
    // Resource notices wait in a queue of their own. They also need ResourceObtainDialog in the
    // layer, which is why this test adds it.
    Queue().PostResourceObtained("garden_star", 1);
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"a", "b", "ladybird", "shell", "shell"}));
    ASSERT_EQ(Queue().resourceQueue.size(), 1u);
    // The scene kind travels as a text parameter, so it has to be pushed before the message that
    // reads it is sent.
    GetEventManager().PushMessageParam("3");
    GetEventManager().SendMessage(1, 27, 0);
    EXPECT_EQ(QueuedNames().size(), 5u) << "another scene keeps everything";
    GetEventManager().PushMessageParam("1");
    GetEventManager().SendMessage(1, 27, 0);
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"b"});
    EXPECT_TRUE(Queue().resourceQueue.empty());
}

TEST_F(PopupQueueTest, AnAchievementBoundToAnotherSceneKindWaits) {
    LoadPopupLayer();
    Entry("a").show_in_scene_type = 3;
    // A null result means that nothing was shown. No scene of kind 3 is current here, while kind 0
    // below binds the entry to no scene at all.
    EXPECT_EQ(Queue().ShowAchievement(Entry("a")), nullptr);
    Entry("a").show_in_scene_type = 0;
    EXPECT_NE(Queue().ShowAchievement(Entry("a")), nullptr);
}

TEST_F(PopupQueueTest, ThePopupShowsTheEntrysTextsAndItsProgress) {
    LoadPopupLayer();
    AchievementEntry& a = Entry("a");
    a.desc = L"Found the star";
    a.delta_h = 6;
    // The count fills the placeholder, so count 2 gives "2 of 3". Entry b has no such text and
    // keeps the template's.
    a.text_parts = L"%d of 3";
    a.count = 2;
    Queue().PostAchievement(&a);
    Queue().PostAchievement(&Entry("b"));
    CAchievementDialog* first = Popup(0);
    EXPECT_EQ(first->GetControl("rich_text_name")->GetText(), L"title a");
    auto* desc = dynamic_cast<CText*>(first->GetControl("rich_text_desc"));
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->GetText(), L"Found the star");
    EXPECT_EQ(desc->deltaH, 6);
    EXPECT_EQ(first->GetControl("rich_text_extra")->GetText(), L"2 of 3");
    EXPECT_EQ(Popup(1)->GetControl("rich_text_extra")->GetText(), L"keep") << "no progress: the template's text";
    EXPECT_FALSE(first->isTemplate);
    // Each shown popup is a copy of the dialog in the layout, and this flag tells the two apart.
    EXPECT_TRUE(dynamic_cast<CAchievementDialog*>(Top(2, "achiev_dialog"))->isTemplate);
}

TEST_F(PopupQueueTest, ThePopupLivesItsTimeAndGoesWhenPressedButNotThroughItsButton) {
    LoadPopupLayer();
    Queue().PostAchievement(&Entry("a"));
    CAchievementDialog* popup = Popup(0);
    auto* button = dynamic_cast<CButton*>(popup->GetControl("ShowAchievementsDialogBtn"));
    ASSERT_NE(button, nullptr);
    // This point lies on the popup but left of its button, so the button's state alone decides the
    // press test below.
    host.mouseX = 15;
    host.mouseY = 25;
    popup->UpdateTransition(2);
    EXPECT_FALSE(popup->dismissed);

    host.pressed = true;
    button->SetButtonState(CButton::Hover);
    popup->UpdateTransition(1);
    EXPECT_FALSE(popup->dismissed) << "the button's own click acts";
    EXPECT_FLOAT_EQ(popup->elapsed, 2) << "no life time on a press frame";
    button->SetButtonState(CButton::Normal);
    host.mouseX = 500;
    // This press frame adds no life time either: elapsed stays at 2, and the 0.999 s and 0.001 s
    // that follow make up the three seconds.
    popup->UpdateTransition(1);
    EXPECT_FALSE(popup->dismissed) << "a press outside";
    host.pressed = false;
    popup->UpdateTransition(0.999f);
    EXPECT_FALSE(popup->dismissed);
    popup->UpdateTransition(0.001f);
    EXPECT_TRUE(popup->dismissed) << "three seconds";
    EXPECT_TRUE(Shown().empty());

    Queue().PostAchievement(&Entry("b"));
    popup = Popup(0);
    host.pressed = true;
    host.mouseX = 15;
    // With no time passing, only the press can dismiss this popup.
    popup->UpdateTransition(0);
    EXPECT_TRUE(popup->dismissed) << "a press on the popup";

    Queue().PostAchievement(&Entry("c"));
    Queue().PostAchievement(&Entry("d"));
    Queue().movieActive = true;
    // One achievement is left waiting behind the two shown, so the check after the click covers
    // the queue as well as the stack.
    Queue().PostAchievement(&Entry("a"));
    Queue().movieActive = false;
    // Message 1 with the button as its sender acts as the button's click.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Popup(0)->GetControl("ShowAchievementsDialogBtn")));
    EXPECT_TRUE(Top(2, "achievements_dialog")->IsVisible());
    EXPECT_TRUE(Shown().empty()) << "every popup goes";
    EXPECT_TRUE(QueuedNames().empty());
}

TEST_F(PopupQueueTest, WithLifeTimeZeroAPopupGoesAtItsFirstVisibleUpdate) {
    GameParams().achiev_dlg_life_time = 0;
    LoadPopupLayer();
    Queue().PostAchievement(&Entry("a"));
    CAchievementDialog* popup = Popup(0);
    // Even an update of zero seconds ends it, since an elapsed time of 0 already reaches a life
    // time of 0.
    popup->UpdateTransition(0);
    EXPECT_TRUE(popup->dismissed);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Queue().pendingDeletion.size(), 1u);
    Queue().Update(0);
    EXPECT_TRUE(Queue().pendingDeletion.empty());
    EXPECT_EQ(Layer(2)->FindControl("achiev_dialog_0"), nullptr);
}

TEST_F(PopupQueueTest, APopupWithASecondPositionSlidesInAndClosesWhenBackHome) {
    LoadPopupLayer("", true);
    Queue().PostAchievement(&Entry("a"));
    CXDialog* popup = Shown()[0];
    Queue().DismissPopup(popup);
    EXPECT_EQ(Shown().size(), 1u) << "it slides back first";
    // The message is sent by hand with the popup as sender, in place of the real slide back. Only
    // then does the popup leave the stack and wait for deletion.
    GetEventManager().SendMessage(0, 25, reinterpret_cast<EventSender>(popup));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Queue().pendingDeletion.size(), 1u);
    Queue().Update(0);
    EXPECT_EQ(Layer(2)->FindControl("achiev_dialog_0"), nullptr);
}

TEST_F(PopupQueueTest, ThePointerOverAPopupKeepsItsClickFromTheScene) {
    LoadPopupLayer();
    host.mouseX = 100;
    host.mouseY = 40;
    // The pointer is already within the template's area here, but a hidden template does not count
    // as a popup.
    EXPECT_FALSE(Queue().IsMouseOverPopup());
    Queue().PostAchievement(&Entry("a"));
    EXPECT_TRUE(Queue().IsMouseOverPopup());
    // The popup ends at y 70, so 71 is just below it.
    host.mouseY = 71;
    EXPECT_FALSE(Queue().IsMouseOverPopup());
}

// A new profile loads the list again: a queued achievement is looked up by name when its turn
// comes, and one no longer in the list leaves the queue.
TEST_F(PopupQueueTest, AListLoadedAgainWhileAPopupWaitsLeavesNothingDangling) {
    LoadPopupLayer();
    // Set after LoadPopupLayer, whose Init sets the limits. One slot leaves both b and c waiting
    // when the list changes.
    Queue().stacks[0].maxVisible = 1;
    AwardAchievement("a");
    AwardAchievement("b");
    AwardAchievement("c");
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"b", "c"}));
    // The new list lacks b and gives c another title, so the text shown later proves that c was
    // looked up afresh and not taken from the old entry.
    Write("list.xml", "<Achievements><Resources></Resources><achievement><name>c</name><desc_name>New c</desc_name>"
                      "</achievement></Achievements>");
    ASSERT_TRUE(GetAchievementList().LoadFile("list.xml"));
    Queue().ClosePopup(Shown()[0]);
    Queue().Update(0.1f);
    // The frame before this one is held. In this one b is dropped and c takes the slot at once; b
    // uses up no popup number, so c becomes achiev_dialog_1.
    Queue().Update(0.1f);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"achiev_dialog_1"});
    EXPECT_EQ(Popup(0)->GetControl("rich_text_name")->GetText(), L"New c");
    EXPECT_TRUE(QueuedNames().empty()) << "b is no longer in the list";
}

// Before a new profile loads the list again, popups on screen (whose icons are the old list's
// pictures) go at once; the queue, kept by name, stays.
TEST_F(PopupQueueTest, ShownPopupsGoAtOnceBeforeTheListIsLoadedAgain) {
    LoadPopupLayer();
    Queue().stacks[0].maxVisible = 1;
    Queue().PostAchievement(&Entry("a"));
    Queue().PostAchievement(&Entry("b"));
    // Unlike ClosePopup, this leaves nothing for the next Update to delete: the control is out of
    // the layer when the call returns.
    Queue().CloseShownPopups();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Queue().pendingDeletion.empty());
    EXPECT_EQ(Layer(2)->FindControl("achiev_dialog_0"), nullptr);
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"b"});
}

TEST_F(PopupQueueTest, InTheMainMenuAModalDialogHoldsThePopup) {
    LoadPopupLayer();
    CBaseScene menu;
    GetGuiManager().modal.push_back(Top(2, "achievements_dialog"));
    EXPECT_NE(Queue().ShowAchievement(Entry("a")), nullptr) << "a modal dialog outside the main menu";
    GetSceneManager().AdoptCreatingScene(&menu, kMainMenuSceneKind);
    // Only one of the two slots is taken, so the refusal comes from the modal dialog and not from
    // a full stack. The same call succeeds once the modal list is empty.
    EXPECT_EQ(Queue().ShowAchievement(Entry("b")), nullptr);
    GetGuiManager().modal.clear();
    EXPECT_NE(Queue().ShowAchievement(Entry("b")), nullptr);
    // The scene is a local object, so the manager has to let go of it before the test returns.
    GetSceneManager().AdoptCreatingScene(nullptr, 0);
}

// The hook below captures nothing and reads this flag, so the test can change the answer after
// installing it.
bool g_taskEntriesPending = false;

TEST_F(PopupQueueTest, PendingTaskEntriesHoldAPostedAchievementUntilTheyAreRead) {
    LoadPopupLayer(Ctrl("task_dialog", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
    g_taskEntriesPending = true;
    Queue().taskEntriesPending = [](CBaseGui*) { return g_taskEntriesPending; };
    Queue().PostAchievement(&Entry("a"));
    EXPECT_TRUE(Shown().empty());
    for (int i = 0; i < 3; ++i) Queue().Update(1);
    EXPECT_TRUE(Shown().empty()) << "the journal holds the queue";
    g_taskEntriesPending = false;
    Queue().Update(0.1f);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"achiev_dialog_0"});
}

// The popup's own resources may hold a picture named like the achievement; it wins over the
// entry's icon, which serves the others.
TEST_F(PopupQueueTest, ThePopupsIconIsItsOwnPictureOfTheAchievementElseTheEntrysIcon) {
    WritePng("pic.png", 32, 32);
    Write("gui.res", "Texture tex_pic\n{\n  filename = \"pic.png\"\n}\n\nSprite a\n{\n  texture = tex_pic\n"
                     "  rect = 0, 0, 12, 9\n}\n\nSprite spt_other\n{\n  texture = tex_pic\n  rect = 0, 0, 6, 4\n}\n");
    LoadPopupLayer("", false, Ctrl("icon", "<type>Image</type><id>8</id>"));
    auto* resources = Top(2, "achiev_dialog")->GetChildInterface()->resources;
    ASSERT_NE(resources, nullptr);
    // Both entries get the same icon. Only a has a picture of its own name in the popup's
    // resources, so any difference in size comes from that lookup.
    Entry("a").sprite_icon = resources->GetSprite("spt_other");
    Entry("b").sprite_icon = resources->GetSprite("spt_other");
    Queue().PostAchievement(&Entry("a"));
    Queue().PostAchievement(&Entry("b"));
    // The size shows which picture was used: 12 by 9 is the sprite named a, 6 by 4 the entries'
    // icon.
    const struct {
        int width, height;
    } expected[] = {{12, 9}, {6, 4}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CBaseGui* icon = Popup(i)->GetControl("icon");
        EXPECT_EQ(icon->bounds.right - icon->bounds.left, expected[i].width);
        EXPECT_EQ(icon->bounds.bottom - icon->bounds.top, expected[i].height);
    }
}

TEST_F(PopupQueueTest, AnAchievementAlreadyWonAndNotRepeatableIsNotAwardedAgain) {
    LoadPopupLayer();
    EXPECT_TRUE(AwardAchievement("a"));
    EXPECT_FALSE(AwardAchievement("a"));
    // The refused second award leaves the stored count at 1.
    EXPECT_EQ(player.mainRecord.m_mapAchievements.at("a"), 1);
    EXPECT_EQ(Shown().size(), 1u) << "no second popup";
    EXPECT_TRUE(QueuedNames().empty());
}

// The slots are arranged again after a change (the first slot moved down here): a popup only ever
// moves up, never down.
TEST_F(PopupQueueTest, ArrangingTheStackNeverMovesAPopupDown) {
    LoadPopupLayer();
    Queue().PostAchievement(&Entry("a"));
    Queue().PostAchievement(&Entry("b"));
    // The slots now start at y 50 and 105, below the popups at 20 and 75, so both stay where they
    // are.
    GameParams().achiev_dlg_pos = {10, 50};
    Queue().RefreshAll();
    for (int i = 0; i < 10; ++i) Queue().Update(0.01f);
    EXPECT_FLOAT_EQ(Shown()[0]->position.y, 20);
    EXPECT_FLOAT_EQ(Shown()[1]->position.y, 75);
}

// The task journal's state panel holds the queue while it is shown and enabled.
TEST_F(PopupQueueTest, TheTaskJournalsShownStatePanelHoldsTheQueue) {
    LoadPopupLayer(Ctrl("task_dialog", "<type>Dialog</type><visible>0</visible><task_state_panel_name>state_panel</task_state_panel_name>",
                        "TestDialog") +
                   Ctrl("state_panel", "<type>Dialog</type>", "TestDialog"));
    CBaseGui* panel = Top(2, "state_panel");
    // The panel's layout gives no visible value, and it has to be shown for the hold to take
    // effect.
    ASSERT_TRUE(panel->IsVisible());
    Entry("a").panel_show_delay = 1;
    Queue().PostAchievement(&Entry("a"));
    for (int i = 0; i < 4; ++i) Queue().Update(1);
    EXPECT_TRUE(Shown().empty()) << "held";
    EXPECT_FLOAT_EQ(Queue().queue[0].delay, 1) << "not even the delay runs";
    panel->SetEnable(false);
    // This second runs the delay from 1 to 0; the popup comes with the frame after it.
    Queue().Update(1);
    Queue().Update(0.1f);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"achiev_dialog_0"}) << "a disabled panel holds nothing";
}

TEST_F(PopupQueueTest, AResourceNoticeWithoutItsDialogInTheLayerIsDropped) {
    // The layer is loaded without ResourceObtainDialog. The notice is discarded at once and does
    // not wait for a later layer.
    LoadPopupLayer();
    Queue().PostResourceObtained("garden_star", 1);
    EXPECT_TRUE(Queue().resourceQueue.empty());
}

}  // namespace
