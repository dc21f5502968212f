// The discs turned by buttons with pieces swapped between them (type 167), on the flower discs'
// base (its construction and both draws kept): a rotate button ("mutex" 200) turns its disc
// ("mutex" 100-150) one step of 2 pi / "angles" and the pieces on it ("vector_int") with it; a swap
// button ("mutex" 300) exchanges the piece at one angle of a disc with the piece at an angle of
// another ("rect"). Solved when, after a swap, every rule "value|angle" of every disc finds a piece
// of that value at that angle. The state text holds every angle and place and each disc's pieces.
// Data keys of CCollectFlower_4:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the sprite records:
//   each disc ("mutex" 100 to 150):
//     "vector_int": list of "mutex" values; required: the pieces on it.
//     "angles": whole number; default 1. Steps in a full turn (0: it does not turn).
//     "speed": number, radians a second; default 1 (0: a turn lands at once).
//     "min_length": number, radians; default 0. The tolerance of its rules.
//     "Animations": list of texts "value|angle"; required: its rules; each finds a piece of that "paint"
//     at that angle (radians, from the disc's angle).
//   each piece (a "mutex" a disc names):
//     "paint": whole number; required: its value.
//   each rotate button ("mutex" 200):
//     "sequence": whole number; required: the "mutex" of its disc.
//     "press_sound": sound name; default none. Clicked.
//   each swap button ("mutex" 300):
//     "rect": four numbers; required: "x1" the "mutex" of disc A, "y1" the angle on A, "x2" the
//     same of disc B, "y2" the angle on B (radians).
//     "min_length": number, radians; default 0. The tolerance for finding the two pieces.
//     "press_sound": sound name; default none. Clicked. "user_sound1": a swap made.
//   Worked example: tests/minigames/harness/fixtures/SetHStateFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/bases/CollectFlower.h"

class CCollectFlower_4 : public CCollectFlower {
public:
    static constexpr int kFirstDiscMutex = 100, kLastDiscMutex = 150, kRotateMutex = 200, kSwapMutex = 300;
    static constexpr float kSwapGlideSpeed = 2.0f;

    ~CCollectFlower_4() override;

    void Update(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    // Every rule of every disc holds.
    bool CheckSolved() override;

    TSpriteStates* FindPieceAtAngle(TSpriteStates* disc, float angle, float tolerance);
    static bool IsRuleDisc(const TSpriteStates& sprite) {
        return sprite.mutex >= kFirstDiscMutex && sprite.mutex <= kLastDiscMutex;
    }

    TSpriteStates* m_pTurningDisc = nullptr;
    TSpriteStates* m_pSwapPieceA = nullptr;
    TSpriteStates* m_pSwapPieceB = nullptr;
    std::map<int, std::vector<engVector>> m_Rules;
    std::map<int, std::vector<int>> m_StartPieces;

private:
    void StepPointer();
    void StartRotation(TSpriteStates& button);
    void StartSwap(TSpriteStates& button);
    // One step of the running turn or swap; true while it still runs.
    bool StepMotion(float dt);
    bool StepDiscTurn(float dt);
    bool StepPieceSwap(float dt);
};
