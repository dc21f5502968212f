// The animation manager over real resource scripts: the list and animation files, instances of one
// animation at their own frames, script loading and unloading by use, the part sequence with its
// finished flag, the start delay, self-updated instances, and the scene decor playing through the
// media service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/Animation.h"
#include "scenes/BaseScene.h"
#include "scenes/ScreenBackground.h"
#include "tests/media/res_test_fixture.h"
#include "world/AnimationManager.h"
#include "world/AnimationService.h"

namespace {

struct AnimManagerTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        WritePng("Textures/coin.png", 64, 16);
        Write("anims.res",
              "Texture coin { filename = \"Textures/coin.png\" }\n"
              "Animation spin { texture = coin rect = 0, 0, 16, 16 frames = 4 fps = 10 mode = LOOP }\n"
              "Animation flash { texture = coin rect = 0, 0, 16, 16 frames = 2 fps = 10 mode = LOOP }\n"
              "Animation once { texture = coin rect = 0, 0, 16, 16 frames = 4 fps = 10 mode = NOLOOP }\n"
              "Animation wide { texture = coin rect = 0, 0, 32, 16 frames = 2 fps = 10 mode = LOOP }\n");
        Write("coin.xml",
              "<Animation><Resource path=\"anims.res\"><part><name>spin</name></part>"
              "<part><name>flash</name></part></Resource></Animation>");
        Write("wide.xml",
              "<Animation><Resource path=\"anims.res\"><part><name>wide</name></part>"
              "<part><name>flash</name></part></Resource></Animation>");
        Write("blink.xml", "<Animation><Resource path=\"anims.res\"><part><name>flash</name></part></Resource></Animation>");
        Write("once.xml", "<Animation><Resource path=\"anims.res\"><part><name>once</name></part></Resource></Animation>");
        Write("nameless.xml",
              "<Animation><Resource path=\"anims.res\"><part/><part><name></name></part></Resource></Animation>");
        Write("list.xml",
              "<Animations>"
              "<Animation><name>coin</name><path>coin.xml</path></Animation>"
              "<Animation><name>coin</name><path>once.xml</path></Animation>"
              "<Animation><name>once</name><path>once.xml</path></Animation>"
              "<Animation><name>blink</name><path>blink.xml</path></Animation>"
              "<Animation><name>wide</name><path>wide.xml</path></Animation>"
              "<Animation><name>nameless</name><path>nameless.xml</path></Animation>"
              "<Animation><name>missing</name><path>missing.xml</path></Animation>"
              "<Animation><name>escape</name><path>../coin.xml</path></Animation>"
              "</Animations>");
        ASSERT_TRUE(manager.LoadAnimationList("list.xml"));
    }
    void TearDown() override {
        manager.UnloadAll();
        ResFixture::TearDown();
    }
    // Creates and starts an instance.
    int Start(const char* name) {
        const int id = manager.CreateAnimation(name);
        EXPECT_NE(id, -1) << name;
        EXPECT_TRUE(manager.PlayAnimation(id, true, false, false));
        return id;
    }
    void Step(int id, int updates, float dt = 0.1f) {
        for (int i = 0; i < updates; ++i) manager.UpdateAnimation(id, dt);
    }
    // Whether an instance of the name can be made (the declaration is there), leaving none behind.
    bool Declared(const char* name) {
        int id = manager.CreateAnimation(name);
        if (id == -1) return false;
        manager.ReleaseAnimation(id, true);
        return true;
    }
    int Frame(int id) { return manager.GetInstanceEntry(id)->frame; }
    int Part(int id) { return manager.GetInstanceEntry(id)->part; }

    CAnimationManager manager;
};

// The start's list: a loose "data/scripts/system/animations.xml" on disk wins over the packed
// default, found whatever case the game folder gives its path.
TEST_F(AnimManagerTest, TheLooseSystemListWinsOverThePackedOneWhateverTheCaseOfItsPath) {
    Write("data/Scripts/Animations/Animations.xml",
          "<Animations><Animation><name>packed</name><path>once.xml</path></Animation></Animations>");
    manager.LoadAnimations();
    EXPECT_TRUE(Declared("packed")) << "no loose list: the default";
    Write("data/Scripts/System/Animations.XML",
          "<Animations><Animation><name>loose</name><path>once.xml</path></Animation></Animations>");
    manager.LoadAnimations();
    EXPECT_TRUE(Declared("loose"));
    EXPECT_FALSE(Declared("packed"));
}

TEST_F(AnimManagerTest, ListDeclaresNamedAnimationsAndTheFirstDeclarationWins) {
    EXPECT_TRUE(Declared("coin"));
    EXPECT_TRUE(Declared("once"));
    for (const char* name : {"nameless", "missing", "escape"}) EXPECT_FALSE(Declared(name)) << name;
    EXPECT_EQ(manager.FindDecl("coin")->parts, (std::vector<std::string>{"spin", "flash"}));
    for (const char* name : {"nameless", "", "none"}) EXPECT_EQ(manager.CreateAnimation(name), -1) << name;
    EXPECT_EQ(manager.CreateAnimation(nullptr), -1);
    const std::vector<std::string> log = TakeGameLog();
    auto logged = [&](const std::string& text) {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("Animation file nameless.xml lists no part"));
    EXPECT_TRUE(logged("missing.xml"));
    EXPECT_TRUE(logged("'../coin.xml' refused"));
    EXPECT_FALSE(manager.LoadAnimationList("nothing.xml"));
    EXPECT_FALSE(Declared("coin"));
}

TEST_F(AnimManagerTest, TwoInstancesAdvanceAndDrawTheirOwnFrames) {
    const int a = Start("once"), b = Start("once");
    Step(a, 3);  // the first update starts the clock
    Step(b, 2);
    EXPECT_EQ(Frame(a), 2);
    EXPECT_EQ(Frame(b), 1);
    Animation* shared = manager.GetCurrentFrameAnimation(a);
    ASSERT_EQ(shared, manager.GetCurrentFrameAnimation(b));
    manager.RenderAnimation(a, 10, 10, 0, nullptr, nullptr);
    EXPECT_FLOAT_EQ(shared->quad.v[0].tx, 32.0f / 64);
    manager.RenderAnimation(b, 10, 10, 0, nullptr, nullptr);
    EXPECT_FLOAT_EQ(shared->quad.v[0].tx, 16.0f / 64);
    const unsigned char transparent = 0, half = 0x80;
    manager.RenderAnimation(a, 10, 10, 0, nullptr, &transparent);  // not drawn: the frame stays b's
    EXPECT_FLOAT_EQ(shared->quad.v[0].tx, 16.0f / 64);
    manager.RenderAnimation(a, 10, 10, 0, nullptr, &half);
    EXPECT_EQ(shared->GetColor(), 0x80FFFFFFu);
    EXPECT_EQ(Frame(a), 2);
    EXPECT_EQ(Frame(b), 1);
}

// Instances in different parts of one sequence, updated and drawn in turn: each draw shows the
// instance's own part on its own frame, also right after an update moved it on to the next part.
TEST_F(AnimManagerTest, InstancesInDifferentPartsDrawTheirOwnPartAndFrame) {
    const int a = Start("coin"), b = Start("coin");
    Step(a, 4);  // the last frame of the first part
    Step(b, 2);
    bool apart = false;
    for (int round = 0; round < 10; ++round) {
        apart = apart || Part(a) != Part(b);
        for (int id : {a, b}) {
            manager.UpdateAnimation(id, 0.1f);
            manager.RenderAnimation(id, 0, 0, 0, nullptr, nullptr);
            Animation* part = manager.GetCurrentFrameAnimation(id);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part, manager.FindFrameAnimation("coin", Part(id))) << "round " << round << " id " << id;
            EXPECT_FLOAT_EQ(part->quad.v[0].tx, Frame(id) * 16.0f / 64) << "round " << round << " id " << id;
        }
    }
    EXPECT_TRUE(apart);
}

// Right after each update the shared part shows the updated instance's own frame, the one the
// part itself works out, whether the update stepped the frame, stayed on it or ran out at the end,
// flipped or not; the instances take turns, so every update starts from the other one's frame.
TEST_F(AnimManagerTest, AnUpdateLeavesTheSharedPartOnTheInstancesOwnFrame) {
    for (bool flip : {false, true}) {
        for (float dt : {0.01f, 0.1f, 0.25f}) {
            SCOPED_TRACE(testing::Message() << "flip " << flip << " dt " << dt);
            int a = Start("once"), b = Start("once");
            Animation* shared = manager.GetCurrentFrameAnimation(a);
            ASSERT_NE(shared, nullptr);
            shared->SetFlip(flip, false);
            Step(a, 3);
            Step(b, 2);
            for (int round = 0; round < 6; ++round) {
                for (int id : {a, b}) {
                    manager.UpdateAnimation(id, dt);
                    Animation expected = *shared;
                    expected.SetFrame(Frame(id));
                    ASSERT_EQ(shared->frame, Frame(id)) << "round " << round;
                    for (int i = 0; i < 4; ++i) {
                        EXPECT_EQ(shared->quad.v[i].tx, expected.quad.v[i].tx) << "round " << round << " corner " << i;
                        EXPECT_EQ(shared->quad.v[i].ty, expected.quad.v[i].ty) << "round " << round << " corner " << i;
                    }
                }
            }
            shared->SetFlip(false, false);
            manager.ReleaseAnimation(a, true);
            manager.ReleaseAnimation(b, true);
        }
    }
}

// A self-updated instance whose running state was dropped is not found by id until the next
// UpdateAll runs it again; then its id reaches the new state.
TEST_F(AnimManagerTest, DroppedSelfUpdatedInstanceIsFoundAgainOnceItRuns) {
    const int id = manager.AddSelfUpdated("coin", 40, 30, 0);
    ASSERT_NE(id, -1);
    manager.UpdateAll(0.1f);
    manager.UpdateAll(0.1f);
    ASSERT_EQ(Frame(id), 1);
    manager.DropSelfUpdatedInstances();
    EXPECT_EQ(manager.GetInstanceEntry(id), nullptr);
    EXPECT_EQ(manager.GetCurrentFrameAnimation(id), nullptr);
    manager.UpdateAnimation(id, 0.1f);  // nothing to advance
    manager.RenderAnimation(id, 0, 0, 0, nullptr, nullptr);
    manager.UpdateAll(0.1f);
    ASSERT_NE(manager.GetInstanceEntry(id), nullptr);
    EXPECT_EQ(Frame(id), 2);
    manager.UpdateAnimation(id, 0.1f);
    EXPECT_EQ(Frame(id), 3);
    manager.RenderAnimation(id, 0, 0, 0, nullptr, nullptr);
    EXPECT_FLOAT_EQ(manager.GetCurrentFrameAnimation(id)->quad.v[0].tx, 48.0f / 64);
}

// The declaration takes the last part's rectangle at its first use; every part draws with it and
// keeps its own between draws.
TEST_F(AnimManagerTest, PartsDrawWithTheDeclarationsRectangleAndKeepTheirOwn) {
    const int id = Start("wide");
    Animation* wide = manager.GetCurrentFrameAnimation(id);
    ASSERT_NE(wide, nullptr);
    ASSERT_FLOAT_EQ(wide->GetWidth(), 32.0f);
    manager.RenderAnimation(id, 100, 50, 0, nullptr, nullptr);
    EXPECT_FLOAT_EQ(wide->quad.v[1].x - wide->quad.v[0].x, 16.0f);  // drawn 16 wide, as the last part
    EXPECT_FLOAT_EQ(wide->GetWidth(), 32.0f);
    EXPECT_FLOAT_EQ(wide->quad.v[1].tx, 32.0f / 64);  // its own frame coordinates are back
    const float two = 2.0f;
    manager.RenderAnimation(id, 100, 50, 0, &two, nullptr);
    EXPECT_FLOAT_EQ(wide->quad.v[1].x - wide->quad.v[0].x, 32.0f);
    // A declaration whose parts share one rectangle draws them as they are.
    const int same = Start("once");
    Animation* once = manager.GetCurrentFrameAnimation(same);
    manager.RenderAnimation(same, 0, 0, 0, nullptr, nullptr);
    EXPECT_FLOAT_EQ(once->quad.v[1].x - once->quad.v[0].x, 16.0f);
}

TEST_F(AnimManagerTest, ScriptStaysWhileUsedAndTheLastForcedReleaseUnloadsIt) {
    const AnimationDecl* decl = manager.FindDecl("coin");
    int a = manager.CreateAnimation("coin"), b = manager.CreateAnimation("coin");
    EXPECT_NE(a, b);
    EXPECT_EQ(decl->uses, 2);
    EXPECT_TRUE(manager.ReleaseAnimation(a, true));
    EXPECT_EQ(a, -1);
    EXPECT_NE(decl->resources, nullptr);
    EXPECT_TRUE(manager.ReleaseAnimation(b, true));
    EXPECT_EQ(decl->resources, nullptr);
    EXPECT_EQ(manager.InstanceCount(), 0u);
    int c = manager.CreateAnimation("coin");
    ASSERT_NE(decl->resources, nullptr);
    EXPECT_NE(manager.GetCurrentFrameAnimation(c), nullptr);
    // Unforced, the last release keeps the script, unless the location is being released.
    manager.ReleaseAnimation(c, false);
    EXPECT_NE(decl->resources, nullptr);
    c = manager.CreateAnimation("coin");
    manager.SetLocationReleasing(true);
    manager.ReleaseAnimation(c, false);
    manager.SetLocationReleasing(false);
    EXPECT_EQ(decl->resources, nullptr);
    // Released ids and -1 do nothing.
    int gone = -1;
    EXPECT_FALSE(manager.ReleaseAnimation(gone, true));
    for (int id : {-1, 0, 1, 99}) {
        EXPECT_FALSE(manager.PlayAnimation(id, true, false, false));
        EXPECT_TRUE(manager.IsAnimationFinished(id));
        EXPECT_FALSE(manager.IsAnimationPlaying(id));
        manager.UpdateAnimation(id, 0.1f);
        manager.RenderAnimation(id, 0, 0, 0, nullptr, nullptr);
        manager.JumpToEnd(id);
        EXPECT_EQ(manager.GetCurrentFrameAnimation(id), nullptr);
    }
}

TEST_F(AnimManagerTest, LoopingTwoPartAnimationWrapsWithTheFinishedFlag) {
    AnimationService service(manager);
    const int id = Start("coin");
    std::vector<int> parts, finishedAt;
    for (int update = 1; update <= 15; ++update) {
        if (service.UpdateAnimation(id, 0.1f)) finishedAt.push_back(update);
        parts.push_back(Part(id));
    }
    // The first part (4 frames, after one update that starts its clock), the second (2 frames: it
    // takes the time the first one ran out with, so each frame stands one update), the first again
    // (its clock started afresh).
    EXPECT_EQ(parts, (std::vector<int>{0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(finishedAt, (std::vector<int>{7, 13}));
    EXPECT_FALSE(manager.IsAnimationFinished(id));

    // A loop of one part shows every frame of it each round.
    const int blink = Start("blink");
    std::vector<int> frames;
    for (int update = 1; update <= 7; ++update) {
        manager.UpdateAnimation(blink, 0.1f);
        frames.push_back(Frame(blink));
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));
}

TEST_F(AnimManagerTest, PlayOnceStopsOnItsLastFrame) {
    AnimationService service(manager);
    const int id = Start("once");
    int finishedAt = 0;
    for (int update = 1; update <= 6 && !finishedAt; ++update)
        if (service.UpdateAnimation(id, 0.1f)) finishedAt = update;
    EXPECT_EQ(finishedAt, 5);
    EXPECT_EQ(Frame(id), 3);
    EXPECT_TRUE(manager.IsAnimationFinished(id));
    service.RestartAnimation(id);
    EXPECT_EQ(Frame(id), 0);
    EXPECT_FALSE(manager.IsAnimationFinished(id));
    manager.JumpToEnd(id);
    EXPECT_TRUE(manager.IsAnimationFinished(id));
    manager.StopAnimation(id);
    Step(id, 3);
    EXPECT_EQ(Frame(id), 0);  // a stopped instance is not advanced
}

TEST_F(AnimManagerTest, FromStartWaitsOneSecond) {
    const int id = manager.CreateAnimation("once");
    ASSERT_TRUE(manager.PlayAnimation(id, true, false, true));
    Step(id, 8);
    EXPECT_EQ(Frame(id), 0);
    Step(id, 6);
    EXPECT_GT(Frame(id), 0);
    // Without the rewind flag a playing instance is not started again; with it, it goes back to frame 0.
    EXPECT_TRUE(manager.PlayAnimation(id, true, false, false));
    EXPECT_GT(Frame(id), 0);
    EXPECT_TRUE(manager.PlayAnimation(id, true, true, false));
    EXPECT_EQ(Frame(id), 0);
}

TEST_F(AnimManagerTest, SelfUpdatedInstancesEndAndAreDropped) {
    const int id = manager.AddSelfUpdated("once", 40, 30, 0);
    ASSERT_NE(id, -1);
    EXPECT_EQ(manager.AddSelfUpdated("none", 0, 0, 0), -1);
    manager.RenderAll();
    for (int i = 0; i < 4; ++i) manager.UpdateAll(0.1f);
    EXPECT_EQ(manager.InstanceCount(), 1u);
    manager.UpdateAll(0.1f);
    EXPECT_EQ(manager.InstanceCount(), 0u);
    EXPECT_EQ(manager.FindDecl("once")->uses, 0);
    manager.RenderAll();
}

// Drawing the queue puts each queued state back over the running state of the same key.
TEST_F(AnimManagerTest, DrawingTheQueueRestoresTheQueuedStateOfTheInstance) {
    const int id = manager.AddSelfUpdated("coin", 40, 30, 0);
    ASSERT_NE(id, -1);
    manager.UpdateAll(0.1f);
    manager.UpdateAll(0.1f);
    const int frame = Frame(id);
    ASSERT_GT(frame, 0);
    manager.StopAnimation(id);
    ASSERT_EQ(Frame(id), 0);
    ASSERT_FALSE(manager.GetInstanceEntry(id)->playing);
    manager.RenderAll();
    EXPECT_EQ(Frame(id), frame);
    EXPECT_TRUE(manager.GetInstanceEntry(id)->playing);
}

TEST_F(AnimManagerTest, TheBackdropFlushDrawsTheSelfUpdatedInstancesWhileEnabled) {
    CAnimationManager& global = GetAnimationManager();
    ASSERT_TRUE(global.LoadAnimationList("list.xml"));
    ASSERT_NE(global.AddSelfUpdated("once", 40, 30, 0), -1);
    auto drawnQuads = [&] {
        engine->Gfx_BeginScene();
        g_BackdropState.pending = true;
        g_BackdropState.Flush();
        const uint64_t before = engine->GfxRenderer()->DrawCalls();
        engine->Gfx_EndScene();
        EXPECT_FALSE(g_BackdropState.pending);
        return int(engine->GfxRenderer()->DrawCalls() - before);
    };
    EXPECT_EQ(drawnQuads(), 1);
    g_BackdropState.enabled = false;
    EXPECT_EQ(drawnQuads(), 0);
    g_BackdropState.enabled = true;
    global.UnloadAll();
}

TEST_F(AnimManagerTest, UnloadAllDropsEverythingAndLeavesIdsHarmless) {
    int id = Start("coin");
    manager.UnloadAll();
    EXPECT_FALSE(Declared("coin"));
    manager.UpdateAnimation(id, 0.1f);
    EXPECT_TRUE(manager.IsAnimationFinished(id));
    EXPECT_TRUE(manager.ReleaseAnimation(id, true));
}

TEST_F(AnimManagerTest, SceneDecorPlaysThroughTheMediaService) {
    // The service the scene plays through, noting the instances it makes.
    struct NotingService : AnimationService {
        using AnimationService::AnimationService;
        int CreateAnimation(const std::string& name) override {
            made.push_back(AnimationService::CreateAnimation(name));
            return made.back();
        }
        std::vector<int> made;
    } service(manager);
    GetMediaServices().animations = &service;
    Write("decor.xml",
          "<Animations><Objects><object><name>once</name><type>1</type><anim_begin>0.5</anim_begin>"
          "<anim_idle>3</anim_idle></object></Objects></Animations>");
    {
        CBaseScene scene;
        ASSERT_TRUE(scene.LoadSceneAnimations("decor.xml"));
        ASSERT_EQ(service.made.size(), 1u);
        const int id = service.made[0];
        ASSERT_NE(id, -1);
        // The decor's begin delay, the one second of the start, three frames; then the end restarts
        // the instance and the idle pause begins (the first frame held for well over a second);
        // after it the frames run again.
        std::vector<int> frames;
        for (int i = 0; i < 40; ++i) {
            scene.Update(0.1f);
            frames.push_back(Frame(id));
        }
        EXPECT_EQ(std::vector<int>(frames.begin() + 9, frames.begin() + 14), (std::vector<int>{0, 1, 2, 3, 0}));
        EXPECT_EQ(std::vector<int>(frames.begin() + 13, frames.begin() + 28), std::vector<int>(15, 0)) << "the pause";
        EXPECT_EQ(std::count(frames.begin() + 14, frames.end(), 1), 1);  // the second run
        scene.Release();
    }
    GetMediaServices().animations = nullptr;
}

}  // namespace
