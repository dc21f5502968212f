// A game's field drawn by its own Render shows in the mini window, with the window's frame around
// it: the field comes after the window's back, and the frame the window's pass draws over it (its
// pieces stretched from a picture clear inside) leaves the field's middle uncovered and stands on
// the window's edge. A first-family game and a template game, each in a framed window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/system/EngineTypes.h"
#include "flow/GameFactory.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/shared/SetMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SwapTilesFixture.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kFieldProbeType = 351;  // played with type 300's lid and latches
constexpr int kFieldSwapTilesType = 365;
constexpr int kFieldFramePicture = 64, kFieldFrameBand = 12;  // the frame's picture and its drawn band

// A first-family game that draws a plate of its field in its own Render, where no object lies.
class FieldProbeGame : public SetMiniGame {
public:
    void Render() override {
        SetMiniGame::Render();
        ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
        if (Sprite* plate = resources ? resources->GetSprite("spt_field_plate") : nullptr)
            RenderSprite(plate, 560, 200, 0.0f, 1.0f, 1.0f, nullptr);
    }
};

// The fixture in a window with the expanding frame of a picture clear inside its band.
MiniGameFixture FieldFramed(MiniGameFixture f) {
    f.window.expanding_sprite = "spt_frame";
    f.window.frame_width = 500;
    f.window.frame_height = 500;
    f.window.delta_expanding_sprite = {-10, -10};
    f.Sprite("spt_frame", kFieldFramePicture, kFieldFramePicture, 0xFF60A0E0);
    f.sprites["spt_frame"].clearInside = kFieldFrameBand;
    f.Sprite("spt_field_plate", 40, 40, 0xFF2080F0);
    return f;
}

HTEXTURE FieldTextureOf(const char* sprite) {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Sprite* found = resources ? resources->GetSprite(sprite) : nullptr;
    return found ? found->GetTexture() : nullptr;
}

struct FieldQuadAt {
    size_t draw = 0;  // index of its draw in the frame
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool Holds(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

std::vector<FieldQuadAt> FieldQuadsOf(const std::vector<RecordedDraw>& draws, HTEXTURE texture) {
    std::vector<FieldQuadAt> quads;
    for (size_t d = 0; d < draws.size(); ++d) {
        if (!texture || draws[d].call.handle != texture) continue;
        const std::vector<Vertex>& v = draws[d].vertices;
        for (size_t q = 0; q + 4 <= v.size(); q += 4) {
            FieldQuadAt quad{d, 1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f};
            for (size_t i = q; i < q + 4; ++i) {
                quad.x0 = std::min(quad.x0, v[i].x), quad.x1 = std::max(quad.x1, v[i].x);
                quad.y0 = std::min(quad.y0, v[i].y), quad.y1 = std::max(quad.y1, v[i].y);
                quad.u0 = std::min(quad.u0, v[i].tx), quad.u1 = std::max(quad.u1, v[i].tx);
                quad.v0 = std::min(quad.v0, v[i].ty), quad.v1 = std::max(quad.v1, v[i].ty);
            }
            quads.push_back(quad);
        }
    }
    return quads;
}

// Whether a frame piece drawn over (x, y) shows an opaque texel of the frame's picture there (read
// from the texture the pieces are drawn with).
bool FieldFrameOpaqueAt(const std::vector<FieldQuadAt>& frame, HTEXTURE texture, float x, float y) {
    Engine* engine = GetCoreEngine();
    if (!engine || !texture) return false;
    const int width = engine->Texture_GetWidth(texture), height = engine->Texture_GetHeight(texture);
    const uint32_t* pixels = engine->Texture_Lock(texture, true);
    if (!pixels || width <= 0 || height <= 0) return false;
    bool opaque = false;
    for (const FieldQuadAt& piece : frame) {
        if (!piece.Holds(x, y)) continue;
        const float u = piece.u0 + (x - piece.x0) / (piece.x1 - piece.x0) * (piece.u1 - piece.u0);
        const float v = piece.v0 + (y - piece.y0) / (piece.y1 - piece.y0) * (piece.v1 - piece.v0);
        const int tx = std::clamp(static_cast<int>(u * width), 0, width - 1);
        const int ty = std::clamp(static_cast<int>(v * height), 0, height - 1);
        if (pixels[static_cast<size_t>(ty) * width + tx] >> 24) opaque = true;
    }
    engine->Texture_Unlock(texture);
    return opaque;
}

// The field's quads come after the window's back; the frame leaves the field's middle clear and
// covers the window's left edge.
void ExpectFieldInsideTheFrame(MiniGameHarness& harness, const char* fieldSprite) {
    const std::vector<RecordedDraw>& draws = harness.lastFrameDraws();
    const std::vector<FieldQuadAt> back = FieldQuadsOf(draws, FieldTextureOf("spt_window"));
    const std::vector<FieldQuadAt> field = FieldQuadsOf(draws, FieldTextureOf(fieldSprite));
    const HTEXTURE frameTexture = FieldTextureOf("spt_frame");
    const std::vector<FieldQuadAt> frame = FieldQuadsOf(draws, frameTexture);
    ASSERT_FALSE(back.empty());
    ASSERT_FALSE(field.empty()) << "the game's Render drew its field";
    ASSERT_FALSE(frame.empty()) << "the window's frame is drawn";
    const FieldQuadAt& last = field.back();
    EXPECT_GT(last.draw, back.back().draw) << "the field lies over the window's back";
    // What of the frame is drawn after the field: the frame of the window's pass, drawn over the
    // field the game drew there (the stage then draws the game once more, its frame under its field).
    std::vector<FieldQuadAt> over;
    for (const FieldQuadAt& piece : frame)
        if (piece.draw > field.front().draw) over.push_back(piece);
    EXPECT_FALSE(over.empty()) << "the frame is drawn over the field's first drawing";
    EXPECT_FALSE(FieldFrameOpaqueAt(over, frameTexture, (last.x0 + last.x1) / 2, (last.y0 + last.y1) / 2))
        << "the frame leaves the field's middle uncovered";
    EXPECT_TRUE(FieldFrameOpaqueAt(frame, frameTexture, 262 - 5, 134 + 240)) << "the frame stands round the window";
}

class MiniWindowFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetB();
        RegisterGameClassOf<FieldProbeGame>(FindGameTypeRow(kFieldProbeType)->className);
    }
    void TearDown() override { UnregisterGameClass(FindGameTypeRow(kFieldProbeType)->className); }
};

TEST_F(MiniWindowFieldTest, AFirstFamilyGamesRenderShowsInsideTheFrame) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kFieldProbeType, FieldFramed(*FindContractFixture(300))), nullptr);
    harness.frames(3);
    ExpectFieldInsideTheFrame(harness, "spt_field_plate");
}

TEST_F(MiniWindowFieldTest, ATemplateGamesTilesShowInsideTheFrame) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kFieldSwapTilesType, FieldFramed(*FindContractFixture(kFieldSwapTilesType))), nullptr);
    harness.frames(3);
    ExpectFieldInsideTheFrame(harness, "spt_tile_front");
}

}  // namespace
