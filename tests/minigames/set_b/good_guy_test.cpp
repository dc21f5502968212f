// The good guy who cleans spreading points (515) on the harness: the offered points and the move,
// the cleaning on arrival before any spreading, the order of infections and the flight of the
// infected point, one-way links, the skip's route and its shortened moves, the route that ends
// early, a game without its good guy, the looping sound and the empty state text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/GoodGuy.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kGuyType = 515;
// Frames that MakeGuy runs before a test may act. The route test runs the same count again,
// because input is held back after a skip as well.
constexpr int kGuyPastGate = 45;

// One point of a test network: its name, place, starting state and links.
struct GuySpot {
    // The scene object and the Point group both get this name, and links and routes refer to it,
    // so it must be unique within a network.
    std::string name;
    engVector at;
    // Start state handed to the game: 1 begins clean, 2 begins bad.
    int start = 1;
    // Names that can be reached from this spot. A link counts in one direction only, so a two-way
    // path needs an entry on both spots.
    std::vector<std::string> links;
};

struct GuyNetwork {
    std::vector<GuySpot> spots;
    std::string startPoint;
    // The fixture places its object as "guy" whatever stands here, so another name gives a game
    // that can't find its good guy.
    std::string guyName = "guy";
    // Both times are text because they go into the behavior as text parameters. A move in the skip
    // lasts moveMs less skipShortening, for example 600 - 200 = 400 ms.
    std::string moveMs = "100";
    std::string skipShortening = "50";
    // Walked from the back: the last entry is the first point he goes to.
    std::vector<std::string> route;
};

// Turns a network into scene and behavior files. The scene puts the guy and every point at (700,
// 100), and their real places are given only in the parameters, so a position a test finds later
// was set by the game and not by the scene.
MiniGameFixture GuyFixture(const GuyNetwork& net) {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    f.Sprite("spt_guy", 20, 20, 0xFFF0F0F0).Sprite("spt_point_clean", 40, 40, 0xFF40A040);
    f.Sprite("spt_point_bad", 40, 40, 0xFF803080).Sprite("spt_point_offered", 40, 40, 0xFF80E080);
    // The order of the four states matters, since the tests compare state indices with the game's
    // constants. The bad state carries a jump to state 1, so a bad point that moves on becomes
    // clean; without the jump the state listed next is the offered one.
    const std::string point =
        MiniGameFixture::State("spt_point_clean", "Wait") + MiniGameFixture::State("spt_point_clean", "Wait") +
        MiniGameFixture::State("spt_point_bad", "Wait", "<jump_to_state>1</jump_to_state>") +
        MiniGameFixture::State("spt_point_offered", "Wait");
    const std::string decorate = "<decorate>1</decorate>";
    f.Object("guy", MiniGameFixture::State("spt_guy", "Wait") + MiniGameFixture::State("spt_guy", "Wait"), 1100,
             decorate);
    std::vector<MiniGameFixture::Placed> placed = {{"guy", 700, 100}};
    std::vector<std::string> puzzle = {"guy"};
    ParamGroup guy{"GoodGuy"}, add{"AddParams"}, sounds{"Sounds"}, skip{"Skip"};
    // The vector is his offset from the point he stands on: on a point at (300, 300) he is at
    // (300, 270).
    guy.Text("value", net.guyName).Text("value2", net.startPoint).Vector("vec_val1", {0, -30});
    add.Text("value", net.moveMs);
    sounds.Text("value", "guy_step").Text("value2", "guy_spread").Text("value3", "guy_loop");
    skip.Text("value7", net.skipShortening);
    skip.actions = net.route;
    std::vector<ParamGroup> groups = {guy, add, sounds, skip};
    // Groups are added in the order of the spots. That order decides which bad point infects
    // first, so reordering a network's spots can change a test's result.
    for (const GuySpot& spot : net.spots) {
        f.Object(spot.name, point, 1100, decorate);
        placed.push_back({spot.name, 700, 100});
        puzzle.push_back(spot.name);
        ParamGroup p{"Point"};
        p.Text("value", spot.name).Text("value2", std::to_string(spot.start)).Vector("vec_val1", spot.at);
        p.actions = spot.links;
        groups.push_back(p);
    }
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior(puzzle, groups));
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

// A row a - b - c - d with the guy on a; the contract fixture's row has only d bad.
GuyNetwork GuyRow(int startOfC = 1, int startOfD = 2) {
    // Only the states of guy_c and guy_d vary. He starts on guy_a, so one move to guy_b puts him
    // next to guy_c, and a second to guy_c puts him next to guy_d.
    GuyNetwork net;
    net.startPoint = "guy_a";
    net.spots = {{"guy_a", {300, 300}, 1, {"guy_b"}},
                 {"guy_b", {400, 300}, 1, {"guy_a", "guy_c"}},
                 {"guy_c", {500, 300}, startOfC, {"guy_b", "guy_d"}},
                 {"guy_d", {600, 300}, startOfD, {"guy_c"}}};
    // Read from the back, this is guy_b and then guy_c, the shortest way to reach the neighbour of
    // a bad guy_d.
    net.route = {"guy_c", "guy_b"};
    return net;
}

// Null when the harness holds no game or one of another type. Fetch the pointer again after a
// skip, a restore or frames that may close the game, as the old one may no longer be valid.
CGoodGuy* Guy(MiniGameHarness& harness) { return dynamic_cast<CGoodGuy*>(harness.game()); }

// Null if the game could not be made, so callers assert on the result before using it.
CGoodGuy* MakeGuy(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kGuyType, fixture)) return nullptr;
    harness.frames(kGuyPastGate);
    return Guy(harness);
}

// The name must belong to an object of the game, because the lookup result is used without a
// check.
int GuyState(CGoodGuy& game, const char* name) { return game.FindObjectByName(name)->GetStateIndex(); }

void GuyClickOn(MiniGameHarness& harness, CGoodGuy& game, const char* name) {
    // The offset of 10 stays inside the 40 by 40 point sprite whether the position is its corner
    // or its centre, and it keeps clear of the guy, who stands 30 higher.
    const engVector at = *game.FindObjectByName(name)->GetPosition();
    harness.click(at.x + 10, at.y + 10);
}

// Frames until the game waits for a choice again or is solved, at most 120.
void GuySettle(MiniGameHarness& harness) {
    // The phase is tested before a frame is run, so a call while the game is still choosing
    // returns at once. It works right after a click because the click itself already changes the
    // phase to moving.
    for (int i = 0; i < 120; ++i) {
        CGoodGuy* game = Guy(harness);
        if (!game || game->phase == CGoodGuy::kChoosing || game->phase == CGoodGuy::kSolved) return;
        harness.frame();
    }
}

class GoodGuyTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(GoodGuyTest, OnlyOfferedPointsCanBeChosenAndTheMoveThatCleansTheLastBadPointSolves) {
    MiniGameHarness harness;
    CGoodGuy* game = MakeGuy(harness, *FindContractFixture(kGuyType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->points.size(), 4u);
    EXPECT_EQ(*game->goodGuy->GetPosition(), (engVector{300, 270})) << "on his point, by his offset";
    EXPECT_EQ(GuyState(*game, "guy_a"), CGoodGuy::kClean);
    EXPECT_EQ(GuyState(*game, "guy_b"), CGoodGuy::kOffered);
    // A clean point out of reach, the bad point and his own point do nothing.
    for (const char* name : {"guy_c", "guy_d", "guy_a"}) {
        // guy_c is two links away, guy_d is bad and guy_a is where he stands, so each name covers
        // a different reason for refusal.
        GuyClickOn(harness, *game, name);
        EXPECT_EQ(game->phase, CGoodGuy::kChoosing) << name;
    }
    EXPECT_EQ(CountSound(harness, "guy_step"), 0);

    GuyClickOn(harness, *game, "guy_b");
    EXPECT_EQ(game->phase, CGoodGuy::kMoving);
    EXPECT_EQ(CountSound(harness, "guy_step"), 1);
    GuySettle(harness);
    EXPECT_EQ(*game->goodGuy->GetPosition(), (engVector{400, 270}));
    // The sound belongs to the spreading pass and not to an infection: guy_d's only neighbour
    // guy_c is offered, so nothing was infected, yet it played once.
    EXPECT_EQ(CountSound(harness, "guy_spread"), 1);
    EXPECT_EQ(GuyState(*game, "guy_a"), CGoodGuy::kOffered);
    EXPECT_EQ(GuyState(*game, "guy_c"), CGoodGuy::kOffered) << "an offered point is not infected";
    EXPECT_EQ(GuyState(*game, "guy_d"), CGoodGuy::kBad);
    EXPECT_FALSE(game->solved);

    GuyClickOn(harness, *game, "guy_c");
    GuySettle(harness);
    EXPECT_EQ(game->phase, CGoodGuy::kSolved);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(GuyState(*game, "guy_d"), CGoodGuy::kClean);
    EXPECT_EQ(CountSound(harness, "guy_spread"), 1) << "no spreading after the last bad point went";
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(GoodGuyTest, ABadPointNextToTheArrivalIsCleanedBeforeSpreading) {
    {
        SCOPED_TRACE("guy_d infects the cleaned guy_c again, which flies in from guy_d");
        MiniGameHarness harness;
        // Both guy_c and guy_d are bad. Arriving on guy_b cleans guy_c, but guy_d is still bad and
        // so spreads straight back to it.
        CGoodGuy* game = MakeGuy(harness, GuyFixture(GuyRow(2, 2)));
        ASSERT_NE(game, nullptr);
        GuyClickOn(harness, *game, "guy_b");
        // Stops at the first frame seen in the settling phase, while the infected point is still
        // close to where its flight began.
        for (int i = 0; i < 30 && game->phase != CGoodGuy::kSettling; ++i) harness.frame();
        ASSERT_EQ(game->phase, CGoodGuy::kSettling);
        EXPECT_EQ(GuyState(*game, "guy_c"), CGoodGuy::kBad);
        // The home of guy_c is x = 500 and guy_d is at 600, so a value above 560 shows that the
        // flight starts at the infecting point.
        EXPECT_GT(game->FindObjectByName("guy_c")->GetPosition()->x, 560.0f);
        GuySettle(harness);
        EXPECT_EQ(game->phase, CGoodGuy::kChoosing);
        EXPECT_NEAR(game->FindObjectByName("guy_c")->GetPosition()->x, 500.0f, 0.01f);
        EXPECT_EQ(*game->FindObjectByName("guy_c")->GetBasePosition(), (engVector{500, 300}));
        EXPECT_FALSE(game->solved);
    }
    {
        SCOPED_TRACE("guy_c was the last bad point: solved without spreading");
        MiniGameHarness harness;
        // Here guy_d is clean, so cleaning guy_c leaves no bad point and the spreading pass must
        // not run.
        CGoodGuy* game = MakeGuy(harness, GuyFixture(GuyRow(2, 1)));
        ASSERT_NE(game, nullptr);
        GuyClickOn(harness, *game, "guy_b");
        GuySettle(harness);
        EXPECT_EQ(game->phase, CGoodGuy::kSolved);
        // A bad point moves to its next state, which the data makes its clean form.
        EXPECT_EQ(GuyState(*game, "guy_c"), CGoodGuy::kClean);
        EXPECT_EQ(CountSound(harness, "guy_spread"), 0);
    }
}

TEST_F(GoodGuyTest, BadPointsInfectInPointOrderOneNeighbourEachAndOneWayLinksOfferOnlyFromTheirSide) {
    // The guy on "home", which leads one way to "step". Bad b1 and b2 share the clean "shared";
    // b2 may also reach "spare_1" and "spare_2".
    GuyNetwork net;
    // He never comes next to b1 or b2, so no cleaning interferes and the states show the spreading
    // alone.
    net.startPoint = "home";
    net.spots = {{"home", {100, 100}, 1, {"step"}},
                 {"step", {200, 100}, 1, {}},
                 {"b1", {300, 400}, 2, {"shared"}},
                 {"shared", {400, 400}, 1, {}},
                 {"b2", {500, 400}, 2, {"shared", "spare_1", "spare_2"}},
                 {"spare_1", {600, 400}, 1, {}},
                 {"spare_2", {700, 400}, 1, {}}};
    MiniGameHarness harness;
    CGoodGuy* game = MakeGuy(harness, GuyFixture(net));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GuyState(*game, "step"), CGoodGuy::kOffered);
    GuyClickOn(harness, *game, "step");
    for (int i = 0; i < 30 && game->phase != CGoodGuy::kSettling; ++i) harness.frame();
    ASSERT_EQ(game->phase, CGoodGuy::kSettling);
    // b1 is listed before b2 and takes "shared". That point is then bad when b2 looks for a clean
    // neighbour, so b2 goes on to "spare_1" and stops there.
    EXPECT_EQ(GuyState(*game, "shared"), CGoodGuy::kBad) << "b1 comes first";
    EXPECT_EQ(GuyState(*game, "spare_1"), CGoodGuy::kBad) << "b2 takes its next clean neighbour";
    EXPECT_EQ(GuyState(*game, "spare_2"), CGoodGuy::kClean) << "one infection per bad point";
    // "shared" lies at x = 400 between b1 at 300 and b2 at 500. Being left of 400 therefore shows
    // which of the two infected it.
    EXPECT_LT(game->FindObjectByName("shared")->GetPosition()->x, 400.0f) << "flies in from b1";
    GuySettle(harness);
    // Spread points only spread once they are home: the next move's pass counts them.
    EXPECT_EQ(GuyState(*game, "home"), CGoodGuy::kClean) << "the link back was never given";
    EXPECT_EQ(game->phase, CGoodGuy::kChoosing);
}

TEST_F(GoodGuyTest, TheSkipWalksTheRouteFromItsLastEntryWithShortenedMoves) {
    GuyNetwork net = GuyRow();
    net.moveMs = "600";
    net.skipShortening = "200";
    MiniGameHarness harness;
    CGoodGuy* game = MakeGuy(harness, GuyFixture(net));
    ASSERT_NE(game, nullptr);
    // Calls the game's own skip and not the harness's, so that the phases of each move can be
    // watched frame by frame.
    game->Skip();
    EXPECT_TRUE(game->SkipRunning());
    // Index of the next route entry: with two entries the walk begins at 1 and counts down.
    EXPECT_EQ(game->skipPosition, 1);
    for (int i = 0; i < 60 && game->phase != CGoodGuy::kMoving; ++i) harness.frame();
    ASSERT_EQ(game->phase, CGoodGuy::kMoving);
    // The clock starts only once the move has begun, so any wait before it does not count.
    const uint32_t started = harness.milliseconds();
    while (game->phase == CGoodGuy::kMoving && harness.milliseconds() - started < 1000) harness.frame();
    const uint32_t took = harness.milliseconds() - started;
    // The range around 400 ms leaves room for frame steps but shuts out an unshortened move of 600
    // ms.
    EXPECT_GE(took, 390u);
    EXPECT_LE(took, 460u) << "600 ms less 200 (and the frame that sees the end)";
    EXPECT_EQ(*game->goodGuy->GetPosition(), (engVector{400, 270})) << "guy_b, the last entry, first";
    for (int i = 0; i < 200 && game->phase != CGoodGuy::kSolved; ++i) harness.frame();
    EXPECT_EQ(game->phase, CGoodGuy::kSolved);
    // guy_c is at (500, 300), less the offset of 30. Arriving there cleans the neighbouring guy_d,
    // which solves the game.
    EXPECT_EQ(*game->goodGuy->GetPosition(), (engVector{500, 270}));

}

TEST_F(GoodGuyTest, TheFlowsSkipEndsTheGame) {
    MiniGameHarness harness;
    ASSERT_NE(MakeGuy(harness, *FindContractFixture(kGuyType)), nullptr);
    EXPECT_GE(harness.skip(), 0);
    // The game may have closed itself during the skip, so a null pointer is accepted and only a
    // remaining game is checked.
    CGoodGuy* game = Guy(harness);
    if (game) EXPECT_TRUE(game->solved);
}

TEST_F(GoodGuyTest, ASkipRouteThatStopsShortLeavesTheRestToThePlayer) {
    struct Case {
        const char* what;
        std::vector<std::string> route;
    };
    // No route gets as far as guy_c, so guy_d stays bad in each case. In the second, "nowhere" is
    // the last entry and so comes up first; it must be passed over without ending the walk.
    const Case cases[] = {
        {"the route stops short with a bad point left", {"guy_b"}},
        {"entries naming no point are passed over", {"guy_b", "nowhere"}},
        {"an empty route", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuyNetwork net = GuyRow();
        net.route = c.route;
        MiniGameHarness harness;
        CGoodGuy* game = MakeGuy(harness, GuyFixture(net));
        ASSERT_NE(game, nullptr);
        game->Skip();
        // Both conditions are needed, because the game can be choosing between two steps of the
        // route while the skip is still running.
        for (int i = 0; i < 200 && (game->SkipRunning() || game->phase != CGoodGuy::kChoosing); ++i) harness.frame();
        EXPECT_FALSE(game->SkipRunning());
        EXPECT_EQ(game->phase, CGoodGuy::kChoosing);
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(GuyState(*game, "guy_d"), CGoodGuy::kBad);
        // The player goes on from where the route stopped (once the skip's set-up has let input in).
        harness.frames(kGuyPastGate);
        // After an empty route he is still on guy_a and can only go to guy_b; after the others he
        // stands on guy_b and goes on to guy_c.
        const char* next = c.route.empty() ? "guy_b" : "guy_c";
        GuyClickOn(harness, *game, next);
        GuySettle(harness);
        const engVector stand = *game->FindObjectByName(next)->GetPosition() + engVector{0, -30};
        EXPECT_EQ(*game->goodGuy->GetPosition(), stand);
    }
}

TEST_F(GoodGuyTest, WithoutTheGoodGuyOrHisStartPointNothingMoves) {
    for (const char* startPoint : {"guy_a", "no_point"}) {
        SCOPED_TRACE(startPoint);
        GuyNetwork net = GuyRow();
        net.startPoint = startPoint;
        // One thing is missing per round: first the good guy's object with a valid start point,
        // then the start point with a valid good guy.
        if (std::string(startPoint) == "guy_a") net.guyName = "nobody";
        MiniGameHarness harness;
        CGoodGuy* game = MakeGuy(harness, GuyFixture(net));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(GuyState(*game, "guy_b"), CGoodGuy::kClean) << "nothing is offered";
        GuyClickOn(harness, *game, "guy_b");
        harness.frames(20);
        EXPECT_EQ(game->phase, CGoodGuy::kChoosing);
        EXPECT_EQ(CountSound(harness, "guy_step"), 0);
        // The skip walks nothing either, and the data author learns what is missing.
        game->Skip();
        harness.frames(60);
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(CountSound(harness, "guy_step"), 0);
        const std::string missing = std::string(startPoint) == "guy_a" ? "the good guy \"nobody\"" : "\"no_point\"";
        // Kept in a local so that both iterators below come from the same vector.
        const std::vector<std::string> log = harness.log();
        // A single line has to hold both the missing name and the parameter group, so that the
        // message tells where to look in the data.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(missing) != std::string::npos && line.find("\"GoodGuy\"") != std::string::npos;
        }));
    }
}

TEST_F(GoodGuyTest, TheLoopingSoundStartsOnceAndStopsWithTheGameAndNoStateIsSaved) {
    MiniGameHarness harness;
    CGoodGuy* game = MakeGuy(harness, *FindContractFixture(kGuyType));
    ASSERT_NE(game, nullptr);
    ISoundService* sounds = GetMediaServices().sound;
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->IsPlayingName("guy_loop"));
    // Setting up again while the loop is playing must not add a second start, so the count stays
    // at 1.
    game->InitGameAgain();
    EXPECT_EQ(CountSound(harness, "guy_loop"), 1) << "already playing: not started again";

    GuyClickOn(harness, *game, "guy_b");
    GuySettle(harness);
    const MiniGameTexts saved = harness.save();
    // Saved after a move on purpose: even with progress made, the game writes only the empty text.
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    // The restore may have replaced the game, so the earlier pointer must not be used any more.
    game = Guy(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(harness.save().texts[2], saved.texts[2]);
    // Before the save he stood on guy_b. Offered again, with him back at (300, 270), it shows that
    // the move was not kept.
    EXPECT_EQ(GuyState(*game, "guy_b"), CGoodGuy::kOffered) << "the restored game starts from its data";
    EXPECT_EQ(*game->goodGuy->GetPosition(), (engVector{300, 270}));

    // Releasing destroys the game, and the loop must end with it. The sound service is not owned
    // by the game, so it can still be asked afterwards.
    harness.release();
    EXPECT_EQ(harness.game(), nullptr);
    EXPECT_FALSE(sounds->IsPlayingName("guy_loop"));
}

}  // namespace
