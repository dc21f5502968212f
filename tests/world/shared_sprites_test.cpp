// Shared sprites and textures by name, the cached sprites of a description with derived hit masks,
// and the sprite object's hit test against its mask or its sprite's region.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/CoreEngine.h"
#include "core/SpriteHitTest.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "tests/media/res_test_fixture.h"
#include "world/SharedSprites.h"
#include "world/SpriteWorldObject.h"
#include "world/StateRuntime.h"
#include "world/WorldObjectRegistry.h"

namespace {

struct SharedSpritesTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        WritePng("Textures/sheet.png", 32, 16);
        WritePng("Textures/lamp.png", 8, 8);
        // The lamp's hit mask: only the left half is opaque.
        std::vector<uint32_t> px(64, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) px[size_t(y * 8 + x)] = 0xFF0000FFu;
        ASSERT_TRUE(stbi_write_png((root / "Textures/lamp-mask.png").string().c_str(), 8, 8, 4, px.data(), 32));
        WritePng("Textures/door.png", 8, 8);
        Write("m.res",
              "Texture sheet { filename = \"Textures/sheet.png\" }\n"
              "Sprite left { texture = sheet rect = 0, 0, 16, 16 hotspot = 8, 8 }\n"
              "Sprite right { texture = sheet rect = 16, 0, 16, 16 }\n");
        resources = std::make_unique<ResourceManager>("m.res");
        resourcePointer = resources.get();
        SetSharedSpriteResources(&resourcePointer);
    }
    void TearDown() override {
        SetSharedSpriteResources(nullptr);
        resources.reset();
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
    std::unique_ptr<ResourceManager> resources;
    ResourceManager* resourcePointer = nullptr;
};

TEST_F(SharedSpritesTest, RequestsShareOneSpriteAndTheLastReleaseFreesIt) {
    Sprite *a = nullptr, *b = nullptr, *c = nullptr;
    std::string file;
    ASSERT_TRUE(CreateSpriteFromResource("left", &a, 0, false, &file));
    EXPECT_EQ(file, "Textures/sheet.png");
    ASSERT_TRUE(CreateSpriteFromResource("left", &b, 0, false));
    ASSERT_TRUE(CreateSpriteFromResource("right", &c, 0, false));
    EXPECT_EQ(a, b);
    EXPECT_EQ(SharedSpriteUseCount("left"), 2);
    EXPECT_EQ(SharedTextureUseCount("sheet"), 3) << "one texture under both sprites";
    EXPECT_EQ(a->hotX, 8);
    EXPECT_EQ(c->texX, 16);
    ReleaseCachedSprite("left", b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(SharedSpriteUseCount("left"), 1);
    EXPECT_EQ(a->GetWidth(), 16) << "the first holder's sprite lives on";
    ReleaseCachedSprite("left", a);
    ReleaseCachedSprite("right", c);
    EXPECT_EQ(SharedSpriteUseCount("left"), 0);
    EXPECT_EQ(SharedTextureUseCount("sheet"), 0);

    // An image file loads whole with its hot spot at the corner; unknown names fail or only clear.
    Sprite* whole = nullptr;
    ASSERT_TRUE(CreateSpriteFromResource("Textures/lamp.png", &whole, 0, false));
    EXPECT_EQ(whole->GetWidth(), 8);
    EXPECT_EQ(whole->hotX, 0);
    EXPECT_EQ(whole->hotY, 0);
    ReleaseCachedSprite("Textures/lamp.png", whole);
    Sprite* missing = nullptr;
    EXPECT_FALSE(CreateSpriteFromResource("Textures/none.png", &missing, 0, false));
    EXPECT_FALSE(CreateSpriteFromResource("", &missing, 0, false));
    Sprite stranger(nullptr, 0, 0, 1, 1);
    Sprite* held = &stranger;
    ReleaseCachedSprite("never-requested", held);
    EXPECT_EQ(held, nullptr);
}

TEST_F(SharedSpritesTest, DescriptionSpritesDeriveMasksAndTheObjectHitsThroughThem) {
    THidingObjectDesc desc;
    desc.name = "lamp";
    desc.states.resize(3);
    desc.states[0].sprite = "Textures/lamp.png";
    desc.states[0].over_sprite = "Textures/lamp.png";
    desc.states[1].sprite = "Textures/door.png";
    // A mask file that is there but damaged is a failure the data author hears of.
    WritePng("Textures/chest.png", 8, 8);
    Write("Textures/chest-mask.png", "not a picture");
    desc.states[2].sprite = "Textures/chest.png";
    CSpriteWorldObject object;
    ASSERT_TRUE(object.InitFromDescription(&desc));
    const TStateRuntime& lamp = object.GetDescRuntime()->states[0];
    const TStateRuntime& door = object.GetDescRuntime()->states[1];
    EXPECT_EQ(lamp.sprite, lamp.overSprite);
    EXPECT_EQ(SharedSpriteUseCount("Textures/lamp.png"), 2);
    EXPECT_EQ(desc.states[0].mask_sprite, "Textures/lamp-mask.png");
    EXPECT_NE(lamp.maskSprite, nullptr);
    EXPECT_EQ(desc.states[1].mask_sprite, "") << "a derived mask that does not load is forgotten";
    EXPECT_EQ(door.maskSprite, nullptr);
    EXPECT_EQ(desc.states[2].mask_sprite, "");
    const std::vector<std::string> lines = TakeLog();
    ASSERT_EQ(lines.size(), 1u) << "a state without a mask file is no failure";
    EXPECT_NE(lines[0].find("Textures/chest-mask.png"), std::string::npos) << lines[0];
    const std::vector<std::string> gameLines = TakeGameLog();
    ASSERT_EQ(gameLines.size(), 1u) << "the game log names it too";
    EXPECT_NE(gameLines[0].find("Sprite \"Textures/chest-mask.png\" cannot be drawn: its file cannot be loaded as a picture"),
              std::string::npos)
        << gameLines[0];

    // Placed at (100, 50): the mask answers for the lamp, the whole sprite for the door.
    object.SetPosition(100, 50);
    object.RefreshWorldTransform();
    struct Case {
        int state;
        engVector point;
        bool hit;
    };
    for (const Case& c : {Case{0, {101, 52}, true}, Case{0, {106, 52}, false}, Case{0, {109, 52}, false},
                          Case{1, {106, 52}, true}, Case{1, {99, 52}, false}}) {
        object.stateIndex = c.state;
        EXPECT_EQ(object.ContainsPoint(c.point), c.hit) << c.state << " " << c.point.x;
    }
    object.hitTest = false;
    EXPECT_FALSE(object.ContainsPoint({106, 52}));
    object.ReleaseResources();
    EXPECT_EQ(SharedSpriteUseCount("Textures/lamp.png"), 0);
    EXPECT_EQ(SharedSpriteUseCount("Textures/lamp-mask.png"), 0);
}

// With the description's "clip_textures" a resource sprite keeps half a texel off its rectangle's
// edges; the state keeps its mask's hot spot and the hit test answers with it.
TEST_F(SharedSpritesTest, ClippedSpritesInsetHalfATexelAndTheStateKeepsItsMasksHotSpot) {
    Sprite* clipped = nullptr;
    ASSERT_TRUE(CreateSpriteFromResource("right", &clipped, 0, true));
    EXPECT_TRUE(clipped->inset);
    EXPECT_FLOAT_EQ(clipped->insetAmount, 0.5f);
    EXPECT_FLOAT_EQ(clipped->quad.v[0].tx, 16.5f / 32);
    ReleaseCachedSprite("right", clipped);
    Sprite* plain = nullptr;
    ASSERT_TRUE(CreateSpriteFromResource("right", &plain, 0, false));
    EXPECT_FALSE(plain->inset);
    EXPECT_FLOAT_EQ(plain->quad.v[0].tx, 16.0f / 32);
    ReleaseCachedSprite("right", plain);

    THidingObjectDesc desc;
    desc.states.resize(1);
    desc.states[0].sprite = "Textures/lamp.png";
    desc.states[0].mask_sprite = "left";  // hot spot (8, 8)
    CSpriteWorldObject object;
    ASSERT_TRUE(object.InitFromDescription(&desc));
    TStateRuntime& rt = object.GetDescRuntime()->states[0];
    EXPECT_FLOAT_EQ(rt.maskHotX, 8);
    EXPECT_FLOAT_EQ(rt.maskHotY, 8);
    // The mask sprite's own hot spot moving (a crossfade offset) leaves the hit test alone.
    object.SetPosition(100, 50);
    object.RefreshWorldTransform();
    const bool before = object.ContainsPoint({95, 45});
    EXPECT_TRUE(before) << "the mask, drawn about its hot spot, covers the point";
    rt.maskSprite->SetHotSpot(0, 0);
    EXPECT_EQ(object.ContainsPoint({95, 45}), before);
    rt.maskSprite->SetHotSpot(8, 8);
    object.ReleaseResources();
}

TEST_F(SharedSpritesTest, PixelHitInRectStaysInsideTheSpriteRegion) {
    Sprite* right = nullptr;
    ASSERT_TRUE(CreateSpriteFromResource("right", &right, 0, false));
    struct Case {
        engVector texel;
        bool hit;
        bool outside;  // what the inline region reject answers
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{{16, 0}, true, false}, Case{{31.5f, 15.5f}, true, false}, Case{{15, 4}, false, true},
                          Case{{15.99f, 4}, false, true}, Case{{32, 4}, false, true}, Case{{20, 16}, false, true},
                          Case{{20, -0.5f}, true, false}, Case{{20, -1}, false, true}, Case{{1e9f, 0}, false, true},
                          Case{{nan, 4}, false, false}}) {
        EXPECT_EQ(TestSpritePixelHitInRect(right, c.texel, 0, 0.1f, false, 0, 0), c.hit) << c.texel.x;
        EXPECT_EQ(SpriteTexelOutsideRegion(*right, c.texel), c.outside) << c.texel.x << "," << c.texel.y;
        // The plain test ignores the region.
        if (c.texel.x == 15) EXPECT_TRUE(TestSpritePixelHit(right, c.texel, 0, 0.1f, false, 0, 0));
    }
    EXPECT_FALSE(TestSpritePixelHitInRect(nullptr, {0, 0}, 0, 0.1f, false, 0, 0));
    ReleaseCachedSprite("right", right);
}

TEST_F(SharedSpritesTest, ALocationsObjectResourcesDeclareSpritesBeforeTheMainSet) {
    // The location's object script declares "left" again over another texture and adds its own sprite.
    WritePng("Textures/garden.png", 24, 24);
    Write("objects.res",
          "Texture garden { filename = \"Textures/garden.png\" }\n"
          "Sprite left { texture = garden rect = 4, 4, 12, 12 }\n"
          "Sprite coin { texture = garden rect = 0, 0, 24, 24 }\n");
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.locationResources = std::make_unique<ResourceManager>("objects.res");
    Sprite *coin = nullptr, *left = nullptr;
    std::string file;
    ASSERT_TRUE(CreateSpriteFromResource("coin", &coin, 0, false, &file));
    EXPECT_EQ(file, "Textures/garden.png");
    ASSERT_TRUE(CreateSpriteFromResource("left", &left, 0, false));
    EXPECT_EQ(left->GetWidth(), 12) << "the location's declaration wins over the main set's";
    ReleaseCachedSprite("coin", coin);
    ReleaseCachedSprite("left", left);
    registry.locationResources.reset();
    // Without the location's script the main set answers again.
    ASSERT_TRUE(CreateSpriteFromResource("left", &left, 0, false));
    EXPECT_EQ(left->GetWidth(), 16);
    ReleaseCachedSprite("left", left);
    Sprite* gone = nullptr;
    EXPECT_FALSE(CreateSpriteFromResource("coin", &gone, 0, false));
}

}  // namespace
