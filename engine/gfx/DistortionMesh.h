// A texture drawn through a grid of nodes whose positions, colours and depths move one by one
// (the level blur, sprite meshes, "Distortion" resources). Each cell is drawn as one quad.
#pragma once
#include <vector>

#include "engine/system/EngineTypes.h"

class Engine;

enum : int { DISP_NODE = 0, DISP_TOPLEFT = 1, DISP_CENTER = 2 };

class DistortionMesh {
public:
    // A grid needs two columns and two rows to have a cell.
    DistortionMesh(int cols, int rows);
    DistortionMesh(const DistortionMesh& other);
    DistortionMesh& operator=(const DistortionMesh& other);
    ~DistortionMesh();

    void Render(float x, float y);
    void Clear(uint32_t col = 0xFFFFFFFF, float z = 0.5f);
    void SetTexture(HTEXTURE tex) { quad.tex = tex; }
    void SetTextureRect(float x, float y, float w, float h);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetZ(int col, int row, float z);
    void SetColor(int col, int row, uint32_t color);
    void SetDisplacement(int col, int row, float dx, float dy, int ref);
    float GetZ(int col, int row) const;
    uint32_t GetColor(int col, int row) const;
    void GetDisplacement(int col, int row, float* dx, float* dy, int ref) const;
    HTEXTURE GetTexture() const { return quad.tex; }
    int GetRows() const { return rows; }
    int GetCols() const { return cols; }

    std::vector<Vertex> nodes;  // rows x cols, row-major; x, y relative to the mesh's top left
    int rows = 0, cols = 0;
    float cellWidth = 0, cellHeight = 0;
    float texX = 0, texY = 0, width = 0, height = 0;
    Quad quad;

private:
    Vertex* Node(int col, int row);
    const Vertex* Node(int col, int row) const;

    Engine* engine_ = nullptr;
};
