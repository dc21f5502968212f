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
// Data keys of CMatchAndClick:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "back_fx_up_pos": x,y point; default 0,0. The belt's far end: tiles are laid from here (rightward,
//     each its picture's width on) and leave here.
//     "back_fx_pos": x,y point; default 0,0. The belt's near end: the belt runs from here toward the far
//     end (the same point: it stands still); laying stops past its x.
//     "back_fx_time_on": number, units a second; default 0 (the belt stands). The belt's speed; below 0
//     it runs backwards.
//     "arroy_pos", "gun_delta_pos": x,y points, screen; default 0,0. The place and size of the belt's clip.
//     "steam_position": x,y point; default 0,0. The reading point.
//     "steam_time": number, pixels; default 0. A tile whose centre lies within this of the reading point
//     lights its targets.
//     "fire_anim": video name; default none (a click completes at once). Played at each completion.
//     "fire_position": x,y point, screen; default 0,0. Where the video stands.
//     "user_particle_fx_delta": x,y point, pixels of the video frame; default 0,0. The point of the frame
//     placed at "fire_position", about which it turns.
//     "user_sound1": sound name; default none. The belt, played again whenever it is silent.
//     "sound_win": sound name; default none. A symbol that lights a target reaches the reading point.
//   each sprite record ("mutex" 10 a symbol, 50 a target, 60 the cover):
//     "id": whole number; required for a symbol: its identity, named by the targets' "need_state".
//     "States": sprite names; required. A symbol: image 0 its belt tile (the first symbol is not drawn
//     itself: the belt is drawn in its turn). A target: two rows of "sequence" images, unlit and lit,
//     each image 1 normal, 2 under the pointer, 3 completed.
//   each target ("mutex" 50):
//     "need_state": whole number; required: the "id" of the symbol that lights it.
//     "sequence": whole number; default 0. The images of a row.
//     "first_angle": whole number, degrees; default 0. The video's turn for this target.
//     "press_sound": sound name; default none. A lit target clicked.
//     "user_sound2": sound name; default none. An unlit target clicked.
//   the sprite record "mutex" 60 (the cover):
//     "visible": flag 0/1; default 1. Hidden while the completion video plays.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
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
    // A bound against absurd data: a belt of 1-pixel symbols across four screens (a belt of the
    // far end beyond all reach would be laid for ever).
    static constexpr size_t kMostTiles = 4096;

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
