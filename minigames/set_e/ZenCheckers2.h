// The jump-capture board (type 518). Cells ("mutex" 100) list their jumps in "Points" ((x, y): over
// the cell of id x onto the cell of id y) and name the piece standing on them at the start in
// "first_state"; pieces ("mutex" 200) carry a colour in "paint" and stand at their cell's place plus
// their "icon_position". A press on a piece lights the cells it can reach by a jump over a piece of
// another colour (image 3); a press on a lit cell slides the piece there ("step") while the jumped one
// shrinks away ("steam_time" per frame). Solved with at most "max_count" pieces left (and, with
// "height", the last occupied cell's "first_state" equal to it); a dead end shows "spec_obj_matrix"
// or resets. The skip shrinks every piece but the first away. No state text.
#pragma once
#include <map>
#include <string>

#include "data/MiniGameRecords.h"
#include "data/ParamRecords.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class IMoviePlayer;

class CZenCheckers_2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kJumping = 3, kSolved = 10, kSkipping = 11;
    static constexpr int kCellMutex = 100, kPieceMutex = 200;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;

    ~CZenCheckers_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every sprite at image 1, scale 1 and shown; each cell's piece placed on it.
    void ResetBoard();
    // The cell of the id (-1 none) and the piece standing on the cell (-1 none), as list indexes.
    int CellOfId(int id) const;
    int PieceOn(int cell) const;
    // True when the jump (x, y) from the cell is open: both cells there, a piece of another colour
    // on x, y empty.
    bool JumpOpen(int from, const engVector& jump) const;
    bool Solved() const;
    bool NoJumpLeft() const;

    int m_nSelected = -1, m_nLanding = -1, m_nJumped = -1;  // cells, list indexes
    int m_nKept = -1;                                        // the piece the skip leaves
    float m_fSolveTimer = 0.0f;
    TSpriteStates* m_pHovered = nullptr;
    CBaseGui* m_pLoseDialog = nullptr;
    TParam m_videos;
    std::map<engVector, IMoviePlayer*, PointOrder> m_movies;

private:
    TSpriteStates& At(int index) { return words.Sprites_Desc_States[static_cast<size_t>(index)]; }
    const TSpriteStates& At(int index) const { return words.Sprites_Desc_States[static_cast<size_t>(index)]; }
    void ShowAll(int image);
    void Select(int piece);
    void Press(int index);
    void StepJump(float dt);
    void StepSkip(float dt);
    void MakeMovies();
    IMoviePlayer* MovieBefore(int index) const;
};
