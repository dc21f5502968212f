// Pieces fitted to the places of one solution (type 151). Every record with a non-zero "mutex" is a
// piece, starting at its "first_angle" (degrees); a drag drops it on the nearest place of
// "find_counters_interface_pos" within its "min_length" whose "index" (degrees) matches its angle
// and whose "counter_type" is the solution in use (the first accepted drop chooses it); a piece
// touching another there (contact "Points" within "min_height") or covering one flies back to its
// start at its "speed". A click without a move turns a piece by its "angles". Won when every piece
// stands exactly on a place of one solution at its angle. Input waits more than 500 ms from the
// first frame. The state text is per record its position and (angle, 0).
// Data keys of CStrangePuzzleGame_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "find_counters_interface_pos": list of items "counter", the places; required. Each has "position" (x,y point
//     from the field origin), "counter_type" (text, the name of its solution) and "index" (whole number, degrees: the
//     angle a piece must have there).
//     "sound_win": sound name; default none. The game solved.
//   each piece (a sprite whose "mutex" is not 0):
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "angles": whole number, degrees, the turn of a click; default 1 (0: it does not turn).
//     "min_length": number, units: how far from a place a drop may be; default 0.
//     "min_height": number, units: the touching distance of contact points; default 0.
//     "Points": list of x,y points from its picture's top left, its contact points; default empty.
//     "speed": number, its fly back (1 = 333 units a second); default 1.
//     "press_sound": sound name; default none. Picked up.
//     "user_sound_rotate": sound name; default none. Turned by a click.
//     "user_sound_place": sound name; default none. Dropped or landed.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 held, 4 restored in place.
//   Worked example: tests/minigames/harness/fixtures/SetIPlacingFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CStrangePuzzleGame_3 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kFlyingBack = 6, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageHeld = 3, kImageHome = 4;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms
    static constexpr float kAngleTolerance = 0.1f, kCoverDistance = 2.0f;

    ~CStrangePuzzleGame_3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Some contact point of a within a's "min_height" of some contact point of b.
    bool AreTouching(const TSpriteStates* a, const TSpriteStates* b) const;
    // Every piece stands exactly on a place of one solution at that place's angle (the angles are
    // wrapped on the way).
    bool PiecesFitOneSolution();

    int m_nGameState = kIdle;
    bool m_bInputReady = false;
    bool m_bClockStarted = false;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pPressObject = nullptr;
    engVector m_vGrabOffset;
    std::string m_srSolution;

private:
    void Drop();
    void StepFlyBack(float dt);
    void Landed();
};
