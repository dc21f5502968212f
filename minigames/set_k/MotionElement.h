// Elements sent along a net of cells (type 53). Cells ("mutex" 0, id "first_state", "neighbors")
// carry movable elements; a click sends an element to the first free cell next to its own, straight
// or along a curve through the "From%dto%d" group's points, and a chain of cells ("points") may then
// step every element on it one cell on. Solved when every counted element stands on a cell it
// belongs to ("need_state" / "need_states"); indicators ("mutex" 777) show the count, labels and a
// scene movie go with it, and the skip may play the "ints" demonstration. The state text is every
// sprite's position.
// Data keys of CMotionElement:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points, the chain: each x a cell id; default empty (no chain step after a move).
//     "params": groups named "From%dto%d" (the smaller cell id first, e.g. "From2to5"); default none. A
//     group's "points" are the inner control points of the curve between the two cells.
//     "back_translate_5": text; default empty. Not empty: moves follow the curves; labels always drawn.
//     "back_counter_check_spt4": text; default empty. Not empty: cells drawn first during moves; labels only at image
//     4.
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip plays the demonstration.
//     "ints": list of whole numbers, the demonstration: the "mutex" of the elements to move, in order; default empty.
//     "fire_anim": movie name of the scene movie; default none.
//     "fire_position": x,y offset of the scene movie; default 0,0.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the scene movie is drawn under the sprites.
//     "iterations_matrix": text, the labels' style; default empty.
//     "gun_anim": font name of the labels; default none.
//     "user_sound1": sound name; default none. Looping during a move; once when the placed count rises.
//     "user_sound2": sound name; default none. Looping for the whole game.
//     "sound_win", "sound_lose": sound names; default none. Arrival on the right or a wrong cell; "sound_win" again
//     when solved.
//   each cell ("mutex" 0):
//     "first_state": whole number, the cell id; required.
//     "neighbors": list "id|id" of the cells an element may move to from it; default empty.
//     "first_angle": whole number, degrees, the angle an element takes on it; default 0.
//   each element (any other "mutex"; 777 an indicator, 778 counted and blocking, 1000 neither):
//     "position": x,y point, exactly on its start cell; required (off a cell it never moves).
//     "need_state": whole number, the cell id it belongs on; default 0.
//     "need_states": list "id|id" of acceptable cell ids, in place of "need_state"; default empty.
//     "speed": number, its move (1 = 333 units a second; on a curve: curve parameter / 100 a frame); default 1
//     (0 or below: it moves and turns at once).
//     "user_sound1": sound name; default none. A move starts.
//     "user_sound_place": sound name; default none. The pointer comes onto it.
//     "drop_spt": localisation token of its label; default empty (no label).
//     "icon_position": x,y offset of the label; default 0,0.
//     "particle_fx_delta": x,y pair, the label's width and height; default 0,0.
//     "min_height": number, degrees, the label's rotation; default 0.
//     "max_height": number, the label's scale; default 0 (taken as 1).
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 selected or moving, 4 placed, 5 placed and
//     hovered.
//   each indicator ("mutex" 777):
//     "States": sprite names; required: image count + 3 shows the number of placed elements.
//   the sprite whose "id" is an element's "mutex": image 4 while the element is placed, else 1. every sprite:
//     "render_up": flag 0/1; default 0. Set: drawn in the interface pass.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;
struct TSpriteStates;

class CMotionElement : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kChainStep = 3, kMoving = 5, kSolved = 10;
    static constexpr int kCell = 0, kIndicator = 777, kCountedOnly = 778, kFree = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageMoving = 3, kImagePlaced = 4, kImagePlacedHover = 5;

    CMotionElement();
    ~CMotionElement() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool IsNeighbourCell(const TSpriteStates* element, int cellId) const;
    bool IsCellFree(const TSpriteStates* cell) const;
    TSpriteStates* FindCellOccupant(int cellId);
    bool CheckSolved();
    // The first cell standing exactly at the point, or null.
    TSpriteStates* CellAt(const engVector& at);

    TSpriteStates* m_SpriteMotion = nullptr;
    int m_nState = kIdle;
    SoundChannelHandle m_MoveLoopSound;
    int m_nCorrectCount = 0;
    bool m_bAutoSolve = false;
    size_t m_nAutoStep = 0;
    std::vector<TSpriteStates*> m_vChain;
    IMoviePlayer* m_pSceneMovie = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    SoundChannelHandle m_AmbientSound;
    std::vector<std::pair<std::unique_ptr<CTextBox>, const TSpriteStates*>> m_vLabels;
    float m_fCurveTime = 0.0f;
    std::vector<engVector> m_vCurvePoints;

private:
    void StepIdle(TSpriteStates* spriteTest, bool clicked);
    void StepMove(float dt);
    void StepChain(float dt);
    void PrepareChain();
    void Highlight();
    void Arrive(TSpriteStates& element);
    void StopMoveLoop();
    // A move step by speed at the frame time; no speed: there at once (one log line).
    bool MoveOn(engVector& position, const engVector& target, float speed, float dt);
    void DrawSprite(const TSpriteStates& sprite, uint32_t colour) const;
    void DrawLabelsOf(const TSpriteStates& sprite) const;
    void ReadCellsUnderElements(bool withAngles);
};
