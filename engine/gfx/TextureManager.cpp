/*
 * Owns the texture records behind the HTEXTURE handles and moves them between "known by name" and
 * "pixels in memory". Loading by name probes the file's size and makes a lazy record; CreateNow
 * decodes it when a size, lock, hit test or draw needs it, and Age drops the pixels again after
 * long disuse. Writers set gpuStale to mark the GPU copy as out of date, and ids of abandoned
 * copies queue in gpuReleases_ until TakeGpuReleases. The mutex is recursive because public
 * methods call one another while holding it.
 */
#include "engine/gfx/TextureManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/gfx/ImageDecode.h"
#include "engine/gfx/PixelScans.h"
#include "engine/gfx/PixelWords.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Assembles a little-endian value byte by byte, so the header needs no particular alignment.
uint32_t ReadHeaderU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A 24-bit device-independent bitmap: header size, width and height, then the rows, bottom up and
// packed at exactly 3 x width bytes. A width or height not above 0 holds no pixels.
struct DibView {
    const uint8_t* bits = nullptr;
    int width = 0, height = 0;

    explicit DibView(const void* dib) {
        // A null bitmap leaves bits null, which FillFromDib tests for both the image and the
        // optional alpha picture.
        if (!dib) return;
        const auto* p = static_cast<const uint8_t*>(dib);
        // Sizes are read as signed, so a negative height becomes 0 and gives an empty picture.
        width = std::max(int32_t(ReadHeaderU32(p + 4)), 0);
        height = std::max(int32_t(ReadHeaderU32(p + 8)), 0);
        bits = p + ReadHeaderU32(p);
    }
    // The 3-byte pixel of row i counted from the bottom of the picture.
    const uint8_t* Pixel(int row_from_bottom, int col) const {
        return bits + (size_t(row_from_bottom) * size_t(width) + size_t(col)) * 3;
    }
};

// Bits run from the highest down: index 10 is byte 1, bit 0x20. An index past the mask counts as
// transparent.
bool MaskBit(const TextureRecord* rec, size_t index) {
    size_t byte = index / 8;
    if (byte >= rec->mask.size()) return false;
    return rec->mask[byte] & (0x80 >> (index % 8));
}

}  // namespace

// The record's address is the handle, and it stays fixed because the list holds pointers to
// records. records_ and live_ must gain and lose a record together, or Contains would give wrong
// answers.
HTEXTURE TextureManager::NewRecord(int width, int height, const char* name, uint32_t flags) {
    auto rec = std::make_unique<TextureRecord>();
    rec->imageWidth = rec->surfaceWidth = width;
    rec->imageHeight = rec->surfaceHeight = height;
    rec->flags = flags;
    if (name) rec->name = name;
    // Serials only grow, and Clear does not reset them, so a mark taken earlier never matches an
    // older record.
    rec->serial = nextSerial_++;
    live_.insert(rec.get());
    records_.push_back(std::move(rec));
    return records_.back().get();
}

HTEXTURE TextureManager::FindByName(const char* name) {
    // Unnamed records never match: an empty name names nothing.
    if (!name || !*name) return nullptr;
    for (auto& rec : records_)
        if (rec->name == name) return rec.get();
    return nullptr;
}

// Takes the buffers out of img, leaving its width and height usable. The image size is not set
// here; callers set it themselves, and it has to agree with the surface size for the mask and hit
// tests to index correctly.
void TextureManager::Adopt(TextureRecord* rec, DecodedImage& img) {
    rec->format = img.format;
    rec->pixels = std::move(img.pixels);
    rec->blocks = std::move(img.blocks);
    rec->surfaceWidth = img.width;
    rec->surfaceHeight = img.height;
    rec->gpuStale = true;
}

HTEXTURE TextureManager::Create(int width, int height, int usage, int format) {
    Guard guard(mutex_);
    // Bounding both sides first also keeps the pixel count small enough for the allocation below.
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return nullptr;
    HTEXTURE tex = NewRecord(width, height, nullptr, 0);
    tex->format = TEXFMT_ARGB;  // every format kind gives 32-bit ARGB
    tex->pixels = PixelWords::Zero(size_t(width) * height);
    return tex;
}

HTEXTURE TextureManager::LoadFromMemory(const void* data, uint32_t size, TextureImageInfo* info, const char* name) {
    Guard guard(mutex_);
    // A name already loaded shares its record and adds a reference, so it takes one more Free to
    // delete it.
    if (HTEXTURE found = FindByName(name)) return ++found->refs, found;
    TextureImageInfo probe;
    if (!ProbeImage(data, size, &probe.width, &probe.height, &probe.format)) return nullptr;
    // Filled in before the size limit is checked, so the caller learns the dimensions even of a
    // picture that is refused as too large.
    if (info) *info = probe;
    if (probe.width > kMaxTextureSide || probe.height > kMaxTextureSide) return nullptr;
    DecodedImage img;
    std::string why;
    if (!DecodeImage(data, size, kMaxTextureSide, &img, &why)) return nullptr;
    HTEXTURE tex = NewRecord(img.width, img.height, name, 0);
    Adopt(tex, img);
    return tex;
}

HTEXTURE TextureManager::Load(const char* name_or_data, uint32_t size, bool mipmap) {
    Guard guard(mutex_);
    if (!name_or_data || (size == 0 && !*name_or_data)) return nullptr;
    // A size of 0 means the pointer is a file name; otherwise it is image data, which is decoded
    // at once into an unnamed record that is neither shared nor aged.
    if (size == 0) return LoadByName(name_or_data);
    int w = 0, h = 0;
    if (ProbeImage(name_or_data, size, &w, &h) && (w > kMaxTextureSide || h > kMaxTextureSide)) return nullptr;
    DecodedImage img;
    std::string why;
    if (!DecodeImage(name_or_data, size, kMaxTextureSide, &img, &why)) {
        host_.PostError(("Can't create texture (" + why + ")").c_str());
        return nullptr;
    }
    HTEXTURE tex = NewRecord(img.width, img.height, nullptr, 0);
    Adopt(tex, img);
    return tex;
}

HTEXTURE TextureManager::LoadByName(const char* name) {
    if (HTEXTURE found = FindByName(name)) return ++found->refs, found;
    // The name is checked before the file is probed: nothing outside the game folder is opened.
    if (!host_.AdmitPath(name)) return nullptr;
    int w = 0, h = 0;
    std::string why;
    std::string path = host_.ResolvePath(name);
    if (ProbeImageFile(path.c_str(), &w, &h, &why)) {
        // Only the dimensions are known at this point. The record stays without pixels until
        // CreateNow reads the file by this name.
        if (w <= kMaxTextureSide && h <= kMaxTextureSide) return NewRecord(w, h, name, TEXFLAG_LAZY);
        if (host_.LogTextureSize())
            host_.LogGame(("Can't create texture in path (check width-height): " + std::string(name)).c_str());
        why = "too large: " + std::to_string(w) + " x " + std::to_string(h) + " is more than " +
              std::to_string(kMaxTextureSide) + " a side";
    }
    // A name asked for again and again (every sprite of a missing texture) is reported once.
    constexpr size_t kMaxFailedNames = 4096;  // bounded: past it, names may be reported again
    if (failedNames_.size() >= kMaxFailedNames) failedNames_.clear();
    // insert reports true for a new name only, which is what limits the message to the first
    // failure.
    if (failedNames_.insert(name).second)
        host_.PostError(("Can't create texture " + std::string(name) + " (" + why + ")").c_str());
    return nullptr;
}

bool TextureManager::CreateNow(TextureRecord* rec) {
    if (rec->Realized()) return true;
    // Without a name there is no file to read back, as with a render target's record.
    if (rec->name.empty()) return false;
    uint32_t size = 0;
    void* data = host_.LoadFile(rec->name.c_str(), &size);
    if (!data) {
        // No texture and no message: a texture whose file is gone keeps failing quietly on every use.
        rec->loadFailed = true;
        rec->surfaceWidth = rec->surfaceHeight = 0;  // no surface: size queries answer 1
        return false;
    }
    DecodedImage img;
    std::string why;
    bool ok = DecodeImage(data, size, kMaxTextureSide, &img, &why);
    host_.FreeFile(data);
    if (!ok) {
        // The flag is still clear on the first failure, so later attempts on the same undecodable
        // file stay silent.
        if (!rec->loadFailed) host_.PostError(("Can't create texture " + rec->name + " (" + why + ")").c_str());
        rec->loadFailed = true;
        rec->surfaceWidth = rec->surfaceHeight = 0;
        return false;
    }
    // The file may have changed since it was probed: the pixels decide the image size now.
    rec->imageWidth = img.width;
    rec->imageHeight = img.height;
    Adopt(rec, img);
    // The mask outlives ReleasePixels, so a texture decoded again after ageing keeps the one it
    // has.
    if (rec->mask.empty()) BuildMask(rec);
    return true;
}

void TextureManager::BuildMask(TextureRecord* rec) {
    size_t w = size_t(rec->imageWidth), h = size_t(rec->imageHeight);
    // One bit per pixel, and the extra byte covers a remainder: 3 x 3 pixels need 9 bits and get 2
    // bytes.
    rec->mask.assign(w * h / 8 + 1, 0);
    if (rec->format == TEXFMT_ARGB) {
        MarkVisiblePixels(rec->pixels.data(), std::min(rec->pixels.size(), w * h), rec->mask.data());
        return;
    }
    const std::vector<uint32_t> dxt = DxtToArgb(rec->format, int(w), int(h), rec->blocks);
    MarkVisiblePixels(dxt.data(), std::min(dxt.size(), w * h), rec->mask.data());
}

// The surface size is left in place, so size queries on an aged texture answer without decoding it
// again. The GPU id is queued and not destroyed here, since the caller may not be the drawing
// thread.
void TextureManager::ReleasePixels(TextureRecord* rec) {
    rec->format = TEXFMT_UNKNOWN;
    rec->pixels = {};
    rec->blocks = {};
    if (rec->gpu) gpuReleases_.push_back(rec->gpu);
    rec->gpu = 0;
    rec->gpuStale = true;
}

void TextureManager::Free(HTEXTURE tex) {
    Guard guard(mutex_);
    if (!tex || !Contains(tex)) return;
    // Other holders of the same name keep the record alive until the last reference goes.
    if (--tex->refs > 0) return;
    if (tex->gpu) gpuReleases_.push_back(tex->gpu);
    // The copy and the live_ entry are keyed by the record's address, so they must go before it: a
    // later record could be given the same address.
    lockCopies_.erase(tex);
    live_.erase(tex);
    records_.remove_if([tex](const auto& r) { return r.get() == tex; });
}

int TextureManager::GetWidth(HTEXTURE tex, bool image_size) {
    Guard guard(mutex_);
    if (!tex) return 1;
    if (image_size) return tex->imageWidth;
    // A surface size of 0 marks a failed load, so the file is tried once more; if that fails too
    // the answer is 1, which a caller can divide by.
    if (tex->surfaceWidth) return tex->surfaceWidth;
    return CreateNow(tex) ? tex->surfaceWidth : 1;
}

int TextureManager::GetHeight(HTEXTURE tex, bool image_size) {
    Guard guard(mutex_);
    if (!tex) return 1;
    if (image_size) return tex->imageHeight;
    if (tex->surfaceHeight) return tex->surfaceHeight;
    return CreateNow(tex) ? tex->surfaceHeight : 1;
}

bool TextureManager::Realize(HTEXTURE tex) {
    Guard guard(mutex_);
    return tex && CreateNow(tex);
}

uint64_t TextureManager::LoadMark() const {
    Guard guard(mutex_);
    // This is the serial the next record will get, so RealizeLoadedSince takes in records with
    // that serial or a higher one.
    return nextSerial_;
}

int TextureManager::RealizeLoadedSince(uint64_t mark) {
    Guard guard(mutex_);
    int decoded = 0;
    for (auto& rec : records_) {
        // Skips textures that failed before, so a missing file is not read again here.
        if (rec->serial < mark || !(rec->flags & TEXFLAG_LAZY) || rec->Realized() || rec->loadFailed) continue;
        if (!CreateNow(rec.get())) continue;
        // Stamped as if drawn in this pass; with an old stamp the next Age could release the
        // pixels before their first use.
        rec->lastUsed = pass_;
        ++decoded;
    }
    return decoded;
}

uint32_t* TextureManager::Lock(HTEXTURE tex, bool read_only, int left, int top, int width, int height) {
    Guard guard(mutex_);
    if (!tex || !CreateNow(tex) || tex->isTarget) return nullptr;
    int lw = tex->surfaceWidth, lh = tex->surfaceHeight;
    // A zero width or height selects the whole surface, whatever left and top say.
    if (!(width && height)) left = 0, top = 0, width = lw, height = lh;
    if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > lw || top + height > lh) return nullptr;
    if (tex->format == TEXFMT_ARGB) {
        // The count keeps Age from releasing the pixels while the caller holds the pointer, which
        // outlasts the mutex guard. One writing lock among several overlapping ones is enough to
        // mark the GPU copy stale at the last Unlock.
        ++tex->lockCount;
        tex->lockWrite = tex->lockWrite || !read_only;
        return tex->pixels.data() + size_t(top) * lw + left;  // rows lw pixels apart
    }
    // A compressed level is decoded into a copy of red, green, blue, alpha bytes, rows packed.
    std::vector<uint8_t> rgba = DecompressDxt(tex->format, lw, lh, tex->blocks);
    // Part of a surface is repacked, so its rows are width pixels apart, unlike an ARGB lock,
    // whose rows keep the surface width.
    if (width < lw || height < lh) {
        std::vector<uint8_t> part(size_t(width) * height * 4);
        for (int row = 0; row < height; ++row)
            std::memcpy(&part[size_t(row) * width * 4], &rgba[(size_t(top + row) * lw + left) * 4], size_t(width) * 4);
        rgba = std::move(part);
    }
    // The map owns the decoded bytes until Unlock. Locking the same compressed texture again
    // replaces them, which ends the earlier pointer.
    auto& copy = lockCopies_[tex];
    copy = std::move(rgba);
    return reinterpret_cast<uint32_t*>(copy.data());
}

void TextureManager::Unlock(HTEXTURE tex) {
    Guard guard(mutex_);
    if (!tex) return;
    if (lockCopies_.erase(tex)) return;  // changes to a decoded copy are discarded
    if (tex->lockCount > 0 && --tex->lockCount == 0) {
        if (tex->lockWrite) tex->gpuStale = true;
        tex->lockWrite = false;
    }
}

void TextureManager::Touch(HTEXTURE tex) {
    Guard guard(mutex_);
    if (!tex) return;
    CreateNow(tex);
    if (tex->Realized()) tex->lastUsed = pass_;
}

void TextureManager::Age(uint32_t pass) {
    Guard guard(mutex_);
    pass_ = pass;
    for (auto& rec : records_) {
        if (!(rec->flags & TEXFLAG_LAZY) || !rec->Realized() || rec->lockCount > 0) continue;
        // A texture last used in pass 100 survives pass 280, a difference of 180, and is released
        // at 281. Unsigned subtraction keeps the difference right when the counter wraps.
        if (pass - rec->lastUsed > kTextureAgePasses) ReleasePixels(rec.get());
    }
}

bool TextureManager::IsPixelOpaque(HTEXTURE tex, int x, int y, bool bounds_only) {
    return IsPixelOpaqueInRect(tex, x, y, bounds_only, nullptr);
}

bool TextureManager::IsPixelOpaqueInRect(HTEXTURE tex, int x, int y, bool bounds_only, const TextureRect* rect) {
    Guard guard(mutex_);
    if (!tex || x < 0 || y < 0 || x >= tex->imageWidth || y >= tex->imageHeight) return false;
    if (rect && !(x >= rect->x && y >= rect->y && x < rect->x + rect->w && y < rect->y + rect->h)) return false;
    if (bounds_only) return true;
    size_t index = size_t(x) + size_t(y) * tex->imageWidth;
    // The mask is preferred because it answers without pixels, even for a texture whose pixels
    // have aged away.
    if (!tex->mask.empty()) return MaskBit(tex, index);
    uint32_t* px = Lock(tex, true);
    if (!px) return false;
    // The locked rows are the surface width apart, which is the image width here.
    bool opaque = px[index] > 0x00FFFFFF;
    Unlock(tex);
    return opaque;
}

bool TextureManager::PixelsOverlap(HTEXTURE a, int ax, int ay, HTEXTURE b, int bx, int by, bool rects_only) {
    Guard guard(mutex_);
    if (!a || !b) return false;
    // The overlap in shared coordinates, with right and bottom exclusive: a 10-wide picture at 0
    // and another at 6 share columns 6 to 9. Pictures that merely touch do not overlap.
    int left = std::max(ax, bx), top = std::max(ay, by);
    int right = std::min(ax + a->imageWidth, bx + b->imageWidth);
    int bottom = std::min(ay + a->imageHeight, by + b->imageHeight);
    if (left >= right || top >= bottom) return false;
    if (rects_only) return true;
    // Decoding is needed just to obtain a mask; a texture that has one is tested without its
    // pixels.
    if (!a->Realized() && a->mask.empty()) CreateNow(a);
    if (!b->Realized() && b->mask.empty()) CreateNow(b);
    if (a->mask.empty() || b->mask.empty()) return false;
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px) {
            size_t ia = size_t(py - ay) * a->imageWidth + size_t(px - ax);
            size_t ib = size_t(py - by) * b->imageWidth + size_t(px - bx);
            if (MaskBit(a, ia) && MaskBit(b, ib)) return true;
        }
    return false;
}

int TextureManager::FillFromDib(const void* dib, HTEXTURE tex, bool discard, const void* alpha_dib) {
    Guard guard(mutex_);
    DibView src(dib);
    // Does not decode a lazy texture: the caller must have realised it beforehand.
    if (!src.bits || !tex || !tex->Realized() || tex->format != TEXFMT_ARGB) return kResultFail;
    DibView alpha(alpha_dib);
    bool useAlpha = alpha.bits && alpha.width >= src.width && alpha.height >= src.height;
    // Source row i goes to texture row height - 1 - i; only the part both pictures cover is written
    // (and an alpha picture smaller than the image is not read).
    const int w = std::min(src.width, tex->surfaceWidth);
    for (int i = 0; i < src.height; ++i) {
        // Source rows run bottom up: of 4 rows, row 0 goes to texture row 3. On a texture 2 rows
        // high, source rows 0 and 1 are skipped and the top of the picture is kept.
        const int row = src.height - 1 - i;
        if (row >= tex->surfaceHeight) continue;
        uint32_t* dst = tex->pixels.data() + size_t(row) * tex->surfaceWidth;
        for (int j = 0; j < w; ++j) {
            const uint8_t* p = src.Pixel(i, j);
            // Opacity is the first byte of the alpha picture's pixel, so a grey picture works as
            // intended; without a usable one the result is fully opaque.
            uint32_t a = useAlpha ? alpha.Pixel(i, j)[0] : 255;
            dst[j] = a << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    tex->gpuStale = true;
    return 0;
}

bool TextureManager::UploadFrame(int width, int height, const void* pixels, HTEXTURE tex, HTEXTURE alpha_tex) {
    Guard guard(mutex_);
    if (!pixels || !tex || !tex->Realized() || tex->format != TEXFMT_ARGB) return false;
    const auto* src = static_cast<const uint32_t*>(pixels);  // blue, green, red, alpha bytes = ARGB words
    bool useAlpha = alpha_tex && alpha_tex->Realized() && alpha_tex->format == TEXFMT_ARGB;
    int w = std::min(width, tex->surfaceWidth), h = std::min(height, tex->surfaceHeight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Source rows are the full frame width apart, even when the texture is narrower and
            // the copy is clipped.
            uint32_t p = src[size_t(y) * width + x];
            if (useAlpha) {
                bool inside = x < alpha_tex->surfaceWidth && y < alpha_tex->surfaceHeight;
                // Opacity comes from the alpha texture's red byte, and pixels beyond its edge
                // become transparent.
                uint32_t a = inside ? (alpha_tex->pixels[size_t(y) * alpha_tex->surfaceWidth + x] >> 16) & 0xFF : 0;
                p = (p & 0x00FFFFFF) | a << 24;
            }
            tex->pixels[size_t(y) * tex->surfaceWidth + x] = p;
        }
    tex->gpuStale = true;
    return true;
}

int TextureManager::Update(HTEXTURE src, HTEXTURE dst) {
    Guard guard(mutex_);
    if (!src || !dst || !src->Realized() || !dst->Realized()) return kResultInvalidCall;
    // Both surfaces must match exactly, because the whole pixel array is copied without scaling or
    // clipping.
    if (src->format != TEXFMT_ARGB || dst->format != TEXFMT_ARGB || src->surfaceWidth != dst->surfaceWidth ||
        src->surfaceHeight != dst->surfaceHeight)
        return kResultInvalidCall;
    dst->pixels = src->pixels;
    dst->gpuStale = true;
    return 0;
}

HTEXTURE TextureManager::NewTargetTexture(int width, int height) {
    Guard guard(mutex_);
    HTEXTURE tex = NewRecord(width, height, nullptr, 0);
    tex->isTarget = true;
    return tex;
}

std::vector<uint32_t> TextureManager::TakeGpuReleases() {
    Guard guard(mutex_);
    // Empties the queue while handing it over, so an id is given out once.
    return std::exchange(gpuReleases_, {});
}

void TextureManager::DropGpuCopies() {
    Guard guard(mutex_);
    for (auto& rec : records_) {
        if (rec->gpu) gpuReleases_.push_back(rec->gpu);
        rec->gpu = 0;
        // The pixels in memory stay, so the next upload can rebuild the GPU copy from them.
        rec->gpuStale = true;
    }
}

void TextureManager::Clear() {
    Guard guard(mutex_);
    for (auto& rec : records_)
        if (rec->gpu) gpuReleases_.push_back(rec->gpu);
    records_.clear();
    live_.clear();
    lockCopies_.clear();
    failedNames_.clear();
}

bool TextureManager::Contains(HTEXTURE tex) const {
    Guard guard(mutex_);
    return live_.count(tex) != 0;
}

size_t TextureManager::Count() const {
    Guard guard(mutex_);
    return records_.size();
}
