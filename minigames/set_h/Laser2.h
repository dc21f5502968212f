// The light beams reflected by turning mirrors onto targets (type 183): sources ("mutex" 30) send
// beams that mirrors ("mutex" 10) reflect, traced anew every update; targets ("mutex" 20) of the
// beam's colour light up. Mirrors turn by dragging, by click steps or slide along curved paths;
// held rotation buttons ("mutex" 50) turn other sprites. Solved when every target is lit (or exactly
// the listed ones); the field is drawn in the interface pass. The state text holds every angle.
// Data keys of CLaser_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "fire_anim": movie name; default none. Drawn at "fire_position" (x,y) from the start until it ends.
//     "gun_anim": movie name; default none. The win movie, at "gun_delta_pos" (x,y).
//     "step": number; default 0. The length factor of the drawn beam picture.
//     "arroy_pos", "dynamic_border_local_position": x,y points; default 0,0. Corner and size of the
//     rectangle that stops beams (used when the x of "arroy_pos" is not 0).
//     "arroy_rotation": number, degrees; default 0. A click step (with "back_translate_2").
//     "divide_min_lim": number, "ApproachAngle" speed; default 0. A step's turn.
//     "divide_max_lim": number; default 0. The turning speed factor of the skip.
//     "show_skip": flag 0/1; default 0. Set: the skip turns the mirrors into place.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: exactly the targets of "ints" (ids, in list
//     order) must be lit.
//     "user_sound1": sound name; default none. More targets lit than before.
//     "sound_win": sound name; default none. The mirrors' path changes.
//     "CheckButtonNeed": flag 0/1; default 0. Set: a geometry overlay, with circles of "max_time_limit".
//     "back_translate_1", "back_translate_2", "back_translate_4", "back_translate_5": texts; default empty
//     (off). Not empty: beams under the mirrors; click steps in place of dragging; curved mirrors;
//     mirrors slide along their "Points".
//     "back_counter_check_spt3", "back_counter_check_spt5": texts; default empty (off). Not empty:
//     one-sided mirrors that targets no longer stop; targets hit by the pixels of the beam picture.
//   every sprite record:
//     "mutex": whole number; default 0. 0 a decoration, 10 a mirror, 20 a target, 30 a source, 50 a rotation
//     button.
//     "first_angle": whole number, degrees; default 0. Its angle at the start and at a reset.
//     "render_up": flag 0/1; default 0. Set: also drawn in the last pass.
//     "mask_spt": sprite name; default none (it cannot be picked). Its pick picture.
//     "States": sprite names; required: image 1 normal, 2 under the pointer or lit.
//   each mirror ("mutex" 10):
//     "need_position", "need_position2": x,y points in its picture; required: the ends of its mirror line.
//     "particle_fx_delta": x,y point; default 0,0. The signs give its normal before turning.
//     "paint": whole number; default 0 (every beam). The colour it reflects.
//     "id": whole number; default 0. Its low byte names it in the path.
//     "min_height", "max_height": numbers, degrees; default 0. Its angle limits while dragged.
//     "angles": whole number, degrees; default 1. Added to the angle before the limits are tested.
//     "Points": list of x,y points; default none. Its slide path; "velocity_angle" its place on it (0 to
//     1), in the skip the solution angle (degrees; 0: it stays).
//     "speed": number; default 1. The largest path step a frame (below 0: the slide runs against the
//     pointer); the skip's glide speed.
//     "icon_position": x,y point; default 0,0 (it stays). The skip's target place.
//     "vector_int": list of sprite ids; default none. Slid with it.
//     "press_sound": sound name; default none. Picked. "user_sound1": a drag ends.
//   each target ("mutex" 20):
//     "need_state": whole number; required: the colour it takes.
//     "paint": whole number, pixels; required: the radius of its hit circle, at "need_position2" from it.
//     "movie", "movie2": movie names; default none. Looped while unlit and while lit.
//     "parent": whole number, a sprite "id"; default none. Its movies are drawn from that sprite.
//     "press_sound": sound name; default none. Lit.
//   each source ("mutex" 30):
//     "paint": whole number; default 0. The beam's colour.
//     "parent": whole number, a sprite "id"; default none. The first piece of its beam never hits it.
//     "States": sprite names; required: its first image is the beam picture.
//   each rotation button ("mutex" 50):
//     "brush": whole number; required: the "id" of the sprite it turns while held.
//     "speed": number, degrees a frame; default 1.
//     "accept_good_state": flag 0/1; default 0. Set: it turns the angle up, else down.
//     "press_sound": sound name; default none. Held.
//   Worked example: tests/minigames/harness/fixtures/SetHBeamFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CLaser_2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kDragging = 2, kSliding = 5, kStepping = 6, kSolvedWait = 9, kSolved = 10,
                         kSkipping = 11;
    static constexpr int kDecorMutex = 0, kMirrorMutex = 10, kTargetMutex = 20, kSourceMutex = 30,
                         kButtonMutex = 50;
    // Pieces traced per source before the last, untraced one; the length of every piece as sent.
    static constexpr int kTracedPieces = 10;
    static constexpr float kBeamLength = 1000.0f;
    static constexpr float kSolveDelay = 2.0f;
    // A mend: slide paths longer than this are not evaluated, far beyond the handful of points a
    // path needs; the curve's whole-number weights would overflow past about 62.
    static constexpr size_t kMostPathPoints = 60;

    // One straight piece of a beam; `from` is never hit by the piece.
    struct BeamSegment {
        engVector start, end;
        float angle = 0.0f;
        TSpriteStates* from = nullptr;
        int colour = 0;
    };

    ~CLaser_2() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The mirror's reflecting line (ends in field plus origin) and its normal; false for a sprite
    // that is not a mirror.
    bool GetMirrorLine(const TSpriteStates& sprite, engVector& p1, engVector& p2, engVector& normal) const;
    bool IntersectBorder(const BeamSegment& segment, engVector& hit) const;
    TSpriteStates* FindSpriteUnderMouse(const engVector& point);
    void TraceBeams();
    void TraceSegment(BeamSegment segment, int& depth, std::vector<BeamSegment>& list);
    // Lights and unlights the targets; true when solved.
    bool CheckTargets();

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_Sources;
    std::vector<std::vector<BeamSegment>> m_BeamPaths;
    TSpriteStates* m_pRotationSpt = nullptr;
    engVector m_vGrab;
    float m_fGrabAngle = 0.0f;
    float m_fSolveDelay = kSolveDelay;
    std::vector<TSpriteStates*> m_SkipMirrors;
    bool m_bSkipStarted = false;
    int m_iLitCount = 0;
    IMoviePlayer* m_pFireMovie = nullptr;
    IMoviePlayer* m_pWinMovie = nullptr;
    std::string m_sMirrorPath;
    std::string m_sPrevMirrorPath;
    engVector m_vLastMouse;

private:
    void DestroyTargetMovies();
    void PlaceAtFirstAngles();
    // The pointer, the movies and the state's step; false where the update ends there (a solved
    // state's wait, a slide without a path of three points).
    bool StepPointer(const engVector& mouse, float dt);
    void StepPlaying(TSpriteStates* hovered, const engVector& mouse, bool held, bool pressed);
    void StepDrag(const engVector& mouse, bool held);
    // False when the slide ends for a mirror without a path.
    bool StepSlide(const engVector& mouse, bool held);
    // One sprite a path step of `dy` along its "Points"; a path of no height does not move.
    void SlideAlongPath(TSpriteStates& sprite, float dy);
    void StepTurn();
    void StepSkip(float dt);
    void StepMirrorPathSound();
    void UpdateMovies(float dt);
    void RenderTargetMovies();
    void DrawBeams();
    void DrawSpriteOverlay(const TSpriteStates& sprite);
    static bool SwitchOn(const std::string& text) { return !text.empty(); }
};
