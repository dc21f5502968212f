// A colour gun shooting gallery (type 91): after the play button (3) the gun (1) turns to the pointer
// and a press fires a shot of the current colour (10-14), the next one drawn at random; a segment
// (50-54) hit in its "need_state" colour fills, blinks and adds time, any other colour loses. The
// countdown shows while playing; time out or a wrong hit shows the dialog and starts over. Won at
// "max_count" right hits. The state text is (time left, hits).
// Data keys of CColorGun:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "time_spawn_period": number, seconds; default 0. The countdown at the start of an attempt.
//     "time_gun_spawn": number, seconds; default 0. The wait after each shot.
//     "prompt_life_time": number, seconds; default 3. Added to the countdown by each right hit.
//     "max_count": whole number; required: the right hits that win.
//     "fire_anim": font name; default none. The countdown's font, written at "fire_position" (x,y).
//     "random_objects": list of texts "name|value"; default none. "wrong_shot_dialog_name|d" names the
//     dialog shown when an attempt is lost.
//   the gun ("mutex" 1):
//     "first_angle": whole number, degrees; default 0. Its start angle.
//     "Points": two x,y points from the gun; required: the muzzle (where shots start and the colour
//     shows) and where the next colour shows.
//     "min_length": number, pixels a second; default 0. The shots' speed (below 0 they fly backwards).
//     "user_sound1": sound name; default none. While it turns. "user_sound2": a shot.
//   the progress bar ("mutex" 2):
//     "States": sprite names; required: its picture.
//   the play button ("mutex" 3):
//     "user_sound1": sound name; default none. Pressed.
//   the colours ("mutex" 10 to 14; never drawn):
//     "States": sprite names; required: the first image is the shot's and the colour's picture.
//   each segment ("mutex" 50 to 54):
//     "need_state": whole number; required: the "mutex" of the colour that fills it.
//     "particle_fx": particle name; default none. Its effect, at its place + "particle_fx_delta".
//     "user_sound1": sound name; default none. A right hit. "user_sound2": a wrong one.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
struct TSpriteStates;

class CColorGun : public SetTemplateGame {
public:
    static constexpr int kUnset = -1, kWaiting = 0, kPlaying = 1, kLost = 2, kResetDue = 3, kSolved = 4;
    static constexpr int kGun = 1, kBar = 2, kPlay = 3, kFirstColour = 10, kLastColour = 14, kFirstSegment = 50,
                         kLastSegment = 54;
    static constexpr float kFadeSpeed = 1800.0f, kLoseDelay = 0.7f;

    // The gun: its sprite, the field origin it was made at, its colours, the current and the next.
    struct TGun {
        TSpriteStates* m_pGunSpt = nullptr;
        engVector origin;
        std::vector<TSpriteStates*> colours;
        TSpriteStates* current = nullptr;
        TSpriteStates* next = nullptr;
        engVector lastCursor;
        bool aimed = false;
    };
    struct TShot {
        TSpriteStates* colour = nullptr;
        engVector position, direction;
        float speed = 0.0f, alpha = 255.0f;
        bool hit = false;
    };

    ~CColorGun() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The gun's point at the offset, turned with the gun (field coordinates).
    engVector GunPoint(const engVector& offset) const;
    void AdvanceColours();
    // The countdown as drawn: "%d", "0%d" up to 9, "00" outside play.
    std::string CountdownText() const;

    int m_nGameState = kUnset;
    TSpriteStates* m_pBtnPlay = nullptr;
    BitmapFont* m_pTimeFont = nullptr;
    engVector m_vTimePos;
    TGun m_Gun;
    std::vector<TShot> m_vShots;
    std::vector<TSpriteStates*> m_vSegments;
    std::vector<std::pair<TSpriteStates*, bool>> m_vBlinks;
    std::string m_strWrongShotDialog;
    int m_nHits = 0;
    float m_fTimeLeft = 0.0f;
    float m_fShotCooldown = 0.0f;
    float m_fLoseTimer = 0.0f;
    CBaseGui* m_pWrongDialog = nullptr;

private:
    void DestroySegmentEmitters();
    void StepPlayButton(const engVector& pointer, bool held, bool pressed);
    void Aim(const engVector& pointer);
    void Fire();
    void StepShots(float dt);
    void RightHit(TSpriteStates& segment);
    void WrongHit(TSpriteStates& segment);
    void StepBlinks();
    void DrawImage(Sprite* image, const engVector& at, float angle, int alpha) const;
};
