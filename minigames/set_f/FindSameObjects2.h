// The items found for close-up panels (type 243): a spot ("mutex" 10) opens its panel (100); an
// item (200) clicked while its slot's (300) panel is open fills the slot ("sound_win"), while it is
// closed "sound_lose". A full panel plays its movie, closes and finishes its spot (image 3). With
// "ints" the panels are presented in that order instead of opened by spots. The buttons 400 and 410
// step, wrapping, through the categories of "steam_def_anim"; items of other categories are neither
// drawn nor clickable. Solved when every spot shows image 3. State: per sprite (visible, image).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CFindSameObjects2 : public SetFGame {
public:
    static constexpr int kSpotMutex = 10, kPanelMutex = 100, kItemMutex = 200, kSlotMutex = 300, kPreviousMutex = 400,
                         kNextMutex = 410;
    static constexpr int kPhaseOpen = 5, kPhaseMovie = 8;

    CFindSameObjects2();
    ~CFindSameObjects2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The topmost visible, active sprite under the point with a "mutex" neither 0 nor 300; a spot
    // only in phase 0 and unfinished.
    TSpriteStates* FindPanelSpriteAt(const engVector& point);
    // The category at the index chosen and the items of it made active (an index outside the list
    // changes nothing).
    void ApplyCategory(int index);
    // The first panel of "ints" with an unfinished slot shown; false when none.
    bool PresentNextGroup();
    // No spot shows an image other than 3.
    bool AllSpotsDone() const;

    TSpriteStates* m_pMovieSprite = nullptr;
    IMoviePlayer* m_pMovie = nullptr;
    std::vector<int> m_vCategories;
    int m_nCategory = 0;
    int m_nParticle = -1;
    bool m_bCheckNextGroup = true;

private:
    void PendingCheck();
    void StepCategoryButtons(TSpriteStates& hit);
    void TakeItem(TSpriteStates& item);
    void ClosePanel(TSpriteStates& panel);
    bool PanelFull(const TSpriteStates& panel) const;
    void DestroyParticle();
};
