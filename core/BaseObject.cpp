#include "core/BaseObject.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"

namespace {

// The walks over a child list ask for the next sibling's leading cache lines while the current
// child runs, so that a long list of large nodes does not wait on memory at every node. Prefetches
// never fault, so a node smaller than the span is fine.
constexpr int kPrefetchedLines = 9;

// Forced inline and unrolled: the compiler takes a function or loop that only prefetches for one
// without effect and drops it.
[[gnu::always_inline]] inline void PrefetchNode(const BaseObject* node) {
    if (!node) return;
    const char* bytes = reinterpret_cast<const char*>(node);
#pragma GCC unroll 16
    for (int i = 0; i < kPrefetchedLines; ++i) __builtin_prefetch(bytes + i * 64);
}

}  // namespace

BaseObject::BaseObject() : CActionHolder(0) {}

BaseObject::~BaseObject() {
    StopAllTweens(false);
    RemoveAllChildren();
    children.clear();
}

void BaseObject::SetPosition(float x, float y) {
    position = {x, y};
    MarkDirty();
}
void BaseObject::SetX(float x) { MarkDirty(); position.x = x; }
void BaseObject::SetY(float y) { MarkDirty(); position.y = y; }
void BaseObject::SetWidth(float w) { MarkDirty(); size.x = w; }
void BaseObject::SetHeight(float h) { MarkDirty(); size.y = h; }
void BaseObject::SetSize(float w, float h) { MarkDirty(); size = {w, h}; }
void BaseObject::SetRotation(float angle) { rotation = angle; MarkTransformed(); }
void BaseObject::SetScale(float sx, float sy) { scale = {sx, sy}; MarkTransformed(); }
void BaseObject::SetScaleX(float sx) { scale.x = sx; MarkTransformed(); }
void BaseObject::SetScaleY(float sy) { scale.y = sy; MarkTransformed(); }

void BaseObject::SetPivot(float x, float y) {
    pivot = {x, y};
    flags |= FlagAbsolutePivot | FlagLocalDirty;
}

void BaseObject::SetRotationWrapped(float angle) {
    float a = angle + 0.1f;
    WrapAngle(a);
    SetRotation(a - 0.1f);
}

bool BaseObject::ContainsX(const engVector& p) {
    return position.x <= p.x && p.x <= position.x + static_cast<float>(bounds.right);
}
bool BaseObject::ContainsY(const engVector& p) {
    return position.y <= p.y && p.y <= position.y + static_cast<float>(bounds.bottom);
}
bool BaseObject::ContainsPoint(const engVector& p) { return ContainsX(p) && ContainsY(p); }

bool BaseObject::SwapPlacement(BaseObject* other) {
    if (!other) return false;
    std::swap(position, other->position);
    std::swap(rotation, other->rotation);
    std::swap(scale, other->scale);
    std::swap(bounds, other->bounds);
    std::swap(layoutBounds, other->layoutBounds);
    std::swap(alpha, other->alpha);
    std::swap(lastDrawPosition, other->lastDrawPosition);
    return true;
}

engVector BaseObject::GetCenter() const {
    return {position.x + static_cast<float>(bounds.right / 2), position.y + static_cast<float>(bounds.bottom / 2)};
}

void BaseObject::ApplyPivot(float out[4], const float rect[4], const engVector& sz) const {
    std::copy(rect, rect + 4, out);
    if (flags & FlagPivotInMatrix) return;
    if (flags & FlagAbsolutePivot) {
        out[0] -= pivot.x;
        out[1] -= pivot.y;
    } else {
        out[0] -= pivot.x * sz.x;
        out[1] -= pivot.y * sz.y;
    }
}

void BaseObject::UpdateLocalMatrix() {
    if (!(flags & FlagLocalDirty)) return;
    Matrix2x3 m;
    if (!(flags & FlagTranslationOnly)) {
        float c = 1, s = 0;
        if (rotation != 0.0f) {
            c = std::cos(rotation);
            s = std::sin(rotation);
        }
        m.a = scale.x * c;
        m.b = scale.x * s;
        m.c = -scale.y * s;
        m.d = scale.y * c;
    }
    m.tx = position.x;
    m.ty = position.y;
    if (flags & FlagPivotInMatrix) {
        engVector p = (flags & FlagAbsolutePivot) ? engVector{-pivot.x, -pivot.y}
                                                   : engVector{-pivot.x * size.x, -pivot.y * size.y};
        m.TranslateLocal(p);
    }
    localMatrix = m;
    flags &= ~FlagLocalDirty;
    OnLocalMatrixUpdated();
}

engVector BaseObject::GetWorldPosition() {
    UpdateLocalMatrix();
    Matrix2x3 m = localMatrix;
    for (BaseObject* p = parent; p; p = p->parent) {
        p->UpdateLocalMatrix();
        m = Matrix2x3::Multiply(m, p->localMatrix);
    }
    return {m.tx, m.ty};
}

void BaseObject::RefreshWorldTransform() {
    uint8_t old = alpha;
    SetAppearanceAlpha(255);
    CRenderContext identity;
    CRenderContext out;
    PrepareRender(&out, &identity);
    SetAppearanceAlpha(old);
}

ClipRect BaseObject::GetTransformedBounds(BaseObject* node, const Matrix2x3& m) {
    float rect[4] = {0, 0, node->size.x, node->size.y};
    float r[4];
    node->ApplyPivot(r, rect, node->size);
    engVector tl = m.TransformPoint({r[0], r[1]});
    engVector br = m.TransformPoint({r[0] + r[2], r[1] + r[3]});
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}

bool BaseObject::PrepareRender(CRenderContext* out, const CRenderContext* parentCtx) {
    if (!(flags & FlagVisible)) return false;
    int a = static_cast<int>(alpha) * static_cast<int>(parentCtx->alpha) / 255;
    if (a == 0) return false;
    if (flags & FlagLocalDirty) UpdateLocalMatrix();
    const Matrix2x3& l = localMatrix;
    const Matrix2x3& p = parentCtx->m;
    // The matrix is built in a local and stored whole into the context and the node, so no store
    // of one part is read back as a wider load.
    Matrix2x3 m;
    if (flags & FlagTranslationOnly) {
        m = p;
        m.tx = p.a * l.tx + p.c * l.ty + p.tx;
        m.ty = p.b * l.tx + p.d * l.ty + p.ty;
    } else {
        m = Matrix2x3::Multiply(l, p);
    }
    *out = *parentCtx;
    out->alpha = static_cast<uint8_t>(a);
    out->m = m;
    worldMatrix = m;
    if (!(flags & FlagClip) || !out->clip) return true;  // no rectangle to test against: not culled
    ClipRect r = GetTransformedBounds(this, out->m);
    const ClipRect& c = *out->clip;
    float x = std::max(r.x, c.x), y = std::max(r.y, c.y);
    float w = std::min(r.x + r.w, c.x + c.w) - x;
    float h = std::min(r.y + r.h, c.y + c.h) - y;
    return w > 0 && h > 0;
}

bool BaseObject::RenderSelf(CRenderContext* out, const CRenderContext* parentCtx) {
    if (!PrepareRender(out, parentCtx)) return false;
    DrawSelf(out);
    return true;
}

void BaseObject::RenderWithMaterial(const CRenderContext* parentCtx) {
    // A node without a material of its own is drawn in the context it is given: its copy would be
    // the same context (the walk only reads it).
    if (!material && parentCtx->material) {
        parentCtx->material->RenderTree(this, parentCtx);
        return;
    }
    CRenderContext copy = *parentCtx;
    if (material) copy.material = material;
    if (copy.material) {
        copy.material->RenderTree(this, &copy);
        return;
    }
    static IMaterial plainWalk;  // no material: the walk still runs, nodes draw through DrawSelf
    plainWalk.RenderTree(this, &copy);
}

// The node's context is prepared once and serves the children below it, the node itself and the
// children above it. The context is prepared again for the node's own draw only when a child
// drawn below it changed the node's placement or alpha meanwhile.
void IMaterial::RenderTree(BaseObject* node, const CRenderContext* parentCtx) {
    if (!node) return;
    // The walk keeps no reference to the node or its children while it iterates.
    CRenderContext local;
    if (!node->PrepareRender(&local, parentCtx)) return;
    BaseObject* first = node->children.head.get();
    if (first && first->zOrder < node->zOrder) {
        for (BaseObject* c = first; c; c = c->next.get()) {
            PrefetchNode(c->next.get());
            if (c->zOrder < node->zOrder) c->RenderAsChild(&local);
        }
        if (!node->RenderSelf(&local, parentCtx)) return;
    } else {
        node->DrawSelf(&local);
    }
    for (BaseObject* c = node->children.head.get(); c; c = c->next.get()) {
        PrefetchNode(c->next.get());
        if (c->zOrder >= node->zOrder) c->RenderAsChild(&local);
    }
}

// ---- children ----

void BaseObject::LinkSorted(const intrusive_ptr<BaseObject>& child) {
    if (children.empty()) {
        children.push_front(child);
        return;
    }
    if (child->zOrder >= children.tail->zOrder) {
        children.insert_after(child, children.tail);
        return;
    }
    for (intrusive_ptr<BaseObject> n = children.tail->prev; n; n = n->prev)
        if (n->zOrder <= child->zOrder) {
            children.insert_after(child, n);
            return;
        }
    children.push_front(child);
}

void BaseObject::AddChild(BaseObject* child) {
    // mend: as written a node added to itself becomes its own child, and the update and the draw
    // walks would recurse into it without end: the node itself is refused.
    if (!child || child == this) return;
    intrusive_ptr<BaseObject> keep(child);
    if (child->parent) child->parent->RemoveChild(child);
    LinkSorted(keep);
    child->parent = this;
}

void BaseObject::SetZOrder(int16_t z) {
    if (z == zOrder) return;
    zOrder = z;
    // mend: as RemoveChild, a node not linked in its parent's list is not taken out of it.
    if (!parent || owner != &parent->children) return;
    intrusive_ptr<BaseObject> keep(this);
    parent->children.remove(keep);
    parent->LinkSorted(keep);
}

void BaseObject::RemoveChild(BaseObject* child) {
    if (!child || child->parent != this) return;
    intrusive_ptr<BaseObject> keep(child);
    child->parent = nullptr;
    // mend: as written the child is unlinked from this list whenever the list is not empty; a
    // child that names this node as its parent but is linked in another list would cut that list
    // apart: only a child of this very list leaves it.
    if (!children.empty() && child->owner == &children) children.remove(keep);
}

BaseObject* BaseObject::RemoveFromParent() {
    BaseObject* former = parent;
    if (former) former->RemoveChild(this);
    return former;
}

void BaseObject::RemoveAllChildren() {
    children.for_each_safe([&](const intrusive_ptr<BaseObject>& c) {
        if (c->parent != this) return;
        c->parent = nullptr;
        children.remove(c);
    });
}

intrusive_ptr<BaseObject> BaseObject::GetChildRef(BaseObject* child) const {
    for (intrusive_ptr<BaseObject> c = children.head; c; c = c->next)
        if (c.get() == child) return c;
    return nullptr;
}

intrusive_ptr<BaseObject> BaseObject::FindChild(const std::string& childName) const {
    for (intrusive_ptr<BaseObject> c = children.head; c; c = c->next)
        if (c->name == childName) return c;
    return nullptr;
}

BaseObject* BaseObject::PickAt(const engVector& p) {
    for (intrusive_ptr<BaseObject> c = children.tail; c; c = c->prev) {
        if (BaseObject* hit = c->PickAt(p)) return hit;
        if (c->ContainsPoint(p)) return c.get();
    }
    return ContainsPoint(p) ? this : nullptr;
}

void BaseObject::Update(float dt) {
    // Most nodes have neither tweens nor children: both walks are skipped without a call.
    if (!tweens.empty()) UpdateTweens(dt);
    if (children.empty()) return;
    children.for_each_safe([&](const intrusive_ptr<BaseObject>& c) {
        // Detached meanwhile. mend: as written only a null parent is passed over; a child moved to
        // another parent during the walk would be updated twice in the frame (its tweens run at
        // double speed), so a child that is no longer this node's is passed over too.
        if (c->parent != this) return;
        PrefetchNode(c->next.get());
        c->Update(dt);
    });
}
