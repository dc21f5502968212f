/*
 * Checks how the objects of a scene become XML text and how snapshots become world objects again.
 * The fake world holds entries, each tied to a game, and the objects registered in them; saving
 * gathers one game's entries into a THOScene, and restoring walks THOObject trees and makes an
 * object for each accepted node. The functions under test are not handed the world: they reach the
 * fake built last, so a test may put a new one in front of the fixture's. Log lines are caught
 * through the shared sink, which the fixture clears at the end.
 */
#include "player/SceneSnapshots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CoreLog.h"
#include "engine/files/SafeFile.h"
#include "tests/support/FakeSceneObjects.h"
#include "xml/XmlFiles.h"

namespace {

namespace fs = std::filesystem;

// A failed parse is recorded but does not stop the test, so the caller still gets a scene, perhaps
// an empty one.
THOScene ReadScene(const std::string& text) {
    THOScene scene;
    EXPECT_TRUE(LoadObjectFromXmlString(scene, text.c_str(), "Scene")) << text;
    return scene;
}

std::vector<std::string> Names(const std::vector<THOObject>& objects) {
    std::vector<std::string> names;
    for (const THOObject& o : objects) names.push_back(o.name);
    return names;
}

THOObject Snapshot(const std::string& name, std::vector<THOObject> children = {}) {
    THOObject s;
    s.name = name;
    s.objects = std::move(children);
    return s;
}

struct SceneSnapshotTest : ::testing::Test {
    // Some tests install a sink that refers to a local vector of the test body. That vector is
    // already gone here, so the sink is cleared before the fake world is destroyed and before
    // another test can log.
    ~SceneSnapshotTest() override { SetCoreLogSink({}); }
    FakeSceneObjects world;
    CBaseGame* game = FakeSceneObjects::Game(1);
};

TEST_F(SceneSnapshotTest, TextHoldsTheGamesEntriesInRegistryOrderWithoutSkippedObjects) {
    // The other game's entry is registered first, so the result also shows that entries are picked
    // by game and not by position.
    const int other = world.AddEntry(FakeSceneObjects::Game(2), 9);
    const int first = world.AddEntry(game, 4, TRECT{1, 2, 30, 40});
    const int second = world.AddEntry(game, 5);
    world.AddObject(other, "elsewhere");
    world.AddObject(first, "lamp");
    // An object of kind 4 is left out of the text.
    world.AddObject(first, "shadow", 4);
    FakeWorldObject& carrier = world.AddObject(first, "chest");
    // The chest carries a snapshot with its own name, so the whole chest is left out, coin
    // included. The key carries a ring, which is no such repeat, and is written with it.
    carrier.attached = {Snapshot("coin"), Snapshot("chest")};
    FakeWorldObject& key = world.AddObject(second, "key");
    key.attached = {Snapshot("ring")};
    world.AddObject(second, "rope");

    std::string text;
    ASSERT_TRUE(SaveSceneObjects(game, text));
    EXPECT_NE(text.find("<Scene>"), std::string::npos);
    THOScene scene = ReadScene(text);
    ASSERT_EQ(scene.fields.size(), 2u);
    EXPECT_EQ(scene.fields[0].index, 4);
    EXPECT_EQ(scene.fields[0].rect.right, 30);
    EXPECT_EQ(Names(scene.fields[0].objects), (std::vector<std::string>{"lamp"}));
    EXPECT_EQ(scene.fields[1].index, 5);
    EXPECT_EQ(Names(scene.fields[1].objects), (std::vector<std::string>{"key", "rope"}));
    EXPECT_EQ(Names(scene.fields[1].objects[0].objects), (std::vector<std::string>{"ring"}));
}

TEST_F(SceneSnapshotTest, AnEmptyGameGivesAnEmptyFieldList) {
    // The one entry belongs to another game, so the save has nothing to gather and still succeeds.
    world.AddObject(world.AddEntry(FakeSceneObjects::Game(2), 0), "elsewhere");
    std::string text;
    ASSERT_TRUE(SaveSceneObjects(game, text));
    // The list element is written even when it has no items.
    EXPECT_NE(text.find("fields"), std::string::npos) << text;
    EXPECT_TRUE(ReadScene(text).fields.empty());
}

TEST_F(SceneSnapshotTest, TextReadBackAndWrittenAgainGivesTheSameBytes) {
    const int entry = world.AddEntry(game, 2, TRECT{5, 6, 7, 8});
    FakeWorldObject& lamp = world.AddObject(entry, "lamp");
    // These numbers have exact binary float forms, so a difference between the two texts could not
    // come from rounding them.
    lamp.SetPosition(12.5f, -3.0f);
    lamp.SetRotation(0.75f);
    lamp.flipY = true;
    lamp.worldValues.inventory_obj = "oil";
    lamp.worldValues.current_event_params = "a|b";
    lamp.worldValues.first_position = {1, 2};
    // Two levels of nesting make the comparison cover children of children too.
    lamp.attached = {Snapshot("wick", {Snapshot("flame")})};
    std::string text;
    ASSERT_TRUE(SaveSceneObjects(game, text));
    std::string again;
    ASSERT_TRUE(WriteSceneSnapshot(ReadScene(text), "Scene", again));
    EXPECT_EQ(again, text);
}

TEST_F(SceneSnapshotTest, AnEmptyRootNameGivesNoText) {
    std::string text = "kept";
    EXPECT_FALSE(WriteSceneSnapshot(THOScene{}, "", text));
    EXPECT_FALSE(WriteSceneSnapshot(THOScene{}, nullptr, text));
    // A refused write leaves the output string as it was instead of clearing it.
    EXPECT_EQ(text, "kept");
}

TEST_F(SceneSnapshotTest, CaptureTakesTheNodeMembersAndTellsAKindTwoObjectItsName) {
    const int entry = world.AddEntry(game, 0);
    FakeWorldObject& board = world.AddObject(entry, "board", 2);
    board.SetPosition(3, 4);
    board.SetRotation(1.5f);
    board.SetVisible(false);
    board.flipX = true;
    board.worldValues.disable = true;  // written as the world says (an inactive object)
    board.attached = {Snapshot("piece")};
    THOObject s;
    // The old name must be overwritten, since a snapshot may be filled more than once.
    s.name = "stale";
    CaptureObjectSnapshot(s, &board);
    EXPECT_EQ(s.name, "board");
    // The snapshot points at the object's own description and does not copy it, so this pointer is
    // good for no longer than the object lives.
    EXPECT_EQ(s.description, &board.description);
    EXPECT_FLOAT_EQ(s.position.x, 3);
    EXPECT_FLOAT_EQ(s.position.y, 4);
    EXPECT_FLOAT_EQ(s.rotation, 1.5f);
    EXPECT_FALSE(s.visible);
    EXPECT_TRUE(s.disable);
    EXPECT_TRUE(s.flip_x);
    EXPECT_FALSE(s.flip_Y);
    EXPECT_EQ(Names(s.objects), (std::vector<std::string>{"piece"}));
    // An object of kind 2 is told its name during the capture, once.
    EXPECT_EQ(board.notedNames, (std::vector<std::string>{"board"}));

    // A null object resets the snapshot to its defaults: nothing of the board remains, and visible
    // goes back to true.
    CaptureObjectSnapshot(s, nullptr);
    EXPECT_TRUE(s.name.empty());
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.objects.empty());
}

TEST_F(SceneSnapshotTest, FileIsReplacedWholeOrNotAtAll) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path dir = fs::path(::testing::TempDir()) / ("scene_file_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "game.xml").string();
    std::ofstream(path) << "old scene";
    // The entry has no game, and that is what the save to a file gathers here.
    world.AddObject(world.AddEntry(nullptr, 0), "editor_object");

    // The new text takes the old file's place by a rename. Making that step fail shows that the
    // old content survives an unfinished save.
    GetFileOperations().rename = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    EXPECT_FALSE(SaveSceneObjectsToFile(path));
    // The replaced operation is shared state; without the reset the second save would fail as
    // well.
    ResetFileOperations();
    std::stringstream old;
    old << std::ifstream(path).rdbuf();
    EXPECT_EQ(old.str(), "old scene");

    ASSERT_TRUE(SaveSceneObjectsToFile(path));
    std::stringstream written;
    written << std::ifstream(path).rdbuf();
    EXPECT_EQ(Names(ReadScene(written.str()).fields.at(0).objects), (std::vector<std::string>{"editor_object"}));
    EXPECT_EQ(written.str().find('\r'), std::string::npos);
    fs::remove_all(dir);
}

// ---- restoring ----

struct PlacementCase {
    const char* what;
    bool relative;
    bool withOffset;
    engVector anchor;        // the description's
    // Used when the description's anchor is zero.
    engVector stateAnchor;   // the current state's
    bool loopTweens;
    // Zero keeps the object's own layer, which is 7 in these rows; 3 replaces it.
    int layer;
    // expected
    engVector position;
    float rotation;
    float scale;
    engVector pivot;
    int objectLayer;
};

// A relative placement adds the description's anchor and then the offset: {10,20} + {1,2} gives
// {11,22}, and with {100,200} gives {111,222}. A placement that is not relative ignores both and
// stays at {10,20}, unless tweens loop: then the object restarts at first_position {-5,-6} with
// rotation 0 and scale 1. A zero anchor takes its pivot {9,8} from the state, but the position
// stays {10,20}, so the state's anchor is not added.
TEST_F(SceneSnapshotTest, PlacingOneSnapshot) {
    const PlacementCase cases[] = {
        {"relative", true, false, {1, 2}, {9, 9}, false, 0, {11, 22}, 0.5f, 2, {1, 2}, 7},
        {"relative with offset", true, true, {1, 2}, {9, 9}, false, 0, {111, 222}, 0.5f, 2, {1, 2}, 7},
        {"saved position", false, true, {1, 2}, {9, 9}, false, 0, {10, 20}, 0.5f, 2, {1, 2}, 7},
        {"looping tweens restart", false, false, {1, 2}, {9, 9}, true, 0, {-5, -6}, 0.0f, 1, {1, 2}, 7},
        {"looping tweens when relative", true, false, {1, 2}, {9, 9}, true, 0, {11, 22}, 0.5f, 2, {1, 2}, 7},
        {"layer given", true, false, {1, 2}, {9, 9}, false, 3, {11, 22}, 0.5f, 2, {1, 2}, 3},
        {"zero anchor takes the state's", true, false, {0, 0}, {9, 8}, false, 0, {10, 20}, 0.5f, 2, {9, 8}, 7},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row takes over from the fixture's, so no row sees an object placed
        // by another.
        FakeSceneObjects fresh;
        const int entry = fresh.AddEntry(game, 0);
        FakeWorldObject& object = fresh.AddObject(entry, "lamp");
        object.description.anchor = c.anchor;
        object.state.anchor = c.stateAnchor;
        if (c.loopTweens) object.state.tweens_loop.emplace_back();
        // The scale is 2 beforehand, so a kept scale can be told from one reset to 1.
        object.SetUniformScale(2);
        THOObject s = Snapshot("lamp");
        s.position = {10, 20};
        s.first_position = {-5, -6};
        s.rotation = 0.5f;
        s.layer = c.layer;
        s.disable = true;
        s.visible = false;
        s.flip_Y = true;
        const engVector offset{100, 200};
        RestoreObjectSnapshots({s}, c.relative, c.withOffset ? &offset : nullptr, entry, nullptr);

        EXPECT_FLOAT_EQ(object.GetPosition()->x, c.position.x);
        EXPECT_FLOAT_EQ(object.GetPosition()->y, c.position.y);
        EXPECT_FLOAT_EQ(object.GetRotation(), c.rotation);
        EXPECT_FLOAT_EQ(object.GetScaleX(), c.scale);
        EXPECT_FLOAT_EQ(object.pivot.x, c.pivot.x);
        EXPECT_FLOAT_EQ(object.pivot.y, c.pivot.y);
        EXPECT_EQ(object.layer, c.objectLayer);
        // A relative placement makes the final position the new first position; otherwise the
        // saved first_position is kept, here -5.
        EXPECT_FLOAT_EQ(object.firstPosition.x, c.relative ? c.position.x : -5.0f);
        EXPECT_FALSE(object.enabled);
        EXPECT_FALSE(object.IsVisible());
        EXPECT_TRUE(object.flipY);
        EXPECT_TRUE(object.stateApplied);
    }
}

TEST_F(SceneSnapshotTest, NestedSnapshotsAreMadeDepthFirstUnderTheirParents) {
    const int entry = world.AddEntry(game, 0);
    // The ghost cannot be made. Its child "lost" is then not attempted, while its sibling "e"
    // still is.
    world.unmakeable = {"ghost"};
    RestoreObjectSnapshots({Snapshot("a", {Snapshot("b", {Snapshot("c")}), Snapshot("d")}),
                            Snapshot("ghost", {Snapshot("lost")}), Snapshot("e")},
                           true, nullptr, entry, nullptr);
    EXPECT_EQ(world.made, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(world.Find("lost"), nullptr);
    EXPECT_EQ(world.Find("a")->GetParent(), nullptr);
    EXPECT_EQ(world.Find("b")->GetParent(), world.Find("a"));
    EXPECT_EQ(world.Find("c")->GetParent(), world.Find("b"));
    EXPECT_EQ(world.Find("d")->GetParent(), world.Find("a"));
    // Each object keeps its own attached snapshots.
    EXPECT_EQ(Names(world.Find("a")->attached), (std::vector<std::string>{"b", "d"}));
}

TEST_F(SceneSnapshotTest, ASnapshotNestedUnderItsOwnNameIsNotPlacedAgain) {
    std::vector<std::string> lines;
    SetCoreLogSink([&](const std::string& line) { lines.push_back(line); });
    const int entry = world.AddEntry(game, 0);
    // Below a and b stand another a, repeating the grandparent's name, and another b, repeating
    // the parent's. Both are refused, one log line each. Without this rule objects would be hung
    // under themselves.
    RestoreObjectSnapshots({Snapshot("a", {Snapshot("b", {Snapshot("a", {Snapshot("c")}), Snapshot("b")})})}, true,
                           nullptr, entry, nullptr);
    EXPECT_EQ(world.Find("a")->GetParent(), nullptr);
    EXPECT_EQ(world.Find("b")->GetParent(), world.Find("a"));
    EXPECT_EQ(world.Find("c"), nullptr) << "the refused snapshot's children go with it";
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SceneSnapshotTest, FieldsAreRegisteredAfterTheEntriesPresentAndHandedBackToTheGame) {
    world.AddObject(world.AddEntry(FakeSceneObjects::Game(2), 0), "other");
    FakeWorldObject& old = world.AddObject(world.AddEntry(game, 1), "old");
    TWorldField a;
    a.index = 0;
    a.rect = {1, 1, 2, 2};
    a.objects = {Snapshot("x")};
    TWorldField b;
    b.index = 3;
    b.objects = {Snapshot("y")};
    // Two entries are present with indexes 0 and 1, so the new fields are moved up by 2: index 0
    // becomes 2 and index 3 becomes 5. The gap between them is kept.
    RestoreSceneFields({a, b}, game, true, nullptr);

    ASSERT_EQ(world.entries.size(), 4u);
    EXPECT_EQ(world.entries[2].index, 2);
    EXPECT_EQ(world.entries[2].rect.right, 2);
    EXPECT_EQ(world.entries[2].game, game);
    EXPECT_EQ(world.entries[3].index, 5);
    EXPECT_EQ(world.Find("x")->handedTo, game);
    EXPECT_EQ(world.Find("y")->handedBack, 1);
    // The hand-back covers the game's older object too and passes over the other game's.
    EXPECT_EQ(old.handedBack, 1);
    EXPECT_EQ(world.Find("other")->handedBack, 0);
}

TEST_F(SceneSnapshotTest, NestingBeyondThirtyTwoLevelsIsRefused) {
    std::vector<std::string> lines;
    SetCoreLogSink([&](const std::string& line) { lines.push_back(line); });
    // Builds from the innermost level outwards: chain(3) is level1 holding level2 holding level3.
    // The names all differ, so the rule against repeated names plays no part here.
    auto chain = [](int levels) {
        THOObject top = Snapshot("level" + std::to_string(levels));
        for (int level = levels - 1; level >= 1; --level)
            top = Snapshot("level" + std::to_string(level), {std::move(top)});
        return top;
    };
    const int entry = world.AddEntry(game, 0);
    RestoreObjectSnapshots({chain(32)}, true, nullptr, entry, nullptr);
    EXPECT_EQ(world.made.size(), 32u);
    EXPECT_TRUE(lines.empty());

    // A new world starts with an empty made list and receives the calls from here on.
    FakeSceneObjects deeper;
    const int second = deeper.AddEntry(game, 0);
    RestoreObjectSnapshots({chain(33)}, true, nullptr, second, nullptr);
    // The first 32 levels are still made; the refusal cuts off just what lies deeper, with one log
    // line that names the limit.
    EXPECT_EQ(deeper.made.size(), 32u);
    EXPECT_EQ(deeper.Find("level33"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("32"), std::string::npos);
}

}  // namespace
