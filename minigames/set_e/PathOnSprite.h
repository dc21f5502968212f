// The pen traced along a track (type 350). The pen ("mutex" 2) follows the pointer in place of the
// cursor; pressed on a checkpoint ("Points" of the "mutex" 100 sprites, equal points once) while it
// overlaps the track ("mutex" 1: images 1 idle, 2 pen on a checkpoint, 3 tracing, 4 failed; hit
// image its "mask_spt" or its shown image), it traces; held over every checkpoint without leaving
// the track it solves the game. A release or a frame off the track fails: after "time_spawn_period"
// the game restarts once (the track's "error_dialog" control clicked, then a reset). Effect points
// ("mutex" 101: "Points" with particle names in "strings") run their emitters while touched and are
// never needed. Without pen or track the game does nothing. The skip ends at once; no state text.
// Data keys of CPathOnSprite:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "time_spawn_period": number, seconds from a failed try to the restart; default 0.
//     "debug_info": flag 0/1; default 0 (1: the points are drawn, and the hit masks in cheat mode).
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair (elements "x", "y"), the sprite's centre on the screen (no field origin); default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "mask_spt": picture name tested in place of the shown image; default none.
//   the track (the first "mutex" 1), traced with the button held from a checkpoint, never leaving it:
//     "States": images 1 idle, 2 the pen on a checkpoint, 3 tracing, 4 failed; required.
//     "error_dialog": name of the restart control of the game screen; default none.
//   the pen (the first "mutex" 2), following the pointer in place of the cursor:
//     "press_sound": sound name of the start of a trace; default none.
//   each checkpoint carrier ("mutex" 100):
//     "Points": list of x,y pairs, checkpoints; default empty. The game is won when the trace has passed
//     every checkpoint.
//   each effect-point carrier ("mutex" 101):
//     "Points": list of x,y pairs, effect points; default empty.
//     "strings": list of particle effect names, the i-th started when the pen touches the i-th point; default
//     empty.
//   Worked example: tests/minigames/harness/fixtures/PathOnSpriteFixture.h
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class Sprite;

struct TPathCheckpoint {
    engVector point;
    bool touched = false;
};

struct TPathEffectPoint {
    engVector point;
    std::string particle;
    bool touched = false;
    int emitter = -1;
};

class CPathOnSprite : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTracing = 1, kFailed = 6, kComplete = 10;
    static constexpr int kTrack = 1, kPen = 2, kCheckpoints = 100, kEffectPoints = 101;
    static constexpr int kImageIdle = 1, kImageOnCheckpoint = 2, kImageTracing = 3, kImageFailed = 4;

    ~CPathOnSprite() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The mask picture when the sprite names one, else its shown image.
    Sprite* GetHitImage(const TSpriteStates* sprite) const;
    // The developer's view: every sprite with pictures drawn as its hit image.
    void RenderHitImages() const;
    bool PenOnTrack();
    // The first untouched-or-touched point the pen covers becomes touched; false when none.
    bool TouchCheckpoint();
    bool TouchEffectPoint();
    bool AllCheckpointsTouched() const;
    void ClearTouches();

    TSpriteStates* m_pPenSprite = nullptr;
    TSpriteStates* m_pTrack = nullptr;
    CBaseGui* m_pResetControl = nullptr;
    float m_fFailTimer = 0.0f;
    std::vector<TPathCheckpoint> m_Checkpoints;     // ordered by point, each point once
    std::vector<TPathEffectPoint> m_EffectPoints;   // the same

private:
    void StepEffectPoints(float dt);
    void DestroyEmitters();
    void Restart();
};
