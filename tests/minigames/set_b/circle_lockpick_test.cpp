// The circles that drive needles (505) on the harness: the curve built from its key points, the
// sum that places a needle, the open test on the targets, the drag, a re-initialisation, the skip,
// the empty state text and the debug graph as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/CircleLockpick.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

// Drives CCircleLockpick through the harness, with the same contract fixture wherever a game is
// needed. Turning a circle picks a degree on its curve, the curve values add up to a sum, and the
// sum sets the target of a needle on its track; the lock opens once the targets, not the needles,
// are close enough to the end. Tests turn circles by SetRotation or by mouse and run a frame
// before they read targets, phase or solved. The curve builder is static and is tested without a
// game.
constexpr int kLockpickType = 505;
constexpr int kLockpickPastGate = 45;
// SetRotation and GetRotation work in radians, the curves in whole degrees. Tests that set a
// rotation add half a degree, so that float rounding cannot drop the value to the degree below:
// 180.5 still counts as 180.
constexpr float kLockpickDegree = 3.1415927f / 180.0f;
const engVector kLockpickCentreA{350, 300};
const engVector kLockpickDebugOrigin{560, 20};

// Returns null when the fixture cannot be made or the game is of another class, so callers assert
// on it first. The frames run here bring the game to the point where it takes clicks. The pointer
// is the harness's own game and is valid no longer than that harness.
CCircleLockpick* MakeLockpick(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kLockpickType, fixture)) return nullptr;
    harness.frames(kLockpickPastGate);
    return dynamic_cast<CCircleLockpick*>(harness.game());
}

const MiniGameFixture& LockpickFixture() { return *FindContractFixture(kLockpickType); }

class CircleLockpickTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(CircleLockpickTest, TheCurveFillsEveryDegreeAlongTheFloorOfTheLineBetweenItsKeys) {
    struct Case {
        const char* what;
        std::vector<engVector> points;
        std::map<int, float> expected;  // degrees checked
    };
    // Values between two keys are floored: from 10 (0) to 20 (15) the line rises 1.5 a degree, so
    // 11 gives 1 and 19 gives 13 from 13.5. Key values are not floored: 0.5 and 2.5 stay, while
    // 180, halfway, gives 1 from 1.5. The first row also hands in its keys out of order.
    const Case cases[] = {
        {"a gap between 10 (0) and 20 (15)", {{10, 0}, {20, 15}, {0, 0}, {360, 0}}, {{11, 1}, {19, 13}, {10, 0}, {20, 15}}},
        {"keys keep their fractions", {{0, 0.5f}, {360, 2.5f}}, {{0, 0.5f}, {180, 1}, {360, 2.5f}}},
        {"equal truncated keys: the first counts", {{0, 0}, {10.9f, 7}, {10.2f, 5}, {360, 0}}, {{10, 7}}},
        {"before the first key and after the last: the nearest key", {{100, 40}, {200, 60}}, {{0, 40}, {99, 40}, {201, 60}, {360, 60}}},
        {"a key below 0 encloses the first degrees", {{-10, 0}, {10, 20}}, {{0, 10}, {9, 19}}},
        {"no key points: 0 everywhere", {}, {{0, 0}, {180, 0}, {360, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<int, float> curve = CCircleLockpick::BuildCurve(c.points);
        // Both ends count: 0 and 360 are separate entries, 361 in all, even when no key lies on
        // them.
        for (int degree = 0; degree <= 360; ++degree) ASSERT_EQ(curve.count(degree), 1u) << degree;
        for (const auto& [degree, value] : c.expected) EXPECT_FLOAT_EQ(curve.at(degree), value) << degree;
    }
}

TEST_F(CircleLockpickTest, TheSumPlacesEachTargetOnItsTrackAndAFullTurnChangesNothing) {
    MiniGameHarness harness;
    CCircleLockpick* game = MakeLockpick(harness, LockpickFixture());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->circles.size(), 2u);
    ASSERT_EQ(game->needles.size(), 1u);
    EXPECT_EQ(game->circles[0].colour, 0xFFFF8000u);
    const LockpickNeedle& needle = game->needles[0];
    EXPECT_FLOAT_EQ(needle.speed, 3.0f);
    CWorldObject* a = game->circles[0].object;
    CWorldObject* b = game->circles[1].object;
    struct Case {
        const char* what;
        float degreesA, degreesB, expectedX;
    };
    // Circle a gives 100 at 180 degrees and circle b 50 at 90, and one unit of the sum is 2 px
    // from the start at 400: 150 lands at 400 + 300 = 700, past the end at 600. Turns above 360
    // and below 0 are reduced first, so 0.5 - 720 reads degree 0. The row that opens the lock
    // stands last.
    const Case cases[] = {
        {"a sum of 150: beyond the end", 180.5f, 90.5f, 700},
        {"a sum of 0: the start", 0.5f, 0.5f, 400},
        {"round the seam", 359.5f + 360, 0.5f, 400},
        {"a sum of 100 a full turn on: the end", 180.5f + 360, 0.5f - 720, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->SetRotation(c.degreesA * kLockpickDegree);
        b->SetRotation(c.degreesB * kLockpickDegree);
        harness.frame();
        EXPECT_FLOAT_EQ(needle.target.x, c.expectedX);
        EXPECT_FLOAT_EQ(needle.target.y, 500.0f);
    }
    EXPECT_TRUE(game->solved) << "the last case stands at the end";
    // The sum behind the start: a curve of negative values.
    game->circles[1].curve = CCircleLockpick::BuildCurve({{0, -50}, {360, -50}});
    // Circle a at degree 0 adds 0, and the flat curve gives -50 wherever circle b was left, so the
    // sum is -50 and is not cut off at 0.
    a->SetRotation(0.5f * kLockpickDegree);
    EXPECT_FLOAT_EQ(game->CurveSum(0), -50.0f);
}

TEST_F(CircleLockpickTest, TheLockOpensOnTheTargetsWhileTheNeedleStillTravels) {
    MiniGameHarness harness;
    CCircleLockpick* game = MakeLockpick(harness, LockpickFixture());
    ASSERT_NE(game, nullptr);
    const LockpickNeedle& needle = game->needles[0];
    // 176 degrees: a sum of floor(97.8) = 97, 6 px before the end: one past the tolerance of 5.
    game->circles[0].object->SetRotation(176.5f * kLockpickDegree);
    harness.frame();
    // A sum of 97 puts the target at 400 + 194 = 594, so the needle counts as off; 98 puts it at
    // 596, within the tolerance.
    EXPECT_EQ(game->NeedlesOff(), 1);
    EXPECT_FALSE(game->solved);
    game->circles[0].object->SetRotation(177.5f * kLockpickDegree);  // 98: 4 px before the end
    harness.frame();
    EXPECT_EQ(game->NeedlesOff(), 0);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CCircleLockpick::kSolved);
    EXPECT_TRUE(game->finalMoved);
    // The needle travels at its own speed of 3, so two frames leave it far behind its target. An
    // open test on the needle's own place would not have passed yet.
    EXPECT_LT(needle.object->GetPosition()->x, needle.target.x - 100) << "the needle has far to go";
}

TEST_F(CircleLockpickTest, ADragAlongTheLineFromTheCentreTurnsTheCircleHalfRoundAndOpensTheLock) {
    {
        MiniGameHarness harness;
        CCircleLockpick* game = MakeLockpick(harness, LockpickFixture());
        ASSERT_NE(game, nullptr);
        // A drag straight down from the centre: the circle faces down and to the left of its
        // seam (between 200 and 260 degrees), the needle stays far from its end.
        harness.drag(kLockpickCentreA, kLockpickCentreA + engVector{0, 60}, 4);
        harness.frames(3);
        EXPECT_EQ(game->phase, CCircleLockpick::kWaiting);
        EXPECT_EQ(game->grabbed, nullptr);
        const float turned = game->circles[0].object->GetRotation() / kLockpickDegree;
        EXPECT_GT(turned, 200.0f);
        EXPECT_LT(turned, 260.0f);
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(game->NeedlesOff(), 1);
    }
    MiniGameHarness harness;
    CCircleLockpick* game = MakeLockpick(harness, LockpickFixture());
    ASSERT_NE(game, nullptr);
    // One and a half times the centre is the point (525, 450), which lies (175, 150) from the
    // centre, about 40.6 degrees with y pointing down. That direction gives a turn of 180.
    // Straight down is 90, or 49.4 degrees further round, which is why the first drag ends near
    // 229.
    harness.drag(kLockpickCentreA, kLockpickCentreA * 1.5f, 4);
    harness.frames(2);
    const float turned = game->circles[0].object->GetRotation() / kLockpickDegree;
    EXPECT_NEAR(turned, 180.0f, 0.01f);
    EXPECT_GE(turned, 0.0f) << "brought into [0, 360)";
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->circles[1].object->GetRotation(), 0.0f) << "the other circle stays";
}

TEST_F(CircleLockpickTest, AClickOnNoCircleChangesNothingAndAReinitKeepsOneRecordPerEntry) {
    MiniGameHarness harness;
    CCircleLockpick* game = MakeLockpick(harness, LockpickFixture());
    ASSERT_NE(game, nullptr);
    harness.click(450, 420);
    EXPECT_EQ(game->phase, CCircleLockpick::kWaiting);
    EXPECT_EQ(game->circles[0].object->GetRotation(), 0.0f);
    game->InitGameAgain();
    game->InitGameAgain();
    // A re-initialisation has to clear the lists before it fills them: appending would leave 6
    // circles and 3 needles after these two calls.
    EXPECT_EQ(game->circles.size(), 2u);
    EXPECT_EQ(game->needles.size(), 1u);
    EXPECT_TRUE(game->debug);
}

TEST_F(CircleLockpickTest, TheStateTextIsEmptyARestoreKeepsTheSavedTurnAndTheSkipEndsAtOnce) {
    MiniGameHarness harness;
    CCircleLockpick* game = MakeLockpick(harness, LockpickFixture());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    harness.click(kLockpickCentreA.x + 20, kLockpickCentreA.y);
    harness.frames(2);
    // The game's own state text is empty, so the turn made by the click has to come back through
    // the scene in the saved texts.
    const MiniGameTexts saved = harness.save();
    ASSERT_NE(harness.restore(saved), nullptr);
    EXPECT_EQ(harness.save(), saved);
    // The game is looked up again after the restore; the old pointer is not used past this point.
    auto* restored = dynamic_cast<CCircleLockpick*>(harness.game());
    ASSERT_NE(restored, nullptr);
    harness.frames(kLockpickPastGate);
    ASSERT_FALSE(restored->circles.empty());
    EXPECT_NE(restored->circles[0].object->GetRotation(), 0.0f) << "the saved scene keeps the turn";
    EXPECT_EQ(harness.skip(), 0) << "the base's skip ends the game at once";
}

TEST_F(CircleLockpickTest, TheDebugGraphDrawsTheAxisTheCurvesTheSumAndEachNeedle) {
    MiniGameHarness harness;
    CCircleLockpick* game = MakeLockpick(harness, LockpickFixture());
    ASSERT_NE(game, nullptr);
    game->circles[0].object->SetRotation(90.5f * kLockpickDegree);
    game->circles[1].object->SetRotation(0.5f * kLockpickDegree);
    const std::vector<RecordedDraw> draws = harness.drawn([&] { game->RenderInterface(); });
    // True when some drawn vertex has exactly this colour and lies within 0.01 px of the point, so
    // a curve is checked by single points on it.
    auto has = [&draws](float x, float y, uint32_t colour) {
        for (const RecordedDraw& draw : draws)
            for (const Vertex& v : draw.vertices)
                if (v.col == colour && std::fabs(v.x - x) < 0.01f && std::fabs(v.y - y) < 0.01f) return true;
        return false;
    };
    // In the graph x is the origin + 50 + the degree, less the circle's turn, and y is the origin
    // + 150 - the value. A value of 100 is therefore drawn at 50 and the sum of 150 at 0.
    const engVector o = kLockpickDebugOrigin;
    EXPECT_TRUE(has(o.x + 415, o.y + 150, 0xFFFFFFFFu)) << "the axis";
    EXPECT_TRUE(has(o.x + 50, o.y + 250, 0xFF00FF00u)) << "the needle's line at offset 0";
    // The turned curve of a (r = 90): degree 180 (value 100) at x = 180 + 50 - 90.
    EXPECT_TRUE(has(o.x + 140, o.y + 50, 0xFFFF8000u)) << "a's curve shifted by its turn";
    // The sum at 90: a at 180.5 (100) and b at 90.5 (50).
    EXPECT_TRUE(has(o.x + 140, o.y + 0, 0xFF006060u)) << "the sum curve";
    game->debug = false;
    const std::vector<RecordedDraw> plain = harness.drawn([&] { game->RenderInterface(); });
    size_t with = 0, without = 0;
    for (const RecordedDraw& draw : draws) with += draw.vertices.size();
    for (const RecordedDraw& draw : plain) without += draw.vertices.size();
    // One dot is 30 vertices, so two curves of 361 dots come to 21660; the strict comparison
    // leaves room for the axis, the sum and the needle's line.
    EXPECT_GT(with, without + 2 * 361 * 30) << "a dot of ten triangles per degree and curve";
}

}  // namespace
