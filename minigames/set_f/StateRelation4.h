// Linked state switches (type 275). Switches ("mutex" 1-99) show one of their states ("paint",
// three "States" images a state behind four empty places, so state k lies at places 3k+1 to 3k+3);
// a release click steps the switch forward and each switch its "Points" name one state forward
// (y 0) or back. Relay buttons (50) act on the switch their "sequence" names; indicators show
// image 3 while their switch is at its "need_state". Solved when every switch is on target, or in
// the level variant ("gun_default_strings" levels, targets per level in "vector_int") after the
// last level. The grouped variant ("type_no_demo") lets a solved group ignore the pointer. A
// movie sprite (111) plays "movie" from the start and "movie2" on a click, hint buttons (228) open
// their "dialog", level signs (210) light on their level. The skip may turn the switches to their
// targets one by one. State: every sprite's "paint".
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CStateRelation4 : public SetFGame {
public:
    static constexpr int kPhaseSkipWait = 8, kPhaseApply = 9;
    static constexpr int kRelayMutex = 50, kMovieMutex = 111, kLevelSignMutex = 210, kHintMutex = 228;
    static constexpr int kEffectSpriteId = 777;
    // The empty places in front of a switch's images, and the images of one state.
    static constexpr size_t kEmptyPlaces = 4, kStateImages = 3;

    CStateRelation4();
    ~CStateRelation4() override;

    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsSwitch(const TSpriteStates& sprite) {
        return sprite.mutex > 0 && sprite.mutex < 100 && sprite.mutex != kRelayMutex;
    }
    // The topmost sprite under the point (turned into its frame) among the switches, relay buttons,
    // the movie sprite and the hint buttons.
    TSpriteStates* FindSwitchAt(const engVector& point);
    // Steps the switch's state by `direction` (-1, 0, +1) and shows its images; nothing for no
    // switch.
    void StepSwitch(TSpriteStates* sprite, int direction);
    // The indicators follow their switches; true when every switch is on target (the level
    // variant then moves to the next level).
    bool CheckSwitches();
    // The switches set up from their names and "first_state", the movie and the effect sprite, the
    // level; the gate stamped.
    void SetUpSwitches();

    bool m_bInputOpen = false;
    TSpriteStates* m_pActiveSprite = nullptr;
    int m_nGroupEmitter = -1;
    TSpriteStates* m_pEffectSprite = nullptr;
    int m_nLevel = -1;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vMovieOffset;
    IMoviePlayer* m_pClickMovie = nullptr;
    engVector m_vClickMovieOffset;
    float m_fTimer = 0.0f;

private:
    int LevelCount() const;
    bool Counts(const TSpriteStates* sprite);
    void ApplyClick();
    void StepSkip(float dt);
    void StepMovies(TSpriteStates* hit, bool click, float dt);
    void DrawSwitchSprite(const TSpriteStates& sprite) const;
};
