// The end of a first-family game in the flow: a game ended by its play closes once every object
// that is not decoration stands in its last state; a game ended by its skip closes whatever state
// its objects stand in, whether the base's skip ends it at once or a game's own skip ends it some
// frames later.
#include <gtest/gtest.h>

#include <string>

#include "flow/GameFactory.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/shared/SetMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"

namespace {

constexpr int kEndPuzzleType = 300;
constexpr int kEndProbeType = 351;  // a set game played with type 300's lid and latches
const char* const kEndBehaviorPath = "data/Maps/harness/Subs/game_behavior.xml";
const char* const kEndObjects[] = {"lid", "latch_a", "latch_b", "latch_c", "gate"};
// The first latch, which a click opens: the lid moves on and leaves its range.
constexpr float kEndLatchX = 342, kEndLatchY = 454;

// The lid and latches, the lid's state 0 the game's only playable state and its final state: the
// skip moves it on, as does the first opened latch; the other latches stay shut (state 0 of 2).
// Marked as decoration, the gate of the contract fixture goes with them.
MiniGameFixture EndFixture(bool decoration) {
    MiniGameFixture f = *FindContractFixture(kEndPuzzleType);
    f.File(kEndBehaviorPath,
           "<Behavior><conditions size=\"1\"><condition><object>lid</object><min_state>0</min_state>"
           "<max_state>0</max_state></condition></conditions><final_object><object>lid</object><state>0</state>"
           "</final_object><puzzle_objects size=\"4\"><name>lid</name><name>latch_a</name><name>latch_b</name>"
           "<name>latch_c</name></puzzle_objects></Behavior>");
    if (decoration)
        for (const char* name : kEndObjects) {
            std::string& text = f.objects[name];
            text.replace(text.find("</layer>"), 8, "</layer><decorate>1</decorate>");
        }
    return f;
}

// A game of the sets whose own skip ends it three frames after the skip, as the replayed solutions
// of the sets' games do.
class DelayedSkipGame : public SetMiniGame {
public:
    bool Skip() override {
        countdown = 3;
        return true;
    }
    void UpdateGame(float) override {
        if (countdown > 0 && --countdown == 0) Solve();
    }
    int countdown = 0;
};

class FirstFamilyEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterGameClassOf<DelayedSkipGame>(FindGameTypeRow(kEndProbeType)->className);
    }
    void TearDown() override { UnregisterGameClass(FindGameTypeRow(kEndProbeType)->className); }
};

TEST_F(FirstFamilyEndTest, APlayedEndClosesOnlyWhenWhatIsNotDecorationStandsInItsLastState) {
    struct Case {
        bool decoration;
        bool closes;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.decoration ? "decoration" : "not decoration");
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kEndPuzzleType, EndFixture(c.decoration)), nullptr);
        harness.frames(2);
        harness.click(kEndLatchX, kEndLatchY);
        const int frames = FramesUntilClosed(harness);
        if (c.closes)
            EXPECT_GE(frames, 0);
        else
            EXPECT_EQ(frames, -1) << "two latches shut and the lid short of its last state hold the game open";
    }
}

TEST_F(FirstFamilyEndTest, ASkipClosesTheGameWhateverStateItsObjectsStandIn) {
    for (int type : {kEndPuzzleType, kEndProbeType}) {
        SCOPED_TRACE(type);
        MiniGameHarness harness;
        ASSERT_NE(harness.make(type, EndFixture(false)), nullptr);
        harness.frames(2);
        ASSERT_GE(harness.skip(), 0);
        EXPECT_GE(FramesUntilClosed(harness), 0) << "the skip's end closes the window";
    }
}

}  // namespace
