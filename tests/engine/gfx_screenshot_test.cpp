// Screen captures: the design-aspect crops, the numbering of snapshots, the files written.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/SafeFile.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screenshot.h"
#include "engine/system/Engine_Impl.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FileStepKill.h"

namespace fs = std::filesystem;

namespace {

TEST(ScreenshotCropTest, SnapshotAndGrabRegions) {
    struct Case {
        int w, h, dw, dh;
        CropRect snap;
        CropRect grab;
        int outW, outH;
    } cases[] = {
        {1280, 720, 800, 600, {160, 0, 960, 720}, {160, 0, 960, 720}, 480, 360},
        {1024, 768, 800, 600, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 512, 384},
        {600, 800, 800, 600, {-233, 0, 1066, 800}, {0, 175, 600, 450}, 300, 225},
        {800, 600, 0, 600, {}, {}, 0, 0},  // no design size: no usable crop
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnapshotCrop(c.w, c.h, c.dw, c.dh), c.snap) << c.w << "x" << c.h;
        GrabCrop g = ComputeGrabCrop(c.w, c.h, c.dw, c.dh);
        EXPECT_EQ(g.source, c.grab) << c.w << "x" << c.h;
        EXPECT_EQ(g.outWidth, c.outW);
        EXPECT_EQ(g.outHeight, c.outH);
    }
}

struct ScreenshotFixture : ::testing::Test {
    DefaultGfxHost host;
    RecordingDevice device;
    Renderer renderer{device, host};
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("gfx_shot_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        host.folder = dir.string();
        ASSERT_TRUE(renderer.Init(1280, 720));
        // Columns 160 to 1119 white, the margins black: the crop must hold only white.
        RecordedSurface* screen = device.Surface(0);
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) screen->Pixels()[size_t(y) * 1280 + x] = x >= 160 && x < 1120 ? 0xFFFFFFFF : 0xFF000000;
    }
    void TearDown() override { fs::remove_all(dir); }

    void Touch(const char* name) { std::ofstream(dir / name) << "x"; }
    static bool ReadJpeg(const fs::path& p, int* w, int* h, int* corner) {
        int n = 0;
        unsigned char* px = stbi_load(p.string().c_str(), w, h, &n, 3);
        if (!px) return false;
        *corner = px[0];
        stbi_image_free(px);
        return true;
    }
};

TEST_F(ScreenshotFixture, SnapshotIsNumberedAfterExistingFilesAndNeverOverwrites) {
    EXPECT_EQ(fs::path(NextSnapshotPath(host)).filename(), "shot000.jpg");
    for (const char* name : {"shot000.jpg", "shot001.jpg", "shot003.jpg", "shotxyz.jpg", "other.jpg"}) Touch(name);
    // Four files match "shot???.jpg" ("?" is any character, so shotxyz.jpg counts): shot004.jpg.
    EXPECT_EQ(fs::path(NextSnapshotPath(host)).filename(), "shot004.jpg");
    Touch("shot002.jpg");
    // Now five: the count names shot005.jpg.
    EXPECT_EQ(fs::path(NextSnapshotPath(host)).filename(), "shot005.jpg");
    fs::remove(dir / "shot002.jpg");

    ASSERT_TRUE(SaveSnapshot(renderer, host, nullptr, 800, 600));
    int w = 0, h = 0, corner = 0;
    ASSERT_TRUE(ReadJpeg(dir / "shot004.jpg", &w, &h, &corner));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 720);
    EXPECT_GT(corner, 240);  // the black margins were cropped away
    EXPECT_EQ(fs::file_size(dir / "shot003.jpg"), 1u);
}

TEST_F(ScreenshotFixture, GrabIsHalfSizeOfTheCrop) {
    fs::path out = dir / "grab.jpg";
    ASSERT_TRUE(GrabScreen(renderer, out.wstring(), 800, 600));
    int w = 0, h = 0, corner = 0;
    ASSERT_TRUE(ReadJpeg(out, &w, &h, &corner));
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 360);
    EXPECT_GT(corner, 240);
    EXPECT_FALSE(GrabScreen(renderer, (dir / "none.jpg").wstring(), 0, 0));
    EXPECT_FALSE(fs::exists(dir / "none.jpg"));
}

// A kill at any file step of the grab leaves the old picture or the whole new one, never a
// picture cut short (its temporary file is the profile code's to remove at the next start).
TEST_F(ScreenshotFixture, AKillWhileTheGrabIsWrittenLeavesTheOldPictureOrTheNewOne) {
    const fs::path out = dir / "screen";
    const std::string old = "the previous picture";
    int killAt = 1;
    for (;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        std::ofstream(out, std::ios::binary | std::ios::trunc) << old;
        int step = 0;
        KillAtFileStep(killAt, step);
        bool killed = false;
        try {
            GrabScreen(renderer, out.wstring(), 800, 600);
        } catch (const KilledAtFileStep&) {
            killed = true;
        }
        ResetFileOperations();
        int w = 0, h = 0, corner = 0;
        if (!killed) {
            ASSERT_TRUE(ReadJpeg(out, &w, &h, &corner));
            EXPECT_EQ(w, 480);
            EXPECT_FALSE(fs::exists(dir / "screen.tmp"));
            break;
        }
        if (fs::file_size(out) == old.size()) continue;  // the old picture, untouched
        ASSERT_TRUE(ReadJpeg(out, &w, &h, &corner)) << "a whole new picture";
        EXPECT_EQ(w, 480);
        EXPECT_EQ(h, 360);
    }
    // Open, write, sync, close, rename and the folder's sync: each was a step a kill could cut.
    EXPECT_GT(killAt, 5) << "the picture goes through the file steps";
}

TEST_F(ScreenshotFixture, TargetIsSavedAsTga) {
    HTARGET t = renderer.TargetCreate(8, 4);
    ASSERT_TRUE(renderer.BeginScene(t));
    renderer.Clear(0xFF00FF00);
    renderer.EndScene();
    fs::path out = dir / "target.tga";
    renderer.TargetSaveToFile(t, out.string().c_str());
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(out.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(px[1], 255);  // green
    stbi_image_free(px);
}

TEST(WideToUtf8Test, EncodesEveryRange) {
    EXPECT_EQ(WideToUtf8(L"a\u00e9\u20ac\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

// An unnamed snapshot of the engine is numbered by its own walk of the program folder: every
// file whose name matches "shot???.jpg" in any case counts, a folder of such a name does not.
TEST(EngineSnapshotTest, TheNumberCountsTheProgramFoldersMatchingFiles) {
    struct ShotCase {
        std::vector<const char*> files, folders;
        const char* expected;
    };
    const ShotCase cases[] = {
        {{"SHOT005.JPG", "Shot006.jpg"}, {}, "shot002.jpg"},
        {{}, {"shot007.jpg"}, "shot000.jpg"},
    };
    for (const ShotCase& c : cases) {
        EngineHarness h;
        ASSERT_TRUE(h.Initiate()) << h.engine->System_GetErrorMessage();
        const fs::path folder = fs::path(h.engine->Resource_MakePath("x")).parent_path();
        ASSERT_EQ(h.engine->Resource_EnumFiles("shot???.jpg"), nullptr) << "a snapshot left in " << folder;
        for (const char* name : c.files) std::ofstream(folder / name) << "x";
        for (const char* name : c.folders) fs::create_directory(folder / name);
        h.engine->System_Snapshot();
        std::vector<std::string> made;
        for (const char* name = h.engine->Resource_EnumFiles("shot???.jpg"); name; name = h.engine->Resource_EnumFiles())
            made.push_back(fs::path(name).filename().string());
        for (const char* name : c.files) fs::remove(folder / name);
        for (const char* name : c.folders) fs::remove(folder / name);
        for (const std::string& name : made) fs::remove(folder / name);
        h.engine->System_Shutdown();
        EXPECT_TRUE(std::find(made.begin(), made.end(), c.expected) != made.end()) << c.expected;
    }
}

// The design size the program writes into the state table (it answers 0 when read back) is the
// one the engine's snapshot crops to: a 400 x 600 design on the 800 x 600 window saves 400 x 600.
TEST(EngineSnapshotTest, TheDesignSizeWrittenToTheStateTableCropsTheSnapshot) {
    EngineHarness h;
    h.engine->System_SetStateInt(StateDesignWidth, 400);
    h.engine->System_SetStateInt(StateDesignHeight, 600);
    ASSERT_TRUE(h.Initiate()) << h.engine->System_GetErrorMessage();
    const fs::path out = fs::path(h.engine->Resource_MakePath("x")).parent_path() / "design_crop.jpg";
    h.engine->System_Snapshot(out.string().c_str());
    int w = 0, ht = 0, n = 0;
    unsigned char* px = stbi_load(out.string().c_str(), &w, &ht, &n, 3);
    if (px) stbi_image_free(px);
    fs::remove(out);
    h.engine->System_Shutdown();
    ASSERT_NE(px, nullptr) << "no snapshot written";
    EXPECT_EQ(w, 400);
    EXPECT_EQ(ht, 600);
}

}  // namespace
