// The trains to their stations (528) on the harness: departures at their own waiting times, the
// hold-up in front of a switch set against a train, the switch locked under a train, the turn that
// lets one train into its station, the lone train, the speed at every frame rate, the skip and the
// state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/StationTrains.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kStationType = 528;
// Ten pixels right of and below the (460, 300) at which StationFixture places points_lever, so a
// click here falls on its 24 by 24 sprite.
const engVector kStationLever{470, 310};

// The cast gives null once the harness has no game or one of another type, so the tests also use
// this to see that the game has closed. Fetch the pointer again after frames that may close or
// restore the game.
CTrainsMove_3* Stations(MiniGameHarness& harness) { return dynamic_cast<CTrainsMove_3*>(harness.game()); }

// One "Train" group of the custom boards: its object name, destination, start point and place, and
// waiting times.
struct StationTrainGroup {
    std::string object;
    // Compared with the station name of a point (value5). A name that no point carries, such as
    // "far" or "x", keeps the train running past the points without entering a station.
    std::string destination;
    // Id of the point the train heads for first, not of the place it stands on; that place is
    // `at`.
    std::string startPoint;
    engVector at;
    // One entry for each placed object of that name, in placing order. "train_a" is placed twice,
    // so {"0.5"} covers its first train and the second falls back to 3 seconds.
    std::vector<std::string> waits;
};

// A board of the trains "train_a" (placed twice) and "train_b", the switch "points_lever" and the
// station object "depot", with the given points and trains; the trains come "from" point `from`.
MiniGameFixture StationFixture(const std::vector<ParamGroup>& points, const std::vector<StationTrainGroup>& trains,
                               const std::string& from = "0") {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    f.Sprite("spt_station_train", 20, 20, 0xFF2040E0).Sprite("spt_points_lever", 24, 24, 0xFFC08030);
    f.Sprite("spt_depot", 40, 40, 0xFF808040);
    // The state counts matter: a lever shows index 1 for set edge 0 and index 2 for set edge 1, so
    // it needs three states, while a station that has been reached shows index 1 and needs two.
    const std::string train = MiniGameFixture::State("spt_station_train", "Wait");
    const std::string lever = MiniGameFixture::State("spt_points_lever", "Wait");
    f.Object("train_a", train + train + train, 1100, "<decorate>1</decorate>");
    f.Object("train_b", train + train + train, 1100, "<decorate>1</decorate>");
    f.Object("points_lever", lever + lever + lever, 1100, "<decorate>1</decorate>");
    f.Object("depot", MiniGameFixture::State("spt_depot", "Wait") + MiniGameFixture::State("spt_depot", "Wait"));
    std::vector<MiniGameFixture::Placed> placed = {
        {"train_a", 700, 150}, {"train_a", 700, 200}, {"train_b", 700, 250}, {"points_lever", 460, 300},
        {"depot", 480, 250}};
    // The gate comes before Scene reads the list, so that whatever AddGate puts into it is in the
    // scene file too.
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup add{"AddParams"}, sounds{"Sounds"};
    // "value" is the speed: 30 gives 166.5 px a second, on which the travel times in the tests
    // below rest. `from` goes in as the x of a vector, hence the conversion to a number.
    add.Text("value", "30").Text("value4", "100").Vector("vec_val3", {std::stof(from), 0});
    sounds.Text("value", "station_switch").Text("value2", "station_reached").Text("value4", "station_depart");
    std::vector<ParamGroup> groups = {add, sounds};
    groups.insert(groups.end(), points.begin(), points.end());
    // The order of these groups becomes the order of game->trains, with the two "train_a" objects
    // side by side. Groups train_a, train_b give indices 0, 1 and 2; groups train_b, train_a give
    // train_b index 0 and the others 1 and 2.
    for (const StationTrainGroup& t : trains) {
        ParamGroup group{"Train"};
        // The start point goes to value2 and the destination to value3, the reverse of their order
        // in StationTrainGroup.
        group.Text("value", t.object).Text("value2", t.startPoint).Text("value3", t.destination);
        group.Vector("vec_val1", t.at);
        group.actions = t.waits;
        groups.push_back(group);
    }
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"train_a", "train_b", "points_lever", "depot"}, groups));
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

// `edges` lists point ids two by two, and `setEdge` is the index of the pair in force. {"5", "6",
// "1", "3"} with set edge 0 joins 5 and 6; set edge 1 joins 1 and 3, which opens the way for a
// train from 1 to 3.
ParamGroup StationPoint(int id, engVector at, std::vector<std::string> edges, const std::string& lever = "",
                        const std::string& station = "", const std::string& setEdge = "0") {
    ParamGroup point{"Point"};
    point.Text("value2", std::to_string(id)).Text("value3", setEdge).Vector("vec_val1", at);
    // The lever and station keys are left out when empty, so the same helper makes plain points,
    // switches and stations. A station point uses the board's one "depot" object.
    if (!lever.empty()) point.Text("value4", lever);
    if (!station.empty()) point.Text("value5", station).Text("value6", "depot");
    point.actions = std::move(edges);
    return point;
}

class StationTrainsTest : public ::testing::Test {
protected:
    // Runs before each test, because harness.make can build a game by its type number only after
    // the types have been registered.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(StationTrainsTest, TheLoneTrainWaitsAtTheSwitchSetAgainstItAndOnceItIsTurnedEntersItsStation) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kStationType, *FindContractFixture(kStationType)), nullptr);
    harness.frames(2);
    CTrainsMove_3* game = Stations(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->trains.size(), 1u);
    RailTrain& train = *game->trains[0];
    // With one train in the list the turn is there from the start, so what holds this train up
    // further down can be the switch alone.
    EXPECT_TRUE(train.hasTurn) << "a lone train has the turn";
    CWorldObject* lever = game->points[1]->switchObject;
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->GetStateIndex(), 1) << "set edge 0";
    // Set against it, the switch holds the train up for as long as it stays so.
    harness.frames(150);
    EXPECT_EQ(CountSound(harness, "station_depart"), 1);
    // Being held up is not a state of its own: the train stays kRunning, its departure sound is
    // not repeated, and currentPoint goes on naming the point ahead that it cannot pass.
    EXPECT_EQ(train.state, RailTrain::kRunning);
    EXPECT_LT(train.object->GetPosition()->x, 445.0f);
    EXPECT_EQ(train.currentPoint, 2);
    EXPECT_FALSE(game->solved);
    harness.click(kStationLever.x, kStationLever.y);
    EXPECT_EQ(game->points[1]->setEdge, 1);
    // The lever's state index is the set edge plus one: edge 0 showed 1 above, edge 1 shows 2.
    EXPECT_EQ(lever->GetStateIndex(), 2);
    EXPECT_EQ(CountSound(harness, "station_switch"), 1);
    // The loop compares the pointer before it reads game->solved, because a frame may close the
    // game and leave `game` dangling. Its cap of 120 frames is two seconds.
    int frames = 0;
    while (Stations(harness) == game && !game->solved && frames++ < 120) harness.frame();
    ASSERT_EQ(Stations(harness), game);
    EXPECT_TRUE(game->solved);
    // A train that enters its station is taken off the list, so the reference `train` must not be
    // used from here on.
    EXPECT_TRUE(game->trains.empty());
    EXPECT_EQ(CountSound(harness, "station_reached"), 1);
    EXPECT_EQ(game->points[2]->stationObject->GetStateIndex(), 1);
    ASSERT_NE(game->finalObject, nullptr);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    // This runs frames until the solved game has gone, so it has to stay the last step: `game` is
    // no longer valid after it.
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// A switch under the interface (here the right-hand menu, 900 to 1010 by 120 to 280) turns on a
// click like any other: the step asks only for an object under the pointer.
TEST_F(StationTrainsTest, ASwitchUnderTheInterfaceTurnsOnAClick) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kStationType, *FindContractFixture(kStationType)), nullptr);
    harness.frames(2);
    CTrainsMove_3* game = Stations(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* lever = game->points[1]->switchObject;
    ASSERT_NE(lever, nullptr);
    lever->SetPosition(950, 200);
    harness.frame();
    // Makes sure the new place really lies over the interface. Without this the click would only
    // repeat the ordinary case and the test would pass for the wrong reason.
    ASSERT_TRUE(game->IsPointOverInterface({950, 200}, false));
    ASSERT_EQ(harness.game(), game);
    // The lever has been moved, so kStationLever no longer hits it; the click uses the position
    // read back from the object.
    const engVector at = *lever->GetPosition();
    harness.click(at.x, at.y);
    EXPECT_EQ(game->points[1]->setEdge, 1);
    EXPECT_EQ(CountSound(harness, "station_switch"), 1);
}

TEST_F(StationTrainsTest, TrainsOfOneGroupDepartAtTheirOwnWaitingTimesAllCountedFromTheStart) {
    const std::vector<ParamGroup> points = {StationPoint(1, {400, 400}, {"0", "2"}),
                                            StationPoint(2, {600, 400}, {"1", "3"})};
    MiniGameHarness harness;
    // The destination "far" is no station of this board, so no train leaves the list and indices 0
    // to 2 stay valid through the loop below.
    ASSERT_NE(harness.make(kStationType, StationFixture(points, {{"train_a", "far", "1", {300, 400}, {"0.5"}},
                                                                 {"train_b", "far", "1", {300, 400}, {"1"}}})),
              nullptr);
    harness.frames(1);
    CTrainsMove_3* game = Stations(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->trains.size(), 3u);
    EXPECT_FLOAT_EQ(game->trains[0]->waitingTime, 0.5f);
    EXPECT_FLOAT_EQ(game->trains[1]->waitingTime, 3.0f) << "beyond the group's list";
    EXPECT_FLOAT_EQ(game->trains[2]->waitingTime, 1.0f);
    // Seconds at which each departs (the first frame at or past its time).
    std::vector<float> departed(3, -1.0f);
    // 200 frames are about 3.3 seconds, enough to outlast the longest wait of 3 seconds.
    for (int frame = 1; frame <= 200; ++frame) {
        harness.frame();
        for (size_t i = 0; i < 3; ++i)
            if (departed[i] < 0 && game->trains[i]->state == RailTrain::kRunning)
                departed[i] = static_cast<float>(frame) / 60.0f;
    }
    // The tolerance of 0.05 s is three frames, which covers the frame run before counting began.
    // Were the waits added up from train to train, the second would leave at 3.5 s and the third
    // at 4.5 s instead of 3 s and 1 s.
    EXPECT_NEAR(departed[0], 0.5f, 0.05f);
    EXPECT_NEAR(departed[1], 3.0f, 0.05f);
    EXPECT_NEAR(departed[2], 1.0f, 0.05f);
    EXPECT_EQ(CountSound(harness, "station_depart"), 3);
}

TEST_F(StationTrainsTest, OnlyTheTrainWithTheTurnEntersItsStationAndTheNextGetsTheTurnAfter) {
    // A loop 1 (340, 300) -> 2, the depot (460, 300) -> 3 (460, 420) -> 4 (340, 420) -> 1; the
    // trains come "from" 4. train_b leaves first and reaches the depot without the turn.
    const std::vector<ParamGroup> points = {
        StationPoint(1, {340, 300}, {"4", "2"}), StationPoint(2, {460, 300}, {"1", "3"}, "", "depot"),
        StationPoint(3, {460, 420}, {"2", "4"}), StationPoint(4, {340, 420}, {"3", "1"})};
    MiniGameHarness harness;
    // The trains stand on point 1 and head for point 2 with "from" 1, which fits the depot's pair
    // 1, 3. The first train_a is parked by its 100 seconds; the second leaves at 0.05 s and covers
    // the 120 px to the depot in about 0.72 s.
    ASSERT_NE(harness.make(kStationType, StationFixture(points,
                                                        {{"train_b", "depot", "2", {340, 300}, {"1.2"}},
                                                         {"train_a", "depot", "2", {340, 300}, {"100", "0.05"}}},
                                                        "1")),
              nullptr);
    harness.frames(1);
    CTrainsMove_3* game = Stations(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->trains.size(), 3u);
    // The fast one is the third of the list; the first (train_b) has the turn.
    RailTrain* first = game->trains[0].get();
    RailTrain* fast = game->trains[2].get();
    EXPECT_TRUE(first->hasTurn);
    EXPECT_FALSE(fast->hasTurn);
    bool passedThrough = false;
    // 90 frames are 1.5 s: the fast train passes the depot at about 0.8 s, and train_b, leaving at
    // 1.2 s, is still on its way.
    for (int i = 0; i < 90; ++i) {
        harness.frame();
        // The result is kept once seen, since previousPoint changes again when the train reaches
        // point 3.
        passedThrough = passedThrough || (fast->previousPoint == 2 && fast->state == RailTrain::kRunning);
    }
    EXPECT_TRUE(passedThrough) << "without the turn the train runs through its station";
    EXPECT_EQ(fast->state, RailTrain::kRunning);
    // train_b enters at about 1.9 s and leaves the list; the fast train gets the turn.
    int frames = 0;
    while (game->trains.size() == 3 && frames++ < 120) harness.frame();
    ASSERT_EQ(game->trains.size(), 2u);
    // The turn follows list order, not who is moving: index 0 is now the parked train_a, which
    // gets the turn although it is still waiting.
    EXPECT_TRUE(game->trains[0]->hasTurn);
    EXPECT_EQ(game->trains[1].get(), fast);
    EXPECT_FALSE(fast->hasTurn) << "the first remaining train of the list gets it";
    EXPECT_EQ(CountSound(harness, "station_reached"), 1);
    // One arrival does not solve the board while two trains remain in the list.
    EXPECT_FALSE(game->solved);
}

TEST_F(StationTrainsTest, ASwitchUnderATrainTurnsOnlyOnAFrameWithABlockedTrain) {
    // train_a stands on the switch (its waiting time is long); train_b runs toward the switch,
    // whose set edge (5, 6) is against it.
    const std::vector<ParamGroup> points = {StationPoint(1, {340, 300}, {"0", "2"}),
                                            StationPoint(2, {460, 300}, {"5", "6", "1", "3"}, "points_lever"),
                                            StationPoint(3, {580, 300}, {"2", "9"})};
    struct Case {
        const char* what;
        std::string runnerWait;
        bool turns;
    };
    // A wait of "100" keeps the runner standing for the whole test. With "0" it covers the 160 px
    // to the switch in just under a second and is held up well before the 120 frames are over.
    const Case cases[] = {{"no train blocked", "100", false}, {"a train blocked on that frame", "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kStationType,
                               StationFixture(points, {{"train_a", "x", "3", {460, 300}, {"100", "100"}},
                                                       {"train_b", "x", "1", {300, 300}, {c.runnerWait}}})),
                  nullptr);
        // Both train_a objects stand on the switch at (460, 300) meanwhile, so the two cases
        // differ in nothing but the runner.
        harness.frames(120);
        CTrainsMove_3* game = Stations(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->blockedThisFrame, c.turns);
        harness.click(kStationLever.x, kStationLever.y);
        // The same click on the same occupied switch is ignored in the first case and moves set
        // edge 0 to 1 in the second, with one switch sound for the turn and none for the ignored
        // click.
        EXPECT_EQ(game->points[1]->setEdge, c.turns ? 1 : 0);
        EXPECT_EQ(CountSound(harness, "station_switch"), c.turns ? 1 : 0);
    }
}

TEST_F(StationTrainsTest, ATrainCoversTheSixtyFrameDistanceAtEveryFrameRate) {
    // The one point is 400 px ahead, far beyond the 83 px of this run, so no arrival or turn
    // disturbs the measurement.
    const std::vector<ParamGroup> points = {StationPoint(1, {700, 400}, {"0", "2"})};
    for (const int rate : {60, 120, 30}) {
        SCOPED_TRACE(rate);
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kStationType, StationFixture(points, {{"train_b", "x", "1", {300, 400}, {"0"}}})),
                  nullptr);
        // Two frames let the wait of 0 run out, so the distance is measured from a train already
        // in motion.
        harness.frames(2);
        CTrainsMove_3* game = Stations(harness);
        ASSERT_NE(game, nullptr);
        const float x = game->trains[0]->object->GetPosition()->x;
        // Half a second at each rate: 30 frames of 1/60 s, 60 of 1/120 s or 15 of 1/30 s. A step
        // counted by frames instead of by time would give three different distances.
        harness.frames(rate / 2, 1.0f / static_cast<float>(rate));
        // Speed 30: 30 x 333 / 60 = 166.5 px a second.
        EXPECT_NEAR(game->trains[0]->object->GetPosition()->x - x, 83.25f, 3.0f);
    }
}

TEST_F(StationTrainsTest, TheSkipRunsTheTrainAlongItsLegsAndSolves) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kStationType, *FindContractFixture(kStationType)), nullptr);
    harness.frames(2);
    CTrainsMove_3* game = Stations(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_GE(harness.skip(), 0);
    // `game` must not be read here; asking the harness again is the way to see that it is gone.
    EXPECT_EQ(Stations(harness), nullptr) << "the solve closed the game";
}

TEST_F(StationTrainsTest, TheStateTextIsAnEmptyIntegerListAndReinitBuildsTheBoardOnce) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kStationType, *FindContractFixture(kStationType)), nullptr);
    harness.frames(2);
    // The switch is turned before saving to show that the text does not carry the turn: it stays
    // the empty list, and the restored board starts at set edge 0.
    harness.click(kStationLever.x, kStationLever.y);
    CTrainsMove_3* game = Stations(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    EXPECT_NE(SaveEmptyIntState().find("Serialize"), std::string::npos);
    // A tag that is cut off before its end is refused.
    EXPECT_FALSE(game->LoadState("<Serialize"));
    const MiniGameTexts saved = harness.save();
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    // Restoring makes the earlier pointer stale, so the game is fetched again before anything is
    // read.
    game = Stations(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->points[1]->setEdge, 0) << "a restored game starts from its layout";
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    // Called twice because a build that added to the lists instead of starting afresh would show
    // here as more than 3 points and 1 train.
    game->InitGameAgain();
    game->InitGameAgain();
    EXPECT_EQ(game->points.size(), 3u);
    EXPECT_EQ(game->trains.size(), 1u);
    // A reset sets the switch back as the data has it.
    harness.click(kStationLever.x, kStationLever.y);
    ASSERT_EQ(game->points[1]->setEdge, 1);
    game->Reset();
    harness.frames(2);
    // Unlike a restore, Reset works on the same game object, so the pointer stays good and only
    // the board goes back.
    ASSERT_EQ(Stations(harness), game);
    EXPECT_EQ(game->points[1]->setEdge, 0);
    EXPECT_EQ(game->points[1]->switchObject->GetStateIndex(), 1);
    EXPECT_EQ(game->trains.size(), 1u);
}

}  // namespace
