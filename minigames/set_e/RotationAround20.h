// Interlocking rings (279): pieces ("mutex" 100, "sequence" their colour) copied onto rings round
// centres ("mutex" 200); rings 201 to 204 share the pieces where they cross. Turn buttons (500
// counter-clockwise, 501 clockwise, "brush" the centre) turn a ring one position. Won when every
// ring that asks for a colour ("need_state") holds only that colour.
// Data keys of CRotationAround_20:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name lists use; default 0. The centres 201 to 204 share the pieces where their
//     rings cross.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     A sprite with a "mutex" not 0 shows image 2 while the pointer is over it.
//   each ring centre ("mutex" 200):
//     "min_height": number, units, the ring's radius; default 0.
//     "neighbors": text "a,b,c"; default empty. The "id"s of the piece templates put evenly round the ring, a
//     copy of each, from the top.
//     "need_state": whole number, the colour its ring must hold; default 0 (no demand). The game is won when
//     every ring that asks holds only pieces of its colour.
//   each piece template ("mutex" 100):
//     "sequence": whole number, its colour; default 0.
//   each turn button ("mutex" 500 turns counter-clockwise, 501 clockwise, one place at 3 radians a second):
//     "brush": whole number, the "id" of the centre it turns; required.
//     "press_sound": sound name of the press; default none.
//   Worked example: tests/minigames/harness/fixtures/RotationAround20Fixture.h
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAround_20 : public SetTemplateGame {
public:
    // The base's m_nState: idle, a ring turning, won.
    static constexpr int kIdle = 0, kTurning = 2, kWon = 10;
    static constexpr int kPiece = 100, kCentre = 200, kTurnOn = 500, kTurnBack = 501;
    static constexpr float kTurnSpeed = 3.0f;      // radians a second
    static constexpr float kRingReach = 20.0f;     // a ring's pieces lie within this of its radius
    static constexpr float kShareReach = 50.0f;    // pieces this near a crossing are shared
    static constexpr float kNoCrossing = 9999.0f;

    ~CRotationAround_20() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The pieces within the ring's reach of the centre, in list order (indexes into the list).
    std::vector<size_t> CollectRing(const TSpriteStates& centre) const;
    // Every demanding ring holds only its colour (a ring without pieces passes).
    bool IsWon() const;
    // The crossings of two circles: 0, 1 or 2 points (the rest stay at 9999).
    static int CircleIntersections(const engVector& c1, float r1, const engVector& c2, float r2, engVector out[2]);

    std::string m_sDescription;
    std::vector<int> m_vCentres;  // ids
    int m_nTurning = 0;           // the id of the centre turning
    std::vector<size_t> m_vRing;
    float m_fTurned = 0.0f;
    float m_fStep = 0.0f;
    bool m_bNegative = false;
    TSpriteStates* m_pHovered = nullptr;

private:
    // A copy of the sprite of that id inserted after it, under the first free id above; -1 for none.
    int DuplicateSprite(int id);
    void RebuildIndex();
    void PlaceOnRing(const TSpriteStates& centre, const std::vector<int>& ids);
    void MergeAtIntersection(const engVector& point, int first, int second);
    void StepHover(TSpriteStates* found);
    void Press(TSpriteStates& button);
    void StepTurn(float dt);

    std::map<int, std::vector<int>> m_mListed;  // centre id -> piece ids, during the set-up
};
