// Wheels that move sliders along their tracks (type 149). While the left button is held on a wheel
// ("mutex" 10) it turns at its "speed" (signed, radians a second) with its "press_sound", and every
// slider ("mutex" 20) linked to the wheel's "sequence" moves along its track ("Points" A to B) at its
// rate for that wheel (design units a second, signed); a step that would leave the track is undone.
// A slider's "neighbors" is its link text ("seq,rate|...", cut at its first white space), "brush"
// its start in percent from A, "need_position" its target within "min_length". Every release with
// every slider on its target solves; the completion flag follows on the next frame. Nothing reacts
// in the first 700 ms. The state text is per sprite its position and angle.
// Data keys of CMoveInPath_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each wheel ("mutex" 10):
//     "sequence": whole number, its link number; default 0.
//     "speed": number, signed, radians a second while held; default 1.
//     "press_sound": sound name; default none. The wheel starts turning.
//     "States": sprite names; required: look 3 turning.
//   each slider ("mutex" 20):
//     "Points": list of x,y points from the field origin, the ends A and B of its track; required (with fewer than
//     two it never moves).
//     "neighbors": text; default empty (no wheel moves it). Its links "seq,rate|seq,rate" up to the first space: a
//     wheel's "sequence" and its signed rate in units a second.
//     "brush": whole number, its start in percent from A toward B; default 0.
//     "need_position": x,y point, its target; required.
//     "min_length": number, units: the tolerance around the target; default 0.
//     "States": sprite names; required: looks 1 away from its target, 2 within the tolerance.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CMoveInPath_2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kWheelMutex = 10, kSliderMutex = 20;
    static constexpr int kLookNormal = 1, kLookOnTarget = 2, kLookTurning = 3;

    CMoveInPath_2();
    ~CMoveInPath_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    // Also stops the wheel's sound.
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsWheel(const TSpriteStates* s) { return s && s->mutex == kWheelMutex; }
    static bool IsSlider(const TSpriteStates* s) { return s && s->mutex == kSliderMutex; }
    // The slider at "brush" percent of its track from A (nothing without two "Points").
    static void PlaceOnTrack(TSpriteStates* slider);
    // A link text read as (wheel "sequence", rate): cut at its first white space, entries at "|",
    // pieces at ","; a later entry for a wheel replaces an earlier one.
    static std::map<int, float> ParseWheelLinks(const std::string& text);
    // Every slider within its "min_length" of its "need_position" (true without sliders).
    bool AllSlidersOnTarget() const;

    SoundChannelHandle m_pTurnSound;
    int m_nGameState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pActiveWheel = nullptr;
    // Every slider's links by its place in the sprite list.
    std::map<size_t, std::map<int, float>> m_mapWheelLinks;

private:
    void StopTurnSound();
    void TurnWheel(TSpriteStates& wheel, float dt);
};
