// The code lock of moving buttons (type 79): "words" lists the code, "mutex" values joined by "|".
// A button ("mutex" not 0, 777 or 888) pressed moves in to its "need_position" (or, with exactly
// four pictures or in "type_no_demo" mode, switches to its pressed picture for 0.2 s) and enters its
// value; a wrong prefix empties the entry and sends the pressed buttons back. A handle ("mutex"
// 777) may lock the buttons until it is dragged across every guide ("mutex" 888). A back emitter,
// a looping back movie, short movies of instant presses, indicators lit by "sequence" and an
// animated skip go with it. The state text is one 0 per sprite.
// Data keys of CGameCombinationLock_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "words": list "a|b|c" of "mutex" values, the code; required.
//     "type_no_demo": flag 0/1; default 0. Set: the instant mode (buttons switch pictures for 0.2 s instead of
//     moving; no dialogs, no movies).
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the buttons work at once and the handle only lights the
//     guides.
//     "step": number, the buttons' speed: "step" x 0.01 (1 = 333 units a second); default 0 (0 or below: speed 1).
//     "CheckButtonNeed": flag 0/1; default 0. Set: a right instant press shows image 1 again.
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip lights the code's buttons one by one.
//     "pause_time": number, seconds between the buttons the skip lights; default 0.
//     "back_fx": particle name of the back effect; default none.
//     "back_fx_pos": x,y point, its place; default 0,0.
//     "steam_right_anim": movie name of the looping back movie; default none.
//     "steam_position": x,y point, its place; default 0,0.
//     "back_translate_1": text; default empty. Not empty: the back movie is drawn in the interface pass.
//     "strings": list of movie names, one started at random by a press of a four-picture button; default empty.
//     "points": list of x,y points, the places of those movies (same index); default empty.
//     "user_sound1": sound name; default none. A right press.
//     "sound_win": sound name; default none. The lock opened.
//   each button (any other non-zero "mutex", the value it enters):
//     "need_position": x,y point, where it moves when pressed; default 0,0.
//     "first_state": whole number; default 0. Not 0: it starts pressed in, at its "need_position".
//     "sequence": whole number, the "mutex" of the indicator it lights (image 3) after a right press; default 0.
//     "dialog": hint dialog name opened by a press (not in the instant mode); default none.
//     "user_sound1": sound name; default none. The button pressed.
//     "user_sound2": sound name; default none. A wrong code.
//     "States": sprite names; required: looks 3 pressed, 4 pressed wrong.
//   the handle ("mutex" 777), which locks the buttons until dragged across every guide:
//     "max_height": number, units: the guides' radius; default 0.
//     "speed": number, its return (1 = 333 units a second); default 1 (0 or below: it is home at once).
//   each guide ("mutex" 888): lit (image 3) while the dragged handle is near. every record:
//     "id": whole number; default 0. 999: drawn first in its pass (a background).
//     "render_up": flag 0/1; default 0. Set: drawn in the interface pass.
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CGameCombinationLock_2 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kHandleDragged = 2, kHandleNeeded = 4, kButtonsMoving = 5, kHandleReturning = 6,
                         kInstantPress = 7, kSkipPause = 8, kOpened = 10, kSkipStep = 11;
    static constexpr int kHandleMutex = 777, kGuideMutex = 888;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3, kImageWrong = 4;
    static constexpr float kInstantPressTime = 0.2f;

    ~CGameCombinationLock_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    // With "show_skip": the reset, state 11 and false (the code's buttons light one by one); else true.
    bool Skip() override;
    // One 0 per sprite; the restore only parses an integer list.
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // True when the entry is empty or each entered value matches the code at its place (values
    // past the code's length are not compared).
    bool IsCodePrefixOk() const;
    bool InstantMode() const { return words.type_no_demo; }
    bool HandleWithoutLock() const { return words.blink_mg_objects_particle; }
    static bool IsButton(const TSpriteStates& sprite) {
        return sprite.mutex != 0 && sprite.mutex != kHandleMutex && sprite.mutex != kGuideMutex;
    }

    int m_nState = kIdle;
    std::vector<int> m_vCode, m_vEntered;
    std::vector<TSpriteStates*> m_vMovingSprites;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pPressSpt = nullptr;
    TSpriteStates* m_pHandleSprite = nullptr;
    engVector m_vLastMouse;
    float m_fPressTime = 0.0f, m_fSkipTime = 0.0f;
    int m_nBackEmitter = -1;
    IMoviePlayer* m_pBackMovie = nullptr;
    IMoviePlayer* m_pFlashMovie = nullptr;
    engVector m_vBackMoviePos, m_vFlashMoviePos;

private:
    // Answers false when the frame ends in the state step (a press over the handle or a guide).
    bool StepIdle(const engVector& at, bool pressed, TSpriteStates* under);
    void StepHandleDrag(const engVector& at, bool held);
    void StepHandleReturn(float dt);
    void StepButtonsMoving(float dt);
    void StepInstantPress(float dt);
    void StepSkip();
    void LightIndicatorOf(const TSpriteStates* button);
    void EnterPress(TSpriteStates& button);
    float ButtonSpeed() const;
    void DrawRecords(bool up) const;
    void DrawMovie(IMoviePlayer* player, const engVector& at) const;
    void DestroyEffects();
};
