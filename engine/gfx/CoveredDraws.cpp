#include "engine/gfx/CoveredDraws.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx/BatchShape.h"

namespace {

int VerticesPerPrimitive(int prim) { return prim == PRIM_QUADS ? 4 : prim; }

bool Contains(const GfxRect& outer, const GfxRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The common part; w or h 0 when there is none.
GfxRect Intersect(const GfxRect& a, const GfxRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const GfxRect& r) { return (long long)r.w * r.h; }

// A draw whose pixels a later rectangle can take the place of: triangles or quads that write no
// depth (lines can reach half a pixel past their ends).
bool MayBeHidden(const DrawCall& call) {
    if (call.prim != PRIM_QUADS && call.prim != PRIM_TRIPLES) return false;
    return !(call.depthTest && (call.blend & BLEND_ZWRITE));
}

// A draw whose every fragment replaces the pixel under it: opaque, no depth test to turn one away.
bool Replaces(const DrawCall& call) { return call.opaque && call.prim == PRIM_QUADS && !call.depthTest; }

// A blended draw whose every vertex has alpha 0 changes no pixel and no depth.
bool Invisible(const DrawCall& call, const Vertex* vertices, size_t count) {
    return !call.opaque && VerticesTransparent(vertices, int(count));
}

}  // namespace

void CoveredDrawFilter::SetEnabled(bool on) {
    Drain();
    enabled_ = on;
}

void CoveredDrawFilter::Drain() {
    for (const HeldDraw& held : held_)
        if (held.call.count > 0) inner_->Draw(held.call, pool_.data() + held.first);
    held_.clear();
    pool_.clear();
    rects_.clear();
}

bool CoveredDrawFilter::Init(int width, int height) {
    Drain();
    return inner_->Init(width, height);
}

void CoveredDrawFilter::Shutdown() {
    Drain();
    inner_->Shutdown();
}

void CoveredDrawFilter::Resize(int width, int height) {
    Drain();
    inner_->Resize(width, height);
}

// A new texture is drawn by no held draw (an id is only used again after DestroyTexture, which
// sends them on), so the held draws stay.
uint32_t CoveredDrawFilter::CreateTexture(int width, int height) { return inner_->CreateTexture(width, height); }

// New pixels of a texture no held draw samples change nothing they draw.
void CoveredDrawFilter::UploadTexture(uint32_t id, int width, int height, const uint32_t* argb) {
    if (std::any_of(held_.begin(), held_.end(), [id](const HeldDraw& held) { return held.call.texture == id; }))
        Drain();
    inner_->UploadTexture(id, width, height, argb);
}

void CoveredDrawFilter::DestroyTexture(uint32_t id) {
    Drain();
    inner_->DestroyTexture(id);
}

bool CoveredDrawFilter::SetRenderTarget(uint32_t texture, int width, int height) {
    Drain();
    onScreen_ = texture == 0;
    return inner_->SetRenderTarget(texture, width, height);
}

void CoveredDrawFilter::Clear(uint32_t argb, bool depth) {
    Drain();
    inner_->Clear(argb, depth);
}

bool CoveredDrawFilter::ReadPixels(int x, int y, int width, int height, uint32_t* argb) {
    Drain();
    return inner_->ReadPixels(x, y, width, height, argb);
}

void CoveredDrawFilter::Present() {
    Drain();
    inner_->Present();
}

void CoveredDrawFilter::SetScreenRasterized(bool on) {
    Drain();
    screenRasterized_ = on;
    inner_->SetScreenRasterized(on);
}

void CoveredDrawFilter::Finish() {
    Drain();
    inner_->Finish();
}

uint32_t CoveredDrawFilter::TakeError() {
    Drain();
    return inner_->TakeError();
}

void CoveredDrawFilter::Draw(const DrawCall& call, const Vertex* vertices) {
    // The device drops what is drawn on a screen it does not rasterise: nothing to hold.
    if (!enabled_ || (onScreen_ && !screenRasterized_)) {
        inner_->Draw(call, vertices);
        return;
    }
    if (call.count <= 0) return;
    const size_t count = size_t(call.count) * size_t(VerticesPerPrimitive(call.prim));
    if (Invisible(call, vertices, count)) return;
    if (held_.size() >= kMaxHeld || pool_.size() + count > kMaxHeldVertices) Drain();
    if (count > kMaxHeldVertices) {
        inner_->Draw(call, vertices);
        return;
    }
    if (Replaces(call)) HideUnder(call, vertices);
    HeldDraw held;
    held.call = call;
    held.first = pool_.size();
    pool_.insert(pool_.end(), vertices, vertices + count);
    held.firstRect = rects_.size();
    held.known = MayBeHidden(call);
    const int per = VerticesPerPrimitive(call.prim);
    for (int i = 0; i < call.count && held.known; ++i) {
        GfxRect p;
        // A primitive of unknown extent may touch any pixel of the clip: its draw stays whole.
        held.known = PrimitiveOuterPixels(vertices + size_t(i) * per, per, call.view, &p);
        rects_.push_back(Intersect(p, call.clip));
    }
    held.bounds = BoundsOf(held);
    held_.push_back(held);
}

GfxRect CoveredDrawFilter::BoundsOf(const HeldDraw& held) const {
    const DrawCall& call = held.call;
    if (!held.known) return call.clip;
    GfxRect box;
    bool any = false;
    for (int i = 0; i < call.count; ++i) {
        const GfxRect& p = rects_[held.firstRect + size_t(i)];
        if (p.w == 0) continue;
        if (!any) {
            box = p, any = true;
            continue;
        }
        const int x1 = std::max(box.x + box.w, p.x + p.w), y1 = std::max(box.y + box.h, p.y + p.h);
        box.x = std::min(box.x, p.x), box.y = std::min(box.y, p.y);
        box.w = x1 - box.x, box.h = y1 - box.y;
    }
    return any ? Intersect(box, call.clip) : GfxRect{};
}

void CoveredDrawFilter::HideUnder(const DrawCall& cover, const Vertex* vertices) {
    for (int q = 0; q < cover.count; ++q) {
        GfxRect inner;
        if (!QuadInnerPixels(vertices + size_t(q) * 4, cover.view, &inner)) continue;
        inner = Intersect(inner, cover.clip);
        if (Area(inner) >= kMinCoverPixels) HideUnderRect(inner);
    }
}

void CoveredDrawFilter::HideUnderRect(const GfxRect& cover) {
    scratch_.clear();
    for (HeldDraw& held : held_) {
        if (!held.known || Area(Intersect(held.bounds, cover)) == 0) {
            scratch_.push_back(held);
            continue;
        }
        // Primitives whose every pixel is under the cover go; a piece of a cut draw shares its
        // vertices, so it goes only whole.
        if (Contains(cover, held.bounds)) continue;
        if (!held.shared && !DropHiddenPrimitives(held, cover)) continue;
        if (HiddenArea(held, cover) >= kMinCutPixels)
            CutAround(held, cover, &scratch_);
        else
            scratch_.push_back(held);
    }
    held_.swap(scratch_);
}

long long CoveredDrawFilter::HiddenArea(const HeldDraw& held, const GfxRect& cover) const {
    const DrawCall& call = held.call;
    const GfxRect hidden = Intersect(cover, call.clip);
    long long area = 0;
    for (int i = 0; i < call.count; ++i) area += Area(Intersect(rects_[held.firstRect + size_t(i)], hidden));
    return area;
}

bool CoveredDrawFilter::DropHiddenPrimitives(HeldDraw& held, const GfxRect& cover) {
    DrawCall& call = held.call;
    const int per = VerticesPerPrimitive(call.prim);
    Vertex* first = pool_.data() + held.first;
    GfxRect* rects = rects_.data() + held.firstRect;
    int kept = 0;
    for (int i = 0; i < call.count; ++i) {
        const GfxRect drawn = rects[i];
        if (drawn.w > 0 && Contains(cover, drawn)) continue;
        if (kept != i) {
            std::memmove(first + size_t(kept) * per, first + size_t(i) * per, sizeof(Vertex) * size_t(per));
            rects[kept] = drawn;
        }
        ++kept;
    }
    if (kept == call.count) return true;
    call.count = kept;
    held.bounds = BoundsOf(held);
    return kept > 0;
}

void CoveredDrawFilter::CutAround(const HeldDraw& held, const GfxRect& cover, std::vector<HeldDraw>* out) {
    const GfxRect& c = held.call.clip;
    const int cx1 = c.x + c.w, cy1 = c.y + c.h;
    const int top = std::clamp(cover.y, c.y, cy1), bottom = std::clamp(cover.y + cover.h, c.y, cy1);
    const GfxRect bands[4] = {
        {c.x, c.y, c.w, top - c.y},                                         // above
        {c.x, top, std::clamp(cover.x, c.x, cx1) - c.x, bottom - top},      // left
        {std::clamp(cover.x + cover.w, c.x, cx1), top, 0, bottom - top},    // right (width below)
        {c.x, bottom, c.w, cy1 - bottom},                                   // below
    };
    for (int i = 0; i < 4; ++i) {
        GfxRect band = bands[i];
        if (i == 2) band.w = cx1 - band.x;
        const GfxRect part = Intersect(band, held.bounds);
        if (part.w <= 0 || part.h <= 0) continue;
        HeldDraw piece = held;
        piece.call.clip = band;
        piece.bounds = part;
        piece.shared = true;
        out->push_back(piece);
    }
}
