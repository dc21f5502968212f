// The sliding pieces (type 273): pieces ("mutex" 100) dragged with the button held slide along one
// axis ("paint" 1 across, other "paint" up and down) by at most "step" a frame, a move taken whole
// only where the piece's collision image (its fifth "States" image) overlaps no blocking sprite;
// linked pieces follow, exits let a piece leave the field and slide out, a grid snaps released
// pieces, layers forbid crossing a lower piece. Goals: every piece home, passed its target, near it,
// the key's path clear on the grid, or the layers clear. A skip plays the solution script. State:
// every sprite's position in list order, scenery too (none while the skip plays).
// Data keys of CSpriteOnTheWay_3:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "step": number, units, the largest move of a dragged piece a frame; default 7 (0 reads as 7).
//     "coeff_swap": number, the speed of automatic moves (1 = 333 units a second); default 1 (0 or less reads
//     as 1).
//     "time_gun_spawn": number, the speed of the skip's moves; default 1 (at least 1).
//     "gun_delta_pos", "gun_delta_pos_kernel": x,y pairs; default 0,0. The field's top left and bottom right
//     corners. The first is the grid's origin too.
//     "back_fx_pos", "back_fx_up_pos": x,y pairs; default 0,0 (none). Place and size of the game's window
//     (used when both x are not 0): pieces are clipped to it and a pointer left or right of it plays no part.
//     "type_no_demo": flag 0/1; default 0 (1: no piece moves past its start on the side away from
//     its "need_position").
//     "blink_mg_objects_particle": flag 0/1; default 0. 1: the goal is tested after every drag step, and a
//     piece with an "id" need only pass its target's x.
//     "spec_obj_matrix": text; default empty. Any text: the near-target goal (every piece with a "min_length"
//     within it of its target).
//     "CheckButtonNeed": flag 0/1; default 0 (1: the grid variant, the key piece ("id" 100) must have its
//     path clear).
//     "width", "height": whole numbers, the grid's last column and row (at most 64); default 0.
//     "min_time_limit", "max_time_limit": numbers, the grid's column and row pitch; default 0.
//     "color_cast": text "a|b|c", the x offsets of the grid's columns from "gun_delta_pos"; default empty
//     (the pitch).
//     "words": text; default empty. Any text: the key's path is tested along y.
//     "back_translate_5": text; default empty. Any text: the key need only come within 30 units of its
//     target.
//     "back_translate_4": text; default empty. Any text: the layered variant, no piece may lie across a
//     crossing piece of a lower layer.
//     "divide_max_lim": number, units, the overlap margin of the layered variant; default 0.
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip plays the solution.
//     "points": list of x,y pairs; default empty. The skip's solution: step k moves the sprite of "id" "ints"
//     k to point k.
//     "ints": list of whole numbers, those "id"s; default empty.
//     "user_sound1": sound name played again whenever it ends while a piece is dragged; default none.
//     "debug_info": flag 0/1; default 0 (1: the field's bounds are drawn in red).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (100 is the key piece of the grid variant).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over a piece; default none.
//   each scenery sprite ("mutex" 0), drawn below the pieces:
//     "brush": whole number; default 0 (1: it is drawn again above the pieces).
//   each sprite with a "mutex" not 0, drawn by rising "first_state" (only "mutex" 100 is dragged):
//     "first_state": whole number, the drawing order and the layer; default 0.
//     "paint": whole number; default 0 (never blocks others). 1 slides along x, any other along y.
//     "States": its images; required. Image 1 normal, 2 pointed at, 3 left the field; the fifth name is its
//     collision shape, whose hot spot gives its half width and height.
//     "need_position": x,y pair; default 0,0 (no exit). Its target, or the exit point beyond the field's edge
//     it may leave by.
//     "min_length": number, units, its tolerance in the near-target goal; default 0 (it does not count).
//     "need_angle": whole number, the grid row (or column) it runs along in the grid variant; default 0.
//     "need_state": whole number, on the key piece: its half size in the path test; default 0 (its image's).
//     "icon_position": x,y pair; default 0,0 (no link). x the "brush" of a piece it drags along, y how far
//     that one follows each step.
//     "press_sound", "user_sound3": sound names of the pick-up and the release; default none.
//     "move_sound": sound name played when it has left by its exit; default none.
//     "user_sound2": sound name played when the pointer comes onto it; default none.
//   each hint sprite ("sequence" not 0):
//     "dialog": hint dialog name; default none. Opened while the button is held on it with no piece under the
//     pointer.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CSpriteOnTheWay_3 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kKeyId = 100;
    static constexpr int kPhaseSkipPick = 4, kPhaseDragging = 3, kPhaseLeaving = 5, kPhaseSkipMove = 9,
                         kPhaseSnapping = 11;
    static constexpr int kImageLeft = 3;
    static constexpr size_t kCollisionImage = 4;
    static constexpr float kDefaultStep = 7.0f, kKeyNear = 30.0f, kNoGap = 1000.0f;
    static constexpr uint32_t kDebugRed = 0xFFFF0000;

    CSpriteOnTheWay_3();
    ~CSpriteOnTheWay_3() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Whether the piece's collision image at (x, y) overlaps no other blocking sprite.
    bool CanPlace(const TSpriteStates& piece, float x, float y);
    // The field-bounds and exit rule; an allowed move from beyond a side starts the slide out.
    bool CheckExit(const TSpriteStates& piece, float x, float y, bool startsLeaving);
    // The layered rules: the piece at (x, y) crosses no lower piece of another axis; no pair crosses.
    bool CheckLayer(const TSpriteStates& piece, float x, float y) const;
    bool LayersClear() const;
    bool CheckGoal();

    static bool Horizontal(const TSpriteStates& sprite) { return sprite.paint == 1; }
    // The half sizes: the hot spot of the collision image ((0, 0) without one).
    static engVector HalfSize(const TSpriteStates& sprite);
    static Sprite* CollisionImage(const TSpriteStates& sprite);

    std::vector<TSpriteStates*> m_vSprites;
    std::vector<std::vector<engVector>> m_vGrid;
    TSpriteStates* m_pActiveSprite = nullptr;
    TSpriteStates* m_pPointedSprite = nullptr;
    engVector m_vGrabPoint;
    SoundChannelHandle m_DragSound;
    int m_nSolutionStep = 0;
    bool m_bSkipping = false;
    bool m_bInputArmed = false;

private:
    bool WindowSet() const;
    bool GridVariant() const { return words.CheckButtonNeed; }
    bool Layered() const { return !words.back_translate_4.empty(); }
    float AutoSpeed() const;
    void BuildGrid();
    TSpriteStates* LinkedOf(const TSpriteStates& piece);
    void DragStep(const engVector& pointer);
    void Release();
    void StepSkip();
    void StopDragSound();
};
