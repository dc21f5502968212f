// Plain PCM WAV read without the decoding libraries: which files the direct reader takes, and that
// it gives exactly the samples, length, positions and seeks the libraries give for the same sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/AudioDecoder.h"
#include "engine/sound/WavePcm.h"
#include "tests/support/SoundFixtures.h"

namespace {

using testfix::Put16;
using testfix::Put32;
using testfix::PutText;

// Builds WAV files in memory from a WaveShape, whose defaults describe a valid 16-bit mono file,
// so a test names just the fields it changes. MakeWave turns the shape into bytes and fills the
// samples from WaveByte, so an expected value can be worked out again from its index. The first
// test gives such files to ReadWavePcmLayout alone. The second opens the same samples in two
// AudioDecoders and compares them step by step, and the last goes through DecodeAudio.
struct WaveShape {
    int rate = 22050, channels = 1, bits = 16, frames = 300;
    int tag = 1;                     // 1 PCM, 3 float, 0xFFFE extensible (PCM inside)
    int blockAlign = 0;              // 0: channels x bytes per sample
    bool listChunkFirst = false;     // an odd-length "LIST" chunk before the format
    bool dataFirst = false;          // the data chunk before the format chunk
    int64_t declaredData = -1;       // the data chunk's length field (-1: the real length)
};

// A varying signal, so that an offset or a swapped byte shows.
uint8_t WaveByte(size_t i) { return static_cast<uint8_t>(i * 37 + (i >> 3) * 11 + 5); }

// The shape's values go into the header unchecked, so a header that contradicts itself or its data
// can be made on purpose.
std::vector<uint8_t> MakeWave(const WaveShape& shape) {
    const uint32_t bytes = static_cast<uint32_t>(shape.bits / 8);
    // 16-bit stereo gives 2 x 2 = 4. An explicit blockAlign replaces that and also sizes the
    // samples below, so with 6 the data is still a whole number of declared blocks.
    const uint32_t align = shape.blockAlign ? static_cast<uint32_t>(shape.blockAlign) : shape.channels * bytes;
    std::vector<uint8_t> format;
    Put16(format, static_cast<uint32_t>(shape.tag));
    Put16(format, static_cast<uint32_t>(shape.channels));
    Put32(format, static_cast<uint32_t>(shape.rate));
    Put32(format, static_cast<uint32_t>(shape.rate) * align);
    Put16(format, align);
    Put16(format, static_cast<uint32_t>(shape.bits));
    // The extension's length field says 22: 2 bytes of valid bits, 4 of channel mask and 16 of
    // subtype. The whole format payload is then 16 + 2 + 22 = 40 bytes.
    if (shape.tag == 0xFFFE) {
        Put16(format, 22);
        Put16(format, static_cast<uint32_t>(shape.bits));
        Put32(format, shape.channels == 1 ? 0x4 : 0x3);  // front centre; front left and right
        // KSDATAFORMAT_SUBTYPE_PCM
        const uint8_t pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        format.insert(format.end(), pcm, pcm + 16);
    }
    std::vector<uint8_t> samples(static_cast<size_t>(shape.frames) * align);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = WaveByte(i);

    std::vector<uint8_t> body;
    // The declared length changes the length field and nothing else; the payload written and its
    // padding follow the real size.
    auto chunk = [&body](const char* id, const std::vector<uint8_t>& payload, int64_t declared) {
        PutText(body, id);
        Put32(body, static_cast<uint32_t>(declared >= 0 ? declared : static_cast<int64_t>(payload.size())));
        body.insert(body.end(), payload.begin(), payload.end());
        // RIFF chunks start at even offsets, and the pad byte is not counted in the length field.
        // The 5-byte LIST chunk says 5 but takes 8 + 5 + 1 = 14 bytes.
        if (payload.size() & 1) body.push_back(0);
    };
    if (shape.listChunkFirst) chunk("LIST", std::vector<uint8_t>(5, 'x'), -1);
    if (shape.dataFirst) chunk("data", samples, shape.declaredData);
    chunk("fmt ", format, -1);
    if (!shape.dataFirst) chunk("data", samples, shape.declaredData);
    std::vector<uint8_t> file;
    PutText(file, "RIFF");
    // The RIFF size leaves out its own 8-byte head. The default shape has a body of 8 + 16 + 8 +
    // 600 = 632 bytes, so the field holds 636 and the file is 644 bytes long.
    Put32(file, static_cast<uint32_t>(4 + body.size()));
    PutText(file, "WAVE");
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavePcm, TakesPlainPcmAndLeavesEverythingElseToTheLibraries) {
    struct Case {
        const char* what;
        WaveShape shape;
        bool direct;
    };
    // Both rate limits are tried on each side: 1000 and 384000 are taken, 999 and 384001 are not.
    // The default data is 300 x 2 = 600 bytes, so a declared length of 601 reaches one byte past
    // the file.
    const Case cases[] = {
        {"16-bit mono", {}, true},
        {"16-bit stereo", {.channels = 2}, true},
        {"8-bit mono", {.bits = 8}, true},
        {"8-bit stereo, odd data length", {.channels = 2, .bits = 8, .frames = 301}, true},
        {"a padded chunk before the format", {.listChunkFirst = true}, true},
        {"lowest rate", {.rate = 1000}, true},
        {"highest rate", {.rate = 384000}, true},
        {"rate below the range", {.rate = 999}, false},
        {"rate above the range", {.rate = 384001}, false},
        {"float samples", {.bits = 32, .tag = 3}, false},
        {"24-bit", {.bits = 24}, false},
        {"three channels", {.channels = 3}, false},
        {"extensible header", {.channels = 2, .tag = 0xFFFE}, false},
        {"block size not one frame", {.channels = 2, .blockAlign = 6}, false},
        {"data before the format", {.dataFirst = true}, false},
        {"data past the end of the file", {.declaredData = 601}, false},
        {"data of length 0 (to the end, as streams write it)", {.declaredData = 0}, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = MakeWave(c.shape);
        WavePcmLayout layout;
        ASSERT_EQ(ReadWavePcmLayout(file.data(), file.size(), &layout), c.direct) << c.what;
        if (!c.direct) continue;
        EXPECT_EQ(layout.rate, c.shape.rate) << c.what;
        EXPECT_EQ(layout.channels, c.shape.channels) << c.what;
        EXPECT_EQ(layout.frames, c.shape.frames) << c.what;
    }
    const std::vector<uint8_t> good = MakeWave({});
    WavePcmLayout layout;
    // The RIFF head ends at 12, the format chunk's head at 20 and the data chunk's head at 44. So
    // 11 and 43 each stop one byte short of a head's end, and 20 leaves a format chunk with no
    // payload.
    for (size_t cut : {size_t(0), size_t(11), size_t(20), size_t(43)})  // inside the header or a chunk head
        EXPECT_FALSE(ReadWavePcmLayout(good.data(), cut, &layout)) << cut;
    // The length is not zero, so the null pointer itself has to cause the refusal.
    EXPECT_FALSE(ReadWavePcmLayout(nullptr, 100, &layout));
}

// Every sample the decoder gives, in reads of an awkward size.
std::vector<int16_t> ReadAll(AudioDecoder& decoder) {
    // Read counts frames while the buffer counts samples, so there is room for 37 stereo frames.
    // 1001 frames make 27 full reads and a last one of 2.
    std::vector<int16_t> all, piece(37 * 2);
    while (size_t got = decoder.Read(piece.data(), 37))
        all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got * decoder.Channels()));
    return all;
}

TEST(WavePcm, GivesTheSamplesLengthAndSeeksTheLibrariesGive) {
    // The same samples once in a plain header (read directly) and once in an extensible one (the
    // libraries decode it): everything the decoder answers must match.
    for (int channels : {1, 2}) {
        for (int bits : {8, 16}) {
            // 1001 frames of 8-bit mono are an odd number of bytes, so a pad byte follows the data
            // and must not come out as a sample.
            WaveShape shape{.rate = 11025, .channels = channels, .bits = bits, .frames = 1001};
            const std::vector<uint8_t> plain = MakeWave(shape);
            shape.tag = 0xFFFE;
            const std::vector<uint8_t> extensible = MakeWave(shape);
            WavePcmLayout layout;
            // Proves that the two files really take different paths; otherwise the comparisons
            // below could hold the same decoder against itself.
            ASSERT_TRUE(ReadWavePcmLayout(plain.data(), plain.size(), &layout));
            ASSERT_FALSE(ReadWavePcmLayout(extensible.data(), extensible.size(), &layout));
            const std::string what = std::to_string(channels) + " channels, " + std::to_string(bits) + " bits";

            AudioDecoder direct, library;
            std::string error;
            ASSERT_TRUE(direct.Open(plain.data(), plain.size(), &error)) << error;
            ASSERT_TRUE(library.Open(extensible.data(), extensible.size(), &error)) << error << " " << what;
            EXPECT_EQ(direct.Rate(), library.Rate()) << what;
            EXPECT_EQ(direct.Channels(), library.Channels()) << what;
            EXPECT_EQ(direct.LengthFrames(), library.LengthFrames()) << what;
            // Reads to the end, so the positions compared below are those after the last frame.
            const std::vector<int16_t> samples = ReadAll(direct);
            EXPECT_EQ(samples, ReadAll(library)) << what;
            EXPECT_EQ(samples.size(), size_t(1001 * channels)) << what;
            EXPECT_EQ(direct.PositionFrames(), library.PositionFrames()) << what;

            // A middle frame, the start, the last frame, the exact end and a place far beyond it.
            // Seeking past the end must succeed too, and where it lands is checked against the
            // other decoder, not a fixed number.
            for (int64_t to : {int64_t(500), int64_t(0), int64_t(1000), int64_t(1001), int64_t(5000)}) {
                ASSERT_TRUE(direct.Seek(to)) << what << " seek " << to;
                ASSERT_TRUE(library.Seek(to)) << what << " seek " << to;
                EXPECT_EQ(direct.PositionFrames(), library.PositionFrames()) << what << " seek " << to;
                EXPECT_EQ(ReadAll(direct), ReadAll(library)) << what << " seek " << to;
            }
        }
    }
}

TEST(WavePcm, WholeDecodeOfADirectFileKeepsItsSamples) {
    const std::vector<uint8_t> file = MakeWave({.channels = 2, .bits = 8, .frames = 4});
    PcmData pcm;
    ASSERT_TRUE(DecodeAudio(file.data(), file.size(), pcm));
    ASSERT_EQ(pcm.samples.size(), 8u);
    // 8-bit WAV samples are unsigned around 128. The first byte is 5, which becomes (5 - 128) *
    // 256 = -31488.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(pcm.samples[i], (WaveByte(i) - 128) * 256) << i;
    // Fewer bytes than one frame: no sound, refused like the libraries refuse it.
    std::string error;
    // With no frames the data chunk is just a head that declares 3 bytes. The insert below
    // supplies them and a pad byte, while one 16-bit stereo frame needs 4.
    const std::vector<uint8_t> tiny = MakeWave({.channels = 2, .frames = 0, .declaredData = 3});
    std::vector<uint8_t> padded = tiny;
    padded.insert(padded.end(), {1, 2, 3, 0});
    EXPECT_FALSE(DecodeAudio(padded.data(), padded.size(), pcm, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
