// The flashlight search (217) on the harness: a click finds an object of the step at any alpha, one
// of a later step neither shows nor is found; the found object's movie ends, its indicator turns and
// the step changes with its effect, the last step completes after its time; only the first turner
// turns; a save during the movies is written as if they had ended, and one whose movie never ends
// still returns; a phase 10 restore completes at the first update; Reset destroys the one-shot
// movie; the darkness round the light and the hidden cursor; the reveal chain turns the waiting
// sprite into an object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/GameCursor.h"
#include "minigames/set_g/Flashlight.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kFlashlightType = 217;

// In the default layout, step 1 is won by finding object 31, whose movie is 61 and indicator 71,
// and step 2, the last, by finding object 32. Sprites 21 and 22 are cross-faded as step 1 gives
// way to step 2. The tests rely on these ids, so renumbering the fixture changes what they prove.
class FlashlightTest : public SetGGameTest<CFlashlight> {
protected:
    CFlashlight* Make(const flashlight_fixture::Layout& layout = {}) {
        return MakeGame(kFlashlightType, flashlight_fixture::Fixture(layout));
    }
    // A click on the middle of the sprite (the field origin is (0, 0)), the pointer left there.
    void ClickOn(int id) {
        // A sprite's position is its corner, not its centre, so the click lands 16 right and 16
        // down, about 22.6 from the corner the reveal distance is measured from.
        const engVector at = Sprite(id).position + engVector{16, 16};
        harness->click(at.x, at.y);
    }
    void PointAt(const engVector& at) { harness->move(at.x, at.y); }
};

TEST_F(FlashlightTest, AClickFindsAnObjectOfTheStepAtAnyAlphaAndNotOneOfALaterStep) {
    flashlight_fixture::Layout layout;
    layout.reach = 0.5f;
    ASSERT_TRUE(Make(layout));
    PointAt(Sprite(32).position + engVector{16, 16});
    EXPECT_EQ(Sprite(32).drawAlpha, 0.0f) << "a later step does not show";
    // The later object has to be clicked first. Finding 31 leads on to step 2, where 32 may be
    // found, and the refusal would no longer be tested.
    ClickOn(32);
    EXPECT_FALSE(Sprite(32).accept_good_state) << "nor is it found";
    ClickOn(31);
    EXPECT_TRUE(Sprite(31).accept_good_state) << "found at alpha 0, 22 away with a reach of 0.5";
    EXPECT_EQ(Sprite(71).m_nImage, CFlashlight::kIndicatorFound);
    EXPECT_NE(Sprite(61).m_pMovie, nullptr);
}

TEST_F(FlashlightTest, TheMoviesEndTheStepTheLastCompletesAfterItsTime) {
    ASSERT_TRUE(Make());
    PointAt(Sprite(31).position);
    harness->frame();
    EXPECT_EQ(Sprite(31).drawAlpha, 255.0f) << "the pointer on its corner";
    // Alpha falls linearly with the distance from the corner: 50 away with a reach of 100 gives
    // 255 * (1 - 50 / 100) = 127.5.
    PointAt(Sprite(31).position + engVector{50, 0});
    harness->frame();
    EXPECT_NEAR(Sprite(31).drawAlpha, 127.5f, 0.5f) << "half the reach away";
    ClickOn(31);
    // The bound of 20 frames turns a movie that never ends into a failed expectation below instead
    // of an endless loop.
    for (int frames = 0; frames < 20 && game->m_nState == CFlashlight::kSearching; ++frames) harness->frame();
    EXPECT_EQ(game->m_nState, CFlashlight::kChangingStep);
    // The step number already reads 2 while the change is still running, so it alone does not tell
    // that searching has resumed.
    EXPECT_EQ(game->m_nStep, 2);
    EXPECT_EQ(Sprite(71).m_nImage, CFlashlight::kIndicatorDone);
    EXPECT_EQ(game->m_vEmitters.size(), 1u) << "the step's effect";
    // Fifteen frames of 1/60 s give the cross-fade a quarter of a second, enough to end it.
    harness->frames(15);
    EXPECT_EQ(game->m_nState, CFlashlight::kSearching);
    EXPECT_EQ(Sprite(21).drawAlpha, 0.0f);
    EXPECT_EQ(Sprite(22).drawAlpha, 255.0f) << "cross-faded";
    ClickOn(32);
    for (int frames = 0; frames < 20 && game->m_nState == CFlashlight::kSearching; ++frames) harness->frame();
    EXPECT_EQ(game->m_nState, CFlashlight::kWon);
    EXPECT_FALSE(game->completeFlag) << "\"time_gun_spawn\" later";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(FlashlightTest, OnlyTheFirstTurnerTurnsTowardThePointer) {
    ASSERT_TRUE(Make());
    PointAt({600, 400});
    harness->frame();
    // Angles are in radians, so half a turn is pi.
    EXPECT_NEAR(Sprite(6).m_fAngle, 3.14159265f, 1e-4f) << "straight below it: turned half round";
    EXPECT_EQ(Sprite(7).m_fAngle, 0.0f) << "the second sees no offset";
}

TEST_F(FlashlightTest, ASaveDuringMoviesIsWrittenAsIfTheyHadEndedAndAStuckMovieStillEnds) {
    struct Case {
        float seconds;
    };
    // A movie of 0.1 s could end by itself within a few frames, but one of 1000 s can only be gone
    // if SaveState ends it without waiting for its full length.
    for (const Case& c : {Case{0.1f}, Case{1000}}) {
        flashlight_fixture::Layout layout;
        layout.movieSeconds = c.seconds;
        ASSERT_TRUE(Make(layout));
        ClickOn(31);
        ASSERT_NE(Sprite(61).m_pMovie, nullptr);
        // Saving changes the live game: the movie is dropped and the step moves from 1 to 2 before
        // the text is written. The empty fallback makes a missing save fail the search for the
        // step below.
        const std::string text = game->SaveState().value_or("");
        EXPECT_EQ(Sprite(61).m_pMovie, nullptr) << c.seconds << " s";
        EXPECT_EQ(game->m_nStep, 2);
        EXPECT_NE(text.find("<int>2</int>"), std::string::npos) << text;
    }
    ASSERT_TRUE(Make());
    const std::string start = game->SaveState().value_or("");
    // Thirteen is one item for the step plus twelve for sprites, so adding a saved sprite to the
    // default layout changes this number.
    EXPECT_NE(start.find("size=\"13\""), std::string::npos) << "the step, then one item per sprite: " << start;
}

TEST_F(FlashlightTest, APhaseTenRestoreCompletesAtTheFirstUpdateAndResetEndsTheOneShotMovie) {
    ASSERT_TRUE(Make());
    ASSERT_NE(Sprite(95).m_pMovie, nullptr);
    game->Reset();
    EXPECT_EQ(Sprite(95).m_pMovie, nullptr) << "Reset destroys the one-shot movie";
    // Step 3 lies past the two steps of the layout, so the restore goes straight to the won state.
    // The text holds the step item alone and is still accepted, while a list with no items is
    // refused below.
    ASSERT_TRUE(game->LoadState("<Serialize><intAndEngVector><int>3</int><coord><x>1</x><y>0</y></coord></intAndEngVector></Serialize>"));
    EXPECT_EQ(game->m_nState, CFlashlight::kWon);
    // With the waiting time cleared, a single update is enough to complete.
    game->m_fTimer = 0;
    game->Update(1 / 60.0f);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_FALSE(game->LoadState("<Serialize></Serialize>"));
    EXPECT_FALSE(game->LoadState("garbage"));
}

TEST_F(FlashlightTest, TheLightHasItsDarknessAndTheCursorIsHidden) {
    ASSERT_TRUE(Make());
    PointAt({350, 320});
    harness->frame();
    EXPECT_EQ(Sprite(5).position, (engVector{350, 320}));
    const std::vector<RecordedDraw>& draws = harness->lastFrameDraws();
    // The light leaves a 64 by 64 hole with its corner at the pointer, x 350 to 414 and y 320 to
    // 384. The four quads, given as left, top, right and bottom, meet at its edges: above, below
    // and right start at or beyond x 350, and the left one covers the full height from -480 to
    // 1720.
    EXPECT_TRUE(DrawnQuadAt(draws, 350, 320 - 800, 1950, 320));
    EXPECT_TRUE(DrawnQuadAt(draws, 350, 384, 1950, 1184));
    EXPECT_TRUE(DrawnQuadAt(draws, 414, 320, 414 + 1280, 384));
    EXPECT_TRUE(DrawnQuadAt(draws, 350 - 1280, 320 - 800, 350, 320 - 800 + 2200));
    EXPECT_EQ(game->m_nCursorKind, -1);
}

TEST_F(FlashlightTest, TheRevealChainTurnsTheWaitingSpriteIntoAnObject) {
    flashlight_fixture::Layout layout;
    layout.adjust = [](TWordsDesc& d) {
        // The returned reference is good only until the next call, since push_back may move the
        // elements. Set the extra fields before adding another sprite.
        auto add = [&d](int id, int mutex, engVector at, std::vector<std::string> states) -> TSpriteStates& {
            TSpriteStates sprite;
            sprite.id = id;
            sprite.mutex = mutex;
            sprite.position = at;
            sprite.States = std::move(states);
            d.Sprites_Desc_States.push_back(sprite);
            return d.Sprites_Desc_States.back();
        };
        // The movie's brush names the object it belongs to, here the chain object 41.
        add(63, CFlashlight::kObjectMovieMutex, {450, 420}, {"fl_movie"}).brush = 41;
        d.Sprites_Desc_States.back().movie = "fl_found";
        TSpriteStates& chain = add(41, CFlashlight::kChainObjectMutex, {450, 420}, {"fl_object"});
        chain.sequence = 1;
        chain.min_length = 100;
        // Holder 52 is added before 51 so that choosing by lowest id can be told apart from
        // choosing by order in the description.
        add(52, CFlashlight::kHolderMutex, {300, 560}, {"fl_hold", "fl_hold", "fl_hold", "fl_hold"});
        add(51, CFlashlight::kHolderMutex, {340, 560}, {"fl_hold", "fl_hold", "fl_hold", "fl_hold"});
        add(85, CFlashlight::kWaitingMutex, {520, 420}, {"fl_wait", "fl_wait", "fl_wait", "fl_wait_a", "fl_wait_b"});
        add(91, CFlashlight::kRevealMovieMutex, {600, 560}, {"fl_movie"}).movie = "fl_reveal";
        // The sprite the reveal names (holder 51 less 50).
        add(1, 0, {640, 560}, {"fl_movie"});
    };
    ASSERT_TRUE(Make(layout));
    // Both holders must be free before the click, or there would be no choice between them to
    // check.
    for (int holder : {51, 52}) game->SetSpriteImage(&Sprite(holder), CFlashlight::kHolderFree);
    ClickOn(41);
    for (int frames = 0; frames < 30 && Sprite(85).mutex == CFlashlight::kWaitingMutex; ++frames) harness->frame();
    EXPECT_EQ(Sprite(51).m_nImage, CFlashlight::kHolderUsed) << "the free holder of the lowest id";
    EXPECT_EQ(Sprite(52).m_nImage, CFlashlight::kHolderFree);
    EXPECT_EQ(Sprite(85).mutex, CFlashlight::kObjectMutex);
    EXPECT_EQ(Sprite(85).brush, 51) << "its indicator is the holder";
    EXPECT_EQ(Sprite(85).paint, 3) << "the reveal's brush 1, plus 2";
    EXPECT_EQ(Sprite(85).m_nImage, 2);
    EXPECT_EQ(game->m_nStep, 1) << "a chain object holds no step";
}

}  // namespace
