// Card pairs (type 54): the player turns cards over two at a time; two of one "sequence" leave the
// table (they flip away or fade, or the collector visits them), two different ones turn back, by
// default after exchanging their places. A board sprite ("id" 666) is drawn first and is never a
// card. Solved when no card has both a scale and an alpha above 0.
// Data keys of CGameCard:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, the factor of the frame time for the cards' turning phases; default 0 (taken as 1, as is a
//     value below 0).
//     "CheckButtonNeed": flag 0/1; default 0. Set: the instant mode (faces and backs shown at once).
//     "pause_time": number, seconds of the pause after a mismatch (and after a match with "matrix_fill"); default 0.
//     "matrix_fill": text; default empty. Not empty: a match is followed by the pause.
//     "type_no_demo": flag 0/1; default 0. Set: a mismatch turns the cards back without exchanging them.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set (without "type_no_demo"): a mismatch shows the backs at
//     once, without exchange.
//     "coeff_swap": number, the speed of the exchange (1 = 333 units a second); default 0 (taken as 1, as is a
//     value below 0).
//     "prompt_life_time": number, seconds the collector waits at a card before hiding it; default 3.
//     "hide_toolbar": flag 0/1; default 0. Set: the toolbar panel is hidden while the game runs.
//     "hide_hint": flag 0/1; default 0. Set: the cards leave and turn by fading instead of flipping.
//     "words": scene effect name, active while the game runs; default none.
//     "back_translate_1": movie name of the background movie; default none.
//     "arroy_pos": x,y offset of the background movie; default 0,0.
//     "user_sound2": sound name; default none. Looping for the whole game.
//     "sound_win": sound name; default none. The game solved.
//   each sprite:
//     "mutex": whole number, its role; default 0. 1 to 999 a card, -100 the help sprite, -50 the collector.
//     "id": whole number; default 0. 666: the board, drawn first and never a card.
//     "sequence": whole number, a card's pair key; required for cards.
//     "paint": whole number; default 0. Equal to a pair's "sequence": a companion of that pair, shown when the pair
//     is found.
//     "need_state": whole number; default 0. Not 0: the sprite's "id" is set to it at the start and on a reset.
//     "visible": flag 0/1; default 1 (a card must be visible to be chosen).
//     "States_Error": sprite names, an underlay drawn under a card turned up; default none.
//     "render_up": flag 0/1; default 0. Set: drawn in the interface pass.
//     "movie": movie name drawn with the sprite; default none.
//     "movie2": movie name a card plays at a match; default none.
//     "press_sound": sound name; default none. A card or the help sprite clicked.
//     "move_sound": sound name; default none. The exchange move.
//     "user_sound1", "user_sound2": sound names; default none. A match, a mismatch.
//     "dialog": hint dialog name, opened by the help sprite; default none.
//     "need_position2": x,y point, a companion's place after a restore; default 0,0. The sprite whose "id" is a
//     card's "mutex" shows every image the card is given.
//   the collector ("mutex" -50):
//     "need_position": x,y offset from a card where it stops; default 0,0.
//     "speed": number, its speed (1 = 333 units a second); default 1; 0 or below lands at once.
//     "particle_fx": movie name played at each card; default none.
//     "particle_fx_delta": x,y offset of that movie; default 0,0.
//   Worked example: demo/generator/boathouse_cards.cpp; tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <cstdint>
#include <string>

#include "minigames/set_k/CardTable.h"

class CGameCard : public CardTableGame {
public:
    static constexpr int kBoardId = 666;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;

    bool AreAllCardsRemoved() const override;
    void AnimateCards(float dt) override;

    TSpriteStates* m_pBoardSprite = nullptr;
    bool m_bMoviesDone = true;

private:
    bool ToolbarHidden() const override;
    void AfterAnimation() override;
    void StepState(TSpriteStates* pointed, float dt) override;
    void Choose(TSpriteStates* pointed);
    void Match(float dt);
    void Mismatch();
    void EndMatchPause(float dt);
    void EndMismatchPause(float dt);
    void StepExchange(float dt);
    // The closing step: every movie on, the finished second movies gone, the hint button.
    void CloseFrame(float dt) override;
    // The first "States_Error" picture under every sprite other than the board showing neither back nor over.
    void RenderUnderlays(uint32_t colour);
    // The visible sprites of the pass (their "render_up" as given) with a "need_state" first, then
    // those without; movies only in the field pass.
    void RenderSprites(bool renderUp, bool movies);
};
