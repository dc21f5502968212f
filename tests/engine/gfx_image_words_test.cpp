// The ARGB words the image decoder makes of each kind of picture, every word to the last one, and
// the zeroed words of new surfaces.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/ImageDecode.h"
#include "engine/gfx/PixelWords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/TextureManager.h"
#include "engine/system/EngineTypes.h"

namespace {

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

// An uncompressed DDS of `width` x 1 with the given bits per pixel and masks (red, green, blue,
// alpha; an alpha mask of 0 leaves the alpha flag off), its pixels' bytes after the header.
std::vector<uint8_t> Dds(int width, uint32_t bits, const uint32_t (&masks)[4], const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    PutU32(bytes, 4, 124);
    PutU32(bytes, 12, 1);
    PutU32(bytes, 16, uint32_t(width));
    PutU32(bytes, 80, 0x40u | (masks[3] ? 0x1u : 0u));
    PutU32(bytes, 88, bits);
    for (int i = 0; i < 4; ++i) PutU32(bytes, 92 + 4 * size_t(i), masks[i]);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

TEST(ImageWords, EveryPixelOfAPngBecomesItsArgbWordToTheLast) {
    // 3 x 2, bytes R, G, B, A.
    const std::vector<uint8_t> rgba = {0x10, 0x20, 0x30, 0x40, 0x11, 0x21, 0x31, 0x41, 0x12, 0x22, 0x32, 0x42,
                                       0x13, 0x23, 0x33, 0x43, 0x14, 0x24, 0x34, 0x44, 0xFE, 0xFD, 0xFC, 0xFB};
    std::vector<uint8_t> png;
    ASSERT_TRUE(stbi_write_png_to_func(AppendBytes, &png, 3, 2, 4, rgba.data(), 12));
    DecodedImage image;
    std::string why;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), kMaxTextureSide, &image, &why)) << why;
    EXPECT_EQ(image.format, TEXFMT_ARGB);
    const std::vector<uint32_t> want = {0x40102030, 0x41112131, 0x42122232, 0x43132333, 0x44142434, 0xFBFEFDFC};
    EXPECT_EQ(image.pixels, want);
}

// A picture's bytes and the words it must decode to, every pixel.
struct DecodeCase {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> want;
};

void ExpectDecodedWords(const DecodeCase& c) {
    DecodedImage image;
    std::string why;
    ASSERT_TRUE(DecodeImage(c.bytes.data(), c.bytes.size(), kMaxTextureSide, &image, &why)) << c.what << ": " << why;
    EXPECT_EQ(image.pixels, c.want) << c.what;
}

TEST(ImageWords, EveryPixelOfAnUncompressedDdsIsReadThroughItsMasks) {
    const DecodeCase cases[] = {
        {"24 bits, no alpha: opaque",
         Dds(3, 24, {0xFF0000, 0x00FF00, 0x0000FF, 0}, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}),
         {0xFF030201, 0xFF060504, 0xFF090807}},
        {"32 bits with alpha",
         Dds(2, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {0x01, 0x02, 0x03, 0x80, 0x04, 0x05, 0x06, 0x07}),
         {0x80030201, 0x07060504}},
    };
    for (const DecodeCase& c : cases) ExpectDecodedWords(c);
}

// Grey and colour PNM pictures of 8 and 16 bits a channel (16 bits: the high byte counts), each
// pixel checked; a 16-bit picture whose data is cut short is still read without a fault.
TEST(ImageWords, PnmPicturesOfEightAndSixteenBitsBecomeOpaqueWords) {
    auto pnm = [](const std::string& header, std::vector<uint8_t> data) {
        std::vector<uint8_t> bytes(header.begin(), header.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    };
    const DecodeCase cases[] = {
        {"grey, 8 bits", pnm("P5 2 1 255\n", {0x10, 0x20}), {0xFF101010, 0xFF202020}},
        {"grey, 16 bits", pnm("P5 2 1 65535\n", {0x12, 0x34, 0xAB, 0xCD}), {0xFF121212, 0xFFABABAB}},
        {"colour, 8 bits", pnm("P6 1 1 255\n", {1, 2, 3}), {0xFF010203}},
        {"colour, 16 bits", pnm("P6 2 1 65535\n", {0x11, 0, 0x22, 0, 0x33, 0, 0x44, 9, 0x55, 9, 0x66, 9}),
         {0xFF112233, 0xFF445566}},
    };
    for (const DecodeCase& c : cases) ExpectDecodedWords(c);
    const std::vector<uint8_t> cut = pnm("P5 801 58 5801\n", {});
    DecodedImage image;
    std::string why;
    if (DecodeImage(cut.data(), cut.size(), kMaxTextureSide, &image, &why)) EXPECT_EQ(image.pixels.size(), 801u * 58u);
}

TEST(ImageWords, ACompressedBlockBecomesSixteenWords) {
    // One DXT1 block: colour 0 pure red (5:6:5), colour 1 black, every index 0.
    const std::vector<uint8_t> block = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
    const std::vector<uint32_t> words = DxtToArgb(TEXFMT_DXT1, 4, 4, block);
    EXPECT_EQ(words, std::vector<uint32_t>(16, 0xFFFF0000u));
}

// A picture of 6 x 5 pixels in four DXT1 blocks of one colour each (red, green / blue, white): each
// pixel takes its own block's colour, the blocks in rows, the right and bottom ones cut at the edge.
TEST(ImageWords, CompressedBlocksFillThePictureInRowsAndAreCutAtItsEdges) {
    const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const uint32_t want[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    std::vector<uint8_t> blocks;
    for (uint16_t c : colours) blocks.insert(blocks.end(), {uint8_t(c), uint8_t(c >> 8), 0, 0, 0, 0, 0, 0});
    const std::vector<uint32_t> words = DxtToArgb(TEXFMT_DXT1, 6, 5, blocks);
    ASSERT_EQ(words.size(), 30u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(words[size_t(y) * 6 + x], want[(y / 4) * 2 + x / 4]) << x << ", " << y;
}

TEST(ImageWords, MadeAndZeroedWordsHoldExactlyTheirCount) {
    DefaultGfxHost host_;
    EXPECT_TRUE(ZeroPixelWords(0).empty());
    EXPECT_TRUE(MakePixelWords(0, [](size_t) { return 1u; }).empty());
    EXPECT_EQ(MakePixelWords(3, [](size_t i) { return uint32_t(i) + 7; }), (std::vector<uint32_t>{7, 8, 9}));
    // Large enough that a fresh allocation is not zero by chance.
    EXPECT_EQ(ZeroPixelWords(5000), std::vector<uint32_t>(5000, 0u));

    EXPECT_TRUE(PixelWords::Zero(0).empty());
    EXPECT_TRUE(PixelWords::Make(0, [](size_t) { return 1u; }).empty());
    EXPECT_EQ(PixelWords::Make(3, [](size_t i) { return uint32_t(i) + 7; }), (std::vector<uint32_t>{7, 8, 9}));
    EXPECT_EQ(PixelWords::Zero(5000), std::vector<uint32_t>(5000, 0u));
    // A texture made at the largest side reads zero to its last word.
    TextureManager textures(host_);
    HTEXTURE big = textures.Create(kMaxTextureSide, kMaxTextureSide);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->pixels, std::vector<uint32_t>(size_t(kMaxTextureSide) * kMaxTextureSide, 0u));

    RecordingDevice device;
    ASSERT_TRUE(device.Init(3, 2));
    EXPECT_EQ(device.Surface(0)->Pixels(), std::vector<uint32_t>(6, 0u));
    const uint32_t made = device.CreateTexture(2, 2);
    EXPECT_EQ(device.Surface(made)->Pixels(), std::vector<uint32_t>(4, 0u));
}

// A texture's words copied are its own (a change to one leaves the other), and words moved away
// leave none behind: a released texture holds no pixels.
TEST(ImageWords, CopiedWordsAreTheirOwnAndMovedWordsLeaveNoneBehind) {
    PixelWords a = PixelWords::Make(4, [](size_t i) { return uint32_t(i) * 3; });
    PixelWords b = a;
    b[0] = 99;
    EXPECT_EQ(a, (std::vector<uint32_t>{0, 3, 6, 9}));
    EXPECT_EQ(b, (std::vector<uint32_t>{99, 3, 6, 9}));
    PixelWords c = std::move(b);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(c, (std::vector<uint32_t>{99, 3, 6, 9}));
    b = c;
    c = PixelWords{};
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(b, (std::vector<uint32_t>{99, 3, 6, 9}));
}

// A recorded surface holds pixels of its own only after an upload: a clear makes it one colour again,
// and a read of any part of it sees that colour.
TEST(ImageWords, ARecordedSurfaceReadsBackItsUploadUntilAClearMakesItOneColour) {
    RecordingDevice device;
    ASSERT_TRUE(device.Init(3, 2));
    const uint32_t tex = device.CreateTexture(3, 2);
    const std::vector<uint32_t> upload = {1, 2, 3, 4, 5, 6};
    device.UploadTexture(tex, 3, 2, upload.data());
    ASSERT_TRUE(device.SetRenderTarget(tex, 3, 2));
    uint32_t part[2] = {};
    ASSERT_TRUE(device.ReadPixels(1, 0, 1, 2, part));
    EXPECT_EQ(part[0], 2u);
    EXPECT_EQ(part[1], 5u);

    device.Clear(0xFF0000FFu, false);
    uint32_t whole[6] = {};
    ASSERT_TRUE(device.ReadPixels(0, 0, 3, 2, whole));
    EXPECT_EQ(std::vector<uint32_t>(whole, whole + 6), std::vector<uint32_t>(6, 0xFF0000FFu));
    EXPECT_FALSE(device.ReadPixels(2, 1, 2, 1, part)) << "a read past the surface's edge";
    EXPECT_EQ(device.Surface(tex)->Pixels(), std::vector<uint32_t>(6, 0xFF0000FFu));
}

}  // namespace
