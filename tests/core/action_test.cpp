/*
 * Checks how a node's list of actions is matched against a fired trigger and carried out. A test
 * fills the list, fires a trigger and reads the result from recorders: game-wide requests land in
 * the fake services, requests to the control itself in the control's own lists. The services and
 * the log sink are installed through free functions, so the fixture sets them before each test and
 * clears them afterwards. Parameters are stored as strings and become numbers or flags only when
 * an action runs.
 */
#include <gtest/gtest.h>

#include "core/Action.h"
#include "core/CoreLog.h"

namespace {

// Game requests become short strings in one list, so a single comparison checks both what was
// asked and in which order.
struct FakeServices : IActionServices {
    bool HasGameControlCenter() override { return true; }
    void SwitchParallelGame(bool instant) override { calls.push_back(instant ? "parallel instant" : "parallel"); }
    void StartGameByNumber(int n) override { calls.push_back("game " + std::to_string(n)); }
    void RequestMovieStop(const std::string& name) override { calls.push_back("stop " + name); }
    void GetGameMousePos(float* x, float* y) override { *x = 100, *y = 200; }
    std::vector<std::string> calls;
};

// An interface control as the actions see it.
struct Control : CActionHolder {
    // The argument 1 makes the holder count as a control; the skin test sets ownerKind to 0 to get
    // a plain node.
    Control() : CActionHolder(1) {}
    int GetOwnerSkin() const override { return skin; }
    // Only records the request: skin keeps the value the test gave it, so one action cannot change
    // the condition for the next.
    void SetOwnerSkin(int s) override { calls.push_back("skin " + std::to_string(s)); }
    int CountOwnerMovies(const std::string&) const override { return running; }
    void OwnerPlayMovie(const ActionMovieRequest& r) override { movies.push_back(r); }
    int skin = 0, running = 0;
    std::vector<std::string> calls;
    std::vector<ActionMovieRequest> movies;
};

TAction Act(const char* event, const char* type, std::map<std::string, std::string> params = {}) {
    return {event, type, std::move(params), {}};
}

struct Actions : ::testing::Test {
    void SetUp() override {
        SetActionServices(&services);
        SetCoreLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // The sink captures this and the services pointer refers to a member, so both must be cleared
    // before the fixture is destroyed, or a later action would reach a dead object.
    void TearDown() override {
        SetActionServices(nullptr);
        SetCoreLogSink(nullptr);
    }
    FakeServices services;
    std::vector<std::string> log;
};

TEST_F(Actions, ClickRunsEveryClickActionInOrder) {
    CActionHolder node;
    // The middle action waits for another event; it has to be skipped without ending the run, so
    // the third one still fires.
    node.actions = {Act("Click", "StartGame", {{"game_n", "4"}}), Act("OnMouseIntersect", "StartGame"),
                    Act("Click", "StartParallelGame", {{"instant_start", "1"}})};
    node.FireTrigger(TriggerClick);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"game 4", "parallel instant"}));
}

// A name missing from the tables looks up as 0: an unknown event acts on a click, an unknown type
// starts the parallel game, and an unknown action name finds the actions of kind 0. Each unknown
// name that acts is named in the log.
TEST_F(Actions, UnknownNamesLookUpAsTheFirstOfTheirTable) {
    CActionHolder node;
    node.actions = {Act("Clik", "StartGame", {{"game_n", "7"}}), Act("Click", "StartGaem", {{"instant_start", "1"}}),
                    Act("OnMouseIntersect", "Nothing")};
    node.FireTrigger(TriggerMouseIntersectLost);
    EXPECT_TRUE(services.calls.empty()) << "an unknown event is a click, not any trigger";
    node.FireTrigger(TriggerClick);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"game 7", "parallel instant"}));
    // "Nothing" adds no third line, because its event was never fired and the name was not acted
    // on.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("\"Clik\""), std::string::npos);
    EXPECT_NE(log[1].find("\"StartGaem\""), std::string::npos);

    std::string value;
    EXPECT_TRUE(node.GetActionParam("Unheard", "instant_start", &value)) << "kind 0, as \"StartGaem\" is";
    EXPECT_EQ(value, "1");
    // "StartParallelGame" is kind 0 itself, so writing under this name changes the action stored
    // as "StartGaem".
    node.SetActionParam("StartParallelGame", "instant_start", "0");
    EXPECT_TRUE(node.GetActionParam("StartGaem", "instant_start", &value));
    EXPECT_EQ(value, "0");
}

TEST_F(Actions, SkinChangedRunsOnlyOnControlsWithThatSkin) {
    Control control;
    // Here skin_id is both the condition and the value passed on: with skin 0 nothing runs, with
    // skin 2 the control is asked for skin 2.
    control.actions = {Act("OnSkinChanged", "SetSkin", {{"skin_id", "2"}})};
    control.FireTrigger(TriggerSkinChanged);
    EXPECT_TRUE(control.calls.empty());
    control.skin = 2;
    control.FireTrigger(TriggerSkinChanged);
    EXPECT_EQ(control.calls, (std::vector<std::string>{"skin 2"}));

    // A plain node never runs it, even when its own skin answer matches.
    Control plain;
    plain.ownerKind = 0;
    plain.skin = 2;
    plain.actions = {Act("OnSkinChanged", "SetSkin", {{"skin_id", "2"}}), Act("Click", "SetSkin", {{"skin_id", "3"}})};
    plain.FireTrigger(TriggerSkinChanged);
    plain.FireTrigger(TriggerClick);
    EXPECT_TRUE(plain.calls.empty());
    EXPECT_TRUE(services.calls.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(Actions, PlayMovieAtMouseWithOffsetsAndCountLimit) {
    Control control;
    control.actions = {Act("Click", "PlayMovie",
                           {{"movie_name", "sparkle"}, {"movie_pos_type", "mouse_pos"}, {"movie_pos_offset_x", "10"},
                            {"movie_pos_offset_y", "-5"}, {"movies_max_count", "1"}, {"block_click", "true"}})};
    control.FireTrigger(TriggerClick);
    // ASSERT ends the test on an empty list, since the lines below read movies[0].
    ASSERT_EQ(control.movies.size(), 1u);
    EXPECT_EQ(control.movies[0].movieName, "sparkle");
    // The fake mouse is at (100, 200), so the offsets give 100 + 10 = 110 and 200 - 5 = 195.
    EXPECT_FLOAT_EQ(control.movies[0].x, 110);
    EXPECT_FLOAT_EQ(control.movies[0].y, 195);
    EXPECT_TRUE(control.movies[0].blockClick);
    control.running = 1;  // one already runs: the limit holds
    control.FireTrigger(TriggerClick);
    EXPECT_EQ(control.movies.size(), 1u);
}

TEST_F(Actions, ParamsByActionName) {
    CActionHolder node;
    node.actions = {Act("Click", "StopMovie", {{"movie_name", "a"}})};
    std::string value;
    EXPECT_TRUE(node.GetActionParam("StopMovie", "movie_name", &value));
    EXPECT_EQ(value, "a");
    // The stored action itself is changed, so the click that follows stops "b" and not "a".
    node.SetActionParam("StopMovie", "movie_name", "b");
    node.FireTrigger(TriggerClick);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"stop b"}));
    EXPECT_FALSE(node.GetActionParam("PlayMovie", "movie_name", &value));
}

}  // namespace
