// The ball maze (type 34): a ball ("mutex" 1) falls 3 a frame through the walls of a maze ("mutex"
// 1000) turned about its centre by two held buttons (3 and 5), a slider along a cubic track (77)
// or a drag of the maze itself, as "points"[0] switches them on; on a wall it steps to the nearer
// free side, and a wall turning into it carries it along. Below "divide_min_lim" (700 when 0) it is
// out and the game complete; the trap (50) touched sends the ball and the maze home. The state is every
// sprite's position.
// Data keys of CMaze:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points; required (one at least): the first switches the controls, x not 0 the turn
//     buttons, y not 0 dragging the maze.
//     "divide_min_lim": number, the y below which the ball is out and the game complete; default 0 (700).
//   the maze ("mutex" 1000, the last such record):
//     "position": x,y point, its centre of turning; default 0,0.
//     "mask2_spt": sprite name of its walls; default none (its current picture).
//     "user_sound1": sound name; default none. While it turns.
//   the ball ("mutex" 1):
//     "mask_spt": sprite name; required for any wall or trap contact.
//     "min_height": number, whole units it may step sideways off a wall; default 0.
//     "press_sound": sound name; default none. While it falls.
//   the turn buttons ("mutex" 3 and 5, hidden while held):
//     "press_sound": sound name; default none. Pressed.
//     "States": sprite names; required: looks 1 normal, 2 hovered.
//   the slider ("mutex" 77):
//     "Points": list of four x,y points, the cubic curve of its track; required.
//     "min_length": number 0 to 1, its start, where the maze stands at angle 0; default 0.
//     "max_height": number, degrees the maze turns a unit of the slider's travel; default 0.
//     "speed": number, its largest travel an update; default 1. Below 0 a drag takes it that far the other way.
//   the trap ("mutex" 50, turning with the maze):
//     "mask_spt": sprite name of the trap area; the ball touching it sends ball and maze home; default none.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

class CMaze : public SetTemplateGame {
public:
    static constexpr int kBallMutex = 1, kPlusMutex = 3, kMinusMutex = 5, kTrapMutex = 50, kSliderMutex = 77,
                         kMazeMutex = 1000;
    static constexpr int kLookNormal = 1, kLookOver = 2;
    static constexpr float kFallStep = 3.0f;
    static constexpr float kDefaultExit = 700.0f;

    CMaze();
    ~CMaze() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The point (screen) turned about the centre (screen) into the image's frame lies on an opaque
    // pixel of it; false without the second sprite or the image.
    static bool IsPointOnImage(Sprite* second, Sprite* image, const engVector& point, const engVector& centre,
                               float angle);
    // The ball's test point (field) on the maze's walls.
    bool IsBallBlocked(const engVector& position) const;
    void MoveBall();

    // What the description gives.
    TSpriteStates* m_pMaze = nullptr;
    TSpriteStates* m_Ball = nullptr;
    TSpriteStates* m_pTurnPlusButton = nullptr;
    TSpriteStates* m_pTurnMinusButton = nullptr;
    TSpriteStates* m_pTrap = nullptr;
    TSpriteStates* m_pSlider = nullptr;
    float m_fRotateStep = 0.03f;
    // Run-time state.
    TSpriteStates* m_SptState = nullptr;  // under the pointer while the button is held
    TSpriteStates* m_pDragSlider = nullptr;
    TSpriteStates* m_pHoverPiece = nullptr;
    engVector m_vLastMouse;
    engVector m_vSliderLastMouse;
    SoundChannelHandle m_RotateSound;
    bool m_bButtonSoundPlayed = false;

private:
    Sprite* WallImage() const;
    // The slider's step of a drag: the maze's turn (old less new angle); false when it did not move.
    bool StepSlider(const engVector& pointer, float& turn);
    // Steps 9 to 11 of a frame: the held turn buttons and the dragged maze.
    bool StepHeldControls(const engVector& pointer, bool held, float& turn, bool& mazeHeld);
    void StopRotateSound();
};
