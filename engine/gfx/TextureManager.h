// The engine's textures: creation, loading by name with realisation on first use, ageing of unused
// lazy textures, locking, opacity masks and pixel hit tests. Pixels live in memory; the GPU copy is
// made by the drawing thread at the first draw (Renderer) and released through a queue it empties,
// so any thread may load, lock or free textures.
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/gfx/GfxHost.h"
#include "engine/gfx/TextureRecord.h"

struct DecodedImage;

constexpr int kMaxTextureSide = 2048;
constexpr uint32_t kTextureAgePasses = 180;  // a lazy texture unused for more passes is released
constexpr int kResultFail = int(0x80004005);         // generic failure
constexpr int kResultInvalidCall = int(0x8876086C);  // the device's invalid-call code

class TextureManager {
public:
    explicit TextureManager(GfxHost& host) : host_(host) {}
    ~TextureManager() { Clear(); }
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    HTEXTURE Create(int width, int height, int usage = 1, int format = 1);
    HTEXTURE LoadFromMemory(const void* data, uint32_t size, TextureImageInfo* info, const char* name);
    HTEXTURE Load(const char* name_or_data, uint32_t size = 0, bool mipmap = false);
    void Free(HTEXTURE tex);
    int GetWidth(HTEXTURE tex, bool image_size = false);
    int GetHeight(HTEXTURE tex, bool image_size = false);
    uint32_t* Lock(HTEXTURE tex, bool read_only = true, int left = 0, int top = 0, int width = 0, int height = 0);
    void Unlock(HTEXTURE tex);
    // Decodes a lazy texture now (CreateTextureNow); true when it has its pixels.
    bool Realize(HTEXTURE tex);
    // A mark of the records made so far, and the decoding of every texture loaded from a file
    // after it that has no pixels yet, as a draw in this pass would (the textures a loading screen
    // read, so that the first frame after it does not decode them); answers how many it decoded.
    uint64_t LoadMark() const;
    int RealizeLoadedSince(uint64_t mark);
    int FillFromDib(const void* dib, HTEXTURE tex, bool discard, const void* alpha_dib);
    bool IsPixelOpaque(HTEXTURE tex, int x, int y, bool bounds_only = false);
    bool IsPixelOpaqueInRect(HTEXTURE tex, int x, int y, bool bounds_only, const TextureRect* rect);
    bool PixelsOverlap(HTEXTURE a, int ax, int ay, HTEXTURE b, int bx, int by, bool rects_only = false);
    int Update(HTEXTURE src, HTEXTURE dst);
    bool UploadFrame(int width, int height, const void* pixels, HTEXTURE tex, HTEXTURE alpha_tex);

    // A render target's texture: a record without a name whose pixels live on the GPU only.
    HTEXTURE NewTargetTexture(int width, int height);

    // The pass counter of the frame loop that draws are stamped with.
    void SetPass(uint32_t pass) { pass_ = pass; }
    uint32_t Pass() const { return pass_; }
    // A draw is about to use the texture: realise it and stamp it with the pass counter.
    void Touch(HTEXTURE tex);
    // Releases the pixels of lazy textures unused for more than 180 passes (kept: name, mask).
    void Age(uint32_t pass);

    // GPU textures whose records let go of them; the drawing thread destroys them.
    std::vector<uint32_t> TakeGpuReleases();
    // Forgets every GPU copy (device reset or shutdown): their ids go to the release queue.
    void DropGpuCopies();
    // Deletes every record (GfxDone).
    void Clear();

    bool Contains(HTEXTURE tex) const;
    size_t Count() const;
    std::recursive_mutex& Mutex() { return mutex_; }

private:
    HTEXTURE NewRecord(int width, int height, const char* name, uint32_t flags);
    HTEXTURE FindByName(const char* name);
    HTEXTURE LoadByName(const char* name);
    bool CreateNow(TextureRecord* rec);
    void BuildMask(TextureRecord* rec);
    void ReleasePixels(TextureRecord* rec);
    void Adopt(TextureRecord* rec, DecodedImage& img);

    GfxHost& host_;
    mutable std::recursive_mutex mutex_;
    std::list<std::unique_ptr<TextureRecord>> records_;  // creation order
    std::unordered_set<const TextureRecord*> live_;        // the same records, for Contains at each draw
    std::map<HTEXTURE, std::vector<uint8_t>> lockCopies_;  // decoded copies of locked DXT textures
    std::vector<uint32_t> gpuReleases_;
    std::set<std::string> failedNames_;  // names whose load failure was reported
    uint64_t nextSerial_ = 1;
    uint32_t pass_ = 0;
};
