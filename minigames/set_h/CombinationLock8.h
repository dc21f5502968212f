// A lock of four steps opened by pairs of buttons (type 195): in step k the buttons of ids k + 10
// and k + 20 ("mutex" 100), in either order, play "sound_win", drop the bars ("mutex" 300) by 60
// units and send the step's two parts ("mutex" 200, ids k + 200 and k + 210) to their
// "need_position", where they vanish; then the step's indicator ("mutex" 400, id k) shows. A wrong
// pair plays "sound_lose" and resets the lock to step 1. Solved after step 4. A button reacts only
// while active ("active_factor"); its "user_sound1" sounds when the pointer comes over it. The
// description's "user_sound1" is the ambient sound, "steam_right_anim" at "steam_position" an
// effect. The game keeps no state text.
// Data keys of CCombinationLock_8:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "user_sound1": sound name; default none. The ambient sound, restarted whenever it stops.
//     "sound_win": sound name; default none. A right pair.
//     "sound_lose": sound name; default none. A wrong pair (the lock goes back to step 1).
//     "steam_right_anim": particle name; default none. Started at "steam_position" (x,y, default 0,0).
//   each button ("mutex" 100; "id" k + 10 and k + 20 open step k, 1 to 4):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 chosen, 4 opened.
//     "user_sound1": sound name; default none. The pointer comes over it.
//     "press_sound": sound name; default none. Chosen first.
//   each part ("mutex" 200; "id" k + 200 and k + 210 of step k; hidden until the step is open):
//     "need_position": x,y point; required: where it flies and vanishes.
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1.
//     "press_sound": sound name; default none. Played while it flies.
//   each bar ("mutex" 300; it drops 60 pixels a right pair):
//     "press_sound": sound name; default none. The bar starts to drop.
//   each indicator ("mutex" 400, "id" k; hidden until step k is done):
//     "States": sprite names; required: its picture.
//   Worked example: tests/minigames/harness/fixtures/SetHCodeFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CCombinationLock_8 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kRightPair = 3, kMoving = 5, kStepDone = 7, kSolved = 10;
    static constexpr int kButtonMutex = 100, kPartMutex = 200, kBarMutex = 300, kIndicatorMutex = 400;
    static constexpr int kSteps = 4;
    static constexpr float kBarDrop = 60.0f;
    // The bars' MoveTowards speed (333 units a second).
    static constexpr float kBarSpeed = 1.0f;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageChosen = 3, kImageOpened = 4;

    ~CCombinationLock_8() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Whether `second` after `first` is the pair of the current step (either order).
    bool IsRightPair(int first, int second) const;
    // The sprite of the "mutex" with the id (null when none).
    TSpriteStates* FindOfMutex(int mutex, int id);

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pFirstButton = nullptr;
    TSpriteStates* m_pSecondButton = nullptr;
    int m_Step = 1;
    bool m_HoverSoundPlayed = false;
    int m_Emitter = -1;

private:
    void ChooseButton(TSpriteStates& button);
    void OpenStep();
    // One frame of the bars and the step's parts; true once all have arrived (a missing bar or part
    // counts as arrived).
    bool MoveBarsAndParts(float dt);
};
