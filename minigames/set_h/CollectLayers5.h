// Catching drifting objects layer by layer (type 170): the objects of the current layer (by
// "vector_int", else "sequence"; ascending layer number) drift from "max_height" to "min_height"
// while swaying and turning, pause "min_length", and in the layers of "divide_anim_arroy" blink
// between "States" and "icon_spt". A click takes a collectable ("mutex" 200; decoys 100 only sound):
// in quota mode ("ints", one quota a layer number) its "paint" counts toward the layer's quota, a
// total below zero going back a layer; without quotas a layer ends once its collectables are all
// taken. A bar ("mutex" 1000) fills from the bottom; solved after the last layer. While it runs the
// window is not closed by a click. The state text holds the layer and the value collected.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class Sprite;

class CCollectLayers5 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kDecoyMutex = 100, kCollectableMutex = 200, kBarMutex = 1000;

    ~CCollectLayers5() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;

    TSpriteStates* HitTestCurrentLayer(const engVector& point);
    bool AdvanceLayer();
    // The bar's share in percent: the quotas of the layers before the current one and the value
    // collected, over the sum of the quotas; 100 once solved, 0 while the quotas add to 0.
    float BarPercent() const;

    int m_iState = kPlaying;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::map<int, std::vector<TSpriteStates*>> m_Layers;
    int m_iLayer = 1;
    int m_iCollected = 0;
    std::vector<int> m_BlinkLayers;
    bool m_bSavedNoCloseByClick = false;
    bool m_bNoCloseRead = false;
    CBaseGui* m_pCloseButton = nullptr;

private:
    static bool IsDrifting(const TSpriteStates& sprite) {
        return sprite.mutex == kDecoyMutex || sprite.mutex == kCollectableMutex;
    }
    void SetUpLayers();
    void PlaceAtFirstAngles();
    std::vector<TSpriteStates*>* CurrentList();
    bool IsBlinkLayer(int layer) const;
    float RandomIn(const engVector& range) const;
    void RestoreLooks(TSpriteStates& sprite);
    void HideLooks(TSpriteStates& sprite);
    void StepDrift(float dt);
    void Catch(TSpriteStates& sprite);
    void SetNoCloseByClick(bool on);
    long QuotaOf(int layer) const;
    void DrawBar(const TSpriteStates& bar, uint32_t colour);
    // Per sprite the pictures its "States" resolved to at the set-up.
    std::vector<std::vector<Sprite*>> m_vLooks;
};
