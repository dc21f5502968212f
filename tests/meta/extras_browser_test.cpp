// The extras browser controls: their opening state per group, the counters by id or position,
// the arrows at the ends, the main image stretched or emptied, the overlay text boxes, and the two
// game browsers' replay requests made from the main menu; the bonus-chapter button's three cases.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/gfx/Sprite.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/SceneManager.h"
#include "gui/TextBox.h"
#include "meta/extras/ExtraGameplayButton.h"
#include "meta/extras/ExtrasBrowser.h"
#include "scenes/AuthorizeScene.h"
#include "tests/meta/ExtrasFixture.h"
#include "tests/scenes/MenuPendingActionRun.h"

namespace {

// One element: id, unlocked, its sprite and extra attributes.
std::string BrowserItem(int id, bool enabled, const std::string& sprite = "wide", const std::string& extra = "") {
    // The extra text goes into the tag as it stands, so it must already be well-formed attributes.
    // The closed picture is "small" for each item.
    return "<element id=\"" + std::to_string(id) + "\" enabled=\"" + (enabled ? "1" : "0") + "\" spt_name=\"" + sprite +
           "\" spt_name_disabled=\"small\" " + extra + "/>";
}

// A browser of the class with its five named children and the keys that name them.
std::string BrowserCtrl(int id, const std::string& name, const std::string& cls, const std::string& action,
                        const std::string& more = "") {
    // The action parameter is an element name, not a value: it is the key under which a class
    // looks for its action button, such as btn_play_name, while the button itself is called "act"
    // in each browser. Sharing browser_kids.xml works because the children are looked up within
    // their own browser.
    return Ctrl(name,
                "<type>BackGround</type><id>" + std::to_string(id) + "</id><ext_path>browser_kids.xml</ext_path><main_image_ctrl_name>pic"
                "</main_image_ctrl_name><btn_scroll_left_name>left</btn_scroll_left_name><btn_scroll_right_name>right"
                "</btn_scroll_right_name><" + action + ">act</" + action + "><text_counter_name>count</text_counter_name>" +
                    more,
                cls);
}

// Builds one gallery dialog holding five browsers and the chapter button. SetUp writes the sprites
// and groups first, then the layouts, then starts the extras, since each step refers by name to
// what was written before it.
struct ExtrasBrowserTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        // The sizes are chosen against the 400 x 300 picture control: the wide one gives different
        // factors for width and height, so a mixed-up axis would show.
        WritePng("pics/wide.png", 800, 400);
        WritePng("pics/small.png", 8, 8);
        // The "flat" sprite has a height of 0, which leaves no factor that could stretch it to the
        // control.
        Write("gui.res", "Texture wide_t { filename = \"pics/wide.png\" }\nTexture small_t { filename = \"pics/small.png\" }\n"
                         "Sprite wide { texture = wide_t rect = 0, 0, 800, 400 }\n"
                         "Sprite small { texture = small_t rect = 0, 0, 8, 8 }\n"
                         "Sprite flat { texture = small_t rect = 0, 0, 8, 0 }\n");
        // Listed as 2, 0, 1 with 0 closed, so list order, id order and open-first order all differ
        // and a test can tell which one a browser follows.
        const std::string mixed = BrowserItem(2, true) + BrowserItem(0, false) + BrowserItem(1, true);
        // The puzzles are also listed 2, 0, 1; the minigames browser shows them as 1, 2, 0, open
        // ones by id and then the closed one. Id 1 has no parent_game and a flat sprite, id 2 has
        // both a parent game and a normal sprite. Among the hidden object scenes, id 1 names a
        // sprite that is not declared and id 0 has no game_n.
        WriteGroups({"<Group type=\"ET_WALLPAPERS\" enabled=\"1\">" + BrowserItem(0, true) + "</Group>",
                     "<Group type=\"ET_CONCEPT_ART\" enabled=\"0\" disabled_image_spt_name=\"small\">" + BrowserItem(0, true) +
                         BrowserItem(1, true) + "</Group>",
                     "<Group type=\"ET_FREE_SEARCH\" enabled=\"1\">" +
                         BrowserItem(2, true, "wide", "location=\"attic\" sublocation=\"1\" game_n=\"7\"") +
                         BrowserItem(0, false, "wide", "location=\"attic\" sublocation=\"1\"") + BrowserItem(1, true, "nothing") +
                         "</Group>",
                     "<Group type=\"ET_PUZZLES\" enabled=\"1\">" +
                         BrowserItem(2, true, "wide", "location=\"garden\" sublocation=\"0\" game_n=\"9\" parent_game=\"5\"") +
                         BrowserItem(0, false) +
                         BrowserItem(1, true, "flat", "location=\"garden\" sublocation=\"2\" game_n=\"11\"") + "</Group>",
                     "<Group type=\"ET_CUTSCENES\" enabled=\"1\">" + mixed + "</Group>",
                     "<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"1\">" + BrowserItem(0, true, "wide", "location=\"x\"") +
                         "</Group>"});
        WriteLayout("browser_kids.xml",
                    Ctrl("pic", "<type>BackGround</type><id>1</id><pos x=\"10\" y=\"20\"/><size x=\"400\" y=\"300\"/>") +
                        Ctrl("left", "<type>Button</type><id>2</id>") + Ctrl("right", "<type>Button</type><id>3</id>") +
                        Ctrl("act", "<type>Button</type><id>4</id>") + Ctrl("count", "<type>Text</type><id>5</id>"));
        WriteLayout("gallery_kids.xml",
                    BrowserCtrl(1, "walls", "CExtraWallpapersCtrl", "btn_set_wallpaper_name") +
                        BrowserCtrl(2, "art", "CExtraConceptArtCtrl", "btn_save_concept_name") +
                        BrowserCtrl(3, "scenes", "CExtraHiddenObjectsCtrl", "btn_play_name",
                                    "<return_to_dialogs> gallery | extra_dialog </return_to_dialogs>") +
                        BrowserCtrl(4, "games", "CExtraMinigamesCtrl", "btn_play_name") +
                        BrowserCtrl(5, "movies", "CExtraCutscenesCtrl", "btn_play_cutscene_name") +
                        Ctrl("chapter", "<type>Button</type><id>6</id><extraGameplay_closed_dialog>closed</extraGameplay_closed_dialog>"
                                        "<extraGameplay_restart_dialog>restart</extraGameplay_restart_dialog>",
                             "CExtraGameplayButton"));
        // The dialogs start hidden, so a test decides when the browsers open by calling Show, and
        // a visible "closed" or "restart" can only come from the chapter button.
        StartExtras(Ctrl("gallery", "<type>Dialog</type><visible>0</visible><ext_path>gallery_kids.xml</ext_path>", "TestDialog") +
                    Ctrl("closed", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                    Ctrl("restart", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
        Player(L"Anna");
        gallery = dynamic_cast<CXDialog*>(Top(2, "gallery"));
        ASSERT_NE(gallery, nullptr);
        GetGuiManager().currentLayer = 2;
        // The parameters name the children, so fields such as btnAction and mainImage are used by
        // the tests only after this call.
        for (const char* name : {"walls", "art", "scenes", "games", "movies", "chapter"}) gallery->GetControl(name)->LoadParams();
        // The request is global and keeps fields that a play does not set, such as the parent
        // game, so one left by another test would change the results here.
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
    }
    void TearDown() override {
        // Some tests adopt a scene that is a local variable of the test, so the manager must not
        // keep pointing to it.
        GetSceneManager().AdoptCreatingScene(nullptr, 0);
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
        // A mini-game request sets both replay flags, so both are put back.
        ReplayMode = false;
        g_bReplayMode = false;
        ExtrasFixture::TearDown();
    }
    template <class T>
    T* Browser(const char* name) {
        // Gives null when the control is missing or of another class, which also checks that the
        // layout's class name was honoured.
        return dynamic_cast<T*>(gallery->GetControl(name));
    }
    // Goes through the event manager with the button's address as sender, so the test covers the
    // browser's subscription to its buttons as well as the reaction.
    static void Click(CBaseGui* button) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button)); }
    static std::wstring Count(ExtrasBrowser* b) { return b->counterText->GetText(); }

    CXDialog* gallery = nullptr;
};

// With a single item the first is also the last, so both arrows are off while the action stays on.
TEST_F(ExtrasBrowserTest, OneOpenItemReadsOneOfOneWithBothArrowsOffAndItsPictureStretched) {
    auto* walls = Browser<CExtraWallpapersCtrl>("walls");
    ASSERT_NE(walls, nullptr);
    ASSERT_NE(walls->mainImage, nullptr);
    gallery->Show();
    EXPECT_EQ(Count(walls), L"1 / 1");
    EXPECT_FALSE(walls->btnLeft->IsEnabled());
    EXPECT_FALSE(walls->btnRight->IsEnabled());
    EXPECT_TRUE(walls->btnAction->IsEnabled());
    Sprite* shown = walls->mainImage->GetCurrentFrameSprite();
    ASSERT_NE(shown, nullptr);
    // The factors are taken per axis: 400 / 800 = 0.5 across and 300 / 400 = 0.75 down, so the
    // proportions of the picture are not kept.
    EXPECT_FLOAT_EQ(shown->scaleX, 400.0f / 800);
    EXPECT_FLOAT_EQ(shown->scaleY, 300.0f / 400);
    // Stretching the sprite must not move the control from the place its layout gave it.
    EXPECT_FLOAT_EQ(walls->mainImage->position.x, 10);
    EXPECT_FLOAT_EQ(walls->mainImage->position.y, 20);
}

TEST_F(ExtrasBrowserTest, AClosedGroupShowsItsPictureAndLeavesTheActionButtonAlone) {
    auto* art = Browser<CExtraConceptArtCtrl>("art");
    // Both starting states are tried, because with one alone a browser that always set the button
    // to that state would pass too.
    for (bool before : {true, false}) {
        art->btnAction->SetEnable(before);
        gallery->Show();
        EXPECT_EQ(art->btnAction->IsEnabled(), before);
        EXPECT_FALSE(art->btnRight->IsEnabled()) << "a closed group is not browsed";
        ASSERT_NE(art->mainImage->GetCurrentFrameSprite(), nullptr);
        // The group's own disabled image is 8 wide, so the factor is 400 / 8 = 50; the items' wide
        // picture would give 0.5, although both items are open.
        EXPECT_FLOAT_EQ(art->mainImage->GetCurrentFrameSprite()->scaleX, 400.0f / 8) << "the closed picture";
        // Closing lets the next round go through the opening again, with the other button state.
        gallery->Close(0);
    }
}

// For a browser by id, currentIndex is an id; for one by position, it is a place in the sorted
// list. Both start at 0 here but mean different items: id 0, which is closed, for the movies, and
// id 1, the first open one, for the games.
TEST_F(ExtrasBrowserTest, IdBrowsersOpenOnIdZeroAndPositionBrowsersOnTheFirstOpenItem) {
    gallery->Show();
    auto* movies = Browser<CExtraCutscenesCtrl>("movies");
    auto* games = Browser<CExtraMinigamesCtrl>("games");
    EXPECT_EQ(movies->currentIndex, 0);
    EXPECT_EQ(Count(movies), L"1 / 3");
    EXPECT_FALSE(movies->btnAction->IsEnabled()) << "id 0 is closed wherever it stands";
    EXPECT_TRUE(movies->btnRight->IsEnabled());
    EXPECT_EQ(games->currentIndex, 0);
    EXPECT_TRUE(games->btnAction->IsEnabled()) << "open items were put first";
    EXPECT_EQ(Count(games), L"1 / 3");
    // Counters by id show the id + 1, by position the position + 1.
    movies->ShowElement(2);
    // Id 2 stands first in the group's list, so "3 / 3" can only come from the id.
    EXPECT_EQ(Count(movies), L"3 / 3");
    // An unknown id leaves the shown item as it was instead of clearing it.
    movies->ShowElement(7);
    EXPECT_EQ(movies->currentIndex, 2) << "no element of id 7";
}

// Walks the sorted order 1, 2, 0 to its end and back. In the middle both arrows are on, and at
// each end the outward one goes off.
TEST_F(ExtrasBrowserTest, TheArrowsStopAtTheEnds) {
    gallery->Show();
    auto* games = Browser<CExtraMinigamesCtrl>("games");
    Click(games->btnRight);
    EXPECT_EQ(Count(games), L"2 / 3");
    EXPECT_TRUE(games->btnLeft->IsEnabled());
    EXPECT_TRUE(games->btnRight->IsEnabled());
    Click(games->btnRight);
    EXPECT_EQ(Count(games), L"3 / 3");
    EXPECT_FALSE(games->btnRight->IsEnabled());
    EXPECT_FALSE(games->btnAction->IsEnabled()) << "the closed item is last";
    Click(games->btnLeft);
    Click(games->btnLeft);
    EXPECT_EQ(games->currentIndex, 0);
    EXPECT_FALSE(games->btnLeft->IsEnabled());
    // The event is sent although the arrow is disabled, and the index must not fall below 0.
    Click(games->btnLeft);
    EXPECT_EQ(games->currentIndex, 0);
}

TEST_F(ExtrasBrowserTest, AMissingOrFlatSpriteEmptiesThePictureButTheCounterFollows) {
    gallery->Show();
    auto* scenes = Browser<CExtraHiddenObjectsCtrl>("scenes");
    auto* games = Browser<CExtraMinigamesCtrl>("games");
    ASSERT_NE(scenes->mainImage->GetCurrentFrameSprite(), nullptr);
    // The name is not in gui.res, so no sprite can be found. The earlier picture has to go, or the
    // counter would stand beside the wrong image.
    scenes->ShowElement(1);  // "nothing"
    EXPECT_EQ(scenes->mainImage->GetCurrentFrameSprite(), nullptr);
    EXPECT_EQ(Count(scenes), L"2 / 3");
    // The action button follows whether the item is open, not whether its picture could be shown.
    EXPECT_TRUE(scenes->btnAction->IsEnabled());
    EXPECT_EQ(games->mainImage->GetCurrentFrameSprite(), nullptr) << "id 1, first after sorting, is 8 x 0";
    EXPECT_EQ(Count(games), L"1 / 3");
    // Position 1 is id 2 with the wide sprite, so an emptied picture fills again on the next good
    // item.
    games->ShowElement(1);
    EXPECT_NE(games->mainImage->GetCurrentFrameSprite(), nullptr);
}

// A text box of an item that counts its drawings and keeps the alpha it was drawn with.
struct BrowserCountingBox : CTextBox {
    // Takes the place of real text drawing, and reads the alpha at the moment of the call, since
    // the browser has to set it before drawing the box.
    void Render() override {
        ++drawn;
        drawnAlpha = GetAlpha();
    }
    int drawn = 0;
    // Starts outside the range of an alpha, so a box that was never drawn cannot match an expected
    // value.
    int drawnAlpha = -1;
};

TEST_F(ExtrasBrowserTest, TheShownItemsTextBoxesAreDrawnWithTheBrowsersAlphaWhileTheGroupIsOpen) {
    gallery->Show();
    auto* movies = Browser<CExtraCutscenesCtrl>("movies");
    // This is the live group the movies browser draws from, so the changes made to it below take
    // effect without reloading or reopening.
    ExtraGroup* group = GetExtrasManager().GetGroup(8, false);
    auto box = std::make_shared<BrowserCountingBox>();
    // The group shares ownership with the test, so the counters can still be read through "box".
    // It hangs on id 0, the item the browser opens on.
    group->FindElement(0)->text_boxes.push_back(box);
    movies->SetAlpha(0x80);
    movies->Render();
    EXPECT_EQ(box->drawn, 1);
    EXPECT_EQ(box->drawnAlpha, 0x80);
    movies->ShowElement(2);
    movies->Render();
    EXPECT_EQ(box->drawn, 1) << "another item is shown";
    movies->ShowElement(0);
    // Item 0 is shown again at this point, so the closed group is the only thing left that can
    // keep the box from being drawn.
    group->enabled = false;
    movies->Render();
    EXPECT_EQ(box->drawn, 1) << "a closed group draws no text boxes";
}

TEST_F(ExtrasBrowserTest, PlayingAskForTheGameOnlyFromTheMainMenuAndReopensOnIt) {
    gallery->Show();
    auto* games = Browser<CExtraMinigamesCtrl>("games");
    // The item on show is open and its button enabled, so the missing main menu scene is what
    // stops the request.
    Click(games->btnAction);
    EXPECT_EQ(GetExtrasPlayRequest().state, ExtrasPlayRequest::kNone) << "outside the main menu nothing starts";

    CAuthorizeScene menu;
    // Makes the local scene count as the main menu, which is the condition the play request
    // depends on.
    GetSceneManager().AdoptCreatingScene(&menu, kMainMenuSceneKind);
    games->ShowElement(1);
    Click(games->btnAction);  // position 1 after sorting (id 2): game 9 in 5
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    EXPECT_EQ(request.state, ExtrasPlayRequest::kMiniGameRequested);
    EXPECT_EQ(request.location, "garden");
    EXPECT_EQ(request.game, 9);
    EXPECT_EQ(request.parentGame, 5);
    EXPECT_TRUE(ReplayMode);
    EXPECT_TRUE(g_bReplayMode);
    EXPECT_TRUE(request.returnDialogs.empty()) << "no return_to_dialogs keeps the list";

    // Drains what was logged so far, so that the next check sees only the lines of the following
    // play.
    TakeGameLog();
    // Position 0 is id 1, with game 11 in sublocation 2. Those fields are overwritten while
    // parentGame keeps the 5 from the play before.
    games->ShowElement(0);  // id 1 has no parent_game: the earlier 5 stays
    games->Play();
    EXPECT_EQ(request.game, 11);
    EXPECT_EQ(request.subLocation, 2);
    EXPECT_EQ(request.parentGame, 5);
    EXPECT_TRUE(TakeGameLog().empty()) << "the kept parent game is of the same location";
    // Play has to compare the earlier location with the item's before it overwrites it: "garden"
    // against "garden" was silent, "attic" against "garden" logs one line. Setting the location by
    // hand stands for an earlier request from elsewhere.
    request.location = "attic";
    games->Play();
    const std::vector<std::string> lines = TakeGameLog();
    ASSERT_EQ(lines.size(), 1u) << "a kept parent game of another location is told once";
    EXPECT_NE(lines[0].find("mini-game 1 has no parent_game"), std::string::npos) << lines[0];
    // Plays position 1 last, so the remembered index differs from the 0 on which the browser would
    // open otherwise.
    games->ShowElement(1);
    games->Play();
    EXPECT_EQ(games->RememberedIndex(), 1);

    gallery->Close(0);
    gallery->Show();
    EXPECT_EQ(games->currentIndex, 1) << "reopened on the game played";
    EXPECT_TRUE(games->btnLeft->IsEnabled());
    EXPECT_TRUE(games->btnRight->IsEnabled());
    // The tests that play an item put the remembered index back themselves; TearDown does not do
    // it, and a value left behind could change where a browser opens.
    games->RememberedIndex() = -1;
}

TEST_F(ExtrasBrowserTest, AHiddenObjectSceneIsAskedForByIdWithItsReturnDialogs) {
    CAuthorizeScene menu;
    GetSceneManager().AdoptCreatingScene(&menu, kMainMenuSceneKind);
    gallery->Show();
    auto* scenes = Browser<CExtraHiddenObjectsCtrl>("scenes");
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    // A value no scene item carries, so it shows up if playing a scene touches the field.
    request.parentGame = 4;
    // The index is set directly instead of through ShowElement, so that PlayScene alone has to
    // deal with an item lacking a game and with an id that does not exist.
    scenes->currentIndex = 0;  // id 0 has no "game_n"
    scenes->PlayScene();
    EXPECT_EQ(request.state, ExtrasPlayRequest::kNone);
    scenes->currentIndex = 5;  // no element of id 5
    scenes->PlayScene();
    EXPECT_EQ(request.state, ExtrasPlayRequest::kNone);
    // Id 2 is the first item in the list, so a lookup by position would not find game 7 here.
    scenes->currentIndex = 2;
    scenes->PlayScene();
    EXPECT_EQ(request.state, ExtrasPlayRequest::kSceneRequested);
    EXPECT_EQ(request.location, "attic");
    EXPECT_EQ(request.game, 7);
    EXPECT_EQ(request.parentGame, 4) << "a scene leaves the parent game alone";
    // The layout gives " gallery | extra_dialog " with blanks around both names, so the list is
    // split at the bar and trimmed.
    EXPECT_EQ(request.returnDialogs, (std::vector<std::string>{"gallery", "extra_dialog"}));
    EXPECT_EQ(scenes->RememberedIndex(), 2);
    scenes->RememberedIndex() = -1;
}

// Follows the button through its three states in order, each reached by changing the profiles: no
// twin, a twin with an unfinished game, and a twin whose game is finished.
TEST_F(ExtrasBrowserTest, TheChapterButtonIsClosedThenStartsThenAsksToRestart) {
    CAuthorizeScene menu;
    GetSceneManager().AdoptCreatingScene(&menu, kMainMenuSceneKind);
    auto* chapter = Browser<CExtraGameplayButton>("chapter");
    ASSERT_NE(chapter, nullptr);
    chapter->OnClick();
    EXPECT_TRUE(Top(2, "closed")->IsVisible()) << "no twin yet";
    EXPECT_FALSE(RunMenuPendingAction(menu).handedOver);

    Profile* anna = GetProfileManager().GetCurrentProfile();
    // Recording the end of the main game is what creates the twin profile, found under the current
    // player's name.
    RecordMainGameEnd();
    Profile* twin = GetProfileManager().FindExtraProfile(anna->m_wsName);
    ASSERT_NE(twin, nullptr);
    chapter->OnClick();
    EXPECT_EQ(RunMenuPendingAction(menu).profile, twin->m_wsName) << "the chapter starts on the twin";
    EXPECT_FALSE(Top(2, "restart")->IsVisible());

    // A finished game on the twin is the only change before the next click, so it alone turns
    // starting into asking.
    twin->GetActiveSaveLocation().m_bGameFinished = true;
    chapter->OnClick();
    EXPECT_TRUE(Top(2, "restart")->IsVisible());
    // Closes the dialog with result 1 and then sends event 9 with the dialog as sender, which is
    // the answer the button waits for. Closing alone is not relied on here.
    dynamic_cast<CXDialog*>(Top(2, "restart"))->Close(1);
    GetEventManager().SendMessage(0, 9, reinterpret_cast<EventSender>(Top(2, "restart")));
    // The twin is looked up again because the restart replaces it; the earlier pointer must not be
    // used after this.
    Profile* fresh = GetProfileManager().FindExtraProfile(anna->m_wsName);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->GetActiveSaveLocation().m_bGameFinished) << "the twin was made anew";
}

}  // namespace
