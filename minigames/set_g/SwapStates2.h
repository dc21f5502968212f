// Pieces trading states (type 210): each piece ("mutex" 1) shows the row of pictures of its state
// ("brush"; "sequence" pictures a row, the "States_Over" entry of the same place its hit mask). A
// click selects a piece, a click on another trades their states (with "type_no_demo" only with a
// partner whose "paint" its "floats" list names); a piece is right at its "need_state" or at one of
// the bar list "need_states". Lamps (the sprite of id "paint") show right pieces, group indicators
// ("mutex" 100, "vector_int") whole groups; every piece right solves after "pause_time". With
// "show_skip" the skip plays the solution, one exchange every "pause_time". An opening movie
// ("steam_right_anim" at "steam_position") plays once over the field. State: the empty integer list.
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
