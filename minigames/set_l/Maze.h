// The ball maze (type 34): a ball ("mutex" 1) falls 3 a frame through the walls of a maze ("mutex"
// 1000) turned about its centre by two held buttons (3 and 5), a slider along a cubic track (77)
// or a drag of the maze itself, as "points"[0] switches them on; on a wall it steps to the nearer
// free side, and a wall turning into it carries it along. Below "divide_min_lim" (700 when 0) it is
// out and the game complete; the trap (50) touched sends the ball and the maze home. The state is every
// sprite's position.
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
