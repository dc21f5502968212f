// An abacus (type 133): rods ("mutex" 101-120, "Points" their places from first to last) carry beads
// ("mutex" 1, "sequence" their rod). A press on a bead slides it and the beads beyond it toward the
// rod's last place when a free place lies after it, else it and the beads before it toward the
// first; they slide place by place until packed. Won when every rod has its "need_state" beads
// packed at its last place. Presses wait 500 ms from the set-up.
// Data keys of CAbacus:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each rod ("mutex" 101 to 120):
//     "Points": list of x,y points, its places from first to last; required.
//     "need_state": whole number, the beads wanted packed at its last place; default 0.
//     "speed": number, the sliding speed of its beads (1 = 333 units a second); default 1.
//   each bead ("mutex" 1):
//     "sequence": whole number, the "mutex" of its rod; required.
//     "position": x,y point, its start place (on a place of its rod); default 0,0.
//     "press_sound": sound name; default none. The bead pressed.
//   Worked example: tests/minigames/harness/fixtures/SetILockFixtures.cpp
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

// Moves the point by dt x speed x 200 toward the target; when it was at most that far, puts it on
// the target and answers the step left over, else 0.
float StepTowardSlot(engVector& point, const engVector& target, float dt, float speed);

// One rod: its places (each a point and the bead lying there, or none), the slide's direction
// (true: toward the last place), the clicked bead's place and the sliding speed.
struct AbacusRod {
    std::vector<engVector> points;
    std::vector<TSpriteStates*> beads;
    bool towardLast = false;
    size_t clicked = 0;
    float speed = 1.0f;
};

class CAbacus : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kSliding = 5, kEvaluate = 9, kSolved = 10;
    static constexpr int kBeadMutex = 1, kFirstRodMutex = 101, kLastRodMutex = 120;
    static constexpr int kImageNormal = 1, kImagePressed = 3;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms
    static constexpr float kSaveStep = 0.03f;

    ~CAbacus() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Lays every rod's beads on the places nearest them, each place taking the nearest bead left.
    void BuildRods();
    AbacusRod* FindRod(TSpriteStates* rod);
    // One step of the active rod's beads; true when a bead moved.
    bool SlideBeads(float dt);
    // Every rod has its "need_state" beads counted from its last place up to the first free one.
    bool IsWon() const;

    int m_nGameState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    AbacusRod* m_pActiveRod = nullptr;
    std::map<TSpriteStates*, AbacusRod> m_mapRods;  // in list order of the rods

private:
    void PressBead(TSpriteStates& bead);
    void SlideOne(AbacusRod& rod, size_t place, float dt, bool& moved);
    float RodSpeed(const AbacusRod& rod);
};
