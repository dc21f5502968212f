// World objects written into a saved scene and placed back from scene records: the keys each
// member travels under, the restore order that replays none of a state's entry effects, the
// inactive flag kept across a save, and child records placed after their parent.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "player/SceneSnapshots.h"
#include "tests/support/FakeMedia.h"
#include "tests/world/registry_test_support.h"
#include "world/WorldObject.h"
#include "world/WorldSceneObjects.h"
#include "xml/XmlFiles.h"
#include "core/TutorialEvents.h"

namespace {

struct SceneRecordPlayHost : NullPlayHost {
    SceneRecordPlayHost() { SetPlayHost(this); }
    ~SceneRecordPlayHost() override { SetPlayHost(nullptr); }
    bool AwardStateAchievement(const std::string& name, int* id) override {
        awarded.push_back(name);
        return false;
    }
    std::vector<std::string> awarded;
};

struct WorldSceneObjectsTest : RegistryFixture {
    FakeSoundService sound;
    FakeParticles particles;
    SceneRecordPlayHost host;
    std::map<std::string, THidingObjectDesc> descriptions;
    std::vector<std::string> made;
    CWorldSceneObjects world{[this](int kind, const std::string& name, GameEntry& entry, int, bool) {
        return Make(kind, name, entry);
    }};
    RegistryTestGame game;

    void SetUp() override {
        RegistryFixture::SetUp();
        SetSceneObjects(&world);
        particles.known = {"sparkle"};

        THidingObjectDesc lamp;
        lamp.name = lamp.type = "lamp";
        lamp.anchor = {5, 5};
        lamp.states.resize(2);
        lamp.states[0].mode = "Click";
        lamp.states[1].mode = "Wait";
        lamp.states[1].loop_sound = true;
        lamp.states[1].sound_fx = "hum";
        lamp.states[1].particle = "sparkle";
        lamp.states[1].achievement_get = "bright";
        lamp.states[1].position = {120, 60};
        descriptions["lamp"] = lamp;

        THidingObjectDesc door;
        door.name = door.type = "door";
        door.states.resize(3);
        door.states[0].event = "ITERATE_OBJECT";
        door.states[0].event_parameters = "lamp|1;key|1";
        door.states[1].position = {300, 40};
        descriptions["door"] = door;

        THidingObjectDesc box;
        box.name = box.type = "box";
        box.states.resize(1);
        TweenTransform bob;
        bob.type = "position";
        bob.param1 = "0";
        bob.param2 = "-20";
        bob.param3 = "1";
        bob.duration = 500;
        box.states[0].tweens_loop = {{bob}};
        descriptions["box"] = box;
    }
    void TearDown() override {
        SetSceneObjects(nullptr);
        RegistryFixture::TearDown();
    }

    CWorldObject* Make(int kind, const std::string& name, GameEntry& entry) {
        auto found = descriptions.find(name);
        if (found == descriptions.end() || kind < 0 || kind > 2) return nullptr;
        auto* object = new CWorldObject(entry.game);
        entry.objects.push_back(WorldObjectRef(object));
        object->InitFromDescription(&found->second);
        made.push_back(name);
        return object;
    }
    CWorldObject* Find(const std::string& name) { return registry.FindObjectInGame(name, &game); }
    static THOObject Record(const std::string& name, engVector position, int type = 0) {
        THOObject r;
        r.name = name;
        r.type = type;
        r.position = position;
        return r;
    }
    // Places the records of one field from a scene file (file mode).
    void PlaceFromFile(const std::vector<THOObject>& records) {
        TWorldField field;
        field.index = 0;
        field.rect = {0, 0, 1024, 768};
        field.objects = records;
        RestoreSceneFields({field}, &game, true, nullptr);
    }
};

TEST_F(WorldSceneObjectsTest, FileRecordsPlaceObjectsWithTheAnchorAndSkipUnknownOnes) {
    THOObject lamp = Record("lamp", {100, 50});
    lamp.objects = {Record("box", {1, 2})};
    THOObject ghost = Record("ghost", {0, 0});
    ghost.objects = {Record("door", {0, 0})};
    PlaceFromFile({lamp, ghost, Record("door", {7, 7}, 4)});
    EXPECT_EQ(made, (std::vector<std::string>{"lamp", "box"})) << "unknown names and type 4 make nothing";
    CWorldObject* placed = Find("lamp");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(*placed->GetPosition(), (engVector{105, 55}));
    EXPECT_EQ(placed->basePosition, (engVector{105, 55}));
    ASSERT_EQ(placed->childRecords.size(), 1u);
    CWorldObject* box = registry.FindObjectInGame("box", &game);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), placed) << "a child record is attached to its parent";
}

// An object waiting on its state's own conditions saves no pending text, whether the state was
// entered by play or placed back from a save: the save after a restore is the save before.
TEST_F(WorldSceneObjectsTest, AWaitingStateSavesTheSameTextBeforeAndAfterARestore) {
    PlaceFromFile({Record("door", {10, 10})});
    CWorldObject* door = Find("door");
    ASSERT_NE(door, nullptr);
    door->IterateState(0, false);  // entered as play enters it
    std::string before;
    ASSERT_TRUE(SaveSceneObjects(&game, before));
    EXPECT_NE(before.find("<current_event_params></current_event_params>"), std::string::npos);
    Empty();

    THOScene scene;
    ASSERT_TRUE(LoadObjectFromXmlString(scene, before.c_str(), "Scene"));
    RestoreSceneFields(scene.fields, &game, false, nullptr);
    door = Find("door");
    ASSERT_NE(door, nullptr);
    std::string after;
    ASSERT_TRUE(SaveSceneObjects(&game, after));
    EXPECT_EQ(after, before);
    // Still armed with the state's own parameters: the lamp and the key move it on.
    registry.FireTriggerInt(TriggerIterateObject, "lamp", 1);
    registry.FireTriggerInt(TriggerIterateObject, "key", 1);
    EXPECT_EQ(door->stateIndex, 1);
}

TEST_F(WorldSceneObjectsTest, AWriteThenARestoreGivesTheSameObjectsWithoutReplayingEntryEffects) {
    PlaceFromFile({Record("lamp", {100, 50}), Record("door", {10, 10}), Record("box", {400, 300})});
    CWorldObject* lamp = Find("lamp");
    CWorldObject* door = Find("door");
    CWorldObject* box = Find("box");
    ASSERT_TRUE(lamp && door && box);
    lamp->IterateState(-1, false);
    EXPECT_EQ(host.awarded, std::vector<std::string>{}) << "no main game: no achievement";
    EXPECT_EQ(door->stateIndex, 0) << "the door waits for the key as well";
    EXPECT_EQ(door->eventParamsOverride, "key|1");
    box->OnMessage(Msg::InitWithCode(16));  // "GBM_DISABLE"
    box->OnMessage(Msg::InitWithCode(14));  // "GBM_HIDE"
    for (int i = 0; i < 10; ++i) box->UpdateTweens(0.1f);
    ASSERT_EQ(sound.Playing("hum"), 1);

    std::string text;
    ASSERT_TRUE(SaveSceneObjects(&game, text));
    Empty();
    sound.channels.clear();
    made.clear();
    GetTutorialEvents().iteratedObjectType.clear();

    THOScene scene;
    ASSERT_TRUE(LoadObjectFromXmlString(scene, text.c_str(), "Scene"));
    RestoreSceneFields(scene.fields, &game, false, nullptr);
    EXPECT_EQ(made, (std::vector<std::string>{"lamp", "door", "box"}));
    lamp = Find("lamp");
    door = Find("door");
    box = Find("box");
    ASSERT_TRUE(lamp && door && box);
    EXPECT_EQ(lamp->stateIndex, 1);
    EXPECT_EQ(*lamp->GetPosition(), (engVector{120, 60}));
    EXPECT_EQ(lamp->basePosition, (engVector{105, 55}));
    EXPECT_EQ(sound.Playing("hum"), 1) << "the loop sound plays again, once";
    EXPECT_NE(lamp->descRuntime->states[1].emitter, -1) << "the state emitter starts again";
    EXPECT_EQ(GetTutorialEvents().iteratedObjectType, "") << "no state change ran";
    EXPECT_EQ(door->stateIndex, 0);
    EXPECT_EQ(door->eventParamsOverride, "key|1");
    EXPECT_FALSE(box->active) << "an inactive object stays inactive";
    EXPECT_FALSE(box->IsVisible());
    EXPECT_TRUE(box->GetFirstTween()) << "its looping tweens run again";
    EXPECT_EQ(*box->GetPosition(), (engVector{400, 300})) << "looping tweens start from the base position";

    // The partly met trigger came back: the key alone now moves the door on.
    registry.FireTriggerInt(TriggerIterateObject, "key", 1);
    EXPECT_EQ(door->stateIndex, 1);
}

// An object hung under another (a hook under a carriage) is written where it stands, since the
// restore places the entry's objects without a parent: saved and restored, it stands where it stood.
TEST_F(WorldSceneObjectsTest, AHungObjectSavedAndRestoredStandsWhereItStood) {
    PlaceFromFile({Record("lamp", {100, 50}), Record("door", {10, 10})});
    CWorldObject* lamp = Find("lamp");
    CWorldObject* door = Find("door");
    ASSERT_TRUE(lamp && door);
    lamp->SetRotation(0.5f);
    intrusive_ptr<BaseObject> keep(door);
    door->RemoveFromParent();
    door->SetPosition(30, 20);
    door->AttachTo(lamp);
    const engVector stood = door->GetWorldPosition();
    ASSERT_NE(stood, (engVector{30, 20}));

    std::string text;
    ASSERT_TRUE(SaveSceneObjects(&game, text));
    door->RemoveFromParent();
    keep.reset();
    Empty();
    THOScene scene;
    ASSERT_TRUE(LoadObjectFromXmlString(scene, text.c_str(), "Scene"));
    RestoreSceneFields(scene.fields, &game, false, nullptr);
    door = Find("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetParent(), nullptr);
    const engVector stands = door->GetWorldPosition();
    EXPECT_NEAR(stands.x, stood.x, 0.01f);
    EXPECT_NEAR(stands.y, stood.y, 0.01f);
}

}  // namespace
