// The case button: its parameters and game number, the lit check, tagging inventory objects on a
// click (only while enabled and visible, once per iterated object), the tags' expiry, the loop
// sound and movie while lit, game events 3 and 37 and the program-wide pointer.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/media/SoundManager.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/CaseButton.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGameScreenHost.h"

namespace {

// Adds up the entries logged as played under this name over the whole log. Nothing here clears the
// log, so a caller takes a count beforehand and compares the difference.
int CaseSoundPlays(const std::string& sound) {
    int n = 0;
    // Comparison and && bind tighter than +=, so each entry adds 1 when both the name and the
    // played flag match, otherwise 0.
    for (const SoundLogEntry& e : GetSoundManager().LogEntries()) n += e.name == sound && e.played;
    return n;
}

struct CaseFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // (500, 500) lies outside the 40 x 20 button at the origin, so a plain UpdateInput never
        // counts as a hover or a click; Click moves the mouse in for one frame.
        screen.mouseX = screen.mouseY = 500;
        // "empty" is listed with a count of 0, which is a different case from a name such as
        // "missing" that is not listed at all.
        screen.inventory = {{"key", 1}, {"ring", 1}, {"empty", 0}};
    }
    void TearDown() override {
        GetEventManager().Update(0);
        GuiFixture::TearDown();
    }
    // A 40 x 20 box button at (0, 0) with the parameters.
    static void Make(CCaseButton& b, std::map<std::string, std::string> params) {
        b.name = "case";
        b.layoutBounds.right = 40;
        b.layoutBounds.bottom = 20;
        b.SetParamValue("subtype", "box");
        b.SetParamValue("standart", "1");
        // The map hands the parameters over in key order, not in the order a test writes them. All
        // of them must be set before LoadParams, which turns the texts into the fields the tests
        // read.
        for (const auto& [k, v] : params) b.SetParamValue(k.c_str(), v.c_str());
        b.LoadParams();
    }
    // Plays one whole click: a single input frame with the mouse at (10, 10) and the button
    // released, then the mouse goes back outside so later frames only pass time.
    void Click(CCaseButton& b) {
        // This flag is shared by the program's buttons and outlives a frame, so it is cleared
        // first; a press left over from an earlier click could otherwise swallow this one.
        ButtonPressTaken() = false;
        screen.mouseX = screen.mouseY = 10;
        screen.released = true;
        b.UpdateInput(0.01f);
        screen.released = false;
        screen.mouseX = screen.mouseY = 500;
    }
    static void SendEvent(int event, std::vector<std::string> texts) {
        // The texts are queued before the message is sent, in the order the receiver is to read
        // them.
        for (const std::string& t : texts) GetEventManager().PushMessageParam(t);
        GetEventManager().SendMessage(1, event, kAnySender);
    }
    FakeGameScreenHost screen;
    RecordingParticles particles;
};

TEST_F(CaseFixture, ParametersAndDefaults) {
    const struct {
        const char* moviePos;
        const char* timer;
        engVector position;
        float tagTime;
    } cases[] = {
        {"12|34", "", {12, 34}, 2.0f},
        {"12", "0.5", {0, 0}, 0.5f},  // one number: unused
        {"1|2|3", "1", {0, 0}, 1.0f},  // three numbers: unused
    };
    for (const auto& c : cases) {
        CCaseButton b;
        // The blanks around " key|ring " must be trimmed, or the names would not match the
        // inventory's.
        Make(b, {{"useful_movie_pos", c.moviePos}, {"timer_case", c.timer}, {"inventory_case_objects", " key|ring "},
                 {"iterated_case_N", "1|2"}});
        EXPECT_EQ(b.moviePosition, c.position) << c.moviePos;
        EXPECT_FLOAT_EQ(b.tagTime, c.tagTime);
        // No row sets "hint_check_timer", so this is the default period between lit checks.
        EXPECT_FLOAT_EQ(b.checkPeriod, 2.0f);
        EXPECT_EQ(b.inventoryObjects, (std::vector<std::string>{"key", "ring"}));
        EXPECT_EQ(b.iterateCounts, (std::vector<int>{1, 2}));
    }
}

TEST_F(CaseFixture, GameNumberAndTheLitCheck) {
    screen.mainGame = true;
    // Only game 5 has a hint, so a button lights up only if it picks 5 as its game number.
    screen.hintFor[5] = true;
    const struct {
        const char* startGame;  // "game_n" of a StartGame action; null: no action
        const char* useful;
        bool lit;
        // The games the check must ask about, in order. "5|9" expects just {5}: the first useful
        // game answers and 9 is not asked.
        std::vector<int> asked;
    } cases[] = {
        {"5", "9", true, {5}},
        {"-1", "5", true, {5}},  // -1 falls to the useful games
        {nullptr, "5|9", true, {5}},
        {nullptr, "9", false, {9}},
        {nullptr, "", false, {}},  // no game number: never lit
        {nullptr, "-1", false, {}},
    };
    for (const auto& c : cases) {
        screen.hintQueries.clear();
        CCaseButton b;
        // The action is added before Make because the game number must be known by the time the
        // parameters are loaded. In the first row its 5 wins over the useful game 9.
        if (c.startGame) b.actions.push_back({"click", "StartGame", {{"game_n", c.startGame}}, {}});
        Make(b, {{"useful_games", c.useful}, {"hint_check_timer", "1"}});
        b.UpdateInput(0.6f);
        EXPECT_TRUE(screen.hintQueries.empty());  // the period has not passed
        // 0.6 + 0.6 = 1.2 passes the period of 1, so the check runs now and only once; a second
        // query would make the list longer than expected.
        b.UpdateInput(0.6f);
        EXPECT_EQ(b.lit, c.lit) << c.useful;
        EXPECT_EQ(screen.hintQueries, c.asked) << c.useful;
    }
}

TEST_F(CaseFixture, AClickTagsMatchingListsOnce) {
    const struct {
        const char* inventory;
        const char* iterated;
        bool enabled, visible;
        std::vector<std::string> marked;
    } cases[] = {
        {"key|ring", "door|chest", true, true, {"key", "ring"}},
        {"key|ring", "door", true, true, {}},               // lists of different lengths
        {"missing|empty", "a|b", true, true, {}},           // no container, or an empty one: no mark
        {"key|ring", "door|chest", false, true, {"key", "ring"}},  // disabled: tagged all the same
        {"key|ring", "door|chest", true, false, {}},        // hidden: nothing is tagged
    };
    for (const auto& c : cases) {
        // Only the marks are reset per row. The particle recorder keeps collecting over the whole
        // table, which the totals after the loop rely on.
        screen.marked.clear();
        CCaseButton b;
        Make(b, {{"inventory_case_objects", c.inventory}, {"iterated_case_objects", c.iterated},
                 {"kill_case_paricle", "kill"}});
        b.SetEnable(c.enabled);
        b.SetVisible(c.visible);
        Click(b);
        Click(b);  // a second click before the tag time adds nothing
        std::vector<std::string> marked;
        for (const auto& [object, emitter] : screen.marked) marked.push_back(object);
        EXPECT_EQ(marked, c.marked) << c.inventory << " / " << c.iterated;
    }
    EXPECT_EQ(particles.createdEmitters.front(), "kill");
    // The first and fourth rows start two emitters each and the other three none, so 2 + 0 + 0 + 2
    // + 0 = 4. The repeated clicks add nothing to it.
    EXPECT_EQ(particles.started.size(), 4u);
}

TEST_F(CaseFixture, TagsExpireIntoTheInventoryAndTheNextState) {
    screen.mainGame = true;
    CCaseButton b;
    Make(b, {{"inventory_case_objects", "key|empty"}, {"iterated_case_objects", "door|shelf"}, {"timer_case", "1"}});
    Click(b);
    EXPECT_EQ(b.removals.size(), 2u);  // the empty container still gets its tag
    b.UpdateInput(0.5f);
    EXPECT_TRUE(screen.taken.empty());
    // 0.5 + 0.6 = 1.1 is past the tag time of 1, so both tags expire in this frame, in the order
    // of the inventory list.
    b.UpdateInput(0.6f);
    EXPECT_TRUE(b.removals.empty());
    EXPECT_EQ(screen.taken, (std::vector<std::string>{"key", "empty"})) << "out of the saved list, not only the panel";
    EXPECT_TRUE(screen.removed.empty());
    EXPECT_EQ(screen.iterated, (std::vector<std::string>{"door", "shelf"}));
}

// Drives AdvanceRemovals directly instead of going through UpdateInput, so no click frame adds its
// 0.01 and the limit itself can be hit. Whole steps of 1 have no rounding in a float, which makes
// 1 + 1 equal the default 2 exactly; the tag must be past its time, not merely at it.
TEST_F(CaseFixture, ATagWaitsUpToItsTimeExactlyThenTakesTheItemAndAsksForTheIteration) {
    struct Case {
        const char* what;
        bool mainGame;
        bool itemStillThere;
        std::vector<std::string> taken, iterated;
    };
    for (const Case& c : {Case{"both steps", true, true, {"key"}, {"door"}}, Case{"no main game", false, true, {"key"}, {}},
                          Case{"the item already used", true, false, {}, {"door"}}}) {
        screen.inventory = {{"key", 1}};
        screen.taken.clear();
        screen.iterated.clear();
        screen.mainGame = c.mainGame;
        CCaseButton b;
        Make(b, {{"inventory_case_objects", "key"}, {"iterated_case_objects", "door"}});
        Click(b);
        ASSERT_EQ(b.removals.size(), 1u) << c.what;
        // The item goes after the click, so the tag already exists. Taking is skipped when it
        // expires, but the iteration is still asked for: the two steps do not depend on each
        // other.
        if (!c.itemStillThere) screen.inventory.clear();
        b.AdvanceRemovals(1);
        b.AdvanceRemovals(1);
        EXPECT_EQ(b.removals.size(), 1u) << c.what << ": elapsed exactly 2 of the default 2 still waits";
        EXPECT_TRUE(screen.taken.empty()) << c.what;
        b.AdvanceRemovals(1);
        EXPECT_TRUE(b.removals.empty()) << c.what << ": done once";
        EXPECT_EQ(screen.taken, c.taken) << c.what;
        EXPECT_EQ(screen.iterated, c.iterated) << c.what;
        b.AdvanceRemovals(1);
        EXPECT_EQ(screen.taken, c.taken) << c.what << ": the work is done exactly once";
    }
}

TEST_F(CaseFixture, GameEventsAndThePendingTrigger) {
    screen.mainGame = true;
    CCaseButton b;
    Make(b, {{"useful_games", "4"}});
    // Set by hand, so the test needs neither a hint nor the wait for a lit check.
    b.lit = true;
    // The second text is the game number. 5 differs from the button's own game 4 and leaves it
    // lit; the next event carries 4 and puts it out.
    SendEvent(3, {"coin", "5"});
    EXPECT_TRUE(b.lit);
    SendEvent(3, {"coin", "4"});
    EXPECT_FALSE(b.lit);

    b.SetEnable(false);
    b.pendingTriggerName = "case_done";
    // Event 37 does two things at once: it enables the button again and fires the waiting trigger
    // under game number 4. The name is then emptied, which keeps the next event 37 from firing it
    // twice.
    SendEvent(37, {"coin"});
    EXPECT_TRUE(b.IsEnabled());
    EXPECT_EQ(screen.triggers, (std::vector<std::string>{"4:case_done:"}));
    EXPECT_TRUE(b.pendingTriggerName.empty());
    SendEvent(37, {"coin"});
    EXPECT_EQ(screen.triggers.size(), 1u);
}

TEST_F(CaseFixture, LoopSoundAndMovieWhileLit) {
    // Declared before the button so that the movies exist when LoadParams asks for "glow" and are
    // still there when the button is destroyed.
    ScriptedMovies movies;
    movies.known["glow"] = 0;
    CCaseButton b;
    Make(b, {{"useful_movie", "glow"}, {"useful_movie_pos", "3|4"}, {"sound_activated", "case_loop_snd"},
             {"useful_games", "4"}});
    auto* glow = movies.Last("glow");
    ASSERT_NE(glow, nullptr);
    const int before = CaseSoundPlays("case_loop_snd");
    b.UpdateInput(0.01f);
    b.Update(0.01f);
    b.Render();
    EXPECT_EQ(CaseSoundPlays("case_loop_snd"), before);
    EXPECT_EQ(glow->drawn, 0);
    b.lit = true;
    // Being lit is not enough: 4 is also the button's useful game, and the loop stays silent while
    // that game is the open one. Setting -1 below lifts this.
    screen.additionalNumber = 4;  // its own game runs in the mini window: silent
    b.UpdateInput(0.01f);
    EXPECT_EQ(CaseSoundPlays("case_loop_snd"), before);
    screen.additionalNumber = -1;
    b.UpdateInput(0.01f);
    b.Update(0.01f);
    b.Render();
    EXPECT_EQ(CaseSoundPlays("case_loop_snd"), before + 1);
    // Exactly 1, although Update ran twice: the call made while the button was unlit must not
    // advance the movie.
    EXPECT_EQ(glow->updates, 1);
    EXPECT_EQ(glow->drawnAt, (engVector{3, 4}));
}

TEST_F(CaseFixture, OneButtonThroughTheProgramWidePointer) {
    // Holds only if no button from an earlier test is still alive; the tests keep theirs as locals
    // for that reason.
    EXPECT_EQ(CCaseButton::Current(), nullptr);
    {
        CCaseButton first;
        EXPECT_EQ(CCaseButton::Current(), &first);
        first.position = {100, 50};
        first.SetParamValue("hint_delta_x", "-10");
        first.SetParamValue("hint_delta_y", "5.5");
        // The hint point is the position plus the deltas: 100 - 10 = 90 and 50 + 5.5 = 55.5.
        // LoadParams is never called here, so the deltas must work without it.
        EXPECT_EQ(first.HintPoint(), (engVector{90, 55.5f}));
    }
    EXPECT_EQ(CCaseButton::Current(), nullptr);
}

}  // namespace
