// Pieces stepped with their linked pieces (341) on the harness: a click steps the piece and its
// links, two positions toggle, three run on and shuttle at the end, a self link steps twice, a
// one-position track keeps its piece, the 500 ms gate, the skip, the state text of positions that a
// restore reads back as nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/ClickAndMoveLinked.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "world/WorldObject.h"

namespace {

constexpr int kLinkedType = 341;
constexpr int kLinkedPastGate = 32;  // a little over 500 ms
constexpr int kLinkedSettle = 10;   // a 100 ms move and the frame after
constexpr float kStepAX = 320, kStepAY = 320;

MiniGameFixture LinkedWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    MiniGameFixture f = *FindContractFixture(kLinkedType);
    std::string& behavior = f.files[f.game.path_behavior];
    for (const auto& [from, to] : changes) {
        const size_t at = behavior.find(from);
        if (at != std::string::npos) behavior.replace(at, from.size(), to);
    }
    return f;
}

class ClickAndMoveLinkedTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CClickAndMove_2* Make(const MiniGameFixture& fixture, int frames = kLinkedPastGate) {
        if (!harness.make(kLinkedType, fixture)) return nullptr;
        harness.frames(frames);
        return dynamic_cast<CClickAndMove_2*>(harness.game());
    }
    void ClickAt(float x, float y) {
        harness.click(x, y);
        harness.frames(kLinkedSettle);
    }
    MiniGameHarness harness;
};

TEST_F(ClickAndMoveLinkedTest, ClickStepsThePieceAndItsLinkOntoTheirTargets) {
    CClickAndMove_2* game = Make(*FindContractFixture(kLinkedType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->movers.size(), 2u);
    EXPECT_EQ(game->movers[0].piece->GetStateIndex(), CClickAndMove_2::kOffTarget);
    ClickAt(kStepAX, kStepAY);
    EXPECT_EQ(game->movers[0].index, 1);
    EXPECT_EQ(game->movers[1].index, 1);
    EXPECT_EQ(*game->movers[1].piece->GetPosition(), (engVector{380, 400})) << "a step ends on its point exactly";
    EXPECT_EQ(game->movers[0].piece->GetStateIndex(), CClickAndMove_2::kOnTarget);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CClickAndMove_2::kWon);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2],
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"2\">\n"
              "\t\t<eng_vector x=\"380\" y=\"300\">\n\t\t\t<x>380</x>\n\t\t\t<y>300</y>\n\t\t</eng_vector>\n"
              "\t\t<eng_vector x=\"380\" y=\"400\">\n\t\t\t<x>380</x>\n\t\t\t<y>400</y>\n\t\t</eng_vector>\n"
              "\t</eng_vec_array>\n</Serialize>\n");
}

TEST_F(ClickAndMoveLinkedTest, TwoPositionsToggleAndAWrongPieceDoesNotWin) {
    CClickAndMove_2* game = Make(*FindContractFixture(kLinkedType));
    ASSERT_NE(game, nullptr);
    // "step_b" links nothing: it toggles alone, and leaves "step_a" off its target.
    ClickAt(320, 420);
    EXPECT_EQ(game->movers[1].index, 1);
    EXPECT_EQ(game->movers[0].index, 0);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, CClickAndMove_2::kWaiting);
    ClickAt(400, 420);
    EXPECT_EQ(game->movers[1].index, 0) << "back from the last position";
    EXPECT_EQ(*game->movers[1].piece->GetPosition(), (engVector{300, 400}));
    EXPECT_FALSE(game->solved);
}

TEST_F(ClickAndMoveLinkedTest, SelfLinkStepsTwiceAndThreePositionsShuttleAtTheEnd) {
    // "step_a" links itself instead of "step_b"; "step_b" runs over three positions.
    CClickAndMove_2* game = Make(LinkedWith({{"<action>step_b</action></actions>", "<action>step_a</action></actions>"},
                                             {"<points size=\"2\"><point><x>300</x><y>400</y>",
                                              "<points size=\"3\"><point><x>300</x><y>400</y>"},
                                             {"<x>380</x><y>400</y></point>",
                                              "<x>380</x><y>400</y></point><point><x>460</x><y>400</y></point>"}}));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->movers[1].track.size(), 3u);
    ClickAt(kStepAX, kStepAY);
    EXPECT_EQ(game->movers[0].index, 0) << "stepped twice on two positions: back where it was";
    EXPECT_EQ(*game->movers[0].piece->GetPosition(), (engVector{300, 300}));
    EXPECT_EQ(game->movers[1].index, 0) << "no longer linked";
    const struct {
        float x;
        int index;
    } kShuttle[] = {{320, 1}, {400, 2}, {480, 1}, {400, 2}, {480, 1}};
    for (const auto& step : kShuttle) {
        ClickAt(step.x, 420);
        EXPECT_EQ(game->movers[1].index, step.index) << "a click at x " << step.x;
    }
}

TEST_F(ClickAndMoveLinkedTest, OnePositionTrackKeepsItsPieceAndTheGateHoldsClicks) {
    CClickAndMove_2* game = Make(LinkedWith({{"<point><x>380</x><y>300</y></point>", ""},
                                             {"<points size=\"2\">", "<points size=\"1\">"}}),
                                 5);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->movers[0].track.size(), 1u);
    // Within 500 ms of construction a click is ignored.
    harness.click(320, 420);
    harness.frames(2);
    EXPECT_EQ(game->movers[1].index, 0);
    EXPECT_EQ(game->phase, CClickAndMove_2::kWaiting);
    harness.frames(kLinkedPastGate);
    ClickAt(kStepAX, kStepAY);
    EXPECT_EQ(game->movers[0].index, 0) << "the index stays on its only position";
    EXPECT_EQ(*game->movers[0].piece->GetPosition(), (engVector{300, 300}));
    EXPECT_EQ(game->movers[1].index, 1) << "its link stepped";
    EXPECT_EQ(game->phase, CClickAndMove_2::kWaiting);
}

TEST_F(ClickAndMoveLinkedTest, SkipSlidesEveryPieceToItsTargetAndEnds) {
    // After a step has ended, and in the middle of one (the step's own tween cut short).
    for (const int settle : {kLinkedSettle, 2}) {
        SCOPED_TRACE(settle);
        CClickAndMove_2* game = Make(*FindContractFixture(kLinkedType));
        ASSERT_NE(game, nullptr);
        harness.click(320, 420);
        harness.frames(settle);
        if (settle < kLinkedSettle) {
            ASSERT_EQ(game->phase, CClickAndMove_2::kMoving) << "still stepping";
            ASSERT_NE(*game->movers[1].piece->GetPosition(), (engVector{380, 400}));
        }
        EXPECT_FALSE(game->Skip()) << "the game ends by itself once the pieces arrive";
        EXPECT_EQ(game->phase, CClickAndMove_2::kSkipping);
        harness.frames(kLinkedSettle);
        EXPECT_EQ(*game->movers[0].piece->GetPosition(), (engVector{380, 300}));
        EXPECT_EQ(*game->movers[1].piece->GetPosition(), (engVector{380, 400}));
        EXPECT_TRUE(game->solved);
        EXPECT_EQ(game->phase, CClickAndMove_2::kWon);
    }
}

TEST_F(ClickAndMoveLinkedTest, TheGateOpensExactly500MillisecondsAfterConstruction) {
    CClickAndMove_2* game = Make(*FindContractFixture(kLinkedType));
    ASSERT_NE(game, nullptr);
    struct Case {
        uint32_t since;
        bool steps;
    };
    // Updated here, the clock standing still: the time since construction is exact.
    harness.input().MoveTo(kStepAX, kStepAY);
    for (const Case& c : {Case{499, false}, Case{500, true}}) {
        game->constructedAt = harness.milliseconds() - c.since;
        harness.input().Hold(1, true);
        game->UpdateGame(MiniGameHarness::kFrame);
        harness.input().Hold(1, false);
        harness.input().NextFrame();
        EXPECT_EQ(game->movers[0].index, c.steps ? 1 : 0) << c.since << " ms";
        EXPECT_EQ(game->phase, c.steps ? CClickAndMove_2::kMoving : CClickAndMove_2::kWaiting) << c.since << " ms";
    }
}

TEST_F(ClickAndMoveLinkedTest, AStepRunsEvenlyOverItsDurationOrASecondWhenTheDataGivesNone) {
    struct Case {
        const char* what;
        bool durationGiven;
        float ms;
        int frames;
    };
    for (const Case& c : {Case{"100 ms", true, 100, 3}, Case{"no duration", false, 1000, 15},
                          Case{"no duration, later", false, 1000, 40}}) {
        SCOPED_TRACE(c.what);
        CClickAndMove_2* game =
            Make(c.durationGiven ? *FindContractFixture(kLinkedType) : LinkedWith({{"<value>100</value>", ""}}));
        ASSERT_NE(game, nullptr);
        PressFrame(harness, kStepAX, kStepAY);
        harness.frames(c.frames);
        const float share = FractionAlong({300, 300}, {380, 300}, *game->movers[0].piece->GetPosition());
        EXPECT_TRUE(WithinAFrameOfShare(share, c.frames, c.ms)) << share << " of the way after " << c.frames << " frames";
        const float linked = FractionAlong({300, 400}, {380, 400}, *game->movers[1].piece->GetPosition());
        EXPECT_NEAR(linked, share, 1e-3f) << "the linked piece keeps pace";
    }
}

// The state text lists the positions and nothing reads it back: a game restored from it holds no
// positions of its own (before its first step it saves an empty list), and its set-up lays the
// pieces out from their start indices, a piece already on the position after its start keeping it.
TEST_F(ClickAndMoveLinkedTest, ARestoredGameKeepsNothingOfItsStateText) {
    ASSERT_NE(Make(*FindContractFixture(kLinkedType)), nullptr);
    ClickAt(320, 420);  // "step_b" alone, onto its target
    const MiniGameTexts played = harness.save();
    ASSERT_NE(RawStateText(played.texts[2]), kEmptyPointsText) << "the positions are written";
    auto* game = dynamic_cast<CClickAndMove_2*>(harness.restore(played));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->movers.empty()) << "not yet set up";
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
    harness.frames(kLinkedPastGate);
    ASSERT_EQ(game->movers.size(), 2u);
    EXPECT_EQ(game->movers[0].piece->GetPosition()->x, 300.0f) << "step_a from its start index";
    EXPECT_EQ(game->movers[1].index, 1) << "step_b stands on the position after its start";
}

}  // namespace
