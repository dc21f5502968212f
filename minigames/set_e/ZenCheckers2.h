// The jump-capture board (type 518). Cells ("mutex" 100) list their jumps in "Points" ((x, y): over
// the cell of id x onto the cell of id y) and name the piece standing on them at the start in
// "first_state"; pieces ("mutex" 200) carry a colour in "paint" and stand at their cell's place plus
// their "icon_position". A press on a piece lights the cells it can reach by a jump over a piece of
// another colour (image 3); a press on a lit cell slides the piece there ("step") while the jumped one
// shrinks away ("steam_time" per frame). Solved with at most "max_count" pieces left (and, with
// "height", the last occupied cell's "first_state" equal to it); a dead end shows "spec_obj_matrix"
// or resets. The skip shrinks every piece but the first away. No state text.
// Data keys of CZenCheckers_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the pieces that may be left when the game is won; default 0 (all gone).
//     "height": whole number; default 0 (no demand). Not 0: the last cell in list order holding a piece must
//     have this "first_state" too.
//     "step": number, the sliding piece's speed (1 = 333 units a second); default 0 (it lands at once).
//     "steam_time": number, how much the jumped piece shrinks a frame; default 0.001 (0 or below reads
//     as 0.001).
//     "pause_time": number, scale units a second the pieces shrink after a skip; default 0.
//     "divide_life_Time": number, seconds from the solving move to the game's end; default 1.5 (0 reads as
//     1.5).
//     "spec_obj_matrix": dialog name of the game screen shown when no jump is left; default none (the board
//     is reset).
//     "back_translate_1": sound name played when the pointer comes onto a new sprite; default none.
//     "user_sound1": sound name played when a piece is pressed; default none.
//     "user_sound2": sound name played when a jump starts; default none.
//   the game description, "params", group "videos":
//     "actions": list of movie names; default empty.
//     "points": list of x,y pairs, one key per movie; default empty.
//     "actions2": list of whole numbers as text; default empty. Per movie the place in the sprite list of the
//     sprite it is drawn before.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name cells and pieces use; default 0.
//     "cursor": cursor name shown over the sprite; default none.
//     Images: 1 normal, 2 under the pointer, 3 chosen or a cell a jump can reach.
//   each cell ("mutex" 100):
//     "first_state": whole number, the "id" of the piece on it at the start; default 0 (empty).
//     "Points": list of x,y pairs, its jumps: over the cell of "id" x onto the cell of "id" y; default empty.
//   each piece ("mutex" 200), chosen by a press; a press on a lit cell makes it jump a piece of another colour:
//     "paint": whole number, its colour; default 0.
//     "icon_position": x,y pair, its offset from its cell's place; default 0,0.
//   Worked example: demo/generator/cellar_checkers.cpp; tests/minigames/harness/fixtures/JumpCaptureFixture.h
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
