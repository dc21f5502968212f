/*
 * Turns sprites, node frames and distortion meshes into quads, moving the corners through the
 * context's matrix before they go to the engine. Each draw method first makes the context's
 * material current through Use, even if it then finds nothing to draw. The current material is a
 * single shared pointer, and a change ends the old material before the new one begins.
 */
#include "engine/media/Material.h"

#include <utility>

#include "core/BaseObject.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

namespace {

// Returned by reference so that Use and the destructor can assign it.
IMaterial*& CurrentMaterial() {
    static IMaterial* current = nullptr;
    return current;
}

// The alpha is replaced, not multiplied: 0x80FFFFFF with alpha 0x40 gives 0x40FFFFFF.
uint32_t WithAlpha(uint32_t colour, uint8_t alpha) { return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24); }

// The matrix with its translation moved by a local offset.
Matrix2x3 Moved(const Matrix2x3& m, float ox, float oy) {
    Matrix2x3 r = m;
    r.TranslateLocal({ox, oy});
    return r;
}

void Submit(Quad& q) {
    if (Engine* e = GetCoreEngine()) e->Gfx_RenderQuad(&q);
}

constexpr int kEndKey = 0x23;
constexpr uint32_t kMeshOutlineColour = 0xFF00FFFF;

bool MeshOutlinesShown() {
    Engine* e = GetCoreEngine();
    return STDMaterial::MeshOutlines() && e && e->Input_GetKeyState(kEndKey);
}

}  // namespace

Material::~Material() {
    // Without this the next Use would call End on a destroyed material. End is not called here.
    if (CurrentMaterial() == this) CurrentMaterial() = nullptr;
}

IMaterial* Material::Current() { return CurrentMaterial(); }

void Material::Use(IMaterial* m) {
    IMaterial* old = CurrentMaterial();
    // Consecutive draws with one material cause no End and Begin between them.
    if (m == old) return;
    if (old) old->End();
    if (m) m->Begin(old);
    // Assigned last, so Current still gives the old material while End and Begin run. A null m
    // leaves no material current.
    CurrentMaterial() = m;
}

void STDMaterial::DrawSprite(Sprite* sprite, const CRenderContext* ctx) {
    Use(ctx->material);
    if (!sprite || !sprite->GetTexture()) return;
    Engine* e = GetCoreEngine();
    if (!e) return;
    // Moves the sprite so that its hot spot lands on the matrix's origin.
    Matrix2x3 m = Moved(ctx->m, -sprite->hotX, -sprite->hotY);
    float x = sprite->texX, y = sprite->texY, w = sprite->width, h = sprite->height;
    // Texture coordinates are fractions of the whole padded surface, hence false. A sprite at texX
    // 32 and 64 wide on a 256 surface runs from 0.125 to 0.375.
    float TW = static_cast<float>(e->Texture_GetWidth(sprite->GetTexture(), false));
    float TH = static_cast<float>(e->Texture_GetHeight(sprite->GetTexture(), false));
    if (TW <= 0 || TH <= 0) return;
    float uL = x / TW, tT = y / TH, uR = (x + w) / TW, tB = (y + h) / TH;
    // Only the coordinates are swapped, so a flipped sprite covers the same place.
    if (sprite->flipX) std::swap(uL, uR);
    if (sprite->flipY) std::swap(tT, tB);
    const engVector corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float us[4] = {uL, uR, uR, uL}, vs[4] = {tT, tT, tB, tB};
    Quad q;
    uint32_t col = WithAlpha(sprite->GetColor(0), ctx->alpha);
    for (int i = 0; i < 4; ++i) {
        engVector p = m.TransformPoint(corners[i]);
        q.v[i] = {p.x, p.y, 1.0f, col, us[i], vs[i]};
    }
    q.tex = sprite->GetTexture();
    q.blend = sprite->GetBlendMode();
    Submit(q);
}

void STDMaterial::DrawSpriteAt(Sprite* sprite, const CRenderContext* ctx, const float* d, float ox, float oy) {
    Use(ctx->material);
    if (!sprite) return;
    static const float zero[8] = {};
    // d holds an x and y offset for each corner, clockwise from the top left; null means no
    // distortion.
    if (!d) d = zero;
    Matrix2x3 m = Moved(ctx->m, -sprite->hotX, -sprite->hotY);
    float x = sprite->texX, y = sprite->texY, w = sprite->width, h = sprite->height;
    const engVector corners[4] = {{x + d[0], y + d[1]}, {x + w + d[2], y + d[3]}, {x + w + d[4], y + h + d[5]},
                                  {x + d[6], y + h + d[7]}};
    // Unlike DrawSprite, this maps the whole texture onto the quad.
    float uL = 0, uR = 1, tT = 0, tB = 1;
    if (sprite->flipX) std::swap(uL, uR);
    if (sprite->flipY) std::swap(tT, tB);
    const float us[4] = {uL, uR, uR, uL}, vs[4] = {tT, tT, tB, tB};
    Quad q;
    uint32_t col = WithAlpha(sprite->GetColor(0), ctx->alpha);
    for (int i = 0; i < 4; ++i) {
        engVector p = m.TransformPoint(corners[i]);
        // ox and oy are added after the matrix, so they are not rotated or scaled.
        q.v[i] = {p.x + ox, p.y + oy, 1.0f, col, us[i], vs[i]};
    }
    q.tex = sprite->GetTexture();
    q.blend = sprite->GetBlendMode();
    Submit(q);
}

void STDMaterial::DrawObjectFrame(BaseObject* node, const CRenderContext* ctx) {
    Use(ctx->material);
    if (!node) return;
    Sprite* frame = node->GetCurrentFrameSprite();
    if (!frame) return;
    float w = node->size.x, h = node->size.y;
    // The pivot is a fraction of the node's size.
    engVector o{-node->pivot.x * w, -node->pivot.y * h};
    const Matrix2x3& m = ctx->m;
    // For a node 100 wide with pivot 0.5 and a matrix that only doubles, T.x is -100. Taking o
    // away again puts the edges at -50 and 150, so the node grows about its pivot at 50.
    engVector T{m.a * o.x + m.c * o.y + m.tx, m.b * o.x + m.d * o.y + m.ty};
    const engVector corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    Quad q;
    for (int i = 0; i < 4; ++i) {
        const engVector& p = corners[i];
        // The matrix applied to p + o, then o taken away again in screen units.
        q.v[i] = {m.a * p.x + m.c * p.y + T.x - o.x, m.b * p.x + m.d * p.y + T.y - o.y, 0.5f, 0xFFFFFFFFu, us[i], vs[i]};
    }
    q.tex = frame->GetTexture();
    q.blend = frame->GetBlendMode();
    Submit(q);
}

void STDMaterial::DrawMesh(DistortionMesh* mesh, const CRenderContext* ctx, const float* d, float ox, float oy, float px,
                           float py) {
    Use(ctx->material);
    if (!mesh) return;
    static const float zero[8] = {};
    if (!d) d = zero;
    // The pivot is taken off before the matrix and added back after it, so the mesh turns and
    // scales about (px, py).
    Matrix2x3 m = Moved(ctx->m, -px, -py);
    int rows = mesh->GetRows(), cols = mesh->GetCols();
    const bool outlined = MeshOutlinesShown();
    // Nodes are the corners of cells, so a grid with fewer than two rows or columns draws nothing.
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j + 1 < cols; ++j) {
            const Vertex* cell[4] = {&mesh->nodes[i * cols + j], &mesh->nodes[i * cols + j + 1],
                                     &mesh->nodes[(i + 1) * cols + j + 1], &mesh->nodes[(i + 1) * cols + j]};
            // The whole cell takes the colour of its top left node.
            uint32_t col = WithAlpha(cell[0]->col, ctx->alpha);
            Quad q;
            for (int k = 0; k < 4; ++k) {
                // The four corner offsets apply to each cell in turn, not to the outer corners of
                // the mesh.
                engVector p = m.TransformPoint({cell[k]->x + d[2 * k], cell[k]->y + d[2 * k + 1]});
                q.v[k] = {p.x + ox + px, p.y + oy + py, 1.0f, col, cell[k]->tx, cell[k]->ty};
            }
            q.tex = mesh->GetTexture();
            q.blend = mesh->quad.blend;
            Submit(q);
            if (outlined)
                for (int k = 0; k < 4; ++k) {
                    const Vertex& a = q.v[k];
                    // The remainder joins the last corner back to the first.
                    const Vertex& b = q.v[(k + 1) % 4];
                    RenderLine(a.x, a.y, b.x, b.y, kMeshOutlineColour);
                }
        }
}

bool& STDMaterial::MeshOutlines() {
    // This switch alone shows nothing: the key tested in MeshOutlinesShown must be held as well.
    static bool on = false;
    return on;
}
