// The scene switcher over recording scenes: deferred and immediate switches, the order of making
// and releasing, the scene-changed event, the control centre's kind and the failure paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/files/GameLog.h"
#include "flow/SceneManager.h"
#include "scenes/BaseScene.h"

namespace {

// The log lives outside the scenes because the tests read it after the manager has deleted them,
// and the "delete" note itself is written from a destructor.
std::vector<std::string>& SceneLog() {
    static std::vector<std::string> log;
    return log;
}

// A scene that writes down each call with its kind at the end, as in "release 1". The order of
// notes from two scenes shows how their lives overlap during a switch.
class RecordingScene : public CBaseScene {
public:
    RecordingScene(int kind, bool createOk, std::function<void()> duringCreate)
        : kind_(kind), createOk_(createOk), duringCreate_(std::move(duringCreate)) {
        Note("make");
    }
    ~RecordingScene() override { Note("delete"); }
    // The note comes first, then the callback runs while the switch is still under way, and the
    // result is returned last. A scene told to fail has therefore already been made and noted.
    bool Create(const char* script) override {
        Note(std::string("create ") + script);
        if (duringCreate_) duringCreate_();
        return createOk_;
    }
    void Update(float) override { Note("update"); }
    void Release() override { Note("release"); }
    // Serves as a mark that is not null. The scene is no control centre, so the pointer may be
    // compared with null but must not be used.
    CGameControlCenter* GameControlCenter() override { return reinterpret_cast<CGameControlCenter*>(this); }

private:
    void Note(const std::string& what) { SceneLog().push_back(what + " " + std::to_string(kind_)); }
    int kind_;
    bool createOk_;
    std::function<void()> duringCreate_;
};

std::vector<std::string>& EventTexts() {
    static std::vector<std::string> texts;
    return texts;
}

// Keeps the last parameter of the event, where the kind arrives as text; "?" stands for an event
// without parameters.
void OnSceneChanged(EventSender, uintptr_t) {
    const auto& params = GetEventManager().GetMessageParams();
    EventTexts().push_back(params.empty() ? "?" : params.back());
}

void OnSceneScoped(EventSender, uintptr_t) {}

struct SceneManagerTest : ::testing::Test {
    void SetUp() override {
        SceneLog().clear();
        EventTexts().clear();
        // The old file is removed first, so that a text found in the log was written during this
        // test.
        logPath = (std::filesystem::path(::testing::TempDir()) / "scene_manager_log.txt").string();
        std::filesystem::remove(logPath);
        GetGameLog().SetPath(logPath);
        // Kinds 1 to 4 get creators that succeed. 0 and 5 are left without one and serve as the
        // unknown kinds.
        for (int kind = 1; kind <= 4; ++kind) Register(kind, true);
        GetEventManager().AddListener(1, 27, kAnySender, 0, OnSceneChanged);
    }
    void TearDown() override {
        GetEventManager().RemoveListener(1, 27, kAnySender, 0, OnSceneChanged);
        GetEventManager().Update(0);
        manager.ReleaseScene();
        GetGameLog().SetPath({});
    }
    // A later call for the same kind replaces the creator, which is how single tests turn a scene
    // into a failing one.
    void Register(int kind, bool ok, std::function<void()> duringCreate = nullptr) {
        manager.SetCreator(kind, [kind, ok, duringCreate] {
            return std::make_unique<RecordingScene>(kind, ok, duringCreate);
        });
    }
    // Returns the notes and empties the log in one step, so the next check sees just what came
    // after.
    std::vector<std::string> TakeLog() { return std::exchange(SceneLog(), {}); }
    std::string GameLogText() {
        std::ifstream in(logPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CSceneManager manager;
    std::string logPath;
};

using Log = std::vector<std::string>;

TEST_F(SceneManagerTest, DeferredSwitchMakesTheNewSceneOnTheSecondUpdateBeforeReleasingTheOld) {
    ASSERT_NE(manager.RequestScene(1, true), nullptr);
    EXPECT_EQ(TakeLog(), (Log{"make 1", "create Data/Scripts/Scenes/AuthorizeScene.res 1"}));

    // Null is returned because nothing has been made yet. The first update just lets the wait
    // pass, and the second does the switch.
    EXPECT_EQ(manager.RequestScene(2, false), nullptr);
    manager.Update(0.016f);
    EXPECT_EQ(TakeLog(), Log{}) << "no scene update while the switch waits";
    EXPECT_EQ(manager.GetCurrentKind(), 1);
    manager.Update(0.016f);
    // The new scene is constructed while the old one still exists, but its Create runs after the
    // old one has been deleted. Both halves of this order matter to scenes that share resources.
    EXPECT_EQ(TakeLog(), (Log{"make 2", "release 1", "delete 1", "create Data/Scripts/Scenes/BaseGameScene.res 2"}));
    EXPECT_EQ(manager.GetCurrentKind(), 2);
    manager.Update(0.016f);
    EXPECT_EQ(TakeLog(), Log{"update 2"});
}

TEST_F(SceneManagerTest, TwoDeferredRequestsMakeOnlyTheLastKind) {
    manager.RequestScene(1, true);
    TakeLog();
    // The second request overwrites the first, so kind 3 is not even constructed.
    manager.RequestScene(3, false);
    manager.RequestScene(4, false);
    manager.Update(0.016f);
    manager.Update(0.016f);
    const Log log = TakeLog();
    EXPECT_EQ(log.front(), "make 4");
    // Notes end in a space and the kind, so " 3" finds any note of scene 3; the script paths hold
    // no such text.
    for (const std::string& line : log) EXPECT_EQ(line.find(" 3"), std::string::npos) << line;
    EXPECT_EQ(manager.GetCurrentKind(), 4);
}

TEST_F(SceneManagerTest, ASwitchDropsSceneScopedListenersOnly) {
    manager.RequestScene(1, true);
    CEventManager& events = GetEventManager();
    // The last argument marks the first listener as belonging to the scene. The second differs in
    // that flag and in its event number.
    events.AddListener(1, 500, kAnySender, 7, OnSceneScoped, true);
    events.AddListener(1, 501, kAnySender, 7, OnSceneScoped, false);
    manager.RequestScene(2, true);
    events.Update(0);
    EXPECT_FALSE(events.HasListener(1, 500, kAnySender));
    EXPECT_TRUE(events.HasListener(1, 501, kAnySender));
    // The event manager is shared by all tests, so the listener that survived the switch is taken
    // out by hand.
    events.RemoveListener(1, 501, kAnySender, 7, OnSceneScoped);
}

TEST_F(SceneManagerTest, SceneChangedEventCarriesTheKindAsTextEvenForUnknownKinds) {
    // Sent with no scene present, so even the event is left out. The same request further down,
    // with scene 2 in place, does send "5".
    manager.RequestScene(5, true);
    EXPECT_TRUE(EventTexts().empty()) << "no scene yet: no event";
    manager.RequestScene(2, true);
    manager.RequestScene(0, true);
    manager.RequestScene(5, true);
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{"2", "0", "5"}));
    EXPECT_EQ(manager.GetCurrentKind(), 2) << "kinds 0 and 5 change nothing else";
    EXPECT_NE(manager.GetCurrentScene(), nullptr);
}

// RecordingScene offers a centre for every kind, so the null for 1, 2 and 4 is the manager's own
// decision.
TEST_F(SceneManagerTest, ControlCentreOnlyInTheLocationKind) {
    for (int kind : {1, 2, 3, 4}) {
        manager.RequestScene(kind, true);
        EXPECT_EQ(manager.GetGameControlCenter() != nullptr, kind == 3) << "kind " << kind;
    }
    manager.ReleaseScene();
    EXPECT_EQ(manager.GetGameControlCenter(), nullptr);
}

TEST_F(SceneManagerTest, AFailedLocationLeavesNoSceneAndAsksForTheMainMenu) {
    Register(3, false);
    manager.RequestScene(2, true);
    TakeLog();
    EXPECT_EQ(manager.RequestScene(3, true), nullptr);
    // Scene 2 is gone before Create of scene 3 reports its failure, so there is no old scene to go
    // back to. The failed one is released and deleted like any other.
    EXPECT_EQ(TakeLog(), (Log{"make 3", "release 2", "delete 2", "create Data/Scripts/Scenes/HidingObjectsScene.res 3",
                              "release 3", "delete 3"}));
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);
    EXPECT_EQ(manager.GetCurrentKind(), 0);
    EXPECT_NE(GameLogText().find("Data/Scripts/Scenes/HidingObjectsScene.res"), std::string::npos);
    // Every forwarder does nothing meanwhile.
    manager.RenderSceneLayer();
    EXPECT_EQ(manager.UpdateBeforeStart(1), 0);
    // The failure has left a deferred request for kind 1, which takes the usual two updates.
    manager.Update(0.016f);
    manager.Update(0.016f);
    EXPECT_EQ(manager.GetCurrentKind(), 1);
}

TEST_F(SceneManagerTest, AFailedMainMenuStopsTheProgram) {
    Register(1, false);
    int stops = 0;
    // Replaces the stopping of the program with a counter, so the test can go on and look for a
    // second attempt.
    manager.GetHooks().stopProgram = [&stops] { ++stops; };
    manager.RequestScene(1, false);
    manager.Update(0.016f);
    manager.Update(0.016f);
    EXPECT_EQ(stops, 1);
    TakeLog();
    // A deferred switch takes two updates, so four would give a repeated request time to show
    // itself twice.
    for (int i = 0; i < 4; ++i) manager.Update(0.016f);
    EXPECT_EQ(stops, 1) << "no endless retry";
    EXPECT_EQ(TakeLog(), Log{}) << "no endless retry";
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);
}

TEST_F(SceneManagerTest, ARequestMadeWhileASceneIsCreatedSurvives) {
    // The request is made from inside Create, in the middle of the switch to kind 3. Clearing the
    // pending request after Create instead of before it would lose this one.
    Register(3, true, [this] { manager.RequestScene(1, false); });
    manager.RequestScene(3, false);
    manager.Update(0.016f);
    manager.Update(0.016f);
    EXPECT_EQ(manager.GetCurrentKind(), 3);
    EXPECT_EQ(TakeLog(), (Log{"make 3", "create Data/Scripts/Scenes/HidingObjectsScene.res 3"})) << "the menu waits";
    // The inner request waits its own two updates, counted from after the switch that it was made
    // in.
    manager.Update(0.016f);
    manager.Update(0.016f);
    EXPECT_EQ(manager.GetCurrentKind(), 1);
}

}  // namespace
