// The magnets (type 277): a press picks up a piece ("mutex" 100), the next press puts it down where
// the pointer is. While a piece is carried every magnet ("mutex" 200) slides toward its start plus
// the push of the pieces within reach of its force table ("strings", "piece|range|edge|centre|
// attract"), held to "max_height" and snapped onto "need_position" within "step". A put-down with
// every magnet within "step" of its goal solves; "type_no_demo" never solves and writes the pointed
// sprite's name and place. No state text (rule K).
// Data keys of CMagnets:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "step": number, distance units; default 0 (no magnet ever counts as placed: the game is not won).
//     A magnet whose target lies closer than "step" to its goal takes the goal; one closer than "step"
//     to its goal is placed.
//     "type_no_demo": flag 0/1; default 0. 1 is the tuning mode: never won, and the name and place of
//     the sprite under the pointer are written at the top left.
//     "words": font name of the tuning text; default none (no text).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "mask_spt": picture name tested for the pointer in place of the shown picture; default none.
//     "cursor": cursor name shown over the sprite; default none (the cursor stays).
//   each piece ("mutex" 100), picked up by a press and put down by the next:
//     "sequence": whole number, the piece number the magnets' force tables name; default 0.
//     "press_sound": sound name played on the pick-up; default none.
//     "user_sound1": sound name played on the put-down; default none.
//     "user_sound2": sound name played while the piece is carried; default none.
//   each magnet ("mutex" 200), never touched; it slides from "position" by the pieces' forces:
//     "need_position": x,y pair, the goal point; default 0,0.
//     "max_height": number, distance units, the farthest the magnet moves from "position"; default 0
//     (it never moves).
//     "strings": list of texts "piece|range|edge|centre|attract"; default empty (nothing moves it).
//     One per piece number ("sequence"): within "range" of the magnet's start the piece pushes it
//     by "edge" at the range's edge growing evenly to "centre" at distance 0 (distance units). The
//     push goes toward the piece when "attract" is 1, away from it when 0. A text of fewer than five
//     fields is passed over.
//     "States": images 1 the normal look, 2 the placed look; required.
//   every sprite with a "mutex" other than 0 and 200 (the pieces too):
//     "States": images 1 normal, 2 while the pointer is over it; required.
//   Worked example: demo/generator/tower_magnets.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CMagnets : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kMagnetMutex = 200;
    static constexpr int kPhaseCarry = 1;
    static constexpr float kMagnetSpeed = 0.75f;

    // One entry of a magnet's force table: the pull at the edge of the range and at its centre;
    // attract pulls the magnet toward the piece, else it is pushed away.
    struct TMagnetForce {
        float range = 0.0f;
        float edge = 0.0f;
        float centre = 0.0f;
        bool attract = true;
    };

    CMagnets();
    ~CMagnets() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every magnet shows its placed look (image 2, with three images) within "step" of its goal,
    // else image 1 (with two); true when none shows image 1 and "type_no_demo" is off.
    bool CheckMagnets();
    // The carried piece follows the pointer; every magnet slides toward the pieces' push.
    void MoveMagnets(float dt);
    // The sum of the pushes of the pieces on the magnet, before "max_height".
    engVector PushOn(const TSpriteStates& magnet) const;
    // A force text read into the table: blanks removed, fewer than five fields ignored.
    static void ReadForceText(const std::string& text, std::map<int, TMagnetForce>& table);

    TSpriteStates* m_pPointedSprite = nullptr;
    TSpriteStates* m_pDragObj = nullptr;
    engVector m_vDragOffset;
    SoundChannelHandle m_CarrySound;
    // The force tables by the magnet's place in the sprite list, keyed by the piece number.
    std::map<size_t, std::map<int, TMagnetForce>> m_MagnetForces;
    std::vector<TSpriteStates*> m_vPieces;

private:
    void StopCarrySound();
    void RenderTuningText() const;
};
