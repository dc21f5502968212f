// Towers of discs on axes (type 111): a release takes the top disc of an axis, it follows the pointer,
// and the next release lays it on the axis under it when the size rule allows (else it goes back).
// Won when every disc lies on its axis ("need_state"), or in the order mode when every axis holds its
// "floats" bottom first. An optional move limit with a counter and an out-of-moves dialog; a skip
// that glides every piece to "need_position2". The state text lists every stack bottom first.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBaseGui;
struct TSpriteStates;

class CHanoiTower : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kCarrying = 1, kSolving = 9;
    static constexpr int kLastDisc = 499, kAxisAbove = 500, kBackAxis = 777;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookCarried = 3, kLookComplete = 4;

    ~CHanoiTower() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsDisc(const TSpriteStates* sprite);
    static bool IsAxis(const TSpriteStates* sprite);
    // While waiting the top disc of an axis under the point, while carrying the axis under it.
    TSpriteStates* PickAt(const engVector& point);
    void SetSpriteLook(TSpriteStates* sprite, int look);
    // The move rule: the axis that takes the disc at the point, or null.
    TSpriteStates* FindDropAxis(TSpriteStates* disc, const engVector& point);
    bool CheckSolved(bool playSounds);
    void LayoutStacks();
    void OnMovesExhausted();
    bool OffsetLayout() const { return words.type_no_demo; }
    bool MoveLimitOn() const { return words.blink_mg_objects_particle; }

    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nGameState = kWaiting;
    // Every axis by its "mutex": its discs bottom first.
    std::map<int, std::vector<TSpriteStates*>> m_mapAxes;
    TSpriteStates* m_pTargetAxis = nullptr;
    int m_nSourceAxis = -1;
    engVector m_vLastMouse;
    int m_nMovesLeft = 0;
    BitmapFont* m_pMovesFont = nullptr;
    CBaseGui* m_pNoMovesDialog = nullptr;

private:
    // Places the disc as the k-th (from 0) of the axis on top of `below` (null: the base).
    void PlaceOnStack(TSpriteStates& disc, const TSpriteStates& axis, const TSpriteStates* below, size_t level);
    void StepCarrying(const engVector& pointer, bool released);
    void Drop(TSpriteStates& disc);
    void StepSolving(float dt);
    // The key of the last axis (in key order) whose list holds the disc; -1 none.
    int AxisHolding(const TSpriteStates* disc) const;
    void DrawShown(const TSpriteStates& sprite, uint32_t colour) const;
};
