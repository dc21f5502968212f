// The demo garden's animated and movie objects, placed from its scene file through the registry
// with the real kinds, movies, video and frame animations, drawn to the recording device: the movie
// object shows the clip (its alpha companion leaving the corners to the background) inside its
// rectangle, and the fire shows a flame frame where it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/gfx/RecordingDevice.h"
#include "flow/LocationLoading.h"
#include "player/SceneSnapshots.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"
#include "tests/world/movie_fixture.h"
#include "tests/world/registry_test_support.h"
#include "world/AnimWorldObject.h"
#include "world/AnimationManager.h"
#include "world/MovieManager.h"
#include "world/MovieWorldObject.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldSceneObjects.h"
#include "xml/XmlFiles.h"

namespace {

CWorldObject* MakeDemoGardenKindsPlain(CBaseGame* owner) { return new CWorldObject(owner); }

// A textured quad drawn: its screen box and the texel at a point given in fractions of the box.
struct DrawnQuad {
    float left = 0, top = 0, right = 0, bottom = 0;
    uint32_t texture = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of the top-left and bottom-right
};

struct DemoGardenKindsTest : GuiFixture {
    FakeSoundService sound;
    FakeParticles particles;
    CWorldSceneObjects world;
    RegistryTestGame game;
    MovieTestHost movieHost;
    RecordingDevice* device = nullptr;

    void SetUp() override {
        GuiFixture::SetUp();
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        std::filesystem::current_path(std::filesystem::path(binaryDir) / "demo/game");
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
        RegisterWorldObjectKind(0, MakeDemoGardenKindsPlain);
        RegisterAnimWorldObjectKind();
        RegisterMovieWorldObjectKind();
        SetSceneObjects(&world);
        SetMovieHost(&movieHost);
        GetMovieManager().LoadDeclaredMovies();
        GetMediaServices().movies = &GetMovieManager();
        GetAnimationManager().LoadAnimations();
    }
    void TearDown() override {
        SetSceneObjects(nullptr);
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        registry.ReleaseAll();
        registry.UpdateObjects(0);
        ClearWorldObjectKinds();
        GetLocationLoadHooks() = {};
        ReleaseSubLocationResources();
        registry.ReleaseLocationData();
        registry.globalObjects.clear();
        registry.tweenPools.clear();
        GetMovieManager().DestroyAllMovies();
        GetMediaServices().movies = nullptr;
        SetMovieHost(nullptr);
        GetAnimationManager().UnloadAll();
        GuiFixture::TearDown();
    }
    std::vector<DrawnQuad> Draw(CWorldObject* object) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        object->Render();
        engine->Gfx_EndScene();
        std::vector<DrawnQuad> out;
        for (const RecordedDraw& d : device->draws) {
            if (d.call.prim != PRIM_QUADS || d.call.texture == 0) continue;
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const Vertex& a = d.vertices[i];
                const Vertex& c = d.vertices[i + 2];
                out.push_back({a.x, a.y, c.x, c.y, d.call.texture, a.tx, a.ty, c.tx, c.ty});
            }
        }
        return out;
    }
    // The texel (ARGB) under the point at fractions (fx, fy) of the quad.
    uint32_t TexelAt(const DrawnQuad& q, float fx, float fy) {
        RecordedSurface* surface = device->Surface(q.texture);
        if (!surface || surface->pixels.empty()) return 0;
        const float u = q.u0 + (q.u1 - q.u0) * fx, v = q.v0 + (q.v1 - q.v0) * fy;
        const int x = std::clamp(int(u * float(surface->width)), 0, surface->width - 1);
        const int y = std::clamp(int(v * float(surface->height)), 0, surface->height - 1);
        return surface->pixels[size_t(y) * size_t(surface->width) + size_t(x)];
    }
};

TEST_F(DemoGardenKindsTest, TheMovieObjectShowsTheClipAndTheFireAFlameWhereTheyStand) {
    LoadGlobalObjects();
    TLocation garden;
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &garden));
    std::string sceneFile;
    GetLocationLoadHooks().loadSceneXml = [&](const std::string& file) {
        sceneFile = file;
        return true;
    };
    TLocation sub;
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "0", 0, &sub));
    THOScene scene;
    ASSERT_TRUE(LoadXmlRecord(scene, sceneFile.c_str(), "Scene"));
    RestoreSceneFields(scene.fields, &game, true, nullptr);

    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The movie object has no description (its name is its movie's): found by kind.
    CMovieWorldObject* movie = nullptr;
    registry.GetGameEntry(&game)->objects.for_each([&](const WorldObjectRef& object) {
        if (auto* found = dynamic_cast<CMovieWorldObject*>(object.get())) movie = found;
    });
    auto* fire = dynamic_cast<CAnimWorldObject*>(registry.FindObjectInGame("fire", &game));
    ASSERT_NE(movie, nullptr);
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(movie->GetPlayer(), nullptr);
    std::string movieName;
    movie->GetMovieName(movieName);
    EXPECT_EQ(movieName, "demo_loop");
    EXPECT_EQ(*movie->GetPosition(), (engVector{640, 120}));
    EXPECT_EQ(*fire->GetPosition(), (engVector{420, 520}));
    for (int i = 0; i < 5; ++i) registry.UpdateObjects(0.1f);

    // The clip: the quad inside the movie's rectangle, a clip colour at its middle, the corners clear.
    bool clipFound = false;
    for (const DrawnQuad& q : Draw(movie)) {
        if (q.left < 640 - 0.5f || q.top < 120 - 0.5f || q.right > 640 + 128.5f || q.bottom > 120 + 96.5f) continue;
        const uint32_t middle = TexelAt(q, 0.5f, 0.5f);
        if ((middle >> 24) != 0xFF) continue;
        clipFound = true;
        EXPECT_NEAR(q.right - q.left, 128, 0.5f);
        EXPECT_EQ(TexelAt(q, 0.02f, 0.02f) >> 24, 0u) << "the top-left corner lets the background through";
        EXPECT_EQ(TexelAt(q, 0.98f, 0.98f) >> 24, 0u) << "and the bottom-right one";
        const uint32_t rgb = middle & 0xFFFFFF;
        EXPECT_NE(rgb, 0u);
        EXPECT_NE(rgb, 0xFFFFFFu) << "a colour of the clip, not a blank texture";
    }
    EXPECT_TRUE(clipFound) << "the clip's frame is drawn in the movie object's rectangle";

    // The fire: one flame frame standing on its point (hot spot at the bottom middle).
    const std::vector<DrawnQuad> flames = Draw(fire);
    ASSERT_EQ(flames.size(), 1u);
    const DrawnQuad& flame = flames[0];
    EXPECT_NEAR(flame.left, 420 - 16, 0.5f);
    EXPECT_NEAR(flame.bottom, 520, 0.5f);
    const uint32_t core = TexelAt(flame, 0.5f, 0.85f);
    EXPECT_EQ(core >> 24, 0xFFu);
    EXPECT_GT((core >> 16) & 0xFF, 0xD0u) << std::hex << core;
    EXPECT_LT(core & 0xFF, 0x50u) << std::hex << core;
    EXPECT_EQ(TexelAt(flame, 0.02f, 0.05f) >> 24, 0u) << "around the flame the lawn shows";
}

}  // namespace
