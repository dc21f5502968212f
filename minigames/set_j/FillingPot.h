// Pots swapped and filled from a tap (type 103). Pots ("mutex" 200) and other pickable sprites (201
// to 999) trade their x two at a time, moving the sprite pairs a first pick's "Points" name with
// them, at "coeff_swap" (1 when 0) / 60 x 333 units a second; a tap ("mutex" 1000 and above) fills
// every pot at the "min_length" of the column ("mutex" 100) under it, / 60 units a second. Full
// pots are judged: by their x against "need_position", or with "CheckButtonNeed" by the amount the
// place of "points" asks in "ints". A wrong result stays for "pause_time" seconds. The state text
// keeps every position.
// Data keys of CFillingPot:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "user_sound1": sound name; default none. The background sound, restarted whenever it stops.
//     "CheckButtonNeed": flag 0/1; default 0. Set: a pot is judged by its amount: the pot at entry k of "points"
//     (list of x,y points) must get entry k of "ints" (whole numbers).
//     "pause_time": number, seconds; default 0. How long a wrong result stays.
//     "coeff_swap": number, "MoveTowards" speed a frame (/ 60 a second); default 0 (read as 1). The exchange.
//   every sprite record ("mutex" 100 a column, 200 a pot, 201 to 999 pickable, 1000 and above a tap):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 picked (a column: 3 while
//     filling, 4 its pot full and right).
//     "press_sound": sound name; default none. Clicked.
//   each column ("mutex" 100):
//     "particle_fx": particle name; default none. Started at "particle_fx_delta" (a field point).
//     "min_length": number, units a frame (/ 60 a second); default 0. How fast a pot at its x fills.
//   each pot ("mutex" 200):
//     "paint": whole number; required: the amount it receives.
//     "need_position": x,y point; required: its right place (x only).
//     "States_Press": sprite names; required: its liquid: entry 0 too much (the only one without
//     "CheckButtonNeed"), 1 right, 2 too little; at "icon_position" (x,y, default 0,0) from it.
//     "movie": movie name; default none. Played while it is full and away from its place.
//     "particle_fx", "particle_fx_highlight": particle names; default none. The good and bad effects,
//     at "particle_fx_delta" and "particle_fx_highlight_delta" from it.
//     "Points": list of x,y pairs of sprite ids; default none. Picked first, each pair trades x too.
//     "user_sound1": sound name; default none. It moves. "user_sound2": it arrives; "user_sound3": filling.
//   each tap ("mutex" 1000 and above):
//     "user_sound1": sound name; default none. Played while it fills.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

class CFillingPot : public SetTemplateGame {
public:
    static constexpr int kColumnMutex = 100, kPotMutex = 200, kTapMutex = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePicked = 3, kImageFull = 4;
    static constexpr int kStateIdle = 0, kStateFilling = 5, kStateExchanging = 7, kStateWrong = 9;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms

    CFillingPot();
    ~CFillingPot() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Which liquid image a pot shows: 0 too much (and always without "CheckButtonNeed"), 1 exact, 2
    // too little; 0 at no listed place.
    int LevelIndex(const TSpriteStates& pot) const;
    bool JudgePots();
    // The pot's liquid picture (null: none) and its full height.
    Sprite* Liquid(const TSpriteStates& pot) const;
    float FullHeight(Sprite* liquid) const;

    TSpriteStates* m_pDragSprite = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    int m_nGameState = kStateIdle;
    float m_fSwapSpeed = 0.0f;
    bool m_bFilling = false;
    float m_fResultTimer = 0.0f;
    std::vector<TSpriteStates*> m_vLinkedSprites;

private:
    struct TLiquidRect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    // The steps of a frame: the hover look, a release in the idle state, the pots' exchange, the
    // filling and the wrong result's pause.
    void StepHover(TSpriteStates* hit);
    void PressInIdle(TSpriteStates* hit);
    void BeginExchange(TSpriteStates& first, TSpriteStates& second);
    void StepExchange(float dt);
    void StepFilling(float dt);
    void StepWrongResult(float dt);
    void StartColumnEffects();
    void StopAndDestroyEffects(TSpriteStates& sprite);
    void ShowEffect(TSpriteStates& pot, bool good);
    void SetLiquidHeight(TSpriteStates& pot, float height);
    TSpriteStates* ColumnAt(float x);
    void RestoreLiquidRects();
    std::map<Sprite*, TLiquidRect> m_mLiquidRects;  // each liquid picture's rectangle as loaded
};
