// The figure drawn in one stroke (type 269): nodes ("mutex" 100) of the level ("sequence") joined
// by segments ("mutex" 200); a click on a node joined to the current one by a segment not yet drawn
// draws it, any other click or a dead end starts again from level 0. Every segment drawn: the next
// level, after the last the win. The visiting mode asks for every node visited without crossings,
// ending on an allowed node. Skip may play the stroke of "ints". No state text (rule K).
// Data keys of COneTouchDraw:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the last level (levels run from 0); default 0 (one level).
//     "type_no_demo": flag 0/1; default 0 (draw every segment in one stroke). 1: the visiting mode, visit
//     every node without drawn segments crossing and end on a node that allows it.
//     "back_translate_4": text; default empty. Any text: only nodes the current one joins by a segment not
//     yet drawn react to the pointer.
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip plays "ints" step by
//     step.
//     "ints": list of whole numbers, the solution: node "id"s in stroke order; default empty.
//     "pause_time": number; default 0. Seconds between two steps of the played solution, and from the win to
//     the end.
//     "sound_win": sound name played for every segment drawn; default none.
//     "sound_lose": sound name played when a wrong click or a dead end restarts the game; default none.
//     "debug_info": flag 0/1; default 0 (1: every node shows "id" and its number).
//     "divide_anim_arroy": movie name drawn behind the figure, at "arroy_pos" (x,y pair); default none.
//     "words": font name of the level caption; default none (no caption).
//     "back_counter_check_spt1": text, the caption's alignment style; default empty.
//     "fire_position": x,y pair, the caption's width and height; default 0,0.
//     "iterations_matrix": localisation token of the caption's text, shown at "arroy_pos"; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "neighbors", "need_position2" and "ints" use; default 0.
//     "sequence": whole number, the level the sprite belongs to, from 0; default 0.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     "velocity_angle": number; default 0. Above 0, the caption is drawn just before this sprite, scaled by
//     its "max_height" (when above 0) and turned by its "min_height" in degrees.
//   each node ("mutex" 100), chosen by a click; a segment not yet drawn must join it to the current node:
//     "neighbors": text "a|b|c"; default empty. The "id"s of the nodes joined to it (an id given twice: two
//     segments).
//     "first_state": whole number; default 0. Not 0: the level's start node.
//     "need_state": whole number; default 0. Not 0: the stroke may end here (a dead end here is no loss).
//     "press_sound": sound name played when it is chosen; default none.
//     "States": its images; required. Image 1 plain, 2 under the pointer, 3 chosen, 4 visited, 5 visited and
//     under the pointer.
//   each segment ("mutex" 200):
//     "need_position2": x,y pair, the "id"s of the two nodes it joins (either order); required.
//     "mask_spt": picture name of its shape for the crossing test (visiting mode); default none.
//     "States": image 4 drawn; required. A level is done when every segment is drawn; the game is won after
//     the last level.
//   Worked example: demo/generator/tower_one_stroke.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CTextBox;
class Font;
class IMoviePlayer;

class COneTouchDraw : public SetFGame {
public:
    static constexpr int kNodeMutex = 100, kSegmentMutex = 200;
    static constexpr int kPhaseTarget = 3, kPhaseDraw = 5, kPhaseAutoPause = 9;
    static constexpr int kImageVisited = 4, kImageVisitedHover = 5;

    // A node of the level: its id, the ids it is joined to (an id twice for two segments) and
    // whether each of those entries has been drawn.
    struct Node {
        int id = 0;
        std::vector<int> neighbours;
        std::vector<bool> used;
    };

    COneTouchDraw();
    ~COneTouchDraw() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;

    void BuildLevel();
    // The topmost visible sprite of the level with a "mutex" under the point.
    TSpriteStates* FindNodeAt(const engVector& point);
    Node* FindNodeRecord(int id);
    bool CanReach(const TSpriteStates* sprite);
    // Marks the entry of the current node toward the target and the target's back to it.
    bool UseEdge();
    // Every segment of the level drawn (the next level is built) or, in the visiting mode, every
    // node visited; true once the last level is done.
    bool IsLevelDone();
    bool IsStuck();

    std::vector<std::unique_ptr<Node>> m_vNodes;
    TSpriteStates* m_pCurrentNode = nullptr;
    TSpriteStates* m_pTargetNode = nullptr;
    std::unique_ptr<CTextBox> m_pLevelText;
    IMoviePlayer* m_pMovie = nullptr;
    Font* m_pDebugFont = nullptr;
    int m_nLevel = 0;
    int m_nMaxLevel = 0;
    bool m_bAutoPlay = false;
    size_t m_nAutoStep = 0;
    float m_fTimer = 0.0f;

private:
    bool InLevel(const TSpriteStates& sprite) const;
    bool IsNode(const TSpriteStates* sprite) const { return sprite && sprite->mutex == kNodeMutex; }
    void StepHoverLooks(TSpriteStates* pointed, bool reachable);
    // Answers false when the update ends at once (the hint button untouched).
    bool StepWaiting(TSpriteStates* clicked);
    void StepTarget();
    void StepDraw();
    void JudgeLevel();
    void StepAutoPlay();
    void Restart();
    void Win();
    void DrawCaption(const TSpriteStates& sprite);
    void DrawDebugIds();
};
