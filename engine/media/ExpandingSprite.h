// A frame of any width and height drawn from one texture cut into nine pieces: the corners keep
// their size, the edges stretch along one axis and the centre along both, each stretched piece
// taken from a band two texels wide in the middle of the texture. Without a texture (or with an
// empty one) a fallback node is drawn instead. A centre whose texels are all clear (an open frame)
// is left out: blended, it would change nothing.
#pragma once
#include "core/AnimObject.h"
#include "core/RefCounter.h"
#include "engine/system/EngineTypes.h"

class ExpandingSprite : public CAnimObject {
public:
    explicit ExpandingSprite(BaseObject* fallback);
    explicit ExpandingSprite(HTEXTURE texture);

    // Drops the texture and the fallback node.
    void Clear();
    void SetUniformScale(float s) override;
    void DrawSelf(const CRenderContext* ctx) override;

    void SetPosition(float x, float y) override;
    // With keep minimum on, a size below the texture's is raised to it.
    void SetWidth(float w) override;
    void SetHeight(float h) override;
    // A size above the texture's less `step` first grows by `step`; then as SetWidth (SetHeight).
    void SetWidthStep(float w, float step);
    void SetHeightStep(float h, float step);
    // The pieces take the new alpha at the next draw.
    void SetAlpha(uint8_t a) override;
    using CAnimObject::Render;  // the node's own draw stays callable beside the one in a context
    void Render(const CRenderContext* ctx);

    int GetTag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    void SetKeepMinimum(bool keep) { keepMinimum_ = keep; }
    const Quad& Piece(int i) const { return quads_[i]; }

private:
    void BuildTextureCoordinates();
    void Rebuild();
    // Whether the texels the centre piece samples (its band and their neighbours) are all clear:
    // such a centre changes no pixel and is not drawn. Read once, at the first draw.
    bool CentreClear();

    HTEXTURE texture_ = nullptr;
    float textureWidth_ = 0, textureHeight_ = 0;  // texels, not the padded surface
    bool keepMinimum_ = false;
    intrusive_ptr<BaseObject> fallback_;
    float cornerWidth_ = 0, cornerHeight_ = 0;
    bool dirty_ = true;
    int tag_ = -1;
    int centreClear_ = -1;  // -1 not read yet, else 0 or 1
    Quad quads_[9];
};
