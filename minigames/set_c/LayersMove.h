// Sliding layers and a click order (type 345). Layers slide up and down between two limits, each
// kept inside its outer layer and over its inner one; the player drags a layer, or (by the data's
// switch) clicks it to send it gliding one step. The objects behind the layers must be clicked in
// the data's order: one out of turn starts the order again; the whole order solves the game. No
// state of its own is kept.
// Data keys of CLayersMove:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Layer":
//     "value": object name (in "puzzle_objects"); required (else the group makes no layer): the layer.
//     "vec_val1": x,y point; default 0,0. Its place.
//     "vec_val2", "vec_val3": x,y points; default 0,0. Their y: the layer's extent runs from its place's y
//     plus the first to its place's y plus the second.
//     "value2": whole number; default 0. Its id.
//     "value3": whole number; default 0. The id of the layer it must stay inside.
//     "value4": whole number; default 0. The id of the layer it must keep covering.
//   the behaviour file, "params", group "AddParams":
//     "actions": list of object names (in "puzzle_objects"); required: the objects behind the layers to
//     click, in order; one out of turn starts the order again, the whole order solves the game.
//     "value": number; default 0. The drag factor (pointer move times this times the frame's seconds), or
//     the glide's speed (1 = 333 pixels a second; 0: no glide; below 0: away from the step until stopped).
//     "value5": text; default empty (layers are dragged). Not empty: a click sends a layer gliding a step.
//     "vec_val1", "vec_val2": x,y points; default 0,0. Their y: the top and bottom limit of every extent.
//     "vec_val3": x,y offset; default 0,0. The glide step (turned round when a glide cannot start).
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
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
