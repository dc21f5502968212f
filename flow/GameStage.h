// The two display nodes that carry a running game: GameStage draws the game under the game
// screen's interface (its extra display list, its field, then its world objects below z 18000),
// GameStageAfterGui what the game puts above the interface (objects from z 18000, then the game's
// after-interface drawing). Neither is attached to a parent; the control centre holds and draws
// them. A node never owns its game, and a node without a game draws and updates only itself and
// its children.
#pragma once
#include <functional>
#include <vector>

#include "core/Stage.h"

class CBaseGame;
class Sprite;

// The z order from which a game's world objects hang under its GameStageAfterGui.
constexpr int kAfterGuiZOrder = 18000;

class GameStage : public BaseStage {
public:
    explicit GameStage(CBaseGame* game) : m_pGame(game) {}

    void RenderWithMaterial(const CRenderContext* ctx) override;
    void Update(float dt) override;

    CBaseGame* GetGame() const { return m_pGame; }
    // The control centre clears the pointer before it deletes the game.
    void ClearGame() { m_pGame = nullptr; }
    // Off: a draw of the node leaves the game's own field out (its caller has drawn it this frame
    // already); the extra display list and the objects are drawn as ever.
    void SetDrawsGameField(bool on) { m_bDrawsGameField = on; }

protected:
    CBaseGame* m_pGame = nullptr;  // not counted, not owned
    bool m_bDrawsGameField = true;
};

class GameStageAfterGui : public GameStage {
public:
    explicit GameStageAfterGui(CBaseGame* game) : GameStage(game) {}

    void RenderWithMaterial(const CRenderContext* ctx) override;
};
