/*
 * Bends a textured picture by moving the nodes of a grid and drawing each cell between them as one
 * quad. SetTextureRect fixes the cell size and every node's texture coordinates, and puts the
 * nodes back at rest. The displacement calls then move positions alone, so the image stretches
 * with the grid. Positions are kept relative to the mesh's origin, and Render adds the screen
 * offset.
 */
#include "engine/gfx/DistortionMesh.h"

#include <algorithm>

#include "engine/system/Engine.h"

DistortionMesh::DistortionMesh(int c, int r) : engine_(CreateEngine(ENGINE_VERSION)) {
    // A negative count becomes 0, which gives an empty grid: Node then answers null and the loops
    // do nothing.
    cols = std::max(c, 0);
    rows = std::max(r, 0);
    nodes.assign(size_t(rows) * cols, Vertex{0, 0, 0.5f, 0xFFFFFFFF, 0, 0});
    quad.tex = nullptr;
    quad.blend = BLEND_ALPHABLEND | BLEND_ZWRITE;  // 6 when made
}

DistortionMesh::DistortionMesh(const DistortionMesh& other) : engine_(CreateEngine(ENGINE_VERSION)) {
    *this = other;
}

DistortionMesh& DistortionMesh::operator=(const DistortionMesh& other) {
    // engine_ is left out on purpose: each mesh releases the reference it got itself, so copying
    // the pointer would unbalance the releases.
    if (this == &other) return *this;
    nodes = other.nodes;
    rows = other.rows, cols = other.cols;
    cellWidth = other.cellWidth, cellHeight = other.cellHeight;
    texX = other.texX, texY = other.texY, width = other.width, height = other.height;
    quad = other.quad;
    return *this;
}

DistortionMesh::~DistortionMesh() {
    if (engine_) engine_->Release();
}

Vertex* DistortionMesh::Node(int col, int row) {
    if (col < 0 || row < 0 || col >= cols || row >= rows) return nullptr;
    // Nodes lie row by row. The pointer lasts only until an assignment replaces the node array.
    return &nodes[size_t(row) * cols + col];
}

const Vertex* DistortionMesh::Node(int col, int row) const {
    return const_cast<DistortionMesh*>(this)->Node(col, row);
}

void DistortionMesh::SetTextureRect(float x, float y, float w, float h) {
    texX = x, texY = y, width = w, height = h;
    // With no texture the rectangle's own size is the divisor, so the coordinates span 1.0 across
    // the grid.
    float tw = w, th = h;
    if (quad.tex && engine_) {
        tw = float(engine_->Texture_GetWidth(quad.tex));
        th = float(engine_->Texture_GetHeight(quad.tex));
    }
    // A grid of one column or row has no cell: its cell size stays 0 instead of dividing by zero.
    cellWidth = cols > 1 ? w / float(cols - 1) : 0;
    cellHeight = rows > 1 ? h / float(rows - 1) : 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            Vertex& v = nodes[size_t(i) * cols + j];
            // With 5 columns, w 128, x 64 and a texture 256 wide, cells are 32 wide and column 2
            // gets tx (64 + 64) / 256 = 0.5 and x 64.
            v.tx = (x + j * cellWidth) / tw;
            v.ty = (y + i * cellHeight) / th;
            v.x = j * cellWidth;
            v.y = i * cellHeight;
        }
}

// Undoes displacements but keeps the texture coordinates.
void DistortionMesh::Clear(uint32_t col, float z) {
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            Vertex& v = nodes[size_t(i) * cols + j];
            v.x = j * cellWidth;
            v.y = i * cellHeight;
            v.col = col;
            v.z = z;
        }
}

void DistortionMesh::Render(float x, float y) {
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j + 1 < cols; ++j) {
            const Vertex* corners[4] = {Node(j, i), Node(j + 1, i), Node(j + 1, i + 1), Node(j, i + 1)};
            for (int k = 0; k < 4; ++k) {
                // The offset goes onto a copy, so drawing never shifts the stored nodes.
                quad.v[k] = *corners[k];
                quad.v[k].x += x;
                quad.v[k].y += y;
            }
            if (engine_) engine_->Gfx_RenderQuad(&quad);
        }
}

void DistortionMesh::SetZ(int col, int row, float z) {
    if (Vertex* v = Node(col, row)) v->z = z;
}

void DistortionMesh::SetColor(int col, int row, uint32_t color) {
    if (Vertex* v = Node(col, row)) v->col = color;
}

float DistortionMesh::GetZ(int col, int row) const {
    const Vertex* v = Node(col, row);
    return v ? v->z : 0.0f;
}

uint32_t DistortionMesh::GetColor(int col, int row) const {
    const Vertex* v = Node(col, row);
    return v ? v->col : 0;
}

void DistortionMesh::SetDisplacement(int col, int row, float dx, float dy, int ref) {
    Vertex* v = Node(col, row);
    if (!v) return;
    switch (ref) {
    case DISP_NODE: dx += col * cellWidth, dy += row * cellHeight; break;
    // With 5 columns of 32 the centre is 64, so a dx of -10 stores 54.
    case DISP_CENTER: dx += (cols - 1) * cellWidth / 2, dy += (rows - 1) * cellHeight / 2; break;
    default: break;  // DISP_TOPLEFT and unknown references store the values as given
    }
    v->x = dx;
    v->y = dy;
}

void DistortionMesh::GetDisplacement(int col, int row, float* dx, float* dy, int ref) const {
    const Vertex* v = Node(col, row);
    if (!v) return;
    switch (ref) {
    case DISP_NODE: *dx = v->x - col * cellWidth, *dy = v->y - row * cellHeight; break;
    case DISP_TOPLEFT: *dx = v->x, *dy = v->y; break;
    case DISP_CENTER:
        *dx = v->x - (cols - 1) * cellWidth / 2;
        *dy = v->y - (rows - 1) * cellHeight / 2;
        break;
    // An unknown reference, like a node outside the grid, leaves the caller's values untouched.
    default: break;
    }
}
