// Find the cup (type 519). Cups ("mutex" 100; other non-zero sprites only show their hover image)
// stand on the field; in turn r (from 0) the cup whose "paint" is r + 1 hides the item. A turn shows
// that cup (image 3; the others 4) for "pause_time" seconds, covers the cups (image 1) and shuffles
// their places (moved at "max_time_limit", where 1 is 333 px a second; 0 or no number: at once);
// then a click on the item's cup ("user_sound1") shows it found (image 5) and starts the next turn,
// a click on another ("user_sound2") loses: the control "spec_obj_matrix" of the game screen is
// shown, and its close (GUI message 9) resets the game (a control that never posts it, a button,
// stays shown while the turn goes on); without one the game resets at once. Complete after "max_count" turns (0: after the first showing). Images:
// 1 covered, 2 under the pointer, 3 the item's cup, 4 another cup, 5 found. The skip closes the
// game at once; no state text: a restore starts from the description.
// Data keys of CJackFind:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the turns; default 0 (won at the first right pick).
//     "pause_time": number, seconds the item's cup stays shown each turn; default 0.
//     "max_time_limit": number, the speed of the shuffle (1 = 333 units a second); default 0 (the cups land
//     at once).
//     "spec_obj_matrix": dialog name; default none (the game starts over at once). A dialog of the game
//     screen shown after a wrong pick; its close starts the game over.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "cursor": cursor name shown over the sprite; default none.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     Any "mutex" not 0 lights the sprite under the pointer (image 2).
//   each cup ("mutex" 100), shuffled among the cups' start places each turn and picked by a click:
//     "paint": whole number, the turn (from 1) in which it hides the item; default 0 (never).
//     "States": its images; required. Image 1 covered, 2 under the pointer, 3 the item's cup shown, 4 another
//     cup shown, 5 found.
//     "press_sound": sound name of a pick; default none.
//     "user_sound1": sound name of a right pick; default none.
//     "user_sound2": sound name of a wrong pick; default none.
//   Worked example: tests/minigames/harness/fixtures/JackFindFixture.h
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CJackFind : public SetTemplateGame {
public:
    static constexpr int kPicking = 0, kShowing = 9, kDone = 10, kShuffling = 11;
    static constexpr int kCupMutex = 100;
    static constexpr int kImageCovered = 1, kImageHover = 2, kImageItem = 3, kImageOther = 4, kImageFound = 5;

    ~CJackFind() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The cups not yet found show `image`, the cup of the coming turn image 3.
    void ShowItemCup(int image);
    void CoverCups();
    // The cups' places, shuffled, become their move targets.
    void ShuffleCups();
    // The lose control shown, or a reset without one.
    void Lose();
    // Every cup one step toward its target; true while one still moves.
    bool MoveCups(float dt);

    int m_nTurn = 0;
    float m_fTimer = 0.0f;
    TSpriteStates* m_pHovered = nullptr;
    CBaseGui* m_pLoseControl = nullptr;

private:
    void Pick(TSpriteStates& cup);
};
