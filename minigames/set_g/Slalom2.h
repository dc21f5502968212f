// The scrolling slalom (type 314) on the slalom's track model: the player stands still on a track id
// ("sequence") while the buttons 701 and 702 step it and scroll the view, with a perspective that
// moves the horizon ("divide_min_lim") less than the front ("divide_max_lim"); a warm-up fills the
// tracks in the first frame; hits may play the obstacle's movie, three hits play the crash movie
// and show the lose dialog, whose close starts again; the time over slows the run to a stop and
// solves. No state of its own; the hint button is left alone while it runs.
#pragma once
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_g/Slalom.h"

class CBaseGui;

class CSlalom_2 : public CSlalom {
public:
    static constexpr int kScrolling = 5, kCrash = 8;
    static constexpr int kHorizonMutex = 5, kCrashPlaceMutex = 310;
    static constexpr int kLeftButtonMutex = 701, kRightButtonMutex = 702;
    static constexpr int kMostWarmUpSteps = 1800;
    static constexpr float kShortestWarmUpStep = 1.0f / 60.0f;

    CSlalom_2();
    ~CSlalom_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    void TrackLeft();
    void TrackRight();
    bool SpawningHeld() const override;
    // m_fShift x the share of "divide_min_lim" (top) to "divide_max_lim" (bottom) at height y.
    float ShiftAt(const SlalomTrack& track, float y) const override;

    float m_fShift = 0;
    float m_fShiftTarget = 0;
    TSpriteStates* m_pHorizon = nullptr;
    IMoviePlayer* m_pHitMovie = nullptr;
    engVector m_vHitMoviePos;
    IMoviePlayer* m_pCrashMovie = nullptr;
    CBaseGui* m_pLoseDialog = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fWarmUpDone = 0;

protected:
    void DestroyRunMovies();
    void DestroySpriteMovies();
    // Steps 7 to 9 of a frame: the time once the warm-up is over, the run speed, the horizon.
    void StepClock(float dt);
    // The warm-up in steps of at least 1/60 s, at most 1800 of them, within the frame.
    void RunWarmUp(float dt);
    void ReadButtons();
    void CountHits();
    void StepCrash(float dt);
    void DrawSprite(TSpriteStates& sprite, uint32_t colour);
    void DrawMovie(IMoviePlayer* movie, const engVector& at);
};
