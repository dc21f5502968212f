// Loading a location: the override folder rules, the three modes, prompts, the missing "main.xml"
// (an error now, not an empty location) and level names that are not one folder name.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/LocationLoading.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/FakeWorldObject.h"
#include "player/SceneObjects.h"
#include "player/SceneSnapshots.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldSceneObjects.h"
#include "xml/XmlFiles.h"

namespace {

// Lays small level folders on disk and checks what LoadLocation and LoadSceneXml take from them:
// the record, the object descriptions, the placed objects and the editor's output. MainXml gives
// the text of a location record and WritePacked puts a whole packed level around it; the scene
// file fixture adds a factory and descriptions so that objects can really be placed. Loads leave
// their objects in the global registry, so tests release it between loads to tell one load's
// results from another's.
std::string MainXml(const std::string& techName, const std::string& extra = "") {
    return "<Location_Desc><TechName>" + techName + "</TechName>" + extra +
           "<Players_Desc_Blocks size='1'><block><player_index>0</player_index><Promts>prompts.xml</Promts>"
           "</block></Players_Desc_Blocks>"
           "<Location size='1'><SubLocation><n>0</n><Games size='1'><Game><n>2</n><path>Subs/sub0/game2.xml</path>"
           "<back_width>1500</back_width><Backgrounds size='1'><action>spt_back</action></Backgrounds></Game>"
           "</Games></SubLocation></Location></Location_Desc>";
}

struct LocationLoadingTest : GuiFixture {
    void TearDown() override {
        // The hooks are global, and a test may have filled them with lambdas that refer to its own
        // locals. Those are gone by now, so the hooks must not outlive the test.
        GetLocationLoadHooks() = {};
        ReleaseSubLocationResources();
        GetWorldObjectRegistry().ReleaseLocationData();
        GetWorldObjectRegistry().tweenPools.clear();
        GuiFixture::TearDown();
    }
    // Writes what a play load of the level reads. The prompts file lies at the root, not in the
    // level's folder, because the record names it by a path from the root.
    void WritePacked(const std::string& level) {
        Write("data/Maps/" + level + "/main.xml", MainXml("packed"));
        Write("data/Maps/" + level + "/Objects.xml", "<Objects><Object name='packed_obj'>o.xml</Object></Objects>");
        Write("data/Maps/" + level + "/main.res", "; nothing declared\n");
        Write("data/Maps/" + level + "/Objects.res", "; nothing declared\n");
        Write("prompts.xml", "<Promts size='1'><promt><token>p1</token></promt></Promts>");
    }
    // Looks among the descriptions, not the placed objects, so it tells whether an object file was
    // read even when nothing has been placed.
    static bool Has(const std::string& objectName) {
        return GetWorldObjectRegistry().descriptionsByName.count(objectName) > 0;
    }
};

TEST_F(LocationLoadingTest, LocationWideCallReadsRecordPromptsAndObjects) {
    WritePacked("garden");
    TLocation location;
    // Five old sub-locations go in, and one must come out: the load replaces the record's contents
    // and does not append to them.
    location.Location.resize(5);
    // The sub-location "-1" asks for the location as a whole, which brings the prompts and the
    // object descriptions. A number asks for one sub-location and its game.
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &location));
    // The file says "packed"; the load puts the level's own name in its place.
    EXPECT_EQ(location.TechName, "garden");
    ASSERT_EQ(location.Location.size(), 1u);
    EXPECT_EQ(location.Location[0].Games.at(0).m_RunTimeName, "Subs/sub0/game2.xml");
    ASSERT_EQ(location.Players_Desc_Blocks.at(0).m_Promts.size(), 1u);
    EXPECT_EQ(location.Players_Desc_Blocks[0].m_Promts[0].token, "p1");
    EXPECT_TRUE(Has("packed_obj"));

    // Without an output record the answer is false, but the objects are loaded all the same.
    GetWorldObjectRegistry().ReleaseLocationData();
    EXPECT_FALSE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, nullptr));
    EXPECT_TRUE(Has("packed_obj"));
    EXPECT_FALSE(LoadLocation(7, "garden", "-1", 0, &location)) << "other modes read only the record";
}

TEST_F(LocationLoadingTest, LooseMainWinsAndObjectsXmlDecidesTheObjectFiles) {
    WritePacked("garden");
    Write("data/scripts/system/garden/main.xml", MainXml("loose"));
    TLocation location;
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &location));
    EXPECT_TRUE(Has("packed_obj")) << "no loose Objects.xml: all three object files are the packed ones";
    // The tech name cannot show which "main.xml" was read, as the load sets it to the level's
    // name, so the folder is asked for directly.
    EXPECT_EQ(LocationFileFolder("garden", "main.xml"), "data/scripts/system/garden/");

    Write("data/scripts/system/garden/Objects.xml", "<Objects><Object name='loose_obj'>o.xml</Object></Objects>");
    // Drops the packed object of the first load, so that the checks below speak of the second load
    // alone.
    GetWorldObjectRegistry().ReleaseLocationData();
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &location));
    EXPECT_TRUE(Has("loose_obj"));
    EXPECT_FALSE(Has("packed_obj"));
}

// Objects of the scene files: each takes the description it is made from.
class SceneFileObject : public FakeWorldObject {
public:
    explicit SceneFileObject(CBaseGame* owner) : FakeWorldObject("", "", owner) {}
    // The object is built with empty names, and what it is comes from the description given here.
    // A null description is refused.
    bool InitFromDescription(THidingObjectDesc* d) override {
        if (!d) return false;
        SetDescription(d);
        return true;
    }
};
CWorldObject* MakeSceneFileObject(CBaseGame* owner) { return new SceneFileObject(owner); }

// A scene file of two objects, the lamp at (40, 30) and the door at (10, 10).
const char* const kTwoObjectScene =
    "<Scene><fields size='1'><field><objects size='2'>"
    "<object><name>lamp</name><position><x>40</x><y>30</y></position><visible>1</visible></object>"
    "<object><name>door</name><position><x>10</x><y>10</y></position><visible>1</visible></object>"
    "</objects></field></fields></Scene>";

// The registry's objects and descriptions as a scene file places them: the lamp has three states,
// the door two.
struct SceneFileFixture : LocationLoadingTest {
    // The global scene objects pointer refers to this member while a test runs, so TearDown has to
    // clear it before the fixture ends.
    CWorldSceneObjects world;
    void SetUp() override {
        LocationLoadingTest::SetUp();
        RegisterWorldObjectKind(0, MakeSceneFileObject);
        SetSceneObjects(&world);
        Write("lamp.xml", "<Object><name>lamp</name><type>lamp</type><states><states/><states/><states/></states></Object>");
        Write("door.xml", "<Object><name>door</name><type>door</type><states><states/><states/></states></Object>");
        // Must come before the two descriptions are added, because the release empties the
        // registry of descriptions.
        GetWorldObjectRegistry().ReleaseLocationData();
        AddObjectDescription("lamp", "lamp", "lamp.xml");
        AddObjectDescription("door", "door", "door.xml");
    }
    void TearDown() override {
        // The objects go first, while the scene objects and the kinds they were made with are
        // still in place.
        GetWorldObjectRegistry().ReleaseAll();
        SetSceneObjects(nullptr);
        ClearWorldObjectKinds();
        LocationLoadingTest::TearDown();
    }
    // Looks an object up by name and owning game together. A null game finds those placed without
    // one, so the same name under another game is not mistaken for it.
    static CWorldObject* Placed(const char* name, CBaseGame* game) {
        return GetWorldObjectRegistry().FindObjectInGame(name, game);
    }
};

TEST_F(SceneFileFixture, SubLocationCallSetsUpItsGameAndPlacesItsSceneFile) {
    WritePacked("garden");
    Write("Subs/sub0/game2.xml", kTwoObjectScene);
    std::vector<std::string> backgrounds;
    float width = 0;
    LocationLoadHooks& hooks = GetLocationLoadHooks();
    // The hooks note what the load asks for. Both values come from the record of game 2 in
    // MainXml: the background "spt_back" and the width 1500.
    hooks.loadBackgrounds = [&](const std::vector<std::string>& names, ResourceManager*) { backgrounds = names; };
    hooks.setSceneSize = [&](float w, float) { width = w; };
    TLocation location;
    // The pair "0" and 2 selects the sub-location and the game by their numbers in the record, and
    // that game's path leads to the scene file written above.
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "0", 2, &location));
    EXPECT_EQ(location.Resources, "data/Maps/garden/main.res");
    EXPECT_EQ(backgrounds, std::vector<std::string>{"spt_back"});
    EXPECT_EQ(width, 1500.0f);
    // The game's scene file: its objects stand where it puts them, owned by no game.
    CWorldObject* lamp = Placed("lamp", nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(*lamp->GetPosition(), (engVector{40, 30}));
    EXPECT_NE(Placed("door", nullptr), nullptr);
    EXPECT_FALSE(Has("packed_obj")) << "objects come with the location-wide call only";

    // Emptied first, so that what the successful load left behind cannot hide what the failed one
    // does.
    location = TLocation();
    EXPECT_FALSE(LoadLocation(kLocationLoadPlay, "garden", "0", 9, &location)) << "no game 9";
    EXPECT_TRUE(location.Location.empty()) << "keeps nothing";
}

// For a game, the scene file takes the offset of the game's record, each of the game's objects is
// moved by the game's window offset, and an object that the current profile's save location keeps
// at its last state is put there; without a profile every object keeps the state it was placed in.
TEST_F(SceneFileFixture, ASceneFileForAGameTakesItsOffsetsAndTheKeptLastStates) {
    Write("scene.xml", kTwoObjectScene);
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    owner.mainRecord.m_setFinalStateObjects = {"lamp"};
    for (const bool withProfile : {true, false}) {
        SCOPED_TRACE(withProfile);
        // The first round has a save location that keeps the lamp at its last state, the second
        // has no profile at all.
        profiles.current = withProfile ? &owner : nullptr;
        TGame record;
        record.window_offset = {5, 6};
        FakeGame game(&record);
        game.windowOffset = {100, 200};
        ASSERT_TRUE(LoadSceneXml("scene.xml", &game));
        CWorldObject* lamp = Placed("lamp", &game);
        CWorldObject* door = Placed("door", &game);
        ASSERT_TRUE(lamp && door);
        // Each coordinate is the scene file's value plus the record's offset plus the game's: 40 +
        // 5 + 100 = 145 and 30 + 6 + 200 = 236. The door's are 10 + 5 + 100 = 115 and 10 + 6 + 200
        // = 216.
        EXPECT_EQ(*lamp->GetPosition(), (engVector{145, 236}));
        EXPECT_EQ(*door->GetPosition(), (engVector{115, 216}));
        // The lamp has three states, so its last is index 2. Without a profile it stays in state
        // 0, where it was placed.
        EXPECT_EQ(lamp->GetStateIndex(), withProfile ? 2 : 0);
        EXPECT_EQ(door->GetStateIndex(), 0) << "not kept";
        // The game lives for this round only, so its objects leave the registry before it ends and
        // before the next round places the same names again.
        GetWorldObjectRegistry().ReleaseAll();
    }
    EXPECT_FALSE(LoadSceneXml("nowhere.xml", nullptr));
}

// The editor's scene file is the scene snapshot of the objects placed without a game.
TEST_F(LocationLoadingTest, EditorCallMakesFoldersAndTheSceneSnapshot) {
    WritePacked("garden");
    CWorldSceneObjects world;
    SetSceneObjects(&world);
    THidingObjectDesc lamp;
    lamp.name = lamp.type = "lamp";
    lamp.states.resize(1);
    // Registered for no game, which is where the editor's snapshot takes its objects from.
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, nullptr);
    ASSERT_NE(entry, nullptr);
    auto* object = new CWorldObject(nullptr);
    entry->objects.push_back(WorldObjectRef(object));
    ASSERT_TRUE(object->InitFromDescription(&lamp));
    object->SetPosition(40, 30);
    TLocation location;
    // The result is kept and asserted after the clean-up, because a failing ASSERT leaves the test
    // at once and the global pointer would go on referring to the local scene objects. The record
    // lists neither sub-location 3 nor game 4, and the editor call does not need it to.
    const bool loaded = LoadLocation(kLocationLoadEditor, "garden", "3", 4, &location);
    GetWorldObjectRegistry().ReleaseAll();
    SetSceneObjects(nullptr);
    ASSERT_TRUE(loaded);
    for (const char* folder : {"data/Maps/garden/Subs/Sub3", "data/Maps/garden/Dialogs"})
        EXPECT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
    THOScene scene;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((root / "data/Maps/garden/Subs/Sub3/game4.xml").c_str()));
    EXPECT_STREQ(document.document_element().name(), "Scene");
    // Reading the file back into a scene record shows that it can be loaded again, beyond having
    // the right root element.
    ASSERT_TRUE(ReadXmlRootInto(document, scene, "game4.xml", "Scene"));
    ASSERT_EQ(scene.fields.size(), 1u);
    ASSERT_EQ(scene.fields[0].objects.size(), 1u);
    EXPECT_EQ(scene.fields[0].objects[0].name, "lamp");
    EXPECT_EQ(scene.fields[0].objects[0].position, (engVector{40, 30}));
    // The record on disk names no global map; the editor call fills in the path from the level's
    // name.
    EXPECT_EQ(location.Players_Desc_Blocks.at(0).global_map, "data/Maps/garden/Global_Map.xml");
    EXPECT_EQ(location.Resources, "data/Maps/garden/main.res");
}

TEST_F(LocationLoadingTest, MissingOrBrokenMainFileAndBadNamesFail) {
    WritePacked("garden");
    Write("data/Maps/broken/main.xml", "<Location_Desc><TechName>x</Location_Desc>");
    // Taking the log also empties it, so the count in the loop below belongs to one case at a
    // time.
    TakeGameLog();
    struct Case {
        int mode;
        const char* level;
        const char* sub;
    };
    // The first six rows spoil the level: no such folder, XML that does not parse, and names that
    // are empty or not one plain folder name. The last two have a good level and a sub-location
    // that would lead into other folders.
    for (const Case& c : std::vector<Case>{{3, "nowhere", "-1"},
                                           {3, "broken", "-1"},
                                           {3, "../garden", "-1"},
                                           {3, "a/b", "-1"},
                                           {3, "", "-1"},
                                           {3, "..", "-1"},
                                           {2, "garden", "../../x"},
                                           {2, "garden", "1/2"}}) {
        TLocation location;
        EXPECT_FALSE(LoadLocation(c.mode, c.level, c.sub, 0, &location)) << c.level << " " << c.sub;
        // Each refusal is reported exactly once, neither silently nor by several layers in turn.
        EXPECT_EQ(TakeGameLog().size(), 1u) << c.level << " " << c.sub;
    }
    EXPECT_FALSE(std::filesystem::exists(root / "data/Maps/x")) << "nothing made outside the level";
}

}  // namespace
