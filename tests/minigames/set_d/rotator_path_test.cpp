// The rotators and travelling buttons (306) on the harness: the solving clicks and the travel's
// moves at their pauses, a button done or not ready refused without a sound, an object both button
// and rotator, buttons and rotators found among the world objects, the wrap list's steps 10 and 11
// with their ends, every button done at the set-up, the pointer and cursor held off during a
// travel, the two skips (a ready button starting by itself only with "value4"), the debug lines, and the kept
// integers as the state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Font.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/RotatorPath.h"
#include "minigames/shared/SetMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/RotatorPathFixture.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

namespace rp = rotator_path_fixture;
constexpr int kRotatorPathType = 306;

class RotatorPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Two frames are enough for the set-up and the first update, which the test with every button
    // done relies on. The saved game is dropped first because several tests call this in a loop on
    // one harness.
    CRotatePath* Make(const rp::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kRotatorPathType, rp::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CRotatePath*>(harness.game());
    }
    void Click(engVector at) { harness.click(at.x, at.y); }
    // Gives -1 when the game or the object is missing, so a wrong name shows up as a failed
    // comparison instead of a crash.
    int StateOf(const char* name) {
        auto* game = dynamic_cast<CRotatePath*>(harness.game());
        CWorldObject* object = game ? game->FindObject(name) : nullptr;
        return object ? object->GetStateIndex() : -1;
    }
    // Needs rp_b among the puzzle objects, since FindObject returns null for a world object that
    // is not listed there. The test that unlists the button reads it through FindWorldObjectByName
    // instead.
    float ButtonX() {
        auto* game = dynamic_cast<CRotatePath*>(harness.game());
        return game ? game->FindObject("rp_b")->GetPosition()->x : -1;
    }
    MiniGameHarness harness;
};

TEST_F(RotatorPathTest, TheButtonTravelsItsThreeMovesAfterTheirPausesAndSolves) {
    CRotatePath* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(StateOf("rp_r1"), 0);
    EXPECT_EQ(StateOf("rp_r2"), 1);
    // A press before the rotators hold their arrangement must be silent, so the single sound
    // counted further down can come from the travel alone.
    Click(rp::kButton);
    EXPECT_EQ(game->phase, CRotatePath::kWaiting) << "not ready yet";
    EXPECT_EQ(CountSound(harness, "rp_turn"), 0);
    // One click moves each rotator one state on, 0 to 1 and 1 to 2, which is the arrangement 1|2
    // the button waits for.
    Click(rp::kRotator1);
    Click(rp::kRotator2);
    EXPECT_EQ(StateOf("rp_r1"), 1);
    EXPECT_EQ(StateOf("rp_r2"), 2);
    PressFrame(harness, rp::kButton.x, rp::kButton.y);
    ASSERT_EQ(game->phase, CRotatePath::kTravelling);
    EXPECT_EQ(CountSound(harness, "rp_turn"), 1);
    // 100 ms to (300, 400); 200 ms pause, 50 ms to (350, 400); 400 ms pause, then r2's first point,
    // measured from where the button started (200 px), 200 ms to (400, 400).
    struct Check {
        int ms;
        float x;
    };
    int elapsed = 0;
    // By the plain sums the moves end at 100, 350 and 950 ms, but a step can start only on a
    // frame, so the real times run a little later and the button still stands at 300 at 320 ms. An
    // x of -1 marks the sample taken in mid-move.
    for (const Check& c : std::vector<Check>{{200, 300}, {320, 300}, {600, 350}, {720, 350}, {900, -1}, {1100, 400}}) {
        // The elapsed time carries over from one check to the next, so the table must stay in
        // rising order. It grows by 16 a frame, so a sample can fall up to 15 ms after its nominal
        // time: 600 is read at 608.
        while (elapsed < c.ms) {
            harness.frame();
            elapsed += 16;
        }
        if (c.x < 0) {
            // The last stretch is 50 px, from 350 to 400, but its time comes from the 200 px
            // between the button's start and 400. At 50 ms the move would be over by now and x
            // would be 400, which the upper bound rules out.
            EXPECT_GT(ButtonX(), 355.0f) << "the last move under way at about " << c.ms << " ms";
            EXPECT_LT(ButtonX(), 395.0f) << "it lasts 200 ms, not 50";
        } else {
            EXPECT_EQ(ButtonX(), c.x) << "at about " << c.ms << " ms";
        }

    }
    harness.frames(5);
    EXPECT_EQ(StateOf("rp_b"), 1) << "done";
    EXPECT_EQ(game->phase, CRotatePath::kSolved);
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->FindObject("gate")->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The button and the rotators are the game's world objects: the data lists only the rotators among
// the puzzle objects (for their start states and the skip). The button is not passed over as done at
// the set-up, and the readiness, the travel and the clicks find their objects in the world.
TEST_F(RotatorPathTest, ButtonsAndRotatorsAreFoundAmongTheGamesWorldObjects) {
    MiniGameFixture fixture = rp::Fixture();
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<name>rp_b</name>", ""));
    // The list's size attribute is lowered along with the removed name, so that the count and the
    // entries still agree.
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<puzzle_objects size=\"4\">", "<puzzle_objects size=\"3\">"));
    harness.forgetSavedGame();
    ASSERT_TRUE(harness.make(kRotatorPathType, fixture));
    harness.frames(2);
    auto* game = dynamic_cast<CRotatePath*>(harness.game());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->FindObject("rp_b"), nullptr) << "no puzzle object";
    EXPECT_EQ(game->phase, CRotatePath::kWaiting) << "the button is not done";
    EXPECT_FALSE(game->solved);
    Click(rp::kRotator1);
    Click(rp::kRotator2);
    PressFrame(harness, rp::kButton.x, rp::kButton.y);
    ASSERT_EQ(game->phase, CRotatePath::kTravelling);
    // The frame cap, nearly two seconds against a travel of about one, turns a travel that never
    // ends into a failed check instead of a hang.
    for (int i = 0; i < 120 && game->phase == CRotatePath::kTravelling; ++i) harness.frame();
    EXPECT_EQ(game->phase, CRotatePath::kSolved);
    EXPECT_EQ(game->FindWorldObjectByName("rp_b")->GetPosition()->x, 400.0f) << "the travel's end";
}

TEST_F(RotatorPathTest, NoObjectAnswersThePointerAndTheCursorIsHiddenWhileAButtonTravels) {
    rp::Layout layout;
    // These starts already match the arrangement 1|2, so the button is ready without a click on a
    // rotator.
    layout.rotatorStarts = {"1", "2"};
    CRotatePath* game = Make(layout);
    ASSERT_NE(game, nullptr);
    PressFrame(harness, rp::kButton.x, rp::kButton.y);
    harness.frame();
    ASSERT_EQ(game->phase, CRotatePath::kTravelling);
    // This flag is a global and not part of the game, so it has to be cleared again when the
    // travel ends, as checked below; left set, it would keep objects from answering the pointer.
    EXPECT_TRUE(g_SuspendObjectHitTest);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    Click(rp::kRotator1);
    EXPECT_EQ(StateOf("rp_r1"), 1) << "a rotator is not turned during a travel";
    ASSERT_TRUE(game->rotateSound);
    // The switch ends the sound but not the travel, which still runs to its end in the frames that
    // follow.
    game->OnDifficultyChanged();
    EXPECT_FALSE(game->rotateSound) << "the difficulty switch stops the rotate sound";
    harness.frames(70);
    EXPECT_FALSE(g_SuspendObjectHitTest);
    EXPECT_EQ(game->phase, CRotatePath::kSolved);
}

TEST_F(RotatorPathTest, TheSkipButtonsUpdateEndsARunningTravelAtOnce) {
    rp::Layout layout;
    layout.rotatorStarts = {"1", "2"};
    CRotatePath* game = Make(layout);
    ASSERT_NE(game, nullptr);
    PressFrame(harness, rp::kButton.x, rp::kButton.y);
    ASSERT_EQ(game->phase, CRotatePath::kTravelling);
    EXPECT_EQ(ButtonX(), rp::kButtonAt.x);
    // Called directly, without a frame in between, so the jump from the start to the last point
    // can come from this call alone.
    game->UpdateSkipButton();
    EXPECT_EQ(ButtonX(), 400.0f) << "at the travel's last point";
    EXPECT_EQ(StateOf("rp_b"), 1) << "done";
    EXPECT_EQ(game->phase, CRotatePath::kTravelling) << "the phase is left as it is";
}

TEST_F(RotatorPathTest, ADoneButtonOrOneWithoutItsArrangementPlaysNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> starts;
        std::vector<std::string> arrangements;
        std::string done;
    };
    // In the first case the second rotator is at 1 where 2 is wanted. In the second the rotators
    // stand well but the empty arrangement never counts as ready. In the third the done state is
    // 0, the state the button starts in.
    for (const Case& c : std::vector<Case>{{"arrangement not held", {"1", "1"}, {"1|2"}, "1"},
                                           {"no arrangement", {"1", "2"}, {""}, "1"},
                                           {"already done", {"1", "2"}, {"1|2"}, "0"}}) {
        rp::Layout layout;
        layout.rotatorStarts = c.starts;
        layout.arrangements = c.arrangements;
        layout.done = c.done;
        CRotatePath* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        // The count is taken anew for each case because one harness serves all three.
        const int before = CountSound(harness, "rp_turn");
        Click(rp::kButton);
        // Tested as not travelling rather than as waiting, because with its one button already
        // done the third case is solved from the start.
        EXPECT_NE(game->phase, CRotatePath::kTravelling) << c.what;
        EXPECT_EQ(CountSound(harness, "rp_turn"), before) << c.what;
        EXPECT_EQ(ButtonX(), rp::kButtonAt.x) << c.what;
    }
}

TEST_F(RotatorPathTest, EveryButtonDoneAtTheSetUpSolvesOnTheFirstUpdate) {
    rp::Layout layout;
    // The button starts in state 0, so naming 0 as the done state makes it done before any click,
    // and the win needs no travel.
    layout.done = "0";
    CRotatePath* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CRotatePath::kSolved);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->FindObject("gate")->GetStateIndex(), 1);
}

TEST_F(RotatorPathTest, AnObjectThatIsButtonAndRotatorTravelsThenTurns) {
    rp::Layout layout;
    layout.buttons = {"rp_r1"};
    // The press finds rp_r1 in state 0 as the arrangement asks, starts the travel along state 0's
    // path, and then turns it to 1 as a rotator. Turning first would break the arrangement and the
    // travel would be refused. The travel's end sets state 2.
    layout.arrangements = {"0"};
    layout.r1[0].pos = "450x260";
    layout.done = "2";
    CRotatePath* game = Make(layout);
    ASSERT_NE(game, nullptr);
    PressFrame(harness, rp::kRotator1.x, rp::kRotator1.y);
    EXPECT_EQ(game->phase, CRotatePath::kTravelling);
    EXPECT_EQ(game->runningButton, game->FindObject("rp_r1"));
    EXPECT_EQ(StateOf("rp_r1"), 1) << "turned after its travel began";
    harness.frames(30);
    EXPECT_EQ(game->FindObject("rp_r1")->GetPosition()->x, 450.0f) << "along its start state's path";
    EXPECT_EQ(StateOf("rp_r1"), 2) << "done";
}

TEST_F(RotatorPathTest, TheWrapListStepsTenAndElevenAndWithoutItTheValueIsTheState) {
    struct Case {
        std::string wrap, combination, start;
        int after;
    };
    // The wrap list reads as pairs, 4 to 1 and 0 to 3. Step 11 takes 3 to 4, which becomes 1, and
    // step 10 takes 1 to 0, which becomes 3; 1 to 2 and 2 to 1 meet no pair. With no list, 11 is
    // the state itself. In the last case only 2:3 counts: there is no rotator 7, and the other
    // entries have no value.
    for (const Case& c : std::vector<Case>{{"", "2:11", "1", 11},
                                           {"4|1|0|3", "2:11", "3", 1},
                                           {"4|1|0|3", "2:11", "1", 2},
                                           {"4|1|0|3", "2:10", "1", 3},
                                           {"4|1|0|3", "2:10", "2", 1},
                                           {"", "2:11", "1", 11},
                                           {"", " 2:3 | 7:1 | 2 | x", "1", 3}}) {
        rp::Layout layout;
        layout.wrap = c.wrap;
        layout.r1[0].combination = c.combination;
        layout.rotatorStarts = {"0", c.start};
        // Twelve states, 0 to 11, so that the value 11 taken as a plain state exists.
        layout.r2.resize(12);
        CRotatePath* game = Make(layout);
        ASSERT_NE(game, nullptr);
        Click(rp::kRotator1);
        harness.frames(15);  // a state further away is reached one state at a time
        EXPECT_EQ(StateOf("rp_r2"), c.after) << c.wrap << " " << c.combination << " from " << c.start;
    }
}

// The first skip lines the rotators up one a frame; a ready button then starts by itself only
// with "value4"; the second skip wins at once.
TEST_F(RotatorPathTest, TheFirstSkipLinesTheRotatorsUpTheSecondWins) {
    for (const std::string autoStart : {"", "1"}) {
        rp::Layout layout;
        // Both rotators start away from the arrangement 1|2, so each has to be moved, and r1 goes
        // from 3 to 1 in a single frame without passing through 2.
        layout.rotatorStarts = {"3", "0"};
        layout.autoStart = autoStart;
        CRotatePath* game = Make(layout);
        ASSERT_NE(game, nullptr);
        // False tells that the game is not over: this call only switches the skip mode on, and the
        // frames after it do the lining up.
        EXPECT_FALSE(game->Skip());
        EXPECT_TRUE(game->skipMode);
        harness.frame();
        EXPECT_EQ(StateOf("rp_r1"), 1) << "one rotator a frame";
        EXPECT_EQ(StateOf("rp_r2"), 0);
        harness.frame();
        EXPECT_EQ(StateOf("rp_r2"), 2);
        EXPECT_EQ(game->phase, autoStart.empty() ? CRotatePath::kWaiting : CRotatePath::kTravelling)
            << "the lined-up button starts by itself only with \"value4\" \"" << autoStart << "\"";
        // The button is not done yet even where its travel has begun, so the solved phase that
        // follows comes from the second skip and not from a travel that happened to end.
        EXPECT_EQ(StateOf("rp_b"), 0) << autoStart;
        EXPECT_TRUE(game->Skip()) << "the second skip";
        EXPECT_EQ(game->phase, CRotatePath::kSolved);
    }
    // Without "value4" the lined-up board waits, clicks not taken, for the second skip; with it the
    // first skip plays the game out.
    for (const std::string autoStart : {"", "1"}) {
        SCOPED_TRACE(autoStart);
        rp::Layout layout;
        layout.autoStart = autoStart;
        CRotatePath* game = Make(layout);
        ASSERT_NE(game, nullptr);
        if (autoStart.empty()) {
            harness.centre()->OnSkipMiniGame(nullptr);
            // Far longer than a whole travel, so the waiting phase means that none started, not
            // that one is about to.
            harness.frames(120);
            ASSERT_EQ(harness.game(), game);
            EXPECT_EQ(game->phase, CRotatePath::kWaiting);
            EXPECT_EQ(StateOf("rp_r1"), 1);
            EXPECT_EQ(StateOf("rp_r2"), 2);
            harness.click(rp::kButton.x, rp::kButton.y);
            harness.frames(2);
            EXPECT_EQ(game->phase, CRotatePath::kWaiting) << "a click is not taken";
        }
        // Without the automatic start this is the second skip, as the control centre has already
        // sent the first; with it, this is the first skip, and it must lead to the end by itself.
        EXPECT_GE(harness.skip(), 0);
    }
}

TEST_F(RotatorPathTest, TheDebugLinesNameWhatIsMissingAndAreDrawn) {
    rp::Layout layout;
    layout.debug = "1";
    CRotatePath* game = Make(layout);
    ASSERT_NE(game, nullptr);
    CWorldObject* button = game->FindObject("rp_b");
    // The line lists the wanted states that are held, each followed by a bar, and stops at the
    // first rotator that is off. With r1 at 0 nothing is held; after its click the line begins
    // with 1| and names r2.
    EXPECT_EQ(game->DebugLine(button), "rp_b  :fail on state - 1 in object: rp_r1");
    Click(rp::kRotator1);
    EXPECT_EQ(game->DebugLine(button), "rp_b  :1|fail on state - 2 in object: rp_r2");
    Click(rp::kRotator2);
    EXPECT_EQ(game->DebugLine(button), "rp_b  :1|2|");
    Font* font = SetMiniGame::LocationFont("fnt_system");
    ASSERT_NE(font, nullptr);
    Sprite* glyph = font->GetSprite(static_cast<uint32_t>('r'));
    ASSERT_NE(glyph, nullptr);
    std::vector<RecordedDraw> drawn;
    // Keeps the draws made with the texture of the line's first letter, so another sprite drawn at
    // the same spot cannot pass for the text.
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        if (draw.call.handle == glyph->GetTexture()) drawn.push_back(draw);
    EXPECT_TRUE(DrawnQuadAt(drawn, 10, 10, 18, 18)) << "the first line at (10, 10)";
    // State 1 is the button's done state, and it takes precedence: the line no longer lists the
    // rotators although both still hold.
    button->SetState(1, false);
    EXPECT_EQ(game->DebugLine(button), "rp_b  :Finished Move");
}

TEST_F(RotatorPathTest, TheStateTextKeepsTheIntegersItWasGiven) {
    CRotatePath* game = Make();
    ASSERT_NE(game, nullptr);
    // The text is spelled out rather than built with SaveNumbers, so a change to the written
    // format fails here instead of altering both sides alike.
    const std::string golden =
        "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"2\">\n\t\t<param>3</param>\n\t\t<param>5</param>\n"
        "\t</int_array>\n</Serialize>\n";
    EXPECT_EQ(game->SaveState(), SetMiniGame::SaveNumbers({}));
    EXPECT_TRUE(game->LoadState(SetMiniGame::SaveNumbers({3, 5})));
    EXPECT_EQ(game->SaveState(), golden);
    // The second load reports success yet changes nothing: once the list holds 3 and 5, later
    // numbers are accepted and dropped. Text that cannot be read is refused.
    EXPECT_TRUE(game->LoadState(SetMiniGame::SaveNumbers({7})));
    EXPECT_EQ(game->SaveState(), golden) << "a kept list is not replaced";
    EXPECT_FALSE(game->LoadState("garbage"));
}

}  // namespace
