// The slider levels (type 266): levels 1 to "max_count" (one level without it) each show the
// sprites whose "paint" is the level (0: every level). Sliders ("mutex" 100) are dragged along
// their tracks, start to "need_position", by the length of each pointer step (a step that would
// reach or pass an end is refused whole), taking their "parent" partner along (mirrored in x with
// "accept_good_state"). Indicators ("mutex" 200) a slider overlaps show image 3 when it stands within
// "divide_min_lim" percent of its "need_state" (their "brush" sprite too, with "user_sound2"), else
// image 2. A release with every visible slider placed ends the level: the "movie" of the "mutex" 1
// sprite of the next level plays, then that level is shown; after the last the game is solved. The
// first grab and release are silent. The state text is the level.
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CShield_3 : public SetFGame {
public:
    static constexpr int kSliderMutex = 100, kIndicatorMutex = 200, kMovieMutex = 1;
    static constexpr int kPhaseDragging = 5, kPhaseMovie = 8;
    static constexpr float kRefused = 9999.0f;

    CShield_3();
    ~CShield_3() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The slider's place for the pointer step from m_vLastMouse, or (9999, 9999) when refused.
    engVector MoveAlongTrack(const TSpriteStates& slider, const engVector& pointer, bool mirrored) const;
    bool IsSliderPlaced(const TSpriteStates& slider) const;
    bool AreAllSlidersPlaced() const;
    // The level's sprites shown (image 1), the others hidden; the indicators tested; phase 0.
    void PrepareLevel();
    void UpdateIndicators();

    TSpriteStates* m_pActiveSprite = nullptr;
    int m_nLevel = 1;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vLastMouse{kRefused, kRefused};
    bool m_bPlaySounds = false;

private:
    // The topmost visible sprite with a "mutex" under the pointer, each at its own place: a slider's
    // "parent" names its partner, not a sprite it stands on.
    TSpriteStates* FindVisibleSpriteAtOwnPlace(const engVector& pointer);
    void DragStep(const engVector& pointer);
    void Release();
    // The next level shown, or the game solved after the last.
    void NextLevelOrSolved();
};
