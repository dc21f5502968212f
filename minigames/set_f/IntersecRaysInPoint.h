// Ray emitters dragged along curved rails (type 250): each emitter ("mutex" 10) sits on the
// Catmull-Rom rail through its "Points" and turns as it moves (its "floats" angles at the points);
// its ray effect turns with it. Solved when, at a release, every emitter stands within 40 of its
// "need_position". The state text lists every sprite's position; a restore starts from the data.
// Data keys of CIntersecRaysInPoint:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "type_no_demo": flag 0/1; default 0 (1: dragging an emitter pushes its "parent" along the parent's
//     rail).
//     "blink_mg_objects_particle": flag 0/1; default 0 (1: the rails' control points are drawn).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "parent" uses; default 0.
//     "visible": flag 0/1; default 1 (0: not drawn).
//     "cursor": cursor name shown over the sprite; default none.
//   each emitter ("mutex" 10), dragged along its rail while the button is held:
//     "Points": list of x,y pairs, the rail's control points (a smooth curve through them); required (an
//     emitter without a rail is not dragged).
//     "floats": list of numbers, degrees; default empty (angle 0). The emitter's angle at each control point;
//     between two it changes evenly.
//     "need_position": x,y pair, its target point; default 0,0. The game is won when, at a release, every
//     emitter is within 40 units of its own.
//     "particle_fx": particle effect name of its ray, which turns with it; default none.
//     "particle_fx_highlight_delta": x,y pair, the ray's offset from the emitter; default 0,0.
//     "particle_fx_delta": x,y pair, where the overlay is drawn from the emitter; default 0,0.
//     "press_sound": sound name of the grab; default none.
//     "user_sound1": sound name of the release; default none.
//     "parent": whole number, the "id" of the emitter it pushes (with "type_no_demo"); default none.
//     "speed": number, on the pushed emitter: units it moves along x per pointer move; default 1.
//     "brush": whole number, on the pushed emitter; default 0 (0 pushes it left, any other value right).
//     "States": images 1 normal, 2 under the pointer, 3 held; required.
//   the overlay (the first "mutex" 100), never drawn on its own:
//     "States": its image is drawn on top of every emitter; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Spline.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CIntersecRaysInPoint : public SetFGame {
public:
    static constexpr int kEmitterMutex = 10, kOverlayMutex = 100;
    static constexpr int kPhaseDragging = 1;
    static constexpr float kOnTargetReach = 40.0f, kSampleStep = 0.05f;

    CIntersecRaysInPoint();
    ~CIntersecRaysInPoint() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    void PlaceOnPath(TSpriteStates& emitter, const engVector& pointer);
    void PlaceLinkedOnPath(TSpriteStates& sprite);
    bool AllOnTarget();
    // The rail's sample nearest to the field point: its segment and t; false without a rail.
    bool NearestSample(const CRSpline& rail, const engVector& point, engVector& at, int& segment, float& t) const;
    void AimRay(TSpriteStates& emitter);

    TSpriteStates* m_pDragObject = nullptr;
    std::map<TSpriteStates*, std::unique_ptr<CRSpline>> m_mapPaths;
    engVector m_vLastPointer;

private:
    bool IsEmitter(const TSpriteStates* s) const { return s && s->mutex == kEmitterMutex; }
    void SetAngleFromSample(TSpriteStates& sprite, int segment, float t);
    const CRSpline* RailOf(TSpriteStates* sprite) const;
};
