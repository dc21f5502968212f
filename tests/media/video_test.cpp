// Video decoding, the "_alpha" companion, the frame clock, seeking, and the video sprite, on small
// lossless clips written by the tests into a fresh game folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/files/GameLog.h"
#include "engine/system/Engine_Impl.h"
#include "engine/video/AVIObject.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/RecordingEngine.h"
#include "tests/support/VideoClip.h"

namespace {

// The index is the frame number. All ten colours differ, so a single texel is enough to tell which
// frame is on.
const uint32_t kClipColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF,
                                 0xFFFF00FF, 0xFF808080, 0xFF102030, 0xFFC0A070, 0xFF000000};
constexpr int kClipFrames = 10;
constexpr float kFrame = 0.1f;  // the clips run at 10 frames per second

VideoClip TenColourClip() {
    VideoClip clip;
    for (uint32_t colour : kClipColours) clip.AddSolid(colour);
    return clip;
}

// Each test runs in its own fresh folder, made the current one, so that relative paths such as
// "Data/Video/clip.mkv" resolve there. The engine and the recording device come from
// RecordingEngine; the clip of ten solid colours and a 4 x 4 texture are ready when the test
// starts.
struct VideoFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run at the same time out of
        // each other's folders; remove_all then clears what an earlier run with the same name
        // left.
        root = fs::path(::testing::TempDir()) / ("video_" + std::to_string(::getpid()) + "_" + std::string(info->test_suite_name()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        oldCwd = fs::current_path();
        fs::current_path(root);
        ASSERT_TRUE(Open());
        GetGameLog().SetPath((root / "LogGame.txt").string());
        // The hook captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        VideoSettings::Get().logHook = [this](const std::string& line) { log.push_back(line); };
        ASSERT_TRUE(TenColourClip().WriteTo("Data/Video/clip.mkv"));
        texture = engine->Texture_Create(4, 4, 3, 1);
    }
    void TearDown() override {
        // The texture goes first, while the engine that made it still exists.
        engine->Texture_Free(texture);
        VideoSettings::Get().logHook = nullptr;
        GetGameLog().SetPath({});
        engine->Release();
        std::filesystem::current_path(oldCwd);
    }
    // Every texel of a 4 x 4 texture, ARGB.
    std::vector<uint32_t> Texels(HTEXTURE tex) {
        std::vector<uint32_t> out;
        // Rows lie one stored texture width apart, which may be more than the 4 texels read from
        // each.
        int stride = engine->Texture_GetWidth(tex, false);
        const uint32_t* p = engine->Texture_Lock(tex, true);
        // A failed lock gives an empty list, which Texel turns into 0; no clip colour has that
        // value, since all of them are opaque.
        if (!p) return out;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) out.push_back(p[y * stride + x]);
        engine->Texture_Unlock(tex);
        return out;
    }
    uint32_t Texel(HTEXTURE tex) {
        auto all = Texels(tex);
        return all.empty() ? 0 : all[0];
    }
    std::vector<uint32_t> Solid(uint32_t colour) { return std::vector<uint32_t>(16, colour); }
    // The clip opened on the sprite and played into its second frame (100 ms).
    void PlayToTheSecondFrame(CAVIObject& video) {
        video.Open("Data/Video/clip.mkv");
        video.Play();
        // A step of 0 puts frame 0 up and the next one, of 0.1 s, makes frame 1 due.
        video.Update(0);
        video.Update(kFrame);
        ASSERT_NE(video.Texture(), nullptr);
        ASSERT_EQ(Texel(video.Texture()), kClipColours[1]);
    }

    std::filesystem::path root, oldCwd;
    std::vector<std::string> log;
    HTEXTURE texture = 0;
};

TEST_F(VideoFixture, EveryFrameDecodesToItsExactColoursAndTheEndUploadsNothing) {
    VideoPlayer player;
    ASSERT_TRUE(player.Open("data/VIDEO/Clip.mkv"));  // found whatever the case
    EXPECT_EQ(player.Width(), 4);
    EXPECT_EQ(player.Height(), 4);
    EXPECT_FLOAT_EQ(player.FrameDuration(), kFrame);
    for (int i = 0; i < kClipFrames; ++i) {
        // Update returns true when it put a new picture into the texture. The first call needs no
        // time to pass, as frame 0 is due at 0 s; each later step of 0.1 s brings exactly one more
        // frame.
        ASSERT_TRUE(player.Update(texture, i == 0 ? 0.0f : kFrame)) << "frame " << i;
        EXPECT_EQ(Texels(texture), Solid(kClipColours[i])) << "frame " << i;
        EXPECT_FALSE(player.IsEnded());
    }
    // The clock stands at 0.9 s here. Half a frame more makes 0.95 s, inside the last frame; a
    // further 0.06 s makes 1.01 s, past the end at 1.0 s. Neither step has a picture to upload, so
    // both return false and the texture keeps frame 9.
    EXPECT_FALSE(player.Update(texture, kFrame * 0.5f));  // the last frame is still on
    EXPECT_FALSE(player.IsEnded());
    EXPECT_FALSE(player.Update(texture, kFrame * 0.6f));
    EXPECT_TRUE(player.IsEnded());
    EXPECT_EQ(Texel(texture), kClipColours[kClipFrames - 1]);
    EXPECT_TRUE(log.empty());
}

TEST_F(VideoFixture, TheCompanionsBlueBecomesTheAlphaOfTheMainPicture) {
    VideoClip main, alpha;
    main.AddSolid(0xFF336699);
    main.AddSolid(0xFF996633);
    // Transparent corners, a half-transparent centre row, opaque elsewhere; red and green of the
    // companion must not matter.
    std::vector<uint32_t> mask(16, 0xFF1234FF);
    mask[0] = mask[3] = mask[12] = mask[15] = 0xFFFFFF00;
    mask[5] = mask[6] = 0xFF000080;
    // Two mask frames, one for each frame of the main clip.
    alpha.frames = {mask, mask};
    // A dot in the folder name does not make the companion's name.
    ASSERT_TRUE(main.WriteTo("Data/Vid.eo/glow.mkv"));
    ASSERT_TRUE(alpha.WriteTo("Data/Vid.eo/glow_alpha.mkv"));
    // The name has no extension, so no companion is looked for, although its folder name has a
    // dot.
    ASSERT_TRUE(main.WriteTo("Data/Vid.eo/plain"));

    VideoPlayer player;
    ASSERT_TRUE(player.Open("Data/Vid.eo/glow.mkv"));
    ASSERT_TRUE(player.Update(texture, 0));
    std::vector<uint32_t> texels = Texels(texture);
    // The companion's low byte moves to the top and the main colour stays as it is, not multiplied
    // by the alpha: texel 5 becomes 0x80336699, and corner 0 becomes 0x00336699 with its colour
    // kept.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(texels[i], (mask[i] & 0xFF) << 24 | 0x336699) << "texel " << i;
    ASSERT_TRUE(player.Update(texture, 0.1f));
    EXPECT_EQ(Texels(texture)[5], 0x80996633u);

    VideoPlayer noDot;
    ASSERT_TRUE(noDot.Open("Data/Vid.eo/plain"));
    ASSERT_TRUE(noDot.Update(texture, 0));
    EXPECT_EQ(Texels(texture), Solid(0xFF336699));
    EXPECT_FALSE(noDot.Decoder()->companion.IsOpen());
}

// The clips are "bgr0" pictures of one size: each stream makes its converter once, however often
// it loops or seeks; a reopened stream makes its own.
TEST_F(VideoFixture, EachStreamMakesOnePictureConverterOverAPlayedClip) {
    VideoClip alpha;
    // Solid blue at 0xFF makes every texel opaque, so the clip's colours compare unchanged below.
    for (int i = 0; i < kClipFrames; ++i) alpha.AddSolid(0xFF0000FF);
    ASSERT_TRUE(alpha.WriteTo("Data/Video/clip_alpha.mkv"));
    VideoPlayer player;
    ASSERT_TRUE(player.Open("Data/Video/clip.mkv"));
    ASSERT_TRUE(player.Decoder()->companion.IsOpen());
    player.SetLoop(true);
    ASSERT_TRUE(player.Update(texture, 0));
    // 25 steps of one frame take the ten-frame clip past its end twice, so both streams go back to
    // their start more than once before the counts are read.
    for (int i = 0; i < 25; ++i) player.Update(texture, kFrame);
    player.SeekTo(0.5f);
    ASSERT_TRUE(player.Update(texture, 0));
    EXPECT_EQ(Texel(texture), kClipColours[5]);
    EXPECT_EQ(player.Decoder()->main.ConvertersMade(), 1);
    EXPECT_EQ(player.Decoder()->companion.ConvertersMade(), 1);

    // The count belongs to the stream object and runs on across Close: it was 1 before, and the
    // reopened stream's first conversion makes it 2.
    player.Decoder()->main.Close();
    const std::vector<uint8_t> bytes = TenColourClip().Encode();
    ASSERT_TRUE(player.Decoder()->main.Open(std::make_unique<VideoMemorySource>(bytes.data(), bytes.size())));
    ASSERT_EQ(player.Decoder()->main.DecodeNextFrame(), kVideoDecodeFrame);
    EXPECT_NE(player.Decoder()->main.Convert().data, nullptr);
    EXPECT_EQ(player.Decoder()->main.ConvertersMade(), 2);
}

// "_alpha" goes in before the last dot of the file name. A dot ahead of a slash or backslash
// belongs to a folder and does not count, and a name without a dot gives an empty string, meaning
// no companion. A leading dot does count: ".hidden" becomes "_alpha.hidden".
TEST(VideoCompanionName, OnlyTheFileNamesOwnLastDotCounts) {
    const struct {
        const char* name;
        const char* companion;
    } cases[] = {
        {"a/b.c", "a/b_alpha.c"},
        {"Data/Video/intro.v1.mkv", "Data/Video/intro.v1_alpha.mkv"},
        {"a.b/c", ""},
        {"a.b\\c", ""},
        {"clip", ""},
        {".hidden", "_alpha.hidden"},
    };
    for (const auto& c : cases) EXPECT_EQ(VideoDecoder::CompanionName(c.name), c.companion) << c.name;
}

TEST_F(VideoFixture, ALongStepDecodesEveryDueFrameButUploadsOnlyTheLast) {
    VideoPlayer player;
    ASSERT_TRUE(player.Open("Data/Video/clip.mkv"));
    ASSERT_TRUE(player.Update(texture, 0));
    ASSERT_TRUE(player.Update(texture, 0.35f));  // frames 1, 2 and 3 fell due
    EXPECT_EQ(Texel(texture), kClipColours[3]);
    // Frame 3 was due at 0.3 s, so the next one is due at 0.4 s. The step of 0.06 s below moves
    // the clock from 0.35 to 0.41 s and so brings frame 4.
    EXPECT_NEAR(player.Decoder()->nextFrameTime, 0.4f, 1e-5);
    ASSERT_TRUE(player.Update(texture, 0.06f));
    EXPECT_EQ(Texel(texture), kClipColours[4]);

    // A step past the end still shows the last frames it decoded.
    ASSERT_TRUE(player.Update(texture, 0.65f));
    EXPECT_EQ(Texel(texture), kClipColours[9]);
    // 0.41 + 0.65 = 1.06 s lies past the end at 1.0 s, so this one call both uploads frame 9 and
    // ends the video.
    EXPECT_TRUE(player.IsEnded());
}

TEST_F(VideoFixture, ALoopWrapsItsClockAndKeepsItsPhase) {
    VideoPlayer player;
    ASSERT_TRUE(player.Open("Data/Video/clip.mkv"));
    player.SetLoop(true);
    ASSERT_TRUE(player.Update(texture, 0));
    ASSERT_TRUE(player.Update(texture, 1.03f));  // past the end by 0.03 s
    EXPECT_EQ(Texel(texture), kClipColours[0]);
    // The wrap takes off the clip's length and keeps the rest, 1.03 - 1.0 = 0.03 s. Resetting the
    // clock to 0 would lose that phase, and the steps of 0.05 and 0.03 s below would reach only
    // 0.08 s, not the 0.11 s that brings frame 1.
    EXPECT_NEAR(player.Decoder()->clock, 0.03f, 1e-4);
    EXPECT_FALSE(player.Update(texture, 0.05f));  // 0.08 s into the second run: still frame 0
    ASSERT_TRUE(player.Update(texture, 0.03f));
    EXPECT_EQ(Texel(texture), kClipColours[1]);
    // From 0.11 s, 25 steps of 0.1 s lead to 2.61 s; two wraps leave 0.61 s, which is frame 6.
    for (int i = 0; i < 25; ++i) player.Update(texture, kFrame);
    EXPECT_EQ(Texel(texture), kClipColours[6]);
    EXPECT_FALSE(player.IsEnded());
}

TEST_F(VideoFixture, ASecondOpenFailsAndLeavesTheFirst) {
    VideoClip other;
    // The second clip has another size, so the width would show it if the failed Open had replaced
    // the first.
    other.width = other.height = 8;
    other.AddSolid(0xFFABCDEF);
    ASSERT_TRUE(other.WriteTo("Data/Video/other.mkv"));
    VideoPlayer player;
    ASSERT_TRUE(player.Open("Data/Video/clip.mkv"));
    ASSERT_TRUE(player.Update(texture, 0));
    EXPECT_FALSE(player.Open("Data/Video/other.mkv"));
    EXPECT_EQ(player.Width(), 4);
    ASSERT_TRUE(player.Update(texture, kFrame));
    EXPECT_EQ(Texel(texture), kClipColours[1]);
}

TEST_F(VideoFixture, ASeekOrARewindShowsTheFrameOfItsTime) {
    VideoPlayer player;
    ASSERT_TRUE(player.Open("Data/Video/clip.mkv"));
    ASSERT_TRUE(player.Update(texture, 0));
    ASSERT_TRUE(player.Update(texture, kFrame));

    const struct {
        float seconds;
        int frame;
    } seeks[] = {{0.55f, 5}, {0.2f, 2}, {0.87f, 8}, {0.0f, 0}, {0.31f, 3}};
    for (const auto& s : seeks) {
        player.SeekTo(s.seconds);
        // The seek leaves its picture to the next Update, which uploads it even with a step of 0.
        ASSERT_TRUE(player.Update(texture, 0)) << s.seconds;
        EXPECT_EQ(Texel(texture), kClipColours[s.frame]) << s.seconds;
        ASSERT_TRUE(player.Update(texture, kFrame)) << s.seconds;
        EXPECT_EQ(Texel(texture), kClipColours[s.frame + 1]) << s.seconds;
    }

    // The last seek and its step leave the clock at 0.41 s, so 12 more frames run well past the
    // end. Rewind must then clear the ended state as well as the clock.
    for (int i = 0; i < 12; ++i) player.Update(texture, kFrame);
    ASSERT_TRUE(player.IsEnded());
    player.Rewind();
    EXPECT_FALSE(player.IsEnded());
    ASSERT_TRUE(player.Update(texture, 0));
    EXPECT_EQ(Texel(texture), kClipColours[0]);
}

// The stream's own rate is taken first, then the average, then 25. A rate is passed over when its
// denominator is zero, when it is zero or negative, or when it is far too high: 1000000/1 gives
// way to the average of 12.
TEST(VideoFrameRate, AMissingOrUnusableRateFallsBackToTheAverageThen25) {
    const struct {
        int rNum, rDen, avgNum, avgDen;
        double rate;
    } cases[] = {
        {0, 0, 0, 0, 25.0},         {0, 0, 30, 1, 30.0},      {24, 1, 30, 1, 24.0},
        {30000, 1001, 0, 0, 30000.0 / 1001}, {-5, 1, 0, 0, 25.0}, {1000000, 1, 12, 1, 12.0},
        {1, 0, 0, 1, 25.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VideoStreamContext::ChooseFrameRate(c.rNum, c.rDen, c.avgNum, c.avgDen), c.rate)
            << c.rNum << "/" << c.rDen << " " << c.avgNum << "/" << c.avgDen;
}

// Open returns true and the sprite counts as opened even when its file fails. The failure shows
// only in the log line and in the end state, which the first Update sets, not Open or Play. The
// three names cover a missing file, one that is no video and a path that leads out of the game
// folder.
TEST_F(VideoFixture, AFileThatDoesNotOpenIsLoggedAndTheSpriteEndsAtItsFirstUpdate) {
    const char* names[] = {"Data/Video/none.mkv", "Data/Video/broken.mkv", "../outside.mkv"};
    std::FILE* f = std::fopen("Data/Video/broken.mkv", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a video at all", f);
    std::fclose(f);
    for (const char* name : names) {
        // Cleared for each name, so that the log must hold exactly one line.
        log.clear();
        CAVIObject video;
        EXPECT_TRUE(video.Open(name));
        EXPECT_TRUE(video.IsOpened());
        EXPECT_EQ(log, std::vector<std::string>{std::string("[video] Error: can't open file: ") + name});
        video.Play();
        EXPECT_FALSE(video.IsEnded());
        video.Update(0.016f);
        EXPECT_TRUE(video.IsEnded()) << name;
    }
}

TEST_F(VideoFixture, TheSpriteRebuildsItsTextureAfterTheDeviceCameBack) {
    CAVIObject video;
    PlayToTheSecondFrame(video);

    // The calls go through the shared list of videos, which the sprite joined when it was opened.
    // Losing the device drops the texture but keeps the sprite object, whose own texture must be
    // null too, so that it holds no stale handle.
    VideoObjects().OnDeviceLost();
    EXPECT_EQ(video.Texture(), nullptr);
    ASSERT_NE(video.GetSprite(), nullptr);
    EXPECT_EQ(video.GetSprite()->GetTexture(), nullptr);

    VideoObjects().OnDeviceRestored();
    ASSERT_NE(video.Texture(), nullptr);
    EXPECT_EQ(video.GetSprite()->GetTexture(), video.Texture());
    // Frame 1 was on before the loss. Restoring fills the new texture with the next frame, 2, and
    // not with the one that was lost.
    EXPECT_EQ(Texel(video.Texture()), kClipColours[2]);
    video.Update(kFrame);  // the clock went on from 200 ms
    EXPECT_EQ(Texel(video.Texture()), kClipColours[3]);
}

// Switched off, the sprite keeps decoding but shows the picture it had; switched on again, the
// frame of its clock is in the texture at once, before the next update.
TEST_F(VideoFixture, SwitchingTheSpriteOnShowsTheCurrentFrameAtOnce) {
    CAVIObject video;
    PlayToTheSecondFrame(video);
    video.SetEnabledAndUpload(false);
    // The clock moves on to 0.2 s and frame 2 falls due, but the texture still holds frame 1.
    video.Update(kFrame);
    EXPECT_EQ(Texel(video.Texture()), kClipColours[1]) << "no upload while switched off";
    video.SetEnabledAndUpload(true);
    EXPECT_EQ(Texel(video.Texture()), kClipColours[2]);
}

TEST_F(VideoFixture, OpeningTwiceListsTheSpriteOnceAndReleaseOrDestructionUnlistsIt) {
    // Compared with the size at the end, so videos listed by others do not matter.
    size_t before = VideoObjects().Size();
    {
        // The inner scope runs the destructor. The video is opened again after Release and left
        // open, so the destructor alone has to take it off the list.
        CAVIObject video;
        video.Open("Data/Video/clip.mkv");
        video.Open("Data/Video/clip.mkv");
        EXPECT_EQ(VideoObjects().Count(&video), 1u);
        video.Release();
        EXPECT_FALSE(VideoObjects().Contains(&video));
        EXPECT_TRUE(video.IsReleased());
        EXPECT_FALSE(video.IsOpened());
        video.Open("Data/Video/clip.mkv");
        EXPECT_EQ(VideoObjects().Count(&video), 1u);
    }
    EXPECT_EQ(VideoObjects().Size(), before);
}

TEST_F(VideoFixture, NothingIsDrawnBeforeTheFirstUpdate) {
    CAVIObject video;
    video.Open("Data/Video/clip.mkv");
    video.Play();
    video.SetPosition(10, 20);
    // Drops earlier draws, so that the list holds only what this Render adds.
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    video.Render(255);
    engine->Gfx_EndScene();
    EXPECT_TRUE(device->draws.empty());

    // A step of 0 is enough: it uploads frame 0, and from then on there is a picture to draw.
    video.Update(0);
    ASSERT_TRUE(engine->Gfx_BeginScene());
    video.Render(128);
    engine->Gfx_EndScene();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertices[0].x, 10);
    // Render's argument becomes the alpha of a white vertex colour: 128 is 0x80, so the picture
    // keeps its colours and is drawn half transparent.
    EXPECT_EQ(device->draws[0].vertices[0].col, 0x80FFFFFFu);
}

// The demo game's clip reads back frame for frame: its colours, and its companion's transparent
// corners over an opaque middle.
TEST_F(VideoFixture, TheDemoClipReadsBackFrameForFrame) {
    // The demo folder comes from the environment; without it or its clip the test is skipped, not
    // failed.
    const char* demo = std::getenv("CORVANE_DEMO_DIR");
    if (!demo || !std::filesystem::exists(std::filesystem::path(demo) / "Data/Video/demo_clip.mkv"))
        GTEST_SKIP() << "no demo game";
    // The clip is opened relative to the demo folder; TearDown goes back to the folder that was
    // current before the test.
    std::filesystem::current_path(demo);
    const uint32_t colours[10] = {0xFFE04040, 0xFF40E040, 0xFF4040E0, 0xFFE0E040, 0xFF40E0E0,
                                  0xFFE040E0, 0xFF808080, 0xFF203040, 0xFFC0A070, 0xFFF0F0F0};
    // The fixture's texture is only 4 x 4, so this clip of 64 x 48 needs its own, freed at the end
    // of the test.
    HTEXTURE tex = engine->Texture_Create(64, 48, 3, 1);
    VideoPlayer player;
    ASSERT_TRUE(player.Open("Data/Video/demo_clip.mkv"));
    EXPECT_EQ(player.Width(), 64);
    EXPECT_EQ(player.Height(), 48);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(player.Update(tex, i == 0 ? 0.0f : kFrame)) << i;
        // Frames 10 to 19 repeat the ten colours at half brightness: 0xE04040 becomes 0x702020.
        // The mask clears the alpha byte and the low bit of each channel before the shift, so that
        // no bit slides into the channel below.
        uint32_t c = i < 10 ? colours[i] : (colours[i % 10] & 0x00FEFEFE) >> 1;
        int stride = engine->Texture_GetWidth(tex, false);
        const uint32_t* p = engine->Texture_Lock(tex, true);
        ASSERT_NE(p, nullptr);
        // Transparent texels keep their colour: only the alpha byte is 0.
        EXPECT_EQ(p[0], c & 0x00FFFFFF) << i;                       // a corner: transparent
        EXPECT_EQ(p[47 * stride + 63], c & 0x00FFFFFF) << i;        // the opposite corner
        EXPECT_EQ(p[24 * stride + 32], c | 0xFF000000) << i;        // the middle: opaque
        engine->Texture_Unlock(tex);
    }
    // One more frame after the twentieth reaches the end at 2 s: there is nothing to upload, and
    // the video ends.
    EXPECT_FALSE(player.Update(tex, kFrame));
    EXPECT_TRUE(player.IsEnded());
    engine->Texture_Free(tex);
}

}  // namespace
