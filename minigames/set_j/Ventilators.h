// Wind streams, deflectors and fans (type 88). A wind source ("mutex" 50) sends out a stream every
// "time_spawn_period" seconds: a particle emitter travelling in a straight line from the source's
// home at its "min_length" units a second, in the direction "first_angle" (degrees). Deflectors turn
// a stream passing over them a quarter turn ("mutex" 60 by -pi/2, 70 by +pi/2, y pointing down);
// fans ("mutex" 20) spin for half a second when a stream meets them, at "rotate" radians a second
// ("sequence" not 0: backwards). The player picks a deflector up with a click and puts it down with
// the next, inside the field (the description's "points" 0 and 1) or it goes home. Indicators
// ("mutex" 1 to 6) light while at least that many fans spin; the game is solved once every fan
// spins at the same time. The state text is every sprite's position.
// Data keys of CVentilators:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points; required: points 0 and 1 are the field's corners (a deflector put down
//     outside goes home).
//     "time_spawn_period": number, seconds; default 0 (0 or below: a stream every frame). The time between two
//     streams.
//   every sprite record:
//     "mutex": whole number; default 0. 20 fans, 50 the wind source (the last counts), 60 and 70 deflectors, 1 to 6
//     indicators, any other but 0 met by streams but idle.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 lit (indicators).
//   the wind source ("mutex" 50; streams start at its place):
//     "particle_fx": particle name; required: every stream's effect.
//     "min_length": number, pixels a second; default 0. The streams' speed (below 0 they go backwards).
//     "first_angle": whole number, degrees; default 0. The streams' direction.
//     "user_sound1": sound name; default none. Kept playing while streams exist.
//   each deflector ("mutex" 60 turns a stream a quarter anticlockwise, 70 clockwise):
//     "user_sound1": sound name; default none. Picked up. "user_sound2": put down in the field.
//   each fan ("mutex" 20; it spins half a second when a stream meets it):
//     "rotate": number, radians a second; default 0. Its spin.
//     "sequence": whole number; default 0. Not 0: it spins backwards.
//     "user_sound1": sound name; default none. Kept playing while it spins.
//   each indicator ("mutex" 1 to 6; k lights while k fans spin):
//     "user_sound1": sound name; default none. It lights.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/engRect.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CVentilators : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kCarrying = 1, kSolved = 10;
    static constexpr int kFanMutex = 20, kSourceMutex = 50, kTurnLeftMutex = 60, kTurnRightMutex = 70;
    static constexpr int kFirstIndicator = 1, kLastIndicator = 6;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;
    static constexpr float kSpinSeconds = 0.5f;
    static constexpr float kFadePerSecond = 800.0f;
    static constexpr float kStreamStep = 0.01f;
    // mend: no more streams live at once than this, far above what a field of sensible periods
    // holds: a stream caught circling between deflectors never ends, and one more comes every period.
    static constexpr size_t kMostStreams = 1024;
    static constexpr size_t kMostStreamSteps = 6000;

    struct TWindStream {
        int emitter = -1;
        float angle = 0.0f;
        float alpha = 255.0f;
        engVector position;  // from the field origin
        float speed = 0.0f;
        engVector direction;
        TSpriteStates* lastHit = nullptr;
        bool fading = false;
        std::vector<TSpriteStates*> passed;  // the deflectors that turned it, none twice in a row
        bool moving = true;
    };

    CVentilators();
    ~CVentilators() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Moves the streams one frame on: their emitters, their fading and ending, their steps of
    // 0.01 s over the sprites they meet, and the spawning of a new stream.
    void UpdateStreams(float dt);
    // A new stream from the source: its effect, home, speed and direction. False when its emitter
    // cannot be made.
    bool InitStream(TWindStream& stream, const TSpriteStates& source);
    // The frame's sub-steps: one of dt below 0.01 s, else as many whole steps of 0.01 s as fit.
    static std::vector<float> StreamSteps(float dt);
    static bool IsDeflector(const TSpriteStates* sprite) {
        return sprite && (sprite->mutex == kTurnLeftMutex || sprite->mutex == kTurnRightMutex);
    }

    engRect m_rcField;
    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pWindSpt = nullptr;
    std::map<int, TSpriteStates*> m_Indicators;
    TSpriteStates* m_pOverSpt = nullptr;
    engVector m_vGrabOffset;
    std::list<TWindStream> m_Streams;
    float m_fSpawnTimer = 0.0f;
    TSpriteStates* m_pDroppedSpt = nullptr;
    TSpriteStates* m_pPickedSpt = nullptr;

private:
    void StepHover(TSpriteStates* hit);
    void StepCarry(TSpriteStates* hit, const engVector& pointer, bool released);
    void StepFans(float dt);
    void StepIndicators();
    void MoveStreamsOneStep(float step);
    void TurnStream(TWindStream& stream, TSpriteStates& deflector);
    void DestroyStreams();
};
