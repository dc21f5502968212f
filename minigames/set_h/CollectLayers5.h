// Catching drifting objects layer by layer (type 170): the objects of the current layer (by
// "vector_int", else "sequence"; ascending layer number) drift from "max_height" to "min_height"
// while swaying and turning, pause "min_length", and in the layers of "divide_anim_arroy" blink
// between "States" and "icon_spt". A click takes a collectable ("mutex" 200; decoys 100 only sound):
// in quota mode ("ints", one quota a layer number) its "paint" counts toward the layer's quota, a
// total below zero going back a layer; without quotas a layer ends once its collectables are all
// taken. A bar ("mutex" 1000) fills from the bottom; solved after the last layer. While it runs the
// window is not closed by a click. The state text holds the layer and the value collected.
// Data keys of CCollectLayers5:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "ints": list of whole numbers; default none (catch-all: a layer ends when its collectables are all
//     taken). Entry n the quota of layer n.
//     "divide_anim_arroy": list "a|b|c" of layer numbers; default none. The layers whose objects blink.
//     "user_sound1": sound name; default none. The ambient sound, restarted whenever it stops.
//     "sound_win": sound name; default none. The last layer done.
//   every sprite record:
//     "mutex": whole number; default 0. 200 a collectable, 100 a decoy, 1000 the progress bar, 0 a decoration whose
//     movie runs, any other still.
//     "vector_int": list of layer numbers; default none. The layers it belongs to.
//     "sequence": whole number; default 0 (no layer: always drawn, never hit). Its layer, without a list.
//     "first_angle": whole number, degrees; default 0. Its angle.
//     "movie": movie name; default none. Runs with it.
//   each drifting object ("mutex" 100 or 200):
//     "max_height", "min_height": numbers, pixels; default 0. The y where a pass starts and ends.
//     "speed": number, pixels a second; default 1. Its fall (below 0 it drifts up, away from "min_height").
//     "need_position": x,y point; default 0,0. x the sway in radians a second, y its width.
//     "velocity_angle": number, radians a second; default 0. Its turning.
//     "min_length": number, seconds; default 0. The pause before each pass.
//     "Points": list of x,y ranges, seconds; default none. Blinking: entry i the least and greatest time
//     before the i-th change of looks.
//     "icon_spt": sprite name; default none. Its look while it blinks off.
//     "active_factor": flag 0/1; default 0. Set: it drifts from the start, else it pauses first.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 caught.
//     "press_sound": sound name; default none. Any click on it.
//   each collectable ("mutex" 200):
//     "paint": whole number; default 0. What it adds to the layer's count (quota mode; may be below 0).
//     "accept_good_state": flag 0/1; default 0. Set: it leaves its layer when next caught or at the end
//     of its pass.
//     "first_state": whole number; default 0 (none). The "id" of a sprite that shows image 3 once it is
//     caught.
//     "user_sound1": sound name; default none. Caught.
//   each decoy ("mutex" 100):
//     "user_sound2": sound name; default none. Clicked.
//   the progress bar ("mutex" 1000):
//     "States": sprite names; required: its picture, drawn clipped from the bottom by the progress.
//   Worked example: tests/minigames/harness/fixtures/SetHMotionFixtures.cpp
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
    std::optional<long> QuotaOf(int layer) const;
    void DrawBar(const TSpriteStates& bar, uint32_t colour);
    // Per sprite the pictures its "States" resolved to at the set-up.
    std::vector<std::vector<Sprite*>> m_vLooks;
};
