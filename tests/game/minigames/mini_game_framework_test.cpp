// The framework's place in the program: its three game types in the factory, its answers to the
// flow's questions about the first family, and the hint searches' judgement of a first-family game
// that is not running.
#include "tests/game/minigames/PuzzleFixture.h"

#include <typeinfo>

#include "flow/GameFactory.h"
#include "flow/GameStateQueries.h"
#include "game/HintSearch.h"
#include "game/minigames/CheckYourStep.h"
#include "game/minigames/MiniGameFramework.h"

namespace {

// Reaches the mini-game classes the way the rest of the program does: by type number through the
// factory, through the callable members of the object that GetGameFamilyTests returns, and through
// hint searches that know a game just by its data record. SetUp registers the classes and TearDown
// takes them back, because the factory and that object are not owned by the fixture. The first two
// tests work on live game objects; the last one makes none and supplies a behaviour file and scene
// text instead.
struct MiniGameFrameworkTest : PuzzleTest {
    void SetUp() override {
        PuzzleTest::SetUp();
        RegisterMiniGameFramework();
    }
    void TearDown() override {
        for (const char* name : {"CObjectActionGame", "PuzzleBase", "CCheckYourStep"}) UnregisterGameClass(name);
        ResetGameFamilyTests();
        PuzzleTest::TearDown();
    }
};

TEST_F(MiniGameFrameworkTest, TheFactoryMakesTheFrameworksThreeTypes) {
    const struct {
        int type;
        const std::type_info& made;
    } cases[] = {{18, typeid(CObjectActionGame)}, {300, typeid(PuzzleBase)}, {536, typeid(CCheckYourStep)}};
    // typeid of the dereferenced pointer gives the dynamic type, so a factory that answered 18
    // with a derived class would fail here. Each game is owned by the loop's unique_ptr and is
    // gone before the next row.
    for (const auto& c : cases) {
        std::unique_ptr<CBaseGame> game(CreateGameByType(c.type));
        ASSERT_NE(game, nullptr) << c.type;
        EXPECT_EQ(typeid(*game), c.made) << c.type;
    }
}

TEST_F(MiniGameFrameworkTest, TheFlowAsksAFirstFamilyGameForItsConditionsAndSnapshot) {
    WriteBehavior("<conditions>" + ConditionXml("lid", 0, 2) + "</conditions>");
    PuzzleBase& puzzle = Make<PuzzleBase>();
    FakeWorldObject* lid = Place(puzzle, "lid", 5);
    puzzle.LoadBehavior();
    CObjectActionGame& plain = Make<CObjectActionGame>();
    GameFamilyTests& families = GetGameFamilyTests();
    EXPECT_TRUE(families.isFirstFamilyPuzzle(&puzzle));
    EXPECT_FALSE(families.isFirstFamilyPuzzle(&plain));
    EXPECT_TRUE(families.puzzleConditionsMet(&puzzle));
    EXPECT_EQ(families.puzzleProgressState(&puzzle), 1);
    EXPECT_TRUE(puzzle.IsMiniGame());
    EXPECT_TRUE(puzzle.IsPuzzleActive());
    // State 3 lies one above the range 0-2 in the behaviour file: progress goes from 1 (inside) to
    // 2 (above), and IsMiniGame turns with it, without a frame being run.
    lid->stateIndex = 3;
    EXPECT_FALSE(families.puzzleConditionsMet(&puzzle));
    EXPECT_EQ(families.puzzleProgressState(&puzzle), 2);
    EXPECT_EQ(families.puzzleConditionPhase(&puzzle), 2);
    EXPECT_FALSE(puzzle.IsMiniGame()) << "a first-family game is a mini-game while its conditions hold";

    EXPECT_EQ(families.puzzleSceneText(&puzzle), "");
    families.storePuzzleSceneText(&puzzle);
    EXPECT_FALSE(families.puzzleSceneText(&puzzle).empty()) << "a fresh snapshot of its scene";
    EXPECT_EQ(families.puzzleSceneText(&puzzle), puzzle.GetSceneText());
}

TEST_F(MiniGameFrameworkTest, TheHintSearchesJudgeAGameThatIsNotRunningByItsSavedScenes) {
    WriteBehavior("<conditions>" + ConditionXml("lid", 0, 2) + "</conditions>");
    TLocation location;
    location.Location.resize(1);
    location.Location[0].Games.push_back(desc);
    // The global points at an object of this test's stack, so it is cleared on the last line. The
    // checks in between are EXPECTs, which carry on after a failure; an ASSERT would leave the
    // test with the pointer dangling.
    g_pLoadedLocation = &location;
    const TGame& game = location.Location[0].Games[0];
    host.firstText = "<Scene><fields><field><objects><object><name>lid</name><current_state>1</current_state>"
                     "</object></objects></field></fields></Scene>";
    // No game object exists here: the lid's state 1 is taken from the scene text and lies inside
    // 0-2. The second text differs just in its state 3, which turns both answers to false.
    EXPECT_TRUE(HintGameBehaviourMet(game));
    EXPECT_TRUE(HintGameOpenByPaths(game, -1)) << "never recorded, but its behaviour is met";
    host.firstText = "<Scene><fields><field><objects><object><name>lid</name><current_state>3</current_state>"
                     "</object></objects></field></fields></Scene>";
    EXPECT_FALSE(HintGameBehaviourMet(game));
    EXPECT_FALSE(HintGameOpenByPaths(game, -1));
    g_pLoadedLocation = nullptr;
}

}  // namespace
