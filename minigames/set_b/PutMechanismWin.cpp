// The win test of the assembly game: every group of "WinConditions" is evaluated on every call
// (coloured pieces change their states as they stand), and the machine is solved when all hold.
#include <cmath>
#include <cstdlib>
#include <map>

#include "data/WorldObjectRecords.h"
#include "minigames/set_b/PutMechanism.h"
#include "minigames/shared/MiniGameLists.h"
#include "world/WorldObject.h"

namespace {

constexpr double kWinPi = 3.1415927f;
constexpr double kWinTwoPi = 6.2831855f;

double WinRadians(float degrees) { return degrees * kWinPi / 180.0; }

// The angle brought into [0, 2 pi).
double WinWrap(double r) {
    if (!std::isfinite(r)) return 0.0;
    r = std::fmod(r, kWinTwoPi);
    if (r < 0) r += kWinTwoPi;
    return r;
}

// r strictly within the half width of the centre, the centre taken also one turn up and down.
bool WinNear(double r, double centre, double half) {
    for (double turn : {0.0, kWinTwoPi, -kWinTwoPi})
        if (centre - half + turn < r && r < centre + half + turn) return true;
    return false;
}

// The test of one object of a plain group (every kind but "ColorInPos").
bool WinObjectHolds(const TParam& group, CWorldObject& object, const engVector& point) {
    const std::string& kind = group.name;
    if (kind == "Positions") {
        const engVector at = *object.GetPosition();
        const double dx = at.x - point.x, dy = at.y - point.y;
        return !(SetMiniGame::NumberOf(group.value) < std::sqrt(dx * dx + dy * dy));
    }
    const double turn = object.GetRotation();
    if (kind == "Rotation") {
        const double a = WinRadians(point.x), b = WinRadians(point.y);
        return !(turn < std::min(a, b) || turn > std::max(a, b));
    }
    if (kind == "RotationDelta") {
        const double r = WinWrap(turn), delta = WinRadians(SetMiniGame::NumberOf(group.value));
        return WinNear(r, WinRadians(point.x), delta) || WinNear(r, WinRadians(point.y), delta);
    }
    if (kind == "RotationCrop") return WinNear(WinWrap(turn), WinRadians(point.x), WinRadians(point.y));
    // "Scale"
    const double mean = object.GetScaleX() * 0.5 + object.GetScaleY() * 0.5;
    return !(mean < point.x || mean > point.y);
}

// A state number of the data: the integer part, what is no number or beyond a million as -1.
int WinStateOf(float value) {
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6f) return -1;
    return static_cast<int>(value);
}

bool WinIsPlainKind(const std::string& name) {
    return name == "Positions" || name == "Rotation" || name == "RotationDelta" || name == "RotationCrop" ||
           name == "Scale";
}

}  // namespace

bool CPutMechanism::CheckWinConditions() {
    bool ok = true;
    size_t passed = 0;
    for (const TParam& group : winConditions.params) {
        if (WinIsPlainKind(group.name)) {
            if (group.points.empty() || group.actions.empty()) ok = false;
            for (size_t i = 0; i < group.actions.size() && i < group.points.size(); ++i) {
                CWorldObject* object = FindObject(group.actions[i]);
                if (!object) continue;
                const bool holds = WinObjectHolds(group, *object, group.points[i]);
                if (!holds) ok = false;
                SetWinDebugFlag(object->GetName(), holds);
            }
        } else if (group.name == "ColorInPos") {
            ok = CheckColoursInPlace(group);
        }
        if (ok) ++passed;
    }
    return ok && !winConditions.params.empty() && passed == winConditions.params.size();
}

bool CPutMechanism::CheckColoursInPlace(const TParam& group) {
    if (group.points.empty() || group.actions2.empty()) return false;
    struct Target {
        int colour;
        engVector at;
    };
    struct Piece {
        int colour;
        engVector at;
    };
    std::vector<Target> targets;
    for (size_t i = 0; i < group.points.size() && i < group.actions2.size(); ++i)
        targets.push_back({std::atoi(group.actions2[i].c_str()), group.points[i]});
    std::vector<Piece> pieces;
    std::map<int, std::pair<CWorldObject*, CWorldObject*>> byColour;  // colour: (companion, piece)
    for (size_t j = 0; j < group.actions.size(); ++j) {
        CWorldObject* object = FindByDescription(group.actions[j]);
        const TStateHidingObjDesc* state = object && object->GetDescription() ? object->GetCurrentState() : nullptr;
        // A piece is an object with parameters; one that names no colour is of colour 0.
        if (!state || (state->extra_values.elements.empty() && state->extra_values.attributes.empty())) continue;
        const std::optional<std::string> colour = GetCurrentUnregisteredStateParams(object, "mech_color");
        const int value = colour ? std::atoi(colour->c_str()) : 0;
        pieces.push_back({value, *object->GetPosition()});
        if (j < group.actions3.size() && !byColour.count(value))
            byColour[value] = {FindByDescription(group.actions3[j]), object};
    }
    const double tolerance = NumberOf(group.value);
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        bool placed = false;
        for (auto target = targets.begin(); target != targets.end(); ++target) {
            const double dx = piece.at.x - target->at.x, dy = piece.at.y - target->at.y;
            if (target->colour != piece.colour || !(std::sqrt(dx * dx + dy * dy) < tolerance)) continue;
            targets.erase(target);
            placed = true;
            break;
        }
        // A piece without its pair of states keeps the states it has.
        if (k >= group.points2.size()) continue;
        const auto entry = byColour.find(piece.colour);
        if (entry == byColour.end()) continue;
        const int state = WinStateOf(placed ? group.points2[k].y : group.points2[k].x);
        for (CWorldObject* object : {entry->second.first, entry->second.second})
            if (object) object->SetState(state, false);
    }
    return targets.empty();
}
