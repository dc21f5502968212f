// Tokens carried along node cycles (type 120). Tokens (10) and buttons (300) stand on the node
// (101-199) their "sequence" names; a key-down on a token or button moves every token of its node's
// cycle ("neighbors") and of the node's further cycles ("Animations") one node onward, gliding at
// "coeff_swap" (1: 333 units a second); in the selective mode ("CheckButtonNeed") only tokens that
// do not fit shift. Won when every token stands on a node of its own "paint". With "show_skip" Skip
// glides the tokens to fitting sprites at "divide_life_Time" and completes the game. No input gate.
// The state text is per token the node it heads for while moving, else its node ("int_array").
// Data keys of CMoveInPath:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "coeff_swap": number, the gliding speed of a move (1 = 333 units a second); default 0 (the tokens land at
//     once).
//     "CheckButtonNeed": flag 0/1; default 0. Set: the selective mode (a click moves only tokens that do not fit).
//     "type_no_demo": flag 0/1; default 0. Set: the depth mode (tokens drawn ordered by y).
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip glides the tokens to fitting nodes.
//     "divide_life_Time": number, the gliding speed of the skip (as "coeff_swap"); default 0.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: every sprite's "paint" is drawn as a number.
//   each sprite, by "mutex" (10 a token, 300 a button, 101 to 199 a node, its number):
//     "sequence": whole number, the node a token or button stands on; required for tokens and buttons.
//     "paint": whole number, the colour of a token or a node; default 0. A token fits a node of equal "paint".
//     "neighbors": list "a|b|c" of node numbers, a node's cycle in the order tokens move; default empty (fewer than
//     two: a click on the node does nothing).
//     "Animations": list of texts "a|b|c", further cycles moved with a node's own; default empty.
//     "accept_good_state": flag 0/1; default 0. Set: in the depth mode drawn in the last pass.
//     "render_up": flag 0/1; default 0. Set: drawn above the interface.
//     "press_sound": sound name; default none. A token or button clicked.
//     "user_sound_place": sound name; default none. The pointer comes onto the sprite.
//     "States": sprite names; required: looks 1 normal, 2 hovered or on the hovered cycle, 3 a token on a fitting
//     node or a button held down.
//   Worked example: demo/generator/kitchen_node_cycles.cpp; tests/minigames/harness/fixtures/SetIPathFixtures.cpp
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
    // Every token and button whose node exists takes the node's position; move targets stay.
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
