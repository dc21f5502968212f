// Ray emitters dragged along curved rails (type 250): each emitter ("mutex" 10) sits on the
// Catmull-Rom rail through its "Points" and turns as it moves (its "floats" angles at the points);
// its ray effect turns with it. Solved when, at a release, every emitter stands within 40 of its
// "need_position". The state text lists every sprite's position; a restore starts from the data.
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
