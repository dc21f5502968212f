// The sliding-pan scale (531) on the harness: the place entries, the pans' slide and the win with
// equal totals, lifting off a pan, a press beside a pan or without overlap sending the weight home,
// a normaliser of 0, the state text of the places and the skip that ends the game.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/EasierWeight.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

using set_fixtures::ParamGroup;
// The three constants share the contract fixture's layout. At 60 frames a second 45 frames are 750
// ms, just past the 700 ms in which the game takes no win. The take point is 15 units inside w_c,
// which stands at (400, 450). The put point counts on the left pan being raised: it then stands at
// y 286.67, so y 298 falls about 11 units below its position, while at rest (y 300) the same point
// would be above it.
constexpr int kSlideType = 531;
constexpr int kSlidePastGate = 45;
const engVector kSlideTakeC{415, 465}, kSlideOverLeft{300, 298};

// The contract fixture with other base weights, places and weights.
MiniGameFixture SlideFixture(std::vector<std::string> bases, std::vector<std::string> places,
                             std::vector<std::string> weights = {"1", "1", "2"}) {
    // A copy, so the shared contract fixture stays as it is for the other tests. The behaviour
    // file is then replaced as a whole, which is why the sounds, points and swing of 40 are
    // written out here too and not just the three lists that vary.
    MiniGameFixture f = *FindContractFixture(kSlideType);
    ParamGroup weighter{"Weighter"}, bobs{"Bobs"}, sounds{"Sounds"};
    weighter.Text("value", "pan_l").Text("value2", "pan_r").Text("value3", "40");
    weighter.actions = std::move(bases);
    bobs.actions = {"w_a", "w_b", "w_c"};
    bobs.actions2 = std::move(places);
    bobs.actions3 = std::move(weights);
    bobs.points = {{10, -30}, {40, -30}, {60, -30}};
    bobs.points2 = {{10, -30}, {40, -30}, {60, -30}};
    sounds.Text("value", "slide_take").Text("value2", "slide_put").Text("value3", "slide_home");
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"pan_l", "pan_r", "w_a", "w_b", "w_c"}, {weighter, bobs, sounds}));
    return f;
}

// Null when the harness has no game or one of another type, so callers assert on it before use.
CEasierWeight* Slide(MiniGameHarness& harness) { return dynamic_cast<CEasierWeight*>(harness.game()); }

// Passing fewer frames than the default leaves the game inside its opening gate, as the test of
// equal bases needs.
CEasierWeight* MakeSlide(MiniGameHarness& harness, const MiniGameFixture& fixture, int frames = kSlidePastGate) {
    if (!harness.make(kSlideType, fixture)) return nullptr;
    harness.frames(frames);
    return Slide(harness);
}

class EasierWeightTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

// A plain TEST without the fixture's registrations: ReadPlace is called on the class and needs no
// running game.
TEST(SlidePlace, EntriesGiveAPlaceAndFourStates) {
    struct Case {
        const char* entry;
        engVector place;
        std::array<int, 4> states;
    };
    // The place's x tells whether the weight is on a pan, its y which one (0 left, 1 right); any
    // other letter gives (0, 0). States that are missing or not numbers read as 0, and a fifth one
    // is ignored.
    const std::vector<Case> cases = {
        {"l|0:1:2:3", {1, 0}, {0, 1, 2, 3}}, {"r|4:5:6:7", {1, 1}, {4, 5, 6, 7}}, {"x|1:2", {0, 0}, {1, 2, 0, 0}},
        {"l", {1, 0}, {0, 0, 0, 0}},         {"", {0, 0}, {0, 0, 0, 0}},          {"r|a:b:c:d:9", {1, 1}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Filled with values no case expects, so an output that ReadPlace left untouched would
        // fail the comparison.
        engVector place{5, 5};
        std::array<int, 4> states{9, 9, 9, 9};
        CEasierWeight::ReadPlace(c.entry, place, states);
        EXPECT_EQ(place, c.place) << c.entry;
        EXPECT_EQ(states, c.states) << c.entry;
    }
}

// The normaliser 6 is everything added up: 1 on the left, 3 on the right and 2 for w_c, which is
// on neither pan. The shift is (3 - 1) / 6 of the swing of 40, or 13.33 units, and w_a follows its
// pan at its own offset, to y 256.67.
TEST_F(EasierWeightTest, ThePansSlideByTheDifferenceAndCarryTheirWeights) {
    MiniGameHarness harness;
    CEasierWeight* game = MakeSlide(harness, *FindContractFixture(kSlideType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->bobs.size(), 3u);
    EXPECT_EQ(game->bobs[2].home, (engVector{400, 450})) << "no entry in the main game's scene: where it stands";
    EXPECT_EQ(game->weighter.leftRest, (engVector{250, 300}));
    // 1 against 3 of a normaliser 6: the left pan rises 40 / 3 px, the right one sinks as much.
    EXPECT_NEAR(game->FindObject("pan_l")->GetPosition()->y, 300 - 40.0f / 3, 0.01f);
    EXPECT_NEAR(game->FindObject("pan_r")->GetPosition()->y, 300 + 40.0f / 3, 0.01f);
    EXPECT_EQ(*game->FindObject("w_a")->GetPosition(), (*game->FindObject("pan_l")->GetPosition() + engVector{10, -30}));
    EXPECT_EQ(game->FindObject("w_b")->GetStateIndex(), 3) << "on the right pan";
    // A scene file read for the places: each object's position by name; none from a missing file.
    std::map<std::string, engVector> places = CEasierWeight::ReadScenePlaces(set_fixtures::kScenePath);
    EXPECT_EQ(places["w_c"], (engVector{400, 450}));
    EXPECT_EQ(places["pan_r"], (engVector{450, 300}));
    EXPECT_TRUE(CEasierWeight::ReadScenePlaces("data/Maps/harness/none.xml").empty());
}

TEST_F(EasierWeightTest, EqualTotalsAtRestWinAndAWrongPanDoesNot) {
    {
        // The inner scope ends this harness before the second one is made.
        MiniGameHarness harness;
        CEasierWeight* game = MakeSlide(harness, *FindContractFixture(kSlideType));
        ASSERT_NE(game, nullptr);
        harness.click(kSlideTakeC.x, kSlideTakeC.y);
        EXPECT_EQ(CountSound(harness, "slide_take"), 1);
        // Read after the take, because the pan is not at its rest height: it stands at about
        // 313.33.
        const engVector rightPan = *game->FindObject("pan_r")->GetPosition();
        harness.click(rightPan.x + 50, rightPan.y + 2);
        // Far longer than the slide lasts, so a win would have shown by now.
        harness.frames(60);
        EXPECT_FALSE(game->solved) << "5 against 1";
    }
    MiniGameHarness harness;
    CEasierWeight* game = MakeSlide(harness, *FindContractFixture(kSlideType));
    ASSERT_NE(game, nullptr);
    // w_c weighs 2, so the left pan goes from 1 to 3 and equals the right one.
    harness.click(kSlideTakeC.x, kSlideTakeC.y);
    harness.click(kSlideOverLeft.x, kSlideOverLeft.y);
    EXPECT_EQ(CountSound(harness, "slide_put"), 1);
    EXPECT_EQ(game->bobs[2].place, (engVector{1, 0}));
    harness.frames(30);
    EXPECT_TRUE(game->solved);
    EXPECT_NEAR(game->FindObject("pan_l")->GetPosition()->y, 300, 0.01f) << "both pans back at rest";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(EasierWeightTest, EqualBasesWithNothingOnThePansWinAfterTheGate) {
    MiniGameHarness harness;
    // With no weight on a pan the bases alone count, 1 against 1. The phase turns to solved at
    // once, but the solved flag waits for the gate: 30 frames are 500 ms, 45 are 750 ms.
    CEasierWeight* game = MakeSlide(harness, SlideFixture({"1", "1"}, {"x", "x", "x"}), 30);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CEasierWeight::kSolved) << "settled by the set-up";
    EXPECT_FALSE(game->solved) << "inside the 700 ms";
    harness.frames(15);
    EXPECT_TRUE(game->solved);
}

TEST_F(EasierWeightTest, ALiftedWeightLeavesItsPanAtOnce) {
    MiniGameHarness harness;
    CEasierWeight* game = MakeSlide(harness, *FindContractFixture(kSlideType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->weighter.leftTotal, 1);
    // Taken from the object, since w_a rides on a pan that has moved from its rest height.
    const engVector at = *game->FindObject("w_a")->GetPosition();
    GameCursorGuiHost cursorHost(harness.input());
    harness.click(at.x + 15, at.y + 15);
    EXPECT_EQ(game->carried, &game->bobs[0]);
    // The total is looked at one frame after the weight is taken up.
    harness.frame();
    EXPECT_EQ(game->weighter.leftTotal, 0);
    EXPECT_EQ(game->FindObject("w_a")->GetStateIndex(), 1) << "carried";
    // The carried weight stands in for the pointer: the game's cursor kind is none, so the frame's
    // drawing does not bring the pointer back.
    harness.move(600, 200);
    harness.frame();
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
}

// A press anywhere but a pan, and one over a pan the weight does not overlap, send it home in 300 ms.
TEST_F(EasierWeightTest, APressBesideOrWithoutOverlapSendsTheWeightHome) {
    for (bool overPan : {false, true}) {
        SCOPED_TRACE(overPan ? "over a pan without overlap" : "beside the pans");
        MiniGameHarness harness;
        CEasierWeight* game = MakeSlide(harness, *FindContractFixture(kSlideType));
        ASSERT_NE(game, nullptr);
        harness.click(kSlideTakeC.x, kSlideTakeC.y);
        // Shifts the carried weight 200 units off the pointer, so the press still hits the pan
        // while the weight itself is clear of it.
        if (overPan) game->carryOffset = {0, 200};
        const engVector press = overPan ? kSlideOverLeft : engVector{700, 150};
        harness.click(press.x, press.y);
        EXPECT_EQ(game->phase, CEasierWeight::kFlying);
        EXPECT_EQ(CountSound(harness, "slide_home"), 1);
        // The flight of 300 ms is 18 frames, so 20 see it landed, exactly on its home and back to
        // idle.
        harness.frames(20);
        EXPECT_EQ(*game->FindObject("w_c")->GetPosition(), (engVector{400, 450}));
        EXPECT_EQ(game->phase, CEasierWeight::kIdle);
        EXPECT_EQ(game->bobs[2].place, (engVector{0, 0}));
    }
}

TEST_F(EasierWeightTest, ANormaliserOfZeroLeavesThePansAtRest) {
    MiniGameHarness harness;
    // No bases and three weights of 0, with one weight on each pan. The positions are compared
    // exactly, so a 0 / 0 turning into NaN would fail here.
    CEasierWeight* game = MakeSlide(harness, SlideFixture({}, {"l", "r", "x"}, {"0", "0", "0"}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->weighter.normaliser, 0.0f);
    EXPECT_EQ(*game->FindObject("pan_l")->GetPosition(), (engVector{250, 300}));
    EXPECT_EQ(*game->FindObject("pan_r")->GetPosition(), (engVector{450, 300}));
}

TEST_F(EasierWeightTest, SaveRestoreSaveGivesThePlaces) {
    MiniGameHarness harness;
    ASSERT_NE(MakeSlide(harness, *FindContractFixture(kSlideType)), nullptr);
    const MiniGameTexts saved = harness.save();
    // The state holds one vector per weight in the order w_a, w_b, w_c, coded as ReadPlace does:
    // left, right, on neither. Decoding it checks the content; the comparison after the restore
    // checks that the text comes back unchanged.
    TSerializeEngVectorArray state;
    ASSERT_TRUE(LoadObjectFromXmlString(state, saved.texts[2].c_str(), "Serialize"));
    EXPECT_EQ(state.eng_vec_array, (std::vector<engVector>{{1, 0}, {1, 1}, {0, 0}}));
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(harness.save().texts[2], saved.texts[2]);
}

TEST_F(EasierWeightTest, TheSkipStopsTheGameAndEndsIt) {
    MiniGameHarness harness;
    ASSERT_NE(MakeSlide(harness, *FindContractFixture(kSlideType)), nullptr);
    // Skipped from the unsolved starting position, with w_c still off the pans.
    EXPECT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

}  // namespace
