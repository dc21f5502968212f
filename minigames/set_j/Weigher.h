// A two-pan balance loaded with weights (type 98). The pans ("mutex" 100 and 200) have places at
// their "Points"; a weight ("mutex" above 999) is clicked up, carried and clicked down on the first pan
// it overlaps (its next free place), or sent home. Each pan hangs lower by its load ("max_height" of
// the pan and of its weights) less the other's and glides there; a rope ("sequence" of a pan) is
// stretched down to its pan. Solved when both pans hang level and, with "max_count", both loads
// equal it. The state text is per pan its place count and the weight on each place.
// Data keys of CWeigher:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). The pans' glide.
//     "max_count": whole number; default 0 (no target). The load each pan must carry.
//   every sprite record ("mutex" 100 the first pan, 200 the second, above 999 weights, 0 scenery):
//     "max_height": number; default 0. Its mass (a pan's own, a weight's).
//     "mask_spt": sprite name; default its shown image. The picture of the drop test.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 picked up.
//   each pan:
//     "Points": list of x,y points from the pan; required: its places, in order.
//     "sequence": whole number; default 0 (none). The "mutex" of its rope sprite (the pan's own: none, named in
//     the log).
//     "user_sound1": sound name; default none. The first pan: played while the pans move.
//   each weight:
//     "Animations": list of texts "pan:x,y"; default none. On the pan of that "mutex" it is drawn at the
//     pan's place + x,y.
//     "press_sound": sound name; default none. Picked up. "user_sound1": put down or sent back.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CWeigher : public SetTemplateGame {
public:
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageCarried = 3;
    static constexpr int kIdle = 0, kCarrying = 1;
    static constexpr int kFirstPan = 100, kSecondPan = 200, kLastNonWeight = 999;
    static constexpr uint32_t kWeigherGateMs = 101;  // more than 100 ms

    CWeigher();
    ~CWeigher() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Places the weights on their pans and, when the balance is due and both pans exist, puts both
    // pans at their balance heights at once (the ropes follow at the next balance step).
    void ApplyBalanceNow();
    // A pan's load: its own mass and those of the weights on its places (0 for no pan).
    float LoadOf(TSpriteStates* pan);
    // A pan's places (the weight's "mutex" on each, 0 free) live in the pan's m_vInts.
    static bool IsWeight(const TSpriteStates& sprite) { return sprite.mutex > kLastNonWeight; }

    TSpriteStates* m_pDragSprite = nullptr;
    engVector m_vGrabOffset;
    int m_nGameState = kIdle;
    float m_fPanSpeed = 1.0f;
    TSpriteStates* m_pHoverSprite = nullptr;
    bool m_bBalanceDirty = true;
    // Per weight its drawing offset on the pan of that "mutex".
    std::map<const TSpriteStates*, std::map<int, engVector>> m_mapPanOffsets;
    // The pans' movement sound is allowed (not during the set-up's silent pass).
    bool m_bPanSound = true;

private:
    // The frame past the gate: the pointer and its looks, the weights placed, the balance and the
    // state step (the release taken only when `takeRelease`), then the hint button.
    void StepFrame(float dt, bool takeRelease);
    void PlaceWeights();
    // Moves the pans toward their balance heights by dt; true while either still moves.
    bool MovePans(float dt, bool atOnce);
    void StretchRopes();
    void StepBalance(float dt);
    void Drop();
    // Puts the carried weight on the pan's first free place; false when the pan has none.
    bool PutOnPan(TSpriteStates& pan);
    bool OverPan(const TSpriteStates& pan) const;
    void ResetPlaces();
};
