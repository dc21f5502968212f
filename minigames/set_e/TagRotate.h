// Tiles slid and turned into place (type 285), on the sliding-tile game: in the select mode
// ("type_no_demo") a piece ("mutex" 1-999) within "width_segment" of a slot ("mutex" 1000) is chosen
// and then a slot one cell left, right, up or down (any within reach with "words"): they trade
// places; rotation buttons (1050) turn the sprite at their "need_position2" at 3 rad/s. Otherwise
// the base's step, with the socket's (id 1010) "neighbors" turning its sprite while held. Won with
// every piece at its "need_position" and "need_angle", on one of its "Points" ("words"), or, in the
// path mode ("CheckButtonNeed"), with each source's (1777) arrow walk ending at its
// "need_position2" and every piece on a path (the sources' movies, then 2 s). "back_translate_3"
// draws by "first_state" ranks the moves exchange. The state text is the positions.
// Data keys of CTagRotate:
//   the keys of CTag2 (minigames/bases/Tag2.h), whose sliding step plays outside the select mode, and these:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "type_no_demo": flag 0/1; default 0 (the base's sliding step, with the socket's hold-to-turn buttons).
//     1: the select mode, a click chooses a piece and a click on a slot moves it.
//     "CheckButtonNeed": flag 0/1; default 0 (1: the path mode, won by arrow paths on the grid; saved states
//     are not loaded).
//     "iterations_matrix": text "a|b|c"; default empty. The path grid's sprite "id"s row by row; used only
//     with "width" x "height" of them.
//     "width", "height": whole numbers, the grid's columns and rows; default 0.
//     "width_segment", "height_segment": whole numbers, a cell's width and height; default 0. A piece is
//     chosen when a slot lies within "width_segment" of it.
//     "words": text; default empty (a move goes one cell left, right, up or down; every piece home at
//     its "need_position" and "need_angle" wins). Any text: the points mode, a slot takes any chosen piece
//     within "width_segment", and every piece on one of its "Points" wins.
//     "back_translate_3": text; default empty. Any text: sprites are drawn by "first_state" ranks, which
//     every move exchanges (places are then not saved).
//     "user_sound1": sound name played when a moved piece joins a path of colour 1; default none. Or reaches
//     its "need_position" outside the path mode.
//     "user_sound2": sound name played when it joins a path of colour 2; default none.
//     "sound_win": sound name played once at the win; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (1010 is the rotation socket).
//     "first_angle": whole number, degrees, its start angle; default 0.
//     Images: 1 plain, 2 under the pointer, 3 chosen, 4 chosen and under the pointer, 5 in place or on a
//     path.
//   each piece ("mutex" 1 to 999):
//     "need_position": x,y pair, its home; default 0,0 (no home: it does not count).
//     "need_angle": whole number, degrees, its home angle; default 0.
//     "Points": list of x,y pairs, its places in the points mode; default empty.
//     "paint": whole number, its path colour; default 0.
//     "need_delta_first_angle": whole number; default 0. Its arrow in the path mode: 1 up, 2 right, 3 down, 4
//     left.
//     "speed": number, its move speed (1 = 333 units a second); default 1.
//     "press_sound": sound name of the click; default none.
//     "move_sound": sound name played while it moves; default none.
//     "user_sound2": sound name looped while it turns; default none.
//   each empty slot ("mutex" 1000):
//     "press_sound": sound name of the click; default none.
//     "speed": number, its move speed as the pieces'; default 1.
//   each rotation button ("mutex" 1050, select mode), turning at 3 radians a second:
//     "need_position2": x,y pair, the place of the sprite it turns; default 0,0.
//     "angles": whole number, degrees per press; default 1.
//     "brush": whole number; default 0 (not 0: it turns the other way).
//     "user_sound_rotate": sound name of the press; default none.
//   the rotation socket (the first "id" 1010):
//     "neighbors": text "a|b|c"; default empty. The "id"s of its hold-to-turn buttons (each with "angles"
//     and "brush" as above). They turn the sprite standing exactly on the socket.
//   each path source ("mutex" 1777, path mode):
//     "icon_position": x,y pair, the row and column of its path's first cell; default 0,0.
//     "need_position2": x,y pair, the row and column where its path must stop; default 0,0.
//     "paint": whole number, its colour; default 0.
//     "movie": movie name played when its path covers every piece of its colour; default none.
//   Worked example: demo/generator/cellar_turned_tiles.cpp; tests/minigames/harness/fixtures/TagRotateFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/bases/Tag2.h"

class CTagRotate : public CTag2 {
public:
    static constexpr int kTurning = 2, kMoving = 5, kPathMovies = 9;
    static constexpr int kButtonMutex = 1050, kSourceMutex = 1777, kSocketId = 1010, kSocketMutex = 1010,
                         kSlotMutex2 = 1001;
    static constexpr int kOnPath = 1;
    static constexpr float kTurnSpeed = 3.0f;
    static constexpr float kPathMovieTime = 2.0f;
    static constexpr int kNoCell = 9999;
    static constexpr int kMostTurnDegrees = 3600;

    ~CTagRotate() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The end (row, column) of the arrow walk from the cell; (9999, 9999) off the grid.
    engVector FollowPath(int row, int column, int colour);
    // The goal of the mode; sets the pieces' images.
    bool IsSolvedNow();
    bool TrySelectNearSlot(TSpriteStates* sprite);
    bool IsSocketButton(const TSpriteStates* sprite) const;
    TSpriteStates* FindSpriteOnSocket();
    void SortByRank();
    bool PathMode() const { return words.CheckButtonNeed; }
    static bool IsPiece(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= 1 && sprite->mutex < kEmptyMutex;
    }

    // The selected piece and the slot of its move are the sliding game's m_pPressSprite and
    // m_pEmptySprite, so that this game's moving step carries out the moves the base starts too.
    TSpriteStates* m_pTurning = nullptr;
    TSpriteStates* m_pSocket = nullptr;
    std::vector<int> m_SocketButtons;
    std::vector<std::vector<TSpriteStates*>> m_Grid;
    std::vector<TSpriteStates*> m_DrawOrder;
    float m_fTimer = 0.0f;
    SoundChannelHandle m_TurnChannel;

private:
    void BuildGrid();
    void BuildDrawOrder();
    void StopTurnChannel();
    void StepSlotHover(TSpriteStates* hovered);
    void StepSelectClick(TSpriteStates* hovered);
    void TryMoveInto(TSpriteStates* slot);
    void StartButtonTurn(const TSpriteStates& button);
    // Hold-to-turn, else the sliding game's step.
    void StepHoldMode(TSpriteStates* hovered, bool held);
    void StepTurning();
    void StepMoving();
    void EndMove();
    void RefreshPathMovies();
    static float TurnSign(const TSpriteStates& button) { return button.brush != 0 ? -1.0f : 1.0f; }
    // A button's "angles"; beyond ten turns (a turn that would take minutes) its remainder of a turn.
    float TurnDegrees(const TSpriteStates& button);
};
