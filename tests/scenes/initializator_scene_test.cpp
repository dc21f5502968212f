// Making a scene from its script: a missing script fails with a log line, the initialising scene
// takes the default screen background from its own resources and lets go of it on release.
#include <gtest/gtest.h>

#include "core/CoreEngine.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "scenes/InitializatorScenes.h"
#include "scenes/ScreenBackground.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/FakeMedia.h"

namespace {

// Checks how a scene is built from its script and torn down again. The fixture publishes its
// engine through SetCoreEngine after the base set-up and withdraws it before the base tear-down,
// so the global engine is set only while there is one behind it. Both tests read the outcome
// through the scene's Resources() and the shared ScreenBackground() sprite, which outlives the
// scene.
struct InitializatorSceneTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
    }
    void TearDown() override {
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
};

TEST_F(InitializatorSceneTest, TheDefaultBackgroundComesFromTheScenesResourcesAndGoesWithThem) {
    WritePng("gray.png", 64, 32);
    Write("scene.res",
          "Texture GrayBG { filename = \"gray.png\" }\n"
          "Sprite spt_back_default { texture = GrayBG rect = 0, 0, 64, 32 hotspot = 5, 5 }\n");
    FakeMovieService movies;
    CBaseGameInitializatorScene scene;
    ASSERT_TRUE(scene.Create("scene.res"));
    EXPECT_NE(scene.Resources(), nullptr);
    EXPECT_EQ(movies.queueFlushes, 1) << "queued players go once the scene is made";
    CPolySprite& background = ScreenBackground();
    ASSERT_NE(background.GetSprite(), nullptr);
    EXPECT_EQ(background.GetSprite(), scene.Resources()->GetSprite("spt_back_default"));
    EXPECT_NE(background.GetTexture(), nullptr);
    // A 64 by 32 texture over 1024 by 768 repeats 16 times across and 768 / 32 = 24 times down;
    // v[2] is the corner that carries both figures.
    background.FitTextureToScreen(0, 0, 1024, 768, 1);
    EXPECT_FLOAT_EQ(background.GetQuad().v[2].tx, 16) << "the texture's own size: 1024 / 64";
    EXPECT_FLOAT_EQ(background.GetQuad().v[2].ty, 24);

    // The reference to the shared background stays valid after the release, so the checks below
    // can see that sprite and texture were both dropped along with the resources that owned them.
    scene.Release();
    EXPECT_EQ(scene.Resources(), nullptr);
    EXPECT_EQ(background.GetSprite(), nullptr) << "no freed sprite stays in the background";
    EXPECT_EQ(background.GetTexture(), nullptr);
}

TEST_F(InitializatorSceneTest, AScriptThatCannotBeReadMakesNoScene) {
    CBaseInitializatorScene scene;
    EXPECT_FALSE(scene.Create(nullptr));
    EXPECT_FALSE(scene.Create(""));
    // Null and empty names fail silently, so the single line counted below can only come from
    // missing.res.
    EXPECT_TRUE(TakeGameLog().empty());
    EXPECT_FALSE(scene.Create("missing.res"));
    EXPECT_EQ(scene.Resources(), nullptr);
    const std::vector<std::string> log = TakeGameLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("missing.res"), std::string::npos) << log[0];
    EXPECT_EQ(ScreenBackground().GetSprite(), nullptr);
}

}  // namespace
