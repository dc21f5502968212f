// Water through pipe sections whose settings the player swaps (type 181): sources ("mutex" 20) start
// their flow at init, reset and restore; a flow runs the particle of its sprite's setting ("brush",
// "Animations" entry "particle|dx|dy" from the sprite's place) and starts the sprites its "strings"
// entries ("setting|id|delay") name after their delays; with the setting of its "need_position"
// x it wets the indicator ("mutex" 30) of id y, which cross-fades from image 1 (dry) to image 3 (wet)
// at 500 a second and back when the flow stops. A click selects a section ("mutex" 10), a second
// swaps the two sections' settings and runs again each that carries water. Solved when a fade ends,
// none runs and every indicator is wet. The state text is every sprite's "brush".
// Data keys of CWaterFlow:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "user_sound1": sound name; default none. The running water, restarted whenever it stops.
//   every sprite record:
//     "mutex": whole number; default 0. 20 a source, 10 a swappable section, 30 an indicator, 0 no hover image, any
//     other a section that only carries water.
//     "brush": whole number, from 1; default 0. Its setting at the start.
//     "Animations": list of texts "particle|dx|dy"; default none. Entry k the flow of setting k + 1: the
//     particle and its offset (whole numbers) from its place.
//     "strings": list of texts "setting|id|delay"; default none. A flow of that setting starts the sprite "id"
//     after "delay" seconds.
//     "need_position": x,y point; default 0,0. A flow of setting x wets the indicator of "id" y.
//   each swappable section ("mutex" 10):
//     "sequence": whole number; required: images a setting (a row a setting).
//     "press_sound": sound name; default none. Selected. "move_sound": a swap.
//   each indicator ("mutex" 30; it fades from image 1 (dry) to 3 (wet) at 500 alpha a second):
//     "States": sprite names; required: image 1 dry, 3 wet.
//     "press_sound": sound name; default none. Turns dry. "move_sound": turns wet.
//   Worked example: tests/minigames/harness/fixtures/SetHFlowFixtures.cpp
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_h/FlowSchedule.h"
#include "minigames/shared/SetTemplateGame.h"

class CWaterFlow : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kSectionMutex = 10, kSourceMutex = 20, kIndicatorMutex = 30;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageDry = 1, kImageWet = 3;
    static constexpr float kFadeSpeed = 500.0f;  // alpha a second

    ~CWaterFlow() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every setting back to its start, every flow stopped and the sources' started again.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Every sprite's "brush" and its setting's image; the sources start again.
    bool LoadState(const char* text) override;

    // The flow of the sprite's setting; without a usable "Animations" entry nothing changes.
    void StartFlow(TSpriteStates* sprite);
    // The flow stops (its particles live out) with its indicator and every flow downstream; its
    // scheduled starts still happen.
    void StopFlow(TSpriteStates* sprite);
    void ShowSetting(TSpriteStates& sprite);
    void SwapWith(TSpriteStates& section);
    bool IsFading(const TSpriteStates* sprite) const { return m_FadingSprites.count(const_cast<TSpriteStates*>(sprite)) > 0; }

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSelectedSpt1 = nullptr;
    FlowSchedule m_Flows;
    std::set<TSpriteStates*> m_FadingSprites;
    std::vector<int> m_vStartSettings;

private:
    TSpriteStates* IndicatorOf(const TSpriteStates& sprite);
    void StepHover(TSpriteStates* hovered);
    void StepEmitters(float dt);
    // The fades move on; true when one ended, none runs now and every indicator is wet.
    bool StepFades(float dt);
};
