// The display node: position, size, pivot, rotation, scale and alpha in its parent's space, a
// child list sorted by ascending z, tweens, listeners and declared actions. Everything visible
// derives from it.
#pragma once
#include <cstdint>
#include <string>

#include "core/Action.h"
#include "engine/util/engVector.h"
#include "core/IntrusiveList.h"
#include "core/Matrix2x3.h"
#include "core/RenderContext.h"
#include "core/Tween.h"

struct IntRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // hit tests read right as width, bottom as height
};

class BaseObject : public TweenerObject, public intrusive_list_item<intrusive_ptr<BaseObject>>, public CActionHolder {
public:
    enum Flags : uint16_t {
        FlagAbsolutePivot = 0x0001,
        FlagVisible = 0x0002,
        FlagPivotInMatrix = 0x0008,
        FlagLocalDirty = 0x0010,
        FlagClip = 0x0080,
        FlagTranslationOnly = 0x0100,
    };

    BaseObject();
    ~BaseObject() override;

    // Property accessors (tweens drive these).
    const engVector* GetPosition() override { return &position; }
    void SetPosition(float x, float y) override;
    void SetPositionV(const engVector& v) override { SetPosition(v.x, v.y); }
    float GetX() override { return position.x; }
    float GetY() override { return position.y; }
    void SetX(float x) override;
    void SetY(float y) override;
    float GetWidth() override { return size.x; }
    float GetHeight() override { return size.y; }
    void SetWidth(float w) override;
    void SetHeight(float h) override;
    engVector GetSize() override { return size; }
    void SetSize(float w, float h) override;
    void SetSizeV(const engVector& v) override { SetSize(v.x, v.y); }
    float GetRotation() override { return rotation; }
    void SetRotation(float angle) override;
    const engVector* GetScale() override { return &scale; }
    void SetScale(float sx, float sy) override;
    void SetScaleV(const engVector& v) override { SetScale(v.x, v.y); }
    float GetScaleX() override { return scale.x; }
    void SetScaleX(float sx) override;
    float GetScaleY() override { return scale.y; }
    void SetScaleY(float sy) override;
    uint8_t GetAlpha() override { return alpha; }
    void SetAlpha(uint8_t a) override { alpha = a; }

    virtual bool ContainsPoint(const engVector& p);
    virtual bool ContainsX(const engVector& p);
    virtual bool ContainsY(const engVector& p);
    virtual void ReleaseResources() {}
    virtual void RenderWithMaterial(const CRenderContext* parent);
    virtual void Render() {}
    virtual void SetAppearanceAlpha(uint8_t a) { SetAlpha(a); }
    virtual void SetAppearanceScaleX(float sx) { SetScaleX(sx); }
    virtual void SetAppearanceScaleY(float sy) { SetScaleY(sy); }
    virtual void SetUniformScale(float s) { SetScale(s, s); }
    virtual void SetAppearanceScale(const engVector& v) { SetScaleV(v); }
    virtual void Update(float dt);
    virtual bool SwapPlacement(BaseObject* other);
    virtual void DrawSelf(const CRenderContext* ctx) {}
    virtual void OnLocalMatrixUpdated() {}
    virtual void RenderAsChild(const CRenderContext* parent) { BaseObject::RenderWithMaterial(parent); }
    // The frame a material draws for this node; animation objects answer it.
    virtual Sprite* GetCurrentFrameSprite() { return nullptr; }

    void SetPivot(float x, float y);
    void SetPivotAbsolute(const engVector& v) { SetPivot(v.x, v.y); }
    void SetStartPosition(const engVector& v) { startPosition = v; }
    void SetRotationWrapped(float angle);
    engVector GetCenter() const;
    void ApplyPivot(float out[4], const float rect[4], const engVector& sz) const;
    void UpdateLocalMatrix();
    // The inverse of the world matrix; a singular world matrix gives the identity.
    const Matrix2x3& GetInverseWorldMatrix() {
        inverseWorldMatrix = worldMatrix.Inverse();
        return inverseWorldMatrix;
    }
    // A point of the screen in the node's space (the inverse is kept in inverseWorldMatrix).
    engVector ScreenToLocal(const engVector& p) { return GetInverseWorldMatrix().TransformPoint(p); }
    engVector GetWorldPosition();
    void RefreshWorldTransform();
    static ClipRect GetTransformedBounds(BaseObject* node, const Matrix2x3& m);
    bool PrepareRender(CRenderContext* out, const CRenderContext* parent);
    bool RenderSelf(CRenderContext* out, const CRenderContext* parent);

    intrusive_ptr<BaseObject> GetFirstChild() const { return children.head; }
    intrusive_ptr<BaseObject> GetNextSibling() const { return next; }
    void AddChild(BaseObject* child);
    void AddChildRef(const intrusive_ptr<BaseObject>& child) { AddChild(child.get()); }
    void AttachTo(BaseObject* newParent) { if (newParent) newParent->AddChild(this); }
    void AttachToRef(const intrusive_ptr<BaseObject>& newParent) { AttachTo(newParent.get()); }
    void SetZOrder(int16_t z);
    int16_t GetZOrder() const { return zOrder; }
    void RemoveChild(BaseObject* child);
    BaseObject* RemoveFromParent();
    void RemoveAllChildren();
    // The child as a counted pointer when it is one of the direct children, else null.
    intrusive_ptr<BaseObject> GetChildRef(BaseObject* child) const;
    intrusive_ptr<BaseObject> FindChild(const std::string& childName) const;
    BaseObject* PickAt(const engVector& p);
    BaseObject* GetParent() const { return parent; }

    bool IsVisible() const { return flags & FlagVisible; }
    void SetVisible(bool v) { flags = v ? (flags | FlagVisible) : (flags & ~FlagVisible); }
    bool HasFlag(uint16_t f) const { return (flags & f) != 0; }
    void SetFlag(uint16_t f, bool on) { flags = on ? (flags | f) : (flags & ~f); }

    engVector size;
    engVector position;
    float rotation = 0;  // radians, clockwise on screen
    engVector scale{1, 1};
    IntRect bounds;
    IntRect layoutBounds;
    engVector startPosition;
    engVector lastDrawPosition;
    Matrix2x3 worldMatrix;
    Matrix2x3 inverseWorldMatrix;
    BaseObject* parent = nullptr;  // not counted
    int16_t zOrder = 0;
    // Beside the other fields every draw of the node reads.
    uint8_t alpha = 255;
    IMaterial* material = nullptr;  // not owned
    engVector pivot;  // fractions of size, or pixels with FlagAbsolutePivot
    bool flipX = false;
    bool flipY = false;
    intrusive_list<BaseObject> children;
    uint16_t flags = FlagVisible | FlagPivotInMatrix | FlagTranslationOnly;
    Matrix2x3 localMatrix;

private:
    void MarkDirty() { flags |= FlagLocalDirty; }
    void MarkTransformed() { flags = (flags | FlagLocalDirty) & ~FlagTranslationOnly; }
    void LinkSorted(const intrusive_ptr<BaseObject>& child);
};
