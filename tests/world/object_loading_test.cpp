// Object descriptions and their loading: the table from an objects file, lazy reading of each
// description with its defaults and cast groups, the cheat-mode reports, global objects, and the
// creation of objects by kind into game entries and their stages.
#include <gtest/gtest.h>

#include "core/HandleRecords.h"

#include <fstream>

#include "data/GlobalMapRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/system/Threading.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeWorldObject.h"
#include "world/LoadingProgress.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

// An object that takes the description it is given, or plays a movie by name.
class LoadedObject : public FakeWorldObject {
public:
    explicit LoadedObject(CBaseGame* owner) : FakeWorldObject("", "", owner) {}
    // Refuses a null description, or any description while failInit is set. SetDescription is then
    // not reached, so the object stays without one and the creation that called this has to fail.
    bool InitFromDescription(THidingObjectDesc* d) override {
        if (!d || failInit) return false;
        SetDescription(d);
        return true;
    }
    // The name is recorded before the result is decided, so a refused movie still shows what was
    // asked for.
    bool PlayMovie(const std::string& name) override {
        movieName = name;
        return !failInit;
    }
    // Static because the objects are built by the registered factory inside CreateObject, where a
    // test has no instance to prepare. It is shared by all tests, so SetUp puts it back to false.
    static bool failInit;
    std::string movieName;
};
bool LoadedObject::failInit = false;

CWorldObject* MakeLoadedObject(CBaseGame* owner) { return new LoadedObject(owner); }

// The body is pasted in as raw XML after the type, so callers pass whole elements such as
// "<layer>5</layer>". Fields left out of it take the loader's defaults.
std::string Description(const std::string& name, const std::string& type, const std::string& body = "") {
    return "<Object><name>" + name + "</name><type>" + type + "</type>" + body + "</Object>";
}

struct ObjectLoadingTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // Kinds 0 to 3 share one factory. The creation test relies on 4 and 9 not being registered
        // here when it expects null for them.
        for (int kind : {0, 1, 2, 3}) RegisterWorldObjectKind(kind, MakeLoadedObject);
        LoadedObject::failInit = false;
        SetLoadingProgress(0);
    }
    // The registry, the kinds and the data check outlive a test, so each is emptied here. Objects
    // go before the location data, because they may still refer to descriptions that were loaded
    // with it.
    void TearDown() override {
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().ReleaseLocationData();
        GetWorldObjectRegistry().globalObjects.clear();
        GetWorldObjectRegistry().globalObjectParts.clear();
        ClearWorldObjectKinds();
        SetObjectDataCheck(false);
        GuiFixture::TearDown();
    }
    void WriteObjects(const std::string& path, const std::string& items) {
        Write(path, "<Objects>" + items + "</Objects>");
    }
    // The name and type here belong to the table line. They are separate from those inside the
    // description file at path, and several tests make the two differ on purpose.
    static std::string Item(const std::string& name, const std::string& type, const std::string& path) {
        return "<Object name='" + name + "' type='" + type + "'>" + path + "</Object>";
    }
};

// A main game with its two display nodes and a registry entry that objects are made into.
struct GameWithEntry {
    // Declared before game, which is given its address, so it is built first and destroyed last.
    TGame desc;
    FakeGame game{&desc};
    CGameControlCenter centre;
    GameEntry* entry = nullptr;
    GameWithEntry() {
        g_pMainGameDesc = &desc;
        centre.m_pGameStage = new GameStage(&game);
        centre.m_pGameStageAfterGui = new GameStageAfterGui(&game);
        // The entry belongs to the registry. The pointer kept here is good only until ReleaseAll.
        entry = GetWorldObjectRegistry().RegisterGame(0, 0, 100, 100, &game);
    }
    // This body runs before the members are destroyed, so the entry and both stages let go of
    // their objects while the game that owns those objects still exists.
    ~GameWithEntry() {
        GetWorldObjectRegistry().ReleaseAll();
        // A stage holds its children on its own account, so ReleaseAll alone does not free an
        // object that was placed on one.
        centre.m_pGameStage->RemoveAllChildren();
        centre.m_pGameStageAfterGui->RemoveAllChildren();
        // The global points at a member of this struct and would dangle after it.
        g_pMainGameDesc = nullptr;
    }
};

TEST_F(ObjectLoadingTest, TableFromAnObjectsFileWithLazyDescriptions) {
    Write("lamp.xml", Description("lamp", "light", "<layer>5</layer>"));
    Write("lamp2.xml", Description("lamp", "light2"));
    // Five lines: two named lamp with different types and files, one without a path, one with only
    // a path padded by spaces, and one whose file does not exist yet.
    WriteObjects("Objects.xml", Item("lamp", "light", "lamp.xml") + Item("nopath", "x", "") +
                                    Item("lamp", "other", "lamp2.xml") + "<Object>  anon.xml </Object>" +
                                    Item("ghost", "g", "ghost.xml"));
    LoadLocationObjects("Objects.xml", "");
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // Two lamps, the nameless line and ghost make 4, so equal names are kept side by side and do
    // not replace each other.
    EXPECT_EQ(registry.descriptionsByName.size(), 4u) << "the line without a path is ignored";
    EXPECT_EQ(registry.descriptionsByName.count(""), 1u) << "no name: listed under the empty text";
    EXPECT_EQ(GetLoadingProgress(), 75.0f);

    THidingObjectDesc* lamp = GetDescriptionByName("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->type, "light") << "the first inserted among equal names";
    EXPECT_EQ(lamp->layer, 5);
    EXPECT_EQ(lamp->inventory_slot, -1);
    // The file now holds another name, so getting the same pointer back shows that the lookup did
    // not go to the file again.
    Write("lamp.xml", Description("changed", "light"));
    EXPECT_EQ(GetDescriptionByName("lamp"), lamp) << "read once";
    // Lookup by type goes by the table line, not by the description: "other" is found although
    // lamp2.xml calls itself "light2".
    ASSERT_NE(GetDescriptionByType("other"), nullptr);
    EXPECT_EQ(GetDescriptionByType("other")->type, "light2") << "the second line's own file";
    EXPECT_EQ(GetDescriptionByType("none"), nullptr);

    // A missing description file gives null, and is tried again on the next lookup.
    TakeGameLog();
    EXPECT_EQ(GetDescriptionByName("ghost"), nullptr);
    EXPECT_EQ(TakeGameLog().size(), 1u) << "one line naming the file";
    Write("ghost.xml", Description("ghost", "g"));
    EXPECT_NE(GetDescriptionByName("ghost"), nullptr);

    // The same objects file again keeps the first table.
    LoadLocationObjects("Objects.xml", "");
    // lamp.xml was rewritten above, so a rebuilt table would have had to read the "changed"
    // description.
    EXPECT_EQ(GetDescriptionByName("lamp"), lamp);
}

TEST_F(ObjectLoadingTest, BadObjectsFilesAndNamesOutsideTheGameFolder) {
    // The root element is never closed, so the file does not parse, although its one Object line
    // is complete.
    Write("broken.xml", "<Objects><Object name='a'>a.xml</Object>");
    WriteObjects("escape.xml", Item("bad", "b", "../../etc/passwd"));
    // Well formed, but the root is List instead of Objects: reading succeeds and takes nothing
    // from it.
    Write("other_root.xml", "<List><Object name='a'>a.xml</Object></List>");
    TakeGameLog();
    EXPECT_FALSE(ReadObjectsFile("broken.xml"));
    EXPECT_FALSE(ReadObjectsFile("missing.xml"));
    EXPECT_FALSE(ReadObjectsFile("../outside.xml"));
    EXPECT_EQ(TakeGameLog().size(), 3u) << "one line each";
    EXPECT_TRUE(ReadObjectsFile("other_root.xml"));
    // Also shows that broken.xml left no partial entry behind when it failed.
    EXPECT_TRUE(GetWorldObjectRegistry().descriptionsByName.empty());
    // The table takes the line as it stands. Its path is refused only when the lookup tries to
    // read the description, and that lookup writes the one log line.
    ASSERT_TRUE(ReadObjectsFile("escape.xml"));
    EXPECT_EQ(GetDescriptionByName("bad"), nullptr);
    EXPECT_EQ(TakeGameLog().size(), 1u);
}

TEST_F(ObjectLoadingTest, DescriptionDefaultsCastGroupsAndUserName) {
    // In the cast text "|" separates groups, the first ":" ends the target, further ":" separate
    // pairs, and ";" stands between a name and its number. So "box:key;2:lock;1" is target box
    // with key 2 and lock 1. Blanks around the whole text are dropped.
    Write("box.xml", Description("box", "box",
                                 "<states size='2'><state><inventory_cast_obj> box:key;2:lock;1|door:key;3 "
                                 "</inventory_cast_obj></state><state><static_text><text>Hi USERNAME!</text>"
                                 "</static_text><static_text_list size='1'><static_text><text>List</text>"
                                 "<pos><x>5</x><y>6</y></pos></static_text></static_text_list></state></states>"));
    WriteObjects("Objects.xml", Item("box", "box", "box.xml"));
    Write("Objects.res", "; nothing declared\n");
    LoadLocationObjects("Objects.xml", "Objects.res");
    THidingObjectDesc* box = GetDescriptionByName("box");
    ASSERT_NE(box, nullptr);
    // box.xml gives none of the fields checked from here to decorate, so these values are the
    // defaults. A changed default alters every description that leaves the field out.
    EXPECT_EQ(box->inventory_add_cnt, 1);
    EXPECT_EQ(box->inventory_use_hide_timer, -1.0f);
    EXPECT_EQ(box->layer, 1);
    EXPECT_EQ(box->hide_alpha, 255);
    EXPECT_TRUE(box->decor);
    EXPECT_EQ(box->start_game, -1);
    EXPECT_TRUE(box->drag);
    EXPECT_EQ(box->kill_sound_state, -1);
    EXPECT_EQ(box->get_object_particle_pos.x, 9999.0f);
    EXPECT_EQ(box->particle_to_inventory_hover_delta.y, 9999.0f);
    EXPECT_EQ(box->particle_idle_scale, 9999.0f);
    EXPECT_FALSE(box->decorate);

    // The parsed cast groups and text blocks are kept apart from the description and found by its
    // pointer, while the description itself keeps the plain records.
    const TDescLoadedParts* parts = GetDescriptionLoadedParts(box);
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->states.size(), 2u);
    const auto& groups = parts->states[0].castGroups;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].target, "box");
    EXPECT_EQ(groups[0].pairs, (std::vector<std::pair<std::string, int>>{{"key", 2}, {"lock", 1}}));
    EXPECT_EQ(groups[1].target, "door");
    EXPECT_EQ(groups[1].pairs, (std::vector<std::pair<std::string, int>>{{"key", 3}}));
    EXPECT_EQ(box->states[1].static_text.text, "Hi !") << "no profile: the name is removed";
    // The state's static texts are laid out as text blocks: the one of the state without a text
    // makes none; the block keeps the record's place and size.
    EXPECT_TRUE(parts->states[0].staticTexts.empty());
    // The state's single static_text comes first, then the entries of static_text_list, which
    // makes two blocks.
    ASSERT_EQ(parts->states[1].staticTexts.size(), 2u);
    EXPECT_EQ(parts->states[1].staticTexts[0]->GetText(), L"Hi !");
    // No element in box.xml sets a width, so 400 is the record's default.
    EXPECT_FLOAT_EQ(parts->states[1].staticTexts[0]->width, 400.0f);
    EXPECT_EQ(parts->states[1].staticTexts[1]->GetText(), L"List");
    EXPECT_FLOAT_EQ(parts->states[1].staticTexts[1]->offset.x, 5.0f);
    EXPECT_FLOAT_EQ(parts->states[1].staticTexts[1]->offset.y, 6.0f);

    // Group 1 is "b:y;z:k;4x". The number "z" has no digits and reads as 0, while "4x" reads as 4
    // from its leading digit, so a malformed number does not drop its pair.
    EXPECT_TRUE(ParseInventoryCast("a:x|b:y;z:k;4x").at(1).pairs ==
                (std::vector<std::pair<std::string, int>>{{"y", 0}, {"k", 4}}));
    EXPECT_TRUE(ParseInventoryCast("  ").empty());

    // A state takes an item when a group targets it; the pairs of every such group are gathered.
    TStateHidingObjDesc state;
    state.inventory_cast_obj = "key:bell;0|coin:till;2|key:gong;1";
    std::vector<std::pair<std::string, int>> pairs;
    EXPECT_TRUE(InventoryCastTakes(&state, "key", &pairs));
    // The coin group between the two key groups is skipped, the order of the text is kept, and a
    // pair with number 0 still counts.
    EXPECT_TRUE(pairs == (std::vector<std::pair<std::string, int>>{{"bell", 0}, {"gong", 1}}));
    EXPECT_FALSE(InventoryCastTakes(&state, "bell")) << "a pair's object is no target";
    EXPECT_FALSE(InventoryCastTakes(nullptr, "key"));
}

TEST_F(ObjectLoadingTest, CheatModeReportsDuplicatesAndInconsistentDescriptions) {
    Write("a.xml", Description("a", "t"));
    Write("b.xml", Description("real_b", "t"));
    // Name a is listed twice with the same file. Line b points to a description that calls itself
    // real_b, which only the data check reports.
    WriteObjects("Objects.xml", Item("a", "t", "a.xml") + Item("a", "t", "a.xml") + Item("b", "t", "b.xml"));
    // Outside the developer mode a name listed twice is named once with the object list.
    TakeGameLog();
    LoadLocationObjects("Objects.xml", "");
    const auto named = TakeGameLog();
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find("Object \"a\" named in Objects.xml is listed more than once"), std::string::npos) << named[0];
    // Loading the same objects file again keeps the existing table, so it has to be released
    // before each reload for the reports to be made again.
    GetWorldObjectRegistry().ReleaseLocationData();

    host.cheat = true;
    CGameControlCenter centre;
    g_pGameControlCenter = &centre;
    TakeGameLog();
    LoadLocationObjects("Objects.xml", "");
    const auto lines = TakeGameLog();
    // In cheat mode the duplicate line takes the place of the plain one seen above; the two are
    // not both written.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Found to duplicate by name: a"), std::string::npos);
    EXPECT_TRUE(centre.m_vecDebugMessages.empty()) << "the data check is off";
    EXPECT_EQ(GetWorldObjectRegistry().descriptionsByName.count("a"), 2u) << "added all the same";

    GetWorldObjectRegistry().ReleaseLocationData();
    SetObjectDataCheck(true);
    LoadLocationObjects("Objects.xml", "");
    // Both a lines agree with their description, so b is the only mismatch. Its type is t on both
    // sides, and the differing name alone is enough.
    ASSERT_EQ(centre.m_vecDebugMessages.size(), 1u);
    EXPECT_EQ(centre.m_vecDebugMessages[0],
              L"Unconsistent object: object.xml | name : real_b, type :t |, inside object | name : b type : t |");
    // The centre is a local of this test, so the global must not keep pointing at it.
    g_pGameControlCenter = nullptr;
}

TEST_F(ObjectLoadingTest, ProgressIsRaisedUnderTheLockUpToSeventyFive) {
    // Does no real locking. It only counts the calls, so the test can compare locks with unlocks.
    struct CountingMutex : CMutex {
        bool Init() override { return true; }
        bool Destroy() override { return true; }
        bool Lock() override { ++locks; return true; }
        bool Unlock() override { ++unlocks; return true; }
        int locks = 0, unlocks = 0;
    } lock;
    SetLoadingProgressLock(&lock);
    SetLoadingProgress(74);
    // The argument is the limit, not an amount to add: from 74 the progress reaches 75, and the
    // second call leaves it there.
    RaiseLoadingProgress(75);
    EXPECT_EQ(GetLoadingProgress(), 75.0f);
    RaiseLoadingProgress(75);
    EXPECT_EQ(GetLoadingProgress(), 75.0f) << "stays at 75 from the 75th object on";
    std::string items;
    // Eighty lines from 0 pass the limit of 75 by reading alone. o.xml is never written, and the
    // read still succeeds because descriptions are not opened at this point.
    for (int i = 0; i < 80; ++i) items += Item("o" + std::to_string(i), "t", "o.xml");
    WriteObjects("many.xml", items);
    SetLoadingProgress(0);
    ASSERT_TRUE(ReadObjectsFile("many.xml"));
    EXPECT_EQ(GetLoadingProgress(), 75.0f);
    EXPECT_GT(lock.locks, 80);
    // Equal counts mean that a raise stopped at the limit gives the lock back too.
    EXPECT_EQ(lock.locks, lock.unlocks);
    // The progress code holds a pointer to this local mutex, so it is detached before the mutex
    // goes out of scope.
    SetLoadingProgressLock(nullptr);
}

TEST_F(ObjectLoadingTest, GlobalObjectsAndTheirParts) {
    // LoadGlobalObjects takes no path, so the list has to be at this place. Its middle entry names
    // a file that is not written: it is skipped, and g2.xml after it still loads.
    Write("Data/Scripts/Objects/global_objects.xml",
          "<Objects><Object>g1.xml</Object><Object>missing.xml</Object><Object>g2.xml</Object></Objects>");
    Write("g1.xml", "<global_object><name>amulet</name><parts size='2'><action>half1</action>"
                    "<action>half2</action></parts><scores>5</scores></global_object>");
    Write("g2.xml", "<global_object><name>crown</name><parts size='1'><action>half2</action></parts></global_object>");
    // The test loads no location objects, so this table is where the description of half1 comes
    // from when items are collected by type below.
    Write("Data/Scripts/Objects/Instruments.xml", "<Objects>" + Item("half1", "part", "h1.xml") + "</Objects>");
    Write("h1.xml", Description("half1", "part"));
    LoadGlobalObjects();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    ASSERT_EQ(registry.globalObjects.size(), 2u);
    EXPECT_EQ(registry.globalObjects[0].scores, 5);
    // A part has one owner in the map. Both amulet and crown list half2 and crown is read last,
    // while half1 stays with amulet.
    EXPECT_EQ(registry.globalObjectParts.at("half2"), "crown") << "a later owner wins";

    FakeWorldObject half("half1");
    ASSERT_NE(GetGlobalObjectOfObject(&half), nullptr);
    EXPECT_EQ(GetGlobalObjectOfObject(&half)->name, "amulet");
    FakeWorldObject stranger("stone");
    EXPECT_EQ(GetGlobalObjectOfObject(&stranger), nullptr);
    EXPECT_EQ(GetGlobalObjectOfObject(nullptr), nullptr);

    // Any item type with a name and a description pointer will do here, even one local to a test.
    struct InventoryItem {
        std::string name;
        THidingObjectDesc* description = nullptr;
    };
    std::vector<InventoryItem> items = {{"half1"}, {"nothing"}};
    std::vector<InventoryItem*> found;
    // The item named "nothing" has no description and is passed over. The found pointers lead into
    // items, so that vector must not grow while they are in use.
    EXPECT_TRUE(CollectItemsByType("part", found, items));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &items[0]);
    EXPECT_NE(items[0].description, nullptr) << "cached on the item";
    // An empty type matches nothing, and the entry left in found by the call before is cleared.
    EXPECT_FALSE(CollectItemsByType("", found, items));
    EXPECT_TRUE(found.empty());
}

TEST_F(ObjectLoadingTest, CreationByKindIntoEntriesAndStages) {
    // The two layers lie on either side of the boundary: 17999 still goes to the game stage, and
    // 18000 is the first to go to the stage after the interface.
    Write("low.xml", Description("low", "low_t", "<layer>17999</layer>"));
    Write("high.xml", Description("high", "high_t", "<layer>18000</layer>"));
    WriteObjects("Objects.xml", Item("low", "low_t", "low.xml") + Item("high", "high_t", "high.xml"));
    LoadLocationObjects("Objects.xml", "");

    // Declared after the table is loaded and destroyed at the end of the test, so its objects are
    // gone before TearDown releases the descriptions.
    GameWithEntry made;
    FakeGame& game = made.game;
    CGameControlCenter& centre = made.centre;
    GameEntry* entry = made.entry;
    ASSERT_NE(entry, nullptr);

    // The layer argument 3 gives way to the description's 17999. Only the movie below, which has
    // no description, takes its layer from the argument.
    CWorldObject* low = CreateObject("low", 0, entry, 3, false);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->GetOwnerGame(), &game);
    EXPECT_TRUE(entry->objects.contains(low));
    EXPECT_EQ(low->objectType, 0);
    EXPECT_EQ(low->layer, 17999);
    EXPECT_EQ(low->layerCopy, 17999);
    EXPECT_EQ(low->secondLayer, 17999);
    // The dispatcher is named after the description's type, not after the object's own name.
    EXPECT_EQ(low->EventDispatcher::GetName(), "low_t");
    EXPECT_EQ(low->GetZOrder(), 17999);
    EXPECT_EQ(low->GetParent(), centre.m_pGameStage.get());
    CWorldObject* high = CreateObject("high", 1, entry, 3, false);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->GetParent(), centre.m_pGameStageAfterGui.get()) << "drawn over the interface";

    // The cast holds because every kind registered by this fixture makes a LoadedObject.
    auto* movie = static_cast<LoadedObject*>(CreateObject("clip_without_description", 3, entry, 42, true));
    ASSERT_NE(movie, nullptr) << "kind 3 needs no description";
    EXPECT_EQ(movie->movieName, "clip_without_description");
    EXPECT_TRUE(movie->loop);
    EXPECT_EQ(movie->layer, 42);
    EXPECT_EQ(movie->layerCopy, 42);

    const int alive = FakeWorldObject::Alive();
    EXPECT_EQ(CreateObject("low", 4, entry, 0, false), nullptr);
    EXPECT_EQ(CreateObject("low", 9, entry, 0, false), nullptr);
    EXPECT_EQ(CreateObject("unknown", 0, entry, 0, false), nullptr);
    EXPECT_EQ(CreateObject("", 0, entry, 0, false), nullptr);
    EXPECT_EQ(CreateObject("low", 0, nullptr, 0, false), nullptr);
    // The object has already been built when it refuses its description, so CreateObject has to
    // delete it. The count taken above would show a leak.
    LoadedObject::failInit = true;
    EXPECT_EQ(CreateObject("low", 0, entry, 0, false), nullptr);
    EXPECT_EQ(FakeWorldObject::Alive(), alive) << "a failed object is deleted";
    LoadedObject::failInit = false;

    // Takes the game instead of an entry: the object lands in the entry registered for that game,
    // as kind 0.
    CWorldObject* placed = CreateObjectAt("high", {12, 34}, &game);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetX(), 12);
    EXPECT_EQ(placed->objectType, 0);
    EXPECT_TRUE(entry->objects.contains(placed));
    EXPECT_EQ(CreateObjectAt("unknown", {0, 0}, &game), nullptr);
}

// A game started under the loading screen moves its progress line by one for each object it makes,
// up to the limit the screen set; objects made in play (no limit) move nothing.
TEST_F(ObjectLoadingTest, ObjectsMadeUnderTheLoadingScreenMoveTheLineByOneEach) {
    Write("low.xml", Description("low", "low_t"));
    WriteObjects("Objects.xml", Item("low", "low_t", "low.xml"));
    LoadLocationObjects("Objects.xml", "");
    GameWithEntry made;
    GameEntry* entry = made.entry;
    ASSERT_NE(entry, nullptr);

    SetLoadingProgress(75);
    // Three steps are left from 75 to 78. The calls below give 76, 76 for the failed one, 77, 78,
    // and then 78 again at the limit.
    SetObjectProgressLimit(78);
    ASSERT_NE(CreateObject("low", 0, entry, 0, false), nullptr);
    EXPECT_EQ(GetLoadingProgress(), 76.0f);
    EXPECT_EQ(CreateObject("unknown", 0, entry, 0, false), nullptr);
    EXPECT_EQ(GetLoadingProgress(), 76.0f) << "an object not made moves nothing";
    // Creation at a position counts as one object, so it moves the line by one as well.
    ASSERT_NE(CreateObjectAt("low", {1, 2}, &made.game), nullptr);
    EXPECT_EQ(GetLoadingProgress(), 77.0f);
    ASSERT_NE(CreateObject("low", 0, entry, 0, false), nullptr);
    EXPECT_EQ(GetLoadingProgress(), 78.0f);
    ASSERT_NE(CreateObject("low", 0, entry, 0, false), nullptr);
    EXPECT_EQ(GetLoadingProgress(), 78.0f) << "the limit holds";
    SetObjectProgressLimit(0);
    // 30 lies well below the earlier limit of 78, so an unchanged value shows that limit 0 turns
    // the counting off and that the line was not merely full.
    SetLoadingProgress(30);
    ASSERT_NE(CreateObject("low", 0, entry, 0, false), nullptr);
    EXPECT_EQ(GetLoadingProgress(), 30.0f) << "in play the line does not move";
}

}  // namespace
