/*
 * Keeps a list of animation states, each a row of sprites, and shows the frame picked by
 * stateIndex and frameIndex. Some methods that add a state also make it current and fit the
 * object's size to it. Update refreshes the current frame's texture rectangle; DrawSelf and Render
 * then draw through the mesh when there is one, else through the sprite. Sprites are held by plain
 * pointer and changed in place, so other holders of the same sprite see its new colour, scale or
 * rectangle.
 */
#include "core/AnimObject.h"

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"

// The state index is checked before it is used to reach the frames. True means the frame entry
// exists, not that its sprite is non-null.
bool CAnimObject::IndicesValid() const {
    if (stateIndex < 0 || frameIndex < 0 || stateIndex >= static_cast<int>(states.size())) return false;
    return frameIndex < static_cast<int>(states[stateIndex].frames.size());
}

Sprite* CAnimObject::GetCurrentFrameSprite() { return IndicesValid() ? states[stateIndex].frames[frameIndex] : nullptr; }

// The frame restarts at 0 because the new state may have fewer frames. Asking for the current
// state changes nothing, so its frame is kept.
void CAnimObject::SetState(int index) {
    if (index == stateIndex || index < 0 || index >= static_cast<int>(states.size())) return;
    stateIndex = index;
    frameIndex = 0;
}

AnimState* CAnimObject::GetCurrentAnimState() {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(states.size())) return nullptr;
    return &states[stateIndex];
}

// Needs at least one state, since back() on an empty list is undefined; callers push first. After
// adding a third state of four frames the indexes are 2 and 3.
void CAnimObject::MakeLastCurrent() {
    stateIndex = static_cast<int>(states.size()) - 1;
    frameIndex = static_cast<int>(states.back().frames.size()) - 1;
    FitSizeToFrame();
}

// Returns the new number of states, so the added state's index is the result minus 1; -1 means the
// sprite was not found.
int CAnimObject::AddStateByName(const std::string& spriteName) {
    Sprite* s = resources ? resources->GetSprite(spriteName) : nullptr;
    if (!s) return -1;
    states.push_back({{s}, 0.5f, nullptr});
    MakeLastCurrent();
    return static_cast<int>(states.size());
}

// Only the first frame is checked for null; later entries may be null, and the drawing code allows
// for that.
int CAnimObject::AddState(const std::vector<Sprite*>& frames, Sprite* data) {
    if (frames.empty() || !frames.front()) return -1;
    states.push_back({frames, 0.5f, data});
    MakeLastCurrent();
    return static_cast<int>(states.size());
}

// Names without a sprite are skipped, and the state is added even if none was found. A negative
// blend leaves each sprite's own mode. The current state does not change here.
int CAnimObject::AddStateFromSprites(const std::vector<std::string>& names, int blend, float z) {
    AnimState st;
    for (const std::string& n : names) {
        Sprite* s = resources ? resources->GetSprite(n) : nullptr;
        if (!s) continue;
        s->SetZ(z);
        if (blend >= 0) s->SetBlendMode(blend);
        s->SetTextureRect(0, 0, static_cast<float>(bounds.right), static_cast<float>(bounds.bottom), true);
        st.frames.push_back(s);
    }
    states.push_back(st);
    // The size follows the current state, not the one just added; an index out of range falls back
    // to state 0, which exists after the push.
    int idx = (stateIndex >= 0 && stateIndex < static_cast<int>(states.size())) ? stateIndex : 0;
    if (!states[idx].frames.empty()) SetSize(states[idx].frames[0]->width, states[idx].frames[0]->height);
    return static_cast<int>(states.size());
}

// Measures the state's first frame rather than the current one, so the size does not depend on
// frameIndex.
void CAnimObject::FitSizeToFrame() {
    if (states.empty()) return;
    int idx = (stateIndex >= 0 && stateIndex < static_cast<int>(states.size())) ? stateIndex : 0;
    if (states[idx].frames.empty() || !states[idx].frames[0]) return;
    SetSize(states[idx].frames[0]->width, states[idx].frames[0]->height);
}

void CAnimObject::SetFramesTextureRect(float x, float y, float w, float h) {
    if (AnimState* st = GetCurrentAnimState())
        for (Sprite* s : st->frames)
            if (s) s->SetTextureRect(x, y, w, h, true);
}

// An unknown name puts null in every state and in ownResource. States added later do not pick up
// this sprite.
void CAnimObject::BindResources(const std::string& n) {
    Sprite* s = resources ? resources->GetSprite(n) : nullptr;
    for (AnimState& st : states) st.data = s;
    ownResource = s;
}

void CAnimObject::ClearStates() {
    states.clear();
    stateIndex = 0;
    mesh.reset();
}

bool CAnimObject::SwapPlacementAndStates(CAnimObject* other) {
    if (!other) return false;
    SwapPlacement(other);
    std::swap(states, other->states);
    return true;
}

void CAnimObject::Update(float dt) {
    BaseObject::Update(dt);
    if (mesh) mesh->Update(dt);
    // Rewritten on every update, so a rectangle given to the current frame by SetFramesTextureRect
    // lasts only until the next one.
    if (Sprite* s = GetCurrentFrameSprite())
        s->SetTextureRect(0, 0, static_cast<float>(bounds.right), static_cast<float>(bounds.bottom), true);
}

void CAnimObject::DrawSelf(const CRenderContext* ctx) {
    // The mesh gets a new texture only when an index differs from the last mesh draw; the test
    // compares indexes, not sprite pointers.
    if (mesh && (stateIndex != drawnStateIndex || frameIndex != drawnFrameIndex) && IndicesValid())
        mesh->SetTexture(GetCurrentFrameSprite());
    if (!IndicesValid()) return;
    Sprite* frame = GetCurrentFrameSprite();
    if (mesh) {
        // mend: a frame entry without a sprite would be read through a null pointer: no offset.
        float w = frame ? frame->width : 0, h = frame ? frame->height : 0;
        // The pivot is a fraction of the frame: 0.5 on a 64-wide frame gives an offset of 32.
        mesh->Draw(ctx, pivot.x * w, pivot.y * h);
        drawnStateIndex = stateIndex;
        drawnFrameIndex = frameIndex;
        return;
    }
    // mend: as written the context's material draws the frame whether or not the context has one;
    // a context without a material would be drawn through a null pointer.
    if (frame && ctx->material) ctx->material->DrawObjectFrame(this, ctx);
}

void CAnimObject::Render() {
    // Recorded even when nothing is drawn below.
    lastDrawPosition = position;
    if (!IndicesValid()) return;
    if (mesh) {
        mesh->RenderAt(position);
        return;
    }
    Sprite* frame = GetCurrentFrameSprite();
    if (!frame) return;
    // The object's alpha replaces the top byte and corner 0 gives the RGB for the whole sprite:
    // alpha 0x80 over 0xFF112233 gives 0x80112233.
    uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | (frame->GetColor(0) & 0x00FFFFFFu);
    RenderSprite(frame, position.x, position.y, rotation, frameScaleX * scale.x, frameScaleY * scale.y, &colour);
}

namespace {
// Each corner keeps its own RGB under the context's alpha.
void SetSpriteAlphaFromContext(Sprite* sprite, const CRenderContext* ctx) {
    for (int corner = 0; corner < 4; ++corner)
        sprite->SetColor((static_cast<uint32_t>(ctx->alpha) << 24) | (sprite->GetColor(corner) & 0x00FFFFFFu), corner);
}
}  // namespace

// mend (both helpers): as written they colour and draw whatever they are given; a null sprite, a
// null context or a context without a material would be used through a null pointer.
void CAnimObject::DrawSpriteWithContext(const CRenderContext* ctx, Sprite* sprite) {
    if (!ctx || !sprite) return;
    SetSpriteAlphaFromContext(sprite, ctx);
    if (ctx->material) ctx->material->DrawSprite(sprite, ctx);
}

void CAnimObject::DrawSpriteFitted(const CRenderContext* ctx, Sprite* sprite) {
    if (!ctx || !sprite) return;
    SetSpriteAlphaFromContext(sprite, ctx);
    // The rectangle takes the object's size, not the sprite's, and stays on the sprite after the
    // draw.
    sprite->SetTextureRect(0, 0, GetWidth(), GetHeight(), true);
    if (ctx->material) ctx->material->DrawSpriteAt(sprite, ctx, nullptr, 0, 0);
}

int CAnimObject::AddSpriteState(Sprite* sprite) {
    const int count = AddState({sprite}, nullptr);
    // AddState refuses a null sprite, so past this line the sprite can be read; on failure bounds
    // keep their old values.
    if (count < 0) return count;
    bounds = {static_cast<int32_t>(sprite->texX), static_cast<int32_t>(sprite->texY), static_cast<int32_t>(sprite->width),
              static_cast<int32_t>(sprite->height)};
    return count;
}

// Null leaves the states as they were, whereas SetSpriteByName clears them when the name is not
// found.
void CAnimObject::SetSprite(Sprite* sprite) {
    if (!sprite) return;
    states.clear();
    states.push_back({{sprite}, 0.5f, nullptr});
    stateIndex = 0;
    frameIndex = 0;
    bounds = {static_cast<int32_t>(sprite->texX), static_cast<int32_t>(sprite->texY), static_cast<int32_t>(sprite->width),
              static_cast<int32_t>(sprite->height)};
}

void CAnimObject::SetSpriteByName(const std::string& spriteName, bool fit) {
    Sprite* sprite = resources ? resources->GetSprite(spriteName) : nullptr;
    if (!sprite) {
        states.clear();
        return;
    }
    if (fit) {
        const float w = static_cast<float>(layoutBounds.right - layoutBounds.left);
        const float h = static_cast<float>(layoutBounds.bottom - layoutBounds.top);
        // Guards the divisions. A layout 200 wide with a 50-wide sprite gives scaleX 4; the two
        // axes scale separately, so proportions may change.
        if (sprite->width > 0 && sprite->height > 0) {
            sprite->scaleX = w / sprite->width;
            sprite->scaleY = h / sprite->height;
        }
    }
    SetSprite(sprite);
    stateIndex = 0;
    frameIndex = 0;
}
