/*
 * Saves the picture as JPEG in two ways. SaveSnapshot reads the screen at full size, cropped to
 * the design's aspect ratio, while GrabScreen reads the current surface, crops it and halves it.
 * The crop functions are plain arithmetic and need no renderer, and both ways end in WriteJpeg.
 */
#include "engine/gfx/Screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/files/SafeFile.h"
#include "engine/gfx/GfxHost.h"
#include "engine/text/Utf8.h"
#include "engine/gfx/Renderer.h"

namespace {

constexpr int kJpegQuality = 90;

bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> rgb(argb.size() * 3);
    for (size_t i = 0; i < argb.size(); ++i) {
        rgb[i * 3 + 0] = uint8_t(argb[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(argb[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(argb[i]);
    }
    // Encoded whole in memory, then written through a temporary file and a rename: a picture cut
    // short by a kill never takes the old one's place.
    std::string bytes;
    // The encoder hands over its output in pieces, in order, so each one is added to the end.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (stbi_write_jpg_to_func(append, &bytes, width, height, 3, rgb.data(), kJpegQuality) == 0) return false;
    return WriteFileAtomic(path, bytes);
}

}  // namespace

// Keeps the full height and centres the design's aspect: 1920 x 1080 with an 800 x 600 design
// gives a width of 1440 at x = 240. A wide design gives a negative x, which SaveSnapshot trims.
CropRect SnapshotCrop(int width, int height, int design_width, int design_height) {
    if (design_width <= 0 || design_height <= 0) return {};
    double crop = double(int64_t(design_width) * height) / design_height;
    double x = (width - crop) / 2;
    int left = int(x);
    return {left, 0, int(crop), height};
}

GrabCrop ComputeGrabCrop(int width, int height, int design_width, int design_height) {
    if (design_width <= 0 || design_height <= 0) return {};
    double cw, ch;
    // A portrait surface keeps its full width and crops the height: 600 x 800 with an 800 x 600
    // design gives 600 x 450 at y = 175.
    if (width < height) {
        cw = width;
        ch = double(int64_t(width) * design_height) / design_width;
    } else {
        cw = double(int64_t(height) * design_width) / design_height;
        if (cw > width) cw = width;
        ch = height;
    }
    double x = (width - cw) / 2, y = (height - ch) / 2;
    GrabCrop g;
    g.source = {int(x), int(y), int(cw), int(ch)};
    g.outWidth = int(cw) / 2;
    g.outHeight = int(ch) / 2;
    return g;
}

std::string NextSnapshotPath(GfxHost& host) {
    int count = 0;
    for (const char* name = host.EnumFiles("shot???.jpg"); name; name = host.EnumFiles(nullptr)) ++count;
    // With an error code, exists reports failure as false instead of throwing, and the name is
    // then taken as free.
    std::error_code ec;
    // The count alone could name a file that exists when the numbering has gaps: skip those.
    for (int n = count;; ++n) {
        // With shots 000, 001 and 003 the count is 3; shot003 exists, so shot004 is returned.
        char name[32];
        std::snprintf(name, sizeof name, "shot%03d.jpg", n);
        std::string path = host.MakePath(name);
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

bool SaveSnapshot(Renderer& renderer, GfxHost& host, const char* filename, int design_width, int design_height) {
    std::string path = filename ? filename : NextSnapshotPath(host);
    if (!renderer.Ready()) return false;
    CropRect r = SnapshotCrop(renderer.ScreenWidth(), renderer.ScreenHeight(), design_width, design_height);
    // A crop wider than the screen (a design narrower than the screen's aspect) keeps the screen.
    if (r.x < 0) r.w += r.x, r.x = 0;
    // 1280 x 1024 with a 1920 x 1080 design starts as x = -270, w = 1820; the line above makes
    // that 0 and 1550, and this one 1280.
    if (r.w > renderer.ScreenWidth() - r.x) r.w = renderer.ScreenWidth() - r.x;
    if (r.w <= 0 || r.h <= 0) return false;
    std::vector<uint32_t> argb;
    if (!renderer.ReadScreen(r.x, r.y, r.w, r.h, &argb)) return false;
    return WriteJpeg(path, r.w, r.h, argb);
}

bool GrabScreen(Renderer& renderer, const std::wstring& filename, int design_width, int design_height) {
    if (!renderer.Ready()) return false;
    int w = 0, h = 0;
    std::vector<uint32_t> none;
    renderer.ReadCurrent(0, 0, 0, 0, &none, &w, &h);
    GrabCrop g = ComputeGrabCrop(w, h, design_width, design_height);
    if (g.outWidth <= 0 || g.outHeight <= 0) return false;
    std::vector<uint32_t> src;
    if (!renderer.ReadCurrent(g.source.x, g.source.y, g.source.w, g.source.h, &src, nullptr, nullptr)) return false;
    // Halved without filtering: every other pixel of every other row.
    std::vector<uint32_t> out(size_t(g.outWidth) * g.outHeight);
    // The source row is rounded to a whole number before it is multiplied by the row width;
    // regrouping the product could start in the middle of a row. From 1440 to 720 wide, x = 5
    // reads column 10.
    for (int y = 0; y < g.outHeight; ++y)
        for (int x = 0; x < g.outWidth; ++x)
            out[size_t(y) * g.outWidth + x] =
                src[size_t(y) * g.source.h / g.outHeight * g.source.w + size_t(x) * g.source.w / g.outWidth];
    return WriteJpeg(WideToUtf8(filename), g.outWidth, g.outHeight, out);
}

std::string WideToUtf8(const std::wstring& text) { return ToNarrow(text); }
