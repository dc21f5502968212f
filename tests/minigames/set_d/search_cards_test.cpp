// The memory game in deals (310) on the harness: the show in whole seconds and the hand-over (which
// waits for the main object's movie to be gone), right and wrong picks against the deal's limit,
// the extra seconds after a deal's last right pick, the next deal, the loss starting again at deal
// 0, the win with one of the end dialogs, the shuffle onto the places and the empty integer list as
// the state text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/SearchCards.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SearchCardsFixture.h"
#include "tests/support/FakeMedia.h"
#include "world/WorldObject.h"

namespace {

namespace sc = search_cards_fixture;
constexpr int kSearchCardsType = 310;
constexpr int kFaceDown = 1, kFaceUp = 3, kSolvedState = 4;

class SearchCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    CSearchCards* Make(const sc::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kSearchCardsType, sc::Fixture(layout))) return nullptr;
        harness.frame();  // the first step sets the game up and shows the cards
        return dynamic_cast<CSearchCards*>(harness.game());
    }
    // Frames until the cards are handed over (picking), at most `cap`.
    int UntilPicking(CSearchCards* game, int cap = 400) {
        for (int frames = 0; frames < cap; ++frames) {
            if (game->phase == CSearchCards::kPicking) return frames;
            harness.frame();
        }
        return -1;
    }
    // A pick of the card and the frame in which it stops turning.
    void Pick(int number) {
        const engVector at = sc::CardCentre(number);
        harness.click(at.x, at.y);
        harness.frame();
    }
    int StateOf(const std::string& name) {
        auto* game = dynamic_cast<CSearchCards*>(harness.game());
        CWorldObject* object = game ? game->FindObject(name) : nullptr;
        return object ? object->GetStateIndex() : -1;
    }
    MiniGameHarness harness;
};

TEST_F(SearchCardsTest, TheCardsShowForTheWholeSecondsThenTheMainObjectHandsOver) {
    sc::Layout layout;
    layout.showSeconds = "2.5";
    CSearchCards* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // The first frame shows the cards; up to 2 s they stay face up.
    for (int frame = 0; frame < 118 && game->showStep < 2; ++frame) harness.frame();
    EXPECT_EQ(game->showStep, 1) << "face up while the timer is at most 2 s";
    EXPECT_EQ(StateOf("sc_3"), kFaceUp);
    EXPECT_EQ(CountSound(harness, "sc_shown"), 1);
    harness.frames(6);
    EXPECT_GE(game->showStep, 2);
    EXPECT_GE(UntilPicking(game, 10), 0);
    EXPECT_EQ(StateOf("sc_3"), kFaceDown);
    EXPECT_EQ(StateOf("sc_main"), 3) << "moved on at the hand-over and once more as picking starts";
    EXPECT_EQ(CountSound(harness, "sc_start"), 1);
}

// The hand-over waits while the main object plays a movie (the movie its state change started),
// and goes on once the object, at the end of that movie, has let it go; a card that plays a movie
// is busy, and the show waits for it before turning the cards down.
TEST_F(SearchCardsTest, TheHandOverAndTheShowWaitForTheMoviesTheObjectsPlay) {
    CSearchCards* game = Make();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 400 && game->showStep < 2; ++i) harness.frame();
    ASSERT_EQ(game->showStep, 2) << "the cards are turning down";
    // Kept for the run: the object releases the player to the movie service when the movie ends.
    static FakeMoviePlayer flip("sc_flip");
    flip.finished = false;
    CWorldObject* card = game->FindObject("sc_3");
    ASSERT_NE(card, nullptr);
    card->movie = &flip;
    harness.frames(3);
    EXPECT_EQ(game->showStep, 2) << "a card that plays a movie holds the show";
    EXPECT_EQ(StateOf("sc_3"), kFaceDown + 1) << "a busy card is not turned";
    EXPECT_EQ(StateOf("sc_5"), kFaceDown);
    flip.finished = true;
    harness.frames(2);
    EXPECT_EQ(card->movie, nullptr) << "the object let the ended movie go";
    EXPECT_EQ(StateOf("sc_3"), kFaceDown);
    EXPECT_EQ(game->showStep, 3);

    for (int i = 0; i < 400 && game->phase != CSearchCards::kHandingOver; ++i) harness.frame();
    ASSERT_EQ(game->phase, CSearchCards::kHandingOver);
    static FakeMoviePlayer handOver("sc_hand_over");
    handOver.finished = false;
    game->mainObject->movie = &handOver;
    const int state = StateOf("sc_main");
    harness.frames(30);
    EXPECT_EQ(game->phase, CSearchCards::kHandingOver) << "picking waits while the movie plays";
    EXPECT_EQ(StateOf("sc_main"), state);
    handOver.finished = true;
    harness.frames(2);
    EXPECT_EQ(game->mainObject->movie, nullptr);
    EXPECT_EQ(game->phase, CSearchCards::kPicking);
    EXPECT_EQ(StateOf("sc_main"), state + 1);
}

TEST_F(SearchCardsTest, RightPicksCompleteTheDealBeforeTheWrongPicksReachTheLimit) {
    CSearchCards* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_GE(UntilPicking(game), 0);
    for (int number : {3, 5}) {
        Pick(number);
        EXPECT_EQ(StateOf("sc_" + std::to_string(number)), kFaceUp);
        harness.frame();
        EXPECT_EQ(game->phase, CSearchCards::kPicking) << number << ": judged at once below the limit";
    }
    EXPECT_EQ(game->rightPicks, 1);
    EXPECT_EQ(game->wrongPicks, 1);
    EXPECT_EQ(CountSound(harness, "sc_pick"), 1) << "a pick sound while one plays is not played again";
    Pick(7);
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CSearchCards::kOver);
    EXPECT_EQ(StateOf("sc_9"), kSolvedState);
    EXPECT_EQ(CountSound(harness, "sc_complete"), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(SearchCardsTest, TheLimitOfWrongPicksLosesAfterTheWaitAndStartsAgainAtDealZero) {
    sc::Layout layout;
    layout.showSeconds = "2.5";
    layout.deals = {"3", "3|7"};
    layout.limits = {"2", "2"};
    CSearchCards* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_GE(UntilPicking(game), 0);
    Pick(3);
    harness.frame();  // deal 0 complete: the next deal shows
    EXPECT_EQ(game->deal, 1);
    EXPECT_EQ(game->phase, CSearchCards::kShowing);
    ASSERT_GE(UntilPicking(game), 0);
    Pick(5);
    harness.frame();
    Pick(9);
    EXPECT_EQ(game->phase, CSearchCards::kJudging);
    harness.frames(148);  // 2.47 s of the 2.5 s wait
    EXPECT_EQ(game->phase, CSearchCards::kJudging);
    EXPECT_EQ(game->deal, 1);
    harness.frames(3);
    EXPECT_EQ(CountSound(harness, "sc_lost"), 1);
    EXPECT_EQ(game->deal, 0) << "started again";
    EXPECT_EQ(game->phase, CSearchCards::kShowing);
    EXPECT_FALSE(game->solved);
}

TEST_F(SearchCardsTest, TheDealsExtraSecondsFollowTheLastRightPick) {
    sc::Layout layout;
    layout.showSeconds = "2";
    layout.deals = {"3", "5"};
    layout.limits = {"2", "2"};
    layout.timers = {"1.5"};
    CSearchCards* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_GE(UntilPicking(game), 0);
    Pick(3);  // the card stopped: the wait of 3.5 s starts at 2
    EXPECT_EQ(game->phase, CSearchCards::kJudging);
    harness.frames(88);  // 1.47 s
    EXPECT_EQ(game->deal, 0);
    harness.frames(3);
    EXPECT_EQ(game->deal, 1);
    EXPECT_EQ(game->phase, CSearchCards::kShowing);
    EXPECT_EQ(StateOf("sc_3"), kFaceUp) << "the new deal shows the cards";
}

TEST_F(SearchCardsTest, TheWinShowsOneOfTheEndDialogs) {
    for (const std::vector<std::string>& ends : {std::vector<std::string>{}, {"end_a", "end_b"}}) {
        sc::Layout layout;
        layout.endDialogs = ends;
        CSearchCards* game = Make(layout);
        ASSERT_NE(game, nullptr);
        ASSERT_GE(UntilPicking(game), 0);
        Pick(3);
        harness.frame();
        Pick(7);
        harness.frame();
        EXPECT_TRUE(game->solved);
        EXPECT_EQ(game->phase, CSearchCards::kOver);
        if (ends.empty()) EXPECT_EQ(game->endDialogShown, "");
        else EXPECT_NE(std::find(ends.begin(), ends.end(), game->endDialogShown), ends.end());
    }
}

TEST_F(SearchCardsTest, TheCardsAreShuffledOntoThePlacesOnlyWithOnePlacePerCard) {
    CSearchCards* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->FindObject("sc_5")->GetPosition()->x, sc::CardX(1)) << "three places for four cards";
    sc::Layout layout;
    layout.sortPlaces = 4;
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    std::vector<float> xs;
    for (const char* name : {"sc_3", "sc_5", "sc_7", "sc_9"}) {
        const engVector at = *game->FindObject(name)->GetPosition();
        EXPECT_EQ(at.y, sc::kSortY) << name;
        xs.push_back(at.x);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{sc::CardX(0), sc::CardX(1), sc::CardX(2), sc::CardX(3)}));
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
}

}  // namespace
