// The pieces turned by buttons and run along their paths (537) on the harness: the target test
// across the wrap, the turn of a press and its links, the path's timing, the solving and the wrong
// run, the start button missing, a press that starts nothing, and the skip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/RotateObjects.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

constexpr int kRotateType = 537;
// At 1/60 s a frame, 45 frames are 750 ms, which outlasts the time at the start when the game
// takes no clicks. A smaller number could make the first click of a test go unheard.
constexpr int kRotatePastGate = 45;
// One degree in radians: multiply by it to get the radians the game keeps, divide by it to read
// them as degrees.
constexpr float kRotateDegree = 3.1415927f / 180.0f;
const engVector kRotateButtonA{400, 420}, kRotateButtonB{600, 420}, kRotateStart{500, 500};

// Null when the harness's game is of another class, so a caller can also use it to ask which game
// is there now.
CRotateObjects_02* RotateGame(MiniGameHarness& harness) {
    return dynamic_cast<CRotateObjects_02*>(harness.game());
}

// Null means that the game was not made or is of another class; the tests assert on the result
// before they touch it.
CRotateObjects_02* MakeRotate(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kRotateType, fixture)) return nullptr;
    harness.frames(kRotatePastGate);
    return RotateGame(harness);
}

const MiniGameFixture& RotateFixture() { return *FindContractFixture(kRotateType); }

// The fixture whose behaviour file has its text `from` replaced by `to`.
MiniGameFixture RotateFixtureWith(const std::string& from, const std::string& to) {
    // A copy, so the change stays out of the shared contract fixture that the other tests use.
    MiniGameFixture f = RotateFixture();
    std::string& text = f.files[set_fixtures::kBehaviorPath];
    const size_t at = text.find(from);
    // The first match alone is replaced, and a text that is not found leaves the fixture as it
    // was. A test should therefore assert the effect of its change, as the one without a start
    // button does.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return f;
}

float RotateDegreesOf(const RotateObjectRecord& record) {
    // The remainder folds the angle into -180 to 180 and drops whole turns: 270 degrees reads as
    // 270 - 360 = -90. Expected values have to be written in that range.
    return std::remainder(record.piece->GetRotation() / kRotateDegree, 360.0f);
}

void RotateClick(MiniGameHarness& harness, engVector at) { harness.click(at.x, at.y); }

// A press of the button, its 20 ms turn, then the start and the 60 ms run.
void RotatePressThenStart(MiniGameHarness& harness, engVector button) {
    RotateClick(harness, button);
    // Four frames are about 67 ms, well past the 20 ms turn. The start has to be clicked after the
    // turn, since a click during one is ignored.
    harness.frames(4);
    RotateClick(harness, kRotateStart);
    harness.frames(6);
}

class RotateObjectsTest : public ::testing::Test {
protected:
    // gtest runs this before each test, so the registrations are repeated within one process and
    // have to stand that.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

// Objects are compared by pointer with what FindObject returns, which shows that the names in the
// data were resolved to the scene's own objects.
TEST_F(RotateObjectsTest, ReadsEveryPieceTheLinksThePathAndTheLastStartButton) {
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->records.size(), 2u);
    const RotateObjectRecord& a = game->records[0];
    ASSERT_NE(a.piece, nullptr);
    EXPECT_EQ(a.piece, game->FindObject("rot_a"));
    EXPECT_EQ(a.button, game->FindObject("rot_button_a"));
    // The step is held in radians, so 90 degrees is about 1.5708.
    EXPECT_NEAR(a.step, 90 * kRotateDegree, 1e-5f);
    EXPECT_FLOAT_EQ(a.duration, 60.0f);
    ASSERT_EQ(a.links.size(), 1u) << "white space is removed";
    EXPECT_EQ(a.links[0].piece, game->FindObject("rot_b"));
    ASSERT_EQ(a.path.size(), 1u);
    EXPECT_FLOAT_EQ(a.path[0].point.x, 420.0f);
    EXPECT_FLOAT_EQ(a.path[0].point.y, 300.0f);
    EXPECT_EQ(game->startButton, game->FindObject("rot_start"));
    EXPECT_EQ(game->phase, CRotateObjects_02::kWaiting);
}

TEST_F(RotateObjectsTest, TheTargetMatchesStrictlyBelow0261RadiansAndAcrossTheWrap) {
    struct Case {
        const char* what;
        float rotation, target;
        bool matches;
    };
    // The first two cases stand on either side of the bound, 0.261 radians or about 15 degrees.
    // 0.01 and 6.27 are 6.26 apart as plain numbers, but 6.2832 - 6.26 = 0.023 apart across the
    // wrap, so they match.
    const Case cases[] = {
        {"0.26 from the target", 1.0f + 0.26f, 1.0f, true},
        {"exactly 0.261 from it", 1.0f + 0.261f, 1.0f, false},
        {"0.01 against 6.27", 0.01f, 6.27f, true},
        {"a full turn more", 1.0f + 6.2831853f, 1.0f, true},
    };
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    RotateObjectRecord& b = game->records[1];
    // With b exactly on its target, the answer for all pieces depends on a alone.
    b.piece->SetRotation(b.target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RotateObjectRecord& a = game->records[0];
        a.piece->SetRotation(c.rotation);
        a.target = c.target;
        EXPECT_EQ(game->AreAllAtTarget(), c.matches);
    }
}

TEST_F(RotateObjectsTest, APressTurnsThePieceAndItsLinkAndASecondClickDuringTheTurnIsIgnored) {
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    harness.move(kRotateButtonA.x, kRotateButtonA.y);
    RotateClick(harness, kRotateButtonA);
    EXPECT_EQ(game->phase, CRotateObjects_02::kTurning);
    // One turn for a and one for its linked piece b; the phase goes back to waiting when both have
    // ended.
    EXPECT_EQ(game->pending, 2);
    RotateClick(harness, kRotateButtonA);  // the turn lasts 20 ms: still running
    harness.frames(4);
    EXPECT_EQ(game->phase, CRotateObjects_02::kWaiting);
    EXPECT_NEAR(RotateDegreesOf(game->records[0]), 90.0f, 0.01f) << "one step, not two";
    EXPECT_NEAR(RotateDegreesOf(game->records[1]), 90.0f, 0.01f) << "the link's angle";
    RotateClick(harness, kRotateButtonB);
    harness.frames(4);
    EXPECT_NEAR(RotateDegreesOf(game->records[0]), 90.0f, 0.01f) << "b has no links";
    // b stood at 90 from the link and its own step is 180: 270 degrees, read as -90.
    EXPECT_NEAR(RotateDegreesOf(game->records[1]), -90.0f, 0.01f);
}

TEST_F(RotateObjectsTest, APathOfThreeStepsMovesEvery900MsWithTurnsOf300Ms) {
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    RotateObjectRecord& a = game->records[0];
    // The record is changed after the data was read, so these values replace the fixture's for
    // this run.
    a.duration = 900;
    a.path = {{{500, 300}, 30 * kRotateDegree}, {{500, 200}, 30 * kRotateDegree}, {{400, 200}, 30 * kRotateDegree}};
    // Without b's path, everything pending belongs to a: three steps, each with a move and a turn,
    // make the 6 expected below.
    game->records[1].path.clear();
    game->PlayAllPaths();
    EXPECT_EQ(game->pending, 6);
    EXPECT_EQ(game->phase, CRotateObjects_02::kRunning);
    // Times count from the start of the run, and -1 marks a coordinate that is not checked because
    // the piece is between two ends there. At 1200 ms x is known, as the second step goes from
    // (500, 300) to (500, 200), but y is still on its way.
    struct Seen {
        int atMs;
        float x, y, degrees;
    };
    // Easing in and out: the ends of each move and of each turn are exact.
    const Seen seen[] = {{300, -1, -1, 30}, {900, 500, 300, 30}, {1200, 500, -1, 60}, {1800, 500, 200, 60},
                         {2100, -1, -1, 90}, {2700, 400, 200, 90}};
    int now = 0;
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.atMs);
        // One long frame reaches the next sample, for example 0.6 s from 300 to 900 ms. The path
        // must keep its timing even when a single step covers a whole turn or the rest of a move.
        harness.frames(1, (s.atMs - now) / 1000.0f);
        now = s.atMs;
        const engVector at = *a.piece->GetPosition();
        if (s.x >= 0) EXPECT_NEAR(at.x, s.x, 0.5f);
        if (s.y >= 0) EXPECT_NEAR(at.y, s.y, 0.5f);
        EXPECT_NEAR(RotateDegreesOf(a), s.degrees, 0.05f);
    }
    harness.frames(3);
    EXPECT_EQ(game->pending, 0);
    EXPECT_EQ(game->phase, CRotateObjects_02::kWrong) << "90 degrees is a's target, b stands at 0";
}

TEST_F(RotateObjectsTest, PiecesOnTargetSolveAndAWrongRunStartsAgainAfterOneAndAHalfSeconds) {
    {
        // The inner block ends the first harness before the second one is made.
        MiniGameHarness harness;
        CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
        ASSERT_NE(game, nullptr);
        // One press of button a is enough: it turns a by its own step and b by the link's angle.
        RotatePressThenStart(harness, kRotateButtonA);
        EXPECT_TRUE(game->solved);
        EXPECT_EQ(game->phase, CRotateObjects_02::kFinished);
        EXPECT_TRUE(game->finalMoved);
    }
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    // Button b turns b alone, so a stays off its target and the run must be judged wrong.
    RotatePressThenStart(harness, kRotateButtonB);
    ASSERT_EQ(game->phase, CRotateObjects_02::kWrong);
    EXPECT_FALSE(game->solved);
    // The path is run to its end before the pieces are judged, so b has moved from 600 to 620 on a
    // wrong run too.
    EXPECT_NEAR(game->records[1].piece->GetPosition()->x, 620.0f, 0.5f);
    // The 1.5 s wait began a few frames ago; 1.4 s more stays short of its end, and the next 0.2 s
    // passes it.
    harness.frames(1, 1.4f);
    EXPECT_EQ(game->phase, CRotateObjects_02::kWrong);
    harness.frames(1, 0.2f);
    harness.frame();
    // The restart happens inside the same game object, so the pointer taken at the beginning still
    // serves for the checks below.
    ASSERT_EQ(RotateGame(harness), game);
    EXPECT_EQ(game->phase, CRotateObjects_02::kWaiting);
    EXPECT_NEAR(RotateDegreesOf(game->records[1]), 0.0f, 0.01f) << "back to the start";
    EXPECT_NEAR(game->records[1].piece->GetPosition()->x, 600.0f, 0.5f);
    EXPECT_FALSE(game->finalMoved);
}

TEST_F(RotateObjectsTest, WithoutAStartButtonOnlyTheSkipSolves) {
    MiniGameHarness harness;
    CRotateObjects_02* game =
        MakeRotate(harness, RotateFixtureWith("<name>start_button</name>", "<name>no_start_button</name>"));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->startButton, nullptr);
    // The turn still works and returns to waiting, but the click at the start button's place
    // begins no run.
    RotatePressThenStart(harness, kRotateButtonA);
    EXPECT_EQ(game->phase, CRotateObjects_02::kWaiting);
    EXPECT_FALSE(game->solved);
    EXPECT_GE(harness.skip(), 0);
}

TEST_F(RotateObjectsTest, APressThatStartsNoTweenEndsAtOnce) {
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    // A run normally ends when its last tween reports. With no path on any piece there is none to
    // report, so the start itself has to judge the pieces, and a at 0 degrees is off its target.
    for (RotateObjectRecord& record : game->records) record.path.clear();
    RotateClick(harness, kRotateStart);
    EXPECT_EQ(game->phase, CRotateObjects_02::kWrong) << "not left in state 8";
    EXPECT_EQ(game->pending, 0);
}

TEST_F(RotateObjectsTest, TheSkipPlaysItsScriptAndEndsSolved) {
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    RotateClick(harness, kRotateButtonB);  // undone by the skip's rebuild
    harness.frames(4);
    // False says that the skip is not complete yet: its script has begun and still has to be
    // played.
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->skipping);
    // No frame has run since the skip, so the rebuild takes place within the call.
    EXPECT_NEAR(RotateDegreesOf(game->records[1]), 0.0f, 0.01f);
    EXPECT_FALSE(game->Skip()) << "a second skip changes nothing";
    // Plays the rest of the script within this one call, without a frame from the harness.
    game->OnSkip();
    EXPECT_EQ(game->phase, CRotateObjects_02::kFinished);
    EXPECT_TRUE(game->solved);
    EXPECT_NEAR(RotateDegreesOf(game->records[0]), 90.0f, 0.01f);
    EXPECT_NEAR(game->records[0].piece->GetPosition()->x, 420.0f, 0.5f);
}

// The first build reloads the data: a game restored from a scene with a turned arrow starts from
// the data's arrows, and plays as a fresh game does.
TEST_F(RotateObjectsTest, NoStateTextIsSavedAndARestoredGameStartsFromItsData) {
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    // Taken before any press, as the angle that the data alone gives.
    const float fresh = RotateDegreesOf(game->records[1]);
    RotateClick(harness, kRotateButtonB);
    harness.frames(4);
    ASSERT_NEAR(RotateDegreesOf(game->records[1]), fresh + 180.0f, 0.01f);
    EXPECT_FALSE(game->SaveState().has_value());
    const MiniGameTexts saved = harness.save();
    auto* restored = dynamic_cast<CRotateObjects_02*>(harness.restore(saved));
    ASSERT_NE(restored, nullptr);
    // The restored game has to get past its own start before it is compared.
    harness.frames(kRotatePastGate);
    ASSERT_EQ(restored->records.size(), 2u);
    EXPECT_EQ(restored->phase, CRotateObjects_02::kWaiting);
    EXPECT_NEAR(RotateDegreesOf(restored->records[1]), fresh, 0.01f) << "the data's turn, not the saved scene's";
    EXPECT_FALSE(restored->SaveState().has_value());
}

TEST_F(RotateObjectsTest, AnOnSkipPlaysAScriptOfMinutesToItsOwnEnd) {
    // Each path step of both arrows lasts 90 s: the script's start runs a minute and a half.
    MiniGameFixture fixture = RotateFixture();
    std::string& text = fixture.files[set_fixtures::kBehaviorPath];
    // Every match is replaced here, unlike in RotateFixtureWith, so both pieces get the long step.
    // The loop ends because the new text does not contain the searched one; 19 is that text's
    // length.
    for (size_t at; (at = text.find("<value4>60</value4>")) != std::string::npos;)
        text.replace(at, 19, "<value4>90000</value4>");
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, fixture);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->records.size(), 2u);
    ASSERT_FLOAT_EQ(game->records[0].duration, 90000.0f);
    game->Skip();
    // A skip that is cut short leaves a log line, as the next test shows; an unchanged count means
    // that this one finished by itself.
    const size_t before = harness.log().size();
    game->OnSkip();
    EXPECT_EQ(game->phase, CRotateObjects_02::kFinished);
    EXPECT_TRUE(game->solved);
    EXPECT_NEAR(game->records[0].piece->GetPosition()->x, 420.0f, 0.5f) << "the run went to its end";
    EXPECT_EQ(harness.log().size(), before);
}

TEST_F(RotateObjectsTest, AnOnSkipThatNeverEndsStopsAfterTenMinutesOfPlaySolvedWithOneLogLine) {
    MiniGameHarness harness;
    CRotateObjects_02* game = MakeRotate(harness, RotateFixture());
    ASSERT_NE(game, nullptr);
    game->Skip();
    // A turn whose tween will never report: nothing else would ever end the skip.
    game->phase = CRotateObjects_02::kTurning;
    game->pending = 1;
    const size_t before = harness.log().size();
    game->OnSkip();
    EXPECT_EQ(game->phase, CRotateObjects_02::kFinished);
    EXPECT_TRUE(game->solved);
    // The single new line is what tells this forced end from a normal one, since phase and solved
    // read the same in both.
    EXPECT_EQ(harness.log().size(), before + 1);
}

}  // namespace
