// The conveyor of symbols (type 234): a belt of random symbols ("mutex" 10) runs from
// "back_fx_pos" toward "back_fx_up_pos", drawn clipped at the place of the first symbol sprite;
// while a symbol stands within "steam_time" of the reading point "steam_position", the targets
// ("mutex" 50) whose "need_state" is its id light up (row 2). A click on a lit target completes it
// (image 3, the completion video "fire_anim" with the cover "mutex" 60 hidden); a click on a dark
// one plays its error sound. All targets completed solve. The state: each sprite's "paint".
// Keys (missing: none, 0 or (0, 0)): "back_fx_time_on" (belt speed), "arroy_pos"/"gun_delta_pos"
// (the belt's clip), "steam_position"/"steam_time", "sound_win", "user_sound1" (belt), "fire_anim",
// "fire_position", "user_particle_fx_delta" (video hot spot); a target's "need_state", "sequence"
// (images a row), "first_angle" (video turn, degrees), "press_sound", "user_sound2" (error).
#pragma once
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CAVIObject;

class CMatchAndClick : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kVideo = 8, kWon = 10;
    static constexpr int kSymbolMutex = 10, kTargetMutex = 50, kCoverMutex = 60;
    static constexpr int kUnlit = 1, kLit = 2;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageDone = 3;
    static constexpr size_t kMostTiles = 256;

    struct Tile {
        TSpriteStates* symbol = nullptr;
        float x = 0.0f, y = 0.0f;
    };

    CMatchAndClick();
    ~CMatchAndClick() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // No target left with "paint" 0.
    bool AllDone() const;
    void StepBelt(float dt);
    // A symbol's belt width: its image 0's (0 without images).
    static float TileWidth(const TSpriteStates* symbol);

    int m_nPhase = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vSymbols;
    std::list<Tile> m_lstBelt;
    TSpriteStates* m_pWindowSymbol = nullptr;
    TSpriteStates* m_pLastWindowSymbol = nullptr;
    std::unique_ptr<CAVIObject> m_pVideo;
    bool m_bWindowSoundPlayed = false;

private:
    TSpriteStates* RandomSymbol();
    void LightTargets();
    void ClickTarget(TSpriteStates& target);
};
