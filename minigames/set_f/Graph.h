// The chart with two handles (type 256): the nodes listed by sprite 777's "vector_int" ("mutex"
// 100) are joined to their "parent" by lines of the "border_spt" image stretched between them.
// Selector 300 steps through them (buttons 201 back, 202 on, its "Points" its stops, its "brush"
// the index; its "parent" indicator follows its x). Handles 401 (x) and 402 (y), held between their
// start and "need_position", set the selected node inside its box "need_position" to
// "need_position2". While the button is held, the selector shows image 3 when the node is nearer
// than "width" to its "icon_position" ("sound_win"), and every node so solves. "fire_anim" plays at
// "fire_position". Without the line image, the selector, a selected node or a handle the game is
// inert. No state text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CGraph : public SetFGame {
public:
    static constexpr int kNodeMutex = 100;
    static constexpr int kSelectorId = 300, kBackId = 201, kNextId = 202, kSliderXId = 401, kSliderYId = 402,
                         kListId = 777;
    static constexpr int kPhaseInert = 11;

    CGraph();
    ~CGraph() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // (c - a) x 100 / (b - a), 0 unless b - a is above 0; a + (b - a) x p / 100.
    static float Percent(float a, float b, float c);
    static float Lerp(float a, float b, float p);
    // The indicator at the selector's x, the selected node by the selector's "brush", the handles
    // where the node stands in its box.
    void UpdateSliders();
    bool AllNodesPlaced() const;
    // Whether every sprite the game needs was found.
    bool HasItsSprites() const;

    TSpriteStates* m_pSelector = nullptr;
    TSpriteStates* m_pNode = nullptr;
    TSpriteStates* m_pSliderX = nullptr;
    TSpriteStates* m_pSliderY = nullptr;
    Sprite* m_pLineImage = nullptr;
    std::vector<TSpriteStates*> m_vNodes;
    int m_nEffectEmitter = -1;

private:
    void HandleHeld(TSpriteStates* hovered, const engVector& pointer);
    void StepSelector(int by);
    TSpriteStates* Indicator();
    void DrawLine(const TSpriteStates& from, const TSpriteStates& to, uint32_t colour);
};
