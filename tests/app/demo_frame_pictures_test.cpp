// The real program on the demo data draws the main menu (frame 60) and the garden ("Play" at frame
// 70, frame 200) as the kept pictures in tests/fixtures/pictures/, within one level per channel:
// the drawing device may sample, blend and clear in whichever way is cheapest, but no pixel may
// change. A kept picture is a digest of the whole frame, not the frame: the mean of every 16x16
// block (rounded to a level), then 32x32 crops of the places where a change of sampling or
// blending shows first (text, scaled and moving pictures, translucent panels, particles), two
// crops a row. A block mean may differ by one level and the rounding; a crop's pixel by one level.
//
// After a deliberate change of how the demo looks, rewrite the digests from a run of the program:
// CORVANE_REWRITE_PICTURE_DIGESTS=1 build-asan/tests/test_app --gtest_filter='DemoFramePictures.*'
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

constexpr int kBlock = 16, kCrop = 32;

struct Crop {
    int x, y;
    const char* what;
};

struct Digest {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    unsigned char* At(int x, int y) { return &rgb[(size_t(y) * width + x) * 3]; }
};

int BlockColumns(const DemoShot& shot) { return shot.width / kBlock; }
int BlockRows(const DemoShot& shot) { return shot.height / kBlock; }

// The exact mean of one channel over a block.
double BlockMean(const DemoShot& shot, int bx, int by, int channel) {
    int sum = 0;
    for (int y = by * kBlock; y < (by + 1) * kBlock; ++y)
        for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) sum += shot.At(x, y)[channel];
    return sum / double(kBlock * kBlock);
}

// Where crop i sits in the digest.
int CropLeft(size_t i) { return int(i % 2) * kCrop; }
int CropTop(const DemoShot& shot, size_t i) { return BlockRows(shot) + int(i / 2) * kCrop; }

Digest MakeDigest(const DemoShot& shot, const std::vector<Crop>& crops) {
    Digest d;
    d.width = BlockColumns(shot);
    d.height = BlockRows(shot) + kCrop * int((crops.size() + 1) / 2);
    d.rgb.assign(size_t(d.width) * d.height * 3, 0);
    for (int by = 0; by < BlockRows(shot); ++by)
        for (int bx = 0; bx < BlockColumns(shot); ++bx)
            for (int c = 0; c < 3; ++c)
                d.At(bx, by)[c] = static_cast<unsigned char>(std::lround(BlockMean(shot, bx, by, c)));
    for (size_t i = 0; i < crops.size(); ++i)
        for (int y = 0; y < kCrop; ++y)
            for (int x = 0; x < kCrop; ++x)
                for (int c = 0; c < 3; ++c)
                    d.At(CropLeft(i) + x, CropTop(shot, i) + y)[c] = shot.At(crops[i].x + x, crops[i].y + y)[c];
    return d;
}

std::string DigestPath(const std::string& name) {
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/pictures/" + name + ".png";
}

Digest ReadDigest(const std::string& path) {
    Digest d;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &d.width, &d.height, &channels, 3)) {
        d.rgb.assign(data, data + size_t(d.width) * d.height * 3);
        stbi_image_free(data);
    }
    return d;
}

// Compares the picture with its kept digest; names the first few places that differ.
void ExpectLikeKeptPicture(const DemoShot& shot, const std::string& name, const std::vector<Crop>& crops) {
    ASSERT_EQ(shot.width, 1024) << name;
    ASSERT_EQ(shot.height, 768) << name;
    const std::string path = DigestPath(name);
    if (std::getenv("CORVANE_REWRITE_PICTURE_DIGESTS")) {
        Digest made = MakeDigest(shot, crops);
        ASSERT_TRUE(stbi_write_png(path.c_str(), made.width, made.height, 3, made.rgb.data(), made.width * 3)) << path;
    }
    Digest kept = ReadDigest(path);
    ASSERT_EQ(kept.width, BlockColumns(shot)) << path;
    ASSERT_EQ(kept.height, BlockRows(shot) + kCrop * int((crops.size() + 1) / 2)) << path;

    int blocksOff = 0, pixelsOff = 0;
    std::ostringstream first;
    for (int by = 0; by < BlockRows(shot); ++by)
        for (int bx = 0; bx < BlockColumns(shot); ++bx)
            for (int c = 0; c < 3; ++c) {
                const double mean = BlockMean(shot, bx, by, c);
                if (std::fabs(mean - kept.At(bx, by)[c]) <= 1.5) continue;
                if (blocksOff++ < 5)
                    first << " block (" << bx * kBlock << ", " << by * kBlock << ") channel " << c << ": " << mean
                          << " for " << int(kept.At(bx, by)[c]) << ";";
            }
    for (size_t i = 0; i < crops.size(); ++i)
        for (int y = 0; y < kCrop; ++y)
            for (int x = 0; x < kCrop; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int now = shot.At(crops[i].x + x, crops[i].y + y)[c];
                    const int then = kept.At(CropLeft(i) + x, CropTop(shot, i) + y)[c];
                    if (std::abs(now - then) <= 1) continue;
                    if (pixelsOff++ < 5)
                        first << " " << crops[i].what << " at (" << crops[i].x + x << ", " << crops[i].y + y
                              << ") channel " << c << ": " << now << " for " << then << ";";
                }
    EXPECT_EQ(blocksOff, 0) << name << ":" << first.str();
    EXPECT_EQ(pixelsOff, 0) << name << ":" << first.str();
}

TEST(DemoFramePictures, TheMainMenuAndTheGardenLookAsTheyAlwaysDid) {
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("frame_pictures", {60, 200}, {"--event", "70:click:512,322"});
    ExpectLikeKeptPicture(shots[0], "main_menu_frame60",
                          {{480, 300, "the Start button"},
                           {864, 118, "the sparkles"},
                           {496, 484, "the scaled diamond"},
                           {640, 350, "the panel over the sun"},
                           {96, 592, "the golden run"},
                           {190, 180, "the Cyrillic line"},
                           {944, 44, "the blue disc"},
                           {776, 240, "the name list"}});
    ExpectLikeKeptPicture(shots[1], "garden_frame200",
                          {{752, 196, "the mode text"},
                           {270, 612, "the find list"},
                           {545, 388, "the task dialog's text"},
                           {466, 150, "the floating balloon"},
                           {800, 140, "the hint button"},
                           {272, 376, "the lamp"},
                           {496, 405, "the coin in the dialog"},
                           {680, 470, "the arrow"}});
}

}  // namespace
