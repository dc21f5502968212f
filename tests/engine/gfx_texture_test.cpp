// Textures: loading by name and realisation on first use, ageing, size limits, bad files, locks,
// masks and hit tests. Uses the recording device (no GPU).
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gfx/ImageDecode.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"

namespace fs = std::filesystem;

namespace {

// A folder of small image files made by the test.
struct TextureFixture : ::testing::Test {
    DefaultGfxHost host;
    RecordingDevice device;
    Renderer renderer{device, host};
    TextureManager& tm = renderer.Textures();
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("gfx_tex_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        ASSERT_TRUE(renderer.Init(64, 64));
    }
    void TearDown() override { fs::remove_all(dir); }

    // A PNG of w x h whose pixel (x, y) is given as ARGB.
    std::string WritePng(const char* name, int w, int h, uint32_t (*pixel)(int, int)) {
        std::vector<uint8_t> rgba(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t p = pixel(x, y);
                uint8_t* d = &rgba[(size_t(y) * w + x) * 4];
                d[0] = uint8_t(p >> 16), d[1] = uint8_t(p >> 8), d[2] = uint8_t(p), d[3] = uint8_t(p >> 24);
            }
        std::string path = (dir / name).string();
        EXPECT_TRUE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4));
        return path;
    }
    std::string WriteBytes(const char* name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    // Draws one quad with the texture in a scene at the pass number.
    void DrawAt(HTEXTURE tex, uint32_t pass) {
        tm.SetPass(pass);
        ASSERT_TRUE(renderer.BeginScene());
        Quad q;
        q.tex = tex;
        renderer.RenderQuad(&q);
        renderer.EndScene();
    }
};

uint32_t Opaque(int, int) { return 0xFF336699; }
// Left half transparent, right half opaque.
uint32_t HalfOpaque(int x, int) { return x < 2 ? 0x00FFFFFF : 0xFF00FF00; }

// A 4x4 DXT5 image: one block, every pixel red and opaque.
std::vector<uint8_t> RedDxt5() {
    std::vector<uint8_t> d(128 + 16, 0);
    std::memcpy(d.data(), "DDS ", 4);
    auto put = [&](size_t at, uint32_t v) { std::memcpy(&d[at], &v, 4); };
    put(4, 124);
    put(8, 0x1007);
    put(12, 4);  // height
    put(16, 4);  // width
    put(76, 32);
    put(80, 0x4);
    std::memcpy(&d[84], "DXT5", 4);
    d[128] = 255, d[129] = 0;  // alpha endpoints; all indices 0 -> 255
    d[136] = 0x00, d[137] = 0xF8;  // colour 0 = pure red (5:6:5), indices 0
    return d;
}

TEST_F(TextureFixture, LoadByNameIsLazyAndSharedByName) {
    std::string path = WritePng("a.png", 4, 4, Opaque);
    HTEXTURE tex = tm.Load(path.c_str());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tm.GetWidth(tex, true), 4);
    EXPECT_FALSE(tex->Realized());
    EXPECT_EQ(host.loads, 0);  // only the header was probed
    EXPECT_EQ(tm.Load(path.c_str()), tex);
    EXPECT_EQ(device.LiveTextures(), 0u);

    DrawAt(tex, 1);
    EXPECT_TRUE(tex->Realized());
    EXPECT_EQ(host.loads, 1);
    EXPECT_EQ(device.LiveTextures(), 1u);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.Surface(tex->gpu)->Pixels()[0], 0xFF336699u);

    tm.Free(tex);
    EXPECT_TRUE(tm.Contains(tex));  // two loads take two frees
    tm.Free(tex);
    EXPECT_FALSE(tm.Contains(tex));
}

// Clearing forgets every record: none of the earlier handles is known any more (a draw or free of
// one is refused), and a record made afterwards is.
TEST_F(TextureFixture, ClearingForgetsEveryRecord) {
    HTEXTURE a = tm.Create(4, 4), b = tm.Create(8, 8);
    ASSERT_TRUE(tm.Contains(a) && tm.Contains(b));
    tm.Clear();
    EXPECT_FALSE(tm.Contains(a));
    EXPECT_FALSE(tm.Contains(b));
    EXPECT_EQ(tm.Count(), 0u);
    HTEXTURE c = tm.Create(2, 2);
    EXPECT_TRUE(tm.Contains(c));
    EXPECT_EQ(tm.Count(), 1u);
}

TEST_F(TextureFixture, UnusedLazyTextureIsReleasedAfter180PassesAndComesBack) {
    std::string path = WritePng("age.png", 4, 4, HalfOpaque);
    HTEXTURE tex = tm.Load(path.c_str());
    DrawAt(tex, 100);
    tm.Age(280);
    EXPECT_TRUE(tex->Realized());
    tm.Age(281);
    EXPECT_FALSE(tex->Realized());
    EXPECT_FALSE(tex->mask.empty());  // the mask outlives the pixels
    EXPECT_TRUE(tm.IsPixelOpaque(tex, 3, 0));
    EXPECT_EQ(host.loads, 1);         // and answers hit tests without reloading
    renderer.BeginScene();            // the GPU copy goes on the drawing thread
    renderer.EndScene();
    EXPECT_EQ(device.LiveTextures(), 0u);

    DrawAt(tex, 300);  // used again: decoded again
    EXPECT_TRUE(tex->Realized());
    EXPECT_EQ(host.loads, 2);
    EXPECT_EQ(device.LiveTextures(), 1u);

    // A texture drawn on every pass never ages, even when it is the only one drawn.
    for (uint32_t pass = 301; pass < 700; ++pass) {
        DrawAt(tex, pass);
        tm.Age(pass);
    }
    EXPECT_TRUE(tex->Realized());
    EXPECT_EQ(host.loads, 2);
}

// What a loading screen read is decoded before the first frame: the lazy textures loaded after the
// mark, as a draw in the current pass would (so aging counts from now), and nothing older, made in
// memory, already decoded or failing.
TEST_F(TextureFixture, TexturesLoadedSinceAMarkAreDecodedAsIfDrawnNow) {
    HTEXTURE before = tm.Load(WritePng("before.png", 4, 4, Opaque).c_str());
    const uint64_t mark = tm.LoadMark();
    HTEXTURE loaded = tm.Load(WritePng("loaded.png", 4, 4, HalfOpaque).c_str());
    HTEXTURE drawn = tm.Load(WritePng("drawn.png", 4, 4, Opaque).c_str());
    HTEXTURE made = tm.Create(4, 4);
    HTEXTURE broken = tm.Load(WriteBytes("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3}).c_str());
    DrawAt(drawn, 90);
    const int loadsBefore = host.loads;
    tm.SetPass(100);
    EXPECT_EQ(tm.RealizeLoadedSince(mark), 1);
    EXPECT_TRUE(loaded->Realized());
    EXPECT_EQ(loaded->lastUsed, 100u);
    EXPECT_FALSE(before->Realized()) << "loaded before the mark";
    EXPECT_EQ(drawn->lastUsed, 90u) << "already decoded: left as it was";
    EXPECT_EQ(host.loads, loadsBefore + 1 + (broken ? 1 : 0));
    EXPECT_EQ(tm.RealizeLoadedSince(mark), 0) << "nothing is decoded twice";
    tm.Age(280);
    EXPECT_TRUE(loaded->Realized());
    tm.Age(281);
    EXPECT_FALSE(loaded->Realized());
    EXPECT_EQ(tm.RealizeLoadedSince(tm.LoadMark()), 0);
    tm.Free(made);
}

TEST_F(TextureFixture, SizeLimitIs2048) {
    std::string ok = WritePng("ok.png", 2048, 1, Opaque);
    std::string big = WritePng("big.png", 2049, 16, Opaque);
    EXPECT_NE(tm.Load(ok.c_str()), nullptr);
    EXPECT_EQ(tm.Load(big.c_str()), nullptr);
    ASSERT_EQ(host.gameLog.size(), 1u);
    EXPECT_EQ(host.gameLog[0], "Can't create texture in path (check width-height): " + big);
    EXPECT_EQ(host.errors.back(), "Can't create texture " + big + " (too large: 2049 x 16 is more than 2048 a side)");
    EXPECT_EQ(tm.Create(2049, 4), nullptr);
    EXPECT_NE(tm.Create(2048, 4), nullptr);
}

TEST_F(TextureFixture, BadFilesAreReportedNotFatal) {
    std::string png = WritePng("good.png", 8, 8, Opaque);
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(png, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(bytes.size() / 2);  // the header survives, the pixels do not
    std::string cut = WriteBytes("cut.png", bytes);
    std::string junk = WriteBytes("junk.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});

    HTEXTURE tex = tm.Load(cut.c_str());
    ASSERT_NE(tex, nullptr);
    DrawAt(tex, 1);
    EXPECT_FALSE(tex->Realized());
    EXPECT_TRUE(device.draws.empty());  // a texture without pixels draws nothing
    ASSERT_FALSE(host.errors.empty());
    EXPECT_NE(host.errors.back().find("Can't create texture " + cut), std::string::npos);
    size_t reports = host.errors.size();
    DrawAt(tex, 2);
    EXPECT_EQ(host.errors.size(), reports);  // reported once, then quiet
    EXPECT_EQ(tm.GetWidth(tex), 1);

    EXPECT_EQ(tm.Load(junk.c_str()), nullptr);
    EXPECT_EQ(host.errors.back(), "Can't create texture " + junk + " (unsupported image format)");
    std::string missing = (dir / "missing.png").string();
    EXPECT_EQ(tm.Load(missing.c_str()), nullptr);
    EXPECT_EQ(host.errors.back(), "Can't create texture " + missing + " (file not found)");
    // A failing name asked for again is not reported again.
    reports = host.errors.size();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tm.Load(missing.c_str()), nullptr);
    EXPECT_EQ(host.errors.size(), reports);

    // A file that vanished after it was probed: no texture, and no message.
    HTEXTURE gone = tm.Load(png.c_str());
    fs::remove(png);
    reports = host.errors.size();
    EXPECT_FALSE(tm.Realize(gone));
    EXPECT_EQ(host.errors.size(), reports);
    EXPECT_EQ(tm.GetWidth(gone), 1);
}

// Every way an image file can fail names its reason, as the decoder sees it.
TEST_F(TextureFixture, DecodeFailuresSayWhy) {
    std::vector<uint8_t> png;
    {
        std::ifstream in(WritePng("p.png", 8, 8, Opaque), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<uint8_t> dds = RedDxt5();
    std::vector<uint8_t> wide;
    {
        std::ifstream in(WritePng("wide.png", 2100, 1, Opaque), std::ios::binary);
        wide.assign(std::istreambuf_iterator<char>(in), {});
    }
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "empty file"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "unsupported image format"},
        {"png signature only", {0x89, 'P', 'N', 'G', 13, 10}, "truncated or damaged PNG header"},
        {"png cut", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), "truncated or damaged image data"},
        {"dds cut", std::vector<uint8_t>(dds.begin(), dds.end() - 4), "truncated DDS data"},
        {"too wide", wide, "too large: 2100 x 1 is more than 2048 a side"},
    };
    for (const auto& c : cases) {
        DecodedImage img;
        std::string why;
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), kMaxTextureSide, &img, &why)) << c.what;
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << c.what << ": " << why;
    }
    // The file probe gives the same reasons before anything is decoded.
    int w = 0, h = 0;
    std::string why;
    EXPECT_FALSE(ProbeImageFile(WriteBytes("empty.png", {}).c_str(), &w, &h, &why));
    EXPECT_EQ(why, "empty file");
    EXPECT_FALSE(ProbeImageFile((dir / "none.png").string().c_str(), &w, &h, &why));
    EXPECT_EQ(why, "file not found");
}

TEST_F(TextureFixture, LockByteOrders) {
    std::vector<uint8_t> dds = RedDxt5();
    HTEXTURE dxt = tm.LoadFromMemory(dds.data(), uint32_t(dds.size()), nullptr, "red.dds");
    ASSERT_NE(dxt, nullptr);
    auto* px = reinterpret_cast<uint8_t*>(tm.Lock(dxt, true));
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(px, px + 4), (std::vector<uint8_t>{255, 0, 0, 255}));  // R, G, B, A
    tm.Unlock(dxt);

    HTEXTURE argb = tm.Create(4, 4);
    uint32_t* w = tm.Lock(argb, false);
    w[0] = 0xFFFF0000;
    tm.Unlock(argb);
    px = reinterpret_cast<uint8_t*>(tm.Lock(argb, true));
    EXPECT_EQ(std::vector<uint8_t>(px, px + 4), (std::vector<uint8_t>{0, 0, 255, 255}));  // B, G, R, A
    tm.Unlock(argb);

    EXPECT_EQ(tm.Lock(argb, true, 2, 2, 3, 1), nullptr);  // past the right edge
    EXPECT_EQ(tm.Lock(argb, true, -1, 0, 1, 1), nullptr);
    uint32_t* part = tm.Lock(argb, true, 1, 2, 2, 2);
    EXPECT_EQ(part, tm.Lock(argb, true) + 2 * 4 + 1);  // rows stay 4 pixels apart
    EXPECT_EQ(tm.Lock(nullptr), nullptr);
}

TEST_F(TextureFixture, HitTestsAndOverlap) {
    std::string path = WritePng("half.png", 4, 4, HalfOpaque);
    HTEXTURE a = tm.Load(path.c_str());
    ASSERT_TRUE(tm.Realize(a));
    struct Case {
        int x, y;
        bool bounds, expected;
    } cases[] = {{0, 0, false, false}, {2, 0, false, true}, {3, 3, false, true},
                 {0, 0, true, true},   {4, 0, true, false}, {-1, 0, true, false}};
    for (const Case& c : cases) EXPECT_EQ(tm.IsPixelOpaque(a, c.x, c.y, c.bounds), c.expected) << c.x << "," << c.y;
    TextureRect rect{3, 0, 1, 4};
    EXPECT_FALSE(tm.IsPixelOpaqueInRect(a, 2, 0, false, &rect));
    EXPECT_TRUE(tm.IsPixelOpaqueInRect(a, 3, 0, false, &rect));
    EXPECT_EQ(tm.GetWidth(nullptr), 1);

    // B placed so that only its transparent half meets A's opaque half.
    HTEXTURE b = tm.Load(path.c_str());
    EXPECT_FALSE(tm.PixelsOverlap(a, 0, 0, b, 2, 0));
    EXPECT_TRUE(tm.PixelsOverlap(a, 0, 0, b, 2, 0, true));
    EXPECT_TRUE(tm.PixelsOverlap(a, 0, 0, b, 0, 1));
    EXPECT_FALSE(tm.PixelsOverlap(a, 0, 0, b, 4, 0, true));  // touching edges do not overlap
}

// A 24-bit bitmap: its rows are bottom up and packed at exactly 3 x width bytes (a 3-pixel row is 9
// bytes, with no padding to 12).
TEST_F(TextureFixture, FillFromDibReadsPackedBottomUpRows) {
    const int w = 3, h = 3, stride = 3 * w;
    std::vector<uint8_t> dib(40 + stride * h, 0);
    uint32_t header = 40;
    int32_t dims[2] = {w, h};
    std::memcpy(dib.data(), &header, 4);
    std::memcpy(dib.data() + 4, dims, 8);
    uint8_t* bits = dib.data() + 40;
    // Source row i, pixel j: blue = i, green = j, red = 10 * (i + 1).
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            bits[i * stride + j * 3] = uint8_t(i);
            bits[i * stride + j * 3 + 1] = uint8_t(j);
            bits[i * stride + j * 3 + 2] = uint8_t(10 * (i + 1));
        }
    std::vector<uint8_t> alpha(dib);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) alpha[40 + i * stride + j * 3] = uint8_t(100 + 10 * i + j);

    HTEXTURE tex = tm.Create(w, h);
    EXPECT_EQ(tm.FillFromDib(dib.data(), tex, true, nullptr), 0);
    uint32_t* px = tm.Lock(tex, true);
    for (int row = 0; row < h; ++row)
        for (int j = 0; j < w; ++j) {
            const int i = h - 1 - row;  // the bottom source row is the texture's last row
            EXPECT_EQ(px[row * w + j], 0xFF000000u | uint32_t(10 * (i + 1)) << 16 | uint32_t(j) << 8 | uint32_t(i))
                << row << "," << j;
        }
    tm.Unlock(tex);
    EXPECT_EQ(tm.FillFromDib(dib.data(), tex, true, alpha.data()), 0);
    px = tm.Lock(tex, true);
    EXPECT_EQ(px[0] >> 24, 120u) << "the top row takes the alpha picture's last row";
    EXPECT_EQ(px[2 * w + 1] >> 24, 101u);
    tm.Unlock(tex);
    EXPECT_EQ(tm.FillFromDib(nullptr, tex, true, nullptr), kResultFail);
    // A picture larger than the texture writes only what fits: its top rows.
    HTEXTURE small = tm.Create(1, 1);
    EXPECT_EQ(tm.FillFromDib(dib.data(), small, true, nullptr), 0);
    px = tm.Lock(small, true);
    EXPECT_EQ(px[0], 0xFF1E0002u);
    tm.Unlock(small);
}

TEST_F(TextureFixture, UploadFrameTakesAlphaFromTheMaskTexture) {
    HTEXTURE tex = tm.Create(2, 1), alpha = tm.Create(2, 1);
    uint32_t* a = tm.Lock(alpha, false);
    a[0] = 0xFF800000, a[1] = 0xFF000000;  // alpha comes from the red channel
    tm.Unlock(alpha);
    uint32_t frame[2] = {0x00112233, 0x00445566};
    EXPECT_TRUE(tm.UploadFrame(2, 1, frame, tex, alpha));
    uint32_t* px = tm.Lock(tex, true);
    EXPECT_EQ(px[0], 0x80112233u);
    EXPECT_EQ(px[1], 0x00445566u);
    tm.Unlock(tex);
    EXPECT_FALSE(tm.UploadFrame(2, 1, nullptr, tex, nullptr));
    EXPECT_EQ(tm.Update(tex, alpha), 0);
    EXPECT_EQ(tm.Update(tex, nullptr), kResultInvalidCall);
}

}  // namespace

namespace {

// A loading thread loads, realises and locks textures while the drawing thread draws them; GPU
// objects are only made by the drawing thread (the recording device counts them on its thread).
TEST_F(TextureFixture, LoadingThreadAndDrawingThreadShareTheList) {
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i) paths.push_back(WritePng(("t" + std::to_string(i) + ".png").c_str(), 4, 4, Opaque));
    std::vector<HTEXTURE> loaded(paths.size(), nullptr);
    std::atomic<int> ready{0};
    std::thread loader([&] {
        for (size_t i = 0; i < paths.size(); ++i) {
            HTEXTURE t = tm.Load(paths[i].c_str());
            tm.Realize(t);
            if (tm.Lock(t, true)) tm.Unlock(t);
            loaded[i] = t;
            ready.store(int(i) + 1);
        }
    });
    int drawn = 0;
    for (uint32_t pass = 1; drawn < int(paths.size()); ++pass) {
        int upto = ready.load();
        tm.SetPass(pass);
        ASSERT_TRUE(renderer.BeginScene());
        for (int i = drawn; i < upto; ++i) {
            Quad q;
            q.tex = loaded[i];
            renderer.RenderQuad(&q);
        }
        renderer.EndScene();
        drawn = upto;
    }
    loader.join();
    EXPECT_EQ(device.LiveTextures(), paths.size());
    EXPECT_EQ(device.draws.size(), paths.size());
}

}  // namespace
