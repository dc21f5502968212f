// The right ingredient (type 22): one sprite, drawn at random, is wanted (its "icon_spt" shows at
// its "icon_position"); a click picks a sprite up ("drop_spt" at the pointer), a click on the
// "mask_boiler" vessel drops it in: the wanted one counts one ("user_sound1", "steam_right_anim"),
// any other sets the count back to 0 ("user_sound2", "steam_wrong_anim"), each answer showing for
// "steam_time". "max_count" right drops in a row win. Nothing of the play is saved.
// Data keys of CAddsCorrect:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_count": whole number, right drops in a row that win; required (0: the game counts as solved at once).
//     "mask_boiler": sprite name of the vessel (a drop counts on its opaque pixels, at the field origin); required.
//     "fire_anim": particle name, drawn at "fire_position"; default none.
//     "steam_def_anim", "steam_right_anim", "steam_wrong_anim": particle names; default none. The resting steam and
//     the right and wrong answers, drawn at "steam_position".
//     "fire_position", "steam_position": x,y points from the field origin; default 0,0.
//     "steam_time": number, seconds an answer effect lasts; default 0.
//   each ingredient (every sprite):
//     "icon_spt": sprite name shown while it is the wanted one; default none.
//     "icon_position": x,y point from the field origin, where that picture shows; default 0,0.
//     "drop_spt": sprite name drawn at the pointer while it is carried; default none.
//     "user_sound1", "user_sound2": sound names of a right and a wrong drop; default none.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"
#include "minigames/shared/SharedBodies.h"

class CAddsCorrect : public SetTemplateGame {
public:
    // m_aEmitters: the fire, the resting steam, the right and the wrong answer.
    static constexpr int kFire = 0, kSteamRest = 1, kSteamRight = 2, kSteamWrong = 3, kEmitterCount = 4;
    // m_nEffectState.
    static constexpr int kEffectRest = 0, kEffectRight = 1, kEffectWrong = 2, kEffectRunning = 3;
    // m_nClickState.
    static constexpr int kClickIdle = 0, kClickCarrying = 1, kClickDropped = 2;

    CAddsCorrect();
    ~CAddsCorrect() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    // The template set-up, the four emitters made anew, the answer time and the first wanted sprite.
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    // No state of its own: the empty state (a game saving no text at all leaves the flow writing an
    // unreadable scene text after a refused restore); every restore is refused.
    std::optional<std::string> SaveState() override { return SetTemplateGame::SaveState(); }
    bool LoadState(const char* text) override { return ReturnFalseOneArg(text); }
    // "max_count" right drops in a row.
    bool IsSolved() override { return m_nCorrect >= words.max_count; }

    // A drop at the screen point lands in the vessel when its picture is opaque there.
    void IsDropOnVessel(const engVector& point);
    bool IsTarget(const TSpriteStates* sprite) const;
    void NextTarget();
    void RestartCount();

    int m_aEmitters[kEmitterCount] = {-1, -1, -1, -1};
    float m_fEffectTime = 0.0f;
    int m_nTarget = -1;
    int m_nCorrect = 0;
    bool m_bWasHeld = false;
    int m_nEffectState = kEffectRest;
    int m_nClickState = kClickIdle;

private:
    // A random index of the sprite list; -1 (nothing wanted, one log line) for an empty list.
    int DrawTarget();
    void StepEffects(float dt);
    void StepClicks(bool pressed, const engVector& pointer, TSpriteStates* hit);
    void DestroyEmitters();
    void StopEmitter(int which);
    void StartEmitter(int which);
};
