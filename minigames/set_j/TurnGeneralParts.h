// The overlapping discs that carry parts to signs (type 82). Discs ("mutex" 1 to 999) turn about
// their centres when dragged; every part (1000) or sign (2000) within a disc's "min_length" at the
// grab turns with it, so parts pass from disc to disc through the overlaps. A disc drives the
// sprite its "sequence" names ("accept_good_state": the same way, else the other way), without that
// sprite's parts. On release the disc settles on its step at "coeff_swap" radians a second; then
// each sign in line with a disc (seen from the centre piece, "mutex" "max_count") is lit when the
// disc's parts sum to its "paint". Solved while every such sign is lit.
// Data keys of CTurnGeneralParts:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_count": whole number; required: the "mutex" of the centre piece the signs are seen from.
//     "coeff_swap": number, radians a second; default 0 (read as 1). A released disc's settling.
//   every sprite record ("mutex" 1 to 999 discs, 1000 parts, 2000 signs):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 grabbed or matched.
//   each disc:
//     "angles": whole number; default 1. Its steps in a full turn; disc "mutex" 1 sets the step of all.
//     "first_angle": whole number, steps; default 0. Its start angle (with "angles" not 0).
//     "min_length": number, pixels; default 0. Its radius: the parts within it are carried and counted.
//     "sequence": whole number; default 0. The "mutex" of the sprite it drives; 0 drives the first
//     sprite of "mutex" 0 (scenery), when there is one.
//     "accept_good_state": flag 0/1; default 0. Set: the driven disc turns the same way, else the other.
//     "user_sound1": sound name; default none. Grabbed. "press_sound": while it turns; "user_sound2":
//     while it passes its home step.
//   each part and sign:
//     "first_state": whole number; required: the "mutex" of the sprite it is placed round at the start.
//     "first_angle": whole number, degrees; default 0. Its angle round that sprite.
//     "max_height": number, pixels; default 0. Its distance from that sprite.
//     "paint": whole number; required: a part's value, a sign's wanted sum.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTurnGeneralParts : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSettling = 7;
    static constexpr int kPartMutex = 1000, kSignMutex = 2000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;
    static constexpr uint32_t kGateMs = 300;

    CTurnGeneralParts();
    ~CTurnGeneralParts() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsDisc(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 999; }
    // The topmost disc under the point.
    TSpriteStates* FindDiscAt(const engVector& point);
    // Every attached part put back on its circle about the disc, turned as the disc turned since
    // the grab.
    void MoveAttachedParts(const TSpriteStates& disc);
    // Lights or puts out every sign in line with a disc and the parts of that disc; true when every
    // such sign got its sum (false without a centre piece).
    bool CheckSums();

    TSpriteStates* m_pSpriteRotate = nullptr;
    float m_fSettleSpeed = 1.0f;
    engVector m_vLastMouse;
    TSpriteStates* m_pOverSpt = nullptr;
    std::vector<TSpriteStates*> m_AttachedParts;
    float m_fSectorAngle = 0.0f;

private:
    void PlaceOnStart();
    void Grab(TSpriteStates& disc);
    void TurnLinked(const TSpriteStates& disc, float delta, bool settling);
    void EndSettle(TSpriteStates& disc);
};
