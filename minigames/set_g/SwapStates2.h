// Pieces trading states (type 210): each piece ("mutex" 1) shows the row of pictures of its state
// ("brush"; "sequence" pictures a row, the "States_Over" entry of the same place its hit mask). A
// click selects a piece, a click on another trades their states (with "type_no_demo" only with a
// partner whose "paint" its "floats" list names); a piece is right at its "need_state" or at one of
// the bar list "need_states". Lamps (the sprite of id "paint") show right pieces, group indicators
// ("mutex" 100, "vector_int") whole groups; every piece right solves after "pause_time". With
// "show_skip" the skip plays the solution, one exchange every "pause_time". An opening movie
// ("steam_right_anim" at "steam_position") plays once over the field. State: the empty integer list.
// Data keys of CSwapStates_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "pause_time": number, seconds; default 0. From the solution to completion, and between two exchanges
//     of the skip's play.
//     "steam_right_anim": movie name; default none. The opening movie, played once at "steam_position" (x,y,
//     default 0,0) over the field.
//     "type_no_demo": flag 0/1; default 0. Set: a piece trades only with the partners its "floats" names.
//     "words": text; default empty. Empty: every right piece shows image 4 after each exchange.
//     "show_skip": flag 0/1; default 0 (a skip solves at once). Set: a skip plays the solution.
//     "sound_win": sound name; default none. The game solved.
//   each piece ("mutex" 1):
//     "first_state": whole number; required: its state at every reset ("brush" holds the state).
//     "need_state": whole number; required: its target state.
//     "need_states": list "a|b" of states; default none. Not empty: the states accepted instead.
//     "sequence": whole number; default 0. The images a state: state s shows image n + (s - 1) x this; n 1
//     normal, 2 under the pointer, 3 selected, 4 right.
//     "States_Over": sprite names; default none. The entry of the shown image's place is the piece's hit
//     mask.
//     "need_angle": whole number, degrees; default 0. Its angle.
//     "paint": whole number; default 0. The "id" of its lamp (image 2 while the piece is right, else 1),
//     and what its partners' "floats" name.
//     "floats": list of numbers; default none (any partner). With "type_no_demo": its partners' "paint"s.
//     "parent": whole number; default none (0: none). The sprite whose "paint" is this trades its state
//     along with the piece.
//     "press_sound": sound name; default none. The piece selected or let go.
//     "move_sound": sound name; default none. An exchange.
//     "user_sound_place": sound name; default none. An exchange leaves the piece on its target state.
//   each group indicator ("mutex" 100):
//     "vector_int": list of piece ids; required: its pieces; image 1 once all are right, else 3.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CSwapStates_2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3, kImageRight = 4;
    static constexpr int kLampDark = 1, kLampLit = 2;
    static constexpr int kGroupComplete = 1, kGroupIncomplete = 3;
    static constexpr int kPieceMutex = 1, kGroupMutex = 100;

    CSwapStates_2();
    ~CSwapStates_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsPiece(const TSpriteStates* sprite) { return sprite && sprite->mutex == kPieceMutex; }
    // Image number n: for a piece the picture n + ("brush" - 1) x "sequence" of "States" and the
    // "States_Over" one of the same place as its mask; for any other sprite picture n. A place
    // outside the list changes nothing.
    void SetPieceImage(TSpriteStates* sprite, int n);
    // "brush" among the "need_states" list when it is given, else "brush" = "need_state".
    static bool IsPieceRight(const TSpriteStates& sprite);
    void ShowRightPieces();
    void RefreshGroupIndicators();
    // Both pieces' linked sprites (the last sprite whose "paint" is each one's "parent") trade states.
    void ExchangeLinked(TSpriteStates& first, TSpriteStates& second);
    // Every piece's lamp lit when it is right; true when every piece is right.
    bool RefreshLampsAndCheck();
    // One round of the automatic solution: the piece clicked for the next exchange, or null when it
    // has ended (the state then 10).
    TSpriteStates* NextAutomaticClick();

    int m_nState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pActiveSprite = nullptr;
    IMoviePlayer* m_pOpeningMovie = nullptr;
    bool m_bAutoPlay = false;
    float m_fTimer = 0.0f;
    // Exchanges the automatic solution has made since the skip (at most the square of the pieces).
    int m_nAutoExchanges = 0;

private:
    void StepHover(TSpriteStates* hovered);
    void OnPieceClicked(TSpriteStates& piece);
    void Exchange(TSpriteStates& active, TSpriteStates& piece);
    bool ExchangeAllowed(const TSpriteStates& active, const TSpriteStates& piece) const;
    void DestroyOpeningMovie();
    int PieceCount() const;
};
