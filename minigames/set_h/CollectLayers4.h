// The layered row-and-column slider (type 159): layers of pieces on a grid, played one after the
// other; a button shifts every piece of one row or column of the current layer by one cell, each
// piece stopping at the grid's edge or against the piece before it. A layer is done when every
// piece stands on one of its target cells; the next one comes into play, and the last one done
// solves the game. The state text holds the current layer, then every sprite's place and angle; a
// restore into a layer drops the layers below it.
// Description: "sound_win". Sprites: "sequence" (the layer; 0 drawn always, never played),
// "mutex" (1 to 99 a button, 101 to 999 a piece, 1000 the layer's grid, else drawn only); a
// grid's "rect" (columns, rows, cell width, cell height); a button's "need_position" (x >= 0 the
// column x, else y >= 0 the row y) and "accept_good_state" (right or down, else left or up) and
// "press_sound"; a piece's "position" (its start cell), "Points" (its target cells) and "speed"
// (1: 333 units a second; none ends a slide at once); "first_angle" (degrees), "movie" (drawn with
// the sprite); images 1 normal, 2 under the pointer, 3 the clicked button.
// Data keys of CCollectLayers4:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The last layer done.
//   every sprite record:
//     "mutex": whole number; default 0. 1 to 99 a button, 101 to 999 a piece, 1000 the layer's grid, the first
//     counts; else drawn only.
//     "sequence": whole number; default 0 (drawn always, never played). Its layer, played from 1 upward.
//     "first_angle": whole number, degrees; default 0. Its angle.
//     "movie": movie name; default none. Drawn with it.
//   the grid ("mutex" 1000):
//     "rect": "x1" columns, "y1" rows, "x2" cell width, "y2" cell height; required.
//   each button:
//     "need_position": x,y point; required: x 0 or more shifts the column x (y then below 0), else the row y.
//     "accept_good_state": flag 0/1; default 0. Set: right or down, else left or up.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 clicked.
//     "press_sound": sound name; default none. Clicked.
//   each piece:
//     "position": x,y point, its start cell (column, row); default 0,0.
//     "Points": list of x,y cells (column, row); required: its target cells (any one).
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1 (0: a slide lands at once).
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCollectLayers4 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kSliding = 5, kSolved = 10;
    static constexpr int kGridMutex = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3;

    ~CCollectLayers4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsButton(const TSpriteStates* s) { return s && s->mutex >= 1 && s->mutex <= 99; }
    static bool IsPiece(const TSpriteStates* s) { return s && s->mutex >= 101 && s->mutex <= 999; }
    // The topmost sprite of the group (last first) whose picture is under the point, the point
    // turned into the sprite's frame about its "position" by its angle; null for no group.
    static TSpriteStates* PickGroupSpriteAt(CTemplateMiniGame& game, const std::vector<TSpriteStates*>* group,
                                            const engVector& point);
    // The place of a cell of the current grid, (0, 0) without one.
    engVector CellPosition(float column, float row) const;
    // The current layer's grid sprite; its pieces on their start cells.
    void SetUpLayer();
    // Every piece of the current layer on one of its "Points"; then the layer is dropped and the
    // next one set up. True when the last layer is done.
    bool CheckLayer();
    // The shift of a button's line: every piece of the layer gets its move target; false when the
    // line holds no piece.
    bool StartShift(const TSpriteStates& button);
    const std::vector<TSpriteStates*>* CurrentLayer() const;

    int m_iState = kWaiting;
    TSpriteStates* m_pGridSprite = nullptr;
    TSpriteStates* m_pPressSprite = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::map<int, std::vector<TSpriteStates*>> m_Layers;
    int m_iCurrentLayer = 1;

private:
    void StepSlide(float dt);
    void DestroyMovies();
};
