// The lock gate rings (type 39): the sprites of "mutex" 1 and 2 are two rings, each click on one
// turns it an eighth (0.785); on the release the game is won when each ring's whole degrees (the
// ceiling, a full turn read as 0) modulo 90 equal "points"[0].x and .y. Other sprites are only
// drawn. The state is every sprite's position; the ring angles are not kept.
// Data keys of CLockGate:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y pairs; entry 0 the required positions of ring 1 (x) and ring 2 (y) in whole degrees, 0 or
//     45; required (without it the game cannot be won).
//   the rings ("mutex" 1 and 2, the last of each; other sprites are drawn only):
//     "rotate": number, radians, its start angle; default 0.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CLockGate : public SetTemplateGame {
public:
    static constexpr int kFirstRing = 1, kSecondRing = 2;
    static constexpr int kWaitPress = 0, kWaitRelease = 1;
    static constexpr int kLookNormal = 1;

    CLockGate();
    ~CLockGate() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first ring in list order whose first image, turned with it, is opaque under the point.
    TSpriteStates* FindRingAt(const engVector& point);
    // The ring's value: its whole degrees (by 3.14 a half turn, rounded up once more than a
    // thousandth past a whole degree, 360 read as 0) modulo 90.
    static long RingValue(const TSpriteStates& ring);
    bool CheckSolved();

    float m_fStepAngle = 0.785f;
};
