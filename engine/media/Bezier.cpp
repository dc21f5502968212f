/*
 * Stores Bezier control points and lets a developer edit them with the keyboard. Each Update
 * refreshes the shared cursor first, then handles picking, the test motion and the edit toggle,
 * and last hands the keys to the selected curve's Edit. A curve reaches the cursor, font and input
 * through its owner, so one made without an owner can hold and evaluate points but is neither
 * edited nor drawn.
 */
#include "engine/media/Bezier.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>

#include "core/BaseObject.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "engine/media/EngineGuiInput.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"

namespace {

// Doubles as the starting "best" distance, so a point 9999 or more away is never picked, and as
// the coordinate pair that AddPoint replaces with the cursor.
constexpr float kNoDistance = 9999.0f;

// The cast to 32 bits wraps after about 49.7 days of clock time; Update only feeds the value to a
// sine.
uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

// ---- CBezier ----

float CBezier::NearestPointDistance() {
    if (points.empty() || !owner_) return kNoDistance;
    float best = kNoDistance;
    for (size_t i = 0; i < points.size(); ++i) {
        // The strict comparison keeps the first of several equally near points.
        const float d = (points[i] - owner_->cursor).Length();
        if (d < best) {
            best = d;
            selectedPoint = static_cast<int>(i);
        }
    }
    return best;
}

engVector CBezier::Evaluate(float t) const { return EvaluateBezier(points, &t); }

void CBezier::AddPoint(engVector p) {
    // Both coordinates must match; without an owner the pair is stored as an ordinary point.
    if (p.x == kNoDistance && p.y == kNoDistance && owner_) p = owner_->cursor;
    points.push_back(p);
    selectedPoint = static_cast<int>(points.size()) - 1;
}

void CBezier::DeleteSelectedPoint() {
    if (selectedPoint < 0 || selectedPoint >= static_cast<int>(points.size())) return;
    points.erase(points.begin() + selectedPoint);
    points.shrink_to_fit();
    // The selection steps back: deleting point 2 of 0..3 selects point 1. Deleting point 0 keeps
    // index 0, now the former second point.
    if (selectedPoint > 0) --selectedPoint;
}

void CBezier::Edit(uint8_t& continuous) {
    if (!selected || !visible || points.empty() || !owner_) return;
    PolledInput& in = owner_->Input();
    // Steps per key: 1 plain, 3 with Shift, 15 with Alt, 45 with both.
    float step = in.KeyState(vk::Shift) ? 3.0f : 1.0f;
    if (in.KeyState(vk::Alt)) step *= 15.0f;
    // The flag is the manager's continuousKeys, passed by reference, so the toggle holds for
    // whichever curve is selected next.
    if (in.KeyUp(vk::Numpad8)) continuous = !continuous;

    auto pressed = [&](int key) { return continuous ? in.KeyState(key) : in.KeyUp(key); };
    engVector& p = points[selectedPoint];
    if (pressed(vk::Up)) p.y -= step;
    if (pressed(vk::Down)) p.y += step;
    if (pressed(vk::Left)) p.x -= step;
    if (pressed(vk::Right)) p.x += step;
    // Runs after the arrow keys, so the cursor position wins over their steps.
    if (in.KeyState(vk::Numpad3)) p = owner_->cursor;

    // Deleting or adding can move the vector's storage, so the reference p must not be used from
    // here on.
    if (in.KeyUp(vk::Numpad0)) DeleteSelectedPoint();
    if (in.KeyUp(vk::Numpad5)) AddPoint({kNoDistance, kNoDistance});
    if (in.KeyUp(vk::Numpad4) && selectedPoint > 0) --selectedPoint;
    if (in.KeyUp(vk::Numpad6) && selectedPoint + 1 < static_cast<int>(points.size())) ++selectedPoint;
}

void CBezier::DrawPointLabels() {
    if (!owner_ || !owner_->font) return;
    for (const engVector& p : points) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%3.0f, %3.0f", p.x, p.y);
        owner_->font->Render(p.x, p.y, 2, text);
    }
}

void CBezier::Draw() {
    if (!visible || points.empty() || !owner_) return;
    if (owner_->font) DrawPointLabels();
    const bool isSelected = owner_->selectedCurve == this;
    // SetPoints and direct changes to points leave selectedPoint as it was, so it can lie past the
    // end here.
    if (selectedPoint < 0 || selectedPoint >= static_cast<int>(points.size())) selectedPoint = 0;
    const engVector& sel = points[selectedPoint];
    if (owner_->Input().KeyState(vk::B))
        RenderThickLine(sel.x, sel.y, owner_->cursor.x, owner_->cursor.y, isSelected ? 0xFF00FF00 : 0xFFFF0000, 0, 0);
    if (isSelected) {
        RenderBezierCurve(points, 0xFF00FF00, 0xFFFF0000, false, 0xFF0000FF);
        RenderFilledCircle(sel.x, sel.y, 5, 0xFF00FF00, 10);
    } else {
        RenderBezierCurve(points, 0xFF000000, 0xFF000000, false, 0xFF000000);
    }
}

// ---- CBezierManager ----

CBezierManager::CBezierManager() = default;

CBezierManager::~CBezierManager() {
    for (CBezier* c : curves) delete c;
    delete ownInput_;
}

// A set input takes precedence even after the own one exists; only the own one is deleted by the
// destructor.
PolledInput& CBezierManager::Input() {
    if (input) return *input;
    if (!ownInput_) ownInput_ = new EngineInput();
    return *ownInput_;
}

// The returned curve stays owned by the manager and dies with Reset. It starts visible only in
// edit mode and is not selected.
CBezier* CBezierManager::AddBezier(const std::vector<engVector>& pts) {
    if (resources) font = resources->GetFont("fnt_system");
    auto* curve = new CBezier(this);
    curve->points = pts;
    curve->visible = editFlag;
    curves.push_back(curve);
    return curve;
}

void CBezierManager::Reset() {
    selectedCurve = nullptr;
    // The curves are deleted rather than dropped: nothing else owns them.
    for (CBezier* c : curves) delete c;
    curves.clear();
}

// A single curve is taken whatever its distance. With several, measuring also moves each curve's
// own selectedPoint to its point nearest the cursor.
void CBezierManager::SelectNearestCurve() {
    if (curves.empty()) return;
    if (curves.size() == 1) {
        selectedCurve = curves.front();
        selectedCurve->selected = 1;
        selectedCurve->NearestPointDistance();
        return;
    }
    float best = kNoDistance;
    CBezier* nearest = nullptr;
    for (CBezier* c : curves) {
        c->selected = 0;
        const float d = c->NearestPointDistance();
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    if (!nearest) return;
    selectedCurve = nearest;
    nearest->selected = 1;
}

void CBezierManager::Update() {
    PolledInput& in = Input();
    if (gameMousePos)
        gameMousePos(&cursor.x, &cursor.y);
    else
        in.GetMousePos(&cursor.x, &cursor.y);

    if (in.KeyUp(vk::Numpad9)) AddBezier({{640, 480}});
    if (in.KeyState(vk::B)) SelectNearestCurve();
    const bool kHeld = in.KeyState(vk::K);
    if (kHeld && in.KeyUp(vk::T)) testMode = !testMode;
    if (kHeld && in.KeyUp(vk::L)) Export();

    if (testMode) {
        const uint32_t ms = milliseconds ? milliseconds() : SteadyMilliseconds();
        // The absolute sine keeps t within 0..1: it runs from 0 to 1 in about 15.7 seconds and
        // back in as many.
        const float t = std::fabs(std::sin(static_cast<float>(ms) / 10000.0f));
        BaseObject* control = debugControl ? debugControl() : nullptr;
        if (control && selectedCurve) {
            const engVector p = selectedCurve->Evaluate(t);
            control->SetPosition(p.x, p.y);
        }
    } else if (editFlag && dropDebugControl) {
        dropDebugControl();
    }

    // Hiding the curves also stops their editing, since Edit ignores an invisible curve.
    if (kHeld && in.KeyUp(vk::RButton)) {
        editFlag = !editFlag;
        for (CBezier* c : curves) c->visible = editFlag;
    }
    // Comes last so that a curve picked in this same call already receives the keys.
    if (selectedCurve) selectedCurve->Edit(continuousKeys);
}

void CBezierManager::Draw() {
    for (CBezier* c : curves) c->Draw();
}

bool CBezierManager::Export(const std::string& path) const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Beziers");
    for (size_t i = 0; i < curves.size(); ++i) {
        // Names follow the list position: Bezier_0, Bezier_1 and so on. A curve without points
        // still gets an empty element.
        pugi::xml_node curve = root.append_child(("Bezier_" + std::to_string(i)).c_str());
        for (const engVector& p : curves[i]->points) {
            pugi::xml_node v = curve.append_child("eng_vector");
            v.append_attribute("x") = p.x;
            v.append_attribute("y") = p.y;
        }
    }
    return doc.save_file(path.c_str(), "\t");
}

CBezierManager& GetBezierManager() {
    static CBezierManager manager;
    return manager;
}
