/*
 * Moves the nodes of textured grids frame by frame and builds such grids from XML templates or
 * from plain arguments. Update advances the clock and hands over to one deformation program chosen
 * by type, which writes node displacements into the DistortionMesh; Render then passes that grid
 * to the material of the render context. Key frames have to be loaded after the grid exists,
 * because a frame is laid out by the grid's columns and rows. The template list sits in one shared
 * manager and is read before meshes are created from it by index.
 */
#include "engine/media/Mesh.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "core/Motion.h"
#include "core/RenderContext.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/media/Bezier.h"
#include "engine/system/Engine.h"

namespace {

constexpr const char* kTemplateFile = "data/scripts/system/Tamer.xml";

// Holds an engine reference for the length of the call. The bytes are copied into out before
// Resource_Free, and after Release the pointer is merely compared with null. When loading fails,
// out keeps its former content.
bool LoadThroughEngine(const std::string& path, std::string& out) {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    if (!engine) return false;
    uint32_t size = 0;
    void* data = engine->Resource_Load(path.c_str(), &size);
    if (data) {
        out.assign(static_cast<const char*>(data), size);
        engine->Resource_Free(data);
    }
    engine->Release();
    return data != nullptr;
}

// Text without a number reads as 0 and trailing text is ignored, so "12abc" gives 12. Infinity and
// NaN also become 0, which keeps them out of node positions and speeds.
float ParseFloat(const char* text) {
    char* end = nullptr;
    float v = std::strtof(text, &end);
    return std::isfinite(v) ? v : 0.0f;
}

// A vector written by the binding: attributes "x" and "y", or child elements of those names.
engVector ReadVector(const pugi::xml_node& node) {
    engVector v;
    v.x = node.attribute("x") ? ParseFloat(node.attribute("x").value()) : ParseFloat(node.child("x").text().as_string());
    v.y = node.attribute("y") ? ParseFloat(node.attribute("y").value()) : ParseFloat(node.child("y").text().as_string());
    return v;
}

// Text of nothing but blanks gives an empty string; this test must come before the substr, which
// would otherwise start at npos.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// "12.5x-3" -> (12.5, -3); a piece without "x" reads its first number as x.
engVector ParsePair(const std::string& piece) {
    engVector v;
    // Without an "x" find returns npos, and substr(0, npos) then takes the whole piece as the
    // first number while v.y keeps its initial value.
    size_t x = piece.find('x');
    v.x = ParseFloat(piece.substr(0, x).c_str());
    if (x != std::string::npos) v.y = ParseFloat(piece.substr(x + 1).c_str());
    return v;
}

int GridSize(float v) {
    // The negated test also catches NaN, for which v >= 0 is false. 12.9 becomes 12, 256 is
    // accepted and 256.5 gives 0, and Update does nothing for a grid with a zero side.
    if (!(v >= 0) || v > 256) return 0;  // the grid is allocated from this: no negative or absurd sizes
    return static_cast<int>(v);
}

}  // namespace

// ---- CMeshImpl ----

CMeshImpl::CMeshImpl(int cols, int rows) : mesh(std::make_unique<DistortionMesh>(cols, rows)) {}

// Defined here because the header merely forward-declares DistortionMesh, and unique_ptr needs the
// complete type to delete it.
CMeshImpl::~CMeshImpl() = default;

// Touches the grid alone: vector, speed, both clocks and the key frames stay, so the texture can
// be changed in the middle of an animation.
void CMeshImpl::SetTexture(HTEXTURE tex, float width, float height) {
    if (!mesh) return;
    mesh->SetTexture(tex);
    mesh->SetTextureRect(0, 0, width, height);
    mesh->SetBlendMode(7);
    mesh->Clear(0xFF000000, 0.5f);
}

// The time clock runs on even without a usable grid. The size test protects the programs, which
// divide by the column count or loop over the cells. Wave, swirl and rows follow time, key frames
// follow their own animClock, and the bend follows no clock but the present shape of its curve.
void CMeshImpl::Update(float dt) {
    time += dt;
    if (!mesh || mesh->cols < 1 || mesh->rows < 1) return;
    switch (type) {
        case 2: UpdateSwirl(time); break;
        case 3: UpdateRows(time); break;
        case 4: UpdateKeyFrames(dt); break;
        case 5: UpdateBend(); break;
        default: UpdateWave(time); break;
    }
}

void CMeshImpl::UpdateWave(float t) {
    for (int r = 0; r < mesh->rows; ++r)
        for (int c = 0; c < mesh->cols; ++c) {
            // The integer division gives neighbouring columns one phase: columns 0 and 1 use 0,
            // columns 2 and 3 use 1. The row is not part of the formula, so a whole column moves
            // together.
            const float p = static_cast<float>(c / 2);
            mesh->SetDisplacement(c, r, vector.x * std::cos(speed.x * t + p), vector.y * std::cos(speed.y * t + p),
                                  DISP_NODE);
        }
}

void CMeshImpl::UpdateSwirl(float t) {
    const float C = static_cast<float>(mesh->cols), R = static_cast<float>(mesh->rows);
    for (int r = 0; r < mesh->rows; ++r)
        for (int c = 0; c < mesh->cols; ++c) {
            const float dc = c - C / 2, dr = r - R / 2;
            // The turning angle grows with the distance from the middle of the grid and swings to
            // and fro with cos(2t). In an 8 x 8 grid at t = 0, column 0 of row 4 is 4 cells away,
            // so k is 0.4 and a speed.x of 1 turns it by 0.4 radians.
            const float k = std::cos(2 * t) * std::sqrt(dc * dc + dr * dr) * 0.1f;
            const float ax = k * speed.x, ay = k * speed.y;
            // The rotation is taken about the point (256, 256) of the mesh. The later division by
            // 256 makes vector a scale: 256 keeps the size, 128 halves it.
            const float X = c * mesh->cellWidth - 256, Y = r * mesh->cellHeight - 256;
            mesh->SetDisplacement(c, r, vector.x / 256 * (X * std::cos(ax) + Y * std::sin(ax)),
                                  vector.y / 256 * (Y * std::cos(ay) - X * std::sin(ay)), DISP_CENTER);
        }
}

void CMeshImpl::UpdateRows(float t) {
    for (int r = 0; r < mesh->rows; ++r)
        for (int c = 0; c < mesh->cols; ++c) {
            // An integer quotient: in row 5, column 0 gets 5, column 1 gets 2 and column 5 gets 0.
            // Nodes whose column is at least their row do not move.
            const float f = static_cast<float>(r / (c + 1));
            mesh->SetDisplacement(c, r, f * vector.x * std::cos(speed.x * t), f * vector.y * std::cos(speed.y * t),
                                  DISP_NODE);
        }
}

void CMeshImpl::UpdateKeyFrames(float dt) {
    auto step = keyFrames.lower_bound(animClock);  // first step not before the clock
    if (animClock > lifetime) {
        if (!loop) return;
        animClock = 0;
    }
    if (step == keyFrames.end()) {
        if (loop) animClock = lifetime;
        animClock += dt;
        return;
    }
    const float moveSpeed = (speed.x + speed.y) / 2 * dt;
    bool allReached = true;
    for (int r = 0; r < mesh->rows; ++r)
        for (int c = 0; c < mesh->cols; ++c) {
            const Node node{c, r};
            // The first visit creates the node's entry with the initial engVector, which is where
            // its movement starts. Later frames continue from the position reached, also when the
            // target step changes.
            engVector& pos = current[node];
            auto target = step->second.find(node);
            const engVector goal = target == step->second.end() ? engVector{} : target->second;
            if (MoveTowards(pos, goal, moveSpeed, &dt)) allReached = false;
            mesh->SetDisplacement(c, r, pos.x, pos.y, DISP_TOPLEFT);
        }
    // Once no node moves any more, the clock jumps to the time of this step, and the added dt
    // carries it past, so the next search finds the following step. With steps at 0.5 and 2, nodes
    // that reach the second one at 0.9 need not wait until 2.
    if (allReached) animClock = step->first;
    animClock += dt;
}

void CMeshImpl::UpdateBend() {
    // The curve is borrowed, so it has to outlive its use here. Without a curve or without points
    // the grid keeps its last displacements.
    if (!bend || bend->points.empty()) return;
    const int C = mesh->cols, R = mesh->rows;
    // Spreads the columns over the whole curve: 5 columns sample it at 0, 0.25, 0.5, 0.75 and 1. A
    // single column divides by 1 instead of 0.
    const float last = static_cast<float>(C > 1 ? C - 1 : 1);
    engVector previous;
    for (int c = 0; c < C; ++c) {
        const engVector p = bend->Evaluate(c / last);
        // Column 0 looks ahead to 1 / C so that its normal faces the same side as the others'
        // (taken backwards, the first column would fold over to the other side of the curve).
        const engVector dir = c == 0 ? bend->Evaluate(1.0f / C) - p : p - previous;
        previous = p;
        const float len = dir.Length();
        // The normal is the direction turned by a quarter: (1, 0) becomes (0, -1). Where two
        // samples coincide there is no direction, and the zero normal puts the whole column on the
        // curve point instead of dividing by 0.
        const engVector n = len > 0 ? engVector{dir.y / len, -dir.x / len} : engVector{};
        for (int r = 0; r < R; ++r) {
            // Row R / 2 lies on the curve and the others are set off along the normal. With 5 rows
            // of cell height 10 the offsets are 20, 10, 0, -10 and -20.
            const float o = static_cast<float>(R / 2 - r) * mesh->cellHeight;
            mesh->SetDisplacement(c, r, p.x + o * n.x, p.y + o * n.y, DISP_TOPLEFT);
        }
    }
}

void CMeshImpl::Render(const CRenderContext* ctx, const float* offsets, float ox, float oy, float px, float py) {
    if (!mesh || !ctx || !ctx->material) return;
    ctx->material->DrawMesh(mesh.get(), ctx, offsets, ox, oy, px, py);
}

// Draws the grid directly, without a render context or its material.
void CMeshImpl::RenderAt(float x, float y) {
    if (mesh) mesh->Render(x, y);
}

void CMeshImpl::LoadAnimation(const std::string& path) {
    if (path.empty()) return;
    std::string text;
    // A file that cannot be loaded leaves the mesh and its type as they were.
    if (!LoadThroughEngine(path, text)) return;
    LoadAnimationText(text);
}

bool CMeshImpl::LoadAnimationText(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node root = doc.child("Animation");
    if (!root) return false;
    // A missing "Loop" or "LifeTime" keeps the value the mesh already has.
    if (pugi::xml_node n = root.child("Loop")) loop = std::atoi(n.text().as_string()) != 0;
    if (pugi::xml_node n = root.child("LifeTime")) lifetime = ParseFloat(n.text().as_string());
    const int C = mesh ? mesh->cols : 0, R = mesh ? mesh->rows : 0;
    for (pugi::xml_node step = root.child("Step"); step; step = step.next_sibling("Step")) {
        pugi::xml_node timeNode = step.child("Time"), mapNode = step.child("Map");
        if (!timeNode || !mapNode) continue;
        std::vector<engVector> list;
        std::stringstream ss(mapNode.text().as_string());
        std::string piece;
        while (std::getline(ss, piece, '|')) list.push_back(ParsePair(Trim(piece)));
        std::map<Node, engVector> frame;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                // Pieces are in row order: with 3 columns, column 2 of row 1 is piece 5. Surplus
                // pieces are ignored and missing ones become the initial engVector, so a frame
                // holds an entry for each node of the grid.
                const size_t i = static_cast<size_t>(r) * C + c;
                frame[{c, r}] = i < list.size() ? list[i] : engVector{};
            }
        // The map orders the steps by time, whatever their order in the document. A step with a
        // time already present replaces the earlier one, also one from a previous load.
        keyFrames[ParseFloat(timeNode.text().as_string())] = std::move(frame);
    }
    type = 4;
    return true;
}

// ---- CMeshImplMan ----

void CMeshImplMan::Load() {
    std::string text;
    std::ifstream file(kTemplateFile, std::ios::binary);
    if (file) {
        std::stringstream ss;
        ss << file.rdbuf();
        text = ss.str();
    } else if (!LoadThroughEngine(kTemplateFile, text)) {
        return;
    }
    LoadText(text);
}

bool CMeshImplMan::LoadText(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node list = doc.first_child();
    while (list && list.type() != pugi::node_element) list = list.next_sibling();
    if (!list) return true;
    // The templates are numbered by the order of these elements and are added behind those already
    // held, so a second load does not replace the first. A missing child reads as an empty node in
    // pugixml and gives zeros or empty text.
    for (pugi::xml_node state = list.child("state"); state; state = state.next_sibling("state")) {
        TMeshImpl t;
        t.base = ReadVector(state.child("base"));
        t.speed = ReadVector(state.child("speed"));
        t.vector = ReadVector(state.child("vector"));
        t.anim = state.child("anim").text().as_string();
        t.type = state.child("type").text().as_int(0);
        templates.push_back(t);
    }
    return true;
}

CMeshImpl* CMeshImplMan::CreateMesh(int index, float speedX, float speedY, float vecX, float vecY, float cols,
                                    float rows) const {
    if (index >= 0 && index < static_cast<int>(templates.size())) {
        const TMeshImpl& t = templates[index];
        auto* m = new CMeshImpl(GridSize(t.base.x), GridSize(t.base.y));
        m->speed = t.speed;
        m->vector = t.vector;
        m->type = t.type;
        // Comes last because a successful load replaces the template's type with 4 and needs the
        // finished grid to lay out its frames. After a failed load the template's own type stays
        // in force.
        if (!t.anim.empty()) m->LoadAnimation(t.anim);
        return m;
    }
    auto* m = new CMeshImpl(GridSize(cols), GridSize(rows));
    m->speed = {speedX, speedY};
    m->vector = {vecX, vecY};
    m->type = -1;
    return m;
}

CMeshImplMan& GetMeshImplMan() {
    static CMeshImplMan manager;
    return manager;
}
