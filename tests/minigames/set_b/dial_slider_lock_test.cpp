// The dial lock with stepping sliders (513) on the harness: the sliders' bounce, the dial's window,
// linked sliders, the collision back-off, both win tests and the stages, the skip in its three forms
// with the bounded fast-forward, the empty state text and the debug masks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/DialSliderLock.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;

// Drives CUnlockRotate_3 through the harness, with a behaviour built from the test's own data. A
// test fills a DialLockData, DialLockFixture turns it into parameter groups, and MakeDialLock
// makes the game and runs it until it takes clicks. A click steps a slider if the dial's angle
// lies inside that slider's window; after the move the lock is tested, either by the sliders'
// point indexes or by their distance to needed positions. DialLockClick makes one complete move,
// and the results are read straight from the game's fields.
constexpr int kDialLockType = 513;
constexpr int kDialLockPastGate = 45;
constexpr float kDialLockDegree = 3.14159265f / 180.0f;

// A slider of the test's behaviour: its object, points, first and right index, window, links,
// needed position and stage.
struct DialLockSliderData {
    std::string name;
    std::vector<engVector> points;
    int first = 0, right = 0;
    // Lower and upper bound in degrees, both excluded. A new lock's dial stands at 0, so the
    // default lets a slider answer before the dial is turned.
    engVector window{-10, 90};
    std::vector<std::string> linked;
    // Counts when neededMode is on; otherwise a slider is right when its index equals right.
    engVector needed;
    int stage = 0;
};

DialLockSliderData DialLockSliderOf(std::string name, std::vector<engVector> points, int first, int right,
                                    engVector window = {-10, 90}) {
    DialLockSliderData slider;
    slider.name = std::move(name);
    slider.points = std::move(points);
    slider.first = first;
    slider.right = right;
    slider.window = window;
    return slider;
}

// The switches and texts of one lock. With the defaults, two clicks on slider_a and one on
// slider_b open it.
struct DialLockData {
    bool dial = true;
    std::vector<DialLockSliderData> sliders = {
        DialLockSliderOf("slider_a", {{300, 400}, {340, 400}, {380, 400}}, 0, 2),
        DialLockSliderOf("slider_b", {{300, 500}, {340, 500}}, 0, 1),
    };
    // Milliseconds per pixel, so a larger number is slower: 1 moves 40 px in 40 ms, 10 takes 400
    // ms.
    std::string speed = "1";
    std::string stages;
    bool collisions = false;
    bool neededMode = false;
    std::vector<std::string> skipList;
    std::string nearState, awayState, doneState;
    bool debug = false;
};

// Copies the contract fixture and replaces its behaviour file. Several switches work by the
// presence of a group: without a Rotator group the lock has no dial, and CheckButtonCollision and
// CheckWinByNeedPosition carry no values at all.
MiniGameFixture DialLockFixture(const DialLockData& data) {
    MiniGameFixture f = *FindContractFixture(kDialLockType);
    ParamGroup add{"AddParams"}, sounds{"Sounds"}, dial{"Rotator"}, states{"ObjectStates"}, skip{"SkipProcess"};
    add.Text("value2", data.speed).Text("value3", data.stages);
    sounds.Text("value", "dial_turn").Text("value2", "slider_bump").Text("value3", "slider_stop");
    dial.Text("value", "lock_dial").Vector("vec_val1", {600, 200});
    states.Text("value", data.awayState).Text("value2", data.nearState).Text("value3", data.doneState);
    skip.actions = data.skipList;
    std::vector<ParamGroup> groups = {add, sounds, states, skip};
    if (data.dial) groups.push_back(dial);
    for (const DialLockSliderData& s : data.sliders) {
        ParamGroup button{"Button"};
        button.Text("value", s.name).Text("value3", std::to_string(s.first)).Text("value4", std::to_string(s.right));
        button.Text("value7", std::to_string(s.stage)).Vector("vec_val1", s.window).Vector("vec_val2", s.needed);
        button.points = s.points;
        button.actions = s.linked;
        // Of the sliders, slider_a alone gets an indicator, so checks of the lamp's state depend
        // on this slider.
        if (s.name == "slider_a") button.Text("value5", "slider_lamp").Vector("vec_val5", {300, 600});
        groups.push_back(button);
    }
    if (data.collisions) groups.push_back(ParamGroup{"CheckButtonCollision"});
    if (data.neededMode) groups.push_back(ParamGroup{"CheckWinByNeedPosition"});
    if (data.debug) groups.push_back(ParamGroup{"Debug"}.Vector("vec_val1", {1, 0}));
    // The objects are listed whatever the groups say: slider_c is in the scene even in tests that
    // give it no Button group.
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"lock_dial", "slider_a", "slider_b", "slider_c", "slider_lamp"}, groups));
    return f;
}

// Null once the flow has closed the game, which the skip test counts as opened. Look the game up
// again after a restore or a skip instead of keeping the pointer.
CUnlockRotate_3* DialLock(MiniGameHarness& harness) { return dynamic_cast<CUnlockRotate_3*>(harness.game()); }

CUnlockRotate_3* MakeDialLock(MiniGameHarness& harness, const DialLockData& data = {}) {
    if (!harness.make(kDialLockType, DialLockFixture(data))) return nullptr;
    harness.frames(kDialLockPastGate);
    return DialLock(harness);
}

// The name must belong to a slider in the test's data, since FindSlider's result is dereferenced
// here.
RotateSlider& DialLockSlider(CUnlockRotate_3& game, const char* name) { return *game.FindSlider(name); }

// Clicks the slider where it stands and lets its move end.
void DialLockClick(MiniGameHarness& harness, CUnlockRotate_3& game, const char* name) {
    // The place is copied before the click moves the slider, and the offset of 10 px puts the
    // click on it. Six frames of 16 or 17 ms are about 100 ms, enough for 40 px at speed 1; a test
    // with a slower speed has to run more frames itself.
    const engVector at = *DialLockSlider(game, name).object->GetPosition();
    harness.click(at.x + 10, at.y + 10);
    harness.frames(6);
}

class DialSliderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The types have to be registered before harness.make asks for one by its number.
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(DialSliderLockTest, SlidersBounceAlongTheirPoints) {
    struct Case {
        size_t points;
        std::vector<int> indexes;
    };
    // With three points the index turns at either end: from 0 to 1 and 2, back to 1 and 0, then 1
    // again. With two, one or no points it alternates between 1 and 0, so it can name a point that
    // does not exist.
    const Case cases[] = {{3, {1, 2, 1, 0, 1}}, {2, {1, 0, 1}}, {1, {1, 0, 1}}, {0, {1, 0, 1}}};
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* object = DialLockSlider(*game, "slider_a").object;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        RotateSlider slider;
        slider.object = object;
        for (size_t i = 0; i < c.points; ++i) slider.points.push_back({100.0f * static_cast<float>(i), 7});
        *object->GetBasePosition() = {-1, -1};
        std::vector<int> seen;
        for (size_t i = 0; i < c.indexes.size(); ++i) {
            CUnlockRotate_3::StepSlider(slider);
            seen.push_back(slider.index);
            // Index 1 of a slider with one point has no place to compare with, and reading it
            // would run past the vector.
            if (slider.index >= 0 && static_cast<size_t>(slider.index) < c.points)
                EXPECT_EQ(*object->GetBasePosition(), slider.points[static_cast<size_t>(slider.index)]);
        }
        EXPECT_EQ(seen, c.indexes);
    }
}

TEST_F(DialSliderLockTest, ClicksStepTheSlidersToTheirRightPointsAndOpenTheLock) {
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness);
    ASSERT_NE(game, nullptr);
    DialLockClick(harness, *game, "slider_a");
    EXPECT_EQ(*DialLockSlider(*game, "slider_a").object->GetPosition(), (engVector{340, 400}));
    EXPECT_EQ(game->phase, CUnlockRotate_3::kWaiting);
    EXPECT_EQ(CountSound(harness, "slider_stop"), 1);
    // Point 1 is not yet slider_a's right index of 2, so the lamp keeps state 0 until the second
    // click.
    EXPECT_EQ(game->FindObjectByName("slider_lamp")->GetStateIndex(), 0);
    DialLockClick(harness, *game, "slider_a");
    EXPECT_EQ(game->FindObjectByName("slider_lamp")->GetStateIndex(), 1) << "a right slider lights its indicator";
    EXPECT_EQ(game->phase, CUnlockRotate_3::kWaiting) << "slider b is not right yet";
    DialLockClick(harness, *game, "slider_b");
    EXPECT_EQ(game->phase, CUnlockRotate_3::kSolved);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(DialSliderLockTest, ASliderAnswersOnlyWhileTheDialIsStrictlyInsideItsWindow) {
    DialLockData data;
    data.sliders[0].window = {0, 90};
    struct Case {
        float dial;  // degrees
        bool steps;
    };
    // Both bounds are tried exactly: 0 and 90 refuse, half a degree inside them answers.
    const Case cases[] = {{0, false}, {0.5f, true}, {45, true}, {89.5f, true}, {90, false}, {200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        // A new lock for each row, because a step would leave the index at 1 for the next one.
        MiniGameHarness harness;
        CUnlockRotate_3* game = MakeDialLock(harness, data);
        ASSERT_NE(game, nullptr);
        game->dial->SetRotation(c.dial * kDialLockDegree);
        DialLockClick(harness, *game, "slider_a");
        EXPECT_EQ(DialLockSlider(*game, "slider_a").index, c.steps ? 1 : 0);
    }
}

TEST_F(DialSliderLockTest, DraggingTheDialTurnsItAndLetGoBringsItIntoOneTurn) {
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness);
    ASSERT_NE(game, nullptr);
    // From straight above the dial's centre round to its left: a quarter turn back.
    harness.input().Hold(1, true);
    // Nine points on a circle of 30 px, 11.25 degrees apart, from (600, 170) to (570, 200). During
    // the drag the rotation may run below 0 and ends at -90.
    for (int i = 0; i <= 8; ++i) {
        const float a = -static_cast<float>(i) * 90.0f / 8.0f * kDialLockDegree;
        harness.move(600 + 30 * std::sin(a), 200 - 30 * std::cos(a));
    }
    EXPECT_EQ(game->phase, CUnlockRotate_3::kDragging);
    EXPECT_NEAR(game->dial->GetRotation(), -90.0f * kDialLockDegree, 0.01f);
    EXPECT_GE(CountSound(harness, "dial_turn"), 1);
    harness.input().Hold(1, false);
    // The release takes effect with this move, which stays at the last point so that the dial does
    // not turn further. Letting go then adds a full turn: -90 becomes 270.
    harness.move(570, 200);
    EXPECT_EQ(game->phase, CUnlockRotate_3::kWaiting);
    EXPECT_NEAR(game->dial->GetRotation(), 270.0f * kDialLockDegree, 0.01f);
    // Outside the sliders' window (-10, 90) now: a click steps nothing.
    DialLockClick(harness, *game, "slider_a");
    EXPECT_EQ(DialLockSlider(*game, "slider_a").index, 0);
}

TEST_F(DialSliderLockTest, LinkedSlidersStepOutsideTheirWindowAndAreNeverStopped) {
    DialLockData data;
    data.collisions = true;
    // A linked name that has no slider must be passed over without stopping slider_b's step.
    data.sliders[0].linked = {"slider_b", "no_such_slider"};
    data.sliders[1].window = {100, 200};
    // slider_c stands where slider_b arrives: b is linked, so it is not stopped.
    data.sliders.push_back(DialLockSliderOf("slider_c", {{345, 505}}, 0, 0, {100, 200}));
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness, data);
    ASSERT_NE(game, nullptr);
    // The dial stands at 0, outside 100 to 200, so slider_b cannot step by its own click, and its
    // later step must come from the link.
    DialLockClick(harness, *game, "slider_b");
    EXPECT_EQ(DialLockSlider(*game, "slider_b").index, 0) << "b's own window refuses";
    DialLockClick(harness, *game, "slider_a");
    EXPECT_EQ(DialLockSlider(*game, "slider_a").index, 1);
    EXPECT_EQ(DialLockSlider(*game, "slider_b").index, 1) << "linked: stepped with a";
    EXPECT_EQ(*DialLockSlider(*game, "slider_b").object->GetPosition(), (engVector{340, 500}));
    // slider_b ends 5 px from slider_c on both axes with collisions switched on, so a bump would
    // be heard here if linked sliders were tested.
    EXPECT_EQ(CountSound(harness, "slider_bump"), 0);
}

TEST_F(DialSliderLockTest, ACollisionStopsTheMoverAndBacksItOffToItsLastClearPlace) {
    DialLockData data;
    data.collisions = true;
    data.speed = "10";  // 400 ms for the 40 px
    data.sliders.push_back(DialLockSliderOf("slider_c", {{350, 400}}, 0, 0));
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness, data);
    ASSERT_NE(game, nullptr);
    const engVector at = *DialLockSlider(*game, "slider_a").object->GetPosition();
    // Clicked by hand, because DialLockClick's six frames would end about 10 px into this move.
    // Forty frames cover the full 400 ms, so a slider that was not stopped would stand at 340.
    harness.click(at.x + 10, at.y + 10);
    harness.frames(40);
    RotateSlider& a = DialLockSlider(*game, "slider_a");
    const engVector stopped = *a.object->GetPosition();
    EXPECT_EQ(CountSound(harness, "slider_bump"), 1);
    EXPECT_FALSE(a.object->GetFirstTween()) << "the move was stopped";
    // At 10 ms per pixel a frame moves the slider about 1.6 px, so the last clear place is just
    // short of the touch near 330. The two limits also rule out a return to the start at 300.
    EXPECT_LT(stopped.x, 331.0f) << "clear of slider_c";
    EXPECT_GT(stopped.x, 325.0f) << "at its last place before the touch";
    EXPECT_FALSE(CUnlockRotate_3::SlidersCollide(a, DialLockSlider(*game, "slider_c")));
    // A stopped slider has to leave moving as well, and with the phase back at kWaiting the lock
    // can take the next click.
    EXPECT_TRUE(game->moving.empty());
    EXPECT_EQ(game->phase, CUnlockRotate_3::kWaiting);
}

TEST_F(DialSliderLockTest, TheNeededPositionModeCountsASliderNearWithin10) {
    struct Case {
        float needX;
        bool near;
    };
    // slider_a stands at (300, 400); b is right where it is needed.
    const Case cases[] = {{310, true}, {310.5f, false}, {290, true}, {289.5f, false}};
    // The limit itself is near on both sides: 310 - 300 = 10 passes, 10.5 does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needX);
        DialLockData data;
        data.neededMode = true;
        data.nearState = "2";
        data.awayState = "3";
        data.sliders[0].needed = {c.needX, 400};
        data.sliders[1].needed = {300, 500};
        MiniGameHarness harness;
        CUnlockRotate_3* game = MakeDialLock(harness, data);
        ASSERT_NE(game, nullptr);
        // slider_b is near in all rows, so the result depends on slider_a alone. The states show
        // the same answer slider by slider: 2 for near, 3 for away.
        EXPECT_EQ(game->NeededWinTest(), c.near);
        EXPECT_EQ(DialLockSlider(*game, "slider_a").object->GetStateIndex(), c.near ? 2 : 3);
        EXPECT_EQ(DialLockSlider(*game, "slider_b").object->GetStateIndex(), 2);
    }
}

TEST_F(DialSliderLockTest, StagesCheckTheirOwnSlidersInTurn) {
    DialLockData data;
    data.neededMode = true;
    // Two stages, counted from 1; a stage tests the sliders that carry its number. Passing the
    // first moves on to the second and does not open the lock.
    data.stages = "2";
    data.awayState = "1";
    data.doneState = "3";
    data.sliders[0].stage = 1;
    data.sliders[0].needed = {340, 400};
    data.sliders[1].stage = 2;
    data.sliders[1].needed = {340, 500};
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness, data);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(DialLockSlider(*game, "slider_a").object->GetStateIndex(), 1);
    EXPECT_EQ(DialLockSlider(*game, "slider_b").object->GetStateIndex(), 0) << "a later stage's slider keeps its state";
    DialLockClick(harness, *game, "slider_a");
    EXPECT_EQ(game->stage, 2);
    // Stage 1 is passed, so its slider takes the done state 3, and slider_b, now tested for the
    // first time, gets the away state 1.
    EXPECT_EQ(DialLockSlider(*game, "slider_a").object->GetStateIndex(), 3);
    EXPECT_EQ(DialLockSlider(*game, "slider_b").object->GetStateIndex(), 1);
    EXPECT_EQ(game->phase, CUnlockRotate_3::kWaiting);
    DialLockClick(harness, *game, "slider_b");
    EXPECT_EQ(game->phase, CUnlockRotate_3::kSolved);
}

TEST_F(DialSliderLockTest, WithoutStagesTheFirstPassedTestOpensTheLock) {
    DialLockData single;
    // Needed mode is off, so reaching the right index 1 passes the test, and with no stages set
    // that leads straight to kSolved.
    single.sliders = {DialLockSliderOf("slider_a", {{300, 400}, {340, 400}}, 0, 1)};
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness, single);
    ASSERT_NE(game, nullptr);
    DialLockClick(harness, *game, "slider_a");
    EXPECT_EQ(game->phase, CUnlockRotate_3::kSolved);
}

TEST_F(DialSliderLockTest, AFirstIndexOutsideThePointsStartsAtPointZero) {
    DialLockData data;
    // 7 lies beyond the three points and -2 before the first; both fall back to 0, and the slider
    // is placed at its point 0. slider_c has no point to fall back to and keeps the place it has
    // in the scene.
    data.sliders[0].first = 7;
    data.sliders[1].first = -2;
    data.sliders.push_back(DialLockSliderOf("slider_c", {}, 3, 0));
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness, data);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(DialLockSlider(*game, "slider_a").index, 0);
    EXPECT_EQ(*DialLockSlider(*game, "slider_a").object->GetPosition(), (engVector{300, 400}));
    EXPECT_EQ(DialLockSlider(*game, "slider_b").index, 0);
    EXPECT_EQ(*DialLockSlider(*game, "slider_c").object->GetPosition(), (engVector{450, 450})) << "no points: not moved";
}

TEST_F(DialSliderLockTest, TheSkipOpensTheLockInEachOfItsForms) {
    struct Case {
        const char* what;
        bool dial, neededMode;
    };
    const Case cases[] = {{"the dial sets every slider right", true, false},
                          {"the skip list moves the sliders where needed", false, true},
                          {"no dial, no needed positions: solved at once", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows carry the skip list and the needed positions; the two flags alone choose the
        // form of the skip.
        DialLockData data;
        data.dial = c.dial;
        data.neededMode = c.neededMode;
        data.sliders[0].needed = {380, 400};
        data.sliders[1].needed = {340, 500};
        data.skipList = {"slider_a", "slider_b"};
        MiniGameHarness harness;
        CUnlockRotate_3* game = MakeDialLock(harness, data);
        ASSERT_NE(game, nullptr);
        DialLockClick(harness, *game, "slider_b");
        EXPECT_GE(harness.skip(), 0);
        bool opened = false;
        // Allows 120 frames for the skip's moves. The game is looked up anew in each pass, since
        // the flow may close it once it is solved; a null counts as opened and ends the loop.
        for (int i = 0; i < 120 && !opened; ++i) {
            CUnlockRotate_3* now = DialLock(harness);
            opened = !now || (now->phase == CUnlockRotate_3::kSolved && now->solved);
            if (!opened) harness.frame();
        }
        EXPECT_TRUE(opened) << "solved, or closed by the flow";
    }
}

TEST_F(DialSliderLockTest, TheSkipsFastForwardEndsEvenWhenItsMovesCannotOpenTheLock) {
    struct Case {
        const char* what;
        std::vector<std::string> skipList;
        std::string speed;
        const char* logged;  // empty: solved by its moves
    };
    // A move's time is distance times speed: 80 px at 1000 ms are 80 s and 40 px are 40 s,
    // together 120 s and inside the limit of 600 s. At 10000000 ms slider_a alone would need
    // 800000 s, so the limit has to end the fast-forward.
    const Case cases[] = {
        {"a list that opens the lock", {"slider_a", "slider_b"}, "1", ""},
        {"a list that leaves slider b away", {"slider_a"}, "1", "leave the lock closed"},
        {"moves of two minutes' play: 80 s for slider a's 80 px and 40 s for b's 40 px",
         {"slider_a", "slider_b"},
         "1000",
         ""},
        {"moves longer than ten minutes of play", {"slider_a", "slider_b"}, "10000000", "600 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialLockData data;
        data.dial = false;
        data.neededMode = true;
        data.speed = c.speed;
        data.sliders[0].needed = {380, 400};
        data.sliders[1].needed = {340, 500};
        data.skipList = c.skipList;
        MiniGameHarness harness;
        CUnlockRotate_3* game = MakeDialLock(harness, data);
        ASSERT_NE(game, nullptr);
        // Skip alone does not finish the game here. OnSkip then plays the moves to their end
        // inside one call, with no harness frames in between.
        EXPECT_FALSE(game->Skip());
        game->OnSkip();
        // Solved in all four rows: a list that falls short or runs too long is logged, and the
        // lock opens all the same.
        EXPECT_EQ(game->phase, CUnlockRotate_3::kSolved);
        EXPECT_TRUE(game->solved);
        bool logged = false;
        for (const std::string& line : harness.log()) logged = logged || (*c.logged && line.find(c.logged) != std::string::npos);
        EXPECT_EQ(logged, *c.logged != '\0');
    }
}

TEST_F(DialSliderLockTest, TheStateTextIsEmptyAndARestoredLockStartsAfresh) {
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness);
    ASSERT_NE(game, nullptr);
    DialLockClick(harness, *game, "slider_a");
    const MiniGameTexts saved = harness.save();
    // The game's own state is the third text. The slider's index is not in it, so slider_a, left
    // at point 1, stands at its first index 0 again after the restore.
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    // The pointer from before the restore must not be used any more, so the game is fetched again.
    game = DialLock(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(DialLockSlider(*game, "slider_a").index, 0);
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

TEST_F(DialSliderLockTest, TheDebugSwitchDrawsEverySlidersMask) {
    DialLockData data;
    data.debug = true;
    MiniGameHarness harness;
    CUnlockRotate_3* game = MakeDialLock(harness, data);
    ASSERT_NE(game, nullptr);
    // Counts four vertices as one quad and sums over the draws, so it does not matter how the
    // quads are batched.
    auto quads = [](const std::vector<RecordedDraw>& draws) {
        size_t count = 0;
        for (const RecordedDraw& draw : draws) count += draw.vertices.size() / 4;
        return count;
    };
    // The qualified call runs the base class's drawing alone and gives the count without masks;
    // the lock's own drawing adds one quad for each of the two sliders.
    const size_t base = quads(harness.drawn([&] { game->SetMiniGame::RenderInterface(); }));
    EXPECT_EQ(quads(harness.drawn([&] { game->RenderInterface(); })), base + 2);
    // The switch is read while drawing, so clearing x takes the masks away without a new
    // initialisation.
    game->debugParams.vec_val1.x = 0;
    EXPECT_EQ(quads(harness.drawn([&] { game->RenderInterface(); })), base);
}

}  // namespace
