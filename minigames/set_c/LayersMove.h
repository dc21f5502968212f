// Sliding layers and a click order (type 345). Layers slide up and down between two limits, each
// kept inside its outer layer and over its inner one; the player drags a layer, or (by the data's
// switch) clicks it to send it gliding one step. The objects behind the layers must be clicked in
// the data's order: one out of turn starts the order again; the whole order solves the game. No
// state of its own is kept.
#pragma once
#include <memory>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CLayersMove : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kGliding = 5, kSolved = 7, kNoParameters = 9;
    static constexpr int kNormal = 1, kLit = 2;
    static constexpr float kProbe = 4.0f;

    struct LayerEntry {
        CWorldObject* object = nullptr;
        float y1 = 0.0f, y2 = 0.0f;  // the extent, moving with the layer
        int id = 0, outerId = 0, innerId = 0;
    };

    ~CLayersMove() override;
    void InitGame() override;
    void UpdateGame(float dt) override;

    void ClearLayers();
    void ResetSequence();
    bool CanShift(const LayerEntry& layer, float dy) const;
    void Shift(LayerEntry& layer, float dy);
    LayerEntry* LayerOf(const CWorldObject* object);

    TParam addParams;
    TParam m_SoundParam;
    std::vector<TParam> parameters;
    std::vector<std::unique_ptr<LayerEntry>> layers;
    LayerEntry* moving = nullptr;
    CWorldObject* previousHovered = nullptr;
    CWorldObject* hovered = nullptr;
    engVector lastCursor;
    int clickedCount = 0;

private:
    void Press(const PointerFrame& pointer);
    void DragStep(const PointerFrame& pointer, float dt);
    void GlideStep(float dt);
    void EndMove();
    void Win();
};
