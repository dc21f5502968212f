// Flower discs with an exchange button (type 119) on the flower discs (CCollectFlower): petals take
// no clicks; the button ("mutex" 200) exchanges the two selectable petals standing at the two places
// its "Points" name (a disc's "mutex", a number of steps), without a test. A petal counts as placed
// on its "paint" disc or on the disc its "need_delta_first_angle" names. Every finished turn or
// exchange sets the completion flag to the solved test, which can fall back.
// Data keys of CCollectFlower_2:
//   the keys of CCollectFlower (minigames/bases/CollectFlower.h), and in the description:
//   the exchange button ("mutex" 200):
//     "Points": list of two x,y points, the places it exchanges: x a disc's "mutex", y a number of steps; required
//     (without two the button does nothing).
//     "sequence": whole number; default 0. The button counts from "mutex" 100 on as a petal does: a "sequence"
//     naming a sprite (0 names the first scenery sprite) sets it on that sprite's place and into the solved
//     test. Give it a number no sprite has.
//   each petal ("mutex" 100 selectable, above 100 fixed):
//     "user_sound1": sound name; default none. Played once by the first petal when an exchange starts.
//     "paint": whole number, a disc ("mutex") it counts as placed on; default 0.
//     "need_delta_first_angle": whole number, a second disc it counts as placed on; default 0 (none).
//   Worked example: tests/minigames/harness/fixtures/SetICentreFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/bases/CollectFlower.h"

class CCollectFlower_2 : public CCollectFlower {
public:
    static constexpr int kButtonMutex = 200;
    static constexpr float kPetalAngleReach = 0.1f, kPetalAngleSlack = 0.01f;

    ~CCollectFlower_2() override;

    void Update(float dt) override;
    bool CheckSolved() override;
    // A running turn or exchange first ends as this game's frames end it (rule F), then the base's
    // text.
    std::optional<std::string> SaveState() override;

    // The first sprite of the "mutex" standing exactly on the point whose angle lies within 0.09 of
    // `angle` (or 2 pi - 0.01 and more from it); null when none.
    TSpriteStates* FindPetalAt(int kind, const engVector& point, float angle);
    // The angle of the button's place (steps x the step angle, wrapped) and its disc; false when the
    // entry or its disc is missing.
    bool ButtonPlace(const TSpriteStates& button, size_t entry, engVector& point, float& angle);

private:
    void StepHoverQuietly(TSpriteStates* found);
    // One frame of the running turn or exchange; true while one still runs.
    bool StepOwnAnimation(float dt);
    void PressButton(TSpriteStates& button);
    void StepButtonExchange(float dt);
    void EndWithSolvedTest();
};
