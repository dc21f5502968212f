// The items found for close-up panels (type 243): a spot ("mutex" 10) opens its panel (100); an
// item (200) clicked while its slot's (300) panel is open fills the slot ("sound_win"), while it is
// closed "sound_lose". A full panel plays its movie, closes and finishes its spot (image 3). With
// "ints" the panels are presented in that order instead of opened by spots. The buttons 400 and 410
// step, wrapping, through the categories of "steam_def_anim"; items of other categories are neither
// drawn nor clickable. Solved when every spot shows image 3. State: per sprite (visible, image).
// Data keys of CFindSameObjects2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "ints": list of whole numbers, the panel ids shown one after the other; default empty (the free
//     mode: a click on a spot opens its panel).
//     "steam_def_anim": text "a|b|c"; default empty (no category filter, every item shown). The
//     category values the two category buttons step through (blanks removed).
//     "sound_win": sound name played when an item goes into its open panel; default none.
//     "sound_lose": sound name played when the clicked item's panel is not open; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "sequence" and "parent" use; default 0.
//     Images: 1 normal, 2 under the pointer, 3 finished.
//     "cursor": cursor name shown over the sprite; default none.
//   each spot in the scene ("mutex" 10):
//     "sequence": whole number, the "id" of the panel it opens; default 0 (opens none). The game is
//     won when every spot is finished.
//   each close-up panel ("mutex" 100), hidden until opened; a click on it closes it again:
//     "sequence": whole number, the "id" of the spot that is finished with it; default 0.
//     "press_sound": sound name played when it opens or closes; default none.
//     "movie": movie name played when its slots are all filled; default none (it closes at once).
//     "need_position": x,y pair, the movie's place; default 0,0.
//   each item to find ("mutex" 200), taken by a click while its panel is open:
//     "sequence": whole number, the "id" of the slot it fills; required.
//     "paint": whole number, its category value; default 0.
//   each slot ("mutex" 300), shown with its panel:
//     "parent": whole number, the "id" of its panel; required.
//     "particle_fx": particle effect name started when it is filled; default none.
//     "particle_fx_delta": x,y pair, the effect's place; default 0,0.
//   the previous and the next category button ("mutex" 400 and 410):
//     "press_sound": sound name of the click; default none.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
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
