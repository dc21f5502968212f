// The location's hint target search: the order of its rules, the ranks, the revealing fallback,
// swap pairs, the excluded states, a game without description, the answer kind of a running
// game's inventory element, and the opener of a mini-window game.
#include "tests/game/HintFixture.h"

#include <algorithm>

#include "flow/GameControlCenter.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/IterateGuiObject.h"

namespace {

TEST_F(HintTest, HintStateWinsOnlyWithAFindListBox) {
    FakeWorldObject* click = Obj("cup", "Click");
    FakeWorldObject* flagged = Obj("vase", "Nothing");
    flagged->desc.states[0].hint = true;
    // Without a find-list box the flagged state is only ranked (9) and "Click" (3) wins.
    EXPECT_EQ(game->FindHintTarget(true, -1).object, click);
    game->findListBox = &list;
    EXPECT_EQ(game->FindHintTarget(true, -1).object, flagged);
    // "no_hint" takes the object out even with "hint" set.
    flagged->desc.states[0].no_hint = true;
    EXPECT_EQ(game->FindHintTarget(true, -1).object, click);
}

TEST_F(HintTest, RanksDecideAndEqualRanksKeepRegistryOrder) {
    struct Case {
        std::vector<std::string> modes;  // placed in this order
        int expected;                    // index of the chosen object, -1 none
    };
    const Case cases[] = {
        {{"FlyToInventory", "PersDialog"}, 1},
        {{"Click", "Click"}, 0},
        {{"WaitTimeWithHint", "FlyToObject", "ToInventory"}, 2},
        {{"Action", "AddToNotepad"}, 1},
        {{"StartGame", "SwapSpriteStates"}, -1},  // no game to start, and a swap without partner
        {{"Unknown"}, -1},
        // Every pair of neighbouring ranks, the worse one placed first so registry order cannot decide.
        {{"ToInventory", "PersDialog"}, 1},
        {{"Click", "ToInventory"}, 1},
        {{"FlyToObject", "Click"}, 1},
        {{"AddToNotepad", "FlyToObject"}, 1},
        {{"FlyToInventory", "AddToNotepad"}, 1},
        {{"WaitTimeWithHint", "FlyToInventory"}, 1},
        {{"Action", "WaitTimeWithHint"}, 1},
    };
    for (const Case& c : cases) {
        EmptyRegistry();
        entry = registry.RegisterGame(0, 0, 1024, 768, game.get());
        std::vector<FakeWorldObject*> placed;
        for (size_t i = 0; i < c.modes.size(); ++i) placed.push_back(Obj("o" + std::to_string(i), c.modes[i]));
        placed[0]->desc.states[0].mode_param = "";
        HintTarget found = game->FindHintTarget(true, -1);
        EXPECT_EQ(found.object, c.expected < 0 ? nullptr : placed[static_cast<size_t>(c.expected)]) << c.modes[0];
        EXPECT_EQ(found.Found(), c.expected >= 0);
    }
}

TEST_F(HintTest, CrucibleStatesRankWhileTheSavedStateHasTheCrucible) {
    FakeWorldObject* flagged = Obj("vase", "Nothing");
    flagged->desc.states[0].hint = true;  // rank 9
    FakeWorldObject* pot = Obj("pot", "WaitTime");
    pot->desc.states[0].iterate_tiegel = true;  // rank 8 with the crucible
    HintTarget found = game->FindHintTarget(true, -1);
    EXPECT_EQ(found.object, flagged);
    EXPECT_FALSE(game->hintAtTiegel);
    profile.mainRecord.m_bCrucibleActive = true;
    found = game->FindHintTarget(true, -1);
    EXPECT_EQ(found.object, pot);
    EXPECT_TRUE(game->hintAtTiegel);
}

// The ranks around the crucible (7 below it, 9 above it) and the crucible flag raised by ranks 5
// and 8 alone.
TEST_F(HintTest, CrucibleRankMeetsItsNeighbours) {
    profile.mainRecord.m_bCrucibleActive = true;
    const struct {
        const char* firstMode;  // placed first, beside the crucible state placed second
        bool firstWins, flag;
    } cases[] = {
        {"FlyToInventory", true, false},    // 7 before 8
        {"WaitTimeWithHint", false, true},  // 9 after 8
        {"AddToNotepad", true, true},       // 5 raises the flag as well
    };
    for (const auto& c : cases) {
        EmptyRegistry();
        entry = registry.RegisterGame(0, 0, 1024, 768, game.get());
        game->hintAtTiegel = false;
        FakeWorldObject* first = Obj("first", c.firstMode);
        first->desc.states[0].mode_param = "";
        FakeWorldObject* pot = Obj("pot", "WaitTime");
        pot->desc.states[0].iterate_tiegel = true;
        const HintTarget found = game->FindHintTarget(true, -1);
        EXPECT_EQ(found.object, c.firstWins ? first : pot) << c.firstMode;
        EXPECT_EQ(game->hintAtTiegel, c.flag) << c.firstMode;
    }
}

// Without a player the drag-pair step is skipped; an object game's drag still ranks 7 (before a
// hint state's 9) while its partner is in the named state, and names the partner as second target.
TEST_F(HintTest, AnObjectGamesDragRanksSevenOnlyWithItsPartnerInState) {
    const struct {
        const char* what;
        int gameType;
        const char* partnerState;
        bool dragWins;
    } cases[] = {
        {"partner in any state", 1000, "", true},
        {"partner in the named state", 1000, "0", true},
        {"partner in another state", 1000, "1", false},
        {"outside an object game", 999, "", false},
    };
    for (const auto& c : cases) {
        EmptyRegistry();
        entry = registry.RegisterGame(0, 0, 1024, 768, game.get());
        profiles.current = nullptr;
        desc.game_type = c.gameType;
        FakeWorldObject* drag = Obj("crank", "ActiveDrag");
        drag->desc.states[0].mode_param = "winch";
        drag->desc.states[0].mode_param2 = c.partnerState;
        FakeWorldObject* flagged = Obj("vase", "WaitTimeWithHint");
        FakeWorldObject* winch = Obj("winch", "Wait");
        const HintTarget found = game->FindHintTarget(true, -1);
        EXPECT_EQ(found.object, c.dragWins ? drag : flagged) << c.what;
        EXPECT_EQ(found.second, c.dragWins ? winch : nullptr) << c.what;
    }
    profiles.current = &profile;
    desc.game_type = 0;
}

TEST_F(HintTest, InvisibleCandidatesGiveTheRevealerWithoutSecondTarget) {
    FakeWorldObject* hidden = Obj("ring", "Click", false);
    FakeWorldObject* lamp = Obj("lamp", "SetSpriteVisibility");
    lamp->desc.states[0].set_visibility_object.first = {"ring"};
    // A drag pair gives a second target first; the revealed answer drops it.
    FakeWorldObject* crank = Obj("crank", "ActiveDrag", false);
    crank->desc.states[0].mode_param = "winch";
    FakeWorldObject* winch = Obj("winch", "Wait");
    FakeWorldObject* box = Obj("box", "SwapSpriteStates");
    box->desc.states[0].swap_state_object.second = {"crank"};
    HintTarget found = game->FindHintTarget(true, -1);
    EXPECT_EQ(found.object, lamp);  // the best ranked candidate is the ring, its revealer is the lamp
    EXPECT_EQ(found.second, nullptr);
    (void)hidden;
    (void)winch;
    // Without the ring, the last fallback assigned is the crank's revealer.
    hidden->desc.states[0].no_hint = true;
    found = game->FindHintTarget(true, -1);
    EXPECT_EQ(found.object, box);
    EXPECT_EQ(found.second, nullptr);
}

// The reveal follows visibility actions through hidden objects to the visible one that starts the
// chain, and passes over an object that the hidden one shows in turn.
TEST_F(HintTest, TheRevealFollowsAChainOfVisibilityActions) {
    FakeWorldObject* ring = Obj("ring", "Click", false);
    FakeWorldObject* mirror = Obj("mirror", "SetSpriteVisibility");
    FakeWorldObject* lamp = Obj("lamp", "SetSpriteVisibility", false);
    lamp->desc.states[0].set_visibility_object.first = {"ring"};
    FakeWorldObject* lever = Obj("lever", "SetSpriteVisibility");
    lever->desc.states[0].set_visibility_object.first = {"lamp"};
    EXPECT_EQ(game->FindHintTarget(true, -1).object, lever);
    // A visible object that the ring itself shows is no reveal of the ring, though it comes first.
    mirror->desc.states[0].set_visibility_object.first = {"ring"};
    ring->desc.states[0].set_visibility_object.first = {"mirror"};
    EXPECT_EQ(game->FindHintTarget(true, -1).object, lever);
}

TEST_F(HintTest, SwapPartnerAlreadySwappedOnlyWhenNothingRanked) {
    FakeWorldObject* a = Obj("tile_a", "SwapSpriteStates");
    a->desc.states[0].mode_param2 = "1";
    FakeWorldObject* b = Obj("tile_b", "SwapSpriteStates");
    b->desc.states[0].mode_param2 = "1";
    // The partner search looks for objects whose description name is the object's type.
    a->desc.type = "tiles";
    b->desc.name = "tiles";
    b->m_bGeneralState = false;  // swapped
    HintTarget found = game->FindHintTarget(true, -1);
    EXPECT_EQ(found.object, a);
    EXPECT_EQ(found.second, b);
    FakeWorldObject* cup = Obj("cup", "Click");
    found = game->FindHintTarget(true, -1);
    EXPECT_EQ(found.object, cup);
    EXPECT_EQ(found.second, nullptr);
}

// An item of the inventory is usable where an object's current state lists it among its events
// and the item is held up to its "inventory_max_parts": on a visible object the hint names the
// item; on a hidden one it points at the visible object that reveals it (a swap, or a visibility
// action with a non-zero "mode_param2"), without naming the item.
TEST_F(HintTest, InventoryItemHintFollowsTheEventsThePartsAndTheReveal) {
    const struct {
        const char* what;
        const char* event;     // the chest's event list
        int parts, held;       // the key's "inventory_max_parts" and count
        bool decorate;         // the chest's description
        const char* revealer;  // "" visible chest; "swap", "visibility 1", "visibility 0"
        const char* target;    // the expected answer: "chest", "box", "lamp" or ""
        bool namesItem;
    } cases[] = {
        {"listed among the events", "OPEN|key", 0, 1, false, "", "chest", true},
        {"an event of another name", "keyring", 0, 1, false, "", "", false},
        {"held below its parts", "key", 3, 2, false, "", "", false},
        {"held all its parts", "key", 3, 3, false, "", "chest", true},
        {"on a decoration", "key", 0, 1, true, "", "", false},
        {"hidden behind a swap", "key", 0, 1, false, "swap", "box", false},
        {"hidden, its lamp counts", "key", 0, 1, false, "visibility 1", "lamp", false},
        {"hidden, its lamp does not count", "key", 0, 1, false, "visibility 0", "", false},
    };
    for (const auto& c : cases) {
        EmptyRegistry();
        entry = registry.RegisterGame(0, 0, 1024, 768, game.get());
        profile.mainRecord.GetLocationState(0).items.clear();
        game->hintItemName.clear();
        GiveItem("key", c.held);
        KnownItem("key").inventory_max_parts = c.parts;
        const std::string revealer = c.revealer;
        FakeWorldObject* chest = Obj("chest", "Wait", revealer.empty());
        chest->desc.states[0].event = c.event;
        chest->desc.decorate = c.decorate;
        chest->SetDescription(&chest->desc);
        FakeWorldObject* box = Obj("box", "SwapSpriteStates");
        if (revealer == "swap") box->desc.states[0].swap_state_object.second = {"chest"};
        FakeWorldObject* lamp = Obj("lamp", "SetSpriteVisibility");
        lamp->desc.states[0].mode_param2 = revealer == "visibility 1" ? "1" : "0";
        if (revealer.rfind("visibility", 0) == 0) lamp->desc.states[0].set_visibility_object.first = {"chest"};
        const std::string target = c.target;
        CWorldObject* expected = target == "chest" ? chest : target == "box" ? box : target == "lamp" ? lamp : nullptr;
        const HintTarget found = game->FindHintTarget(true, -1);
        EXPECT_EQ(found.object, expected) << c.what;
        EXPECT_EQ(found.second, nullptr) << c.what;
        EXPECT_EQ(game->hintItemName, c.namesItem ? "key" : "") << c.what;
        registry.descriptionsByName.erase("key");
        registry.descriptionsByType.erase("key");
    }
}

TEST_F(HintTest, DragPairNamesTheTargetInAcceptedStates) {
    FakeWorldObject* crank = Obj("crank", "ActiveDrag");
    crank->desc.states[0].mode_param = "winch";
    crank->desc.states[0].mode_param2 = "1|2";
    FakeWorldObject* winch = Obj("winch", "Wait");
    winch->AddState();
    EXPECT_FALSE(game->FindHintTarget(true, -1).Found());  // the winch in state 0
    winch->stateIndex = 1;
    HintTarget found = game->FindHintTarget(true, -1);
    EXPECT_EQ(found.object, crank);
    EXPECT_EQ(found.second, winch);
    EXPECT_EQ(game->FindHintTarget(false, -1).second, nullptr);  // no slot, no second target
}

TEST_F(HintTest, GameWithoutDescriptionEndsWithFallbackOrNothing) {
    game->SetDescription(nullptr);
    EXPECT_FALSE(game->FindHintTarget(true, -1).Found());
    Obj("ring", "Click", false);
    FakeWorldObject* lamp = Obj("lamp", "SetSpriteVisibility");
    lamp->desc.states[0].set_visibility_object.first = {"ring"};
    EXPECT_EQ(game->FindHintTarget(true, -1).object, lamp);
}

TEST_F(HintTest, RunningGameWithTopViewAnswersItsElementKind) {
    TGame& own = OwnGame();
    own.free_play_game = true;  // progress state 1
    own.path_top = "top.xml";
    play.runningElementGame = 1;
    HintTarget found = game->FindHintTarget(true, 1);
    EXPECT_EQ(found.kind, HintTargetKind::RunningElement);
    EXPECT_TRUE(found.Found());
    EXPECT_EQ(found.object, nullptr);
    own.game_type = 29;  // never for these types
    EXPECT_FALSE(game->FindHintTarget(true, 1).Found());
}

TEST_F(HintTest, MiniWindowOpenerIsTheAnswerVisibleOrNotForAWaitingAction) {
    MiniWindowEntry("chest", 6);
    AddGame(6, 20);
    AddGame(7, 20);  // no scene to read: a mini-game type counts as having a hint
    FakeWorldObject* chest = Obj("chest", "Wait", false);
    FakeWorldObject* lamp = Obj("lamp", "SetSpriteVisibility");
    lamp->desc.states[0].set_visibility_object.first = {"chest"};
    Known("key", {"Click", "Nothing"});
    Known("bell", {"Nothing", "Nothing"}).states[0].hint = true;
    THidingObjectDesc& note = Known("note", {"Nothing", "Nothing"});
    note.states[0].hint_check_game = 7;
    note.states[0].no_hint = true;  // the game it leads to counts all the same
    Known("coin", {"Nothing"});
    Known("stone", {"Nothing", "Nothing"});
    const struct {
        const char* object;
        CWorldObject* answer;
    } cases[] = {
        {"key", chest},     // a waiting action
        {"bell", chest},    // a hinted state
        {"note", chest},    // a state leading to a game with a hint
        {"coin", lamp},     // every object at its last state: the hidden chest's opener
        {"stone", nullptr}, // nothing to do there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        hintHost.scenes[6] = Scene({{c.object, 0}});
        ClearGameSceneFileCache();
        EXPECT_EQ(game->FindHintTarget(true, -1).object, c.answer);
    }
}

// The objects of a mini-window game are judged in the state they have for that game: a change
// recorded for the game while it did not run moves its saved object on, and while the game runs
// its live object answers for itself.
TEST_F(HintTest, AMiniWindowGamesObjectsAnswerInTheirStatesForThatGame) {
    CGameControlCenter centre;
    g_pGameControlCenter = &centre;
    MiniWindowEntry("chest", 6);
    AddGame(6, 20);
    FakeWorldObject* chest = Obj("chest", "Wait");
    Known("key", {"Nothing", "Click", "Nothing"});
    hintHost.scenes[6] = Scene({{"key", 0}, {"stone", 0}});
    Known("stone", {"Nothing", "Nothing"});
    EXPECT_EQ(game->FindHintTarget(true, -1).object, nullptr) << "the key waits for nothing";
    IterateRequest moved;
    moved.nSecond = 1;
    profile.mainRecord.m_mapNeedIterate[6]["key"] = moved;
    EXPECT_EQ(game->FindHintTarget(true, -1).object, chest) << "the key moved on for game 6";
    profile.mainRecord.m_mapNeedIterate.clear();

    // Game 6 running: its live key, in the clicking state, counts over the saved one.
    TGame running;
    running.n = 6;
    CFindObject other;
    other.SetDescription(&running);
    GameEntry* otherEntry = registry.RegisterGame(0, 0, 100, 100, &other);
    auto* liveKey = new FakeWorldObject("key", "key", &other);
    liveKey->AddState().AddState();
    liveKey->stateIndex = 1;
    otherEntry->objects.push_back(WorldObjectRef(liveKey));
    EXPECT_EQ(game->FindHintTarget(true, -1).object, chest);
    liveKey->stateIndex = 2;
    EXPECT_EQ(game->FindHintTarget(true, -1).object, nullptr);
    registry.RemoveGame(&other);
    g_pGameControlCenter = nullptr;
}

TEST_F(HintTest, SubGameExitCountsForHiddenObjectGames) {
    TSubGameDesc exit;
    exit.clk_object = "door";
    exit.game = 5;
    OwnGame().subgames.push_back(exit);
    FakeWorldObject* door = Obj("door", "Wait");
    TGame& target = AddGame(5, 7);
    EXPECT_FALSE(game->FindHintTarget(true, -1).Found());  // type 7 does not count
    target.game_type = 3;
    EXPECT_EQ(game->FindHintTarget(true, -1).object, door);
    target.Location = true;  // a location is reached by the route, not here
    EXPECT_FALSE(game->FindHintTarget(true, -1).Found());
}

}  // namespace

namespace {

// An interface item of the game's layout that an object's state iterates: a skin the state does
// not wait for answers the object alone; the awaited skin adds the item's centre as second target.
TEST_F(HintTest, AnInterfaceItemInAnotherSkinGivesNoSecondTarget) {
    CInterface* layer = GetGuiManager().GetLayer(2);
    ASSERT_NE(layer, nullptr);
    auto* item = new CIterateGuiObject();
    item->name = "lamp_icon";
    item->guiType = 11;
    item->position = engVector{200, 300};
    item->size = engVector{40, 20};
    item->SetVisible(true);
    item->SetEnable(true);
    layer->controls.push_back(item);
    FakeWorldObject* lamp = Obj("lamp", "Nothing");
    lamp->desc.states[0].iterate_gui_item = "lamp_icon";
    lamp->desc.states[0].iterate_gui_item_skin = 1;
    const struct {
        int skin;
        bool second;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        item->currentSkin = c.skin;
        HintTarget found = game->FindHintTarget(true, -1);
        EXPECT_EQ(found.object, lamp);
        ASSERT_EQ(found.second != nullptr, c.second);
        if (c.second) {
            EXPECT_TRUE(found.IsProxy(found.second));
            EXPECT_EQ(found.second->position, (engVector{220, 310}));
        }
    }
    layer->controls.erase(std::find(layer->controls.begin(), layer->controls.end(), item));
    delete item;
}

}  // namespace
