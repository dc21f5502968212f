// The object-action dispatch: each action type on a pressed object with a fake world, and the
// operations the actions share (deferred requests, the interface commands, extras).
#include "tests/game/ObjectActionsFixture.h"

#include <algorithm>
#include <functional>

#include "core/TutorialEvents.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneScroll.h"
#include "game/SceneScroller.h"
#include "gui/CheckBox.h"
#include "player/ItemList.h"

namespace {

// Runs the object actions against fake world objects and checks what they return, how the object's
// state moves and what they leave in shared tables. The first test is table-driven: a row names an
// action, may adjust the object's first state before the dispatch and may inspect the outcome
// afterwards. Later tests call the shared steps directly: state lists and start requests are filed
// in the profile under a game number, and the apply calls carry out those of the running game.
// Several tests change process-wide state, such as the scene size or the control centre pointer,
// and reset it at their end.
struct DispatchCase {
    const char* mode;
    // Applied to the object's first state before the dispatch; null when the action needs no
    // parameters.
    std::function<void(TStateHidingObjDesc&)> configure;
    // Expected return value of DispatchObject. It is independent of the state advancing: ToBrush
    // returns false but advances, while ActiveAny returns true and does not.
    bool consumed;
    // True expects exactly one recorded iteration, false expects none.
    bool advanced;
    // Null when the return value and the iteration count are the whole expectation, as for
    // WaitTime.
    std::function<void(ObjectActionsTest&, FakeWorldObject&)> check;
};

TEST_F(ObjectActionsTest, EachActionTypeOnAPressedObject) {
    DeclareSprite("spt_note");
    // AddToNotepad needs this control: its row expects the flight to have a non-null target, so
    // the button is registered before any row runs.
    CBaseGui notepadButton;
    notepadButton.name = "NotepadBtn";
    gui.controls["NotepadBtn"] = &notepadButton;
    // Some rows carry a bound or a number of their own. SetMainAlpha is given 300 and expects 255,
    // so the value is capped. FlyToObject and FlyToInventory both report to flyingKinds and are
    // told apart by kinds 6 and 7, and the wallpaper and cutscene rows unlock under kinds 1 and 8.
    const std::vector<DispatchCase> cases = {
        {"Click", nullptr, true, true,
         [](ObjectActionsTest& t, FakeWorldObject&) { EXPECT_TRUE(GetMovieGlobals().sceneClick); }},
        {"ActiveAny", nullptr, true, false,
         [](ObjectActionsTest& t, FakeWorldObject& o) {
             // Killed: out of its entry and its display parent, and not found.
             EXPECT_FALSE(t.registry.ContainsObject(&o));
             // The object is still read after the kill, so killing must detach it from its entry
             // and parent without destroying it.
             EXPECT_EQ(o.GetParent(), nullptr);
             EXPECT_FALSE(t.registry.FoundList().contains(&o));
         }},
        {"ActiveDrag", [](TStateHidingObjDesc& s) { s.mode_param3 = "1"; }, true, false,
         [](ObjectActionsTest& t, FakeWorldObject& o) {
             EXPECT_EQ(t.game->draggedObject, &o);
             EXPECT_EQ(t.game->grabOffsetX, 0.0f);
         }},
        {"ToBrush", [](TStateHidingObjDesc& s) { s.mode_param = "7"; }, false, true,
         [](ObjectActionsTest& t, FakeWorldObject&) {
             EXPECT_EQ(t.profile.mainRecord.m_vecPaletteIds, std::vector<int>{7});
         }},
        {"CreateTiegel", nullptr, false, true,
         [](ObjectActionsTest& t, FakeWorldObject&) {
             EXPECT_TRUE(t.play.crucible);
             EXPECT_TRUE(t.profile.mainRecord.m_bCrucibleActive);
         }},
        {"AddToNotepad", nullptr, true, true,
         [](ObjectActionsTest& t, FakeWorldObject&) {
             ASSERT_EQ(t.game->inventoryFlights.size(), 1u);
             EXPECT_NE(t.game->inventoryFlights[0]->targetControl, nullptr);
         }},
        {"ExtraContentOpenWallpaper", [](TStateHidingObjDesc& s) { s.mode_param = "3"; }, true, true,
         [](ObjectActionsTest& t, FakeWorldObject&) { EXPECT_EQ(t.play.unlocked[1], std::vector<int>{3}); }},
        {"ExtraContentOpenCutscene", [](TStateHidingObjDesc& s) { s.mode_param = "2"; }, true, true,
         [](ObjectActionsTest& t, FakeWorldObject&) { EXPECT_EQ(t.play.unlocked[8], std::vector<int>{2}); }},
        {"SetMainAlpha", [](TStateHidingObjDesc& s) { s.mode_param = "300"; }, false, true,
         [](ObjectActionsTest&, FakeWorldObject&) { EXPECT_EQ(g_fMainGameAlpha, 255.0f); }},
        {"FlyToObject", [](TStateHidingObjDesc& s) { s.mode_param = "target", s.mode_param3 = "2.5"; }, false, true,
         [](ObjectActionsTest& t, FakeWorldObject&) { EXPECT_EQ(t.play.flyingKinds, std::vector<int>{6}); }},
        {"FlyToInventory", nullptr, false, true,
         [](ObjectActionsTest& t, FakeWorldObject&) { EXPECT_EQ(t.play.flyingKinds, std::vector<int>{7}); }},
        {"WaitTime", nullptr, false, false, nullptr},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // Rows share one fixture, so whatever a row could inherit from the one before is cleared
        // here. The inventoryFlights and flyingKinds checks compare exact contents and would fail
        // on leftovers.
        play.log.clear();
        play.flyingKinds.clear();
        GetMovieGlobals().sceneClick = false;
        game->inventoryFlights.clear();
        profiles.traces.clear();
        // The mode is part of the name, so the objects placed by earlier rows, which stay in the
        // same fixture, do not share a name with this one.
        FakeWorldObject* object = PlaceWithMode(std::string("obj_") + c.mode, c.mode);
        object->desc.sprite = "spt_note";
        // This has to come before the dispatch, because the action reads its parameters from the
        // state.
        if (c.configure) c.configure(object->desc.states[0]);
        game->processedObject = nullptr;
        const bool consumed = game->DispatchObject(object, object->GetStateMode());
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(object->iterations.size(), c.advanced ? 1u : 0u);
        if (c.check) c.check(*this, *object);
    }
}

// The lever works as a toggle: a press at offset 0 scrolls to half the back width, 2048 / 2 =
// 1024, and a press at 1024 scrolls back to 0.
TEST_F(ObjectActionsTest, ScrollToBackScreenPressScrollsToHalfTheBackAndBack) {
    ResetSceneScroll();
    desc.back_width = 2048;
    SceneSize() = {2048, 768};
    GameParams().scroll_int_coeff = 20000;
    // ScrollToStep is called directly instead of through a frame update, so the frame time is set
    // by hand.
    game->lastFrameDt = 0.02f;
    FakeWorldObject* lever = PlaceWithMode("lever", "ScrollToBackScreen");
    const auto pressAndRun = [&] {
        game->processedObject = nullptr;
        game->DispatchObject(lever, lever->GetStateMode());
        EXPECT_EQ(game->scrollToState, 1);
        // The bound of 1000 steps turns a scroll that never finishes into a failed expectation on
        // the next line instead of an endless loop.
        for (int i = 0; i < 1000 && game->scrollToState == 1; ++i) ScrollToStep(*game);
        EXPECT_EQ(game->scrollToState, 0);
    };
    pressAndRun();
    EXPECT_EQ(GetSceneScroll().offset.x, 1024.0f);
    pressAndRun();
    EXPECT_EQ(GetSceneScroll().offset.x, 0.0f);
    // A press while the scene is still moving keeps the running target.
    game->DispatchObject(lever, lever->GetStateMode());
    // One step is enough to leave offset 0 without reaching the target, which is the state the
    // next press has to meet.
    ScrollToStep(*game);
    ASSERT_GT(GetSceneScroll().offset.x, 0.0f);
    game->DispatchObject(lever, lever->GetStateMode());
    // Had the second press been taken as a new toggle, the target would have changed from 1024 to
    // 0.
    EXPECT_EQ(game->scrollToX, 1024.0f);
    ResetSceneScroll();
    SceneSize() = {};
}

// Unlike the tests that call DispatchObject themselves, this one goes through Init and a click at
// (305, 305), just inside the lever placed at (300, 300), so hit testing and the trace are covered
// too.
TEST_F(ObjectActionsTest, APressReachesTheDispatchWithItsTraceLine) {
    FakeWorldObject* lever = PlaceWithMode("lever", "Click", 300, 300);
    TStateHidingObjDesc& state = lever->desc.states[0];
    // With iterate_obj set, mode_param names the object to iterate and mode_param2 the game it
    // belongs to: "gate" in game 4. The request is looked up under exactly those keys below.
    state.mode_param = "gate", state.mode_param2 = "4", state.iterate_obj = true;
    ASSERT_TRUE(game->Init());
    RecordingEvents events({16});
    Click(305, 305);
    EXPECT_TRUE(Traced("FindObject: Obj: lever mode process: 1, gate, 4, "));
    // A recorded -1 is a step to the next state, while a direct jump records the index it goes to.
    EXPECT_EQ(lever->iterations, std::vector<int>{-1});
    EXPECT_EQ(profile.mainRecord.m_mapNeedIterate[4].count("gate"), 1u);
    EXPECT_EQ(lever->foundCalls, 0);  // the action took the press: no found step
}

// The item is credited at once: it is already in the inventory while its flight is still queued,
// so nothing here waits for the flight to end.
TEST_F(ObjectActionsTest, ToInventoryPutsTheObjectAwayAndCreditsIt) {
    DeclareSprite("spt_key");
    Declare("key", "key", "spt_key");
    FakeWorldObject* key = PlaceWithMode("key", "ToInventory");
    RecordingEvents events({3});
    EXPECT_TRUE(game->DispatchObject(key, 0));
    EXPECT_TRUE(Traced("CFindObject::eaomToInventory obj_name:key"));
    EXPECT_TRUE(Traced("CBaseGame::AddToInventory obj_name:key"));
    EXPECT_EQ(host.sounds, std::vector<std::string>{"to_inventory_obj"});
    EXPECT_FALSE(key->IsVisible());
    ASSERT_NE(FindItem(Items(), "key"), nullptr);
    EXPECT_EQ(game->inventoryFlights.size(), 1u);
    EXPECT_EQ(events.Ids(), std::vector<int>{3});
    // The object being put away must not stay referenced once the dispatch is over.
    EXPECT_EQ(game->objectToPut, nullptr);
}

// The fourth parameter selects when the action advances. "3" advances with either sprite shown,
// "1" only while the first is shown, and "2" does not advance while the first is shown. The return
// value follows the same decision.
TEST_F(ObjectActionsTest, SwapSpriteStatesAutoAdvancesByTheShownSpriteState) {
    const struct {
        const char* param;
        bool firstShown;
        bool advances;
    } cases[] = {{"3", true, true}, {"3", false, true}, {"1", true, true}, {"1", false, false}, {"2", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.param) + (c.firstShown ? " first" : " second"));
        FakeWorldObject* object = PlaceWithMode("swapper", "SwapSpriteStatesAuto");
        object->desc.states[0].mode_param4 = c.param;
        // This flag says which of the two sprites is showing; true stands for the first.
        object->m_bGeneralState = c.firstShown;
        EXPECT_EQ(game->DispatchObject(object, object->GetStateMode()), c.advances);
        EXPECT_EQ(object->iterations.size(), c.advances ? 1u : 0u);
    }
}

// Two separate objects carry the same number 4, so the duplicate has to be recognised by the
// stored palette ids and not by the object.
TEST_F(ObjectActionsTest, ToBrushStoresANumberOnce) {
    for (int i = 0; i < 2; ++i) {
        FakeWorldObject* brush = PlaceWithMode("brush", "ToBrush");
        brush->desc.states[0].mode_param = "4";
        game->DispatchObject(brush, brush->GetStateMode());
    }
    EXPECT_EQ(profile.mainRecord.m_vecPaletteIds, std::vector<int>{4});
}

TEST_F(ObjectActionsTest, MosaicWithEveryElementUnlockedStillShowsThePopup) {
    // With two elements in total, rounds one and two unlock elements 0 and 1, and round three
    // finds nothing left to unlock.
    play.extraTotals[6] = 2;
    for (int round = 0; round < 3; ++round) {
        FakeWorldObject* piece = PlaceWithMode("piece", "ExtraContentOpenMosaicImageElement");
        piece->desc.states[0].mode_param = "tile";
        game->DispatchObject(piece, piece->GetStateMode());
    }
    EXPECT_EQ(play.unlocked[6], (std::vector<int>{0, 1}));
    // The popup appears in all three rounds, including the one that unlocks nothing. Its kind is 5
    // although the unlock is filed under 6, so the two numbers must not be merged.
    EXPECT_EQ(std::count(play.log.begin(), play.log.end(), "popup tile kind 5"), 3);
}

// An objects element shows the element's own "name" in the collected-item popup, not the object's
// name; an element without one shows nothing.
TEST_F(ObjectActionsTest, AnObjectsElementPostsTheElementsName) {
    // The key is made of the extra's kind, the element id and the field name. Element 3 gets a
    // name here and element 4 does not.
    play.elementParams["7:3:name"] = "Silver Key";
    for (const char* id : {"3", "4"}) {
        play.log.clear();
        FakeWorldObject* object = PlaceWithMode("obj_key", "ExtraContentOpenObjectsElement");
        object->desc.states[0].mode_param = id;
        game->DispatchObject(object, object->GetStateMode());
        const bool named = std::string(id) == "3";
        // The whole log is compared, so this also fixes the order, unlock before popup, and shows
        // that an element without a name is still unlocked.
        EXPECT_EQ(play.log, named ? (std::vector<std::string>{"unlock 7:3", "popup Silver Key kind 8"})
                                  : (std::vector<std::string>{"unlock 7:4"}))
            << id;
    }
}

TEST_F(ObjectActionsTest, GuiCommandsChangeAndRememberTheControl) {
    GameParams().save_gui_objects = {"panel"};
    CBaseGui panel;
    panel.name = "panel";
    // Indexing creates the entries, which gives the panel skins 0, 1 and 2.
    for (int i = 0; i < 3; ++i) panel.skins[i];
    gui.controls["panel"] = &panel;
    // Starting on the last skin makes SET_NEXT_SKIN wrap round: from 2 it goes to 0.
    panel.currentSkin = 2;
    game->ApplyGuiCommand("panel", "SET_NEXT_SKIN");
    EXPECT_EQ(panel.currentSkin, 0);
    game->ApplyGuiCommand("panel", "NO_VISIBLE_ENABLE");
    EXPECT_FALSE(panel.IsVisible());
    // The command clears both flags, visible and enabled, whatever its wording suggests.
    EXPECT_FALSE(panel.IsEnabled());
    game->ApplyGuiCommand("panel", "VISIBLE");
    EXPECT_TRUE(panel.IsVisible());
    game->ApplyGuiCommand("panel", "UNKNOWN_WORD");
    EXPECT_TRUE(panel.IsVisible());
    // No expectation follows: an empty control name only has to be accepted without a crash.
    game->ApplyGuiCommand("", "VISIBLE");
}

// Both ways must end in the same state. The door starts in state 1 and the request holds 3 steps,
// so it ends in 1 + 3 = 4, reached either by three single steps or by one jump to 4.
TEST_F(ObjectActionsTest, DeferredIterateMovesStepByStepOrInOneJump) {
    for (bool stepByStep : {true, false}) {
        SCOPED_TRACE(stepByStep ? "step by step" : "one jump");
        // A fresh record keeps the first round's data out of the second and lets the final check
        // demand an empty table.
        profile.mainRecord = TSaveLocation{};
        FakeWorldObject* door = Place("door_" + std::to_string(stepByStep), 0, 0);
        for (int i = 0; i < 5; ++i) door->AddState();
        door->EnterState(1);
        IterateRequest request;
        request.nSecond = 3;  // steps
        // Zero means that no target was given, so the step count decides; the door would otherwise
        // end in state 0.
        request.nSpec = 0;    // target
        request.isProcessIterate = stepByStep;
        // Requests are filed by game number first and then by the object's type.
        profile.mainRecord.m_mapNeedIterate[1][door->desc.type] = request;
        game->TestIterateObjects();
        EXPECT_EQ(door->GetStateIndex(), 4);
        EXPECT_EQ(door->iterations, stepByStep ? (std::vector<int>{-1, -1, -1}) : (std::vector<int>{4}));
        EXPECT_TRUE(profile.mainRecord.m_mapNeedIterate.empty());
    }
}

TEST_F(ObjectActionsTest, PendingActivationsAndAcceptsApplyToTheirGameOnly) {
    FakeWorldObject* gate = Place("gate", 0, 0);
    FakeWorldObject* bell = Place("bell", 20, 0);
    gate->active = false;
    profile.mainRecord.m_mapNeedActivate[1] = {"gate", "elsewhere"};
    // The running game takes the entries filed under 1, so this one, under 2, must be left alone
    // and the bell stays unfound.
    profile.mainRecord.m_mapNeedAccept[2] = {"bell"};
    game->ApplyPendingActivations();
    game->ApplyPendingAccepts();
    EXPECT_TRUE(gate->active);
    // "gate" was applied and removed, while "elsewhere" matches no object in the scene and stays
    // pending.
    EXPECT_EQ(profile.mainRecord.m_mapNeedActivate[1], std::set<std::string>{"elsewhere"});
    EXPECT_FALSE(registry.FoundList().contains(bell));
}

TEST_F(ObjectActionsTest, StateListsGoToTheDeferredTablesAndTheInventory) {
    Items().push_back(Item{"coin"});
    FakeWorldObject* lever = Place("lever", 0, 0);
    TStateHidingObjDesc& state = lever->desc.states[0];
    // The number beside the name is the game that should carry out the request, and it becomes the
    // key in the deferred table.
    state.activated_objects.push_back(TActivateObj{"gate", 3});
    state.accepted_objects.push_back(TActivateObj{"bell", 4});
    state.kill_inventory.push_back(TActivateObj{"coin"});
    game->ApplyStateLists(&lever->desc, 0);
    game->ApplyStateLists(&lever->desc, 5);  // out of range: nothing
    EXPECT_EQ(profile.mainRecord.m_mapNeedActivate[3], std::set<std::string>{"gate"});
    EXPECT_EQ(profile.mainRecord.m_mapNeedAccept[4], std::set<std::string>{"bell"});
    EXPECT_EQ(FindItem(Items(), "coin"), nullptr);
}

// A note page lights the notebook indicator's new-page flag and the tutorial's first-write record
// only while the notebook holds no more than its first pages.
TEST_F(ObjectActionsTest, NotePagesSetTheIndicatorFlagWithinTheFirstPages) {
    const std::vector<int> savedPages = GameParams().pages_notebook_first;
    // One first page means the flag is lit while at most one id is held. The rows start with 0, 1
    // and 2 ids held, so the third leaves it dark.
    GameParams().pages_notebook_first = {0};
    CGameControlCenter centre;
    g_pGameControlCenter = &centre;
    FakeWorldObject* letter = Place("letter", 0, 0);
    const struct {
        int note;
        bool flag;  // ids held before: 0, 1, 2
    } cases[] = {{3, true}, {4, true}, {5, false}};
    for (const auto& c : cases) {
        // Both flags are cleared for each row, since a flag left on by the row before would hide a
        // missing or wrong update.
        centre.m_NotepadIndicator.flag = false;
        GetTutorialEvents().notebookFirstWrite = false;
        letter->desc.states[0].iterate_notebook = c.note;
        game->ApplyStateLists(&letter->desc, 0);
        EXPECT_EQ(centre.m_NotepadIndicator.flag, c.flag) << c.note;
        EXPECT_EQ(GetTutorialEvents().notebookFirstWrite, c.flag) << "the tutorial's first write, " << c.note;
    }
    GetTutorialEvents().notebookFirstWrite = false;
    // Pages are numbered from one in the state and stored from zero, so notes 3, 4 and 5 become
    // ids 2, 3 and 4. The third is stored even though it lights nothing.
    EXPECT_EQ(profile.mainRecord.GetCurrentIdList(), (std::vector<int>{2, 3, 4}));
    // The global points at a local object, so it has to be cleared before the test returns.
    g_pGameControlCenter = nullptr;
    GameParams().pages_notebook_first = savedPages;
}

// An object showing the empty placeholder sprite is placed for its flight by its second sprite.
TEST_F(ObjectActionsTest, ThePlaceholderSpriteIsMeasuredByTheSecondSprite) {
    DeclareSprite("spt_f-empty", 2, 2);
    Declare("key", "key", "spt_f-empty");
    Sprite empty{0, 0, 0, 2, 2}, real{0, 0, 0, 40, 20};
    const struct {
        const char* sprite;
        // The flight is centred on the real sprite: 100 + (40 - 2) / 2 = 119 across and 100 + (20
        // - 2) / 2 = 109 down. With an ordinary sprite name it starts at the object's own
        // position.
        engVector flightAt;
    } cases[] = {{"spt_f-empty", {119, 109}}, {"spt_key", {100, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        game->inventoryFlights.clear();
        FakeWorldObject* key = PlaceWithMode("key", "ToInventory");
        key->SetPositionV({100, 100});
        key->desc.states[0].sprite = c.sprite;
        // The runtime sprites are the same in both rows, so only the sprite name in the
        // description can cause the different positions.
        key->GetDescRuntime()->states[0].sprite = &empty;
        key->GetDescRuntime()->states[0].secondSprite = &real;
        key->m_bGeneralState = true;
        game->AddObjectToInventory(key);
        ASSERT_EQ(game->inventoryFlights.size(), 1u);
        EXPECT_EQ(game->inventoryFlights[0]->position, c.flightAt);
    }
}

// Whether a held global object may be used on an object type.
TEST_F(ObjectActionsTest, GlobalObjectUseFollowsTheBindingAndTheUsedTable) {
    Declare("amulet", "amulet");
    Declare("seal", "seal").global_inventory_object = true;
    // The table lists, for a bound object, the types it may be used on. The query takes its
    // arguments the other way round, type first and object second.
    profile.mainRecord.m_mapUsedGlobalObjects["seal"] = {"door"};
    const struct {
        const char* object;
        const char* type;
        bool usable;
    } cases[] = {
        {"nothing", "door", false},  // no such global object
        {"amulet", "chest", true},   // not bound to the player
        {"seal", "door", true},      // bound, and its entry names the type
        {"seal", "chest", false},    // bound, another type
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGameControlCenter::IsGlobalObjectUsable(c.type, c.object), c.usable) << c.object << " " << c.type;
    // A missing entry is no restriction: the seal is refused on a chest only while its entry
    // exists and names other types.
    profile.mainRecord.m_mapUsedGlobalObjects.clear();
    EXPECT_TRUE(CGameControlCenter::IsGlobalObjectUsable("chest", "seal")) << "no entry: usable";
    // Without a profile the used table cannot be consulted, so a bound object is refused, while an
    // unbound one does not depend on it.
    profiles.current = nullptr;
    EXPECT_FALSE(CGameControlCenter::IsGlobalObjectUsable("chest", "seal")) << "bound, without a profile";
    EXPECT_TRUE(CGameControlCenter::IsGlobalObjectUsable("chest", "amulet"));
    profiles.current = &profile;
}

// A game's start requests go to the deferred tables once, and its "kill_inventory" items leave the
// inventory once.
TEST_F(ObjectActionsTest, AGamesStartRequestsApplyOnce) {
    TSubLocation sub;
    sub.n = 0;
    TGame started;
    started.n = 7;
    // The requests carry the number 3 but must end up under 7, the number of the game being
    // started. This differs from the state lists, where the number in the entry is the key.
    started.pre_activated_objects.push_back(TActivateObj{"gate", 3});
    started.pre_iterated_objects.push_back(TActivateObj{"wheel", 3, 2});
    started.pre_accepted_objects.push_back(TActivateObj{"bell", 3});
    started.kill_inventory.list = {"coin"};
    sub.Games.push_back(started);
    // The game is looked up in the current sublocation, so the pointer and the index, which
    // matches sub.n, are both set.
    g_pCurrentSubLocation = &sub;
    m_nCurrentSubLocation = 0;
    Item coin;
    coin.name = "coin";
    coin.count = 2;
    coin.reserved = 1;  // the first removal takes the reserved unit, a second would take the item
    Items().push_back(coin);
    EXPECT_TRUE(game->ApplyObjectKey(5));  // no such game: nothing
    EXPECT_TRUE(profile.mainRecord.m_mapNeedActivate.empty());
    // Both passes return true, so the caller cannot tell a repeat from the first start; only the
    // unchanged tables and inventory show it.
    for (int pass = 0; pass < 2; ++pass) EXPECT_TRUE(game->ApplyObjectKey(7));
    EXPECT_EQ(profile.mainRecord.m_mapNeedActivate[7], std::set<std::string>{"gate"});
    EXPECT_EQ(profile.mainRecord.m_mapNeedAccept[7], std::set<std::string>{"bell"});
    ASSERT_EQ(profile.mainRecord.m_mapNeedIterate[7].count("wheel"), 1u);
    EXPECT_TRUE(profile.mainRecord.m_mapNeedIterate[7]["wheel"].isProcessIterate);
    ASSERT_NE(FindItem(Items(), "coin"), nullptr) << "removed once";
    EXPECT_EQ(FindItem(Items(), "coin")->reserved, 0);
    // The sublocation is a local object, so the global must stop pointing at it before the test
    // ends.
    g_pCurrentSubLocation = nullptr;
    m_nCurrentSubLocation = -1;
}

}  // namespace
