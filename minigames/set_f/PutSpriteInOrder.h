// The queue of numbered pieces fed into code panels (type 257). Pieces ("mutex" 10, by id, their
// number in "paint") wait in a queue seen through a clipped window; the one nearer than 20 to the
// slot ("mutex" 50) is the front and shows image 3. A press on a panel ("mutex" 20) puts the front
// piece into it: the number joins the panel's entered code ("need_states"), shown by the display
// sprites "parent" + 100 + i, and "step" places of the queue glide up by one. Solved when every
// panel's entered code equals its code ("neighbors"). With "type_no_demo" a wrong or surplus digit
// opens the "spec_obj_matrix" dialog, whose close starts the game over (no dialog: at once). No
// state text.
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
