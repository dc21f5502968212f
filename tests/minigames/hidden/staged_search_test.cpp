// The staged hidden-object search played through the flow by the mini-game harness: its stages,
// their modes and counting, the found announcements and sounds, the riddle and the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "game/LocationHost.h"
#include "game/hidden/HiddenObject.h"
#include "gui/ImageBox.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "gui/TextBox.h"
#include "game/hidden/HiddenShared.h"
#include "player/ItemList.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "tests/minigames/harness/RecordingPlayHost.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using Fixture = MiniGameFixture;

// The fixture's places: the cup, the lamp and the pen are 48 x 48.
const engVector kCup{224, 324}, kLamp{424, 324}, kPen{624, 324};

int CountEvent(const std::vector<int>& events, int id) { return static_cast<int>(std::count(events.begin(), events.end(), id)); }

Fixture StagedWith(const std::vector<std::string>& params) {
    Fixture f = *FindContractFixture(2000);
    f.game.game_params = params;
    return f;
}

CHiddenObject* MakeStaged(MiniGameHarness& harness, const Fixture& f) {
    auto* game = dynamic_cast<CHiddenObject*>(harness.make(2000, f));
    if (game) harness.frames(2);
    return game;
}

// Frames of the flow; the harness leaves the game screen's controls alone, so the image box's
// items glide and leave as the interface's update would move them.
void PlayFrames(MiniGameHarness& harness, CHiddenObject* game, int n) {
    for (int i = 0; i < n; ++i) {
        harness.frame();
        if (harness.game() == game && game->m_pImageBox) game->m_pImageBox->UpdateInput(MiniGameHarness::kFrame);
    }
}

// The toolbar's description panel with its riddle, a text box, found by their ids.
void GiveRiddleTextBox(Fixture& f) {
    const std::string head = "<gui name=\"harness\"><Resources>Data/Gui/Harness/screen.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>";
    f.File("Data/Gui/Harness/toolbar.xml",
           head + "<ctrl><type>BackGround</type><name>desc_panel</name><id>2</id><pos x=\"0\" y=\"-30\"/>"
                  "<size x=\"300\" y=\"24\"/><ext_path>Data/Gui/Harness/desc_panel.xml</ext_path></ctrl></ctrls></gui>");
    f.File("Data/Gui/Harness/desc_panel.xml",
           head + "<ctrl><type>TextBox</type><name>place_desc</name><id>1</id><pos x=\"0\" y=\"0\"/>"
                  "<size x=\"300\" y=\"24\"/></ctrl></ctrls></gui>");
}

std::vector<std::wstring> ListTexts(CBaseListBox* box) {
    std::vector<std::wstring> texts;
    if (box)
        for (const auto& item : box->items) texts.push_back(item->text);
    return texts;
}

TEST(StagedSearch, TwoStagesFoundObjectByObjectEndWithTheLastFind) {
    MiniGameHarness harness;
    CHiddenObject* game = MakeStaged(harness, *FindContractFixture(2000));
    ASSERT_NE(game, nullptr);
    // Stage 1 in picture mode: both pictures in the image box, drawn there.
    EXPECT_EQ(game->m_nStage, 1);
    EXPECT_EQ(game->m_nFindMode, CHiddenObject::kPictureMode);
    EXPECT_EQ(game->m_vStageNames, (std::vector<std::string>{"cup", "lamp"}));
    ASSERT_NE(game->m_pImageBox, nullptr);
    EXPECT_EQ(game->m_pImageBox->CountObjects(), 2);
    harness.frames(5);
    EXPECT_EQ(game->winPhase, 0) << "no win while the search runs, though its find list is empty";

    harness.click(kCup.x, kCup.y);
    PlayFrames(harness, game, 3);
    EXPECT_EQ(CountEvent(harness.gameEvents(), 14), 1);
    EXPECT_EQ(CountEvent(harness.gameEvents(), 15), 1);
    EXPECT_EQ(game->m_vStageNames, std::vector<std::string>{"lamp"});
    EXPECT_EQ(game->m_nStage, 1);
    PlayFrames(harness, game, 3);
    EXPECT_EQ(game->m_pImageBox->CountObjects(), 1) << "the cup's picture has gone";

    // The lamp's find empties the box: stage 2 lists the pen.
    harness.click(kLamp.x, kLamp.y);
    PlayFrames(harness, game, 6);
    EXPECT_EQ(CountEvent(harness.gameEvents(), 14), 2);
    EXPECT_EQ(game->m_nStage, 2);
    EXPECT_EQ(game->m_nFindMode, CHiddenObject::kListMode);
    EXPECT_EQ(ListTexts(game->findListBox), std::vector<std::wstring>{L"Pen"});
    EXPECT_EQ(game->m_nSearchState, CHiddenObject::kSearchPlaying);
    EXPECT_EQ(game->CountDoneFinds(), 2);

    harness.click(kPen.x, kPen.y);
    PlayFrames(harness, game, 3);
    EXPECT_EQ(game->foundCounts["pen"], 1);
    EXPECT_EQ(game->m_nSearchState, CHiddenObject::kSearchDone);
    EXPECT_EQ(game->findListKind, CHiddenObject::kSearchDone) << "the location's false-click step reads the end there";
    EXPECT_EQ(game->CountDoneFinds(), 3);
    EXPECT_EQ(game->GetFindListSize(), 3);
}

TEST(StagedSearch, EndFlagsFollowOneSecondAfterTheLastFindUnlessTheFlowAsks) {
    MiniGameHarness harness;
    CHiddenObject* game = MakeStaged(harness, *FindContractFixture(2000));
    ASSERT_NE(game, nullptr);
    game->m_nSearchState = CHiddenObject::kSearchDone;
    for (const uint32_t ago : {999u, 1000u}) {
        game->m_dwFinishTime = CoreMilliseconds() - ago;
        game->UpdateEffects(0.0f);
        EXPECT_FALSE(game->complete) << ago << " ms after the last find";
    }
    game->m_dwFinishTime = CoreMilliseconds() - 1001;
    game->UpdateEffects(0.0f);
    EXPECT_TRUE(game->complete);
    EXPECT_TRUE(game->finishedFlag);
    // Asked by the flow, the search in its end state is finished at once.
    game->m_dwFinishTime = CoreMilliseconds();
    game->SetFinished(false);
    game->complete = false;
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->complete);
}

// Stage counts: 0, 1 and none give one stage; 3 reads finds, finds2 and finds3; a count beyond the
// last stage present is cut there with one log line.
TEST(StagedSearch, StageCountsReadTheStagesPresent) {
    struct Case {
        const char* count;
        int stages;
        bool logged;
    } cases[] = {{"finds_stage_count:0", 1, false},
                 {"finds_stage_count:1", 1, false},
                 {"", 1, false},
                 {"finds_stage_count:3", 3, false},
                 {"finds_stage_count:2000000000", 3, true}};
    for (const Case& c : cases) {
        MiniGameHarness harness;
        std::vector<std::string> params = {"imagebox:xo_box", "finds:cup", "finds2:lamp", "finds3:pen"};
        if (*c.count) params.push_back(c.count);
        CHiddenObject* game = MakeStaged(harness, StagedWith(params));
        ASSERT_NE(game, nullptr) << c.count;
        EXPECT_TRUE(game->FinishAllFinds());
        EXPECT_EQ(game->m_nStage, c.stages) << c.count;
        const std::vector<std::string> log = harness.log();
        const auto cut = std::count_if(log.begin(), log.end(),
                                       [](const std::string& l) { return l.find("finds_stage_count") != std::string::npos; });
        EXPECT_EQ(cut, c.logged ? 1 : 0) << c.count;
        // Each stage's objects were played to their last state.
        CWorldObject* lamp = GetWorldObjectRegistry().FindObjectInGame("lamp", game);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->GetStateIndex() == lamp->GetStateCount() - 1, c.stages >= 2) << c.count;
    }
}

// A stage left out below the count is played (empty, it passes at once): the stage after it is still
// reached and its objects found; nothing is cut, so nothing is logged.
TEST(StagedSearch, AnAbsentStageBelowTheCountDoesNotEndTheSearch) {
    MiniGameHarness harness;
    CHiddenObject* game = MakeStaged(harness, StagedWith({"imagebox:xo_box", "finds:cup", "finds3:pen", "finds_stage_count:3"}));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->FinishAllFinds());
    EXPECT_EQ(game->m_nStage, 3);
    CWorldObject* pen = GetWorldObjectRegistry().FindObjectInGame("pen", game);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetStateIndex(), pen->GetStateCount() - 1);
    for (const std::string& line : harness.log()) EXPECT_EQ(line.find("finds_stage_count"), std::string::npos) << line;
}

// The title control shows the localised text of "title_text", else that of its own token, its
// "default_text" (an unknown token reads as itself).
TEST(StagedSearch, TheTitleIsTheTitleTextElseTheControlsOwnToken) {
    const struct {
        const char* param;
        const wchar_t* shown;
    } cases[] = {{"", L"hall_title"}, {"title_text:garden_title", L"garden_title"}};
    for (const auto& c : cases) {
        MiniGameHarness harness;
        std::vector<std::string> params = {"imagebox:xo_box", "finds:cup", "title_control:search_title"};
        if (*c.param) params.push_back(c.param);
        Fixture f = StagedWith(params);
        f.screenControls += "<ctrl><type>Text</type><name>search_title</name><pos x=\"400\" y=\"10\"/>"
                            "<size x=\"200\" y=\"24\"/><default_text>hall_title</default_text></ctrl>";
        CHiddenObject* game = MakeStaged(harness, f);
        ASSERT_NE(game, nullptr) << c.param;
        ASSERT_NE(game->m_pTitleCtrl, nullptr) << c.param;
        EXPECT_EQ(game->m_pTitleCtrl->text, c.shown) << c.param;
    }
}

TEST(StagedSearch, NamesWithACountReachOnlyTheFindList) {
    MiniGameHarness harness;
    CHiddenObject* game = MakeStaged(harness, StagedWith({"imagebox:xo_box", "finds:cup|pen#2|lamp", "find_count:3"}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_vStageNames, (std::vector<std::string>{"cup", "lamp"}));
    EXPECT_EQ(game->m_pImageBox->CountObjects(), 2);
    EXPECT_EQ(game->GetFindListSize(), 3) << "the items of the first stage count one each";
}

TEST(StagedSearch, AnObjectInItsLastStateGetsNoPictureAndLeavesQuietly) {
    MiniGameHarness harness;
    Fixture f = StagedWith({"imagebox:xo_box", "finds:cup|lamp"});
    // The lamp starts in its last state.
    f.File("data/Maps/harness/Subs/hidden.xml",
           "<Scene><fields size=\"1\"><field><index>0</index><objects size=\"2\"><object><name>cup</name><position><x>200"
           "</x><y>300</y></position></object><object><name>lamp</name><position><x>400</x><y>300</y></position>"
           "<current_state>1</current_state></object></objects></field></fields></Scene>");
    auto* game = dynamic_cast<CHiddenObject*>(harness.make(2000, f));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_pImageBox->CountObjects(), 1);
    harness.frames(3);
    EXPECT_EQ(game->m_vStageNames, std::vector<std::string>{"cup"});
    EXPECT_EQ(CountEvent(harness.gameEvents(), 14), 0);
    EXPECT_EQ(CountEvent(harness.gameEvents(), 15), 0);
}

// A picture item that counts two (its caption "2") announces two finds; a plain one, one.
TEST(StagedSearch, APictureOfTwoIsAnnouncedTwice) {
    MiniGameHarness harness;
    Fixture f = StagedWith({"imagebox:xo_box", "finds:cup|lamp"});
    f.Object("cup",
             Fixture::State("spt_cup", "Click",
                            "<sprite_inventory>spt_cup_icon</sprite_inventory><sprite_inventory_text>2</sprite_inventory_text>") +
                 Fixture::State("", "Wait"),
             11);
    CHiddenObject* game = MakeStaged(harness, f);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_pImageBox->CountObjects(), 3);
    harness.click(kCup.x, kCup.y);
    PlayFrames(harness, game, 3);
    EXPECT_EQ(CountEvent(harness.gameEvents(), 14), 2);
    harness.click(kLamp.x, kLamp.y);
    PlayFrames(harness, game, 3);
    EXPECT_EQ(CountEvent(harness.gameEvents(), 14), 3);
    EXPECT_EQ(game->m_nSearchState, CHiddenObject::kSearchDone) << "a one-stage search ends with its last picture";
}

// Found sounds: event 15 once per object; none with "play_find_sound" 1; the part-found sound for
// an object another stage object links.
TEST(StagedSearch, FoundSoundsSoundOncePerObject) {
    {
        MiniGameHarness harness;
        CHiddenObject* game = MakeStaged(harness, *FindContractFixture(2000));
        ASSERT_NE(game, nullptr);
        CWorldObject* cup = GetWorldObjectRegistry().FindObjectInGame("cup", game);
        game->PlayFoundSound(cup);
        game->PlayFoundSound(cup);
        EXPECT_EQ(CountEvent(harness.gameEvents(), 15), 1);
        game->m_vSoundedNames.clear();  // a fresh game after a restore
        game->PlayFoundSound(cup);
        EXPECT_EQ(CountEvent(harness.gameEvents(), 15), 2);
    }
    {
        MiniGameHarness harness;
        CHiddenObject* game = MakeStaged(harness, StagedWith({"imagebox:xo_box", "finds:cup|lamp", "play_find_sound:1"}));
        ASSERT_NE(game, nullptr);
        harness.click(kCup.x, kCup.y);
        harness.frames(3);
        EXPECT_EQ(CountEvent(harness.gameEvents(), 14), 1);
        EXPECT_EQ(CountEvent(harness.gameEvents(), 15), 0);
    }
    {
        MiniGameHarness harness;
        Fixture f = StagedWith({"imagebox:xo_box", "finds:cup|lamp"});
        f.Object("lamp",
                 Fixture::State("spt_lamp", "Click", "<sprite_inventory>spt_lamp_icon</sprite_inventory>"
                                                     "<linked_objects>stone;cup</linked_objects>") +
                     Fixture::State("", "Wait"),
                 11);
        CHiddenObject* game = MakeStaged(harness, f);
        ASSERT_NE(game, nullptr);
        harness.click(kCup.x, kCup.y);
        harness.frames(3);
        const std::vector<std::string> sounds = harness.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "system_sound_xo_object_part_found"), 1);
        EXPECT_EQ(CountEvent(harness.gameEvents(), 15), 0);
    }
}

// "counter_active_on_levels": the counter shows the stage's names on a stage whose entry matches.
TEST(StagedSearch, CounterShowsOnTheStagesItsListNames) {
    struct Case {
        const char* stages;
        const wchar_t* first;
        const wchar_t* second;
    } cases[] = {{"counter_active_on_levels:1|2", L"1", L"1"}, {"counter_active_on_levels:1|3", L"1", L""}};
    for (const Case& c : cases) {
        MiniGameHarness harness;
        Fixture f = StagedWith({"imagebox:xo_box", "countctrl:remaining_obj", "finds:cup", "finds_stage_count:2",
                                "finds2:lamp", c.stages});
        CHiddenObject* game = MakeStaged(harness, f);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->m_pCountCtrl, nullptr);
        EXPECT_EQ(game->m_pCountCtrl->text, c.first) << c.stages;
        harness.click(kCup.x, kCup.y);
        PlayFrames(harness, game, 6);
        ASSERT_EQ(game->m_nStage, 2) << c.stages;
        EXPECT_EQ(game->m_pCountCtrl->text, c.second) << c.stages;
    }
}

TEST(StagedSearch, RiddleTypesOnTheTypewriterStagesAtSpeedTenWithoutASpeed) {
    MiniGameHarness harness;
    Fixture f = StagedWith({"imagebox:xo_box", "finds:cup", "finds_stage_count:2", "finds2:lamp", "typewriter:1",
                            "typewriter_level:2", "count_token:%n"});
    GiveRiddleTextBox(f);
    f.objects["cup"] = "<Object><name>cup</name><type>cup</type><layer>11</layer><global_desc>A cup (%n)</global_desc>"
                       "<states>" + Fixture::State("spt_cup", "Click", "<sprite_inventory>spt_cup_icon</sprite_inventory>") +
                       Fixture::State("", "Wait") + "</states></Object>";
    f.objects["lamp"] = "<Object><name>lamp</name><type>lamp</type><layer>11</layer><global_desc>A lamp</global_desc>"
                        "<states>" + Fixture::State("spt_lamp", "Click", "<sprite_inventory>spt_lamp_icon</sprite_inventory>") +
                        Fixture::State("", "Wait") + "</states></Object>";
    CHiddenObject* game = MakeStaged(harness, f);
    ASSERT_NE(game, nullptr);
    auto* place = dynamic_cast<CTextBox*>(GetPlaceDescControl());
    ASSERT_NE(place, nullptr);
    // Stage 1: the riddle with its count, shown at once (the count token was used).
    EXPECT_EQ(place->text, L"A cup (1)");
    EXPECT_EQ(place->configuredEffect, 0);
    harness.click(kCup.x, kCup.y);
    PlayFrames(harness, game, 6);
    EXPECT_EQ(game->m_nStage, 2);
    EXPECT_EQ(place->text, L"A lamp");
    EXPECT_EQ(place->configuredEffect, 2) << "stage 2 types";
    EXPECT_FLOAT_EQ(place->effectTime, 10.0f);
}

// A riddle that names a sprite shows that picture only while no later name has a text riddle: asked
// for a sprite that does not exist, the text box shows no picture, so a found object's picture does
// not stay beside the next riddle's text.
TEST(StagedSearch, APictureRiddleGivesWayToTheTextOfTheNextName) {
    MiniGameHarness harness;
    Fixture f = StagedWith({"imagebox:xo_box", "finds:cup|lamp"});
    GiveRiddleTextBox(f);
    f.objects["cup"] = "<Object><name>cup</name><type>cup</type><layer>11</layer><global_desc>spt_cup_icon</global_desc>"
                       "<states>" + Fixture::State("spt_cup", "Click") + Fixture::State("", "Wait") + "</states></Object>";
    f.objects["lamp"] = "<Object><name>lamp</name><type>lamp</type><layer>11</layer><global_desc>A lamp</global_desc>"
                        "<states>" + Fixture::State("spt_lamp", "Click") + Fixture::State("", "Wait") + "</states></Object>";
    CHiddenObject* game = MakeStaged(harness, f);
    ASSERT_NE(game, nullptr);
    auto* place = dynamic_cast<CTextBox*>(GetPlaceDescControl());
    ASSERT_NE(place, nullptr);
    Sprite* cupPicture = GetWorldObjectRegistry().GetLocationSprite("spt_cup_icon");
    ASSERT_NE(cupPicture, nullptr);
    EXPECT_EQ(place->text, L"A lamp");
    EXPECT_EQ(place->sprite, nullptr) << "the lamp's text riddle, without the cup's picture";
    // The lamp found: the cup's picture riddle is the only one left, and no text.
    harness.click(kLamp.x, kLamp.y);
    PlayFrames(harness, game, 6);
    EXPECT_EQ(place->sprite, cupPicture);
    EXPECT_TRUE(place->text.empty());
}

// Revert mode ends on an empty inventory, whatever the stage's names; a used item in
// "match3_ignore_items" is announced but not recorded.
class RevertHost : public RecordingPlayHost {
public:
    int elements = 1;
    int InventoryElementCount() override { return elements; }
};

TEST(StagedSearch, RevertStageEndsOnAnEmptyInventoryAndRecordsUsedItems) {
    MiniGameHarness harness;
    RevertHost host;
    Fixture f = StagedWith({"imagebox:xo_box", "finds:cup#1|lamp#1", "finds_type:revert_xo", "finds_stage_count:2",
                            "finds2:pen", "match3_ignore_items:lamp"});
    f.screenControls += "<ctrl><type>Dialog</type><name>inventory</name><pos x=\"0\" y=\"680\"/><size x=\"600\" y=\"80\"/>"
                        "<visible>0</visible></ctrl>";
    CHiddenObject* game = MakeStaged(harness, f);
    ASSERT_NE(game, nullptr);
    SetInventoryDialogMode(true);  // the main game's start set it off
    EXPECT_EQ(game->m_nFindMode, CHiddenObject::kRevertMode);
    EXPECT_EQ(game->GetInterfaceKind(), 2);
    EXPECT_TRUE(GetEventManager().HasListener(1, 35, kAnySender));
    // The stage's items went to the player's list once, marked for the stage.
    const std::map<std::string, std::string>* texts = hidden::SavedTexts(game, false);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->count("xo_finds1"), 1u);
    game->m_nStage = 0;  // the first stage handed out again, as a restored game sets it up
    game->GiveStageItems();
    game->m_nStage = 1;
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    ASSERT_NE(profile, nullptr);
    const ItemList& items = profile->GetActiveSaveLocation().GetLocationState(0).items;
    const Item* cupItem = FindItem(items, "cup");
    ASSERT_NE(cupItem, nullptr);
    EXPECT_EQ(cupItem->count, 1) << "handed out once per stage";
    for (const char* item : {"cup", "lamp"}) {
        GetEventManager().PushMessageParam(item);
        GetEventManager().SendMessage(1, 35, kAnySender);
    }
    EXPECT_EQ(CountEvent(harness.gameEvents(), 14), 2) << "both announced";
    EXPECT_EQ(game->CountRevertFound(1), 1) << "the ignored item is not recorded";
    harness.frames(3);
    EXPECT_EQ(game->m_nStage, 1) << "items are left";
    host.elements = 0;
    harness.frames(3);
    EXPECT_EQ(game->m_nStage, 2);
    EXPECT_EQ(game->m_nFindMode, CHiddenObject::kPictureMode);
    EXPECT_FALSE(GetEventManager().HasListener(1, 35, kAnySender)) << "picture mode listens no more";
    SetInventoryDialogMode(false);
}

TEST(StagedSearch, ReplayFinishOnlyEndsTheSearch) {
    MiniGameHarness harness;
    CHiddenObject* game = MakeStaged(harness, *FindContractFixture(2000));
    ASSERT_NE(game, nullptr);
    ReplayMode = true;
    EXPECT_TRUE(game->FinishAllFinds());
    ReplayMode = false;
    EXPECT_EQ(game->m_nSearchState, CHiddenObject::kSearchDone);
    EXPECT_EQ(game->m_nStage, 1);
    EXPECT_EQ(game->m_vStageNames.size(), 2u);
}

// The toolbar panel drawn by the game: for its layer in (from, to], whatever the bounds (18000 as
// a bound leaves out only the game's own layers).
TEST(StagedSearch, ToolbarLayerIsDrawnOnlyInItsRange) {
    MiniGameHarness harness;
    CHiddenObject* game = MakeStaged(harness, StagedWith({"imagebox:xo_box", "finds:cup", "finds_toolbar_panel_layer:18000"}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_nToolbarLayer, 18000);
    ASSERT_NE(game->m_pToolbarPanel, nullptr);
    EXPECT_TRUE(game->m_pToolbarPanel->manualRender);
    struct Case {
        int layer, from, to;
        bool drawn;
    } cases[] = {{5, 4, 5, true},          {5, 5, 6, false},          {18000, 17999, 18000, true},
                 {18000, 18000, 18001, false}, {18001, 18000, 18001, true}, {18002, 18000, 18001, false}};
    for (const Case& c : cases) {
        game->m_nToolbarLayer = c.layer;
        EXPECT_EQ(game->DrawsToolbarIn(c.from, c.to), c.drawn) << c.layer << " in (" << c.from << ", " << c.to << "]";
    }
    game->m_pToolbarPanel->SetVisible(false);
    game->m_nToolbarLayer = 18000;
    EXPECT_FALSE(game->DrawsToolbarIn(17999, 18000)) << "a hidden panel";
    game->m_pToolbarPanel->SetVisible(true);
    // The developer's mini-window interface switch leaves the panel undrawn in the game's layers.
    LocationDeveloperSwitches& switches = GetLocationHost().DeveloperSwitches();
    switches.miniInterfaceHidden = true;
    EXPECT_FALSE(game->DrawsToolbarIn(17999, 18000)) << "the developer's switch is on";
    switches.miniInterfaceHidden = false;
    EXPECT_TRUE(game->DrawsToolbarIn(17999, 18000));
    // The next stage gives the panel back to the interface.
    game->StartNextStage();
    EXPECT_EQ(game->m_nToolbarLayer, -1);
    EXPECT_FALSE(game->m_pToolbarPanel->manualRender);
    EXPECT_FALSE(game->DrawsToolbarIn(-1000, 20000));
}

}  // namespace
