// Tokens carried along node cycles (type 120). Tokens (10) and buttons (300) stand on the node
// (101-199) their "sequence" names; a key-down on a token or button moves every token of its node's
// cycle ("neighbors") and of the node's further cycles ("Animations") one node onward, gliding at
// "coeff_swap" (1: 333 units a second); in the selective mode ("CheckButtonNeed") only tokens that
// do not fit shift. Won when every token stands on a node of its own "paint". With "show_skip" Skip
// glides the tokens to fitting sprites at "divide_life_Time" and completes the game. No input gate.
// The state text is per token the node it heads for while moving, else its node ("int_array").
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CMoveInPath : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kMoving = 5, kSolving = 6, kSolved = 10;
    static constexpr int kToken = 10, kButton = 300, kFirstNode = 101, kLastNode = 199;
    static constexpr int kLookNormal = 1, kLookLit = 2, kLookFits = 3;

    CMoveInPath();
    ~CMoveInPath() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The node numbered n (a "mutex" of 101 to 199); null for another number or no such node.
    TSpriteStates* NodeOf(int number);
    // Every token and button whose node exists takes the node's position (and a token its move
    // target, so that a token left out of a skip stays put).
    void PlaceOnNodes();
    // Looks 3 (fits) or 1 on every token whose node exists; true when all of them fit.
    bool CheckTokens();
    void HighlightCycle(TSpriteStates* sprite);
    void RotateCycle(const std::vector<int>& cycle);
    void ShiftMismatched(const std::vector<int>& cycle);
    void StartMove(TSpriteStates* sprite);
    // Glides every moving token; true when none moves any more.
    bool AnimateMoves(float dt);

    int m_nGameState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<int> m_vStartNodes;
    std::multimap<float, TSpriteStates*> m_mapDepthOrder;

private:
    // The token standing on node n: the first in list order whose "sequence" is n.
    TSpriteStates* TokenOn(int number);
    void TurnCycle(const std::vector<int>& cycle);
    void RebuildDepthOrder();
    void StepLooks(TSpriteStates* hit);
    void DrawSprites(bool upper);
    void DrawPaints();
};
