// The pin-ring lock (type 258). Rings ("mutex" 100) hold a row of values ("vector_int"), drawn as
// pins ("drop_spt", "min_height" apart) for its first "max_count" values that are not 0, and a code ("neighbors", "|"
// between integers). A turn button (20) moves the first value of the ring its "parent" names to
// the end; the check button (id 10) tries the lock: after "pause_time" the rings stand at their
// "need_position", after twice that they come back and the lock opens when each ring's row equals
// its code over the shorter length, else "sound_lose" plays and play goes on. Release clicks; no
// state text.
// Data keys of CCombinationLock_10:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "pause_time": number, seconds; default 0. The rings stand at their test place from "pause_time" to
//     twice that after the check button is pressed; then the verdict.
//     "max_count": whole number, the values of a ring drawn; default 0 (the first only, as 1).
//     "sound_win": sound name played when the lock opens; default none.
//     "sound_lose": sound name played when it stays shut; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "parent" uses; default 0 (10 is the check button).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each ring ("mutex" 100):
//     "vector_int": list of whole numbers, its row of values; a turn moves the first to the end; default
//     empty.
//     "neighbors": text "a|b|c", its code (blanks removed); default empty (any row opens). The lock opens
//     when every ring's row starts with its code.
//     "drop_spt": picture name of a pin; default none. Drawn for each value not 0 at the ring's place (no
//     field origin) plus i x "min_height" along x.
//     "min_height": number, units between two pins; default 0.
//     "need_position": x,y pair, its test place; default 0,0.
//   each turn button ("mutex" 20):
//     "parent": whole number, the "id" of the ring it turns; required.
//     "press_sound": sound name of the click; default none.
//   the check button ("id" 10):
//     "press_sound": sound name of the click; default none.
//     "States": images 1 normal, 3 while the lock is tried; required.
//   Worked example: demo/generator/tower_pin_lock.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CCombinationLock_10 : public SetFGame {
public:
    static constexpr int kPhaseTrying = 5;
    static constexpr int kRingMutex = 100, kTurnMutex = 20, kCheckId = 10;

    CCombinationLock_10();
    ~CCombinationLock_10() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every ring's row equals its code at each place both have (the lock's own test; the field
    // game's IsOpen is whether its window is open).
    bool IsCodeOpen() const;
    // The ring's first value moved to the end of its row; an empty row stays.
    static void TurnRing(TSpriteStates& ring);

    // Each ring's row as read, in list order of the rings.
    std::vector<std::vector<int>> m_vStartRings;
    float m_fCheckTime = 0.0f;

private:
    void Click(TSpriteStates& sprite);
    void StepTry(float dt);
    void DrawPins(const TSpriteStates& ring) const;
};
