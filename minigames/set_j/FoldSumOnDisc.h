// The number discs summed on a ring (type 81). Discs ("mutex" 1 to 999) carry one number per step
// ("Animations"); the ring ("mutex" 1000, the last one) divides the turn into "angles" sectors and
// names each sector's sign ("Animations": the signs' "mutex"), which wants the sum in its
// "sequence". A dragged disc turns (with the disc its "sequence" names, the same way under
// "accept_good_state", else the other way) and settles on its step; then every disc snaps and each
// sign whose sector adds up lights. Solved while every named sign matches. The state text keeps
// every sprite's angle.
// Data keys of CFoldSumOnDisc:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "coeff_swap": number, radians a second; default 0 (read as 1). A released disc's settling.
//   every sprite record:
//     "mutex": whole number; default 0. 1 to 999 discs, 1000 the ring (the last counts), the signs the ring names.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 grabbed or matched.
//   each disc:
//     "angles": whole number; default 1. Its steps in a full turn.
//     "first_angle": whole number, steps; default 0. Its start angle.
//     "Animations": list of whole numbers as texts; required: its numbers, one a step in order.
//     "sequence": whole number; default 0 (none). The "mutex" of the disc it drives.
//     "accept_good_state": flag 0/1; default 0. Set: the driven disc turns the same way, else the other.
//     "user_sound1": sound name; default none. Grabbed. "press_sound": while it turns; "user_sound2":
//     while it passes its home step.
//   the ring ("mutex" 1000):
//     "angles": whole number; required: its sectors.
//     "Animations": list of whole numbers as texts; required: a sector's sign, by its "mutex", in order.
//   each sign:
//     "sequence": whole number; required: the sum wanted in its sector.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CFoldSumOnDisc : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSettling = 7;
    static constexpr int kRingMutex = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;
    static constexpr uint32_t kGateMs = 300;

    CFoldSumOnDisc();
    ~CFoldSumOnDisc() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsDisc(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 999; }
    // The first disc of that "mutex" (none outside 1 to 999).
    TSpriteStates* FindDisc(int mutex);
    // Lights or puts out the ring's signs by the sums of their sectors; true when every named sign
    // that exists matches (false without a ring or sectors).
    bool CheckSums();

    TSpriteStates* m_pSpriteRotate = nullptr;
    float m_fSettleSpeed = 1.0f;
    engVector m_vLastMouse;
    TSpriteStates* m_pOverSpt = nullptr;
    TSpriteStates* m_pRingSpt = nullptr;

private:
    void PlaceDiscs();
    void TurnLinked(const TSpriteStates& disc, float delta, bool settling);
};
