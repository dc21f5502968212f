// Levers that choose which bars fill (type 178): a lever ("mutex" 50) clicked moves to its next
// position (1 after "max_height"); a bar ("mutex" 10) takes part in a run while the lever its
// "need_position" x names stands at position y (always without such a lever). The start button
// ("mutex" 100) starts a run: each active bar fills at "speed" + 20 percent a second, once one of its
// "neighbors" is full when it names any; when a final bar ("accept_good_state") is full the run
// ends, won when no active bar is left partly filled; a lost run leaks ("particle_fx"), plays
// "sound_lose" and empties. The button stops a run. The first "mutex" 999 hides during a run. The
// state text is every sprite's "brush".
// Data keys of CSpeedControl_1:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "fire_anim": particle name; default none. Made at the start at "fire_position" (x,y, default 0,0).
//     "user_sound1": sound name; default none. The ambient sound, restarted whenever it stops.
//     "user_sound2": sound name; default none. Played during a run whenever it stops.
//     "sound_lose": sound name; default none. A run lost.
//   each lever ("mutex" 50):
//     "brush": whole number, from 1; default 0. Its position at the start.
//     "max_height": number; required: its positions (after the last comes 1).
//     "sequence": whole number; required: images a position: position b shows (b - 1) x n + 1 normal, + 2
//     under the pointer.
//     "press_sound": sound name; default none. Clicked.
//   each fill bar ("mutex" 10; drawn cut to its fill):
//     "need_position": x,y point; default 0,0. Active while the lever of "id" x stands at y (no such
//     lever: always).
//     "neighbors": list "a|b|c" of sprite ids; default none (it fills from the start). It fills while one
//     of them is full.
//     "speed": number, percent a second; default 1. It fills at "speed" + 20 percent a second (a
//     negative "speed" fills it slower; below -20 it empties).
//     "accept_good_state": flag 0/1; default 0. Set: a final bar; the run ends once it is full.
//     "particle_fx": particle name; default none. A lost run while it is partly full, at "particle_fx_delta".
//     "particle_fx_highlight": particle name; default none. The run ends while it is full,
//     at "particle_fx_highlight_delta".
//   the start button ("mutex" 100):
//     "press_sound": sound name; default none. Pressed.
//   the first sprite record "mutex" 999 (hidden during a run):
//     "States": sprite names; required: its picture.
//   Worked example: tests/minigames/harness/fixtures/SetHFlowFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CSpeedControl_1 : public SetTemplateGame {
public:
    static constexpr int kSetting = 0, kRunning = 3, kLost = 9, kSolved = 10;
    static constexpr int kBarMutex = 10, kLeverMutex = 50, kButtonMutex = 100, kHiddenMutex = 999;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3;
    static constexpr float kBaseFillSpeed = 20.0f;  // percent a second
    static constexpr float kFull = 100.0f;
    // A mend: a lost run whose leaks never end (an emitter that keeps working) empties after this
    // long all the same; the game would wait in its lost state for ever.
    static constexpr float kMostLeakSeconds = 5.0f;

    ~CSpeedControl_1() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every lever back on its start position, the bars empty, state 0 (a run under way stops).
    void Reset() override;
    // The sounds stop; then every sprite's "brush".
    std::optional<std::string> SaveState() override;
    // Every sprite's "brush" and image 1 of its row; fill levels are not kept.
    bool LoadState(const char* text) override;

    // Last to first, no "mutex" 0; outside state 0 nothing from the first lever met on.
    TSpriteStates* FindLeverSpriteAt(const engVector& point);
    void CollectActiveBars();
    void EmptyBars();
    // A bar whose "neighbors" name none, or name a full one.
    bool MayFill(const TSpriteStates& bar);

    int m_iState = kSetting;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_ActiveBars;
    int m_iFireEmitter = -1;
    SoundChannelHandle m_AmbientSound, m_RunSound;
    std::vector<int> m_vStartPositions;
    float m_fLeakTime = 0.0f;

private:
    void Press(TSpriteStates& pressed);
    void StepRun(float dt);
    void EndRun();
    void StopRun();
    void StepLost(float dt);
    void StepEmitters(float dt);
    void KeepPlaying(SoundChannelHandle& channel, const std::string& name, const char* label);
    void StopSound(SoundChannelHandle& channel);
    void ShowHidden(bool shown);
};
