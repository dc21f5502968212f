// Objects transformed onto their outlines (type 118): an object ("mutex" 1) dragged into the working
// area becomes the active one; sliders (12-15) set its zoom, rotation and stretch within its
// "Points" ranges and rotation buttons (19) turn it; at a release within every tolerance it snaps
// onto its target. Movie buttons (2) play a movie and then show another sprite. Won when every object
// is at its target. The transform mode saves every sprite's place, draw index and transform.
// Data keys of CTransformSprite:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: the plain mode (objects dropped on targets, no working area).
//     "points": list of two x,y points, the corners of the working area from the field origin; required in the
//     transform mode (without them no object becomes active).
//     "bonus_matrix": text; default empty. "horizontal": the sliders move along x, else along y.
//     "words": font name of the caption box; default none (no caption).
//     "back_counter_check_spt1": text, the caption box's alignment style; default empty.
//     "arroy_pos": x,y point, the caption box's place; default 0,0.
//     "fire_position": x,y pair, the caption box's width and height (whole numbers); default 0,0.
//     "iterations_matrix": localisation token of the caption text; default empty.
//     "color_stat": whole number as text; default 0. Not 0: the debug overlay of the active object.
//     "sound_win": sound name; default none. The game solved.
//   each sprite:
//     "mutex": whole number, its role; default 0 (scenery). 1 an object, 2 a movie button, 12 the zoom slider, 13 the
//     rotation slider, 14 the horizontal and 15 the vertical stretch slider, 19 a rotation button.
//     "position": x,y point, its start place from the field origin; default 0,0.
//     "States": sprite names; required: image 0 is drawn, the looks copy images 1 to 5 into it.
//     "press_sound": sound name; default none. Pressed; an object also when dropped off its target.
//     "visible": flag 0/1; default 1 (read by the plain mode only).
//   each object ("mutex" 1):
//     "first_angle": whole number, degrees, its start rotation; default 0.
//     "Points": list of 10 x,y points; required (an object with fewer is never at its target): 0 to 3 the ranges (min
//     x, max y) of zoom, rotation, horizontal and vertical scale along a slider; 4 the target place; 5 y the target
//     rotation; 6 the target scales; 7 the position tolerances; 8 y the rotation tolerance; 9 the scale tolerances.
//     "need_delta_first_angle": whole number, the "id" of another object that must be at its target too; default 0
//     (none).
//     "movie": movie name of its hint movie; default none.
//     "icon_position": x,y point, where its movie is drawn; default 0,0.
//     "user_sound1": sound name; default none. The object snaps onto its target.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset started on the snap; default none, 0,0.
//   each slider ("mutex" 12 to 15):
//     "min_height", "max_height": numbers, its travel along y (x when horizontal); default 0 (either 0: it does not
//     move).
//     "user_sound2": sound name; default none. Released with the active object off its target.
//   each rotation button ("mutex" 19):
//     "check_angle": number, degrees added a press (below 0 turns the other way); default 0.
//     "speed": number, its turning speed; default 1.
//   each movie button ("mutex" 2):
//     "movie2": movie name played on a press; default none.
//     "icon_position": x,y point, where the movie plays; default 0,0.
//     "need_state": whole number, the "id" of the sprite shown when the movie has ended; default 0.
//   Worked example: tests/minigames/harness/fixtures/SetITowerFixtures.cpp
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/engRect.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;
class IMoviePlayer;
struct TSpriteStates;

// The transform of an object: uniform zoom, rotation in degrees and the two stretches.
struct TSpriteTransform {
    float zoom = 1.0f;
    float rotation = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
};

class CTransformSprite : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kTurning = 2, kSliding = 5, kMovie = 8, kSolved = 10;
    static constexpr int kScenery = 0, kObject = 1, kMovieButton = 2, kZoomSlider = 12, kRotationSlider = 13,
                         kStretchXSlider = 14, kStretchYSlider = 15, kRotationButton = 19;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookActive = 3, kLookAtTarget = 4, kLookDragged = 5;

    CTransformSprite();
    ~CTransformSprite() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool PlainMode() const { return words.type_no_demo; }
    bool HorizontalSliders() const { return words.bonus_matrix == "horizontal"; }
    TSpriteStates* PickAt(const engVector& point);
    bool IsAtTarget(const TSpriteStates* object);
    void SnapToTarget(TSpriteStates& object);
    bool CheckAllAtTarget();
    void SetActiveObject(TSpriteStates* object);
    void ApplySlider(const TSpriteStates* slider);
    void SyncSliders(const TSpriteStates* object);
    // The transform of the sprite (added with the defaults when missing).
    TSpriteTransform& TransformOf(const TSpriteStates* sprite) { return m_mapTransforms[sprite]; }

    std::vector<TSpriteStates*> m_vDrawOrder;
    std::map<const TSpriteStates*, TSpriteTransform> m_mapTransforms;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nGameState = kIdle;
    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pActiveObject = nullptr;
    engVector m_vGrabOffset;
    engRect m_rcDropArea;
    std::unique_ptr<CTextBox> m_pCaption;
    TSpriteStates* m_pMovieButton = nullptr;
    IMoviePlayer* m_pButtonMovie = nullptr;

private:
    static bool IsSlider(const TSpriteStates* sprite);
    bool IsAtTargetAsked(const TSpriteStates* object, std::set<const TSpriteStates*>& asked);
    void StartObjects();
    void DestroyHintMovies();
    void StepIdle(TSpriteStates* hit, const engVector& pointer);
    void StepDragging(const engVector& pointer, bool released, float dt);
    // False when the frame ends here (a turn without its object or button).
    bool StepTurning();
    void StepSliding(const engVector& pointer, bool released);
    void StepMovie();
    void SnapActiveWithEffect();
    void WinCheck();
    void StepEffects(float dt);
    void DrawAt(const TSpriteStates& sprite, float angle, float sx, float sy, uint32_t colour) const;
    void DrawHintMovie(const TSpriteStates& sprite);
    void DrawOverlay();
    void DrawCaption();
};
