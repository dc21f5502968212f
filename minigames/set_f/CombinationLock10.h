// The pin-ring lock (type 258). Rings ("mutex" 100) hold a row of values ("vector_int"), drawn as
// pins ("drop_spt", "min_height" apart) where a value is not 0, and a code ("neighbors", "|"
// between integers). A turn button (20) moves the first value of the ring its "parent" names to
// the end; the check button (id 10) tries the lock: after "pause_time" the rings stand at their
// "need_position", after twice that they come back and the lock opens when each ring's row equals
// its code over the shorter length, else "sound_lose" plays and play goes on. Release clicks; no
// state text.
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
