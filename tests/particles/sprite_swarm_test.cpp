#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/particles/SpriteSwarm.h"
#include "tests/support/RecordingEngine.h"

namespace {

// Parameter files served from memory by name.
std::map<std::string, std::string>& SwarmFiles() {
    static std::map<std::string, std::string> files;
    return files;
}
void* LoadSwarmFile(const char* name, uint32_t* size) {
    auto it = SwarmFiles().find(name ? name : "");
    if (it == SwarmFiles().end()) return nullptr;
    char* copy = new char[it->second.size() + 1];
    std::memcpy(copy, it->second.data(), it->second.size());
    if (size) *size = uint32_t(it->second.size());
    return copy;
}
void FreeSwarmFile(void* data) { delete[] static_cast<char*>(data); }

// A parameter file of 32 fields; floats unless the field is the emission (1) or relative (7).
std::string SwarmFile(const std::vector<float>& fields, int emission, int relative) {
    std::string bytes(128, '\0');
    for (int n = 0; n < 32; ++n) {
        uint32_t bits = 0;
        if (n == 1) {
            bits = uint32_t(emission);
        } else if (n == 7) {
            bits = uint32_t(relative);
        } else if (n < int(fields.size())) {
            std::memcpy(&bits, &fields[n], 4);
        }
        for (int k = 0; k < 4; ++k) bytes[n * 4 + k] = char((bits >> (8 * k)) & 0xFF);
    }
    return bytes;
}

struct SpriteSwarmTest : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        engine->Random_Seed(77);
        engine->System_SetStateLoadFunc(LoadSwarmFile);
        engine->System_SetStateFreeFunc(FreeSwarmFile);
        sprite = std::make_unique<Sprite>(nullptr, 0, 0, 8, 8);
    }
    void TearDown() override {
        SwarmFiles().clear();
        engine->System_SetStateLoadFunc(nullptr);
        engine->System_SetStateFreeFunc(nullptr);
        sprite.reset();
        engine->Release();
    }
    // Still particles that live long: emission per second, white and opaque.
    SpriteSwarmParams StillParams(int emission) {
        SpriteSwarmParams p;
        p.sprite = sprite.get();
        p.emission = emission;
        p.lifetime = -1;
        p.particleLifeMin = p.particleLifeMax = 100;
        p.sizeStart = p.sizeEnd = 1;
        p.colorStart.Set(1, 1, 1, 1);
        p.colorEnd.Set(1, 1, 1, 1);
        return p;
    }
    std::vector<RecordedDraw> Draw(CSpriteSwarm& swarm, const int* alpha = nullptr) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        swarm.Render(alpha);
        engine->Gfx_EndScene();
        return device->draws;
    }
    // One quad per live particle, in the system's order: its top-left corner (the particle's
    // position, the sprite's hot spot being its corner), its width and its colour.
    struct DrawnParticle {
        engVector at;
        float width = 0;
        uint32_t colour = 0;
    };
    std::vector<DrawnParticle> Particles(CSpriteSwarm& swarm) {
        std::vector<DrawnParticle> out;
        for (const RecordedDraw& d : Draw(swarm))
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                out.push_back({{d.vertices[q].x, d.vertices[q].y}, d.vertices[q + 1].x - d.vertices[q].x, d.vertices[q].col});
        return out;
    }
    int Alive(CSpriteSwarm& swarm) { return int(Particles(swarm).size()); }
    std::unique_ptr<Sprite> sprite;
};

TEST_F(SpriteSwarmTest, AParameterFileFillsTheBlockAndAShortOneLeavesTheSystemEmpty) {
    std::vector<float> fields(32, 0);
    fields[2] = 3.5f;   // lifetime
    fields[4] = 2.0f;   // particle life maximum
    fields[22] = -1;    // start red
    fields[29] = 0.25f;  // end alpha
    fields[31] = 0.75f;  // alpha variation
    const std::string good = SwarmFile(fields, 42, 1);
    SwarmFiles()["good.psi"] = good;
    SwarmFiles()["long.psi"] = good + "trailing bytes";
    SwarmFiles()["short.psi"] = good.substr(0, 127);

    for (const char* name : {"good.psi", "long.psi"}) {
        CSpriteSwarm swarm(name, sprite.get());
        SCOPED_TRACE(name);
        EXPECT_FALSE(swarm.IsEmpty());
        const SpriteSwarmParams& p = swarm.Params();
        EXPECT_EQ(p.sprite, sprite.get());
        EXPECT_EQ(p.emission, 42);
        EXPECT_FLOAT_EQ(p.lifetime, 3.5f);
        EXPECT_FLOAT_EQ(p.particleLifeMax, 2.0f);
        EXPECT_TRUE(p.relative);
        EXPECT_FLOAT_EQ(p.colorStart.r, -1);
        EXPECT_FLOAT_EQ(p.colorEnd.a, 0.25f);
        EXPECT_FLOAT_EQ(p.alphaVar, 0.75f);
        EXPECT_EQ(swarm.GetAge(), CSpriteSwarm::kStopped);
    }

    const std::string logPath = (std::filesystem::temp_directory_path() / "swarm_log.txt").string();
    std::filesystem::remove(logPath);
    GetGameLog().SetPath(logPath);
    for (const char* name : {"short.psi", "missing.psi"}) {
        CSpriteSwarm swarm(name, sprite.get());
        EXPECT_TRUE(swarm.IsEmpty()) << name;
        EXPECT_EQ(swarm.Params().sprite, nullptr);
        swarm.FireAt(10, 10);
        swarm.Update(1.0f);
        EXPECT_TRUE(Draw(swarm).empty());
    }
    GetGameLog().SetPath({});
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("short.psi: the parameter file holds 127 bytes"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("missing.psi: the parameter file cannot be read"), std::string::npos);
    std::filesystem::remove(logPath);
}

TEST_F(SpriteSwarmTest, EmissionCountsWholeParticlesUpTo500AndKeepsOnlyTheFraction) {
    CSpriteSwarm none(StillParams(0));
    none.Fire();
    for (int i = 0; i < 10; ++i) none.Update(1.0f);
    EXPECT_EQ(Alive(none), 0);

    CSpriteSwarm swarm(StillParams(10));
    swarm.Fire();
    swarm.Update(0.25f);  // 2.5 needed
    EXPECT_EQ(Alive(swarm), 2);
    swarm.Update(0.05f);  // the 0.5 kept + 0.5
    EXPECT_EQ(Alive(swarm), 3);
    swarm.Update(0.05f);  // nothing kept: 0.5
    EXPECT_EQ(Alive(swarm), 3);
    swarm.Update(0.05f);
    EXPECT_EQ(Alive(swarm), 4);

    // One long step asks for 700.5: only 500 live, and the residue is the fraction alone. The
    // particles live 0.3 s: once they are gone, the 0.7 kept (not the 200 never made) joins the
    // next step's need.
    SpriteSwarmParams brief = StillParams(1000);
    brief.particleLifeMin = brief.particleLifeMax = 0.3f;
    CSpriteSwarm full(brief);
    full.Fire();
    full.Update(0.7005f);
    EXPECT_EQ(Alive(full), CSpriteSwarm::kMaxParticles);
    full.Update(0.0002f);  // 0.2 more
    EXPECT_EQ(Alive(full), CSpriteSwarm::kMaxParticles);
    full.Update(0.1f);  // 100.7: still none made, 0.7 kept
    EXPECT_EQ(Alive(full), CSpriteSwarm::kMaxParticles);
    full.Update(0.2f);  // every particle reached its 0.3 s; 200.7: 200 made, 0.7 kept
    EXPECT_EQ(Alive(full), 200);
    full.Update(0.0005f);  // 0.5 + 0.7
    EXPECT_EQ(Alive(full), 201);

    // A system with a lifetime stops emitting at it; its particles live on.
    SpriteSwarmParams timed = StillParams(10);
    timed.lifetime = 0.5f;
    CSpriteSwarm limited(timed);
    limited.Fire();
    limited.Update(0.3f);
    limited.Update(0.3f);
    EXPECT_EQ(limited.GetAge(), CSpriteSwarm::kStopped);
    const int alive = Alive(limited);
    EXPECT_GT(alive, 0);
    limited.Update(1.0f);
    EXPECT_EQ(Alive(limited), alive);
    limited.Stop(true);
    EXPECT_EQ(Alive(limited), 0);
}

TEST_F(SpriteSwarmTest, ParticlesWithoutLifetimeDieAtOnceAndTheRestDieInTurn) {
    struct Case {
        float lifeMin, lifeMax;
        int aliveAfterFirst;
    } cases[] = {{0, 0, 0}, {-1, -1, 0}, {0.5f, 0.5f, 10}};
    for (const Case& c : cases) {
        SpriteSwarmParams p = StillParams(100);
        p.particleLifeMin = c.lifeMin;
        p.particleLifeMax = c.lifeMax;
        p.sizeEnd = 3;
        p.colorEnd.Set(0, 0, 0, 0);
        CSpriteSwarm swarm(p);
        swarm.Fire();
        swarm.Update(0.1f);
        EXPECT_EQ(Alive(swarm), c.aliveAfterFirst) << c.lifeMin;
        swarm.Stop(false);
        swarm.Update(0.25f);
        // Half way: the alpha went from 1 to 0.5 and the size from 1 to 2 (the 8-pixel sprite 16 wide).
        for (const DrawnParticle& p : Particles(swarm)) {
            EXPECT_NEAR(p.colour >> 24, 128, 1) << c.lifeMin;
            EXPECT_NEAR(p.width, 16, 1e-3) << c.lifeMin;
        }
        swarm.Update(0.2f);
        EXPECT_EQ(Alive(swarm), c.aliveAfterFirst);
        swarm.Update(0.05f);
        EXPECT_EQ(Alive(swarm), 0) << "every particle reached its lifetime";
    }
}

TEST_F(SpriteSwarmTest, MoveToShiftsParticlesOrSpreadsNewOnesAlongThePath) {
    CSpriteSwarm swarm(StillParams(100));
    swarm.FireAt(0, 0);
    swarm.Update(0.1f);
    std::vector<DrawnParticle> before = Particles(swarm);
    ASSERT_EQ(before.size(), 10u);
    for (const DrawnParticle& p : before) {  // fired at a point, made there (within 2 of it)
        EXPECT_NEAR(p.at.x, 0, 2.001f);
        EXPECT_NEAR(p.at.y, 0, 2.001f);
    }

    // Moved with the system, the particles out shift and the next ones come from the new point.
    swarm.MoveTo(30, -20, true);
    std::vector<DrawnParticle> moved = Particles(swarm);
    ASSERT_EQ(moved.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(moved[i].at.x, before[i].at.x + 30);
        EXPECT_FLOAT_EQ(moved[i].at.y, before[i].at.y - 20);
    }
    swarm.Update(0.1f);
    moved = Particles(swarm);
    ASSERT_EQ(moved.size(), 20u);
    for (size_t i = 10; i < 20; ++i) {
        EXPECT_NEAR(moved[i].at.x, 30, 2.001f) << i;
        EXPECT_NEAR(moved[i].at.y, -20, 2.001f) << i;
    }

    // Without moving them, the next particles come from the whole way between both origins.
    swarm.MoveTo(230, -20, false);
    swarm.Update(1.0f);
    const std::vector<DrawnParticle> spread = Particles(swarm);
    ASSERT_EQ(spread.size(), 120u);
    float low = 1e9f, high = -1e9f;
    for (size_t i = 20; i < 120; ++i) {
        const engVector at = spread[i].at;
        EXPECT_GE(at.x, 28);
        EXPECT_LE(at.x, 232);
        EXPECT_NEAR(at.y, -20, 2.001f);
        low = std::min(low, at.x);
        high = std::max(high, at.x);
    }
    EXPECT_LT(low, 60);
    EXPECT_GT(high, 200);
    for (size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(spread[i].at.x, before[i].at.x + 30);

    // A stopped system jumps: fired again, its particles come from the new point alone.
    swarm.Stop(true);
    swarm.MoveTo(500, 500, false);
    swarm.Fire();
    swarm.Update(0.1f);
    const std::vector<DrawnParticle> jumped = Particles(swarm);
    ASSERT_EQ(jumped.size(), 10u);
    for (const DrawnParticle& p : jumped) {
        EXPECT_NEAR(p.at.x, 500, 2.001f);
        EXPECT_NEAR(p.at.y, 500, 2.001f);
    }
}

TEST_F(SpriteSwarmTest, RenderColoursEachParticleAndRestoresTheSprite) {
    sprite->SetColor(0x80AABBCC);
    struct Case {
        float startRed;  // negative: the sprite's own colour with the particle alpha
        int alpha;       // -1 none
        uint32_t expected;
    } cases[] = {{1, -1, 0x99FF7F00u}, {1, 17, 0x11FF7F00u}, {-0.5f, -1, 0x99AABBCCu}, {-0.5f, 300, 0xFFAABBCCu}};
    for (const Case& c : cases) {
        SpriteSwarmParams p = StillParams(20);
        p.colorStart.Set(c.startRed, 0.5f, 0.0f, 0.6f);
        p.colorEnd = p.colorStart;
        p.colorEnd.r = 1;
        CSpriteSwarm swarm(p);
        swarm.Fire();
        swarm.Update(0.1f);
        const std::vector<RecordedDraw> draws = Draw(swarm, c.alpha < 0 ? nullptr : &c.alpha);
        size_t vertices = 0;
        for (const RecordedDraw& d : draws)
            for (const Vertex& v : d.vertices) {
                EXPECT_EQ(v.col, c.expected) << std::hex << c.expected;
                ++vertices;
            }
        EXPECT_EQ(vertices, 8u);
        for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(sprite->GetColor(corner), 0x80AABBCCu);
    }
}

TEST_F(SpriteSwarmTest, TheBoundingBoxFollowsLiveParticlesAtTheScale) {
    SpriteSwarmParams p = StillParams(100);
    CSpriteSwarm swarm(p);
    swarm.TrackBoundingBox(true);
    swarm.SetScale(2);
    swarm.FireAt(50, 40);
    swarm.Update(0.1f);
    const engRect box = swarm.GetBoundingBox();
    EXPECT_FALSE(box.clean);
    EXPECT_GE(box.x1, 96);
    EXPECT_LE(box.x2, 104);
    EXPECT_GE(box.y1, 76);
    EXPECT_LE(box.y2, 84);
    CSpriteSwarm copy(swarm);
    const std::vector<DrawnParticle> original = Particles(swarm), copied = Particles(copy);
    ASSERT_EQ(copied.size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(copied[i].at, original[i].at) << i;
    swarm.Stop(true);
    EXPECT_TRUE(swarm.GetBoundingBox().clean);
    EXPECT_EQ(Alive(copy), 10);
}

TEST(EngVectorHelpers, NormalizeAngleRotateAndInside) {
    engVector v{3, 4};
    v.Normalize();
    EXPECT_NEAR(v.x, 0.6f, 2e-3);
    EXPECT_NEAR(v.y, 0.8f, 2e-3);
    engVector zero;
    EXPECT_EQ(zero.Normalize(), (engVector{0, 0}));
    EXPECT_NEAR(engVector::InvSqrt(4.0f), 0.5f, 2e-3);
    EXPECT_NEAR((engVector{0, 2}).Angle(), 1.5707963f, 1e-6);
    const engVector right{5, 0};
    EXPECT_NEAR((engVector{0, -3}).Angle(&right), 1.5707963f, 1e-2);
    engVector r{1, 0};
    r.Rotate(1.5707963f);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    const engVector lo{0, 0}, hi{10, 10};
    EXPECT_TRUE(engVector::IsPointInside({5, 5}, lo, hi));
    EXPECT_FALSE(engVector::IsPointInside({0, 5}, lo, hi));
    EXPECT_FALSE(engVector::IsPointInside({5, 10}, lo, hi));
    engColor c{0.5f, 1.0f, 0.0f, 1.0f};
    c += engColor{0.1f, 0, 0, 0} * 2;
    EXPECT_EQ(c.GetARGB(), 0xFFB2FF00u);
    EXPECT_EQ((engColor{2, -1, NAN, 0.5f}).GetARGB(), 0x7FFF0000u);
}

}  // namespace
