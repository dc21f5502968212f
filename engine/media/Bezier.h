// Bezier curves that mini-games move objects along and sprite meshes bend along, and the
// keyboard-driven developer editor over them (cheat mode): pick, move, add and delete control
// points, add curves, run a test object along a curve, export all curves to "Bezier_exp.xml".
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class BaseObject;
class Font;
class PolledInput;
class ResourceManager;
class CBezierManager;

class CBezier {
public:
    explicit CBezier(CBezierManager* owner = nullptr) : owner_(owner) {}
    virtual ~CBezier() = default;

    // Distance from the manager's cursor to the nearest point, which becomes selected; 9999 without points.
    float NearestPointDistance();
    engVector Evaluate(float t) const;
    // (9999, 9999) stands for the cursor; the new last point is selected.
    void AddPoint(engVector p);
    // The control points replaced by the given ones.
    void SetPoints(const std::vector<engVector>& replacement) { points = replacement; }
    void DeleteSelectedPoint();
    void Edit(uint8_t& continuous);
    void Draw();
    void DrawPointLabels();

    std::vector<engVector> points;
    int selectedPoint = 0;
    uint8_t selected = 0;
    uint8_t visible = 1;

private:
    CBezierManager* owner_ = nullptr;
};

class CBezierManager {
public:
    CBezierManager();
    virtual ~CBezierManager();
    CBezierManager(const CBezierManager&) = delete;
    CBezierManager& operator=(const CBezierManager&) = delete;

    CBezier* AddBezier(const std::vector<engVector>& points);
    void Reset();
    void Update();
    void Draw();
    // Writes every curve to `path` (default "Bezier_exp.xml" in the working folder); false when it cannot be saved.
    bool Export(const std::string& path = "Bezier_exp.xml") const;
    void SelectNearestCurve();

    // What the editor asks of the program; the shell fills these.
    PolledInput* input = nullptr;                           // default: the engine's input
    std::function<void(float* x, float* y)> gameMousePos;   // default: the input's mouse position
    std::function<uint32_t()> milliseconds;                 // default: a steady clock
    // The developer tools' selected control (null when none), and the clearing of that selection.
    std::function<BaseObject*()> debugControl;
    std::function<void()> dropDebugControl;
    ResourceManager* resources = nullptr;                   // where "fnt_system" comes from

    PolledInput& Input();

    engVector cursor;
    Font* font = nullptr;
    std::vector<CBezier*> curves;  // owned
    CBezier* selectedCurve = nullptr;
    uint8_t testMode = 0;
    uint8_t editFlag = 0;
    uint8_t continuousKeys = 0;

private:
    PolledInput* ownInput_ = nullptr;
};

CBezierManager& GetBezierManager();
