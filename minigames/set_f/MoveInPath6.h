// The camera on a cable steered through walled levels (type 264). The camera (sprite 1: "Points" its
// start per level, "speed" a second, "mask_spt" its collision, image rows of "sequence" chosen by its
// key value "brush") heads for the pointer (each release sets a target, or with "type_no_demo" the
// held pointer does), slides along the level map's walls ("mutex" 1, "mask_spt") trying turns of
// 15 degrees up to 90, and finishes the level on its exit ("mutex" 3). A cable ribbon (the
// "matrix_fill" sprite's picture) hangs from "gun_delta_pos_kernel" to the camera; a darkness frame
// (sprite 999) may surround it. World objects: the turning door group 250 and its buttons 251,
// blinkers 400, locks 500 (opened by the key or by another mini-game), gates 501 (set or add to the
// key, in the order of "ints"). After "max_count" levels the "fire_anim" effect plays, then solved.
// State: the level, then every sprite's counter.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CAVIObject;
class CBaseGui;
class CBezier;
class CMeshImpl;
class IMoviePlayer;
class Sprite;

class CMoveInPath_6 : public SetFGame {
public:
    static constexpr int kPhasePlay = 0, kPhaseParticle = 2, kPhaseFailure = 4, kPhaseIdle = 6, kPhaseEnd = 7,
                         kPhaseLevelMovie = 8, kPhaseDoor = 9, kPhaseSolvedCable = 10, kPhaseLockOpening = 11,
                         kPhaseDemo = 12;
    static constexpr int kCameraId = 1, kDarknessId = 999;
    static constexpr int kMapMutex = 1, kExitMutex = 3, kPointerMutex = 1111, kDoorMutex = 250, kButtonMutex = 251,
                         kFadeMutex = 300, kPlainMutex = 200, kBlinkerMutex = 400, kLockMutex = 500, kGateMutex = 501;
    static constexpr int kExtraGameDoneEvent = 19, kGameEventType = 1;
    static constexpr float kBlocked = 9999.0f;
    static constexpr float kArrived = 3.0f;         // units from the target at which steering stops
    static constexpr float kDemoSpeed = 3.0f;       // the demonstration's glide
    static constexpr float kSwingSpeed = 500.0f;    // thousandths of a radian a second
    static constexpr int kTurnPairs = 6;            // +-15 degrees up to +-90

    CMoveInPath_6();
    ~CMoveInPath_6() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    void StartLevel();
    // The last offset along the step, in unit increments, at which the image does not touch the
    // obstacle; (9999, 9999) when the first unit touches or the step has no length.
    static engVector ProbeStep(Sprite* image, const engVector& start, const engVector& step, Sprite* obstacle,
                               const engVector& obstacleAt, float obstacleAngle);
    void FaceTarget(const engVector& point);
    TSpriteStates* FindSpriteUnderPointer(const engVector& point);
    void SetSpriteImageRow(TSpriteStates* sprite, int index);
    void DestroySpriteMovies();
    // The five control points of the cable (each plus the field origin).
    std::vector<engVector> CablePoints() const;
    // The four darkness rectangles (left, top, width, height) around the darkness frame at the camera.
    std::vector<std::vector<float>> DarknessRects() const;
    void OnExtraGameDone();
    bool GatesPending() const;

    TSpriteStates* m_pCamera = nullptr;
    engVector m_vTarget;
    Sprite* m_pCameraImage = nullptr;
    int m_nLevel = 1;
    engVector m_vLastMouse;
    engVector m_vMoveDir;
    bool m_bMoving = false;
    TSpriteStates* m_pLevelMap = nullptr;
    TSpriteStates* m_pLevelExit = nullptr;
    TSpriteStates* m_pEventSprite = nullptr;
    TSpriteStates* m_pDoor = nullptr;
    engVector m_vCameraHotSpot;
    TSpriteStates* m_pPointerSprite = nullptr;
    IMoviePlayer* m_pLevelMovie = nullptr;
    IMoviePlayer* m_pFailMovie = nullptr;
    IMoviePlayer* m_pOpenMovie = nullptr;
    std::unique_ptr<CAVIObject> m_pVideo;
    int m_nParticle = -1;
    float m_fParticleTime = 0.0f;
    SoundChannelHandle m_DragLoopChannel, m_BackSoundChannel, m_MoveSoundChannel;
    TSpriteStates* m_pExtraGameLock = nullptr;
    engVector m_vPrevCameraPos;
    bool m_bEffectStarted = false;
    bool m_bEventRegistered = false;
    CBaseGui* m_pRetryDialog = nullptr;
    std::unique_ptr<CMeshImpl> m_pTrailMesh;
    std::unique_ptr<CBezier> m_pTrailCurve;
    int m_nGateIndex = 0;
    size_t m_nDemoPoint = 0;
    engVector m_vLastStep;
    bool m_bCameraOnDoor = false;

private:
    // The door's, camera's and walls' pictures made resident for the pixel tests.
    void RealizeTestedPictures();
    void StepTimedObjects(float dt);
    void StepPlay(float dt, bool held, bool released, bool pressed, const engVector& pointer, TSpriteStates* hovered);
    bool PressDoor(TSpriteStates* pressed);
    // One step of the camera against the walls (and the door's); false when the update ends here.
    bool SteerCamera(float dt, const engVector& pointer);
    engVector SearchFreeMove(const engVector& step, bool pointerStill, Sprite* obstacle, const engVector& obstacleAt,
                             float angle, const engVector& from);
    engVector DoorWallsMove(const engVector& step, bool pointerStill);
    // The exit test after a move; false when the update ends here.
    bool TestExit();
    // The gates and locks under the camera; false when the update ends here.
    bool HandleObjectsUnderCamera(bool gatesOnly);
    void StepDoor(float dt);
    void StepLockOpening(float dt);
    void StepFailure(float dt);
    void StepDemo(float dt);
    void StepEnd();
    void StepSounds();
    void StopSteering();
    void ResetLockCounters(bool forgetPlayed);
    void ShowRetryDialog();
    void StopEffect();
    void DrawSpriteTurn(TSpriteStates& sprite);
    void DrawDarkness(const TSpriteStates& frame);
    void DrawMovie(IMoviePlayer* movie, const engVector& at) const;
    static void StopChannel(SoundChannelHandle& channel);
};
