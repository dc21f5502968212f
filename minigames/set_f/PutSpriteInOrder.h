// The queue of numbered pieces fed into code panels (type 257). Pieces ("mutex" 10, by id, their
// number in "paint") wait in a queue seen through a clipped window; the one nearer than 20 to the
// slot ("mutex" 50) is the front and shows image 3. A press on a panel ("mutex" 20) puts the front
// piece into it: the number joins the panel's entered code ("need_states"), shown by the display
// sprites "parent" + 100 + i, and "step" places of the queue glide up by one. Solved when every
// panel's entered code equals its code ("neighbors"). With "type_no_demo" a wrong or surplus digit
// opens the "spec_obj_matrix" dialog, whose close starts the game over (no dialog: at once). No
// state text.
// Data keys of CPutSpriteInOrder:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the largest piece "id" the queue's front may have; default 0 (no piece comes
//     forward: the game is not won).
//     "step": number; default 0 (nothing moves). The queue places that move on (cut to a whole number, at
//     most 10) and the glide speed (1 = 333 units a second).
//     "gun_delta_pos": x,y pair, the queue window's top left from the field origin; default 0,0.
//     "gun_delta_pos_kernel": x,y pair, the window's width and height; default 0,0. The pieces are drawn
//     clipped to it.
//     "type_no_demo": flag 0/1; default 0 (1: each digit entered is checked at once against the panel's
//     code).
//     "spec_obj_matrix": dialog name; default none (the game starts over at once). A dialog of the game
//     screen shown on a wrong or surplus digit; its close starts the game over.
//     "fire_anim": particle effect name shown from the start, at "fire_position" (x,y pair); default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0. Pieces come forward by rising "id".
//     "visible": flag 0/1; default 1 (0: not drawn).
//     "cursor": cursor name shown over the sprite; default none.
//   the slot (the first "mutex" 50), where the queue's front piece stands:
//     "position": x,y pair; default 0,0. A piece within 20 units of it is at the slot.
//   each piece ("mutex" 10):
//     "paint": whole number, its digit, 1 to 9; default 0 (a 0 ends the code's display).
//     "user_sound1": sound name played when it goes into a panel; default none.
//     "States": image 3 while at the slot; required.
//   each panel ("mutex" 20), a click on which takes the front piece:
//     "neighbors": text of digits, the code to reach; required. The game is won when every panel's entered
//     code equals its own.
//     "parent": whole number, the base "id" of its display sprites; default none (no display).
//     "States": images 1 normal, 2 under the pointer; required.
//     Its display: sprite "parent" + 100 + i shows digit i of the entered code as its image digit + 1,
//     sprite "parent" + 109 shows (image 2) when a digit is 9, sprite "parent" + 200 shows the code's length + 1.
//   each decoration ("mutex" above 100):
//     "States": its image, drawn above the pieces; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <array>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CBaseGui;

class CPutSpriteInOrder : public SetFGame {
public:
    static constexpr int kPhaseWaiting = 1, kPhaseMoving = 5;
    static constexpr int kSlotMutex = 50, kPieceMutex = 10, kPanelMutex = 20, kDecorationMutex = 100;
    static constexpr size_t kQueueSize = 10;
    static constexpr float kSlotReach = 20.0f;

    CPutSpriteInOrder();
    ~CPutSpriteInOrder() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The first visible piece nearer than 20 to the slot becomes the front (image 3); none: null.
    void FindPieceAtSlot();
    // Entries 0.. of the queue from the ids first, first + 1, ... up to the first missing id, at
    // most `count` (and 10); the index of the last entry (-1 for none).
    int CollectQueue(long first, int count);
    // The queue of this move, each entry given the place of the one before it (entry 1 the slot).
    void MoveQueue();
    // Every panel's entered code equals its code.
    bool IsCodeEntered() const;
    // The panel's entered code on its display sprites, its digits tested at once with "type_no_demo".
    void ShowEnteredCode(TSpriteStates& panel);

    int m_nFirstId = 0;
    int m_nQueueLast = -1;
    std::array<TSpriteStates*, kQueueSize> m_aQueue{};
    CBaseGui* m_pCodeDialog = nullptr;
    TSpriteStates* m_pActiveSprite = nullptr;
    TSpriteStates* m_pSlotSprite = nullptr;
    int m_nAmbientEmitter = -1;

private:
    TSpriteStates* DisplaySprite(const TSpriteStates& panel, long offset);
    void PutInto(TSpriteStates& panel);
    bool StepQueue(float dt);
};
