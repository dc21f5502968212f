// A laser led by mirrors and splitters (type 85): mirrors (70) and splitters (60) are carried onto
// the grid's cell centres and turned an eighth by a click in place; the fire button (40) sends a beam
// from the source (50). Mirrors turn or return it, splitters add a beam an eighth round, walls (10)
// stop it, targets (20) light, bombs (30) end the try. Once every beam has stopped the game is won
// when every target is lit, else the dialog shows and the beams clear. Saves positions and angles.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/engRect.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
struct TSpriteStates;

// One beam: its emitter, heading, head (field coordinates), the corners of its path (the source
// first) and whether it has stopped.
struct TLaserBeam {
    int emitter = -1;
    float angle = 0.0f;
    engVector position;
    engVector direction;
    TSpriteStates* source = nullptr;
    TSpriteStates* lastHit = nullptr;
    std::map<int, engVector> vertices;
    bool finished = false;

    void AddVertex(const engVector& at) { vertices[static_cast<int>(vertices.size())] = at; }
};

class CLaser : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kCarrying = 1, kRunning = 5, kPause = 9;
    static constexpr int kWall = 10, kTarget = 20, kBomb = 30, kFire = 40, kSource = 50, kSplitter = 60,
                         kMirror = 70;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageHit = 3;
    // The most beams at once (a splitter then makes no copy) and corners of one beam (it then stops).
    static constexpr size_t kMostBeams = 64, kMostCorners = 1024;

    ~CLaser() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool AllTargetsLit() const;
    void StopBeams();
    void StartBeam(TLaserBeam& beam, TSpriteStates& source);

    int m_nState = kWaiting;
    engRect m_rcField;
    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pLaserSpt = nullptr;
    TSpriteStates* m_pOverSpt = nullptr;
    engVector m_vGrabOffset;
    std::vector<TLaserBeam> m_Beams;
    float m_fPauseTimer = 0.0f;
    CBaseGui* m_pFailDialog = nullptr;

private:
    void DestroyBeamEmitters();
    void StepCarrying(const engVector& pointer, bool released);
    void Drop(TSpriteStates& piece, const engVector& pointer);
    void StepBeams(float dt);
    // One step of beam i (by index: a splitter appends to the list).
    void StepBeam(size_t i, float dt);
    void Split(size_t i, TSpriteStates& splitter);
    void EndTest();
    void RenderBeam(const TLaserBeam& beam, uint32_t colour) const;
};
