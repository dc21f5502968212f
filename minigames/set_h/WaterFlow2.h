// Rotating pipes that carry timed particle water flows (type 192): sources ("mutex" 20) start their
// flow at init and reset; a flow of a sprite runs the particle of its orientation's "Animations"
// entry ("particle|x|y" from the field origin; the orientation is its "brush", or that of the
// sprite its "need_state" names) and, after each delay of its "strings" entries
// ("orientation|id|delay") of that orientation, starts the flow of the sprite named. A click on a
// pipe ("mutex" 100) turns it to its next orientation (1 after "max_height") and runs its feeder's
// flow (its "need_state") again when that carries water. Solved when every target ("need_angle" 1)
// carries a flow. The state text is every sprite's "brush".
// Data keys of CWaterFlow2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "user_sound1": sound name; default none. The running water, restarted whenever it stops.
//   every sprite record ("mutex" 20 a source, 100 a pipe, 0 no hover image, any other a flow sprite):
//     "brush": whole number, from 1; default 0. Its orientation at the start.
//     "need_state": whole number; default 0 (its own). The "id" of the sprite whose orientation decides
//     its flow; a pipe: the "id" whose flow runs again when it is turned.
//     "Animations": list of texts "particle|x|y"; default none. Entry k the flow of orientation k + 1: the
//     particle and its place (whole numbers) from the field's origin.
//     "strings": list of texts "orientation|id|delay"; default none. A flow of that orientation starts
//     the sprite "id" after "delay" seconds.
//     "need_angle": whole number; default 0. 1: a target that must carry a flow.
//   each pipe ("mutex" 100):
//     "max_height": number; required: its orientations (after the last comes 1).
//     "sequence": whole number; required: images an orientation: orientation b shows (b - 1) x n + k, k 1
//     normal, 2 under the pointer.
//     "press_sound": sound name; default none. Clicked.
//   Worked example: demo/generator/observatory_rotating_pipes.cpp; tests/minigames/harness/fixtures/SetHFlowFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/set_h/FlowSchedule.h"
#include "minigames/shared/SetTemplateGame.h"

class CWaterFlow2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kSourceMutex = 20, kPipeMutex = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3;

    ~CWaterFlow2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every orientation back to its start, every flow stopped and the sources' started again.
    void Reset() override;
    // The ambient sound stops; then every sprite's "brush".
    std::optional<std::string> SaveState() override;
    // Every sprite's "brush" and its image 1; running flows go on.
    bool LoadState(const char* text) override;

    // The flow of the sprite's orientation; without a usable "Animations" entry nothing changes.
    void StartFlow(TSpriteStates* sprite);
    // The flow stops (its particles live out), and so does every flow its "strings" name; the
    // sprite's scheduled starts are dropped.
    void StopFlow(TSpriteStates* sprite);
    void RestartFeedOf(TSpriteStates& pipe);
    int OrientationOf(TSpriteStates& sprite);

    SoundChannelHandle m_AmbientSound;
    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    FlowSchedule m_Flows;
    std::vector<int> m_vStartOrientations;

private:
    void TurnPipe(TSpriteStates& pipe);
    void StepHover(TSpriteStates* hovered);
    void StepEmitters(float dt);
    void KeepAmbientSound();
    void StopAmbientSound();
    bool EveryTargetCarriesAFlow() const;
};
