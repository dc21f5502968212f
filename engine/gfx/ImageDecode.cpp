#include "engine/gfx/ImageDecode.h"

#include <stb_image.h>
#include <squish.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/gfx/PixelWords.h"
#include "engine/system/EngineTypes.h"

namespace {

constexpr size_t kDdsHeaderSize = 128;  // "DDS " and the 124-byte header

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t ArgbOfRgba(const uint8_t* s) { return uint32_t(s[3]) << 24 | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2]; }

// `count` pixels of red, green, blue and alpha bytes as ARGB words.
std::vector<uint32_t> ArgbWordsOfRgba(const uint8_t* rgba, size_t count) {
    return MakePixelWords(count, [rgba](size_t i) { return ArgbOfRgba(rgba + i * 4); });
}

// The decoder's buffer of `count` pixels of red, green, blue and alpha bytes turned into ARGB words
// where it lies, and taken over: each word is read whole before it is written.
PixelWords ArgbWordsInPlace(uint8_t* rgba, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint8_t* s = rgba + i * 4;
        const uint32_t word = ArgbOfRgba(s);
        std::memcpy(s, &word, sizeof word);
    }
    return PixelWords::Adopt(rgba, count);
}

// `count` pixels of a PNM picture of 16 bits a channel, grey (one channel) or red, green and blue
// (three), as opaque ARGB words. The image library keeps each sample's two bytes as the file has
// them, high byte first, and the high byte is the 8-bit channel.
PixelWords ArgbWordsOfWidePnm(const uint8_t* samples, int channels, size_t count) {
    return PixelWords::Make(count, [samples, channels](size_t i) {
        const uint8_t* s = samples + i * size_t(channels) * 2;
        const uint8_t r = s[0], g = channels >= 3 ? s[2] : r, b = channels >= 3 ? s[4] : r;
        return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    });
}

// A grey or colour PNM picture of 16 bits a channel. The image library widens such a picture to
// four channels as if its channels were bytes and then reads twice that buffer while narrowing it,
// and it narrows by the byte a PNM file holds second: such a picture is read as 16-bit samples at
// its own channel count, and narrowed and widened here.
bool IsSixteenBitPnm(const uint8_t* p, size_t size) {
    return size >= 2 && p[0] == 'P' && (p[1] == '5' || p[1] == '6') &&
           stbi_is_16_bit_from_memory(p, int(size));
}

constexpr uint32_t FourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

struct DdsHeader {
    int width = 0, height = 0;
    int format = TEXFMT_UNKNOWN;  // DXT kinds or ARGB for uncompressed
    uint32_t bitCount = 0;
    uint32_t masks[4] = {};       // red, green, blue, alpha
};

bool ParseDds(const uint8_t* p, size_t size, DdsHeader* h) {
    if (size < kDdsHeaderSize || std::memcmp(p, "DDS ", 4) != 0) return false;
    if (ReadU32(p + 4) != 124) return false;
    uint32_t height = ReadU32(p + 12), width = ReadU32(p + 16);
    if (width == 0 || height == 0 || width > 65535 || height > 65535) return false;
    h->width = int(width);
    h->height = int(height);
    uint32_t pfFlags = ReadU32(p + 80);
    if (pfFlags & 0x4) {  // a four-character code
        switch (ReadU32(p + 84)) {
        case FourCC('D', 'X', 'T', '1'): h->format = TEXFMT_DXT1; return true;
        case FourCC('D', 'X', 'T', '3'): h->format = TEXFMT_DXT3; return true;
        case FourCC('D', 'X', 'T', '5'): h->format = TEXFMT_DXT5; return true;
        default: return false;
        }
    }
    if (!(pfFlags & 0x40)) return false;  // neither compressed nor RGB
    h->bitCount = ReadU32(p + 88);
    if (h->bitCount != 24 && h->bitCount != 32) return false;
    for (int i = 0; i < 4; ++i) h->masks[i] = ReadU32(p + 92 + 4 * i);
    if (!(pfFlags & 0x1)) h->masks[3] = 0;  // no alpha channel
    h->format = TEXFMT_ARGB;
    return true;
}

// The 8-bit value of a channel under a mask (0 for an empty mask).
uint32_t Channel(uint32_t value, uint32_t mask, uint32_t absent) {
    if (mask == 0) return absent;
    int shift = __builtin_ctz(mask);
    uint32_t max = mask >> shift;
    return ((value & mask) >> shift) * 255u / max;
}

bool DecodeDds(const uint8_t* p, size_t size, const DdsHeader& h, DecodedImage* out, std::string* error) {
    out->width = h.width;
    out->height = h.height;
    out->format = h.format;
    const uint8_t* data = p + kDdsHeaderSize;
    size_t avail = size - kDdsHeaderSize;
    if (h.format != TEXFMT_ARGB) {
        size_t need = DxtLevelSize(h.format, h.width, h.height);
        if (avail < need) return *error = "truncated DDS data", false;
        out->blocks.assign(data, data + need);
        return true;
    }
    size_t bpp = h.bitCount / 8;
    size_t need = size_t(h.width) * h.height * bpp;
    if (avail < need) return *error = "truncated DDS data", false;
    out->pixels = PixelWords::Make(size_t(h.width) * h.height, [&](size_t i) {
        const uint8_t* s = data + i * bpp;
        uint32_t v = bpp == 4 ? ReadU32(s) : uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16;
        return Channel(v, h.masks[3], 255) << 24 | Channel(v, h.masks[0], 0) << 16 | Channel(v, h.masks[1], 0) << 8 |
               Channel(v, h.masks[2], 0);
    });
    return true;
}

}  // namespace

bool IsDdsData(const void* data, size_t size) {
    return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool ProbeImage(const void* data, size_t size, int* width, int* height, int* format) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    if (IsDdsData(p, size)) {
        DdsHeader h;
        if (!ParseDds(p, size, &h)) return false;
        *width = h.width, *height = h.height;
        if (format) *format = h.format;
        return true;
    }
    int comp = 0;
    if (!stbi_info_from_memory(p, int(size), width, height, &comp)) return false;
    if (format) *format = TEXFMT_ARGB;
    return *width > 0 && *height > 0;
}

bool ProbeImageFile(const char* path, int* width, int* height, std::string* error) {
    std::string ignored;
    std::string& why = error ? *error : ignored;
    FILE* f = std::fopen(path, "rb");
    if (!f) return why = "file not found", false;
    uint8_t head[kDdsHeaderSize];
    size_t got = std::fread(head, 1, sizeof head, f);
    bool ok = false;
    if (IsDdsData(head, got)) {
        ok = ProbeImage(head, got, width, height);
    } else if (got > 0) {
        std::fseek(f, 0, SEEK_SET);
        int comp = 0;
        ok = stbi_info_from_file(f, width, height, &comp) && *width > 0 && *height > 0;
    }
    std::fclose(f);
    if (!ok) why = ImageHeaderProblem(head, got);
    return ok;
}

std::string ImageHeaderProblem(const void* data, size_t size) {
    if (!data || size == 0) return "empty file";
    const auto* p = static_cast<const uint8_t*>(data);
    auto starts = [&](const char* sig, size_t n) { return size >= n && std::memcmp(p, sig, n) == 0; };
    const char* kind = nullptr;
    if (starts("\x89PNG", 4)) kind = "PNG";
    else if (starts("\xFF\xD8", 2)) kind = "JPEG";
    else if (starts("BM", 2)) kind = "BMP";
    else if (starts("GIF8", 4)) kind = "GIF";
    else if (starts("DDS ", 4)) kind = "DDS";
    if (!kind) return "unsupported image format";
    if (std::strcmp(kind, "DDS") == 0 && size >= kDdsHeaderSize) return "unsupported or damaged DDS header";
    return std::string("truncated or damaged ") + kind + " header";
}

bool DecodeImage(const void* data, size_t size, int max_side, DecodedImage* out, std::string* error) {
    *out = DecodedImage{};
    int w = 0, h = 0;
    if (!ProbeImage(data, size, &w, &h)) return *error = ImageHeaderProblem(data, size), false;
    if (w > max_side || h > max_side)
        return *error = "too large: " + std::to_string(w) + " x " + std::to_string(h) + " is more than " +
                        std::to_string(max_side) + " a side",
               false;
    const auto* p = static_cast<const uint8_t*>(data);
    if (IsDdsData(p, size)) {
        DdsHeader dds;
        ParseDds(p, size, &dds);
        return DecodeDds(p, size, dds, out, error);
    }
    int comp = 0;
    const bool widePnm = IsSixteenBitPnm(p, size);
    void* bytes = widePnm ? static_cast<void*>(stbi_load_16_from_memory(p, int(size), &w, &h, &comp, 0))
                          : static_cast<void*>(stbi_load_from_memory(p, int(size), &w, &h, &comp, 4));
    if (!bytes) {
        const char* detail = stbi_failure_reason();
        return *error = std::string("truncated or damaged image data (") + (detail ? detail : "decode failed") + ")", false;
    }
    out->width = w, out->height = h;
    out->format = TEXFMT_ARGB;
    if (!widePnm) {
        // The image library's buffers come from malloc (its default allocator) and go back to free.
        out->pixels = ArgbWordsInPlace(static_cast<uint8_t*>(bytes), size_t(w) * h);
        return true;
    }
    out->pixels = ArgbWordsOfWidePnm(static_cast<const uint8_t*>(bytes), comp, size_t(w) * h);
    stbi_image_free(bytes);
    return true;
}

size_t DxtLevelSize(int format, int width, int height) {
    size_t blocks = size_t((width + 3) / 4) * size_t((height + 3) / 4);
    return blocks * (format == TEXFMT_DXT1 ? 8 : 16);
}

std::vector<uint8_t> DecompressDxt(int format, int width, int height, const std::vector<uint8_t>& blocks) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    if (blocks.size() < DxtLevelSize(format, width, height)) return rgba;
    const int flags = format == TEXFMT_DXT1 ? squish::kDxt1 : format == TEXFMT_DXT3 ? squish::kDxt3 : squish::kDxt5;
    const size_t blockBytes = format == TEXFMT_DXT1 ? 8 : 16;
    // Block by block on this thread: the library's whole-image call starts a thread team for each
    // picture, whose threads then spin on every core.
    const uint8_t* block = blocks.data();
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4, block += blockBytes) {
            uint8_t texels[16 * 4];
            squish::Decompress(texels, block, flags);
            for (int y = 0; y < 4 && by + y < height; ++y) {
                const int run = std::min(4, width - bx);
                std::memcpy(&rgba[(size_t(by + y) * width + bx) * 4], &texels[y * 16], size_t(run) * 4);
            }
        }
    }
    return rgba;
}

std::vector<uint32_t> DxtToArgb(int format, int width, int height, const std::vector<uint8_t>& blocks) {
    const std::vector<uint8_t> rgba = DecompressDxt(format, width, height, blocks);
    return ArgbWordsOfRgba(rgba.data(), size_t(width) * height);
}

std::vector<uint8_t> ArgbToRgba(const std::vector<uint32_t>& argb, bool opaque) {
    std::vector<uint8_t> out(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint32_t p = argb[i];
        out[i * 4 + 0] = uint8_t(p >> 16);
        out[i * 4 + 1] = uint8_t(p >> 8);
        out[i * 4 + 2] = uint8_t(p);
        out[i * 4 + 3] = opaque ? 255 : uint8_t(p >> 24);
    }
    return out;
}
