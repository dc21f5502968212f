// Two-faced objects with required counts (94) on the harness: the counts judged exactly and never for
// a count of 0, the movies waited for (clicks during them do nothing, undeclared ones not at all, a
// record named twice once), the linked objects turned, the indicators, the faces in the state text,
// the reset and the faces drawn; the gate of more than 700 ms, whose frames set the hint button.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/CollectIdenticObject.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CollectIdenticFixture.h"

namespace {

namespace ci = collect_identic_fixture;
constexpr int kFacesType = 94;
// Frames for both movies of a click (0.2 s each) and the turn between them.
constexpr int kClickFrames = 40;

class CollectIdenticObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    CCollectIdenticObject* Make(const ci::Layout& layout = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kFacesType, ci::Fixture(layout))) return nullptr;
        game = dynamic_cast<CCollectIdenticObject*>(harness->game());
        harness->move(100, 700);
        harness->frames(50);  // past the gate
        return game;
    }
    TSpriteStates& Record(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void Click(int i, int frames = kClickFrames) {
        harness->click(ci::ObjectOnScreen(i).x, ci::ObjectOnScreen(i).y);
        harness->move(100, 700);
        harness->frames(frames);
    }
    std::vector<int> Faces() {
        std::vector<int> faces;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) faces.push_back(sprite.m_nValue);
        return faces;
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CCollectIdenticObject* game = nullptr;
};

TEST_F(CollectIdenticObjectTest, EveryKindMustShowExactlyItsCountAndACountOfZeroNeverHolds) {
    // The opening restores the record's empty state text, and the faces are judged then already.
    // By default both objects show kind 1 at the start.
    struct Case {
        const char* what;
        std::string counts;
        bool solvedAtStart;
        std::vector<int> clicks;
        bool solved;
    };
    const std::vector<Case> cases = {
        {"both turned: kind 2 twice", "2#2", false, {0, 1}, true},
        {"one turned: kind 2 once of two", "2#2", false, {0}, false},
        {"turned back: kind 2 no more", "2#2", false, {0, 0}, false},
        {"no requirement holds from the opening", "", true, {}, true},
        {"kind 1 asked twice and shown twice from the opening", "1#2", true, {}, true},
        {"kind 1 asked once: shown twice is too many, once holds", "1#1", false, {0}, true},
        {"kind 3 asked 0 times and shown 0 times", "2#2|3#0", false, {0, 1}, false},
        {"a later piece replaces an earlier one", "2#1|2#2", false, {0, 1}, true},
    };
    for (const Case& c : cases) {
        ci::Layout layout;
        layout.counts = c.counts;
        ASSERT_TRUE(Make(layout)) << c.what;
        EXPECT_EQ(Completed(), c.solvedAtStart) << c.what << ": the opening";
        for (int i : c.clicks) Click(i);
        EXPECT_EQ(Completed(), c.solved) << c.what;
    }
}

TEST_F(CollectIdenticObjectTest, TheIndicatorShowsImageThreeWhileItsKindHolds) {
    ci::Layout layout;
    layout.counts = "2#1|3#1";  // kind 3 is never shown: the game goes on
    ASSERT_TRUE(Make(layout));
    TSpriteStates& indicator = Record(2);
    ASSERT_EQ(indicator.mutex, 1002);
    EXPECT_EQ(indicator.m_nImage, CCollectIdenticObject::kImageNormal);
    Click(0);
    EXPECT_EQ(indicator.m_nImage, CCollectIdenticObject::kImageSatisfied) << "kind 2 once";
    Click(1);
    EXPECT_EQ(indicator.m_nImage, CCollectIdenticObject::kImageNormal) << "kind 2 twice";
}

TEST_F(CollectIdenticObjectTest, TheFacesTurnOnlyOnceTheFirstMoviesEndAndClicksMeanwhileDoNothing) {
    ci::Layout layout;
    layout.movieSeconds = 1.0f;
    ASSERT_TRUE(Make(layout));
    Click(0, 3);
    EXPECT_EQ(game->m_nGameState, CCollectIdenticObject::kStateFirstMovies);
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0, 0})) << "the first movie still runs";
    EXPECT_EQ(CountSound(*harness, "ci_press"), 1);
    Click(1, 3);  // during the first movie
    Click(0, 3);
    EXPECT_EQ(game->m_vPlayingSprites.size(), 1u);
    harness->frames(60);  // 1 s since the click
    // The first movie ended, the faces turned, the second movie runs.
    EXPECT_EQ(game->m_nGameState, CCollectIdenticObject::kStateSecondMovies);
    EXPECT_EQ(Faces(), (std::vector<int>{1, 0, 0}));
    Click(1, 3);  // during the second movie
    harness->frames(70);
    EXPECT_EQ(game->m_nGameState, CCollectIdenticObject::kStateIdle);
    EXPECT_EQ(Faces(), (std::vector<int>{1, 0, 0})) << "the second object never took a click";
    EXPECT_EQ(CountSound(*harness, "ci_press"), 1);
}

TEST_F(CollectIdenticObjectTest, LinkedObjectsTurnTooAndAnEntryWithoutXStillTurnsItsY) {
    struct Case {
        const char* what;
        std::vector<engVector> links;
        std::vector<int> faces;
    };
    const std::vector<Case> cases = {
        {"x and y", {{2, 3}}, {1, 1, 1, 0}},
        {"y alone", {{0, 3}}, {1, 0, 1, 0}},
        {"a missing object is passed over", {{7, 2}}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        ci::Layout layout;
        layout.objects = {{}, {}, {}};
        layout.objects[0].links = c.links;
        layout.counts = "2#9";  // the game goes on
        ASSERT_TRUE(Make(layout)) << c.what;
        Click(0);
        EXPECT_EQ(Faces(), c.faces) << c.what;
        EXPECT_EQ(game->m_nGameState, CCollectIdenticObject::kStateIdle) << c.what;
    }
}

TEST_F(CollectIdenticObjectTest, ARecordNamedTwiceIsWaitedForOnceAndUndeclaredMoviesNotAtAll) {
    ci::Layout twice;
    twice.objects[0].links = {{1, 2}, {2, 0}};  // itself, and the second object twice
    ASSERT_TRUE(Make(twice));
    Click(0, 3);
    EXPECT_EQ(game->m_vPlayingSprites.size(), 2u);
    harness->frames(kClickFrames);
    EXPECT_EQ(game->m_nGameState, CCollectIdenticObject::kStateIdle) << "the click ends";
    EXPECT_TRUE(game->m_vPlayingSprites.empty());
    // Turned once as the pressed one and once more by its own link; the second object twice.
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0, 0}));

    ci::Layout undeclared;
    undeclared.objects[0].firstMovie = undeclared.objects[0].secondMovie = "ci_missing";
    ASSERT_TRUE(Make(undeclared));
    Click(0, 1);
    harness->frames(1);
    EXPECT_EQ(Faces(), (std::vector<int>{1, 0, 0})) << "turned in the frame after the click";
    harness->frames(1);
    EXPECT_EQ(game->m_nGameState, CCollectIdenticObject::kStateIdle);
}

TEST_F(CollectIdenticObjectTest, WithoutADemoTheObjectIsHiddenWhileItsMovieRuns) {
    ci::Layout layout;
    layout.noDemo = true;
    ASSERT_TRUE(Make(layout));
    Click(0, 3);
    EXPECT_FALSE(Record(0).visible);
    EXPECT_TRUE(Record(1).visible);
    harness->frames(kClickFrames);
    EXPECT_TRUE(Record(0).visible);
}

TEST_F(CollectIdenticObjectTest, TheStateTextHoldsEveryFaceAndALoadTurnsWhatDiffersAndJudgesAgain) {
    ci::Layout layout;
    layout.objects[1].firstState = 1;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({0, 1, 0}));
    EXPECT_FALSE(game->completeFlag) << "the start is judged: kind 2 shows once of two";
    // No frames run between these steps: the solved game is not closed under the test.
    ASSERT_TRUE(game->LoadState(IntArrayText({1}).c_str())) << "a shorter list leaves the rest";
    EXPECT_EQ(Faces(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Record(0).m_nImage, CCollectIdenticObject::kImageNormal);
    EXPECT_TRUE(game->completeFlag);
    const std::string loaded = *game->SaveState();
    EXPECT_EQ(RawStateText(loaded), IntArrayText({1, 1, 0}));

    game->Reset();
    EXPECT_EQ(Faces(), (std::vector<int>{0, 1, 0})) << "back to each first face";
    EXPECT_TRUE(game->completeFlag) << "a reset leaves the flag";
    EXPECT_EQ(Record(2).m_nImage, CCollectIdenticObject::kImageNormal) << "but gives the indicator its look";

    ASSERT_TRUE(game->LoadState(loaded.c_str()));
    EXPECT_EQ(RawStateText(*game->SaveState()), RawStateText(loaded));
    ASSERT_TRUE(game->LoadState(IntArrayText({0, 0}).c_str()));
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(game->completeFlag) << "judged again";
    game->completeFlag = true;
    EXPECT_FALSE(game->LoadState("<Serialize><int_array"));
    EXPECT_EQ(Faces(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(game->completeFlag) << "a text that does not parse is judged too";
}

TEST_F(CollectIdenticObjectTest, AFrameBeforeTheGateOpensSetsTheHintButton) {
    ASSERT_TRUE(Make());
    const auto taken = [&] { return game->m_nGameState == CCollectIdenticObject::kStateFirstMovies; };
    ExpectGateOfMoreThan700MsThatSetsTheHintButton(*harness, *game, ci::ObjectOnScreen(0), taken);
}

TEST_F(CollectIdenticObjectTest, TheShownFaceIsDrawnAtTheObjectsPlace) {
    ASSERT_TRUE(Make());
    const std::vector<Sprite*> images = Record(0).m_vImages[TSpriteStates::kStatesList];
    Sprite* front = images.at(1);
    harness->frame();
    EXPECT_EQ(SpriteQuadCorners(*harness, front), (std::vector<engVector>{{300, 200}, {400, 200}}));
    EXPECT_TRUE(SpriteQuadCorners(*harness, images.at(3)).empty());
    Click(0);
    // The pressed object keeps its pressed look of the other face (the back's image 2).
    EXPECT_EQ(SpriteQuadCorners(*harness, front), (std::vector<engVector>{{400, 200}}));
    EXPECT_EQ(SpriteQuadCorners(*harness, images.at(4)), (std::vector<engVector>{{300, 200}}));
    harness->move(ci::ObjectOnScreen(0).x, ci::ObjectOnScreen(0).y);
    harness->frame();
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(SpriteQuadCorners(*harness, images.at(3)), (std::vector<engVector>{{300, 200}}));
    // An object naming the other as its "parent" is still drawn at its own place.
    ci::Layout parented;
    parented.objects[0].parent = 2;
    ASSERT_TRUE(Make(parented));
    harness->frame();
    EXPECT_EQ(SpriteQuadCorners(*harness, Record(0).m_vImages[TSpriteStates::kStatesList].at(1)),
              (std::vector<engVector>{{300, 200}, {400, 200}}));
}

}  // namespace
