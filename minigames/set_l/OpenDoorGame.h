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
