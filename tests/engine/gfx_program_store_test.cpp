// Shader programs kept between runs: a device given a folder stores the programs it links, the
// next device with that folder loads them instead of compiling and draws the same pixels, and a
// stored file that is damaged, cut short or made for other sources is built again and replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/gfx/GlDevice.h"
#include "engine/gfx/Renderer.h"
#include "tests/support/OffscreenGl.h"

namespace {

constexpr int kStoreW = 32, kStoreH = 24;
namespace fs = std::filesystem;

struct ProgramStoreFixture : ::testing::Test {
    OffscreenGl gl;
    DefaultGfxHost host;
    fs::path folder;

    void SetUp() override {
        if (!gl.Open(kStoreW, kStoreH)) GTEST_SKIP() << "no OpenGL context: " << gl.Error();
        folder = fs::path(::testing::TempDir()) / ("programs_" + std::to_string(getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // One frame on a fresh device keeping its programs in `store` (empty: none): a textured quad with
    // coloured corners, the same texels unshaded and an untextured translucent quad, so that three
    // program variants are built. Answers the pixels; `compiled` gets the programs compiled.
    std::vector<uint32_t> Frame(const std::string& store, int* compiled = nullptr) {
        GlDevice device;
        device.SetProgramFolder(store);
        Renderer renderer(device, host);
        EXPECT_TRUE(renderer.Init(kStoreW, kStoreH));
        HTEXTURE tex = renderer.Textures().Create(2, 2);
        uint32_t* p = renderer.Textures().Lock(tex, false);
        const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
        std::copy(texels, texels + 4, p);
        renderer.Textures().Unlock(tex);
        EXPECT_TRUE(renderer.BeginScene());
        renderer.Clear(0xFF102030);
        Quad shaded = Rect(tex, 1, 1, 14, 10, 0xFF80C0FF), plain = Rect(tex, 16, 1, 14, 10, 0xFFFFFFFF),
             untextured = Rect(nullptr, 4, 12, 24, 10, 0x80FF8000);
        // The untextured quad between the two of one texture, which would otherwise be one batch.
        renderer.RenderQuad(&shaded);
        renderer.RenderQuad(&untextured);
        renderer.RenderQuad(&plain);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(renderer.ReadScreen(0, 0, kStoreW, kStoreH, &pixels));
        renderer.EndScene();
        if (compiled) *compiled = device.Programs().Compiled();
        renderer.Done();
        return pixels;
    }
    static Quad Rect(HTEXTURE tex, float x, float y, float w, float h, uint32_t col) {
        Quad q;
        q.tex = tex;
        q.blend = BLEND_DEFAULT;
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], 0.5f, col, us[i], vs[i]};
        return q;
    }
    std::vector<fs::path> Stored() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".program") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& path, const std::string& data) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    }
};

TEST_F(ProgramStoreFixture, ProgramsLinkedOnceAreLoadedByTheNextDeviceAndDrawTheSame) {
    int compiled = 0;
    const std::vector<uint32_t> unstored = Frame("");
    const std::vector<uint32_t> first = Frame(folder.string(), &compiled);
    EXPECT_EQ(first, unstored);
    EXPECT_GE(compiled, 3);
    const size_t files = Stored().size();
    EXPECT_EQ(files, size_t(compiled)) << "one file a program";

    const std::vector<uint32_t> again = Frame(folder.string(), &compiled);
    EXPECT_EQ(compiled, 0) << "every program loaded";
    EXPECT_EQ(again, first);
    EXPECT_EQ(Stored().size(), files);
}

TEST_F(ProgramStoreFixture, AStoredFileDamagedCutOrMadeForOtherSourcesIsBuiltAgainAndReplaced) {
    int compiled = 0;
    const std::vector<uint32_t> first = Frame(folder.string(), &compiled);
    const std::vector<fs::path> files = Stored();
    ASSERT_GE(files.size(), 2u);
    const std::string whole = Read(files[0]), other = Read(files[1]);
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"the magic only", whole.substr(0, 8)},
        {"cut in its binary", whole.substr(0, whole.size() - 7)},
        {"a byte more", whole + "x"},
        {"the binary's bytes turned", whole.substr(0, whole.size() - 40) + std::string(40, '\x5A')},
        {"another program's file", other},
        {"a key length past the end", whole.substr(0, 8) + std::string("\xFF\xFF\xFF\x7F", 4) + whole.substr(12)},
    };
    for (const auto& c : cases) {
        Write(files[0], c.data);
        EXPECT_EQ(Frame(folder.string(), &compiled), first) << c.what;
        EXPECT_EQ(compiled, 1) << c.what << ": only the damaged program is compiled";
        EXPECT_EQ(Read(files[0]), whole) << c.what << ": the file is made again";
    }
}

TEST_F(ProgramStoreFixture, AFolderThatCannotBeMadeKeepsNothingAndStillDraws) {
    const std::vector<uint32_t> unstored = Frame("");
    fs::create_directories(folder);
    Write(folder / "file", "not a folder");
    int compiled = 0;
    EXPECT_EQ(Frame((folder / "file" / "programs").string(), &compiled), unstored);
    EXPECT_GE(compiled, 3);
    EXPECT_EQ(Frame((folder / "file" / "programs").string(), &compiled), unstored);
    EXPECT_GE(compiled, 3) << "nothing was kept";
}

}  // namespace
