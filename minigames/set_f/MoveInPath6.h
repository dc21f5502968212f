// The camera on a cable steered through walled levels (type 264). The camera (sprite 1: "Points" its
// start per level, "speed" a second, "mask_spt" its collision, image rows of "sequence" chosen by its
// key value "brush") heads for the pointer (each release sets a target, or with "type_no_demo" the
// held pointer does), slides along the level map's walls ("mutex" 1, "mask_spt") trying turns of
// 15 degrees up to 90, and finishes the level on its exit ("mutex" 3). A cable ribbon (the
// "matrix_fill" sprite's picture) hangs from "gun_delta_pos_kernel" to the camera; a darkness frame
// (sprite 999) may surround it. World objects: the turning door group 250 and its buttons 251,
// blinkers 400, locks 500 (opened by the key or by another mini-game), gates 501 (set or add to the
// key, in the order of "ints"). After "max_count" levels the "fire_anim" effect plays, then solved.
// In cheat mode, while Tab is held, the sprites show their "mask_spt" pictures. State: the level, then
// every sprite's counter.
// Data keys of CMoveInPath_6:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the levels; default 0 (won at the first exit).
//     "type_no_demo": flag 0/1; default 0 (each release sets a new target the camera heads for). 1: the
//     camera follows the pointer while the button is held.
//     "back_translate_1": text; default empty. Any text: the camera does not turn toward its target.
//     "back_translate_2": text; default empty. Any text: the cursor is always hidden, and in the held mode
//     the camera moves only while the pointer moves.
//     "back_translate_3": text; default empty. Any text: the cursor is hidden while the camera is steered.
//     "bonus_matrix": number as text, the image the camera shows while steered; default empty (image 1 at
//     every step).
//     "back_fx_pos", "back_fx_up_pos": x,y pairs; default 0,0 (none). Top left and size of the play window on
//     the screen: drawing is clipped to it when both x are not 0, and the pointer sprite follows the pointer
//     only inside it.
//     "matrix_fill": number as text, the "id" of the sprite whose first image textures the cable; default
//     empty (no cable). The cable is drawn in that sprite's turn.
//     "dynamic_border_local_position": x,y pair, the cable mesh's columns and rows; default 0,0 (no cell:
//     the cable is not seen). Give at least 2 x 2; at most 256 each way.
//     "gun_delta_pos_kernel": x,y pair, the cable's fixed end from the field origin; default 0,0.
//     "arroy_rotation": number, the cable's sag; default 0.
//     "fire_anim": particle effect name shown after the last level, at "fire_position" (x,y pair); default
//     none.
//     "pause_time": number, seconds that effect runs before the game counts as won; default 0.
//     "words": scene effect name run while the game plays; default none.
//     "spec_obj_matrix": dialog name of the game screen, the retry dialog after a failure; default none.
//     "user_sound2": sound name of the background, played again whenever it ends; default none.
//     "user_sound1": sound name looped while the camera is steered; default none.
//     "back_counter_check_spt1", "back_counter_check_spt2": sound names; default none. Played when steering
//     starts and stops.
//     "sound_win": sound name; default none. Played at the end effect, at the game's end and after an extra
//     game.
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip runs the demonstration.
//     "points": list of x,y pairs, the demonstration path of the camera; default empty.
//     "ints": list of whole numbers, the gates' "id"s in the order they are passed; default empty (no order).
//     "back_translate_5": text; default empty. Any text: a gate passed out of order does not fail.
//     "back_counter_check_spt5": text; default empty (a gate sets the camera's key value to its "brush"). Any
//     text: it adds its "brush".
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (1 is the camera, 999 the darkness frame).
//     "paint": whole number, the level the sprite shows in; default 0 (every level).
//     "visible": flag 0/1; default 1 (0: neither drawn nor met).
//     "cursor": cursor name shown over the sprite; default none.
//   the camera ("id" 1), required:
//     "Points": list of x,y pairs, its start point in each level (level 1 first); default empty (it stays).
//     "speed": number, units a second; default 1. Below 0 the camera backs away from its target.
//     "mask_spt": picture name of its collision shape; default none (its image).
//     "sequence": whole number, the images of one row; default 0. The row shown is its key value ("brush",
//     set by gates): image k is the name at k + "brush" x "sequence".
//     "movie": video file played inside the camera; default none.
//     "need_position2": x,y pair, the video's offset from the camera; default 0,0.
//     "icon_position": x,y pair, the video's width and height; default 0,0.
//     "need_delta_first_angle": whole number, degrees, the video's turn; default 0 (the camera's angle
//     plus "first_angle").
//     "first_angle": whole number, degrees added to the camera's angle for the video; default 0.
//     "particle_fx_delta": x,y pair, the cable's anchor from the camera; default 0,0.
//     "move_sound": sound name played while it moves; default none.
//   the darkness frame ("id" 999), drawn at the camera:
//     "need_angle": whole number, the alpha (0 to 255) of the dark round the frame; default 0.
//   each level map ("mutex" 1, one per level by "paint"):
//     "mask_spt": picture name of the walls; required.
//     "movie": movie name played when the level ends; default none.
//   each level exit ("mutex" 3):
//     "mask_spt": picture name of the exit area; required.
//   the pointer sprite ("mutex" 1111), following the pointer:
//     "icon_position": x,y pair, its offset from the pointer; default 0,0.
//   the door group ("mutex" 250; the first is the door, the others its handles), turned by a press on any of them:
//     "need_angle": whole number, degrees, on the door: one turn; default 0.
//     "speed": number, on the door: radians a second; default 1 (0 or less: the turn ends at once, with a log
//     line).
//     "icon_spt": picture name, on the door: the area where the camera rides with it; default none.
//     "mask2_spt": picture name, on the door: its walls; default none.
//     "press_sound": sound name of the press; default none.
//   each door button ("mutex" 251):
//     "need_angle": whole number, degrees the door turns (below 0 the other way); default 0.
//     "press_sound": sound name of the press; default none.
//   each blinker ("mutex" 400), acting while visible:
//     "timer": number, seconds before the first step; default 0.
//     "speed": number, seconds between steps (with movies, their playing speed); default 1.
//     "need_state": whole number, the image at which "parent" is shown or hidden (and at every wrap); default
//     0.
//     "parent": whole number, the "id" of the linked sprite; default none.
//     "movie", "movie2": movie names played in turn; default none.
//     "accept_good_state": flag 0/1, which of them plays first (1 "movie"); default 0.
//     "first_angle", "need_angle": whole numbers, degrees; default 0. When they differ the linked sprite
//     swings between them.
//   each lock ("mutex" 500):
//     "brush": whole number, the key value that opens it; default 0.
//     "active_factor": flag 0/1; default 0 (1: closed, the camera cannot enter it).
//     "first_state": whole number, the extra mini-game that opens it; default 0 (a fatal lock: touching it
//     fails).
//     "movie": movie name looped on it; default none.
//     "particle_fx": movie name played when it opens; default none.
//     "drop_spt": movie name played at a failure; default none.
//     "user_sound2": sound name of the opening; default none.
//     "user_sound3": sound name of a fatal touch; default none.
//   each gate ("mutex" 501), passed by the camera:
//     "brush": whole number, the key value it gives the camera; default 0.
//     "user_sound1": sound name of the pass; default none.
//     "drop_spt": movie name of the failure when passed out of order; default none.
//   each fading sprite ("mutex" 300), hidden at every level start:
//     "States": its image, drawn with its own alpha; required.
//   each plain sprite ("mutex" 200):
//     "States": its images; required. It shows image 1 at every level start.
//   Worked example: demo/generator/tower_cable_camera.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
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
    static constexpr int kTabKey = 0x09;
    static constexpr float kBlocked = 9999.0f;
    static constexpr float kArrived = 3.0f;         // units from the target at which steering stops
    static constexpr float kDemoSpeed = 3.0f;       // the demonstration's glide
    static constexpr float kSwingSpeed = 500.0f;    // thousandths of a radian a second
    static constexpr int kTurnPairs = 6;            // +-15 degrees up to +-90
    // The cable mesh's columns and rows: a bound against absurd data only, far above the few a ribbon
    // along a curve of five points needs.
    static constexpr long kMostMeshSide = 256;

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
    bool m_bMaskView = false;  // cheat mode with Tab held: the "mask_spt" pictures are drawn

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
