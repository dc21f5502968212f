// The ring and column swap (type 254): a ring of pieces ("mutex" 100), listed at the start by sprite
// 500's "vector_int" and marked by "accept_good_state", and free pieces beside it. A click on a free
// piece swaps it with the first ring piece of exactly its x (its place in the ring too); buttons
// 201 and 202 turn the ring one place back or on, at once. Solved when every piece stands exactly on
// its "need_position", tested after every click. A free piece's "particle_fx" (placed at its
// "position" plus "particle_fx_delta") runs and shows only while the pointer is on it. No state
// text.
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CSwapSprites_3 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kRingId = 500, kTurnBackId = 201, kTurnOnId = 202;

    CSwapSprites_3();
    ~CSwapSprites_3() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The ring from sprite 500's "vector_int" (ids naming no sprite passed over), each marked.
    void BuildRing();
    // Every ring piece takes its target as its position.
    void ApplyTargets();
    // True when every "mutex" 100 sprite stands exactly on its "need_position".
    bool AllPlaced() const;
    // The swap of a free piece with the first ring piece of exactly its x; false when none is.
    bool SwapIntoRing(TSpriteStates& piece);
    // The ring turned by one place: each piece to the place of the one before it (`back`), else of
    // the one after it. An empty ring turns nothing.
    void TurnRing(bool back);

    std::vector<TSpriteStates*> m_vRing;

private:
    void StepHoverEffects(TSpriteStates* hovered, float dt);
    void Click(TSpriteStates& sprite);
};
