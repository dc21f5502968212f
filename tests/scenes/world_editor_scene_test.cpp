// The splash between locations and the world editor's level panel: the splash hands over to the
// location in its first update; level points; the panel's stop and transition, its end of a level
// and the way from the last level back to the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureRecord.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/SceneManager.h"
#include "game/hidden/LevelScore.h"
#include "scenes/GameScenePanel.h"
#include "scenes/NextLocationScene.h"
#include "scenes/WorldLevels.h"
#include "tests/media/res_test_fixture.h"
#include "tests/scenes/WorldEditorObjects.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/SceneSwitchProbe.h"

namespace {

struct RecordingWorldHost : NullPlayHost {
    void ResetLevelScore() override { ++scoreResets; }
    int LevelScoreBonus() override { return bonus; }
    void AddProfileTotalScore(int points) override { added.push_back(points); }

    int bonus = 0;
    int scoreResets = 0;
    std::vector<int> added;  // the points given to the profile's total
};

// "game.xml" holds a scene snapshot written by the panel (the stale one the test left is gone).
bool EditedSceneWritten() {
    std::ifstream in("game.xml");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("<Scene") != std::string::npos && text.find("stale") == std::string::npos;
}

// A level of the world file: a numbered level unless group is set.
std::string WorldLevelXml(const std::string& title, const std::string& scene, bool group = false) {
    return "<level><title>" + title + "</title><scene>" + scene + "</scene><time_limit>90</time_limit><group>" +
           (group ? "1" : "0") + "</group></level>";
}

struct WorldEditorTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        SetPlayHost(&host);
        GetEventManager().Clear();
        GetSceneManager().RequestScene(0, false);
        GetSceneManager().ReleaseScene();  // no kind left current by an earlier scene
        Write("a.xml", WorldEditorObjects::SceneWithLampAt(40, 30));
        Write("b.xml", "<Scene/>");
        Write("game.xml", "<Scene/>");
    }
    void TearDown() override {
        GetEventManager().Clear();
        GetSceneManager().RequestScene(0, false);
        CurrentWorld() = {};
        WorldChoice() = {};
        SetPlayHost(nullptr);
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
    void WriteWorld(const std::string& levels) {
        Write("World.xml", "<Scene><levels>" + levels + "</levels></Scene>");
        ASSERT_TRUE(LoadWorldFile("World.xml"));
    }
    RecordingWorldHost host;
};

TEST_F(WorldEditorTest, TheSplashAsksForTheLocationInItsFirstUpdate) {
    Write("Data/Scripts/Scenes/SplashScene.res", "; nothing declared\n");
    FakeMovieService movies;
    CNextLocationScene splash;
    ASSERT_TRUE(splash.Create("Data/Scripts/Scenes/SplashScene.res"));
    EXPECT_EQ(splash.alpha, 255) << "it starts dark";
    EXPECT_EQ(splash.state, CBlackBlender::Brightening);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0);
    splash.Update(0.016f);
    EXPECT_EQ(GetSceneManager().GetCurrentKind(), 0) << "deferred";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
    splash.Update(0.016f);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0) << "asked once";
    splash.Release();
}

TEST_F(WorldEditorTest, NumberedLevelsAreWorthTheirPointsAndOthersNone) {
    std::string levels;
    for (int i = 0; i < 9; ++i) {
        levels += WorldLevelXml("n" + std::to_string(i), "a.xml");
        if (i == 1) levels += WorldLevelXml("group", "a.xml", true);
    }
    WriteWorld(levels);
    const std::vector<WorldLevel>& list = WorldLevels();
    ASSERT_EQ(list.size(), 10u);
    // Level numbers skip the group level at index 2.
    const struct {
        size_t index;
        int points;
    } cases[] = {{0, 100}, {1, 400}, {2, -1}, {3, 1000}, {4, 1600}, {5, 2500}, {6, 6000}, {7, 7700}, {9, 11700}};
    for (const auto& c : cases) EXPECT_EQ(LevelScore::GetLevelPoints(&list[c.index]), c.points) << c.index;
    WorldLevel outside;
    EXPECT_EQ(LevelScore::GetLevelPoints(&outside), -1);
    EXPECT_EQ(LevelScore::GetLevelPoints(nullptr), -1);
    EXPECT_EQ(LevelScore::PointsForLevel(100000), 2147483647) << "held to the int range";
}

// The exit splash's confirmation adds the finished level's points and the bonus to the current
// profile's total: by the level's number among the numbered levels, nothing for a group level, and
// nothing while a level is replayed (a group key chosen); a location replayed from the extras is no
// replayed level.
TEST_F(WorldEditorTest, TheNextLevelAddsTheFinishedLevelsPointsAndBonusUnlessALevelIsReplayed) {
    WriteWorld(WorldLevelXml("first", "a.xml") + WorldLevelXml("group", "a.xml", true) +
               WorldLevelXml("second", "a.xml") + WorldLevelXml("third", "b.xml"));
    FakeProfileQueries queries;
    FakeSaveLocationOwner owner;
    GameScenePanel panel;
    panel.Init();
    GetLevelScore().bonus = 7;
    panel.NextLevel();
    EXPECT_TRUE(host.added.empty()) << "no profile";

    queries.current = &owner;
    panel.LoadLevel(&WorldLevels()[0], false, false, false);
    panel.NextLevel();  // "first", numbered level 0
    panel.NextLevel();  // "group": no points
    g_bReplayMode = true;
    panel.NextLevel();  // "second", numbered level 1
    g_bReplayMode = false;
    EXPECT_EQ(host.added, (std::vector<int>{100 + 7, 400 + 7}));

    host.added.clear();
    WorldChoice().groupKey = 0;
    panel.LoadLevel(&WorldLevels()[0], false, false, false);
    panel.NextLevel();
    EXPECT_TRUE(host.added.empty()) << "a level replayed";
    GetLevelScore().Reset();
    EXPECT_EQ(GetLevelScore().bonus, 0);
}

TEST_F(WorldEditorTest, StopPlaysTheTransitionThenReloadsTheEditedScene) {
    WriteWorld(WorldLevelXml("first", "a.xml") + WorldLevelXml("second", "b.xml"));
    WritePng("wes_arrow.png", 16, 16);
    Write("wes_arrows.res",
          "Texture wes_arrow { filename = \"wes_arrow.png\" }\n"
          "Sprite spt_arroy { texture = wes_arrow rect = 0, 0, 16, 16 }\n");
    ResourceManager arrowResources("wes_arrows.res");
    WorldEditorObjects objects;
    GameScenePanel panel;
    panel.SetResources(&arrowResources);
    panel.arrows.emplace_back();
    panel.Init();
    ASSERT_EQ(WorldChoice().current, &WorldLevels()[0]);
    ASSERT_EQ(WorldEditorObjects::Lamps().size(), 1u) << "the first level's scene places its lamp";
    EXPECT_TRUE(WorldEditorObjects::LampStandsAt({40, 30}));
    EXPECT_FLOAT_EQ(WorldLevels()[0].time_left, 90);
    panel.transitionSprites.resize(40);  // forty steps, drawn from the last back
    Write("game.xml", "<Scene><stale/></Scene>");
    WorldEditorObjects::Lamps()[0]->SetPosition(70, 80);  // the author moves it
    panel.Run();
    EXPECT_TRUE(EditedSceneWritten()) << "Run keeps the edited scene in game.xml";
    WorldEditorObjects::Lamps()[0]->SetPosition(5, 5);  // and the running level moves it on
    // Each step draws one picture, at ten times its step's number across.
    Sprite picture(nullptr, 0, 0, 4, 4);
    panel.transitionSprites.resize(40);
    for (size_t step = 0; step < 40; ++step) {
        GameScenePanel::SpriteRecord record;
        record.sprite = &picture;
        record.texRect[2] = record.texRect[3] = 4;
        record.position = {10.0f * static_cast<float>(step), 0};
        panel.transitionSprites[step].push_back(record);
    }
    // The step the untextured pictures show (-1: none), and whether the arrows are drawn.
    bool arrowsDrawn = false;
    auto drawnStep = [&] {
        auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        panel.Render();
        engine->Gfx_EndScene();
        arrowsDrawn = false;
        int step = -1;
        for (const RecordedDraw& d : device->draws) {
            if (d.vertices.empty()) continue;
            if (d.call.handle && d.call.handle->name.find("wes_arrow.png") != std::string::npos)
                arrowsDrawn = true;
            else if (!d.call.handle && step < 0)
                step = static_cast<int>(std::lround(d.vertices[0].x / 10));
        }
        return step;
    };
    panel.Update(GameScenePanel::kArrowTime);
    drawnStep();
    EXPECT_FALSE(arrowsDrawn) << "the arrows' time is up";
    panel.Stop();
    EXPECT_EQ(panel.State(), GameScenePanel::kTransition);
    EXPECT_EQ(drawnStep(), -1) << "it starts one past the last step";
    panel.Update(0.016f);
    EXPECT_EQ(panel.State(), GameScenePanel::kTransition);
    EXPECT_EQ(drawnStep(), 33) << "40 - 6.4";
    panel.Update(0.08f);
    EXPECT_EQ(drawnStep(), 1) << "400 steps a second";
    EXPECT_FALSE(WorldEditorObjects::LampStandsAt({70, 80})) << "not reloaded before the transition ends";
    panel.Update(0.1f);
    EXPECT_EQ(panel.State(), GameScenePanel::kIdle);
    EXPECT_EQ(drawnStep(), -1) << "the transition has ended";
    EXPECT_TRUE(WorldEditorObjects::LampStandsAt({70, 80})) << "the edited scene of game.xml comes back";
    EXPECT_FALSE(WorldEditorObjects::LampStandsAt({40, 30})) << "not the level's own scene file";
    EXPECT_EQ(WorldEditorObjects::Lamps().size(), 1u) << "in place of the scene the run left (its lamp at (5, 5))";
    EXPECT_EQ(WorldChoice().current, &WorldLevels()[0]);
    EXPECT_TRUE(arrowsDrawn) << "the arrows show again";
}

TEST_F(WorldEditorTest, AnUnpassedLevelEndsInTheTransitionAndTheLastExitSplashLeadsToTheMenu) {
    WriteWorld(WorldLevelXml("first", "a.xml") + WorldLevelXml("group", "a.xml", true) + WorldLevelXml("last", "b.xml"));
    GameScenePanel panel;
    panel.Init();
    panel.SetState(GameScenePanel::kEndCountdown);
    panel.Update(0.3f);
    EXPECT_EQ(panel.State(), GameScenePanel::kEndCountdown);
    panel.Update(0.3f);
    EXPECT_EQ(panel.State(), GameScenePanel::kTransition) << "not passed: back through the transition";
    EXPECT_EQ(host.scoreResets, 1);

    // Score counting reaches the bonus, then the end countdown runs.
    host.bonus = 600;
    panel.SetState(GameScenePanel::kScoreCount);
    // (The score shown as it counts is read in "score" by the layout tests.)
    panel.Update(0.01f);
    EXPECT_EQ(panel.State(), GameScenePanel::kScoreCount) << "halfway";
    panel.Update(0.05f);
    EXPECT_EQ(panel.State(), GameScenePanel::kEndCountdown);

    // Without a group key the next level is the next in the list, whatever its group flag.
    panel.NextLevel();
    EXPECT_EQ(WorldChoice().current, &WorldLevels()[1]);
    panel.NextLevel();
    EXPECT_EQ(WorldChoice().current, &WorldLevels()[2]);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0);
    panel.NextLevel();
    EXPECT_EQ(GetSceneManager().GetCurrentKind(), 0) << "deferred";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1) << "after the last level: the main menu";
    EXPECT_EQ(WorldChoice().current, nullptr) << "no profile: no level is loaded again";

    // With a group key only the group's levels follow.
    WorldChoice().groupKey = 0;
    panel.LoadLevel(&WorldLevels()[0], false, false, false);
    panel.NextLevel();
    EXPECT_EQ(WorldChoice().current, &WorldLevels()[1]);
    panel.NextLevel();
    EXPECT_EQ(WorldChoice().current, nullptr);
    ResetWorldGroupChoice();
    EXPECT_EQ(WorldChoice().groupKey, -1);
}

TEST_F(WorldEditorTest, AMissingWorldFileLeavesAnEmptyWorldWithALogLine) {
    WriteWorld(WorldLevelXml("first", "a.xml"));
    EXPECT_FALSE(LoadWorldFile("missing.xml"));
    EXPECT_TRUE(WorldLevels().empty());
    bool logged = false;
    for (const std::string& line : TakeGameLog()) logged |= line.find("missing.xml") != std::string::npos;
    EXPECT_TRUE(logged);
    GameScenePanel panel;
    panel.Init();
    EXPECT_EQ(WorldChoice().current, nullptr);
    panel.Stop();
    EXPECT_EQ(panel.State(), GameScenePanel::kIdle) << "no level: no transition";
    panel.Update(1.0f);
    panel.EndLevel();
    EXPECT_EQ(host.scoreResets, 0);
}

}  // namespace
