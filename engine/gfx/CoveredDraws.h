// A drawing device in front of another that holds draws back until anything else is asked of it,
// and leaves out what a later opaque rectangle paints over: a held primitive whose pixels all lie
// under the rectangle is dropped, and a held draw that it hides in large part is cut by scissor to
// the bands around it. A draw whose every vertex has alpha 0 is left out. Every pixel ends as the
// device behind would have drawn it alone.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/gfx/GfxDevice.h"

class CoveredDrawFilter final : public GfxDevice {
public:
    // Draws held at most, and vertices held at most; past either everything held is sent on.
    static constexpr size_t kMaxHeld = 64;
    static constexpr size_t kMaxHeldVertices = 32768;
    // An opaque rectangle hides held draws only when it surely covers this many pixels.
    static constexpr int kMinCoverPixels = 1024;
    // A held draw is cut around a rectangle only when that saves this many pixels.
    static constexpr int kMinCutPixels = 16384;

    explicit CoveredDrawFilter(GfxDevice& inner) : inner_(&inner) {}

    GfxDevice& Inner() { return *inner_; }
    // Off: every draw goes straight on.
    void SetEnabled(bool on);
    // Sends every held draw on, in order.
    void Drain();
    size_t Held() const { return held_.size(); }

    // Everything but Draw sends the held draws on first.
    bool Init(int width, int height) override;
    void Shutdown() override;
    void Resize(int width, int height) override;
    uint32_t CreateTexture(int width, int height) override;
    void UploadTexture(uint32_t id, int width, int height, const uint32_t* argb) override;
    void DestroyTexture(uint32_t id) override;
    bool SetRenderTarget(uint32_t texture, int width, int height) override;
    void Clear(uint32_t argb, bool depth) override;
    void Draw(const DrawCall& call, const Vertex* vertices) override;
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) override;
    void Present() override;
    void SetScreenRasterized(bool on) override;
    void Finish() override;
    void Submit() override { Drain(); }
    uint32_t TakeError() override;

private:
    struct HeldDraw {
        DrawCall call;
        size_t first = 0;     // its vertices in pool_
        size_t firstRect = 0; // its primitives' pixels in rects_ (when known)
        bool shared = false;  // a piece of a cut draw: its vertices are other pieces' too
        bool known = false;   // triangles or quads that write no depth, every one of known extent
        GfxRect bounds;       // every pixel it can touch (within its clip)
    };
    // Drops and cuts what the draw's opaque rectangles hide.
    void HideUnder(const DrawCall& cover, const Vertex* vertices);
    void HideUnderRect(const GfxRect& cover);
    // Drops the primitives of a held draw that lie under the rectangle; false once none is left.
    bool DropHiddenPrimitives(HeldDraw& held, const GfxRect& cover);
    // The pixels of the cover that the held draw's primitives' bounds take (counted per primitive).
    long long HiddenArea(const HeldDraw& held, const GfxRect& cover) const;
    // The held draw in the bands of its clip around the rectangle, appended to out.
    static void CutAround(const HeldDraw& held, const GfxRect& cover, std::vector<HeldDraw>* out);
    // The pixels a held draw can touch, from its primitives' and its clip.
    GfxRect BoundsOf(const HeldDraw& held) const;

    GfxDevice* inner_;
    bool enabled_ = true;
    bool onScreen_ = true;          // the last target set was the screen
    bool screenRasterized_ = true;  // as last set
    std::vector<HeldDraw> held_, scratch_;
    std::vector<Vertex> pool_;
    // Per held primitive, the pixels it can touch within its draw's original clip.
    std::vector<GfxRect> rects_;
};
