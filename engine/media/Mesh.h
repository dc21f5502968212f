// Sprite meshes: a distortion grid over a texture whose nodes one of five deformation programs
// moves every frame (two waves, a swirl, key-framed node positions from an animation file, a bend
// along a Bezier curve), and the mesh templates of "data/scripts/system/Tamer.xml".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/system/EngineTypes.h"
#include "engine/util/engVector.h"

class CBezier;
class DistortionMesh;
struct CRenderContext;

// One mesh template.
struct TMeshImpl {
    engVector base;    // columns x rows (truncated)
    engVector speed;   // radians per second
    engVector vector;  // amplitudes
    std::string anim;  // key-frame animation file, empty for none
    int type = 0;      // deformation program 1..5, others act as 1
};

class CMeshImpl {
public:
    using Node = std::pair<int, int>;  // (column, row)

    CMeshImpl(int cols, int rows);
    virtual ~CMeshImpl();
    CMeshImpl(const CMeshImpl&) = delete;
    CMeshImpl& operator=(const CMeshImpl&) = delete;

    void SetTexture(HTEXTURE tex, float width, float height);
    void Update(float dt);
    void Render(const CRenderContext* ctx, const float* offsets, float ox, float oy, float px, float py);
    void RenderAt(float x, float y);
    // Reads a key-frame animation file through the engine's loader; the type becomes 4.
    void LoadAnimation(const std::string& path);
    // The same from a document in memory; false (and nothing changed) without "Animation".
    bool LoadAnimationText(std::string_view xml);

    std::unique_ptr<DistortionMesh> mesh;
    engVector vector;
    engVector speed;
    float time = 0;
    int type = 1;
    std::map<float, std::map<Node, engVector>> keyFrames;
    std::map<Node, engVector> current;
    float animClock = 0;
    float lifetime = 999999.0f;
    uint8_t loop = 0;
    const CBezier* bend = nullptr;  // not owned

private:
    void UpdateWave(float t);
    void UpdateSwirl(float t);
    void UpdateRows(float t);
    void UpdateKeyFrames(float dt);
    void UpdateBend();
};

class CMeshImplMan {
public:
    virtual ~CMeshImplMan() = default;
    // Reads "data/scripts/system/Tamer.xml" (from disk, else through the engine's loader).
    void Load();
    // The template list from a document in memory; false when it does not parse.
    bool LoadText(std::string_view xml);
    // A new mesh owned by the caller: from template `index` when it is valid, else a grid of
    // cols x rows with the given speed and vector and type -1 (which acts as 1).
    CMeshImpl* CreateMesh(int index, float speedX, float speedY, float vecX, float vecY, float cols, float rows) const;

    std::vector<TMeshImpl> templates;
};

CMeshImplMan& GetMeshImplMan();
