// The colour-flood board (type 213): cells of random kinds ("mutex" 100; images 1-3 normal, hovered,
// selected) in a grid ("width" x "height" at the pitch "width_segment" x "height_segment" from
// "arroy_pos") or, with "type_no_demo", in staggered columns ("height" up to "width" and back,
// shifted by "step", neighbours within "max_time_limit" of one kind id). A click selects a cell's
// group, a click on it again deselects, a click elsewhere floods the group with that cell's kind. A
// board united in one kind hides the target ("mutex" 200) of its "paint" and deals anew; the last
// target solves (with "debug_info" the play stops in state 3). The move tokens (sprite 11: "paint"
// a board, "max_height" apart) and the counter "%.2d" in the font "steam_def_anim" at
// "steam_position"; out of moves the dialog "words" shows and a board is dealt (its close deals
// again). The intro "back_translate_1" plays once per saved game (counter "StateRelationMovieEnd").
// The state: one integer, whether the intro is still to come.
// Data keys of CStateRelation_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "width", "height": whole numbers, 0 to 64; required: the cells a row and the rows (grid); in the
//     staggered layout the longest and the shortest column.
//     "width_segment", "height_segment": whole numbers, pixels; required: the cell pitch and hit box.
//     "arroy_pos": x,y point, screen; default 0,0. The top left of the first cell.
//     "type_no_demo": flag 0/1; default 0 (a grid). Set: staggered columns, growing from "height" to
//     "width" and back, each shifted by "step" (number, pixels, default 0) from the one before.
//     "max_time_limit": number, pixels; default 0. Staggered layout: cells nearer than this on both axes
//     with kinds of one "id" are neighbours.
//     "debug_info": flag 0/1; default 0. Set: the last target crossed off stops the play unsolved.
//     "steam_def_anim": font name; default none. The move counter ("%.2d"), at "steam_position" (x,y).
//     "back_translate_1": movie name; default none. The intro, played once for each saved game.
//     "words": dialog name of the game screen's layout; default none. Shown when the moves run out; its
//     close deals a new board.
//     "user_sound1": sound name; default none. A move.
//   each kind ("mutex" 100; the cells are dealt from them at random):
//     "States": sprite names; required: image 1 a cell normal, 2 hovered, 3 selected.
//     "paint": whole number; required: the target the kind crosses off.
//     "id": whole number; default 0. Staggered layout: kinds of one "id" join.
//     "press_sound": sound name; default none. A group selected.
//     "cursor": cursor name; default none. Shown over its cells.
//   each target ("mutex" 200):
//     "paint": whole number; required: a board finished in the kind of this "paint" hides it; every target
//     hidden solves.
//   the sprite record "id" 11 (the move token):
//     "paint": whole number, 0 to 256; default 0. The moves a board.
//     "position": x,y point; default 0,0. The top of the column of tokens.
//     "max_height": number, pixels; default 0. The tokens' spacing.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBaseGui;
class CBitmapFontText;
class IMoviePlayer;

class CStateRelation_3 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kDebugDone = 3, kIntro = 9, kSolved = 10;
    static constexpr int kKindMutex = 100, kTargetMutex = 200, kTokenId = 11;
    static constexpr int kNormal = 1, kHovered = 2, kSelected = 3;
    static constexpr uint32_t kGateMs = 1000;
    // A bound against absurd data: far more moves a board than its two-digit counter can show.
    static constexpr size_t kMostTokens = 256;
    static constexpr const char* kIntroCounter = "StateRelationMovieEnd";

    struct Cell {
        TSpriteStates* kind = nullptr;
        float x = 0.0f, y = 0.0f;
        int id = 0;
        int image = kNormal;
    };
    struct Token {
        TSpriteStates* sprite = nullptr;
        float x = 0.0f, y = 0.0f;
        int index = 0;
        int image = 1;
    };

    CStateRelation_3();
    ~CStateRelation_3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    void BuildBoard();
    // The first cell whose open box holds the screen point; -1 when none.
    int FindCellAt(float x, float y) const;
    // The connected group of the cell (by index), added to `into`; walked without recursion.
    void CollectGroup(int cell, std::set<int>& into) const;
    // The cell's group (as it stands) takes the image number.
    void SetGroupImage(int cell, int image);
    TSpriteStates* FindTargetByPaint(int paint);
    bool AreAllTargetsHidden() const;
    static void OnResultDialogClosed(uintptr_t sender, uintptr_t game);

    std::vector<TSpriteStates*> m_vKinds;
    std::vector<Cell> m_vCells;
    std::vector<Token> m_vTokens;
    std::set<int> m_sSelection;
    int m_nHovered = -1;
    std::unique_ptr<CBitmapFontText> m_pCounterText;
    BitmapFont* m_pCounterFont = nullptr;
    CBaseGui* m_pResultDialog = nullptr;
    IMoviePlayer* m_pIntro = nullptr;
    int m_nIntroPending = 1;

private:
    bool Neighbours(const Cell& a, const Cell& b) const;
    const std::string& ImageName(const Cell& cell) const;
    void ClickCell(int cell);
};
