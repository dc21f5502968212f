// Check your step, with the engine's clock under the test's hand: the map laid out from its
// parameter group (short lists, no group), the input pause after every (re)initialisation, the
// highlight hold moved from pick to pick, the pick let go on a reset, the map dialog's close that
// resets the game, and the empty state it saves.
#include "tests/game/minigames/PuzzleFixture.h"

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "game/minigames/CheckYourStep.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "tests/support/EngineHarness.h"
#include "world/SpriteWorldObject.h"

namespace {

struct CheckYourStepTest : PuzzleTest {
    void SetUp() override {
        PuzzleTest::SetUp();
        harness.clock.stepWhenIdle = 0;
        SetCoreEngine(harness.engine);
        WriteBehavior("<conditions>" + ConditionXml("lid", 0, 2) + "</conditions>");
    }
    void TearDown() override {
        SetCoreEngine(nullptr);
        if (GuiManagerIfAlive() && GetGuiManager().layers[2] == &screen) GetGuiManager().layers[2] = ownScreen;
        PuzzleTest::TearDown();
    }
    // The "Map" group: step objects named "step", places and start states of the first ones.
    static TParam MapGroup(std::vector<engVector> points, std::vector<std::string> actions, std::string dialog = "") {
        TParam map;
        map.name = "Map";
        map.value2 = "step";
        map.value7 = std::move(dialog);
        map.points = std::move(points);
        map.actions = std::move(actions);
        return map;
    }
    CCheckYourStep& MakeGame() {
        CCheckYourStep& game = Make<CCheckYourStep>();
        lid = Place(game, "lid", 4);
        game.Init();
        game.LoadBehavior();
        return game;
    }
    // A sprite object of the game (the kind that shows the highlight hold) of two states, kept alive
    // by the test.
    CSpriteWorldObject* PlaceSprite(CBaseGame& game, const std::string& name) {
        descriptions.push_back(std::make_unique<THidingObjectDesc>());
        descriptions.back()->name = name;
        descriptions.back()->states.resize(2);
        auto* object = new CSpriteWorldObject(&game);
        object->SetDescription(descriptions.back().get());
        EntryOf(game)->objects.push_back(WorldObjectRef(object));
        held.push_back(WorldObjectRef(object));
        return object;
    }
    // A press and release with `object` under the pointer.
    void ClickOn(CBaseGame& game, CWorldObject* object) {
        world.underPoint = object;
        Frame(game, 5, 5, true);
        Frame(game, 5, 5, false);
        world.underPoint = nullptr;
    }

    EngineHarness harness;
    FakeWorldObject* lid = nullptr;
    std::vector<std::unique_ptr<THidingObjectDesc>> descriptions;  // outlive the objects held below
    std::vector<WorldObjectRef> held;
    CInterface screen;
    CInterface* ownScreen = nullptr;  // the manager's layer 2, put back after the test
};

TEST_F(CheckYourStepTest, TheMapIsLaidOutFromItsGroupAndShortListsLeaveTheRestAtTheOrigin) {
    CCheckYourStep& game = MakeGame();
    FakeWorldObject* steps[3] = {Place(game, "step", 4), Place(game, "step", 4), Place(game, "step", 4)};
    for (FakeWorldObject* step : steps) step->SetPosition(99, 99);
    game.behavior.params = {MapGroup({{10, 20}}, {"2"})};
    game.InitGame();
    EXPECT_EQ(*steps[0]->GetPosition(), (engVector{10, 20}));
    EXPECT_EQ(steps[0]->GetStateIndex(), 2);
    for (FakeWorldObject* step : {steps[1], steps[2]}) {
        EXPECT_EQ(*step->GetPosition(), (engVector{0, 0}));
        EXPECT_EQ(step->GetStateIndex(), 0);
    }
    for (FakeWorldObject* step : steps) EXPECT_FALSE(step->hitTest) << "clicks pass through the map";
    EXPECT_TRUE(lid->hitTest);
    EXPECT_EQ(game.stepObjects.size(), 3u);
}

TEST_F(CheckYourStepTest, WithoutAMapGroupNothingIsPlacedAndTheConditionsStillEndTheGame) {
    CCheckYourStep& game = MakeGame();
    FakeWorldObject* step = Place(game, "step", 2);
    step->SetPosition(99, 99);
    Frame(game);
    EXPECT_TRUE(game.stepObjects.empty());
    EXPECT_TRUE(step->hitTest);
    EXPECT_EQ(*step->GetPosition(), (engVector{99, 99}));
    lid->stateIndex = 3;
    Frame(game);
    EXPECT_EQ(events.Ids(), (std::vector<int>{17, 18}));
    EXPECT_FALSE(game.IsComplete()) << "its own completion is never reached";
}

TEST_F(CheckYourStepTest, AClickCountsOnly700MillisecondsAfterTheGameWasInitialised) {
    CCheckYourStep& game = MakeGame();
    CSpriteWorldObject* stone = PlaceSprite(game, "stone");
    harness.clock.now = 5000;
    Frame(game);  // the first step initialises the game: the pause starts at 5000
    harness.clock.now = 5699;
    ClickOn(game, stone);
    EXPECT_FALSE(stone->forcedHover) << "within the pause";
    harness.clock.now = 5700;
    ClickOn(game, stone);
    EXPECT_TRUE(stone->forcedHover);

    // A press alone picks nothing; the release does.
    game.picked.reset();
    stone->forcedHover = false;
    world.underPoint = stone;
    Frame(game, 5, 5, true);
    EXPECT_FALSE(stone->forcedHover);
    world.modal = true;
    Frame(game, 5, 5, false);
    EXPECT_FALSE(stone->forcedHover) << "not under a modal dialog";
}

TEST_F(CheckYourStepTest, APickHoldsItsHighlightUntilAnotherIsPickedAndAResetLetsItGo) {
    CCheckYourStep& game = MakeGame();
    CSpriteWorldObject* a = PlaceSprite(game, "a");
    CSpriteWorldObject* b = PlaceSprite(game, "b");
    Frame(game);
    harness.clock.now += CCheckYourStep::kInputPauseMs;
    ClickOn(game, a);
    ClickOn(game, b);
    EXPECT_FALSE(a->forcedHover);
    EXPECT_TRUE(b->forcedHover);
    ClickOn(game, b);
    EXPECT_TRUE(b->forcedHover) << "picking it again keeps it";

    // The reset drops the game's objects: the hold is let go while the object still exists. It
    // rebuilds the scene from the start snapshot (a scene with its one field).
    game.startSnapshot = "<Scene><fields><field><index>0</index></field></fields></Scene>";
    game.Reset();
    EXPECT_FALSE(b->forcedHover);
    EXPECT_EQ(game.picked.get(), nullptr);
    EXPECT_EQ(game.startTime, harness.clock.now) << "the pause starts again";
}

TEST_F(CheckYourStepTest, ClosingTheMapDialogResetsTheGame) {
    CBaseGui dialog;
    dialog.name = "step_map";
    screen.controls = {&dialog};
    ownScreen = GetGuiManager().layers[2];
    GetGuiManager().layers[2] = &screen;
    CCheckYourStep& game = MakeGame();
    CSpriteWorldObject* stone = PlaceSprite(game, "stone");
    game.behavior.params = {MapGroup({}, {}, "step_map")};
    Frame(game);
    EXPECT_EQ(game.mapDialog, &dialog);
    harness.clock.now += CCheckYourStep::kInputPauseMs;
    ClickOn(game, stone);
    ASSERT_TRUE(stone->forcedHover);

    GetEventManager().SendMessage(0, 9, reinterpret_cast<EventSender>(&dialog));
    EXPECT_FALSE(stone->forcedHover) << "the reset let the pick go";
    EXPECT_EQ(game.picked.get(), nullptr);

    // Without the dialog nothing listens.
    CCheckYourStep& other = MakeGame();
    other.behavior.params = {MapGroup({}, {}, "missing_map")};
    other.InitGame();
    EXPECT_EQ(other.mapDialog, nullptr);
}

TEST_F(CheckYourStepTest, ItSavesAnEmptyStateAndAcceptsAnyTextThatParses) {
    CCheckYourStep& game = MakeGame();
    const std::optional<std::string> state = game.SaveState();
    ASSERT_TRUE(state.has_value());
    EXPECT_NE(state->find("<Serialize"), std::string::npos);
    EXPECT_TRUE(game.LoadState(*state));
    EXPECT_TRUE(game.LoadState("<Serialize><eng_vec_array><item><x>1</x><y>2</y></item></eng_vec_array></Serialize>"));
    EXPECT_FALSE(game.LoadState("not a document"));
    // The envelope's name is not compared on restore: any single root element reads.
    EXPECT_TRUE(game.LoadState("<Other/>"));
}

}  // namespace
