// Linked counters (type 284). Each playing sprite ("mutex" 100) carries a counter ("brush": the
// description's value at the set-up, 1 after a reset) and a target ("paint"); it shows image
// (counter - 1) x "sequence" + look (1 at rest, 2 under the pointer, 3 target reached). A press raises
// its counter by one; then each sprite its "need_states" names ("|"-separated ids) whose counter
// differs from its target steps once (1 or less up, 2 or more down); links that bring the last
// counters home without a movie solve the game as well. A sprite that
// reaches its target by a press plays "particle_fx" at "particle_fx_delta"; the first linked sprite
// that changes plays its "particle_fx_highlight" at "particle_fx_highlight_delta"; the description's
// "back_translate_1" plays all the time at "arroy_pos". Solved once every counter equals its target.
// The skip closes the game at once; no state text: a restore starts from the description.
// Data keys of CStateRelation5:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "back_translate_1": movie name of the background; default none. Played all the time at "arroy_pos" (x,y
//     pair).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "need_states" uses; default 0.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     Looks: 1 normal, 2 under the pointer, 3 target reached; a sprite that is not playing shows its look as
//     its image.
//   each playing sprite ("mutex" 100), a press on which raises its counter by one:
//     "brush": whole number, the counter at the start (a reset sets 1); default 0.
//     "paint": whole number, the counter's target; default 0. The game is won when every playing sprite's
//     counter is its target.
//     "sequence": whole number, the images per counter value; default 0. Counter b shows the image at (b - 1)
//     x "sequence" + look.
//     "need_states": text "a|b|c"; default empty. The "id"s of the sprites linked to it; a press moves each
//     linked one not on target one step (up from 0 or 1, down from 2 up).
//     "particle_fx": movie name played when it reaches its target by a press; default none.
//     At "particle_fx_delta" (x,y pair).
//     "particle_fx_highlight": movie name played when it changes as a linked sprite; default none.
//     At "particle_fx_highlight_delta" (x,y pair).
//   Worked example: tests/minigames/harness/fixtures/StateRelation5Fixture.h
#pragma once
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CStateRelation5 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kLinking = 3, kMovie = 8, kSolved = 10;
    static constexpr int kPlayingMutex = 100;
    static constexpr int kLookRest = 1, kLookHover = 2, kLookReached = 3;

    ~CStateRelation5() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Shows the look (1, 2 or 3) of the sprite's counter and remembers it.
    void ShowLook(TSpriteStates& sprite, int look);
    // Every playing sprite's counter equals its target.
    bool AllReached() const;
    // Steps every playing sprite of the link list off its target; the list emptied. True when a
    // link movie started.
    bool ApplyLinks(float dt);

    TSpriteStates* m_pHovered = nullptr;
    std::vector<int> m_vLinks;
    IMoviePlayer* m_pTargetMovie = nullptr;
    IMoviePlayer* m_pLinkMovie = nullptr;
    IMoviePlayer* m_pBackMovie = nullptr;

private:
    void Press(TSpriteStates& sprite, float dt);
    void StepMovies(float dt);
    // Makes, rewinds, steps and places a declared movie into an empty `player` (none for an unknown
    // name).
    static void StartMovie(IMoviePlayer*& player, const std::string& name, const engVector& at, float dt);
    void RenderMovie(IMoviePlayer* player) const;
};
