// The door of slots (type 26) on the safe's members: the sprite list is a row of slots ("mutex"
// 100 decoration). In the swap variant two clicked pieces whose pair is allowed ("points" pairs of
// "sequence", or equal "sequence" without "points") glide at "step" to each other's place and their
// records change slots ("sequence" stays with the slot under "points"; "id" and "movie2" under
// "CheckButtonNeed"). In the turn variant ("blink_mg_objects_particle") a click turns a disc by
// 360 / n degrees ("movie" its n values, turned along) in its "parent" direction, with the discs its
// "need_states" ids name, at speed 3. Clicks count on the release, from 700 ms on. Three image
// layers ("States_Press" at the look, "States_Error" at "brush", "States") show display states 1-5.
// Won when every piece stands in its slot ("need_state" or "need_angle"), or with "CheckButtonNeed"
// when every start of "words" (starts:ends) reaches an end by links of its "paint" colour, the
// pieces reached lit in that colour's layer. The state is per slot (slot, "sequence"), position and
// (running number, "id"); refused with "CheckButtonNeed".
// Data keys of COpenDoorGame:
//   the keys of COpenSafeGame (minigames/set_l/OpenSafeGame.h) for the looks, and in the description:
//     "blink_mg_objects_particle": flag 0/1; default 0 (the swap variant). Set: the turn variant.
//     "points": list of x,y pairs of "sequence" values, the allowed swaps; default empty (two pieces of
//     equal "sequence" swap).
//     "step": number, the swap speed (1 = 333 units a second); default 0 (taken as 1).
//     "type_no_demo": flag 0/1; default 0. Set: swaps happen at once.
//     "CheckButtonNeed": flag 0/1; default 0 (won when every piece stands in its slot). Set: the connection test (a
//     restore is then refused).
//     "words": text "starts:ends", two lists "id|id" of the connection test's start and end sprites; required
//     with "CheckButtonNeed".
//     "debug_info": flag 0/1; default 0. Set: each sprite's id and place are drawn.
//   each slot (every sprite; its place in the list is its slot number):
//     "mutex": whole number; default 0. 100 decoration, 50 a linked piece of the connection test.
//     "sequence": whole number, its swap group, also its first pointer look; default 0.
//     "need_state": whole number, the slot it is right in; default 0.
//     "need_angle": whole number, a second right slot; default 0 (none).
//     "States", "States_Error", "States_Press": sprite names, the three image layers; required ("States"): looks 1
//     normal, 2 hovered, 3 selected, 4 in place or lit, 5 hovered in place.
//     "States_Over": sprite names; image 0 the in-place overlay; default none.
//     "need_position2": x,y point, where the overlay is drawn; default 0,0.
//     "user_sound1", "user_sound2", "user_sound3", "user_sound_place": sound names; default none. In turn a click, a
//     swap's start, the pointer coming onto it, a piece landing in its right slot.
//   each disc (turn variant):
//     "movie": list "v|v|v" of its values; its length n gives the step 360 / n degrees; required.
//     "parent": whole number, the direction and steps a click; default none (taken as 1).
//     "need_states": list "id|id" of the discs that turn with it; default empty.
//   each sprite of the connection test:
//     "id": whole number; default 0 (no part in the test).
//     "movie": list "v|v" of a linked piece's side values (colours); default empty.
//     "movie2": list "id|id" of its neighbours, side by side (0 none); default empty.
//     "paint": whole number; default 0. A start sprite's colour: 1, 2 or 3 lights the "States", "States_Error"
//     or "States_Press" layer.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/set_l/OpenSafeGame.h"

class COpenDoorGame : public COpenSafeGame {
public:
    static constexpr int kIdle = 0, kTurning = 2, kSwapping = 7;
    static constexpr int kDecoration = 100, kLinked = 50;
    static constexpr int kLookNormalSlot = 1, kLookHover = 2, kLookChosen = 3, kLookInPlace = 4, kLookHoverInPlace = 5;
    static constexpr float kTurnSpeed = 3.0f;
    // A connection test enters at most this many pieces; a network that needs more is logged once.
    static constexpr int kMostTraceSteps = 100000;

    struct LinkRecord {
        int id = 0;
        std::vector<std::pair<int, int>> sides;  // (value, neighbour id)
    };

    COpenDoorGame();
    ~COpenDoorGame() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool IsSolved() override;

    // Display state k in the three layers (each where its list holds k).
    void SetSpriteLook(TSpriteStates* sprite, int k);
    void SetErrorLayerImage(TSpriteStates* sprite, int k);
    void SetPressLayerImage(TSpriteStates* sprite, int k);
    bool IsSwapAllowed(const TSpriteStates& a, const TSpriteStates& b) const;
    int SlotOf(const TSpriteStates* sprite) const;

    // ---- the connection test ----
    void ReadStartAndEndIds();
    void BuildLinks();
    const LinkRecord* FindLinkRecord(const TSpriteStates* sprite) const;
    int CountConnectedStarts();
    bool TraceConnection(TSpriteStates* sprite, bool& found);

    TSpriteStates* m_pSwap1 = nullptr;
    TSpriteStates* m_pSwap2 = nullptr;
    engVector m_vSwapPos1, m_vSwapPos2;
    int m_nMode = kIdle;
    std::vector<TSpriteStates> m_vStartSprites;
    std::vector<TSpriteStates*> m_vTurningDiscs;
    int m_nTraceColor = 0;
    std::vector<int> m_vStartIds, m_vEndIds;
    std::vector<LinkRecord> m_vLinkRecords;
    std::vector<int> m_vTracePath;

private:
    void StepIdle(TSpriteStates* hit, bool released);
    void StepSwap(float dt);
    void StepTurn();
    void Land();
    // The disc's target one step on in its direction and its values turned; false (nothing
    // changes) for a disc whose "movie" holds no number.
    bool TurnDisc(TSpriteStates& disc);
    void TurnLinkedDiscs(const TSpriteStates& disc);
    void IndexSprites();
    void ForgetSelections();
    int m_nTraceSteps = 0;
};
