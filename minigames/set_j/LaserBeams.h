// A laser led by mirrors and splitters (type 85): mirrors (70) and splitters (60) are carried onto
// the grid's cell centres and turned an eighth by a click in place; the fire button (40) sends a beam
// from the source (50). Mirrors turn or return it, splitters add a beam an eighth round, walls (10)
// stop it, targets (20) light, bombs (30) end the try. Once every beam has stopped the game is won
// when every target is lit, else the dialog shows and the beams clear. Saves positions and angles.
// Data keys of CLaser:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of two x,y points; default none (no field rectangle). The field's corners.
//     "step": number, pixels a second; default 0 (one pixel a frame). The beams' speed, below 0 backwards.
//     "width_segment", "height_segment": whole numbers, pixels; default 0 (no grid). The grid's cell.
//     "border_local_position": x,y point; default 0,0. The grid's origin.
//     "pause_time": number, seconds; default 0. The wait between a bomb hit and the beams clearing.
//     "steam_def_anim": dialog name (interface layout 2); default none. Shown when the beams stop with a
//     target unlit.
//   every sprite record:
//     "mutex": whole number; default 0. 50 the source (the last counts), 40 the fire button, 60 splitters, 70
//     mirrors, 10 walls, 20 targets, 30 bombs, 0 scenery.
//     "first_angle": whole number, eighths of a turn; default 0. Its start angle.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 hit or pressed.
//   the source ("mutex" 50; beams start at its place):
//     "particle_fx": particle name; required: every beam's effect.
//     "angles": whole number, eighths of a turn; default 1. The beam's start direction.
//   the fire button, mirrors and splitters:
//     "press_sound": sound name; default none. Pressed or taken. "user_sound1": a mirror or splitter put
//     down.
//   each target ("mutex" 20):
//     "user_sound2": sound name; default none. A beam reaches it.
//   Worked example: demo/generator/study_laser.cpp; tests/minigames/harness/fixtures/SetJFixtures.cpp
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
    // mend: bounds far above what a grid of pieces gives, against beams that never end: the most
    // beams at once (a splitter then makes no copy; splitters meeting the copies again double them
    // without end) and the most corners of one beam (it then stops; one caught between mirrors would
    // gather corners for ever).
    static constexpr size_t kMostBeams = 1024, kMostCorners = 1024;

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
