// Pieces on rings turning about their own place (type 274): a piece's angle is its place on its ring
// ("paint"). A click selects a piece, a click on a second piece of its ring shifts the arc between
// them one place on while the far piece travels round ("collective": the two swap, with the first
// piece's linked pairs); the group variant turns whole rings by each piece's step. Solved when every
// piece is near its "need_angle", when the slots hold the pieces they want, or when each piece lies
// between its two wanted neighbours. The state text gives each sprite's position and (angle, 0).
// Data keys of CRotationAround_18:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "coeff_swap": number, radians a second pieces turn; default 0 (they turn at once).
//     "arroy_rotation": number, degrees between neighbouring places of a ring's arc; default 0.
//     "pause_time": number, seconds from the solve to the game's end; default 0.
//     "type_no_demo": flag 0/1; default 0 (two clicks on pieces of one ring move them). 1: the group variant,
//     a click turns whole rings.
//     "CheckButtonNeed": flag 0/1; default 0 (1: the ring-order variant, every piece between its two required
//     neighbours).
//     "alpha_matrix": text; default empty. "collective": two chosen pieces swap, with the pairs linked to the
//     first.
//     "spec_obj_matrix": text; default empty (the two pieces of a move are drawn again on top). Any text:
//     they are not.
//     "back_translate_1": text; default empty. Any text: pointing at a piece lights the pairs in its "Points"
//     too.
//     "back_translate_2": sound name played when a piece reaches its target angle; default none.
//     "sound_win": sound name looped while the game runs; default none.
//     "user_sound1": sound name played when a move ends; default none.
//     "user_sound2": sound name looped while a move runs; default none.
//     "bonus_matrix": localisation token of the caption; default none.
//     "words": font name of the caption; default none (no caption).
//     "step": number, the caption font's scale; default 0 (as it is).
//     "arroy_pos": x,y pair, the caption's (and the box's) place; default 0,0.
//     "gun_anim": font name of a text box showing the caption; default none (no box).
//     "iterations_matrix": text, the box's alignment style; default empty.
//     "fire_position": x,y pair, the box's width and height; default 0,0.
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip turns every piece to its
//     target first.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "Points" and "need_position2" use; default 0 (999: never picked).
//     "visible": flag 0/1; default 1 (0: not drawn).
//     "cursor": cursor name shown over the sprite; default none.
//     "movie2": movie name played on the sprite, at its place plus "icon_position" (x,y pair); default none.
//   each piece ("mutex" 100), whose angle is its place on its ring:
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "need_angle": whole number, degrees, its target angle; default 0. The game is won when every piece is
//     at its own.
//     "paint": whole number, its ring; default 0.
//     "Points": list of x,y pairs, linked pairs of "id"s; default empty.
//     "need_delta_first_angle": whole number, degrees a click turns it (group variant); default 0.
//     "vector_int": list of whole numbers, further rings ("paint") a click on it turns; default empty.
//     "sequence": whole number; default 0. Above 0: those further rings turn the other way.
//     "need_state": whole number, the slot it pairs with (group variant); default 0.
//     "need_position2": x,y pair, the "id"s of its required neighbours before and after it (ring-order
//     variant); default 0,0.
//     "user_sound1": sound name played when it is first pointed at; default none.
//     "press_sound": sound name played when it is chosen or let go; default none.
//     "move_sound": sound name played when a move begins; default none.
//     "States": images 1 normal, 2 pointed at, 3 chosen, 4 placed, 5 placed and pointed at; required.
//   each slot ("mutex" 200, group variant):
//     "paint": whole number, its ring; default 0.
//     "need_angle": whole number, degrees, its angle; default 0.
//     "need_state": whole number, the piece it wants; default 0. The group variant is won when every slot
//     holds its piece.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class BitmapFont;
class CTextBox;

class CRotationAround_18 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kSlotMutex = 200, kNeverPickedId = 999;
    static constexpr int kPhaseTurning = 2, kPhaseSwapping = 3, kPhaseShifting = 5;
    static constexpr int kImagePlacedHover = 5;
    // Angles within this many radians count as the same place.
    static constexpr float kPlaceTolerance = 0.2f;
    // A save finishes a running move with updates of this many seconds.
    static constexpr float kSaveStep = 0.3f;

    CRotationAround_18();
    ~CRotationAround_18() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first sprite in list order, "id" not 999, whose turned picture holds the point.
    TSpriteStates* FindPieceAt(const engVector& point);
    // Updates the pieces' looks and answers whether the puzzle is solved.
    bool CheckPieces();
    // The target of a piece sent forward from angle a to angle b: pieces travel toward larger angles.
    static float ForwardTarget(float from, float to);

    TSpriteStates* m_pActiveSprite = nullptr;
    TSpriteStates* m_pSecondSprite = nullptr;
    float m_fActiveAngle = 0.0f, m_fSecondAngle = 0.0f;
    std::unique_ptr<CTextBox> m_pTitleBox;
    std::string m_sTitle;
    SoundChannelHandle m_RotateSound;
    SoundChannelHandle m_LoopSound;
    BitmapFont* m_pFont = nullptr;
    float m_fTimer = 0.0f;
    std::multimap<float, TSpriteStates*> m_mArc;
    std::vector<std::pair<TSpriteStates*, TSpriteStates*>> m_vLinkedPairs;
    std::vector<TSpriteStates*> m_vTurningPieces;

private:
    bool IsPiece(const TSpriteStates* sprite) const { return sprite && sprite->mutex == kPieceMutex; }
    std::vector<TSpriteStates*> PairsOf(const TSpriteStates& piece);
    void LightForHover(TSpriteStates* sprite);
    void DimAfterHover(TSpriteStates* sprite);
    void StepHoverLooks(TSpriteStates* pointed);
    void ClickPiece(TSpriteStates& piece);
    void StartMove(TSpriteStates& second);
    // One step of the running move or turn; the phase steps that need no input.
    void StepMoves(float dt);
    bool TurnPiece(TSpriteStates& piece, float target, float dt);
    void EndMoveSounds();
    void StopChannel(SoundChannelHandle& channel);
    void RemakeMovies();
    void DestroyMovies();
};
