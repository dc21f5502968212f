/*
 * Runs a board on which pieces shift along paths of points. InitGame builds the points and paths
 * from the parameters and stands the pieces on points; UpdateGame then waits for clicks, moves
 * pieces or reports the win, according to the phase. A click goes to SelectAt, which lights the
 * reachable points, or to Shift, which empties a path into moveQueue. MoveStep drives that queue
 * and, once the pieces arrive, gives them back to points and tests for the win. NaviPoint::piece
 * is the record of who stands where, and it is empty for the pieces under way.
 */
#include "minigames/set_c/MoveInPath.h"

#include <algorithm>
#include <cmath>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "game/GameWorldQueries.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Compares pointers, not ids, and gives the first place found, or -1 when the point is not on the
// path. InitGame drops the repeated last point of a loop, so the first point of "1|2|3|1" has the
// single index 0.
long MoveInPathIndexOf(const CMoveInPath_9::NaviPath& path, const CMoveInPath_9::NaviPoint* point) {
    const auto at = std::find(path.points.begin(), path.points.end(), point);
    return at == path.points.end() ? -1 : static_cast<long>(at - path.points.begin());
}

// The place on the path of the first point with the point's id.
long MoveInPathIndexById(const CMoveInPath_9::NaviPath& path, const CMoveInPath_9::NaviPoint* point) {
    for (size_t i = 0; i < path.points.size(); ++i)
        if (path.points[i]->id == point->id) return static_cast<long>(i);
    // Shift has already found both points on the path by pointer before it asks for their ids, so
    // it does not meet this -1.
    return -1;
}

// Returns a reference, so the fallback has to be static to outlive the call. An object without a
// description gives the empty text, which is why callers first check that the piece type in the
// settings is not empty.
const std::string& MoveInPathTypeOf(CWorldObject* object) {
    static const std::string kNone;
    THidingObjectDesc* description = object ? object->GetDescription() : nullptr;
    return description ? description->type : kNone;
}

}  // namespace

// The groups are read in one pass, in file order: points use the settings read so far, and paths
// can name just the points already made.
void CMoveInPath_9::InitGame() {
    points.clear();
    paths.clear();
    selectedPiece = nullptr;
    m_SoundsParam = TParam{};
    FindParamGroup(behavior.params, "Sounds", m_SoundsParam);
    paramList = behavior.params;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    for (const TParam& group : paramList) {
        if (group.name == "settings") {
            settings = group;
            // An empty text leaves the present radius alone instead of turning it into 0.
            if (!group.value3.empty()) pickRadius = NumberOf(group.value3);
            if (!group.value4.empty()) moveStep = NumberOf(group.value4);
            // mend: a step of 0 or below would never bring the pieces home, and the game waits on
            // them: it reads as the default.
            if (!(moveStep > 0.0f)) moveStep = kDefaultMoveStep;
            finalName = group.value5;
        } else if (group.name == "navi_point") {
            // Each point gets its own allocation because paths, selectedPoint and moveQueue keep
            // raw pointers to it; growth of the vector moves the owners, not the points.
            auto point = std::make_unique<NaviPoint>();
            point->id = static_cast<int>(NumberOf(group.value));
            point->at = {CoordinateOf(group.vec_val1.x), CoordinateOf(group.vec_val1.y)};
            // Without a sprite the point can still be lit and clicked, but RenderInterface draws
            // nothing for it.
            point->sprite = resources && !settings.value2.empty() ? resources->GetSprite(settings.value2.c_str()) : nullptr;
            point->target = group.value2 == "1";
            point->indicator = group.value6.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(group.value6, this);
            points.push_back(std::move(point));
        } else if (group.name == "navi_path") {
            NaviPath path;
            std::vector<std::string> ids;
            SplitString(ids, group.value2, "|");
            // An id that matches no point is passed over and its neighbours become adjacent:
            // "1|2|99|3" without a point 99 gives the path 1, 2, 3. When two points share an id,
            // the first one made is taken.
            for (const std::string& text : ids) {
                if (text.empty()) continue;
                const int id = static_cast<int>(NumberOf(text));
                for (const auto& point : points)
                    if (point->id == id) {
                        path.points.push_back(point.get());
                        break;
                    }
            }
            // "1|2|3|1" arrives as four entries; the last is dropped and the flag set, so the step
            // after 3 leads to 1 and no point is visited twice in a shift. The size test also
            // keeps back() and front() off an empty path.
            if (path.points.size() >= 2 && path.points.back() == path.points.front()) {
                path.closed = true;
                path.points.pop_back();
            }
            paths.push_back(std::move(path));
        } else if (group.name == "sound") {
            m_srLoopSound = group.value;
        }
    }
    // A list of fewer than three entries is ignored as a whole, and the three states keep their
    // values.
    if (settings.actions.size() >= 3) {
        idleState = static_cast<int>(NumberOf(settings.actions[0]));
        selectedState = static_cast<int>(NumberOf(settings.actions[1]));
        targetState = static_cast<int>(NumberOf(settings.actions[2]));
    }
    std::vector<CWorldObject*> pieces;
    if (GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(this); entry && !settings.value.empty())
        entry->objects.for_each([&](const auto& object) {
            if (MoveInPathTypeOf(object.get()) == settings.value) pieces.push_back(object.get());
        });
    for (CWorldObject* piece : pieces) {
        NaviPoint* point = NearestPoint(*piece->GetPosition());
        // A point holds one piece. A later piece whose nearest point is taken stays where it is
        // and belongs to no point, so it neither shifts nor counts for a target.
        if (!point || point->piece) continue;
        point->piece = piece;
        piece->SetPosition(point->at.x, point->at.y);
    }
    // Sets the first states and indicators. The result is not used: the win is tested when a shift
    // lands.
    UpdatePieceStates();
    // The input gate runs from the end of the set-up.
    BeginSetUp();
}

// InitGame frees the old points, so selectedPoint and the queue, which point at them, are dropped
// here as well.
void CMoveInPath_9::InitGameAgain() {
    InitGame();
    selectedPiece = nullptr;
    selectedPoint = nullptr;
    ClearLights();
    moveQueue.clear();
}

// Gives null when there are no points or when they all lie beyond kFarthestPoint, so callers test
// the result.
CMoveInPath_9::NaviPoint* CMoveInPath_9::NearestPoint(const engVector& at) {
    NaviPoint* nearest = nullptr;
    float best = kFarthestPoint;
    for (const auto& point : points) {
        const float d = PointDistance(point->at, at);
        // A later point at the same distance wins.
        if (d <= best) {
            best = d;
            nearest = point.get();
        }
    }
    return nearest;
}

// Null stands for no neighbour: a path of fewer than two points, a point not on it, or the end of
// an open path. On 1, 2, 3 the point after 3 is 1 if the path is closed and null if it is open.
CMoveInPath_9::NaviPoint* CMoveInPath_9::NextOnPath(const NaviPath& path, const NaviPoint* point) {
    const long i = path.points.size() < 2 ? -1 : MoveInPathIndexOf(path, point);
    if (i < 0) return nullptr;
    if (static_cast<size_t>(i) + 1 < path.points.size()) return path.points[static_cast<size_t>(i) + 1];
    return path.closed ? path.points.front() : nullptr;
}

CMoveInPath_9::NaviPoint* CMoveInPath_9::PreviousOnPath(const NaviPath& path, const NaviPoint* point) {
    const long i = path.points.size() < 2 ? -1 : MoveInPathIndexOf(path, point);
    if (i < 0) return nullptr;
    if (i > 0) return path.points[static_cast<size_t>(i) - 1];
    return path.closed ? path.points.back() : nullptr;
}

// Sets piece states and indicators and tells whether the targets on the paths all hold a piece. It
// runs to the end even after an empty target, since the later points still need their states.
// Targets on no path are not looked at, and paths without targets give true.
bool CMoveInPath_9::UpdatePieceStates() {
    bool all = true;
    for (const NaviPath& path : paths)
        for (NaviPoint* point : path.points) {
            if (point->target && point->piece) {
                point->piece->SetState(targetState, false);
                if (point->indicator) point->indicator->SetState(1, false);
            } else if (point->target) {
                if (point->indicator) point->indicator->SetState(0, false);
                all = false;
            } else if (point->piece) {
                point->piece->SetState(idleState, false);
            }
        }
    return all;
}

void CMoveInPath_9::ClearLights() {
    for (const auto& point : points) point->lit = false;
}

// Lights a neighbour only where a shift of the whole path can go that way. It relies on
// selectedPiece being set and on that piece standing on a point; otherwise nothing is lit.
void CMoveInPath_9::LightMoves() {
    NaviPoint* p = nullptr;
    for (const auto& point : points)
        if (selectedPiece && point->piece == selectedPiece) {
            p = point.get();
            break;
        }
    if (!p) return;
    for (const NaviPath& path : paths) {
        if (path.points.size() < 2 || MoveInPathIndexOf(path, p) < 0) continue;
        NaviPoint* next = NextOnPath(path, p);
        if (path.closed) {
            if (next && !next->piece) next->lit = true;
        } else {
            // A forward shift pushes the pieces one point on, so the last point must be free too.
            // On an open path 1, 2, 3, 4 with pieces on 2 and 4, point 3 is free but stays dark
            // for the piece on 2, because the piece on 4 has nowhere to go. The next line asks the
            // same of the first point for a backward shift.
            if (!path.points.back()->piece && next && !next->piece) next->lit = true;
            if (path.points.front()->piece) continue;
        }
        if (NaviPoint* previous = PreviousOnPath(path, p); previous && !previous->piece) previous->lit = true;
    }
}

void CMoveInPath_9::MoveNamedFinalObject() {
    if (finalName.empty()) return;
    if (CWorldObject* object = GetWorldObjectRegistry().FindObjectByDescriptionName(finalName, this))
        object->IterateState(-1, false);
}

void CMoveInPath_9::OnSkip() {
    // The named object goes on once, however the game reaches phase 10.
    if (phase != kSolved) MoveNamedFinalObject();
    // The solved flag itself is raised by UpdateGame when it next gets past its gate.
    phase = kSolved;
}

bool CMoveInPath_9::IsPiece(CWorldObject* object) const {
    return object && !settings.value.empty() && MoveInPathTypeOf(object) == settings.value;
}

void CMoveInPath_9::UpdateGame(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen() || !InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    if (phase == kSolved) {
        solved = true;
    } else if (phase == kMoving) {
        MoveStep(dt);
    } else if (phase == kWaiting) {
        // Takes the first point in list order within the radius, not the nearest. With radius 45
        // and two points 60 apart, a pointer midway is 30 from both and picks the one listed
        // first.
        NaviPoint* hovered = nullptr;
        for (const auto& point : points)
            if (PointDistance(point->at, pointer.at) <= pickRadius) {
                hovered = point.get();
                break;
            }
        if (hovered && hovered->lit) SetCursorByName("spt_cursor_hand-finger");
        if (!pointer.pressed) return;
        // The shift is tried before the selection; when it does not happen, the same press goes on
        // to SelectAt.
        if (selectedPiece && hovered && hovered->lit && hovered != selectedPoint && Shift(*hovered)) return;
        SelectAt(pointer.at);
    }
}

// Moves the first listed path that holds both the selected and the clicked point, and returns
// false if there is none.
bool CMoveInPath_9::Shift(NaviPoint& hovered) {
    for (const NaviPath& path : paths) {
        if (MoveInPathIndexOf(path, &hovered) < 0 || MoveInPathIndexOf(path, selectedPoint) < 0) continue;
        // Indices give the direction on an open path but not on a loop: from the last point of 1,
        // 2, 3, 4 to the first, the index falls from 3 to 0 although the move is forward. So a
        // loop asks whether the clicked point comes next.
        const bool forward = path.closed ? NextOnPath(path, selectedPoint) == &hovered
                                         : MoveInPathIndexById(path, &hovered) >= MoveInPathIndexById(path, selectedPoint);
        for (NaviPoint* point : path.points) {
            if (!point->piece) continue;
            CWorldObject* piece = point->piece;
            // The piece goes to the queue, not straight to its new point; written there at once, a
            // forward pass would meet it again at the next point and carry it further.
            point->piece = nullptr;
            if (NaviPoint* to = forward ? NextOnPath(path, point) : PreviousOnPath(path, point))
                moveQueue.emplace_back(to, piece);
        }
        if (!m_SoundsParam.value.empty())
            if (ISoundService* sounds = GetMediaServices().sound)
                sounds->Play(m_SoundsParam.value, false, "m_SoundsParam.m_Value.c_str()");
        ClearLights();
        phase = kMoving;
        return true;
    }
    return false;
}

// A click that hits no piece leaves the selection and the lights as they are.
void CMoveInPath_9::SelectAt(const engVector& at) {
    CWorldObject* clicked = GetGameWorldQueries().ObjectAtPoint(at.x, at.y, this, 0);
    if (!IsPiece(clicked)) return;
    CWorldObject* was = selectedPiece;
    if (was) {
        was->SetState(idleState, false);
        ClearLights();
        // The old piece goes back to idle first, then to the target state if the point it stands
        // on is a target.
        NaviPoint* home = NearestPoint(*was->GetPosition());
        if (home && home->target) was->SetState(targetState, false);
    }
    selectedPiece = nullptr;
    selectedPoint = nullptr;
    // A second click on the selected piece just deselects it.
    if (clicked == was) return;
    const int state = clicked->GetStateIndex();
    if (state != idleState && state != targetState) return;
    // The state changes before the sound is looked up, because the sound belongs to the state now
    // current.
    clicked->SetState(selectedState, false);
    if (TStateHidingObjDesc* current = clicked->GetCurrentState(); current && !current->sound_fx.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            sounds->Play(current->sound_fx, false, "pDesc->m_States[pObj->m_nCurrentState].m_srSoundFx.c_str()");
    selectedPiece = clicked;
    selectedPoint = NearestPoint(*clicked->GetPosition());
    LightMoves();
}

// Moves the queued pieces a step and lands them together, in the first frame in which none is
// still on its way.
void CMoveInPath_9::MoveStep(float dt) {
    bool moving = false;
    for (auto& [point, piece] : moveQueue) {
        engVector at = *piece->GetPosition();
        if (MoveTowards(at, point->at, moveStep, &dt)) moving = true;
        piece->SetPosition(at.x, at.y);
    }
    if (moving) {
        ISoundService* sounds = GetMediaServices().sound;
        // The check on each frame restarts the sound when it has run out without starting a second
        // copy over it.
        if (!m_srLoopSound.empty() && sounds && !sounds->IsPlayingName(m_srLoopSound))
            sounds->Play(m_srLoopSound, false, "m_srLoopSound.c_str()");
        return;
    }
    for (auto& [point, piece] : moveQueue) {
        // Occupancy is restored here, before UpdatePieceStates reads it to set the target states
        // and decide the win.
        point->piece = piece;
        piece->SetPosition(point->at.x, point->at.y);
        piece->SetState(idleState, false);
    }
    selectedPiece = nullptr;
    selectedPoint = nullptr;
    moveQueue.clear();
    if (UpdatePieceStates()) {
        MoveNamedFinalObject();
        // With this phase set, a later OnSkip does not move the named object on again.
        phase = kSolved;
    } else {
        phase = kWaiting;
    }
}

void CMoveInPath_9::RenderInterface() {
    CFindObject::RenderInterface();
    // The alpha fills the top byte over white: 128 gives 0x80FFFFFF. The clamp keeps it to one
    // byte; 300 would otherwise lose its high bits and come out as 44.
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    for (const auto& point : points) {
        if (!point->lit || !point->sprite) continue;
        point->sprite->SetColor(colour);
        point->sprite->RenderEx(point->at.x, point->at.y, 0.0f, 1.0f);
    }
}
