// The labyrinth chase's navigation data: named points, target records, declared and full paths,
// and the lookups of the way between two points.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/PlaneGeometry.h"
#include "minigames/set_d/LabirintAndCops2.h"
#include "minigames/shared/MiniGameLists.h"
#include "world/WorldObject.h"

namespace {
engVector CopsDataPoint(const engVector& p) {
    return {SetMiniGame::CoordinateOf(p.x), SetMiniGame::CoordinateOf(p.y)};
}
}  // namespace

// The points must be read before the paths, since AddNaviPath looks up its end points here. Of two
// points with one name the later counts.
void CLabirintAndCops_2::ReadNaviPoints() {
    TParam group;
    if (!FindParamGroup(behavior.params, "navi_points", group)) return;
    for (const TParam& point : group.params) naviPoints[point.value] = CopsDataPoint(point.vec_val1);
}

void CLabirintAndCops_2::ReadTargets() {
    targets.clear();
    // currentTarget points at a record inside the map just emptied, so it must not outlive the
    // clearing.
    currentTarget = nullptr;
    TParam group;
    if (!FindParamGroup(behavior.params, "target_points_info", group)) return;
    for (const TParam& entry : group.params) {
        TTargetInfo& record = targets[entry.value];
        record.point = entry.value2;
        record.action = entry.value3;
        record.argument = entry.value4;
        record.secondArgument = entry.value5;
        TParam onLose;
        if (!FindParamGroup(entry.params, "on_lose_iteration_list", onLose)) continue;
        for (const std::string& action : onLose.actions) {
            // A text such as "door:2" becomes the pair door and 2. A text with fewer than two
            // pieces is dropped, and a state that is no number reads as 0.
            const std::vector<std::string> pieces = CutDroppingEmpty(action, ':');
            if (pieces.size() >= 2) record.onLose.emplace_back(pieces[0], std::atoi(pieces[1].c_str()));
        }
    }
}

void CLabirintAndCops_2::AddNaviPath(const TParam& group) {
    TNaviPath path;
    path.from = group.value;
    path.to = group.value2;
    for (const engVector& p : group.points) path.forward.push_back(CopsDataPoint(p));
    // With both ends known, a path from A to B through p is stored as A, A, p, B, B, and its
    // backward list as B, B, p, A, A. An end whose name is not among the points is left out.
    if (auto from = naviPoints.find(path.from); from != naviPoints.end())
        path.forward.insert(path.forward.begin(), 2, from->second);
    if (auto to = naviPoints.find(path.to); to != naviPoints.end()) path.forward.insert(path.forward.end(), 2, to->second);
    path.backward.assign(path.forward.rbegin(), path.forward.rend());
    naviPaths.push_back(std::move(path));
}

void CLabirintAndCops_2::AddFullNaviPath(const TParam& group) {
    TFullNaviPath path;
    path.from = group.value;
    path.to = group.value2;
    // The two ends frame the names between them, so the list holds at least two names and
    // JoinFullNaviPaths has at least one hop to look up.
    path.names.push_back(path.from);
    path.names.insert(path.names.end(), group.actions.begin(), group.actions.end());
    path.names.push_back(path.to);
    fullPaths.push_back(std::move(path));
}

// Runs once all declared paths are in, as each hop is looked up among them. The points are
// appended, so a second run would double them, and a hop without a declared path adds nothing.
void CLabirintAndCops_2::JoinFullNaviPaths() {
    for (TFullNaviPath& path : fullPaths)
        for (size_t i = 0; i + 1 < path.names.size(); ++i)
            if (const std::vector<engVector>* points = GetNaviPathPoints(path.names[i], path.names[i + 1]))
                path.points.insert(path.points.end(), points->begin(), points->end());
}

// The result points into naviPaths and holds only until that list changes. The first matching
// declaration wins.
const std::vector<engVector>* CLabirintAndCops_2::GetNaviPathPoints(const std::string& a, const std::string& b) const {
    for (const TNaviPath& path : naviPaths) {
        if (path.from == a && path.to == b) return &path.forward;
        if (path.from == b && path.to == a) return &path.backward;
    }
    return nullptr;
}

std::vector<engVector> CLabirintAndCops_2::GetPathBetween(const std::string& from, const std::string& to) const {
    // A click on a target at the hero's own point still needs a walk, so that there is an arrival:
    // the way goes one unit off and back. This applies only if some target uses the point.
    if (from == to) {
        for (const auto& [name, record] : targets) {
            if (record.point != to) continue;
            auto known = naviPoints.find(to);
            if (known == naviPoints.end()) continue;
            const engVector p = known->second;
            return {p, p, {p.x + 1.0f, p.y + 1.0f}, p, p};
        }
    }
    for (const TNaviPath& path : naviPaths) {
        if (path.from == from && path.to == to) return path.forward;
        if (path.from == to && path.to == from) return path.backward;
    }
    // Joined paths are tried only after the direct ones, first as declared and then reversed.
    for (const TFullNaviPath& path : fullPaths) {
        if (path.from != from || path.to != to) continue;
        std::vector<engVector> points = path.points;
        NormalizePathEnds(points);
        return points;
    }
    for (const TFullNaviPath& path : fullPaths) {
        if (path.from != to || path.to != from) continue;
        std::vector<engVector> points(path.points.rbegin(), path.points.rend());
        NormalizePathEnds(points);
        return points;
    }
    return {};
}

// Joining A to B and B to C gives A, A, p, B, B, B, B, q, C, C. Equal neighbours shrink to one,
// then the ends are doubled: A, A, p, B, q, C, C. A list of one point or none stays as it is.
void CLabirintAndCops_2::NormalizePathEnds(std::vector<engVector>& points) {
    if (points.size() <= 1) return;
    points.erase(std::unique(points.begin(), points.end(),
                             [](const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    const engVector first = points.front(), last = points.back();
    points.insert(points.begin(), first);
    points.push_back(last);
}

bool CLabirintAndCops_2::FindNearestNaviPoint(const engVector& at, std::string& name, engVector& point) const {
    if (naviPoints.empty()) return false;
    float best = std::numeric_limits<float>::max();
    for (const auto& [pointName, place] : naviPoints) {
        const float distance = PointDistance(at, place);
        // On equal distances the name that sorts first wins, because the map is walked in name
        // order and only a smaller distance replaces the best.
        if (distance < best) {
            best = distance;
            name = pointName;
            point = place;
        }
    }
    return true;
}

void CLabirintAndCops_2::PlaceHeroAtStart() {
    if (!hero || !hero->object) return;
    std::string name;
    engVector point;
    if (!FindNearestNaviPoint(hero->startPosition, name, point)) return;
    hero->object->SetPosition(point.x, point.y);
    // The name is kept along with the place, as paths are looked up by point name and not by
    // position.
    hero->currentPoint = name;
}
