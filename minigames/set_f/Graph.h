// The chart with two handles (type 256): the nodes listed by sprite 777's "vector_int" ("mutex"
// 100) are joined to their "parent" by lines of the "border_spt" image stretched between them.
// Selector 300 steps through them (buttons 201 back, 202 on, its "Points" its stops, its "brush"
// the index; its "parent" indicator follows its x). Handles 401 (x) and 402 (y), held between their
// start and "need_position", set the selected node inside its box "need_position" to
// "need_position2". While the button is held, the selector shows image 3 when the node is nearer
// than "width" to its "icon_position" ("sound_win"), and every node so solves. "fire_anim" plays at
// "fire_position". Without the line image, the selector, a selected node or a handle the game is
// inert. No state text.
// Data keys of CGraph:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "border_spt": picture name of the lines between nodes; required (without it the game takes no input).
//     "width": whole number, units; default 0 (no node is ever near: the game is not won). A node is near its
//     target when closer than this.
//     "fire_anim": particle effect name shown from the start, at "fire_position" (x,y pair); default none.
//     "sound_win": sound name played while the chosen node is near its target; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0. 300 is the selector, 201 and 202 the buttons, 401 and 402 the handles,
//     777 the node list.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     The buttons and the handles need a "mutex" other than 0 to be found under the pointer.
//   the node list ("id" 777):
//     "vector_int": list of whole numbers, the nodes' "id"s in the order the selector steps; required.
//   the selector ("id" 300), required:
//     "Points": list of x,y pairs, its stop for each node; required.
//     "brush": whole number, the node chosen at the start, from 0; default 0.
//     "parent": whole number, the "id" of an indicator whose x follows the selector; default none.
//     "States": images 1 normal, 3 while the chosen node is near its target; required.
//   the buttons ("id" 201 the previous node, 202 the next):
//     "press_sound": sound name of the press; default none.
//   the handles ("id" 401 along x, 402 along y), required; dragged while the button is held on them:
//     "need_position": x,y pair; default 0,0. The handle moves between its start and this x (or y), which
//     must lie right of (or below) the start.
//     "press_sound": sound name played while it is dragged; default none.
//     "user_sound3": sound name of the release; default none.
//   each node ("mutex" 100); the handles move the chosen one within its box:
//     "need_position", "need_position2": x,y pairs, the corners of its box; default 0,0.
//     "icon_position": x,y pair, its target; default 0,0. The game is won when every node is near its own.
//     "parent": whole number, the "id" of the node a line joins it to; default none (no line).
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CGraph : public SetFGame {
public:
    static constexpr int kNodeMutex = 100;
    static constexpr int kSelectorId = 300, kBackId = 201, kNextId = 202, kSliderXId = 401, kSliderYId = 402,
                         kListId = 777;
    static constexpr int kPhaseInert = 11;

    CGraph();
    ~CGraph() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // (c - a) x 100 / (b - a), 0 unless b - a is above 0; a + (b - a) x p / 100.
    static float Percent(float a, float b, float c);
    static float Lerp(float a, float b, float p);
    // The indicator at the selector's x, the selected node by the selector's "brush", the handles
    // where the node stands in its box.
    void UpdateSliders();
    bool AllNodesPlaced() const;
    // Whether every sprite the game needs was found.
    bool HasItsSprites() const;

    TSpriteStates* m_pSelector = nullptr;
    TSpriteStates* m_pNode = nullptr;
    TSpriteStates* m_pSliderX = nullptr;
    TSpriteStates* m_pSliderY = nullptr;
    Sprite* m_pLineImage = nullptr;
    std::vector<TSpriteStates*> m_vNodes;
    int m_nEffectEmitter = -1;

private:
    void HandleHeld(TSpriteStates* hovered, const engVector& pointer);
    void StepSelector(int by);
    TSpriteStates* Indicator();
    void DrawLine(const TSpriteStates& from, const TSpriteStates& to, uint32_t colour);
};
