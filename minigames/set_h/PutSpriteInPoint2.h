// Pieces carried onto the slots of their group (type 156): a click picks a piece up, a second click
// drops it; a slot of the piece's "paint" whose picture the piece overlaps takes it (a taken slot
// hands its former piece to the player), anywhere else the piece flies home with "sound_lose".
// Solved when every slot holds the piece its "need_state" names. In the belt mode
// ("gun_default_strings" 1) the placed pieces ride a belt the arrows 201 and 202 scroll while
// hovered, wrapping by "arroy_rotation" past "gun_delta_pos_kernel"; at the end the belt glides to
// "arroy_pos" at "step" / 1100 (333 units a second each). The state text is the belt's offset, then
// per sprite its place and ("sequence", 0).
// Sprites by "mutex": 1-20 pieces, 100 slots ("need_position" the place taken), 200 arrows, 300 the
// final movie's anchor, 500 indicators ("vector_int": the "need_state" values they watch).
// Data keys of CPutSpriteInPoint_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "gun_default_strings": whole number; default 0. 1: the belt mode.
//     "gun_delta_pos": x,y point; default 0,0. The belt's offset at the start.
//     "gun_delta_pos_kernel": x,y point; default 0,0. The least (x) and greatest (y) offset before it wraps.
//     "arroy_rotation": number, pixels; default 0. The belt's wrap length.
//     "step": number, pixels a second; default 0. The scroll while an arrow is under the pointer; / 1100
//     the "MoveTowards" speed of the final glide (0: it lands at once).
//     "arroy_pos": x,y point; default 0,0. The belt's offset at the end.
//     "type_no_demo": flag 0/1; default 0. Set: a piece in its own slot is locked.
//     "sound_lose": sound name; default none. A piece dropped outside a fitting slot.
//   every sprite record:
//     "mutex": whole number; default 0. 1 to 20 pieces, 100 slots, 200 arrows, 300 the final movie's anchor, 500
//     indicators.
//     "sequence": whole number; default 0. 1: on the belt (its x moves with the belt).
//     "particle_fx": particle name; default none. Started at its place + "particle_fx_delta".
//   each piece:
//     "paint": whole number; default 0. Its group: it fits the slots of the same "paint".
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 carried or in its own slot.
//     "press_sound": sound name; default none. Dropped into a slot.
//   each slot ("mutex" 100):
//     "paint": whole number; default 0. Its group.
//     "need_state": whole number; required: the "mutex" of the piece that belongs there.
//     "need_position": x,y point; required: the place a dropped piece takes.
//     "States": sprite names; required: image 3 while the carried piece overlaps it.
//   each arrow ("mutex" 200; "id" 201 scrolls forward, 202 back):
//     "press_sound": sound name; default none. Played while the pointer is over it.
//   the first sprite record "mutex" 300:
//     "movie": movie name; default none. The final movie, at its place.
//   each indicator ("mutex" 500):
//     "vector_int": list of "need_state" values; default none. The slots it watches; image 3 once all hold
//     their pieces.
//   Worked example: demo/generator/observatory_slots.cpp; tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CPutSpriteInPoint_2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kCarrying = 1, kFinalGlide = 5, kFlyingBack = 6, kChecking = 9, kSolved = 10;
    static constexpr int kFirstPiece = 1, kLastPiece = 20, kSlotMutex = 100, kArrowMutex = 200, kMovieMutex = 300,
                         kIndicatorMutex = 500;
    static constexpr int kForwardArrow = 201, kBackArrow = 202;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageMarked = 3;
    // A piece this near a slot's place counts as in it.
    static constexpr float kInSlotDistance = 10.0f;
    // The MoveTowards factor of the flight home; "step" over this is the final glide's.
    static constexpr float kFlyBackSpeed = 10.0f, kGlideDivisor = 1100.0f;

    ~CPutSpriteInPoint_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsPiece(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= kFirstPiece && sprite->mutex <= kLastPiece;
    }
    bool BeltMode() const { return words.gun_default_strings == 1; }
    // Adds dx to the x of every sprite on the belt ("sequence" 1).
    void ScrollBelt(float dx);
    // Image 3 on every piece in its own slot; true when every slot holds its own piece.
    bool AllSlotsFilled();
    void UpdateIndicators();
    // The slot a carried piece would drop into: the first slot in list order of its "paint" whose
    // picture overlaps the piece's (with "type_no_demo", slots holding their own piece passed over).
    TSpriteStates* DropTarget(TSpriteStates* piece);
    // A piece in the slot whose "need_state" is its "mutex".
    bool InOwnSlot(const TSpriteStates* piece) const;

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSelectedSpt = nullptr;
    engVector m_vBeltOffset;
    // Slot -> the piece in it (null: empty).
    std::map<TSpriteStates*, TSpriteStates*> m_SlotPieces;
    IMoviePlayer* m_pFinalMovie = nullptr;

private:
    void FillSlotsFromPlaces();
    void StepArrows(TSpriteStates* hovered, float dt);
    void StepCarrying(bool released);
    void Drop(TSpriteStates* target);
    void ReleaseRuntime();
};
