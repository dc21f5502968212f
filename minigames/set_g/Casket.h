// The casket struck by a hammer (type 202): keys ("mutex" 100) clicked in turn build an ordered
// selection, each selected key showing image 3 + its place; the start button (id 25) sends the
// hammer (id 24) from key to key, one strike every "pause_time" seconds, and each strike lights the
// indicator ("mutex" 10) of the key's code ("need_delta_first_angle") right (image 4) or wrong
// (image 3) against the start button's "vector_int". Solved when every strike was right and the
// selection is at least as long as the sequence; otherwise the hammer goes home and the player
// tries again. The hammer's "max_height" is its home x, its "press_sound" sounds each strike, its
// "user_sound1" a failed run and its "user_sound2" loops on a channel of its own during a run. The
// "neighbors" of sprite 26 names a movie shown at its place during a run; "steam_right_anim" and
// "steam_wrong_anim" are the strikes' particles. The state is the selection, (key id, image) each.
// Data keys of CCasket:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "pause_time": number, seconds; default 0 (every strike at once). The time between two strikes.
//     "steam_right_anim", "steam_wrong_anim": particle names; default none. A right and a wrong strike.
//   each key ("mutex" 100):
//     "need_delta_first_angle": whole number; required: the key's code, shared with its indicator.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 + place once selected.
//     "press_sound": sound name; default none. The key clicked.
//   each indicator ("mutex" 10):
//     "need_delta_first_angle": whole number; required: the code of its key.
//     "States": sprite names; required: image 1 normal, 3 a wrong strike, 4 a right one.
//   the sprite record "id" 24 (the hammer):
//     "max_height": number, pixels; default 0. Its home x.
//     "press_sound": sound name; default none. Each strike.
//     "user_sound1": sound name; default none. A failed run.
//     "user_sound2": sound name; default none. Looped during a run.
//   the sprite record "id" 25 (the start button):
//     "vector_int": list of key codes; required: the sequence to strike.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 during a run.
//   the sprite record "id" 26:
//     "neighbors": movie name; default none. Shown at the sprite's place during a run.
//   Worked example: demo/generator/greenhouse_casket.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCasket : public SetTemplateGame {
public:
    static constexpr int kSelecting = 0, kPlayback = 3, kSolved = 10;
    static constexpr int kKeyMutex = 100, kIndicatorMutex = 10;
    static constexpr int kHammerId = 24, kStartId = 25, kMovieId = 26;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageFirstPlace = 3;
    static constexpr int kImageWrong = 3, kImageRight = 4, kImageRunning = 3,
                         kImageHammerRight = 3;

    CCasket();
    ~CCasket() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Appends each entry for each sprite its id names (at most 4096 entries).
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The first indicator whose code is that of the key struck now shows the image.
    void LightIndicator(int image);

    int m_iState = kSelecting;
    SoundChannelHandle m_HammerChannel;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_Indicators;
    std::vector<std::pair<TSpriteStates*, int>> m_Selection;
    TSpriteStates* m_spriteHammer = nullptr;
    TSpriteStates* m_pStartButton = nullptr;
    float m_Timer = 0.0f;
    int m_PlayIndex = 0;
    int m_RightCount = 0;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_MoviePos;
    bool m_ClearIndicators = false;
    int m_RightEmitter = -1;
    int m_WrongEmitter = -1;
    int m_ActiveEmitter = -1;

private:
    void StepHover(TSpriteStates* hovered);
    void ClickKey(TSpriteStates* key);
    void StartRun();
    void StepPlayback(float dt);
    void EndRun();
    void Strike();
    void StopHammerChannel();
    void DestroyMovie();
    float PauseTime() const { return SpeedOf(words.pause_time); }
};
