#include "minigames/set_d/GoTrueParamsMini.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Motion.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"

void SplitToFloats(const std::string& text, const std::string& delimiters, std::vector<float>& out) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t cut = std::min(text.find_first_of(delimiters, start), text.size());
        if (cut > start) out.push_back(static_cast<float>(std::atof(text.substr(start, cut - start).c_str())));
        start = cut + 1;
    }
}

namespace {

constexpr float kGoTrueTwoPi = 2.0f * CGoTrueParamsMini::kPi;

// The distance of two angles (radians) wrapped into [0, 2 pi), across 2 pi.
float GoTrueAngleDistance(float a, float b) {
    const float d = std::fabs(NormalizeAngle2Pi(a) - NormalizeAngle2Pi(b));
    return std::min(d, kGoTrueTwoPi - d);
}

}  // namespace

void CGoTrueParamsMini::Clear() {
    pieces.clear();
    level = 0;
    buttons.clear();
    levels.clear();
}

void CGoTrueParamsMini::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    slider = nullptr;
    Clear();
    addParams = TParam{};
    const std::vector<TParam> groups = behavior.params;
    for (const TParam& group : groups) {
        if (group.name == "AddParams" && addParams.name.empty()) addParams = group;
        if (group.name == "Level") levels.push_back(group);
        if (group.name != "Button") continue;
        CWorldObject* button = group.value.empty() ? nullptr : FindObjectByName(group.value);
        if (!button) continue;
        button->SetState(1, false);
        buttons[button] = group;
    }
    SetupLevel(level);
}

void CGoTrueParamsMini::SetupLevel(long index) {
    if (index >= static_cast<long>(levels.size())) {
        Clear();
        phase = kFinished;
        MoveFinalObjectOnce();
        finishedFlag = true;
        return;
    }
    for (const auto& [button, group] : buttons) {
        if (index < 0 || static_cast<size_t>(index) >= group.points.size()) continue;
        const engVector at = group.points[static_cast<size_t>(index)];
        button->SetPosition(CoordinateOf(at.x), CoordinateOf(at.y));
        button->SetState(1, false);
    }
    for (size_t i = 0; i < levels.size(); ++i)
        if (CWorldObject* indicator = levels[i].value.empty() ? nullptr : FindObject(levels[i].value))
            indicator->SetState(static_cast<long>(i) < index ? 2 : 1, false);
    const TParam& current = levels[static_cast<size_t>(index)];
    const size_t count = current.actions.size();
    // Lists of different lengths keep the pieces of the level before.
    if (current.actions2.size() != count || current.actions3.size() != count || current.points.size() != count) return;
    pieces.clear();
    for (size_t i = 0; i < count; ++i) {
        CWorldObject* object = FindObject(current.actions[i]);
        if (!object) continue;
        auto piece = std::make_unique<Piece>();
        piece->object = object;
        piece->truePlace = {CoordinateOf(current.vec_val1.x), CoordinateOf(current.vec_val1.y)};
        piece->placeTolerance = current.vec_val2.x;
        piece->angleTolerance = current.vec_val2.y;
        std::vector<float> factors;
        SplitToFloats(current.actions3[i], "x", factors);
        if (factors.size() >= 3) {
            piece->kx = CoordinateOf(factors[0]);
            piece->ky = CoordinateOf(factors[1]);
            piece->kr = CoordinateOf(factors[2]);
        }
        object->SetState(1, false);
        object->SetPosition(CoordinateOf(current.points[i].x), CoordinateOf(current.points[i].y));
        object->SetRotation(NumberOf(current.actions2[i]) * kPi / 180.0f);
        pieces.push_back(std::move(piece));
    }
}

bool CGoTrueParamsMini::LevelDone() const {
    for (const auto& piece : pieces) {
        const engVector at = *piece->object->GetPosition();
        if (!((at - piece->truePlace).Length() <= piece->placeTolerance)) return false;
        if (!(GoTrueAngleDistance(piece->object->GetRotation(), 0.0f) <= piece->angleTolerance * kPi / 180.0f)) return false;
    }
    return true;
}

bool CGoTrueParamsMini::DragSlider(float dy) {
    auto found = slider ? buttons.find(slider) : buttons.end();
    if (found == buttons.end()) {
        phase = kWaiting;
        return false;
    }
    const TParam& group = found->second;
    const engVector at = *slider->GetPosition();
    const float upper = group.vec_val1.y, lower = group.vec_val2.y;
    if (at.y + dy >= lower) dy = lower - at.y;
    else if (at.y + dy <= upper) dy = upper - at.y;
    slider->SetPosition(at.x, at.y + dy);
    const float travel = lower - upper;
    for (const auto& piece : pieces) {
        CWorldObject* object = piece->object;
        if (group.value2 == "rotate") {
            // Equal limits leave no travel to divide: no turn.
            if (travel == 0.0f) continue;
            float angle = object->GetRotation() + dy / (travel / 100.0f) * kPi / 100.0f * piece->kr;
            WrapAngle(angle);
            object->SetRotation(angle);
        } else {
            const engVector p = *object->GetPosition();
            object->SetPosition(p.x + group.vec_val3.x * piece->kx * dy, p.y + group.vec_val3.y * piece->ky * dy);
        }
    }
    return LevelDone();
}

void CGoTrueParamsMini::SkipToEnd() {
    const int glideMs = static_cast<int>(CoordinateOf(addParams.vec_val1.x));
    const int turnMs = static_cast<int>(CoordinateOf(addParams.vec_val1.y));
    for (const auto& piece : pieces) {
        CWorldObject* object = piece->object;
        const engVector at = *object->GetPosition();
        *object->GetBasePosition() = piece->truePlace;
        StartMoveTween(object, at.x - piece->truePlace.x, at.y - piece->truePlace.y, glideMs, 1, false, 0, kSkipEasing);
        StartRotationTween(object, 0.0f, turnMs, 1, false, 0, kSkipEasing);
    }
    if (!pieces.empty()) phase = kSkipping;
}

void CGoTrueParamsMini::StepSkip() {
    for (const auto& piece : pieces)
        if (piece->object->GetCurrentTween()) return;
    ++level;
    SetupLevel(level);
    SkipToEnd();
}

void CGoTrueParamsMini::UpdateGame(float) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kWaiting:
            if (!pointer.pressed || !pointer.under || !buttons.count(pointer.under)) break;
            slider = pointer.under;
            lastPointer = pointer.at;
            phase = kDragging;
            break;
        case kDragging:
            if (!pointer.held) {
                phase = kWaiting;
            } else if (DragSlider(pointer.at.y - lastPointer.y)) {
                ++level;
                slider = nullptr;
                phase = kWaiting;
                SetupLevel(level);
            }
            lastPointer = pointer.at;
            break;
        case kSkipping: StepSkip(); break;
        default: break;
    }
}

bool CGoTrueParamsMini::Skip() {
    InitGame();
    SkipToEnd();
    return false;
}

