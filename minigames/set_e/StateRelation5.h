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
