/*
 * Checks how MP_Atlas_WRAP copies image frames into its texture and how quads end up as draws on
 * the device. Tests feed PNG bytes or files on disk through LoadFrame, LoadFrames or the manager,
 * then lock the texture and compare its pixels. Drawing is judged by the vertices and blend modes
 * the device recorded. The game log and the working folder belong to the whole process, so tests
 * that redirect them put the old value back.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/files/GameLog.h"
#include "tests/support/OpenWatch.h"

#include "tests/particles/particle_fixture.h"

namespace {

using AdapterTest = ParticleFixture;

// Encodes w by h pixels of 4 bytes each as a PNG held in memory. The callback appends what it is
// handed, so the result is complete whether the writer delivers it in one piece or in several. The
// last argument is the length of a row in bytes, hence w * 4.
std::vector<unsigned char> PngOf(int w, int h, const std::vector<uint32_t>& rgba) {
    std::vector<unsigned char> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

TEST_F(AdapterTest, AFrameIsScaledIntoItsRectangleByPixelRepetition) {
    std::vector<uint32_t> rgba(32 * 32);
    // Each of the 1,024 pixels gets its own value, so a sample taken from the wrong place cannot
    // match by chance. Alpha stays at 255.
    for (int i = 0; i < 32 * 32; ++i) rgba[i] = 0xFF000000u | uint32_t(i);  // bytes R, G, B, A in memory
    auto png = PngOf(32, 32, rgba);
    MP_Atlas_WRAP atlas(128, 128, "", engine, nullptr);
    MP_FrameLoad change;
    change.x = 10, change.y = 20, change.w = 64, change.h = 64;
    change.data = png.data(), change.size = png.size();
    atlas.LoadFrame(change);
    const uint32_t* px = engine->Texture_Lock(atlas.Texture(), true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    // Rows are stepped by the width the texture reports, not by the 128 asked for, so the index
    // stays right if the two differ.
    const int stride = engine->Texture_GetWidth(atlas.Texture());
    // The same PNG loaded directly by the engine is the reference, so both sides have the same
    // channel order and the test converts nothing. A size above 0 goes with bytes in memory; the
    // strip test further down passes a path with size 0.
    HTEXTURE src = engine->Texture_Load(reinterpret_cast<const char*>(png.data()), uint32_t(png.size()), false);
    const uint32_t* sp = engine->Texture_Lock(src, true, 0, 0, 0, 0);
    const int sstride = engine->Texture_GetWidth(src);
    // The 32 pixel source fills 64 pixels, so each source pixel covers a 2 by 2 block: target row
    // 5, column 3 of the rectangle must equal source row 2, column 1. Blending neighbours would
    // break the exact comparison.
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 64; ++c)
            ASSERT_EQ(px[(20 + r) * stride + 10 + c], sp[(r / 2) * sstride + c / 2]) << r << "," << c;
    EXPECT_EQ(px[0], 0u) << "outside the rectangle nothing changes";
    engine->Texture_Unlock(src);
    engine->Texture_Free(src);
    engine->Texture_Unlock(atlas.Texture());
}

// The source is opaque white, so a single copied pixel would turn the empty atlas visibly non-zero
// at the corner where the rectangle lies.
TEST_F(AdapterTest, AFrameWithNoWidthIsSkipped) {
    auto png = PngOf(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    MP_Atlas_WRAP atlas(64, 64, "", engine, nullptr);
    MP_FrameLoad change;
    change.w = change.h = 16;
    change.data = png.data(), change.size = png.size();
    change.frames = 8;  // 4 pixels cannot hold 8 frames: each would be 0 wide
    atlas.LoadFrame(change);
    const uint32_t* px = engine->Texture_Lock(atlas.Texture(), true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0u);
    engine->Texture_Unlock(atlas.Texture());
    // A missing file leaves the rectangle alone, and a name leaving the game folder is never opened.
    change.data = nullptr, change.size = 0, change.frames = 1;
    // With data null the frame is looked up by its file name. The atlas is still empty from the
    // skipped frame above, so one look at the corner afterwards covers both names.
    for (const char* name : {"missing.png", "../../outside.png"}) {
        change.file = name;
        atlas.LoadFrame(change);
    }
    // The earlier pointer ended with its unlock, so the texture is locked again to see the state
    // after the two loads.
    px = engine->Texture_Lock(atlas.Texture(), true, 0, 0, 0, 0);
    EXPECT_EQ(px[0], 0u);
    engine->Texture_Unlock(atlas.Texture());
}

TEST_F(AdapterTest, AMissingFrameImageIsLoggedInCheatModeOnly) {
    // The process id in the name keeps test processes running side by side from writing into one
    // log.
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("particle_log_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    const std::string kept = GetGameLog().Path();
    GetGameLog().SetPath(path.string());
    bool cheats = false;
    // The callback captures the flag by reference, so the atlas sees the change to true below
    // without being built again.
    MP_Atlas_WRAP atlas(64, 64, "", engine, [&] { return cheats; });
    MP_FrameLoad change;
    change.w = change.h = 8;
    change.file = "nowhere.png";
    atlas.LoadFrame(change);
    cheats = true;
    // A different name from the silent attempt shows which of the two calls wrote the line.
    change.file = "nowhere_either.png";
    atlas.LoadFrame(change);
    // The old path is put back before the checks; nothing between the two SetPath calls can leave
    // the test early.
    GetGameLog().SetPath(kept);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Can't create texture for particle in path: Data/Sprites/fx_textures/nowhere_either.png\n");
    std::filesystem::remove(path);
}

// The cap is an upper limit and not a factor: quad alpha 200 stays 200 under caps 255 and 201,
// becomes 100 under cap 100 and 0 under cap 0.
TEST_F(AdapterTest, CapAndContextSetTheAlphaOfEveryCorner) {
    MP_Atlas_WRAP atlas(64, 64, "", engine, nullptr);
    MP_Quad quad;
    quad.colour = 0xC8112233;  // alpha 200
    // The four corners differ in all four values, so swapped corners or coordinates show up:
    // corner 2 has x 2, and corner 3 has v 0.6.
    for (int i = 0; i < 4; ++i) quad.c[i] = {float(i), float(10 * i), 0.1f * i, 0.2f * i};
    struct Case {
        int cap;  // -1: no cap
        uint32_t alpha;
    } cases[] = {{-1, 200}, {255, 200}, {201, 200}, {100, 100}, {0, 0}};
    for (const Case& c : cases) {
        // Draws pile up in the recorder, so it is emptied for each case to make the single
        // expected draw the one of this case.
        device->draws.clear();
        ASSERT_TRUE(engine->Gfx_BeginScene());
        uint8_t cap = uint8_t(c.cap);
        atlas.SetIntense(false);
        // No cap is told by a null pointer, since 0 is a real cap that makes the quad fully
        // transparent. The cast of -1 above gives 255 but is not used.
        atlas.DrawParticle(quad, c.cap < 0 ? nullptr : &cap);
        engine->Gfx_EndScene();
        ASSERT_EQ(device->draws.size(), 1u);
        for (const Vertex& v : device->draws[0].vertices) {
            // Only the top byte may change; the red, green and blue bytes 112233 must come through
            // untouched.
            EXPECT_EQ(v.col, c.alpha << 24 | 0x112233u) << "cap " << c.cap;
            EXPECT_FLOAT_EQ(v.z, 0.5f);
        }
        EXPECT_EQ(device->draws[0].vertices[2].x, 2);
        EXPECT_FLOAT_EQ(device->draws[0].vertices[3].ty, 0.6f);
    }
    // Context alpha 128 halves 201, rounding down; the corners go through the matrix.
    quad.colour = 0xC9112233;
    MP_Context ctx;
    ctx.a = 2, ctx.b = 1, ctx.c = 0, ctx.d = 3, ctx.tx = 5, ctx.ty = 7, ctx.alpha = 128;
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    atlas.DrawParticleContext(quad, ctx);
    engine->Gfx_EndScene();
    ASSERT_EQ(device->draws.size(), 1u);
    const auto& v = device->draws[0].vertices;
    EXPECT_EQ(v[0].col >> 24, 100u);
    // Corner 1 is (1, 10). With x' = a*x + c*y + tx it lands on 2 + 0 + 5 = 7, and with y' = b*x +
    // d*y + ty on 1 + 30 + 7 = 38. Since b is 1 and c is 0, exchanging the two would give other
    // results.
    EXPECT_FLOAT_EQ(v[1].x, 2 * 1 + 0 * 10 + 5);
    EXPECT_FLOAT_EQ(v[1].y, 1 * 1 + 3 * 10 + 7);
}

TEST_F(AdapterTest, IntenseTypesDrawAdditiveAndOthersAlphaBlended) {
    std::string file =
        "<emitters><emitter name=\"e\">"
        "<type name=\"glow\" intense=\"1\" rate=\"100\" life=\"5\"/>"
        "<type name=\"dust\" rate=\"100\" life=\"5\"/>"
        "</emitter></emitters>";
    int h = Started(file);
    manager->GetEmitter(h)->Update(100);
    auto draws = Render(h);
    // The two types need different blending, so they cannot share a draw. The draws come in the
    // order of the types in the file, glow before dust.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].call.blend, 0);
    EXPECT_EQ(draws[1].call.blend, BLEND_ALPHABLEND);
    // The count of a draw is in quads, one for each particle, so the two draws together must
    // account for all live particles.
    EXPECT_EQ(draws[0].call.count + draws[1].call.count, manager->GetEmitter(h)->ParticleCount());
    EXPECT_FALSE(manager->RenderEmitter(h + 100, nullptr));
}

TEST_F(AdapterTest, ParticlesWrittenIntoTheBatchAreTheirQuadsCappedAndSplitByBatchSize) {
    // 2,500 live particles with colour, spin, size and alpha over life: more than two batches (the
    // program's cap on live particles lifted for it).
    manager->SetParticleLimit(0);
    const std::string file = OneTypeFile(
        "shape=\"rectangle\" width=\"300\" height=\"200\"",
        "rate=\"5000\" life=\"1\" max=\"2500\" speed=\"10 40\" spread=\"360\" frames=\"4\" image=\"none.png\"",
        "<size keys=\"0:4 1:10\"/><alpha keys=\"0:255 0.5:90 1:0\"/><spin keys=\"0:90\"/>"
        "<colour keys=\"0:FF0000 1:0000FF\"/>");
    const int h = Started(file);
    MP_Emitter* e = manager->GetEmitter(h);
    // Forty frames are 0.667 s. At 5,000 a second that would be 3,333 particles, so max holds the
    // number at 2,500, and none has yet reached its life of 1 s.
    for (int i = 0; i < 40; ++i) e->Update(1000.0 / 60);
    ASSERT_EQ(e->ParticleCount(), 2500);
    // The alpha curve falls from 255 through 90 to 0, so 120 lies within its range: young
    // particles are capped and older ones keep their own alpha.
    const uint8_t cap = 120;
    const std::vector<RecordedDraw> draws = Render(h, &cap);
    std::vector<Vertex> drawn;
    for (const RecordedDraw& d : draws) {
        EXPECT_LE(d.call.count, 1000);
        drawn.insert(drawn.end(), d.vertices.begin(), d.vertices.end());
    }
    // Four vertices for each particle make 10,000. At 1,000 quads a draw this takes at least three
    // draws, and a particle lost or doubled where batches meet would change the sum.
    ASSERT_EQ(drawn.size(), 4u * 2500);
    const auto& slots = manager->Frames(e->Def().types[0].get());
    for (int i = 0; i < 2500; ++i) {
        MP_Quad q;
        int atlas = -1;
        // The expected quad is built for one particle at a time, apart from any batch. Both ways
        // must give the same numbers, so the floats are compared exactly.
        e->BuildQuads(0, slots, i, 1, &q, &atlas);
        uint32_t colour = q.colour;
        // Only the alpha byte is replaced: 0xC8112233 under cap 120 becomes 0x78112233.
        if ((colour >> 24) > cap) colour = (colour & 0xFFFFFFu) | uint32_t(cap) << 24;
        for (int k = 0; k < 4; ++k) {
            // Particle order must survive the split into draws: particle i owns vertices 4i to 4i
            // + 3, so particle 1000 starts at vertex 4000 of the joined list.
            const Vertex& v = drawn[size_t(4 * i + k)];
            ASSERT_EQ(v.x, q.c[k].x) << i;
            ASSERT_EQ(v.y, q.c[k].y) << i;
            ASSERT_EQ(v.tx, q.c[k].u) << i;
            ASSERT_EQ(v.ty, q.c[k].v) << i;
            ASSERT_EQ(v.col, colour) << i;
            ASSERT_EQ(v.z, 0.5f);
        }
    }
}

TEST_F(AdapterTest, TypesOfOneImageShareTheirFramesInTheAtlas) {
    std::string file =
        "<emitters><emitter name=\"a\"><type image=\"spark.png\" frames=\"4\" cell=\"16\"/></emitter>"
        "<emitter name=\"b\"><type image=\"spark.png\" frames=\"4\" cell=\"16\"/><type/></emitter></emitters>";
    std::vector<int> handles;
    int last = manager->LoadEmittersFromMemory("f.xml", file.data(), file.size(), &handles);
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(last, handles.back());
    const auto& a = manager->Frames(manager->GetEmitter(handles[0])->Def().types[0].get());
    const auto& b = manager->Frames(manager->GetEmitter(handles[1])->Def().types[0].get());
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[3].u0, b[3].u0);
    // Cells are 16 pixels wide and lie side by side from the left edge, so frame 1 starts at 16
    // divided by the atlas width.
    EXPECT_FLOAT_EQ(a[1].u0, 16.0f / MP_Manager::kAtlasSize);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].atlas, 0) << i;
        EXPECT_EQ(b[i].atlas, 0) << i;
    }
}

// The frames of a strip image placed for one type are copied from one reading of the file; a
// missing strip is still reported for each of its frames in cheat mode.
TEST_F(AdapterTest, TheFramesOfOneImageAreCopiedFromOneReadingOfIt) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("particle_strip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / kParticleTextureFolder);
    const std::filesystem::path kept = std::filesystem::current_path();
    // The texture folder is a relative path, so the working folder is moved to make the engine
    // find the strip written here.
    std::filesystem::current_path(folder);
    const std::vector<unsigned char> png = PngOf(8, 2, std::vector<uint32_t>(16, 0xFF0000FFu));
    const std::string path = std::string(kParticleTextureFolder) + "/strip.png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    // The events of one reading of the file, as the engine loads a texture.
    OpenWatch watch(path, IN_OPEN | IN_CLOSE_NOWRITE);
    ASSERT_TRUE(watch.Watching());
    // One plain load measures how many events a reading causes, so the test does not depend on how
    // often the loader opens the file.
    engine->Texture_Free(engine->Texture_Load(path.c_str(), 0, false));
    const int oneReading = watch.Events();
    ASSERT_GT(oneReading, 0);

    wrapDevice->SetCheatMode([] { return true; });
    Started(OneTypeFile("", "image=\"strip.png\" frames=\"4\" cell=\"4\""));
    // Opening the strip once for each of its four frames would give more events than the single
    // load measured above.
    EXPECT_EQ(watch.Events(), oneReading);

    const std::filesystem::path logPath = folder / "log.txt";
    const std::string keptLog = GetGameLog().Path();
    GetGameLog().SetPath(logPath.string());
    Started(OneTypeFile("", "image=\"gone.png\" frames=\"3\" cell=\"4\""));
    GetGameLog().SetPath(keptLog);
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    const std::string line = "Can't create texture for particle in path: Data/Sprites/fx_textures/gone.png\n";
    EXPECT_EQ(text.str(), line + line + line);

    std::filesystem::current_path(kept);
    std::filesystem::remove_all(folder);
}

// Frames handed over together each take their own frame of the one source, into their own cell.
TEST_F(AdapterTest, FramesHandedOverTogetherEachTakeTheirOwnFrame) {
    const uint32_t colours[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};  // bytes R, G, B, A
    std::vector<uint32_t> rgba(8 * 2);
    // Columns 0 and 1 are red, 2 and 3 green, 4 and 5 blue, 6 and 7 white, so each of the four
    // frames is one plain colour, 2 pixels wide.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = colours[(i % 8) / 2];
    const std::vector<unsigned char> png = PngOf(8, 2, rgba);
    MP_Atlas_WRAP atlas(64, 64, "", engine, nullptr);
    std::vector<MP_FrameLoad> changes(4);
    for (int f = 0; f < 4; ++f) {
        MP_FrameLoad& change = changes[size_t(f)];
        // The cells touch each other, at x 0, 4, 8 and 12, so a frame written too wide or into the
        // wrong cell spoils a neighbour. Each 2 by 2 frame is doubled to fill its 4 by 4 cell.
        change.x = 4 * f, change.y = 8, change.w = change.h = 4;
        change.data = png.data(), change.size = png.size();
        change.frame = f, change.frames = 4;
    }
    atlas.LoadFrames(changes.data(), int(changes.size()));
    const uint32_t* px = engine->Texture_Lock(atlas.Texture(), true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    const int stride = engine->Texture_GetWidth(atlas.Texture());
    // A locked texture holds ARGB values while the source was written as R, G, B, A bytes, so red
    // and blue change places: 0xFF0000FF in the source reads 0xFFFF0000 here.
    const uint32_t argb[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    for (int f = 0; f < 4; ++f)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) ASSERT_EQ(px[(8 + r) * stride + 4 * f + c], argb[f]) << f << ": " << r << "," << c;
    EXPECT_EQ(px[7 * stride], 0u) << "outside the cells nothing changes";
    engine->Texture_Unlock(atlas.Texture());
}

}  // namespace
