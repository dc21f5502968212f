// The layered flights (type 244): the objects ("mutex" 100 and 200) of the smallest layer ("vector_int"
// or "sequence") fly one after another from "gun_delta_pos" toward "gun_delta_pos_kernel" turned
// about it by an angle that grows "arroy_rotation" degrees a flight, at "coeff_swap", their scale
// growing by "step" / 10 an update. A press on a "mutex" 200 object of scale 0.3 or more completes
// the target its "paint" names (image 3, its effect) and sends the object back to wait
// "time_spawn_period", or out of the game when "ints" is empty. Solved when every target ("mutex"
// 500) is done. The state text keeps the layer: (layer, kept value), (0, 0), then per sprite its
// position and (angle, 0); a restore takes item 0 only.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CBaseGui;
class IMoviePlayer;

class CCollectLayers6 : public SetFGame {
public:
    static constexpr int kSceneryMutex = 0, kFlyingMutex = 100, kClickableMutex = 200, kTargetMutex = 500;
    static constexpr float kLeastClickScale = 0.3f;

    CCollectLayers6();
    ~CCollectLayers6() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The topmost sprite of the layer in play under the point, each tested turned about its place.
    TSpriteStates* FindLayerSpriteAt(const engVector& point);
    // Every target's image index is above 2 (true without targets).
    bool AllTargetsDone() const;
    // The layer list of the layer in play; null when it has none.
    std::vector<TSpriteStates*>* CurrentLayer();

    float m_fGunAngle = 0.0f;
    int m_hBackEmitter = -1;
    int m_hTargetEmitter = -1;
    int m_hClickEmitter = -1;
    std::map<int, std::vector<TSpriteStates*>> m_mapLayers;
    int m_iCurrentLayer = 1;
    int m_iSecondValue = 0;
    CBaseGui* m_pCloseButton = nullptr;
    IMoviePlayer* m_pSteamMovie = nullptr;
    engVector m_vSteamPos;
    // "do_not_close_by_click" of the game's record as it stood at Init; given back when the game goes.
    bool m_bKeptNoCloseByClick = false;
    bool m_bKeptNoCloseRead = false;

private:
    void SetUpLayers();
    void StepEffects(float dt);
    void StepFlights(float dt);
    void ClickObject(TSpriteStates& object);
    void DestroyEffects();
    engVector LayerPlace(const TSpriteStates& sprite) const;
};
