// The editor's frame step: picking, dragging and nudging, cycling, layers, deleting, the
// information line and the selection frame; play mode; new objects; a selection that never
// outlives its object.
#include "tests/minigames/editor/EditorTestFixture.h"

#include <algorithm>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameFactory.h"
#include "game/editor/EditorTables.h"
#include "gui/BaseGui.h"

namespace {

constexpr int kLeft = 1, kRight = 2, kShift = 16, kPageUp = 33, kPageDown = 34;
constexpr int kArrowLeft = 37, kArrowUp = 38, kArrowRight = 39, kArrowDown = 40, kDelete = 46, kKeyN = 78;
constexpr int kKeyS = 83;

using EditorFrameTest = EditorFixture;

TEST_F(EditorFrameTest, AnArrowNudgesTheSelectionByOneOrWithShiftByFive) {
    CWorldObject* crate = Object("crate");
    ASSERT_NE(crate, nullptr);
    harness.click(kCrateInside.x, kCrateInside.y);
    ASSERT_EQ(CEditor::SelectedObject(), crate);
    const struct {
        bool shift;
        int key;
        engVector move;
    } cases[] = {{true, kArrowRight, {5, 0}}, {false, kArrowRight, {1, 0}}, {true, kArrowLeft, {-5, 0}},
                 {false, kArrowUp, {0, -1}},  {true, kArrowDown, {0, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + (c.shift ? 1000 : 0));
        const engVector before = At(crate);
        if (c.shift) Input().Hold(kShift, true);
        harness.key(c.key);
        Input().Hold(kShift, false);
        EXPECT_EQ(At(crate), before + c.move);
    }
}

TEST_F(EditorFrameTest, ADragAndANudgeActInTheSameFrameAndOnlyOneKeyActsAFrame) {
    CWorldObject* crate = Object("crate");
    FrameHolding({kLeft}, kCrateInside);  // picked: the grab offset is (30, 20)
    ASSERT_EQ(CEditor::SelectedObject(), crate);
    FrameHolding({kLeft, kArrowRight}, {kCrateInside.x + 100, kCrateInside.y + 50});
    EXPECT_EQ(At(crate), (engVector{301, 350}));
    // Left and right in one frame: the left arrow comes first and acts alone.
    FrameHolding({kArrowLeft, kArrowRight}, {0, 0});
    EXPECT_EQ(At(crate), (engVector{300, 350}));
}

TEST_F(EditorFrameTest, NCyclesThroughTheGamesObjectsAndWrapsFromTheLast) {
    CWorldObject* crate = Object("crate");
    CWorldObject* barrel = Object("barrel");
    harness.click(kCrateInside.x, kCrateInside.y);
    harness.key(kKeyN);
    EXPECT_EQ(CEditor::SelectedObject(), barrel);
    harness.key(kKeyN);
    EXPECT_EQ(CEditor::SelectedObject(), crate);
    // Without a selection "S" selects the first object.
    harness.click(5, 5);
    ASSERT_EQ(CEditor::SelectedObject(), nullptr);
    harness.key(kKeyS);
    EXPECT_EQ(CEditor::SelectedObject(), crate);
}

TEST_F(EditorFrameTest, PageUpTwiceAndPageDownOnceRaiseTheLayerByOneAndTheLineShowsIt) {
    CWorldObject* barrel = Object("barrel");
    const int start = barrel->layer;
    harness.click(kBarrelInside.x, kBarrelInside.y);
    harness.key(kPageUp);
    harness.key(kPageUp);
    harness.key(kPageDown);
    EXPECT_EQ(barrel->layer, start + 1);
    EXPECT_EQ(barrel->secondLayer, start + 1);
    EXPECT_EQ(barrel->GetDescription()->layer, start + 1);
    EXPECT_TRUE(line->IsVisible());
    EXPECT_EQ(Line(), "Name : barrel Position: x=500 y=400 State=0 Layer=" + std::to_string(start + 1));
}

TEST_F(EditorFrameTest, DeleteEmptiesAndHidesTheLineAndLeavesNoSelection) {
    harness.click(kCrateInside.x, kCrateInside.y);
    ASSERT_TRUE(line->IsVisible());
    ASSERT_FALSE(Line().empty());
    harness.key(kDelete);
    EXPECT_EQ(CEditor::SelectedObject(), nullptr);
    EXPECT_FALSE(line->IsVisible());
    EXPECT_EQ(Line(), "");
}

TEST_F(EditorFrameTest, TheSelectionFrameIsDrawnInRedAroundTheActiveSprite) {
    auto redLines = [this] {
        std::vector<engVector> ends;
        for (const RecordedDraw& draw : harness.lastFrameDraws())
            for (const Vertex& v : draw.vertices)
                if (v.col == CEditor::kSelectionColour) ends.push_back({v.x, v.y});
        return ends;
    };
    EXPECT_TRUE(redLines().empty());
    harness.click(kCrateInside.x, kCrateInside.y);
    const std::vector<engVector> ends = redLines();
    ASSERT_FALSE(ends.empty());
    auto [minX, maxX] = std::minmax_element(ends.begin(), ends.end(), [](auto a, auto b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(ends.begin(), ends.end(), [](auto a, auto b) { return a.y < b.y; });
    EXPECT_FLOAT_EQ(minX->x, 199);
    EXPECT_FLOAT_EQ(maxX->x, 282);
    EXPECT_FLOAT_EQ(minY->y, 299);
    EXPECT_FLOAT_EQ(maxY->y, 362);
}

TEST_F(EditorFrameTest, PlayModeNeverCompletesAndEditModeKeepsTheStates) {
    CWorldObject* barrel = Object("barrel");
    harness.click(kBarrelInside.x, kBarrelInside.y);
    barrel->SetState(1, true);
    editor->RunCommand(CEditor::kPlayMode, {});
    EXPECT_EQ(CEditor::SelectedObject(), nullptr);
    EXPECT_EQ(barrel->GetStateIndex(), 0);
    harness.click(kCrateInside.x, kCrateInside.y);  // the location's own step: no pick
    EXPECT_EQ(CEditor::SelectedObject(), nullptr);
    editor->SetFinished(true);
    harness.frames(3);
    EXPECT_FALSE(editor->finishedFlag);
    EXPECT_FALSE(editor->IsComplete());
    EXPECT_FALSE(editor->IsFinished());
    barrel->SetState(1, true);
    editor->RunCommand(CEditor::kEditMode, {});
    EXPECT_EQ(barrel->GetStateIndex(), 1);
    harness.click(kCrateInside.x, kCrateInside.y);
    EXPECT_EQ(CEditor::SelectedObject(), Object("crate"));
}

TEST_F(EditorFrameTest, ANewObjectIsNamedByTheCountOfTheGamesObjectsAndShowsThePlaceholder) {
    CWorldObject* first = editor->MakeNewObject({100, 120});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "New_Object_2");
    CWorldObject* second = editor->MakeNewObject({600, 200});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "New_Object_3");
    EXPECT_EQ(At(second), (engVector{600, 200}));
    EXPECT_EQ(second->objectType, 0);
    Sprite* shown = second->GetActiveSpriteState();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, CEditor::PlaceholderSprite());
    EXPECT_FLOAT_EQ(shown->GetWidth(), 64);  // the whole placeholder picture
    EXPECT_FLOAT_EQ(shown->GetHeight(), 48);
    EXPECT_EQ(editor->createdObjects, (std::vector<CWorldObject*>{first, second}));
    // Picked like any other object once a frame has placed it, and its description's layer holds it
    // each frame.
    harness.frame();
    harness.click(610, 210);
    EXPECT_EQ(CEditor::SelectedObject(), second);
    second->layer = 77;
    harness.frame();
    EXPECT_EQ(second->layer, second->GetDescription()->layer);
}

TEST_F(EditorFrameTest, AnObjectThatGoesAwayLeavesNoSelectionNorCreatedEntry) {
    CWorldObject* made = editor->MakeNewObject({100, 120});
    ASSERT_NE(made, nullptr);
    harness.frame();
    harness.click(110, 130);
    ASSERT_EQ(CEditor::SelectedObject(), made);
    CWorldObject* doomed = made;
    GetWorldObjectRegistry().DeleteObject(doomed);
    EXPECT_EQ(CEditor::SelectedObject(), nullptr);
    EXPECT_TRUE(editor->createdObjects.empty());
    harness.frames(2);  // the frame step walks the created list: nothing left to read

    harness.click(kCrateInside.x, kCrateInside.y);
    ASSERT_NE(CEditor::SelectedObject(), nullptr);
    harness.release();  // the location lets go of its games and objects
    EXPECT_EQ(CEditor::SelectedObject(), nullptr);
    EXPECT_EQ(CEditor::Current(), nullptr);
}

TEST_F(EditorFrameTest, ARightClickOpensTheMenuWhichHoldsTheFrameRunsItsCommandAtThePointAndClosesOnAPressOutside) {
    FrameHolding({kRight}, {300, 200});
    harness.frame();  // released
    ASSERT_TRUE(editor->panel->IsOpen());
    EXPECT_EQ(editor->panel->Top()->templateNumber, 102);
    // While the menu is open the frame step waits: keys move nothing.
    harness.key(kKeyS);
    EXPECT_EQ(CEditor::SelectedObject(), nullptr);
    ASSERT_TRUE(editor->panel->IsOpen());
    // The menu stands at the pointer; "New object" is its seventh item.
    const engVector item{300 + 20, 200 + 24 + 22 * 6 + 10};
    harness.click(item.x, item.y);
    EXPECT_FALSE(editor->panel->IsOpen());
    ASSERT_EQ(editor->createdObjects.size(), 1u);
    EXPECT_EQ(At(editor->createdObjects[0]), (engVector{300, 200}));
    // A press outside the menu closes it without a command, and picks nothing.
    FrameHolding({kRight}, {300, 200});
    harness.frame();
    ASSERT_TRUE(editor->panel->IsOpen());
    harness.click(kCrateInside.x, kCrateInside.y);
    EXPECT_FALSE(editor->panel->IsOpen());
    EXPECT_EQ(CEditor::SelectedObject(), nullptr);
    EXPECT_EQ(editor->createdObjects.size(), 1u);
    // A dialog closes with the close box of its title bar: the chooser at (362, 180), 300 wide.
    editor->RunCommand(CEditor::kChooseObject, {});
    ASSERT_TRUE(editor->panel->IsOpen());
    harness.click(652, 190);
    EXPECT_FALSE(editor->panel->IsOpen());
}

}  // namespace

namespace {

// The factory makes and drops games of a type (its trial of a number): an editor made that way
// beside the running one leaves the running one's tables, placeholder and selection alone.
TEST_F(EditorFrameTest, AnEditorMadeAndDroppedBesideTheRunningOneLeavesItsStateAlone) {
    ASSERT_TRUE(EditorTextureTable::Get().Add("tex_a", "a.png", nullptr));
    Sprite* placeholder = CEditor::PlaceholderSprite();
    ASSERT_NE(placeholder, nullptr);
    harness.click(kCrateInside.x, kCrateInside.y);
    ASSERT_NE(CEditor::SelectedObject(), nullptr);
    { std::unique_ptr<CBaseGame> trial(CreateGameByType(555)); }
    EXPECT_EQ(CEditor::Current(), editor);
    EXPECT_EQ(CEditor::PlaceholderSprite(), placeholder);
    EXPECT_NE(EditorTextureTable::Get().Find("tex_a"), nullptr);
    EXPECT_EQ(CEditor::SelectedObject(), Object("crate"));
}

}  // namespace
