// The ball rolled through a labyrinth by turning a ring (type 203): the ball (301) always falls
// toward a gravity point, the ring's place + (300, 0) turned with the ring (201) the player drags
// round; it slides along the opaque pixels of the labyrinth's (101) "mask_spt", trying the whole
// step, then its x part, then its y part. The exit (501) solves; the hole (401) plays
// "steam_wrong_anim" at "gun_delta_pos" from the ball, then the lose dialog
// "MinigameHexagonLoseDialog" opens, whose close starts again. Sprites' "particle_fx" emitters blink
// every "timer"; the ring's emitter "fire_anim" turns with it; "user_sound1" plays without pause.
// The state is the empty integer list.
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class IMoviePlayer;

class CTabletop : public SetTemplateGame {
public:
    static constexpr int kFree = 0, kRingHeld = 2, kSolved = 10, kLossMovie = 11;
    static constexpr int kLabyrinthId = 101, kRingId = 201, kBallId = 301, kHoleId = 401, kExitId = 501;
    static constexpr float kGravityDistance = 300.0f;
    static constexpr const char* kLoseDialog = "MinigameHexagonLoseDialog";

    CTabletop();
    ~CTabletop() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void TurnRing(const engVector& mouse);
    // Whether the ball's collision image placed at the point meets the sprite's "mask_spt", placed
    // at its position less that image's hot spot (or at the position itself).
    bool BallMeets(const engVector& ballAt, const TSpriteStates* sprite, bool hotSpotCorrected = true) const;

    SoundChannelHandle m_AmbientChannel;
    int m_iState = kFree;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pBall = nullptr;
    TSpriteStates* m_pRing = nullptr;
    TSpriteStates* m_pSptLabyr = nullptr;
    engVector m_LastMouse;
    engVector m_GravityPoint;
    engVector m_FallDir;
    CBaseGui* m_pLoseDialog = nullptr;
    int m_RingEmitter = -1;
    engVector m_vRingEmitterPos;  // where the ring's emitter stands (this game alone moves it)
    IMoviePlayer* m_pLoseMovie = nullptr;

private:
    static void OnLoseDialogClosed(uintptr_t sender, uintptr_t game);
    void StepEmitters(float dt);
    void StepHover(TSpriteStates* hovered);
    void RollBall(float dt);
    void StopAmbient();
    void DestroyRingEmitter();
    Sprite* BallImage() const;
};
