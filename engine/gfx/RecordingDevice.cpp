/*
 * Keeps surfaces in a map by id, with the screen under 0 and textures under the ids CreateTexture
 * hands out. SetRenderTarget picks the current one, which Clear fills, ReadPixels copies from and
 * Draw notes beside its copy of the vertices. A current texture that is destroyed leaves Clear
 * without a surface and makes ReadPixels fail.
 */
#include "engine/gfx/RecordingDevice.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/gfx/PixelWords.h"

bool RecordingDevice::Init(int width, int height) {
    surfaces_.clear();
    surfaces_[0] = {width, height};
    current_ = 0;
    return width > 0 && height > 0;
}

void RecordingDevice::Shutdown() {
    surfaces_.clear();
    current_ = 0;
}

void RecordingDevice::Resize(int width, int height) {
    surfaces_[0] = {width, height};
}

uint32_t RecordingDevice::CreateTexture(int width, int height) {
    // Init and Shutdown leave the counter alone, so a stale id can't name a newer texture.
    uint32_t id = nextId_++;
    surfaces_[id] = {width, height};
    return id;
}

void RecordingDevice::UploadTexture(uint32_t id, int width, int height, const uint32_t* argb) {
    RecordedSurface* s = Surface(id);
    // An upload of another size changes nothing and isn't counted in uploads.
    if (!s || s->width != width || s->height != height) return;
    s->pixels.assign(argb, argb + size_t(width) * height);
    ++uploads;
}

void RecordingDevice::DestroyTexture(uint32_t id) {
    if (id) surfaces_.erase(id);
}

bool RecordingDevice::SetRenderTarget(uint32_t texture, int width, int height) {
    if (!Surface(texture)) return false;
    current_ = texture;
    return true;
}

void RecordingDevice::Clear(uint32_t argb, bool depth) {
    clears.push_back(draws.size());
    if (RecordedSurface* s = Surface(current_)) {
        s->fill = argb;
        s->pixels = {};
    }
}

void RecordingDevice::Draw(const DrawCall& call, const Vertex* vertices) {
    // prim is the number of vertices per primitive: 3 quads give 3 * 4 = 12.
    size_t n = size_t(call.count) * size_t(call.prim);
    draws.push_back({call, std::vector<Vertex>(vertices, vertices + n), current_});
}

bool RecordingDevice::ReadPixels(int x, int y, int width, int height, uint32_t* argb) {
    RecordedSurface* s = Surface(current_);
    if (!s || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > s->width || y + height > s->height)
        return false;
    if (s->pixels.empty()) {
        for (size_t i = 0, n = size_t(width) * height; i < n; ++i) argb[i] = s->fill;
        return true;
    }
    // Row by row, since surface rows can be longer than the rectangle's: at width 100, row 2 from
    // x = 5 starts at pixel 205.
    for (int r = 0; r < height; ++r)
        std::memcpy(argb + size_t(r) * width, &s->pixels[size_t(y + r) * s->width + x], size_t(width) * 4);
    return true;
}

std::vector<uint32_t>& RecordedSurface::Pixels() {
    if (pixels.empty()) pixels = MakePixelWords(size_t(width) * height, [colour = fill](size_t) { return colour; });
    return pixels;
}

RecordedSurface* RecordingDevice::Surface(uint32_t id) {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}
