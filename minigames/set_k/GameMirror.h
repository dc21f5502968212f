// Mirrors that turn a beam (type 75). The sprite of "mutex" 3 is the beam's head: its "particle_fx"
// emitter draws the beam, which flies from its source diagonally in direction "first_state" (0 to
// 3) at "step" a second (0: one unit an update) inside the rectangle of the two "points". A mirror
// ("mutex" 1, "first_state" eighths of a turn) the beam touches puts it on the mirror's centre and
// turns it by the mirror's angle; a press turns a mirror an eighth on and starts the beam again from
// its source, as leaving the rectangle does. Solved when the beam reaches the target ("mutex" 2).
// The state text is every sprite's angle.
// Data keys of CGameMirror:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of exactly two x,y points from the field origin; required (else the beam never leaves its
//     source). Corners of the rectangle the beam flies in.
//     "step": number, the beam's speed in units a second; default 0 (one unit an update); below 0 the beam runs
//     backwards.
//   the beam ("mutex" 3, the last such record; its "position" is the beam's source):
//     "particle_fx": particle name drawing the beam; required.
//     "first_state": whole number 0 to 3, its starting direction; default 0.
//   each mirror ("mutex" 1):
//     "first_state": whole number, its starting angle in eighths of a turn; default 0.
//     "user_sound1": sound name; default none. The mirror turned.
//     "States": sprite names; required: looks 1 normal, 2 hovered.
//   the target ("mutex" 2): the beam reaching it solves the game. every sprite:
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/gfx/engRect.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameMirror : public SetTemplateGame {
public:
    static constexpr int kMirrorMutex = 1, kTargetMutex = 2, kBeamMutex = 3;
    static constexpr float kEighthTurn = 0.7853982f;

    ~CGameMirror() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The beam's direction after a mirror of step `mirrorStep` (0 to 3); a direction or step
    // outside 0 to 3 leaves it as it is.
    static int TurnedDirection(int direction, int mirrorStep);
    // The mirror's step: its angle in eighths of a turn, rounded, remainder 4 (-1 for a negative one).
    static int MirrorStep(float angle);
    // Direction 0 to 3 as a unit vector (screen y downward); (0, 0) for any other.
    static engVector DirectionVector(int direction);
    int BeamEmitter() const;

    TSpriteStates* m_pBeam = nullptr;
    int m_nBeamDirection = -1;
    engRect m_rcBeamField;
    TSpriteStates* m_pLastMirror = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    // The emitter stops at once and the beam goes back to its source; the next update starts it.
    void RestartBeam();
    void MoveBeam(float dt);
    void DestroyBeamEmitter();
};
