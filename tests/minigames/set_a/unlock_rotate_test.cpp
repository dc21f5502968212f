// The arrows that exchange angles and then press into place (520) on the harness: the places read
// with the pivot, the angle match, the exchange with its tolerance and the rule near 0, the states
// shown, the press that solves or slides back, the skip, tiles sharing one object, the missing
// play button and the empty state text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/FlowGlobals.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/UnlockRotate.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

constexpr int kUnlockType = 520;
// Frames run before the first click so that the set-up gate is past; the restored game below needs
// them as well before its tiles are read.
constexpr int kUnlockPastGate = 45;
// Radians in one degree. The objects and the tile records hold radians, while the tests state
// their angles in degrees.
constexpr float kUnlockDegree = 3.1415927f / 180.0f;
// Added to a tile's given places, both home and pressed. The play button's place goes without it.
const engVector kUnlockPivot{30, 10};
// A point on the play button, whose own position is the game's origin plus (460, 480).
const engVector kUnlockPlay{500, 500};

CUnlockRotate_4* UnlockGame(MiniGameHarness& harness) { return dynamic_cast<CUnlockRotate_4*>(harness.game()); }

// Null when the game cannot be made or is of another class, so a test asserts on it before reading
// the tiles.
CUnlockRotate_4* MakeUnlock(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kUnlockType, fixture)) return nullptr;
    harness.frames(kUnlockPastGate);
    return UnlockGame(harness);
}

// A reference to the shared fixture. Tests that need other data go through UnlockFixtureWith,
// which edits a copy.
const MiniGameFixture& UnlockFixture() { return *FindContractFixture(kUnlockType); }

// The fixture whose behaviour file has its text `from` replaced by `to`.
MiniGameFixture UnlockFixtureWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = UnlockFixture();
    std::string& text = f.files[set_fixtures::kBehaviorPath];
    const size_t at = text.find(from);
    // Just the first occurrence is replaced. If the text is absent the fixture comes back
    // unchanged without a word, so a test should check an effect of its change.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return f;
}

// The angle as the object holds it, not wrapped: a value outside [0, 360) shows as such.
float UnlockDegreesOf(const UnlockRotateTile& tile) { return tile.object->GetRotation() / kUnlockDegree; }

engVector UnlockAt(const UnlockRotateTile& tile) { return *tile.object->GetPosition(); }

// Clicks where the tile stands now, not at its home, so it also fits a tile that has been moved.
void UnlockClick(MiniGameHarness& harness, const UnlockRotateTile& tile) {
    const engVector at = UnlockAt(tile);
    harness.click(at.x, at.y);
}

// Clicks a, then b, and lets the 60 ms exchange end.
void UnlockExchange(MiniGameHarness& harness, CUnlockRotate_4* game, int a, int b) {
    // The two angles must lie less than 15 degrees apart; otherwise the second click drops the
    // selection and nothing is exchanged.
    UnlockClick(harness, game->tiles[static_cast<size_t>(a)]);
    UnlockClick(harness, game->tiles[static_cast<size_t>(b)]);
    harness.frames(6);
}

class UnlockRotateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(UnlockRotateTest, ReadsEveryTileWithItsPlacesTheGamesPositionAndThePivot) {
    MiniGameHarness harness;
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->tiles.size(), 3u);
    const engVector g = game->origin;
    const UnlockRotateTile& a = game->tiles[0];
    EXPECT_EQ(a.object, game->FindObject("ul_a"));
    // Given (300, 300) and the pivot (30, 10), home is the origin plus (330, 310). The pressed
    // place lies 100 px higher, at the origin plus (330, 210).
    EXPECT_EQ(a.home, (g + engVector{300, 300} + kUnlockPivot));
    EXPECT_EQ(a.pressed, (g + engVector{300, 200} + kUnlockPivot));
    EXPECT_EQ(UnlockAt(a), a.home);
    EXPECT_EQ(*a.object->GetBasePosition(), a.home);
    EXPECT_NEAR(UnlockDegreesOf(a), 30.0f, 1e-3f);
    // a stands at 30 and is right at 40, b stands at 40 and is right at 30. One exchange of the
    // two therefore puts every tile right, which later tests build on.
    EXPECT_NEAR(a.rightAngle, 40 * kUnlockDegree, 1e-5f);
    // Each tile shows from the start whether it stands at its right angle: "ul_c" starts at its 200.
    EXPECT_EQ(game->tiles[0].object->GetStateIndex(), CUnlockRotate_4::kWrongState);
    EXPECT_EQ(game->tiles[1].object->GetStateIndex(), CUnlockRotate_4::kWrongState);
    EXPECT_EQ(game->tiles[2].object->GetStateIndex(), CUnlockRotate_4::kRightState) << "right before any move";
    ASSERT_EQ(game->playButton, game->FindObject("ul_play"));
    EXPECT_EQ(*game->playButton->GetPosition(), (g + engVector{460, 480})) << "the button has no pivot added";
}

TEST_F(UnlockRotateTest, TheAngleMatchWrapsAndComparesStrictlyWithin008) {
    struct Case {
        const char* what;
        float a, b;
        bool matches;
    };
    // The difference is taken round the circle: 6.25 and 0.02 are 6.23 apart as numbers but about
    // 0.053 across 2 pi, which is under 0.08.
    const Case cases[] = {
        {"0.079 apart", 1.0f, 1.079f, true},
        {"0.081 apart", 1.0f, 1.081f, false},
        {"a full turn more", 1.0f, 1.0f + 6.2831855f, true},
        {"just below 2 pi and just above 0", 6.25f, 0.02f, true},
        {"negative against its turn", -0.5f, 6.2831855f - 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CUnlockRotate_4::AnglesMatch(c.a, c.b), c.matches);
    }
}

TEST_F(UnlockRotateTest, TwoTilesWithinTheToleranceExchangeAnglesAndPressedPlacesButNeverHomes) {
    MiniGameHarness harness;
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
    ASSERT_NE(game, nullptr);
    UnlockRotateTile& a = game->tiles[0];
    UnlockRotateTile& b = game->tiles[1];
    // Copies, because a and b are references to the game's own records and change with the
    // exchange.
    const UnlockRotateTile before[] = {a, b};
    UnlockClick(harness, a);
    EXPECT_EQ(game->selected, 0);
    EXPECT_EQ(a.object->GetStateIndex(), CUnlockRotate_4::kSelectedState);
    EXPECT_EQ(CountSound(harness, "ul_select"), 1);
    UnlockClick(harness, b);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kExchanging);
    EXPECT_EQ(b.object->GetStateIndex(), CUnlockRotate_4::kSelectedState) << "both selected while they turn";
    EXPECT_EQ(CountSound(harness, "ul_swap"), 1);
    harness.frames(6);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kWaiting);
    EXPECT_NEAR(UnlockDegreesOf(a), 40.0f, 1e-3f);
    EXPECT_NEAR(UnlockDegreesOf(b), 30.0f, 1e-3f);
    // The pressed place travels with the angle, while home stays with the object, as that is where
    // a wrong press slides it back to.
    EXPECT_EQ(a.pressed, before[1].pressed);
    EXPECT_EQ(b.pressed, before[0].pressed);
    EXPECT_EQ(a.home, before[0].home);
    EXPECT_EQ(b.home, before[1].home);
    EXPECT_EQ(a.object->GetStateIndex(), CUnlockRotate_4::kRightState) << "the refresh after the exchange";
    EXPECT_EQ(b.object->GetStateIndex(), CUnlockRotate_4::kRightState);
    // -1 stands for no tile. Both must be cleared, or the next click would be taken with a stale
    // choice.
    EXPECT_EQ(game->selected, -1);
    EXPECT_EQ(game->partner, -1);
}

TEST_F(UnlockRotateTest, ThreeHundredFiftyNineAndOneDegreesExchangeUnderTheRuleNearZeroByAShortTurn) {
    MiniGameHarness harness;
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
    ASSERT_NE(game, nullptr);
    UnlockRotateTile& a = game->tiles[0];
    UnlockRotateTile& b = game->tiles[1];
    // As numbers 1 and 359 are 358 apart, far outside the tolerance; round the circle they are 2
    // apart, and that is what lets them exchange.
    a.object->SetRotation(1 * kUnlockDegree);
    b.object->SetRotation(359 * kUnlockDegree);
    UnlockClick(harness, a);
    UnlockClick(harness, b);
    ASSERT_EQ(game->phase, CUnlockRotate_4::kExchanging);
    harness.frame();
    // Folds the angle into -180 to 180, so 359 counts as -1. On the short way from 1 to -1 the
    // size stays below 2; the long way would soon exceed it.
    const float during = std::remainder(UnlockDegreesOf(a), 360.0f);
    EXPECT_LT(std::fabs(during), 2.0f) << "a turns two degrees, not round through 180: " << during;
    harness.frames(6);
    EXPECT_NEAR(UnlockDegreesOf(a), 359.0f, 1e-2f) << "brought into [0, 360)";
    EXPECT_NEAR(UnlockDegreesOf(b), 1.0f, 1e-2f);
}

TEST_F(UnlockRotateTest, ATileOutsideTheToleranceOnlyRefreshesAndAClickOnTheSelectedOneDropsIt) {
    MiniGameHarness harness;
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
    ASSERT_NE(game, nullptr);
    UnlockRotateTile& a = game->tiles[0];
    UnlockRotateTile& c = game->tiles[2];
    // c stands right at 200: the refresh shows it, the selection's state 3 goes.
    UnlockClick(harness, a);
    // 30 against 200 is far outside the tolerance, so no turn starts and the selection is dropped.
    UnlockClick(harness, c);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kWaiting);
    EXPECT_EQ(game->selected, -1);
    EXPECT_NEAR(UnlockDegreesOf(a), 30.0f, 1e-3f);
    EXPECT_EQ(a.object->GetStateIndex(), CUnlockRotate_4::kWrongState);
    EXPECT_EQ(c.object->GetStateIndex(), CUnlockRotate_4::kRightState);
    // The tolerance is strict: b at exactly 15 degrees from a does not exchange, 14.9 does.
    UnlockRotateTile& b = game->tiles[1];
    // 15.0 has to come first: it leaves a at 30 degrees, from which the next pass measures. After
    // the pass with 14.9, a stands at 44.9.
    for (const float apart : {15.0f, 14.9f}) {
        SCOPED_TRACE(apart);
        b.object->SetRotation((30.0f + apart) * kUnlockDegree);
        UnlockClick(harness, a);
        UnlockClick(harness, b);
        EXPECT_EQ(game->phase, apart < 15.0f ? CUnlockRotate_4::kExchanging : CUnlockRotate_4::kWaiting);
        // Lets the exchange of the second pass end, so that the clicks after the loop find the
        // game waiting.
        harness.frames(6);
    }
    UnlockClick(harness, a);
    UnlockClick(harness, a);
    EXPECT_EQ(game->selected, -1);
    // One for a before c, one in each of the two passes, then one to select a and one to drop it.
    // A click on the second tile adds none.
    EXPECT_EQ(CountSound(harness, "ul_select"), 5) << "selections and the deselection";
}

TEST_F(UnlockRotateTest, PlayWithEveryTileRightSolvesWithoutReturningAndAWrongPressSlidesBackHome) {
    {
        MiniGameHarness harness;
        CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
        ASSERT_NE(game, nullptr);
        // Puts a at 40 and b at 30; c is right from the start, so the press that follows finds
        // every tile right.
        UnlockExchange(harness, game, 0, 1);
        harness.click(kUnlockPlay.x, kUnlockPlay.y);
        EXPECT_EQ(game->phase, CUnlockRotate_4::kPressing);
        EXPECT_EQ(CountSound(harness, "ul_press"), 1);
        harness.frames(6);
        EXPECT_EQ(game->phase, CUnlockRotate_4::kSolved);
        EXPECT_TRUE(game->solved);
        EXPECT_TRUE(game->finalMoved);
        for (const UnlockRotateTile& tile : game->tiles) EXPECT_EQ(UnlockAt(tile), tile.pressed);
        // Further frames, in which a wrongly started return would move the tiles off their pressed
        // places.
        harness.frames(3);
        for (const UnlockRotateTile& tile : game->tiles) EXPECT_EQ(UnlockAt(tile), tile.pressed) << "stays";
    }
    MiniGameHarness harness;
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
    ASSERT_NE(game, nullptr);
    harness.click(kUnlockPlay.x, kUnlockPlay.y);
    // The count falls in a narrow window: the 60 ms press must be over and the 60 ms return still
    // running. Fewer frames would find the tiles going up, more would find them home.
    harness.frames(5);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kReturning) << "a and b face each other's right angles";
    EXPECT_FALSE(game->solved);
    harness.frames(6);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kWaiting);
    for (const UnlockRotateTile& tile : game->tiles) EXPECT_EQ(UnlockAt(tile), tile.home);
    // The failed press has changed neither angles nor pressed places, so the same exchange still
    // puts a right.
    UnlockExchange(harness, game, 0, 1);
    EXPECT_EQ(game->tiles[0].object->GetStateIndex(), CUnlockRotate_4::kRightState) << "playable again";
}

TEST_F(UnlockRotateTest, TheSkipTurnsEveryTileRightAndPressesUntilSolved) {
    MiniGameHarness harness;
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
    ASSERT_NE(game, nullptr);
    harness.click(kUnlockPlay.x, kUnlockPlay.y);  // tiles on their way up, to be stopped by the skip
    harness.frame();
    // False because the game is not solved yet: the skip sets the angles and starts a press, and
    // the end of that press solves it.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->phase, CUnlockRotate_4::kPressing);
    // Both angles are set within the call, without an exchange being played.
    EXPECT_NEAR(UnlockDegreesOf(game->tiles[0]), 40.0f, 1e-3f);
    EXPECT_NEAR(UnlockDegreesOf(game->tiles[1]), 30.0f, 1e-3f);
    // Each goes to the pressed place of the entry with its right angle: a to the place given with 40.
    EXPECT_EQ(*game->tiles[0].object->GetBasePosition(), (game->origin + engVector{300, 200} + kUnlockPivot));
    harness.frames(6);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kSolved);
    EXPECT_FALSE(game->Skip()) << "a solved game is not skipped again";
}

TEST_F(UnlockRotateTest, TheSkipReadsTheGamesPositionAgain) {
    MiniGameHarness harness;
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(g_pAdditionalGame, nullptr);
    // Worked out before the global position is changed, since it is the old place shifted by (40,
    // 20).
    const engVector g{g_pAdditionalGame->x + 40, g_pAdditionalGame->y + 20};
    g_pAdditionalGame->x = g.x;
    g_pAdditionalGame->y = g.y;
    EXPECT_FALSE(game->Skip());
    // The tiles' homes, their pressed places and the button are all derived from origin, so a skip
    // that kept the old one would press the tiles 40 px and 20 px off.
    EXPECT_EQ(game->origin, g);
    EXPECT_EQ(game->tiles[0].home, (g + engVector{300, 300} + kUnlockPivot));
    EXPECT_EQ(*game->tiles[0].object->GetBasePosition(), (g + engVector{300, 200} + kUnlockPivot));
    EXPECT_EQ(*game->playButton->GetPosition(), (g + engVector{460, 480}));
}

TEST_F(UnlockRotateTest, TilesSharingOneObjectLetTheSkipEndSolvedWithOneLogLine) {
    // The third entry names a's object with another right angle: a cannot stand right twice.
    MiniGameHarness harness;
    // Tiles 0 and 2 now share one object with the right angles 40 and 200. It has a single
    // rotation, so one of the two records stays wrong whatever the skip sets.
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixtureWith("<value>ul_c</value>", "<value>ul_a</value>"));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->tiles.size(), 3u);
    const size_t before = harness.log().size();
    EXPECT_GE(harness.skip(), 0) << "the skip ends (the game may be gone after it)";
    // From here on the log is read from the harness and the game pointer is left alone.
    const std::vector<std::string> log = harness.log();
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_NE(log.back().find("right angles"), std::string::npos) << log.back();
}

TEST_F(UnlockRotateTest, WithoutAPlayButtonClicksDoNothingAndTheSkipStillSolves) {
    MiniGameHarness harness;
    // Renaming the parameter leaves the game without its play entry, so playButton stays null.
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixtureWith("<name>Play</name>", "<name>NoPlay</name>"));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->playButton, nullptr);
    // Without the button not even a tile can be selected.
    UnlockClick(harness, game->tiles[0]);
    EXPECT_EQ(game->selected, -1);
    const size_t before = harness.log().size();
    EXPECT_GE(harness.skip(), 0);
    EXPECT_EQ(harness.log().size(), before) << "solved by the skip's own press, nothing missing";
}

TEST_F(UnlockRotateTest, TheStateTextIsEmptyAndARestoredGameStartsFromItsData) {
    MiniGameHarness harness;
    CUnlockRotate_4* game = MakeUnlock(harness, UnlockFixture());
    ASSERT_NE(game, nullptr);
    // Turns a to 40 and swaps the pressed places, so a restored game that kept any of it would
    // differ from the data checked below.
    UnlockExchange(harness, game, 0, 1);
    ASSERT_EQ(RawStateText(game->SaveState().value_or("")), kEmptyPointsText);
    const MiniGameTexts saved = harness.save();
    auto* restored = dynamic_cast<CUnlockRotate_4*>(harness.restore(saved));
    ASSERT_NE(restored, nullptr);
    // Saved again before any frame has run: restoring must not alter the texts.
    EXPECT_EQ(harness.save(), saved);
    // The tiles are read once the restored game has passed its own set-up gate.
    harness.frames(kUnlockPastGate);
    ASSERT_EQ(restored->tiles.size(), 3u);
    EXPECT_NEAR(UnlockDegreesOf(restored->tiles[0]), 30.0f, 1e-3f) << "the first angle again";
    EXPECT_EQ(restored->tiles[0].pressed, (restored->origin + engVector{300, 200} + kUnlockPivot));
    // Set up a second time with the list already filled: without clearing it first, three entries
    // would give six records.
    restored->InitGameAgain();
    EXPECT_EQ(restored->tiles.size(), 3u) << "one record per entry";
}

}  // namespace
