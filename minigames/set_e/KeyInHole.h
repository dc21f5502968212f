// The keys fitted into a turning lock (type 335). Keys ("mutex" 200, "brush" the lock angle in
// degrees at which each fits) stand in a column; the one within 30 of the keyhole ("gun_delta_pos")
// is pushed in by "gun_delta_pos_kernel" and stays when the lock stands within "step" degrees of its
// angle and no key holds that angle, else it goes in (half way when the angle is held) and slides
// back. Cycle buttons (100) move the column and may turn the lock ("sequence" degrees), turn buttons
// (101) turn the lock by its "angles" (its "parent" 1 or 2 also moves the column down or up); placed
// keys turn with the lock, free keys re-lay centred on the slots. Solved with no free key. With
// "CheckButtonNeed" keys are swapped by clicks and the check button (777) tries them. The skip
// plays "bonus_matrix" (-1 the key at the keyhole, else a "mutex"). A check run or demonstration
// that runs out with keys left shows the wrong dialog, whose close starts over (after a skip the
// game then ends solved); without that dialog a demonstration ends solved and a check run starts
// over at once. State text: (1, 0) or (0, 0) for the demonstration, then each key's
// "icon_position"; a restore of (1, 0) plays the demonstration again.
// Data keys of CKeyInHole:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "gun_delta_pos": x,y pair, the keyhole: only a free key within 30 units of it can be pushed in; default
//     0,0.
//     "gun_delta_pos_kernel": x,y pair, the offset from a key's place to its pushed-in place; default 0,0.
//     "step": number, degrees, the tolerance of the angle test; default 0 (exact).
//     "CheckButtonNeed": flag 0/1; default 0 (a click pushes the key at the keyhole in). 1: the swap mode,
//     clicks swap keys and the check button tries them.
//     "bonus_matrix": text "a|b|c", the skip's demonstration steps; default empty (the skip ends the game at
//     once).
//     "back_fx_time_on": number; default 0. Above 0, during the demonstration each frame lasts it / 100
//     seconds.
//     "back_counter_check_spt1": dialog name; default "WrongDialog". A dialog of the game screen shown when a
//     key is refused.
//     "blink_mg_objects_particle": flag 0/1; default 0 (1: a refused key shows that dialog).
//     "back_translate_4": sound name; default none. Played with the wrong dialog when a check or
//     demonstration run ends with keys left.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "cursor": cursor name shown over the sprite; default none.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//   each key ("mutex" 200), standing in the column of free keys:
//     "brush": whole number, degrees, the lock's angle at which it fits; default 0. It stays in only when the
//     lock is at its angle and no other key holds that angle; the game is won when every key is in.
//     "user_sound_place": sound name played when it goes in; default none.
//     "user_sound_rotate": sound name played when it is refused; default none.
//   each cycle button ("mutex" 100), moving the column of free keys one place:
//     "accept_good_state": flag 0/1, the direction of the move; default 0.
//     "sequence": whole number, degrees it also turns the lock; default 0 (no turn).
//     "paint": whole number, the "mutex" of the lock; required.
//     "press_sound": sound name of the click; default none.
//   each turn button ("mutex" 101), turning the lock (the keys in it turn along):
//     "paint": whole number, the "mutex" of the lock; required.
//     "press_sound": sound name of the click; default none.
//   the lock (the sprite whose "mutex" the buttons name):
//     "angles": whole number, degrees per turn of a turn button; default 1.
//     "parent": whole number; default none. 1: a turn also moves the column one way, 2 the other.
//   the check button ("mutex" 777, swap mode):
//     "States": its images; required.
//   Worked example: tests/minigames/harness/fixtures/KeyInHoleFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CKeyInHole : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTurning = 2, kPushing = 3, kSlidingBack = 4, kSolved = 10, kRelayout = 11;
    static constexpr int kKey = 200, kCycleButton = 100, kTurnButton = 101, kCheckButton = 777;
    static constexpr int kStepKeyAtKeyhole = -1;
    static constexpr float kKeyholeReach = 30.0f, kMoveSpeed = 3.0f, kTurnSpeed = 3.0f;

    ~CKeyInHole() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The queued keys' places rotated by one: with `down` each takes the place of the key after it.
    void CycleKeys(bool down);
    // The free keys in height order on the slots, centred.
    void RelayoutKeys();
    // Whether the key fits the lock's angle (the angle then counts as held).
    bool KeyFitsLock(const TSpriteStates& key);
    bool IsFreeKey(const TSpriteStates* sprite) const { return sprite && sprite->mutex == kKey && !sprite->m_bPlaced; }
    size_t FreeKeyCount() const;

    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pLock = nullptr;
    TSpriteStates* m_pTestKey = nullptr;
    TSpriteStates* m_pSelectedA = nullptr;
    TSpriteStates* m_pSelectedB = nullptr;
    std::vector<engVector> m_Slots;
    std::vector<TSpriteStates*> m_Queue;
    engVector m_vKeyhole;
    std::vector<float> m_UsedAngles;
    bool m_bAngleHeld = false;  // the lock's angle was held when the key was pushed
    bool m_bDemonstration = false;
    bool m_bSwapMode = false;
    bool m_bCheckRun = false;
    std::vector<int> m_Steps;
    size_t m_nStepIndex = 0;
    CBaseGui* m_pWrongDialog = nullptr;

private:
    // The steps of a frame: whether a sprite takes the pointer, the idle state, the turn and the push.
    bool AwayFromKeyhole(const TSpriteStates* sprite) const;
    bool Pointable(const TSpriteStates* sprite) const;
    bool StepIdle(TSpriteStates* pressed, TSpriteStates* hovered);
    void StepTurning();
    void StepPushing();
    void Act(TSpriteStates& sprite);
    void TurnPlacedKeys(float radians);
    // The step's sprite, or null when it names none.
    TSpriteStates* StepSprite(int step);
    void RunOutOfSteps();
};
