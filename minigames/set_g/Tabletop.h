// The ball rolled through a labyrinth by turning a ring (type 203): the ball (301) always falls
// toward a gravity point, the ring's place + (300, 0) turned with the ring (201) the player drags
// round; it slides along the opaque pixels of the labyrinth's (101) "mask_spt", trying the whole
// step, then its x part, then its y part. The exit (501) solves; the hole (401) plays
// "steam_wrong_anim" at "gun_delta_pos" from the ball, then the lose dialog
// "MinigameHexagonLoseDialog" opens, whose close starts again. Sprites' "particle_fx" emitters blink
// every "timer"; the ring's emitter "fire_anim" turns with it; "user_sound1" plays without pause.
// The state is the empty integer list.
// Data keys of CTabletop:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "user_sound1": sound name; default none. The ambient sound, restarted whenever it stops.
//     "steam_wrong_anim": movie name; default none (the dialog opens at once). Played when the ball falls
//     into the hole, at "gun_delta_pos" (x,y, default 0,0) from the ball.
//     "fire_anim": particle name; default none. Started at a reset at "fire_position" (x,y, default 0,0)
//     and turned with the ring.
//     "arroy_rotation": number, degrees; default 0. That emitter's direction while the ring is at angle 0.
//   every sprite record:
//     "first_angle": whole number, degrees; default 0. Its angle at a reset.
//     "particle_fx": particle name; default none. A blinking emitter at its place + "particle_fx_delta".
//     "timer": number, seconds; default 0 (no blinking). The emitter's blink period.
//   the sprite record "id" 101 (the labyrinth):
//     "mask_spt": sprite name; required: the walls (its opaque pixels).
//     "user_sound1", "user_sound2", "user_sound3": sound names; default none. The ring grabbed, let go;
//     the ball falls into the hole.
//   the sprite record "id" 201 (the ring, dragged round):
//     "user_sound1": sound name; default none. Played while it turns.
//   the sprite record "id" 301 (the ball; it falls toward the ring's place + 300,0, turned with the ring):
//     "speed": number, pixels a second; default 1. Its roll.
//     "mask_spt": sprite name; default its shown image. Its collision image.
//   the sprite records "id" 401 (the hole) and 501 (the exit, which solves):
//     "mask_spt": sprite name; required: the picture the ball must touch.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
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
