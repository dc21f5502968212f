// Pieces exchanged two at a time with their angles (type 247): a click swaps a piece with its
// partner ("type_no_demo"), or two picked pieces swap, with their linked pieces too; a turning step
// may follow, turning the numbered pieces and moving each to the place of its number. Completed
// groups show their message; solved when every sprite stands home at its angle, or by the clock
// check of the groups' pointers. The game keeps no state text.
// Data keys of CSwapRotation:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "type_no_demo": flag 0/1; default 0 (the select mode: two clicks choose the two pieces). 1: the
//     partner mode, a click swaps a piece with its "parent".
//     "CheckButtonNeed": flag 0/1; default 0 (1: in the select mode the pieces the two chosen ones name
//     in "brush" swap as well).
//     "words": text; default empty. Any text: a turning step follows every select-mode swap.
//     "ints": list of whole numbers, the "paint" numbers of the pieces that turn; default empty.
//     "min_time_limit": number, radians a second of the turning step; default 0 (it turns at once).
//     "max_time_limit": number, the move speed of the turning step (1 = 333 units a second); default 0
//     (at once).
//     "blink_mg_objects_particle": flag 0/1; default 0 (1: the clock check decides the win).
//     "divide_min_lim": number, the clock check: the different angles a group needs; default 0.
//     "arroy_rotation": number, the clock check: degrees between neighbouring pointers; default 0.
//     "back_fx": particle effect name of the background, at "back_fx_pos" (x,y pair); default none.
//     "back_fx_up_pos": x,y pair; default 0,0 (no clip). With "back_fx_pos" the clip rectangle of the
//     drawing (place and size), used when both x values are not 0.
//     "gun_anim": font name of the message box; default none (no box).
//     "iterations_matrix": text, the box's alignment style; default empty.
//     "fire_position": x,y pair, the box's width and height; default 0,0.
//     "arroy_pos": x,y pair, the box's place; default 0,0.
//     "user_sound1": sound name played when a swap puts a piece on its target; default none.
//     "sound_win": sound name played when a group is complete; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "parent", "brush" and "vector_int" use; default 0.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each piece (any "mutex" but 0), swapped with another of its group:
//     "need_position": x,y pair, its target place; default 0,0.
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "need_angle": whole number, degrees, its target angle; default 0. The game is won when every
//     sprite stands on its target place at its target angle (outside the clock check).
//     "first_state": whole number, the start "paint" (the number of its place); default 0.
//     "need_delta_first_angle": whole number, degrees a turning piece turns; default 0.
//     "sequence": whole number, its group; default 0.
//     "parent": whole number, the partner's "id" (partner mode); default none.
//     "brush": whole number, the linked piece's "id"; default 0 (none).
//     "press_sound": sound name of the click; default none.
//     "user_sound_place": sound name of a swap within the group; default none.
//     "States": images 1 normal, 2 under the pointer, 3 chosen, 4 placed; required.
//   each message sprite (any sprite with a "dialog"):
//     "dialog": localisation token; default none. Shown in the box once the sprites its "vector_int"
//     lists are all on their targets.
//     "vector_int": list of whole numbers, those sprites' "id"s; default empty.
//   each clock pointer ("mutex" 1), counted by the clock check:
//     "need_angle": whole number, degrees; default 0.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CSwapRotation : public SetFGame {
public:
    static constexpr int kPhaseTurning = 2, kPhasePartner = 3, kPhaseSelect = 4;
    static constexpr int kImageSelected = 3, kImagePlaced = 4;

    CSwapRotation();
    ~CSwapRotation() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;

    TSpriteStates* FindSpriteUnderPointer(const engVector& pointer);
    void SwapPieces(TSpriteStates* a, TSpriteStates* b);
    bool IsGroupDone(const TSpriteStates* piece);
    engVector FindPlaceOfPaint(int paint, float angle);
    void UpdateMessages();
    bool AllPlaced();
    static bool IsHome(const TSpriteStates& sprite);

    SoundChannelHandle m_CorrectSoundChannel;
    int m_iSelected = 0;
    TSpriteStates* m_pFirst = nullptr;
    TSpriteStates* m_pSecond = nullptr;
    TSpriteStates* m_pLinkedFirst = nullptr;
    TSpriteStates* m_pLinkedSecond = nullptr;
    bool m_bClickDone = false;
    int m_hBackEmitter = -1;
    std::unique_ptr<CTextBox> m_pTextBox;
    std::string m_srMessage;

private:
    void StopCorrectSound();
    void DestroyBackEmitter();
    void StepPartner(TSpriteStates* pointed, bool held, bool pressed);
    void StepSelect(TSpriteStates* pointed, bool held, bool pressed);
    void StepTurning(float dt);
    void StepHoverPlain(TSpriteStates* pointed);
};
